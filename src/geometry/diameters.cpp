// Geometry page 2: gear ratio and the diameters of both gears.
#include "geometry.hpp"

void computeDiameters(GearSet& g)
{
    g.u = g.z2 / g.z1;
    g.dv1 = ((2.0 * g.x1) * g.mn) + g.d1;
    g.dv2 = ((2.0 * g.x2) * g.mn) + g.d2;
    // Addendum 1.0 mn and dedendum 1.25 mn of the standard basic rack.
    g.da1 = (2.0 * g.mn) + g.dv1;
    g.da2 = (2.0 * g.mn) + g.dv2;
    g.df1 = g.dv1 - (2.5 * g.mn);
    g.df2 = g.dv2 - (2.5 * g.mn);
    g.dw1 = (2.0 * g.aw) / (g.u + 1.0);
    g.dw2 = (2.0 * g.aw) - g.dw1;
}
