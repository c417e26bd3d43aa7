// The Compute chain: the calculation steps in their order, each with the
// printer of its page. The dialogue runs it with the page protocol; the
// report and the quiet chain run it here, without a person.
#pragma once

#include "record/gear_set.hpp"

struct Verdict;

struct ChainStep {
    void (*calculate[2])(GearSet&);       // one or two calculation steps, in this order
    void (*printHead)(const GearSet&);    // printed before the calculation, or nullptr
    void (*print)(const GearSet&);        // the page, after the calculation
    bool split;     // the split of the profile shift sum: centre-distance mode only, x1 is asked
    bool lastPage;  // the chain's last page; every other page has a successor
};

extern const ChainStep COMPUTE_CHAIN[];
extern const int COMPUTE_CHAIN_STEPS;

// Whether the step belongs to this run (the split only when aw is given).
bool stepApplies(const ChainStep& step, const GearSet& g);
void calculateStep(const ChainStep& step, GearSet& g);

// Every calculation step and no output. The split takes the x1 the record holds.
void computeQuiet(GearSet& g);
// The result pages in one go, without prompts: a line end stands where a
// page end would be. The split takes the x1 the record holds and shows it
// as if it had been typed.
void printResultPages(GearSet& g);
// What --check computes, without output: the quiet chain, the step of the
// required life, the teeth as cut and the verdict. Every judged design (a
// check, a judged grid row, each value a search tries) goes through here.
void computeJudged(GearSet& g, Verdict& v);
// The same after the chain has run, printed or quiet.
void judgeComputed(GearSet& g, Verdict& v);
