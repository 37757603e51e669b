/*
 * Paces frames against a schedule of due times. Wait moves the due time on by one period, sleeps
 * until then if it lies ahead, and returns the time since the last call. Advancing from the
 * previous due time instead of from now stops small oversleeps from adding up.
 */
#include "platform/render/FramePacer.h"

#include <chrono>
#include <thread>

namespace maskfire {
namespace {

double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

FramePacer::FramePacer(int targetFrameRate) : FramePacer(targetFrameRate, SteadyNow, SleepFor) {}

FramePacer::FramePacer(int targetFrameRate, NowFunction now, SleepFunction sleep)
    : _rate(targetFrameRate), _now(std::move(now)), _sleep(std::move(sleep)) {}

double FramePacer::Wait() {
    double now = _now();
    if (_last < 0.0) {
        // The first frame starts the schedule.
        _last = now;
        _next = now;
        return 0.0;
    }
    if (_rate > 0) {
        const double period = 1.0 / static_cast<double>(_rate);
        _next += period;
        // At 60 frames per second, lateness up to about 16.7 ms keeps the schedule and shortens
        // the next sleep; beyond that the due time restarts from now.
        if (_next < now - period) {
            _next = now; // far behind: do not burst
        } else if (_next > now) {
            _sleep(_next - now);
            // Sleep may overrun, so the clock is read again for the elapsed time.
            now = _now();
        }
    } else {
        // Following the clock here lets pacing resume from the present if a rate is set later.
        _next = now;
    }
    const double elapsed = now - _last;
    _last = now;
    return elapsed;
}

} // namespace maskfire
