/*
 * Turns input events into lines of text and appends them to one file. RecordFed takes events from
 * a script's list and RecordPointer derives them from the input state; both go through Record,
 * which formats with Line and flushes. A cursor into the script and the last frame's pointer are
 * kept between calls, so nothing is written twice. Until Open succeeds Record drops what it gets
 * while that state still moves on, so the file has to be opened before the first event.
 */
#include "app/InputRecorder.h"

#include <fmt/format.h>

#include <sstream>

namespace maskfire {
namespace {

// An empty result means the key has no name in the script format. Record depends on that to leave
// the event out.
std::string KeyName(KeyCode key) {
    const auto code = static_cast<int32_t>(key);
    switch (key) {
        case KeyCode::Escape: return "escape";
        case KeyCode::Space: return "space";
        case KeyCode::Left: return "left";
        case KeyCode::Right: return "right";
        case KeyCode::Up: return "up";
        case KeyCode::Down: return "down";
        default: break;
    }
    // Counts from F1, so the codes F1 to F12 must stay consecutive: F5 is four past F1 and gives 4
    // + 1, "f5".
    if (code >= static_cast<int32_t>(KeyCode::F1) && code <= static_cast<int32_t>(KeyCode::F12)) {
        return fmt::format("f{}", code - static_cast<int32_t>(KeyCode::F1) + 1);
    }
    // Letter and digit keys carry their character as the code, letters in lower case.
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
        return std::string(1, static_cast<char>(code));
    }
    return {};
}

const char* ButtonName(GamepadButton button) {
    switch (button) {
        case GamepadButton::Start: return "start";
        case GamepadButton::Back: return "back";
        case GamepadButton::A: return "a";
        case GamepadButton::B: return "b";
        case GamepadButton::None: break;
    }
    return "";
}

} // namespace

std::string InputRecorder::Line(const ScriptedInput::Event& event) {
    // The shortest text that reads back to the same float: a replay is fed the same positions.
    const auto at = [&event](const char* action) {
        // Frame 12 at (320, 200.5) becomes "12 down 320 200.5".
        return fmt::format("{} {} {} {}", event.Frame, action, event.Position.x, event.Position.y);
    };
    switch (event.Kind) {
        case ScriptedInput::Action::Down: return at("down");
        case ScriptedInput::Action::Move: return at("move");
        case ScriptedInput::Action::Up: return at("up");
        case ScriptedInput::Action::Stick: return at("stick");
        case ScriptedInput::Action::Key: return fmt::format("{} key {}", event.Frame, KeyName(event.Key));
        case ScriptedInput::Action::Hold: return fmt::format("{} hold {}", event.Frame, KeyName(event.Key));
        case ScriptedInput::Action::Release: return fmt::format("{} release {}", event.Frame, KeyName(event.Key));
        case ScriptedInput::Action::Pad: return fmt::format("{} pad {}", event.Frame, ButtonName(event.Button));
    }
    return {};
}

bool InputRecorder::Open(const std::filesystem::path& file, const std::string& header, std::string& problem) {
    // An existing file at this path is emptied first.
    _file.open(file, std::ios::out | std::ios::trunc);
    if (!_file) {
        problem = "can't write the input record " + file.string();
        return false;
    }
    _path = file;
    std::istringstream lines(header);
    for (std::string line; std::getline(lines, line);) {
        _file << "# " << line << '\n';
    }
    _file.flush();
    return true;
}

void InputRecorder::Record(const ScriptedInput::Event& event) {
    if (!_file.is_open()) {
        return;
    }
    const std::string line = Line(event);
    // A missing name leaves the line ending in its separator, as in "12 key ", and an unnamed pad
    // button does the same. Lines with a position end in a number and pass.
    if (line.empty() || line.back() == ' ') {
        return; // a key the script format has no name for
    }
    _file << line << '\n';
    _file.flush();
}

void InputRecorder::RecordFed(const ScriptedInput& script) {
    const std::vector<ScriptedInput::Event>& events = script.Events();
    // The cursor outlives the call and only moves forward, so pass the same script each time.
    // Events beyond FedCount wait for a later call.
    for (; _scriptFed < script.FedCount() && _scriptFed < events.size(); ++_scriptFed) {
        Record(events[_scriptFed]);
    }
}

void InputRecorder::RecordPointer(int64_t frame, const Input& input) {
    ScriptedInput::Event event;
    event.Frame = frame;
    event.Position = input.PointerPosition();
    // Down and up are tested separately, so a tap that begins and ends within one frame writes
    // both, down first. A move needs the pointer held last frame too, since a new press already
    // carries its position.
    if (input.PointerDown()) {
        event.Kind = ScriptedInput::Action::Down;
        Record(event);
    } else if (input.PointerHeld() && _pointerHeld && event.Position != _pointer) {
        event.Kind = ScriptedInput::Action::Move;
        Record(event);
    }
    if (input.PointerUp()) {
        event.Kind = ScriptedInput::Action::Up;
        Record(event);
    }
    // Stored last, because the tests above compare against the previous frame.
    _pointerHeld = input.PointerHeld();
    _pointer = event.Position;
}

} // namespace maskfire
