#pragma once
// The browser page's answers to the game's host questions. The sound setting lives in
// settings.ini as on the desktop, and the game asks its own exit question as there; "more
// games" is shown in the page. There is no program to close: leaving ends at a page that
// starts the game again at the title.
#include "host/desktop/DesktopHost.h"

class WebHost : public DesktopHost {
  public:
    explicit WebHost(Settings s) : DesktopHost(std::move(s)) {}

    void callVoid(const char* name) override;
};
