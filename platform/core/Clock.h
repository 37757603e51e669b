#pragma once

#include <cstdint>

namespace maskfire {

// The frame clock. Scaled time drives the game (a time scale of 0 pauses it); unscaled time
// drives interface animations. The frame loop advances it once per frame.
class Clock {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr float MAX_DELTA_TIME = 0.1f; // a stalled frame must not tunnel the world

    void Advance(float unscaledDeltaTime, double realtimeSinceStartup);

    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float Time() const { return static_cast<float>(_time); }
    float UnscaledTime() const { return static_cast<float>(_unscaledTime); }
    double RealtimeSinceStartup() const { return _realtime; }
    int64_t FrameCount() const { return _frameCount; }

    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int rate) { _targetFrameRate = rate; }
    int VSyncCount() const { return _vSyncCount; }
    void SetVSyncCount(int count) { _vSyncCount = count; }

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _realtime = 0.0;
    int64_t _frameCount = 0;
    float _timeScale = 1.0f;
    int _targetFrameRate = -1;
    int _vSyncCount = 1;
};

} // namespace maskfire
