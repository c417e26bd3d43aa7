// The gears of a pair in mesh on the sheet: their outlines, whole or the
// teeth in view, their construction circles, and the region they take.
#include "mesh_gears.hpp"

#include <cmath>

#include "geometry/as_cut.hpp"
#include "geometry/numerics.hpp"
#include "svg_out.hpp"

namespace {

// SVG's y points down: every point of the model goes out with y negated.
void writePoint(std::FILE* out, double x, double y)
{
    svgPoint(out, x, -y);
}

// writeTeeth starts a new output line before every sixth point written after the first (points 7,
// 13, and so on), so long outlines stay readable.
constexpr int POINTS_PER_LINE = 6;

// Grows the box to cover the square of half side `radius` about (x, y); e.g. box {0,0,0,0} with
// include(b, 10, 5, 3) becomes x0 0, x1 13, y0 0, y1 8.
void include(Box& b, double x, double y, double radius)
{
    b.x0 = std::fmin(b.x0, x - radius);
    b.x1 = std::fmax(b.x1, x + radius);
    b.y0 = std::fmin(b.y0, y - radius);
    b.y1 = std::fmax(b.y1, y + radius);
}

// The angle between neighbouring teeth, 2π over the count: 20 teeth give about 0.314 rad.
double pitchAngle(const Placed& p)
{
    return 2.0 * PI_FULL / p.tooth->teeth;
}

// The outlines of teeth kFrom..kTo, one after the other: each ends in the
// middle of the space where the next begins, so that point is written once.
void writeTeeth(std::FILE* out, const Placed& p, int kFrom, int kTo)
{
    const ToothOutline& t = *p.tooth;
    int written = 0;
    for (int k = kFrom; k <= kTo; ++k) {
        // k may be negative or past teeth − 1, as teethInView can return; it only turns the stored
        // outline further.
        const double turn = p.turn + k * pitchAngle(p);
        const double c = std::cos(turn), s = std::sin(turn);
        for (int i = k == kFrom ? 0 : 1; i < t.count; ++i) {
            const OutlinePoint q = t.points[i];
            // The first point opens the subpath with M, the second starts an L whose later
            // coordinate pairs SVG reads as further line segments.
            std::fputs(written == 0 ? "M " : written == 1 ? " L " : written % POINTS_PER_LINE == 0 ? "\n" : " ", out);
            // The outline point turned by `turn` about the gear's centre, then moved there.
            writePoint(out, p.cx + q.x * c - q.y * s, p.cy + q.x * s + q.y * c);
            ++written;
        }
    }
}

// A circle about the gear's centre as a closed subpath of two half arcs.
void writeCircleSubpath(std::FILE* out, double cx, double cy, double r)
{
    // A single arc cannot draw a whole circle, since its ends would coincide; hence two half arcs
    // with the same flags.
    std::fputs("\nM ", out);
    writePoint(out, cx + r, cy);
    for (int half = 0; half < 2; ++half) {
        std::fputs(" A ", out);
        svgNumber(out, r);
        std::fputc(' ', out);
        svgNumber(out, r);
        std::fputs(" 0 1 0 ", out);
        writePoint(out, half == 0 ? cx - r : cx + r, cy);
    }
    std::fputs(" Z", out);
}

}  // namespace

void writeWholeGear(std::FILE* out, const Placed& p, const Sheet& sheet)
{
    // With evenodd, a rim circle around an internal wheel's teeth fills the ring between them and
    // leaves the teeth's inside empty.
    std::fputs("<path fill-rule=\"evenodd\" d=\"", out);
    writeTeeth(out, p, 0, p.tooth->teeth - 1);
    std::fputs(" Z", out);
    if (p.rim > 0)
        writeCircleSubpath(out, p.cx, p.cy, p.rim);
    std::fprintf(out, "\" fill=\"%s\" stroke=\"%s\"", p.fill, p.stroke);
    writeStrokeWidth(out, sheet.length(1.0), sheet.outline);
    std::fputs(" stroke-linejoin=\"round\"/>\n", out);
}

void writeGearSector(std::FILE* out, const Placed& p, int kFrom, int kTo, const Sheet& sheet)
{
    std::fputs("<path d=\"", out);
    writeTeeth(out, p, kFrom, kTo);
    if (p.rim > 0) {
        // The sector's edges lie half a pitch beyond the outer teeth, in the middle of their
        // spaces; π/2 is added because turn counts from +y while cos and sin count from +x.
        const double first = PI_FULL / 2.0 + p.turn + (kFrom - 0.5) * pitchAngle(p);
        const double last = PI_FULL / 2.0 + p.turn + (kTo + 0.5) * pitchAngle(p);
        std::fputs("\nL ", out);
        writePoint(out, p.cx + p.rim * std::cos(last), p.cy + p.rim * std::sin(last));
        std::fputs(" A ", out);
        svgNumber(out, p.rim);
        std::fputc(' ', out);
        svgNumber(out, p.rim);
        // Back along the rim, clockwise as seen: SVG's sweep flag 1.
        std::fprintf(out, " 0 %d 1 ", last - first > PI_FULL ? 1 : 0);
        writePoint(out, p.cx + p.rim * std::cos(first), p.cy + p.rim * std::sin(first));
    } else {
        std::fputs("\nL ", out);
        writePoint(out, p.cx, p.cy);
    }
    // The area is filled without a stroke and the teeth stroked again on their own, so the closing
    // lines through the centre or along the rim never show.
    std::fprintf(out, " Z\" fill=\"%s\" stroke=\"none\"/>\n", p.fill);
    std::fputs("<path d=\"", out);
    writeTeeth(out, p, kFrom, kTo);
    std::fprintf(out, "\" fill=\"none\" stroke=\"%s\"", p.stroke);
    writeStrokeWidth(out, sheet.length(1.0), sheet.outline);
    std::fputs(" stroke-linejoin=\"round\"/>\n", out);
}

bool teethInView(const Placed& p, const Box& v, int& kFrom, int& kTo)
{
    kFrom = 0;
    kTo = p.tooth->teeth - 1;
    // From a centre inside the view every direction can show, so all teeth are kept.
    if (p.cx >= v.x0 && p.cx <= v.x1 && p.cy >= v.y0 && p.cy <= v.y1)
        return false;
    // Corner directions are taken relative to the view's middle and wrapped into −π..π, so the
    // span does not split at ±π; low and high start at 0, so it always takes in that middle
    // direction.
    const double toMiddle = std::atan2(0.5 * (v.y0 + v.y1) - p.cy, 0.5 * (v.x0 + v.x1) - p.cx);
    const double cornersX[] = {v.x0, v.x1, v.x1, v.x0};
    const double cornersY[] = {v.y0, v.y0, v.y1, v.y1};
    double low = 0, high = 0;
    for (int i = 0; i < 4; ++i) {
        const double a = std::remainder(std::atan2(cornersY[i] - p.cy, cornersX[i] - p.cx) - toMiddle, 2.0 * PI_FULL);
        low = std::fmin(low, a);
        high = std::fmax(high, a);
    }
    const double pitch = pitchAngle(p);
    // Tooth k's middle lies at π/2 + turn + k·pitch; e.g. pitch 0.314, turn 0 and an angle 0.5
    // past π/2 give 1.59, so kFrom = 1 − 2 = −1.
    const double first = (toMiddle + low - PI_FULL / 2.0 - p.turn) / pitch;
    const double last = (toMiddle + high - PI_FULL / 2.0 - p.turn) / pitch;
    kFrom = static_cast<int>(std::floor(first)) - 2;
    kTo = static_cast<int>(std::ceil(last)) + 2;
    // Where the range would take in every tooth or more, the whole gear is drawn instead.
    if (kTo - kFrom + 1 >= p.tooth->teeth) {
        kFrom = 0;
        kTo = p.tooth->teeth - 1;
        return false;
    }
    return true;
}

namespace {

void constructionCircle(std::FILE* out, const Sheet& sheet, const Placed& p, double diameter, const LineStyle& style)
{
    // Diameters may come signed; a zero, NaN or infinite one writes nothing.
    const double r = std::fabs(diameter) / 2.0;
    if (!(r > 0) || !std::isfinite(r))
        return;
    writeCircle(out, p.cx, p.cy, r);
    writeStroke(out, sheet.length(1.0), p.stroke, sheet.thin, &style);
    std::fputs("/>\n", out);
}

}  // namespace

void writeConstructionCircles(std::FILE* out, const Sheet& sheet, const Placed& p, const GearSet& g, int gear)
{
    const GearAsCut c = gearAsCut(g, gear);
    const double da = gear == 1 ? g.da1 : g.da2;
    constructionCircle(out, sheet, p, c.d, REFERENCE_CIRCLE);
    constructionCircle(out, sheet, p, c.db, BASE_CIRCLE);
    constructionCircle(out, sheet, p, c.da, CUT_CIRCLE);
    constructionCircle(out, sheet, p, 2.0 * p.tooth->rootRadius, CUT_CIRCLE);
    // The nominal tip shows only where it differs from the cut tip by more than 1e-9·mn: 2e-9 mm
    // for mn 2.
    if (std::fabs(da - c.da) > 1e-9 * c.mn)
        constructionCircle(out, sheet, p, da, NOMINAL_TIP_CIRCLE);
    constructionCircle(out, sheet, p, gear == 1 ? g.dFf1 : g.dFf2, FORM_CIRCLE);
    constructionCircle(out, sheet, p, gear == 1 ? g.dNf1 : g.dNf2, ACTIVE_ROOT_CIRCLE);
    // The centre as a cross of 3 mm arms on the sheet.
    const double arm = sheet.length(3.0);
    writeLine(out, p.cx - arm, p.cy, p.cx + arm, p.cy);
    writeStroke(out, sheet.length(1.0), p.stroke, sheet.thin, nullptr);
    std::fputs("/>\n", out);
    writeLine(out, p.cx, p.cy - arm, p.cx, p.cy + arm);
    writeStroke(out, sheet.length(1.0), p.stroke, sheet.thin, nullptr);
    std::fputs("/>\n", out);
}

Box shownRegion(const GearSet& g, const Placed& pinion, const Placed& wheel, bool nearMeshOnly)
{
    const ToothOutline& p = *pinion.tooth;
    const ToothOutline& w = *wheel.tooth;
    // The larger of the outline's tip and half of either tip diameter, so every circle drawn about
    // the pinion fits.
    const double pinionOuter = std::fmax(p.tipRadius, std::fmax(tipAsCut(g, 1), g.da1) / 2.0);
    const double wheelOuter = w.internal ? wheel.rim : std::fmax(w.tipRadius, std::fmax(tipAsCut(g, 2), g.da2) / 2.0);
    // The box starts at the origin, so it always contains it.
    Box shown{0, 0, 0, 0};
    include(shown, pinion.cx, pinion.cy, pinionOuter);
    if (nearMeshOnly)
        shown.y1 = std::fmax(shown.y1, w.internal ? wheel.cy + wheel.rim : wheel.cy - w.rootRadius + 2.0 * g.mn);
    else
        include(shown, wheel.cx, wheel.cy, wheelOuter);
    return shown;
}
