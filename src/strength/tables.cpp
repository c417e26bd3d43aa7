// Characteristic values by accuracy grade, face width, material pairing and
// line load. Pure selections: nothing is interpolated, and a key outside its
// table leaves the fields as they are.
#include "strength.hpp"

namespace {

// Spur-gear row by accuracy grade. The helix slope deviation has one column
// per face-width band: b <= 20, 20 < b <= 40, 40 < b <= 100, b > 100.
struct SpurGradeRow {
    int Q;
    double K1;         // N/mm
    double fpe;        // um
    double yp;         // um
    double fHbeta[4];  // um, by face-width band
    double deckerC0, deckerC1, deckerC2;
};

const SpurGradeRow SPUR_GRADE_ROWS[] = {
    //  Q     K1  fpe   yp   fHbeta by band          C0          C1           C2
    {  5,   5.7,   9,  1.5, {  6,  6.5,   7,   8}, 0.0548184, -0.0438745,   0.0191082},
    {  6,   9.6,  15,  2.5, {  8,    9,  10,  11}, 0.068,     -0.0570906,   0.0228098},
    {  7,  15.3,  25,    4, { 11,   13,  14,  16}, 0.0627066, -0.0390788,   0.0183001},
    {  8,  24.5,  40,    8, { 16,   18,  20,  22}, 0.0690978, -0.0317831,   0.015943},
    {  9,  34.5,  60,   15, { 25,   28,  28,  32}, 0.0754787, -0.0188556,   0.0120035},
    { 10,  53.6, 100,   30, { 36,   40,  45,  50}, 0.0743827,  0.00822464,  0.00594232},
    { 11,  76.6, 145,   45, { 56,   63,  71,  80}, 0.086115,   0.0315549,   0.00146744},
    { 12, 122.5, 220,   60, { 90,  100, 110, 125}, 0.117988,   0.0537319,  -0.00376057},
};
const double K2_SPUR = 0.0193;

// Helical-gear constant K1 [N/mm] by accuracy grade.
struct HelicalGradeRow {
    int Q;
    double K1;
};

const HelicalGradeRow HELICAL_GRADE_ROWS[] = {
    {5, 5.1}, {6, 8.5}, {7, 13.6}, {8, 21.8}, {9, 30.7}, {10, 47.7}, {11, 68.2}, {12, 109.1},
};
const double K2_HELICAL = 0.0087;

// Pairing factor of the Decker face load factor and mesh stiffness by pairing.
struct PairRow {
    int pairCode;
    double fp;
    double cgamma;  // N/(mm um)
};

const PairRow PAIR_ROWS[] = {
    {1, 1.0, 20},   // St/St
    {2, 0.7, 18},   // GGG/GGG
    {3, 0.5, 14},   // GG/GG
    {4, 0.75, 17},  // St/GG
    {5, 0.85, 19},  // St/GGG
};

// Decker load factor by line load: below the first bound 1.6; each bound
// reached [N/mm] overrides the last, so a bound belongs to the upper band.
const double FW_BELOW_FIRST_BAND = 1.6;
const double FW_BELOW_FIRST_WT = 150;

struct FwBand {
    double wtFrom;  // N/mm
    double fw;
};

const FwBand FW_BANDS[] = {
    {150, 1.45},
    {225, 1.3},
    {275, 1.15},
    {350, 1.0},
};

}  // namespace

void gradeTableSpur(GearSet& g)
{
    g.K2 = K2_SPUR;
    for (const SpurGradeRow& row : SPUR_GRADE_ROWS) {
        if (row.Q != g.Q)
            continue;
        g.fpe = row.fpe;
        g.yp = row.yp;
        g.K1 = row.K1;
        // Each face-width test that holds selects the column after its bound;
        // a width that is no number passes none and keeps the first column.
        g.fHbeta = row.fHbeta[0];
        for (int i = 0; i < 3; i = i + 1)
            if (g.b > FHBETA_BAND_ABOVE_B[i])
                g.fHbeta = row.fHbeta[i + 1];
        g.deckerC0 = row.deckerC0;
        g.deckerC1 = row.deckerC1;
        g.deckerC2 = row.deckerC2;
        return;
    }
}

void gradeTableHelical(GearSet& g)
{
    g.K2 = K2_HELICAL;
    for (const HelicalGradeRow& row : HELICAL_GRADE_ROWS) {
        if (row.Q == g.Q) {
            g.K1 = row.K1;
            return;
        }
    }
}

void pairTable(GearSet& g)
{
    for (const PairRow& row : PAIR_ROWS) {
        if (row.pairCode == g.pairCode) {
            g.fp = row.fp;
            g.cgamma = row.cgamma;
            return;
        }
    }
}

void fwTable(GearSet& g)
{
    // A line load that is no number matches no band and keeps the old fw.
    if (g.wt < FW_BELOW_FIRST_WT)
        g.fw = FW_BELOW_FIRST_BAND;
    for (const FwBand& band : FW_BANDS)
        if (g.wt >= band.wtFrom)
            g.fw = band.fw;
}
