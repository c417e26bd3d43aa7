#include "dialogue/console.hpp"
#include "dialogue/gear_set.hpp"
#include "dialogue/menu.hpp"

int main()
{
    GearSet g;
    consoleOpen();
    printBanner();
    int status = menuLoop(g);
    consoleClose();
    return status;
}
