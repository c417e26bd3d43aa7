// What a drawing of the pair in mesh shows beside the gears: the whole
// wheel or not, the caller's legend lines and the gear data.
#pragma once

struct GearDataTable;  // workshop/gear_data.hpp

struct MeshSvgOptions {
    bool drawAll = false;                // the whole wheel, however large
    const char* const* legend = nullptr; // further legend lines, e.g. the verdict
    int legendCount = 0;
    const GearDataTable* table = nullptr;  // the gear data, or none
};
