#pragma once

#include "simulationstate.h"

#include <cmath>

// The catenary that the tether stage would leave in the record for the vehicle where it stands,
// worked out here so that the drawing can be tested without the flight model. The vehicle must
// stand off the mast's axis and within the cable's reach.
inline void solveCatenaryByHand(SimulationState &s)
{
    const double h = s.positionZ - s.poleHeight;
    const double d = std::sqrt((s.positionY - s.poleY) * (s.positionY - s.poleY) +
                               (s.positionX - s.poleX) * (s.positionX - s.poleX));
    const double ratio = std::sqrt(s.cableLength * s.cableLength - h * h) / d;
    double u = s.catenarySearchStep;
    while (ratio * u > std::sinh(u) && u < s.catenarySearchLimit)
        u += s.catenarySearchStep;
    u = 2 * u;
    const double a = d / u;
    const double delta = (2 * a * std::atanh(h / s.cableLength) + d) / 2;

    s.cableHorizontalDistance = d;
    s.catenaryParameter = a;
    s.cableVertexDistance = delta;
    s.cableSag = a * (std::cosh(delta / a) - 1);
    s.cableDirectionX = s.positionX / d;
    s.cableDirectionY = s.positionY / d;
}
