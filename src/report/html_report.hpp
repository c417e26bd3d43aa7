// --html FILE: the report to hand on, one HTML5 document in German that
// needs nothing beyond itself (inline CSS and SVG, no script, nothing
// fetched) and prints on A4 portrait without a table or the drawing split
// across pages. Written from the record and the structs of the searches.
#pragma once

#include <cstddef>

#include "record/gear_set.hpp"

struct Verdict;
struct SolvedValue;
struct SizeResult;
struct SweepTable;

struct HtmlReport {
    // The design in full, after computeJudged and computeTestDimensions
    // (or printReport and assessDesign), and its verdict; nullptr where
    // --size found no sound design.
    const GearSet* design = nullptr;
    const Verdict* verdict = nullptr;
    const SolvedValue* solved = nullptr;  // --smallest, --largest
    // --size: its table (the columns), its designs, and the data set it
    // started from, whose inputs the document shows where none is sound.
    const SweepTable* sizeTable = nullptr;
    const SizeResult* size = nullptr;
    const GearSet* base = nullptr;
    const char* const* designFiles = nullptr;  // --load, in their order
    int designFileCount = 0;
    bool drawAll = false;  // --draw-all
};

// Writes the document into `path`, atomically. Returns 0, or 4 after a
// message when the file could not be written.
int writeHtmlReport(const char* path, const HtmlReport& report);

// SOURCE_DATE_EPOCH, where set and not empty, is a whole number of seconds
// since 1970-01-01 00:00 UTC up to the end of the year 9999; false after a
// message.
bool checkSourceDateEpoch();
// The date the document shows, as 2025-12-12: the day of SOURCE_DATE_EPOCH
// in UTC where it is set (so that two runs give the same file), else today.
void reportDate(char* text, std::size_t size);
