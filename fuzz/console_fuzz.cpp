// libFuzzer target for the key and number reading: each input is one whole
// stdin stream for the menu loop on a fresh data set. The dialogues must
// leave every code inside its table, whatever the bytes and wherever they
// end; the sanitizers watch the reading and all the pages it reaches.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "dialogue/console.hpp"
#include "record/gear_set.hpp"
#include "dialogue/menu.hpp"

namespace {

bool inRange(int code, int lower, int upper)
{
    return code >= lower && code <= upper;
}

bool codesInRange(const GearSet& g)
{
    return inRange(g.method, 0, 1) && inRange(g.xGiven, 0, 1) && inRange(g.Q, 5, 12) &&
           inRange(g.pairCode, 1, 5) && inRange(g.yxCode1, 1, 3) && inRange(g.yxCode2, 1, 3) &&
           inRange(g.yrCode1, 1, 3) && inRange(g.yrCode2, 1, 3) && inRange(g.zxCode1, 1, 3) &&
           inRange(g.zxCode2, 1, 3) && inRange(g.adaptation, 0, 2);
}

// Pages and prompts are not looked at; writing them to a terminal or a
// pipe would only slow the search down.
void silenceStdout()
{
    static bool silenced = false;
    if (!silenced && std::freopen("/dev/null", "w", stdout))
        silenced = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    silenceStdout();
    // fmemopen refuses an empty buffer; /dev/null ends at once just as well
    std::FILE* in = size > 0 ? fmemopen(const_cast<std::uint8_t*>(data), size, "r")
                             : std::fopen("/dev/null", "r");
    if (!in)
        return 0;
    consoleUseStream(in);
    GearSet g;
    menuLoop(g);
    consoleUseStream(stdin);
    std::fclose(in);
    if (!codesInRange(g))
        __builtin_trap();
    return 0;
}
