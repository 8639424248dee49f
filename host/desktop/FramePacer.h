#pragma once
// Paces fixed frames against deadlines taken from a fixed start time, so rounding never drifts.
// After a stall it catches up at most maxCatchUp frames and drops the rest of the lag.
#include <cstdint>

namespace host {

class FramePacer {
  public:
    FramePacer(double interval, int maxCatchUp) : interval_(interval), maxCatchUp_(maxCatchUp) {}
    void start(double now) {
        base_ = now;
        done_ = 0;
    }
    // Number of frames to run at time now (0 when the next deadline is still ahead).
    int framesDue(double now);
    // Time at which the next frame is due.
    double nextDeadline() const { return base_ + double(done_) * interval_; }
    int64_t framesDone() const { return done_; }

  private:
    double interval_;
    int maxCatchUp_;
    double base_ = 0;
    int64_t done_ = 0;
};

inline int FramePacer::framesDue(double now) {
    // Frame k (0-based) is due at base + k * interval.
    int64_t due = int64_t((now - base_) / interval_) + 1 - done_;
    if (due <= 0) return 0;
    if (due > maxCatchUp_) {
        // Drop the lag beyond a few frames: shift the start so the deadlines resume from now.
        base_ += double(due - maxCatchUp_) * interval_;
        due = maxCatchUp_;
    }
    done_ += due;
    return int(due);
}

}  // namespace host
