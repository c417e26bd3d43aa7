#include "dialogue/console.hpp"
#include "dialogue/gear_set.hpp"
#include "dialogue/menu.hpp"
#include "dialogue/options.hpp"

int main(int argc, char** argv)
{
    GearSet g;
    int status = runOptions(argc, argv, g);
    if (status != START_INTERACTIVE)
        return status;
    consoleOpen();
    printBanner();
    status = menuLoop(g);
    consoleClose();
    return status;
}
