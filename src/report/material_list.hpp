// --materials: the material types with their grades, hardness ranges, the
// constants of their lines and what each fills, then the designations.
#pragma once

#include <cstdio>

// A table for a person, or CSV for programs.
void printMaterialList(std::FILE* out, bool csv);
