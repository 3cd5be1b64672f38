/*
 * Converts battery mass and energy used into the capacity, charge and endurance text of the
 * control panel's gauge.
 */
#include "batterygauge.h"

#include <QCoreApplication>

#include <cmath>

double batteryCapacityWh(double batteryMass, double batteryGramsPerWh)
{
    // Mass 15 at 7.1 g/Wh gives 2112.7, shown as 2113.
    return 1000.0 * batteryMass / batteryGramsPerWh;
}

std::optional<int> chargePercent(double totalEnergyUsed, double capacityWh)
{
    const double left = 100.0 - totalEnergyUsed * 100.0 / capacityWh;
    // Written negated so that a NaN also gives no value; a left of −0.5 truncates to 0.
    if (!(left > -1.0))
        return std::nullopt;
    // A negative drain (a power curve below zero) can push the charge past any int.
    return int(std::min(left, 2147483647.0));
}

QTime enduranceEstimateAt(int simulatedMilliseconds, int percent)
{
    // 30 min (1,800,000 ms) at 75 % gives 7,200,000 ms, two hours; a percent of 100 divides by
    // zero, and the infinite result is turned away below.
    const double estimate = std::trunc(simulatedMilliseconds * 100.0 / (100.0 - percent));
    const double day = 24 * 60 * 60 * 1000;
    if (!(estimate >= 0 && estimate < day))
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(estimate));
}

QString batteryGaugeFormat(double capacityWh, const QTime &enduranceEstimate, double distanceX)
{
    return QCoreApplication::translate("MainWindow", "АКБ: %p% (") +
           QString::number(capacityWh, 'f', 0) +
           QCoreApplication::translate("MainWindow", "Втч) | ") +
           enduranceEstimate.toString(QStringLiteral("hh:mm:ss")) +
           QCoreApplication::translate("MainWindow", " время | ") +
           QString::number(distanceX / 1000.0, 'f', 3) +
           QCoreApplication::translate("MainWindow", " км");
}
