/*
 * Holds the pointer, key and gamepad state that the game queries, and replays scripted events into
 * it. One-frame flags are cleared by BeginFrame, set by the press, tap and release calls, and then
 * read, so events have to be fed after BeginFrame and before the frame is ticked. A script travels
 * from LoadFile through Parse to Add, which keeps the pending events sorted by frame. Feed then
 * hands over the ones that are due, and _next marks how far it has got.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace maskfire {

// Clears only what lasts one frame; the pointer position and whatever is held carry over. Setting
// _keyCount to 0 is enough, since entries beyond the count are never read.
void Input::BeginFrame() {
    _pointerDown = false;
    _pointerUp = false;
    _keyCount = 0;
    _padButtonsDown = 0;
}

void Input::PressPointer(glm::vec2 position) {
    _pointerPosition = position;
    _pointerDown = true;
    _pointerHeld = true;
}

void Input::MovePointer(glm::vec2 position) {
    _pointerPosition = position;
}

// A press and a release within one frame leave both the down and the up flag set and the pointer
// not held, so a quick tap isn't lost.
void Input::ReleasePointer(glm::vec2 position) {
    _pointerPosition = position;
    _pointerUp = true;
    _pointerHeld = false;
}

void Input::TapKey(KeyCode key) {
    // Once the list is full, further taps in the same frame are dropped.
    if (_keyCount < _keys.size()) {
        _keys[_keyCount++] = key;
    }
}

// The key counts as tapped in this frame as well as held. Pressing a key that is already held taps
// it again but doesn't store it twice, so a single ReleaseKey is enough to let go.
void Input::PressKey(KeyCode key) {
    TapKey(key);
    if (!KeyHeld(key) && _heldCount < _held.size()) {
        _held[_heldCount++] = key;
    }
}

void Input::ReleaseKey(KeyCode key) {
    for (size_t i = 0; i < _heldCount; ++i) {
        if (_held[i] == key) {
            // The last held key fills the gap, so order isn't kept: releasing the first of A, B, C
            // leaves C, B. A key that isn't held is ignored.
            _held[i] = _held[--_heldCount];
            return;
        }
    }
}

bool Input::KeyHeld(KeyCode key) const {
    // Only the first _heldCount entries count; those behind them are left over from released keys.
    const auto end = _held.begin() + static_cast<std::ptrdiff_t>(_heldCount);
    return std::find(_held.begin(), end, key) != end;
}

bool Input::KeyDown(KeyCode key) const {
    return std::find(_keys.begin(), _keys.begin() + static_cast<std::ptrdiff_t>(_keyCount), key) !=
           _keys.begin() + static_cast<std::ptrdiff_t>(_keyCount);
}

void Input::PressGamepadButton(GamepadButton button) {
    // One bit for each button, so several can go down in the same frame. The button's number must
    // be below 32 for the shift to be valid.
    _padButtonsDown |= 1u << static_cast<uint32_t>(button);
}

bool Input::GamepadButtonDown(GamepadButton button) const {
    return button != GamepadButton::None && (_padButtonsDown & (1u << static_cast<uint32_t>(button))) != 0;
}

namespace {

bool ParseButton(const std::string& name, GamepadButton& button) {
    if (name == "start") {
        button = GamepadButton::Start;
    } else if (name == "back") {
        button = GamepadButton::Back;
    } else if (name == "a") {
        button = GamepadButton::A;
    } else if (name == "b") {
        button = GamepadButton::B;
    } else {
        return false;
    }
    return true;
}

// Names are matched in lower case only, and `key` is left alone when the name is unknown.
bool ParseKey(const std::string& name, KeyCode& key) {
    if (name == "escape") {
        key = KeyCode::Escape;
        return true;
    }
    if (name == "space") {
        key = KeyCode::Space;
        return true;
    }
    static constexpr std::pair<const char*, KeyCode> ARROWS[] = {
        {"left", KeyCode::Left}, {"right", KeyCode::Right}, {"up", KeyCode::Up}, {"down", KeyCode::Down}};
    for (const auto& [arrow, code] : ARROWS) {
        if (name == arrow) {
            key = code;
            return true;
        }
    }
    // Needs F1 to F12 to be consecutive in KeyCode: "f10" becomes F1 + 9. A lone "f" is too short
    // for this branch and is taken as the letter below, while "f13" ends up unknown.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        const int number = std::atoi(name.c_str() + 1);
        if (number >= 1 && number <= 12) {
            key = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + number - 1);
            return true;
        }
    }
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        // Relies on KeyCode numbering letters and digits by their lower-case character codes.
        key = static_cast<KeyCode>(name[0]);
        return true;
    }
    return false;
}

} // namespace

bool ScriptedInput::LoadFile(const std::string& path, std::string& error) {
    // A device or a pipe given by mistake would be read forever.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = path + ": not a regular file";
        return false;
    }
    // On failure file_size returns the largest possible value and sets ec, so a size that can't be
    // read is refused here too.
    if (std::filesystem::file_size(path, ec) > MAX_FILE_BYTES || ec) {
        error = path + ": larger than " + std::to_string(MAX_FILE_BYTES / (1024 * 1024)) + " MiB";
        return false;
    }
    std::ifstream file(path);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, error);
}

// All or nothing: events gather in `parsed` and are added only once every line has been accepted,
// so a bad line leaves the pending events as they were. A line such as "12 down 100 200" presses
// the pointer at (100, 200) in frame 12.
bool ScriptedInput::Parse(const std::string& text, const std::string& sourceName, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    std::vector<Event> parsed;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Counting '\r' as blank lets empty lines in files with Windows line ends be skipped.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::istringstream words(line);
        Event event;
        std::string action;
        if (!(words >> event.Frame >> action) || event.Frame < 0) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": expected '<frame> <action> ...'";
            return false;
        }
        if (action == "key" || action == "hold" || action == "release") {
            std::string name;
            event.Kind = action == "key" ? Action::Key : (action == "hold" ? Action::Hold : Action::Release);
            if (!(words >> name) || !ParseKey(name, event.Key)) {
                error = sourceName + ":" + std::to_string(lineNumber) + ": unknown key";
                return false;
            }
        } else if (action == "pad") {
            std::string name;
            event.Kind = Action::Pad;
            if (!(words >> name) || !ParseButton(name, event.Button)) {
                error = sourceName + ":" + std::to_string(lineNumber) + ": unknown controller button";
                return false;
            }
        } else if (action == "stick") {
            event.Kind = Action::Stick;
            // Written as "not within" so that NaN, which fails every comparison, is refused as
            // well.
            if (!(words >> event.Position.x >> event.Position.y) || !(std::abs(event.Position.x) <= 1.0f) ||
                !(std::abs(event.Position.y) <= 1.0f)) {
                error = sourceName + ":" + std::to_string(lineNumber) + ": expected a stick 'x y' within -1..1";
                return false;
            }
        } else {
            if (action == "down") {
                event.Kind = Action::Down;
            } else if (action == "move") {
                event.Kind = Action::Move;
            } else if (action == "up") {
                event.Kind = Action::Up;
            } else {
                error = sourceName + ":" + std::to_string(lineNumber) + ": unknown action '" + action + "'";
                return false;
            }
            if (!(words >> event.Position.x >> event.Position.y)) {
                error = sourceName + ":" + std::to_string(lineNumber) + ": expected a position 'x y'";
                return false;
            }
        }
        // Leftover words are an error, so "5 key a b" is refused, and so is a '#' remark after an
        // action.
        if (std::string extra; words >> extra) {
            error = sourceName + ":" + std::to_string(lineNumber) + ": unexpected '" + extra + "' after the " + action +
                    " line";
            return false;
        }
        parsed.push_back(event);
    }
    for (const Event& event : parsed) {
        Add(event);
    }
    return true;
}

void ScriptedInput::Add(const Event& event) {
    // Searches only the events not yet fed, so nothing lands before _next, and one for a frame
    // already past goes out with the next Feed. upper_bound puts an event after others of the same
    // frame: adding 5 to 3, 5, 8 places it behind the first 5, which keeps script order.
    const auto at = std::upper_bound(_events.begin() + static_cast<std::ptrdiff_t>(_next), _events.end(), event,
                                     [](const Event& a, const Event& b) { return a.Frame < b.Frame; });
    _events.insert(at, event);
}

void ScriptedInput::Feed(int64_t frame, Input& input) {
    // Using <= rather than == means that events of skipped frames are caught up together, in
    // order. Advancing _next ensures that none is fed twice.
    while (_next < _events.size() && _events[_next].Frame <= frame) {
        const Event& event = _events[_next++];
        switch (event.Kind) {
            case Action::Down: input.PressPointer(event.Position); break;
            case Action::Move: input.MovePointer(event.Position); break;
            case Action::Up: input.ReleasePointer(event.Position); break;
            case Action::Key: input.TapKey(event.Key); break;
            // Unlike Key, this lasts across frames until a Release event names the same key.
            case Action::Hold: input.PressKey(event.Key); break;
            case Action::Release: input.ReleaseKey(event.Key); break;
            case Action::Stick: input.SetStick(event.Position); break;
            case Action::Pad: input.PressGamepadButton(event.Button); break;
        }
    }
}

} // namespace maskfire
