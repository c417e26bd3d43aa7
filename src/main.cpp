// The entry point: the command line decides, the dialogue is the default.
#include "cli/options.hpp"
#include "dialogue/console.hpp"
#include "dialogue/menu.hpp"
#include "record/gear_set.hpp"

int main(int argc, char** argv)
{
    GearSet g;
    DialogueSettings dialogue;
    int status = runCommandLine(argc, argv, g, dialogue);
    if (status != START_DIALOGUE)
        return status;
    consoleOpen();
    printBanner();
    status = menuLoop(g, dialogue);
    consoleClose();
    return status;
}
