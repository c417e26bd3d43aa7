#include "active_flank.hpp"

#include <cmath>

#include "generating_rack.hpp"

double formCircleDiameter(const GearAsCut& c)
{
    if (c.z < 0)
        return c.d + 2.0 * c.x * c.mn - 2.0 * c.hfP_mn * c.mn;
    const InvoluteStart start = involuteStart(c);
    return 2.0 * radiusAtRoll(c.db / 2.0, start.roll);
}

ActiveRoot activeRootCircle(const GearSet& g, int gear)
{
    return activeRootCircle(g, gear, g.awExact * std::sin(g.alphaWtExact));
}

ActiveRoot activeRootCircle(const GearSet& g, int gear, double between)
{
    const bool pinion = gear == 1;
    const double db = pinion ? g.dbExact1 : g.dbExact2;
    const double dbMate = pinion ? g.dbExact2 : g.dbExact1;
    const double daMate = tipAsCut(g, pinion ? 2 : 1);
    const double tipOnLine = std::sqrt(daMate * daMate - dbMate * dbMate) / 2.0;
    // `between`, aw sin(alpha_wt) of the exact mesh, is T1 T2, negative for the internal pair.
    ActiveRoot a{};
    if (g.internalGear == 0)
        a.fromTangentPoint = between - tipOnLine;
    else if (pinion)
        a.fromTangentPoint = tipOnLine + between;
    else
        a.fromTangentPoint = tipOnLine - between;
    a.pastTangentPoint = a.fromTangentPoint < 0;
    const double rb = std::fabs(db) / 2.0;
    const double radius = a.pastTangentPoint ? rb : std::sqrt(a.fromTangentPoint * a.fromTangentPoint + rb * rb);
    a.diameter = std::copysign(2.0 * radius, db);
    if (std::isnan(a.fromTangentPoint))
        a.diameter = NAN;
    return a;
}
