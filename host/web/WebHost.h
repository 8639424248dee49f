#pragma once
// The browser page's answers to the game's host questions. The sound setting lives in
// settings.ini as on the desktop; the exit question and "more games" are answered in the page,
// since there is no program to close: leaving ends at the title.
#include "host/desktop/DesktopHost.h"

class WebHost : public DesktopHost {
  public:
    explicit WebHost(Settings s) : DesktopHost(std::move(s)) {}

    std::optional<bool> callBool(const char* name) override;
    void callVoid(const char* name) override;
};
