// --smallest, --largest and --round: the input solved, its range and the
// step of its answer, read from the arguments; the search itself is in
// search/, the text of its answer in report/. Here the messages about it.
#pragma once

#include "search/solve_design.hpp"

struct SearchOptions {
    const char* option = nullptr;  // "smallest" or "largest"; nullptr when neither is given
    const char* arg = nullptr;     // as given, for messages
    SolveRequest request;          // the field and the goal; the range once complete
    bool rangeGiven = false;
    const char* roundArg = nullptr;  // --round STEP
};

// --smallest NAME[=LO:HI] and --largest: the field and the range as
// written; false after a message.
bool parseSearch(SearchOptions& s, const char* option, SearchGoal goal, const char* arg);
// --round STEP: a finite number above 0; false after a message.
bool parseRound(SearchOptions& s, const char* arg);
// Once the mode is known: the range (where none is given, the code's
// range in the field table; for b in --size from 1 mm up to d1), whole
// values for whole inputs, and the step of --round; false after a message.
// In --size (`sizing`) b is tried in whole multiples of the step of
// --round, 1 mm where none is given.
bool completeSearch(SearchOptions& s, bool sizing);

// Where no value is sound, the message on standard error: the best
// smallest safety ratio and where it was reached, or that every value is
// invalid, or that no multiple of the step of --round is sound.
void reportNoSoundValue(const SearchOptions& s, const SolvedValue& solved, const GearSet& shown);
// The exit status where no value is sound: 3 when every value tried was
// invalid, else 1.
int noSoundValueStatus(const SolvedValue& solved);
