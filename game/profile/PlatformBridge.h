#pragma once
// The one object through which the game asks the host application for its music setting,
// its consent to exit and its page of more games.
class HostServices;

class PlatformBridge {
  public:
    static PlatformBridge* shared();

    // The host in use; null means a host that offers none of the methods.
    void setHost(HostServices* host) { host_ = host; }
    HostServices* host() const { return host_; }

    bool isMusicEnabled();  // "isMusicEnable", true when the host lacks it
    bool mayExit();         // "isExitGame", true when the host lacks it
    void showMoreGames();   // "moreGame", nothing when the host lacks it

  private:
    PlatformBridge() = default;
    HostServices* host_ = nullptr;  // not owned; the host outlives the game
};
