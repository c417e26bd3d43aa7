// The entry point: the command line decides, the dialogue is the default.
#include "cli/options.hpp"
#include "dialogue/console.hpp"
#include "dialogue/menu.hpp"
#include "files/standard_output.hpp"
#include "record/gear_set.hpp"

namespace {

int run(int argc, char** argv)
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

}  // namespace

int main(int argc, char** argv)
{
    if (!checkStandardDescriptors())
        return EXIT_WRITE_ERROR;
    const int status = run(argc, argv);
    // Every mode ends here: output that did not reach its reader is a failure.
    if (!closeStandardOutput())
        return EXIT_WRITE_ERROR;
    return status;
}
