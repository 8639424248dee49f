/*
 * Routes moreGame to the page's script and leaves other names to DesktopHost.
 */
#include "host/web/WebHost.h"

#include <emscripten.h>

#include <cstring>

#include "engine/base/Log.h"

void WebHost::callVoid(const char* name) {
    if (std::strcmp(name, "moreGame") != 0) return DesktopHost::callVoid(name);
    engine::logInfo("more games: shown in the page");
    // Needs Module.skyraidPage set before the call, or the script throws.
    EM_ASM({ Module.skyraidPage.showMoreGames(); });
}
