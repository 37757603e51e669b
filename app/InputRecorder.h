#pragma once

#include "platform/core/Input.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace maskfire {

// Writes what a run is given, event by event as it is fed, in the scripted-input format, so a
// run can be replayed with `--input` (and the same seed): the script's events, the bot's, and a
// window's pointer. Each line is flushed, so a run that is killed keeps what it had been given.
class InputRecorder {
public:
    // Starts the file with `header` as comment lines. False, with `problem`, when it can't be written.
    bool Open(const std::filesystem::path& file, const std::string& header, std::string& problem);
    bool IsOpen() const { return _file.is_open(); }

    void Record(const ScriptedInput::Event& event);
    // The events of `script` fed since the last call.
    void RecordFed(const ScriptedInput& script);
    // A window's pointer this frame, from the input state it left.
    void RecordPointer(int64_t frame, const Input& input);

    // The event as a script line (no line end).
    static std::string Line(const ScriptedInput::Event& event);

private:
    std::ofstream _file;
    std::filesystem::path _path;
    size_t _scriptFed = 0;
    bool _pointerHeld = false;
    glm::vec2 _pointer{0.0f};
};

} // namespace maskfire
