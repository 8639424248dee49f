#pragma once
// Decodes sound files the way the mixer plays them, to tell a usable one from a damaged one
// without playing anything. While one is alive the mixer is open (on SDL's silent "dummy"
// device when no sound device is open yet).
#include <string>

namespace engine {

class SoundFileCheck {
  public:
    SoundFileCheck();
    ~SoundFileCheck();
    SoundFileCheck(const SoundFileCheck&) = delete;
    SoundFileCheck& operator=(const SoundFileCheck&) = delete;

    // True when the whole file decodes; else false with the decoder's reason. fsPath is a
    // filesystem path.
    bool decodes(const std::string& fsPath, std::string& why);

  private:
    bool openedHere_ = false;  // the mixer was opened by this check and is closed by it
    bool usable_ = false;
    std::string openError_;
};

}  // namespace engine
