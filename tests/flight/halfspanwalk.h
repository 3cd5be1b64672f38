#pragma once

#include <cmath>

// The search as it was, testing every grid point in turn: the reference the fast search must
// match to the last bit. It may run for ever where that search stops instead.
inline double walkHalfSpan(double ratio, double step, double limit)
{
    double u = step;
    while (ratio * u > std::sinh(u) && u < limit)
        u += step;
    return u;
}
