// --list: every input and every result with its name, aliases, unit and a
// short German description; inputs also with their default and range.
#pragma once

// A table for a person, or CSV for programs.
void printFieldList(bool csv);
