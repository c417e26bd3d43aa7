// The gear data table: what the drawing of each gear states for the
// workshop, by row, with the values of both gears side by side and the
// notes that go with them. Built from the record; the report's page
// "Verzahnungsdaten:" and the drawing print it, each in its own form.
#pragma once

#include "record/gear_set.hpp"

inline constexpr int GEAR_DATA_ROWS = 32;       // room for every row at once
inline constexpr int GEAR_DATA_NOTES = 6;       // room for every note at once
inline constexpr int GEAR_DATA_NOTE_SIZE = 160; // characters, the end included

struct GearDataRow {
    const char* label;        // plain text, as the fields are named: "mn", "Wk", "MdK"
    const char* description;  // German, ASCII
    const char* unit;         // "mm", "Grad", or "" without unit
    bool pair;                // one value of the pair, in value[0]
    double value[2];          // pinion, wheel; NaN where it does not apply
    const char* text[2];      // a word in place of the number ("rechts"), or nullptr
};

struct GearDataTable {
    GearDataRow rows[GEAR_DATA_ROWS];
    int rowCount;
    char notes[GEAR_DATA_NOTES][GEAR_DATA_NOTE_SIZE];  // German, ASCII, without line end
    int noteCount;
};

// From a record after the chain, computeTeethAsCut and
// computeWorkshopGeometry. Per gear: mn, z, alpha_n, beta and its hand, x,
// d, da (dk where the exact mesh shortens the tip), df as cut, dFf, dNf, kW, Wk with
// its limits, DM, MdK with its limits, sc, hc, Q and the thickness
// allowances; for the pair aw of the exact mesh (awExact) with its
// allowances and the backlash. Notes where the lower thickness allowance
// leaves no tooth, where Wk cannot be measured on a narrow helical gear,
// where the span touches off the working flank, where a ball touches off
// the involute, and for the internal wheel.
void gearDataTable(const GearSet& g, GearDataTable& t);
