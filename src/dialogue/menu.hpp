// The dialogue: the banner, the menu loop and Compute with the page
// protocol.
#pragma once

#include "record/gear_set.hpp"

// The nine banner lines printed at start.
void printBanner();
// What the command line adds to the dialogue; its screen stays the same.
struct DialogueSettings {
    // The design file written at every return to the menu after a dialogue
    // or a Compute run, and at the end; nullptr for none.
    const char* savePath = nullptr;
    // A page "Bewertung:" after every Compute run that reaches its last page.
    bool verdict = false;
};

// Runs the menu until q or the end of the key source; returns the exit
// status: 0, or 4 when the design file could not be written at the end.
int menuLoop(GearSet& g, const DialogueSettings& settings = DialogueSettings{});
// Compute as key g runs it: each page ends with the page protocol, and x
// there ends the run; in centre-distance mode x1 is asked between the first
// two pages. True when the run reached its last page.
bool computeWithPages(GearSet& g);
