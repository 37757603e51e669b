#pragma once

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace maskfire {

// Keys the game reads; values are SDL key codes so a window can feed them directly.
enum class KeyCode : int32_t {
    None = 0,
    Escape = 27,
    Space = 32,
    Num0 = '0',
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1 = 0x4000003A, // SDL's scancode-based key codes
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Right = 0x4000004F, // SDL's arrow key codes
    Left,
    Down,
    Up,
};

// Buttons of a game controller the game reads.
enum class GamepadButton : int32_t { None = 0, Start = 1, Back = 2, A = 3, B = 4 };

// Input state of one frame: the primary pointer, keys pressed this frame and a game
// controller's left stick and buttons. Positions are in screen pixels with the origin at the
// bottom-left, y up.
class Input {
public:
    // Called by the frame loop before feeding the frame's events.
    void BeginFrame();

    void PressPointer(glm::vec2 position);
    void MovePointer(glm::vec2 position);
    void ReleasePointer(glm::vec2 position);
    // A key went down this frame and stays held until released.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // A key that goes down this frame only, without being held (a tap).
    void TapKey(KeyCode key);

    bool PointerDown() const { return _pointerDown; }
    bool PointerUp() const { return _pointerUp; }
    bool PointerHeld() const { return _pointerHeld; }
    glm::vec2 PointerPosition() const { return _pointerPosition; }
    bool KeyDown(KeyCode key) const;
    bool KeyHeld(KeyCode key) const;

    // The left stick, each axis -1..1 with y up (forward); zero inside the dead zone. It holds
    // its value until the controller reports a new one.
    void SetStick(glm::vec2 stick) { _stick = stick; }
    glm::vec2 Stick() const { return _stick; }
    void PressGamepadButton(GamepadButton button);
    bool GamepadButtonDown(GamepadButton button) const;

private:
    static constexpr size_t MAX_KEYS_PER_FRAME = 16;
    static constexpr size_t MAX_HELD_KEYS = 16;

    bool _pointerDown = false;
    bool _pointerUp = false;
    bool _pointerHeld = false;
    glm::vec2 _pointerPosition{0.0f, 0.0f};
    std::array<KeyCode, MAX_KEYS_PER_FRAME> _keys{};
    size_t _keyCount = 0;
    std::array<KeyCode, MAX_HELD_KEYS> _held{};
    size_t _heldCount = 0;
    glm::vec2 _stick{0.0f, 0.0f};
    uint32_t _padButtonsDown = 0; // bit per GamepadButton, this frame
};

// Input events by frame number, read from a small text file, for tests, bots and demos:
//   <frame> down|move|up <x> <y>
//   <frame> key <name>                 (a tap: down for that frame)
//   <frame> hold|release <name>        (held from one frame until another)
//   <frame> stick <x> <y>              (left stick, -1..1, y up; held until the next stick line)
//   <frame> pad start|back|a|b         (a controller button pressed)
// Blank lines and lines starting with '#' are skipped.
class ScriptedInput {
public:
    enum class Action : int32_t { Down = 0, Move = 1, Up = 2, Key = 3, Hold = 4, Release = 5, Stick = 6, Pad = 7 };
    struct Event {
        int64_t Frame = 0;
        Action Kind = Action::Move;
        glm::vec2 Position{0.0f, 0.0f};
        KeyCode Key = KeyCode::None;
        GamepadButton Button = GamepadButton::None;
    };

    // Scripts are a few lines per frame; anything larger is not a script.
    static constexpr uintmax_t MAX_FILE_BYTES = 16u * 1024u * 1024u;

    // Returns false and fills `error` (file:line: what) on a malformed script, a file that is
    // not a regular file, or one over MAX_FILE_BYTES.
    bool LoadFile(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& sourceName, std::string& error);
    void Add(const Event& event);

    // Feeds the events of `frame` into `input`.
    void Feed(int64_t frame, Input& input);
    bool Empty() const { return _events.empty(); }
    // Every event in feeding order, and how many of them have been fed (a recording reads them).
    const std::vector<Event>& Events() const { return _events; }
    size_t FedCount() const { return _next; }

private:
    std::vector<Event> _events; // sorted by frame
    size_t _next = 0;
};

} // namespace maskfire
