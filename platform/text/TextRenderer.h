#pragma once

#include "platform/render/DrawList2D.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace maskfire {

enum class TextAlignment : int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8
};

struct TextStyle {
    float Size = 36.0f; // pixel size of the font
    TextAlignment Alignment = TextAlignment::Center;
    glm::vec4 Color{1.0f};
    bool Wrap = true; // wrap at word boundaries to the rectangle's width
    bool Bold = false;
    // Draws only the first n characters (tags are not characters), laid out as the whole text
    // so nothing moves while a tip types itself; negative: all.
    int MaxVisibleCharacters = -1;
};

// Glyph atlases per pixel size from SDL2_ttf with the DejaVu font; works headless (no GL).
// Understands the rich-text tag <color=#RRGGBB> ... </color> (tags are not measured or drawn).
class TextRenderer {
public:
    static TextRenderer& Instance();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Size in pixels of the laid-out block (wrapped to maxWidth when style.Wrap; maxWidth <= 0: no limit).
    glm::vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth) const;
    // Appends the glyph quads of `text` laid out inside `rect` (screen pixels, origin bottom-left).
    void Draw(DrawList2D& list, std::string_view text, const Rect2D& rect, const TextStyle& style,
              const Rect2D* clip = nullptr);

    // The characters of `text` that take a place: every one but the colour tags and '\r'.
    static int CountCharacters(std::string_view text);

    // False when the font files could not be opened; then nothing is drawn and sizes are estimates.
    bool FontAvailable() const { return _available; }
    // Height of one line at `size` (distance between baselines).
    float LineHeight(float size, bool bold = false) const;
    // The atlas used for `size`, for tests and debugging.
    const Texture2D* Atlas(float size, bool bold = false) const;

    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    TextRenderer();
    struct Face;
    struct Item {
        uint32_t Codepoint = 0;
        float Advance = 0.0f; // including kerning with the previous glyph
        glm::vec4 Color{1.0f};
    };
    struct Line {
        size_t Begin = 0;
        size_t End = 0;
        float Width = 0.0f;
    };

    Face* FaceFor(float size, bool bold) const;
    // Fills _items and _lines; returns the block size.
    glm::vec2 Layout(std::string_view text, const TextStyle& style, float maxWidth, Face* face) const;

    mutable std::vector<std::unique_ptr<Face>> _faces;
    mutable std::vector<Item> _items;
    mutable std::vector<Line> _lines;
    bool _available = false;
};

} // namespace maskfire
