// Key g: the Compute chain with the page protocol between its pages.
#include "menu.hpp"

#include "chain/compute_chain.hpp"
#include "console.hpp"
#include "pages/pages.hpp"

bool computeWithPages(GearSet& g)
{
    for (int i = 0; i < COMPUTE_CHAIN_STEPS; ++i) {
        const ChainStep& step = COMPUTE_CHAIN[i];
        if (!stepApplies(step, g))
            continue;
        if (step.printHead)
            step.printHead(g);
        // An answer that is no number keeps the old x1; the wheel takes the rest.
        if (step.split)
            askDouble(SPLIT_PROMPT, g.x1);
        calculateStep(step, g);
        step.print(g);
        if (step.lastPage) {
            lastPageEnd(PAGE_PROMPT);
            return true;
        }
        // x ends the run: the steps after it keep what the last run left.
        if (!pageEnd(PAGE_PROMPT))
            return false;
    }
    return true;
}
