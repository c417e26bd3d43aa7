// --size: the designs kept, best first, as the table of its columns (text
// for people, CSV) or as JSON, into a stream.
#pragma once

#include <cstdio>

struct SweepTable;
struct SizeResult;

// The name of a limit of --size (search/size_search.hpp): the safety it
// judges (SFN and SHN with the required life), the face width, "invalid".
const char* sizeLimitName(int limit, bool life);
// Each kept design judged once more, as its row shows it.
void printSizeTable(std::FILE* out, const SweepTable& t, const SizeResult& result);
// The counts of the search, the rank and why candidates failed, then the
// designs, each an object of its columns.
void printSizeJson(std::FILE* out, const SweepTable& t, const SizeResult& result, bool life);
