#include "numerics.hpp"

#include <cmath>

double inv(double x)
{
    double t = std::tan(x);
    return t - x;
}
