#pragma once

#include <functional>

namespace maskfire {

// Keeps a windowed run at its target frame rate by sleeping out the rest of each frame. A frame
// that ran late starts the schedule afresh instead of rushing to catch up.
class FramePacer {
public:
    using NowFunction = std::function<double()>;       // seconds, monotonic
    using SleepFunction = std::function<void(double)>; // seconds

    explicit FramePacer(int targetFrameRate = 60);
    // For tests: a fake clock.
    FramePacer(int targetFrameRate, NowFunction now, SleepFunction sleep);

    // <= 0: no pacing (frames run as fast as they can).
    void SetTargetFrameRate(int rate) { _rate = rate; }
    int TargetFrameRate() const { return _rate; }

    // Waits until the next frame is due; returns the real seconds since the previous call.
    double Wait();

private:
    int _rate;
    NowFunction _now;
    SleepFunction _sleep;
    double _next = -1.0;
    double _last = -1.0;
};

} // namespace maskfire
