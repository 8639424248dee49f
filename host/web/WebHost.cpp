#include "host/web/WebHost.h"

#include <emscripten.h>

#include <cstring>

#include "engine/base/Log.h"

std::optional<bool> WebHost::callBool(const char* name) {
    if (std::strcmp(name, "isExitGame") != 0) return DesktopHost::callBool(name);
    // A page cannot close itself; the question is asked in the page, and leaving ends the
    // game, after which the page offers to start again at the title.
    const int leave = EM_ASM_INT({ return Module.skyraidPage.askLeave() ? 1 : 0; });
    return leave != 0;
}

void WebHost::callVoid(const char* name) {
    if (std::strcmp(name, "moreGame") != 0) return DesktopHost::callVoid(name);
    engine::logInfo("more games: shown in the page");
    EM_ASM({ Module.skyraidPage.showMoreGames(); });
}
