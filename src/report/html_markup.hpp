// The pieces of HTML that the report is made of (html_report.cpp and
// html_results.cpp): text escaped, numbers as the pages print them with
// the full value in a title, units in their printed form.
#pragma once

#include <cstdio>

#include "record/fields.hpp"

// Text as HTML character data or attribute value: & < > " escaped, bytes
// that are not UTF-8 and control characters as '?'.
void htmlText(std::FILE* out, const char* text);

// A table cell of a number: "%g" as the pages print it, the shortest text
// that reads back to the same double in its title, so hovering shows the
// exact value; "-" without a title for a value that does not apply (NaN).
void htmlNumberCell(std::FILE* out, double value, const char* attributes = "class=\"num\"");
// The value of a field: a code as its whole number, a real as a number cell.
void htmlFieldCell(std::FILE* out, const GearSet& g, const Field& f);

// A unit of the field table as a document writes it: "N/mm²", "µm"; "-"
// for a value without unit.
const char* htmlUnit(const char* unit);

// The field of a member of the record, or nullptr.
const Field* fieldOfMember(double GearSet::*member);

// The German description of a per-gear field without the gear it names
// ("Teilkreisdurchmesser Ritzel" -> "Teilkreisdurchmesser"), escaped.
void htmlGearDescription(std::FILE* out, const char* description);

// The start of a table of symbol, description, unit, pinion and wheel, up
// to its body's opening tag.
void htmlGearTableHead(std::FILE* out);

// The result pages as two-column tables (pinion, wheel) with the symbols of
// the pages, each with its heading; the page of the required life where Lh
// is given, and the teeth as cut that --check shows.
void htmlResultTables(std::FILE* out, const GearSet& g);
