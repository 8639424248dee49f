/*
 * Runs work directly on the engine thread and queues it from elsewhere until runPending(); one
 * mutex guards the queue and the thread mark.
 */
#include "engine/base/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
std::thread::id g_engineThread;
bool g_marked = false;
}  // namespace

void MainThread::markCurrent() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_engineThread = std::this_thread::get_id();
    g_marked = true;
}

bool MainThread::isCurrent() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Until markCurrent() has run, no thread matches and perform() queues everything.
    return g_marked && g_engineThread == std::this_thread::get_id();
}

void MainThread::perform(std::function<void()> fn) {
    if (isCurrent()) {
        fn();
        return;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.push_back(std::move(fn));
}

void MainThread::runPending() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Swapping empties the queue under the lock, so the work runs unlocked and may itself call
        // perform().
        work.swap(g_pending);
    }
    for (auto& fn : work) fn();
}

}  // namespace engine
