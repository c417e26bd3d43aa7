// Materials by name: the types of the table of material strength (ISO
// 6336-5), their quality grades and surface hardness, a few common steel and
// cast-iron designations, and what a named material fills in the record.
// Calculation only: nothing here prints.
#pragma once

#include <cstddef>

#include "record/gear_set.hpp"

enum MaterialType {
    MATERIAL_NONE,
    MATERIAL_St,    // normalised steel
    MATERIAL_V,     // through-hardened alloy steel
    MATERIAL_Vc,    // through-hardened carbon steel
    MATERIAL_GG,    // grey cast iron
    MATERIAL_GGG,   // pearlitic or bainitic nodular cast iron
    MATERIAL_GGGf,  // ferritic nodular cast iron
    MATERIAL_GTS,   // black malleable cast iron
    MATERIAL_Eh,    // case-hardened
    MATERIAL_IF,    // flame or induction hardened
    MATERIAL_NT,    // nitrided nitriding steel
    MATERIAL_NV,    // nitrided through-hardening steel
    MATERIAL_NVc,   // nitrocarburised steel
    MATERIAL_TYPE_COUNT,
};

enum MaterialGrade { GRADE_ML, GRADE_MQ, GRADE_ME, GRADE_COUNT };

enum class HardnessUnit { HBW, HV, HRC };

// How a type counts in the table of pairings (pairCode).
enum class PairingClass { Steel, NodularIron, GreyIron };

struct StrengthLine {
    double a, b;  // sigma = a * hardness + b [N/mm2], hardness in the line's unit
};

struct HardnessRange {
    double lower, upper;  // in the line's unit, both included
};

struct MaterialTypeRow {
    MaterialType type;
    const char* name;          // as the text names it: "Eh"
    const char* description;   // German, ASCII
    HardnessUnit unit;         // the unit of the lines
    bool hrcAccepted;          // surface hardened: HRC, converted to HV
    bool steelHardness;        // HBW and HV convert into each other (through-hardened steel)
    HardnessRange range[GRADE_COUNT];  // where both lines of a grade hold
    double defaultHardness;
    StrengthLine sigHlim[GRADE_COUNT];
    StrengthLine sigFlim[GRADE_COUNT];
    double E;                  // modulus of elasticity [N/mm2]
    int yxCode, yrCode, zxCode;
    PairingClass pairing;
};

extern const MaterialTypeRow MATERIAL_TYPES[];
extern const int MATERIAL_TYPE_ROWS;

// A common designation: a type with its usual treatment and hardness.
struct MaterialDesignation {
    const char* name;
    MaterialType type;
    double hardness;          // in the unit of the type's line
    const char* description;  // German, ASCII
};

extern const MaterialDesignation MATERIAL_DESIGNATIONS[];
extern const int MATERIAL_DESIGNATION_COUNT;

const MaterialTypeRow* materialTypeRow(int type);  // nullptr for none
const char* gradeName(int grade);                  // "ML", "MQ", "ME"
const char* hardnessUnitName(HardnessUnit unit);   // "HBW", "HV", "HRC"
const char* pairingName(PairingClass pairing);     // "St", "GGG", "GG"

// HRC to HV by the conversion table for steels; NaN outside the table.
double hrcToHv(double hrc);
// The span of the table's HRC values.
inline constexpr double HRC_TABLE_LOWEST = 20.3, HRC_TABLE_HIGHEST = 68.0;

// pairCode for two types, or 0 where the table of pairings has none (grey
// with nodular cast iron).
int pairCodeOf(int type1, int type2);

// The least and the greatest sigHlim of the lines of every type in material
// group zxCode (all grades, the whole hardness range); false for a group
// outside 1..3.
bool sigHlimSpan(int zxCode, double& lowest, double& highest);

// ---- named materials in the record ----

// Which gears a material text is for.
enum class MaterialTarget { Both, Pinion, Wheel };

// Whether `name` (the first `length` characters) is "material" (both
// gears), "material1" or "material2".
bool isMaterialName(const char* name, std::size_t length, MaterialTarget& target);

// Applies a text TYPE[:GRADE][:HARDNESS] or DESIGNATION[:GRADE][:HARDNESS]:
// fills sigHlim, sigFlim, E, yxCode, yrCode and zxCode of the gear or gears,
// and pairCode once both gears have a material, and keeps the text. False
// with the reason in `why` (English, for the caller's prefix), and `g`
// unchanged.
bool applyMaterialText(GearSet& g, MaterialTarget target, const char* text, std::size_t length, char* why,
                       std::size_t whySize);

// A gear's material (1 pinion, 2 wheel) as the outputs name it: its text
// while every field it filled still holds that value, "custom" once one
// differs, nullptr when none was set.
const char* materialNameOf(const GearSet& g, int gear);
// Whether a gear's material was set and a field it filled differs now.
bool materialIsCustom(const GearSet& g, int gear);
const MaterialChoice& materialOf(const GearSet& g, int gear);
