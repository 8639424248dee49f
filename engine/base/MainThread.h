#pragma once
// Work handed to the engine thread from other threads (a host callback arriving on its own
// thread). The host's frame loop runs runPending() at the start of every frame.
#include <functional>

namespace engine {

class MainThread {
  public:
    static void markCurrent();  // the calling thread is the engine thread
    static bool isCurrent();
    // Runs fn at once on the engine thread, otherwise queues it for the next frame.
    static void perform(std::function<void()> fn);
    static void runPending();
};

}  // namespace engine
