#pragma once

namespace maskfire {

class Clock;

// Pauses the game while its window is in the background: the time scale goes to 0 and the
// mixer holds its channels; regaining the focus brings both back. A game the player paused
// (time scale already 0) is left alone both ways, so it stays paused.
class FocusPause {
public:
    // Called once a frame with the window's focus.
    void Update(bool focused, Clock& clock);
    bool PausedByFocus() const { return _pausedTime || _pausedAudio; }

private:
    bool _focused = true;
    bool _pausedTime = false;
    bool _pausedAudio = false;
    float _timeScale = 1.0f;
};

} // namespace maskfire
