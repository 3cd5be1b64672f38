#pragma once

#include <QString>
#include <QTime>

#include <optional>

// The battery gauge of the control panel: capacity, charge left and the endurance estimate.

double batteryCapacityWh(double batteryMass, double batteryGramsPerWh);

// The whole per cent of charge left, truncated toward zero; none once the drain has passed the
// capacity by a whole per cent or more, or when the numbers give no value.
std::optional<int> chargePercent(double totalEnergyUsed, double capacityWh);

// Flight time on a full battery, extrapolated from the simulated time at which the charge fell
// to percent (below 100). Invalid from 24 hours on, as no time of day holds it.
QTime enduranceEstimateAt(int simulatedMilliseconds, int percent);

// "АКБ: %p% (2113Втч) | 01:12:05 время | 1.250 км"; the bar fills in %p.
QString batteryGaugeFormat(double capacityWh, const QTime &enduranceEstimate, double distanceX);
