#include "compute_chain.hpp"

#include <cstdio>

#include "geometry/geometry.hpp"
#include "pages/pages.hpp"
#include "strength/strength.hpp"
#include "workshop/workshop.hpp"
#include "verdict/verdict.hpp"

// The one list of the chain. Results flow forward only: each step reads
// what the steps before it left in the record.
const ChainStep COMPUTE_CHAIN[] = {
    {{computeCentreDistance, nullptr}, nullptr, printCentreDistancePage, false, false},
    {{completeProfileShiftSplit, nullptr}, printSplitHead, printSplitResult, true, false},
    {{computeDiameters, computeReferenceVolume}, nullptr, printDiametersPage, false, false},
    {{computeTipShortening, computeExactMesh}, nullptr, printTipShorteningPage, false, false},
    {{computeContactRatios, nullptr}, nullptr, printContactRatiosPage, false, false},
    {{computeForces, nullptr}, nullptr, printForcesPage, false, false},
    {{computeDynamicFactor, computeFaceLoadFactors}, nullptr, printLoadFactorsPage, false, false},
    {{computeTransverseLoadFactors, computeToothFormFactors}, nullptr, printTransverseLoadPage, false, false},
    {{computeBendingSafety, nullptr}, nullptr, printBendingPage, false, false},
    {{computeContactStress, nullptr}, nullptr, printContactStressPage, false, false},
    {{computePittingSafety, nullptr}, nullptr, printPittingPage, false, true},
};

const int COMPUTE_CHAIN_STEPS = sizeof COMPUTE_CHAIN / sizeof COMPUTE_CHAIN[0];

bool stepApplies(const ChainStep& step, const GearSet& g)
{
    return !step.split || g.xGiven == 0;
}

void calculateStep(const ChainStep& step, GearSet& g)
{
    for (auto calculate : step.calculate)
        if (calculate)
            calculate(g);
}

void computeQuiet(GearSet& g)
{
    for (const ChainStep& step : COMPUTE_CHAIN)
        if (stepApplies(step, g))
            calculateStep(step, g);
}

void printResultPages(GearSet& g)
{
    for (const ChainStep& step : COMPUTE_CHAIN) {
        if (!stepApplies(step, g))
            continue;
        if (step.printHead)
            step.printHead(g);
        if (step.split)
            printSplitAnswer(g);
        calculateStep(step, g);
        step.print(g);
        // The line end that the page protocol prints after the key.
        if (!step.lastPage)
            std::printf("\n");
    }
}

void computeJudged(GearSet& g, Verdict& v)
{
    computeQuiet(g);
    judgeComputed(g, v);
}

void judgeComputed(GearSet& g, Verdict& v)
{
    computeRequiredLife(g);
    computeTeethAsCut(g);
    computeBacklash(g);
    assessDesign(g, v);
}
