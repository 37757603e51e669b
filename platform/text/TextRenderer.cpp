/*
 * Lays out and draws UTF-8 text with colour tags, using glyphs that SDL_ttf renders into one atlas
 * per pixel size and weight. FaceFor finds or makes the face, and Layout turns the text into
 * _items, one per character, and _lines, ranges of those items. Measure returns the resulting
 * size, while Draw walks the lines and adds a quad for each visible glyph. _items and _lines are
 * shared scratch storage that each Layout overwrites, so their contents hold only until the next
 * call. Positions have y pointing up, but places in the atlas are counted from its top.
 */
#include "platform/text/TextRenderer.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace maskfire {
namespace {

constexpr int ATLAS_WIDTH = 512;
// Slots in Layout's colour stack, the first of which holds the style's own colour.
constexpr int MAX_COLOR_DEPTH = 8;
// Requested sizes are clamped to this range before rounding, which also bounds how many faces can
// be made.
constexpr float MIN_SIZE = 4.0f;
constexpr float MAX_SIZE = 256.0f;

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(text[at]); };
    const uint8_t first = byte(i++);
    if (first < 0x80) {
        return first;
    }
    // The lead byte tells how many continuation bytes follow and holds the top bits of the code.
    // For C3 A9, 0xC3 & 0x1F is 3 and one byte follows; (3 << 6) | 0x29 gives 0xE9, an e with an
    // acute accent.
    int extra = 0;
    uint32_t code = 0;
    if ((first & 0xE0) == 0xC0) {
        extra = 1;
        code = first & 0x1F;
    } else if ((first & 0xF0) == 0xE0) {
        extra = 2;
        code = first & 0x0F;
    } else if ((first & 0xF8) == 0xF0) {
        extra = 3;
        code = first & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so a cut-off sequence does not swallow the character
        // after it. The end of the text is handled the same way.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at `i`; the tag's length, or 0 when it is none.
size_t ParseColorTag(std::string_view text, size_t i, glm::vec4& color) {
    constexpr std::string_view OPEN = "<color=#";
    if (text.substr(i, OPEN.size()) != OPEN) {
        return 0;
    }
    size_t at = i + OPEN.size();
    int digits[8] = {};
    int count = 0;
    while (at < text.size() && count < 8 && HexDigit(text[at]) >= 0) {
        digits[count++] = HexDigit(text[at++]);
    }
    // Exactly 6 or 8 digits followed by '>' make a tag; anything else returns 0 and is shown as
    // plain text.
    if ((count != 6 && count != 8) || at >= text.size() || text[at] != '>') {
        return 0;
    }
    // Two hex digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
    const auto channel = [&](int k) { return static_cast<float>(digits[k * 2] * 16 + digits[k * 2 + 1]) / 255.0f; };
    color = {channel(0), channel(1), channel(2), count == 8 ? channel(3) : 1.0f};
    // Counted from `i` and including the '>': "<color=#FF8000>" gives 15.
    return at + 1 - i;
}

// The length of a colour tag (opening or closing) at `i`, or 0.
size_t TagLength(std::string_view text, size_t i, glm::vec4& color, bool& closing) {
    closing = false;
    if (text[i] != '<') {
        return 0;
    }
    if (const size_t length = ParseColorTag(text, i, color)) {
        return length;
    }
    if (text.substr(i, 8) == "</color>") {
        closing = true;
        return 8;
    }
    return 0;
}

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

} // namespace

// One font at one pixel size and weight, with the atlas of the glyphs rendered so far. Glyphs are
// packed left to right in rows from the top, with PenX and PenY marking the next free place and
// RowHeight the tallest glyph in the current row. The face owns the font and closes it, so it must
// be destroyed before SDL_ttf shuts down.
struct TextRenderer::Face {
    struct Glyph {
        // Zero for characters without a picture, such as spaces; Draw then only moves on by
        // Advance.
        glm::vec2 Size{0.0f};
        float Advance = 0.0f;
        // Left, bottom, right and top, as fractions of the atlas.
        glm::vec4 Uv{0.0f};
    };

    TTF_Font* Font = nullptr;
    int PixelSize = 0;
    bool Bold = false;
    float Height = 0.0f;
    float LineSkip = 0.0f;
    Texture2D Atlas;
    std::unordered_map<uint32_t, Glyph> Glyphs;
    // Starts at 1 to keep an empty pixel at the edge, like the one left between glyphs, so smooth
    // sampling does not pick up a neighbour.
    int PenX = 1;
    int PenY = 1; // from the top of the atlas
    int RowHeight = 0;

    ~Face() {
        if (Font) {
            TTF_CloseFont(Font);
        }
    }

    const Glyph& Get(uint32_t codepoint) {
        const auto found = Glyphs.find(codepoint);
        if (found != Glyphs.end()) {
            return found->second;
        }
        // Render finishes before the entry is added, so a Grow inside it touches only older
        // glyphs. References into the map stay valid when later glyphs are added.
        return Glyphs.emplace(codepoint, Render(codepoint)).first->second;
    }

    Glyph Render(uint32_t codepoint) {
        Glyph glyph;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (!TTF_GlyphIsProvided32(Font, codepoint)) {
            // Only the local copy changes: Get stores the result under the code that was asked
            // for, so the lookup is not repeated.
            codepoint = '?';
        }
        if (TTF_GlyphMetrics32(Font, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) {
            // A failure gives a glyph without a picture. It is cached like the others and not
            // tried again.
            return glyph;
        }
        glyph.Advance = static_cast<float>(advance);
        if (IsSpace(codepoint) || codepoint == '\n') {
            return glyph;
        }
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(Font, codepoint, SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            return glyph;
        }
        // Converted to one known layout for the copy below: on a little-endian machine ABGR8888
        // lies in memory as R, G, B, A, which puts alpha at byte 3.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (!surface) {
            return glyph;
        }
        const int w = surface->w;
        const int h = surface->h;
        // Starts a new row when the glyph and its gap don't fit. At PenX 500 a glyph 20 wide needs
        // 521 of the 512 pixels, so it moves down by the row's height plus 1.
        if (PenX + w + 1 > ATLAS_WIDTH) {
            PenX = 1;
            PenY += RowHeight + 1;
            RowHeight = 0;
        }
        // A loop, because a tall glyph may need more than one doubling.
        while (PenY + h + 1 > Atlas.Pixels.Height) {
            Grow();
        }
        SDL_LockSurface(surface);
        const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < h; ++y) {
            const int atlasY = Atlas.Pixels.Height - 1 - (PenY + y); // atlas row 0 is the bottom
            for (int x = 0; x < w; ++x) {
                const uint8_t alpha = pixels[y * surface->pitch + x * 4 + 3];
                // The colour is white throughout and only alpha carries the shape, so one cached
                // glyph serves every text colour through the quad's colour.
                Atlas.Pixels.Set(PenX + x, atlasY, {255, 255, 255, alpha});
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        glyph.Size = {static_cast<float>(w), static_cast<float>(h)};
        // Must come after any Grow, since the coordinates depend on the atlas height and this
        // glyph is not yet in Glyphs to be corrected.
        SetUv(glyph, PenX, PenY);
        PenX += w + 1;
        RowHeight = std::max(RowHeight, h);
        // Marks that the atlas pixels have changed.
        ++Atlas.Version;
        return glyph;
    }

    void SetUv(Glyph& glyph, int x, int yFromTop) const {
        const auto width = static_cast<float>(Atlas.Pixels.Width);
        const auto height = static_cast<float>(Atlas.Pixels.Height);
        // Turns a distance from the top into a height from the bottom. In an atlas 64 high, a
        // glyph 16 high at yFromTop 1 has its top at 63 and its bottom at 47, so v runs from 47/64
        // to 63/64.
        const float top = height - static_cast<float>(yFromTop);
        glyph.Uv = {static_cast<float>(x) / width, (top - glyph.Size.y) / height,
                    (static_cast<float>(x) + glyph.Size.x) / width, top / height};
    }

    // Doubles the atlas height, keeping the glyphs where they are counted from the top.
    void Grow() {
        const Image old = Atlas.Pixels;
        Image grown(old.Width, std::max(64, old.Height * 2));
        // Row 0 is the bottom, so old rows move up by the added height to stay equally far from
        // the top. Growing from 64 to 128 puts old row 63 at 127.
        const int shift = grown.Height - old.Height;
        for (int y = 0; y < old.Height; ++y) {
            std::copy_n(old.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * old.Width * 4, old.Width * 4,
                        grown.Pixels.begin() + static_cast<std::ptrdiff_t>(y + shift) * old.Width * 4);
        }
        Atlas.Pixels = std::move(grown);
        for (auto& entry : Glyphs) {
            Glyph& glyph = entry.second;
            // Glyphs without a picture have no place in the atlas to correct.
            if (glyph.Size.x > 0.0f) {
                // The pixel position is recovered from the old fractions, and rounding removes the
                // float error. A top of 63/64 gives yFromTop 1, which becomes 127/128 in an atlas
                // 128 high.
                const int x = static_cast<int>(std::lround(glyph.Uv.x * static_cast<float>(old.Width)));
                const int yFromTop =
                    old.Height - static_cast<int>(std::lround(glyph.Uv.w * static_cast<float>(old.Height)));
                SetUv(glyph, x, yFromTop);
            }
        }
        ++Atlas.Version;
    }
};

TextRenderer& TextRenderer::Instance() {
    static TextRenderer instance;
    return instance;
}

TextRenderer::TextRenderer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Error("text: SDL_ttf could not start: {}", TTF_GetError());
        return;
    }
    // Opened only as a test, so that a missing font is reported once here and FaceFor then returns
    // null without trying.
    TTF_Font* probe = TTF_OpenFont(REGULAR_FONT, 12);
    if (!probe) {
        Log::Error("text: cannot open font {}: {}", REGULAR_FONT, TTF_GetError());
        return;
    }
    TTF_CloseFont(probe);
    _available = true;
    _items.reserve(512);
    _lines.reserve(32);
}

TextRenderer::~TextRenderer() {
    // Faces close their fonts when destroyed, which has to happen before TTF_Quit.
    _faces.clear();
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
}

// Returns the face for the rounded size, making it on first use; null when text is unavailable or
// no font opens. Each face is allocated on its own, so its address, and that of the atlas which
// quads point to, survives growth of _faces.
TextRenderer::Face* TextRenderer::FaceFor(float size, bool bold) const {
    if (!_available) {
        return nullptr;
    }
    const int pixels = static_cast<int>(std::lround(std::clamp(size, MIN_SIZE, MAX_SIZE)));
    for (const auto& face : _faces) {
        if (face->PixelSize == pixels && face->Bold == bold) {
            return face.get();
        }
    }
    auto face = std::make_unique<Face>();
    face->Font = TTF_OpenFont(bold ? BOLD_FONT : REGULAR_FONT, pixels);
    if (!face->Font) {
        Log::Error("text: cannot open font at size {}: {}", pixels, TTF_GetError());
        // Falls back to the regular font. The face still records the weight asked for, so the next
        // request finds it and doesn't try the bold file again.
        face->Font = TTF_OpenFont(REGULAR_FONT, pixels);
        if (!face->Font) {
            return nullptr;
        }
    }
    TTF_SetFontHinting(face->Font, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(face->Font, 1);
    face->PixelSize = pixels;
    face->Bold = bold;
    face->Height = static_cast<float>(TTF_FontHeight(face->Font));
    face->LineSkip = static_cast<float>(TTF_FontLineSkip(face->Font));
    face->Atlas.Pixels = Image(ATLAS_WIDTH, 64);
    face->Atlas.Smooth = true;
    // Printable ASCII up front: interface texts then never add glyphs mid-frame.
    for (uint32_t c = 32; c < 127; ++c) {
        face->Get(c);
    }
    _faces.push_back(std::move(face));
    return _faces.back().get();
}

float TextRenderer::LineHeight(float size, bool bold) const {
    Face* face = FaceFor(size, bold);
    // An estimate for when there is no face: size 20 gives 23.4, rounded to 23.
    return face ? face->LineSkip : std::round(size * 1.17f);
}

const Texture2D* TextRenderer::Atlas(float size, bool bold) const {
    Face* face = FaceFor(size, bold);
    return face ? &face->Atlas : nullptr;
}

// Works in two passes: the first turns the text into items with colours and advances, the second
// cuts the items into lines. A null face is allowed and uses estimated advances, so text can be
// measured without a font. Returns the widest line and the height of the block.
glm::vec2 TextRenderer::Layout(std::string_view text, const TextStyle& style, float maxWidth, Face* face) const {
    _items.clear();
    _lines.clear();
    glm::vec4 colors[MAX_COLOR_DEPTH];
    int depth = 0;
    colors[0] = style.Color;
    uint32_t previous = 0;
    const float fallbackAdvance = style.Size * 0.55f;
    for (size_t i = 0; i < text.size();) {
        glm::vec4 tagColor;
        bool closing = false;
        if (const size_t length = TagLength(text, i, tagColor, closing)) {
            if (closing) {
                // A closing tag with nothing open is dropped without effect.
                depth = std::max(0, depth - 1);
            } else {
                // The style's alpha applies to tagged text as well, so fading the style fades the
                // whole text.
                tagColor.a *= style.Color.a;
                // Tags nested deeper than the stack overwrite its last slot.
                colors[std::min(depth + 1, MAX_COLOR_DEPTH - 1)] = tagColor;
                depth = std::min(depth + 1, MAX_COLOR_DEPTH - 1);
            }
            i += length;
            continue;
        }
        const uint32_t codepoint = NextCodepoint(text, i);
        // Dropped, so "\r\n" counts as a single line break.
        if (codepoint == '\r') {
            continue;
        }
        Item item;
        item.Codepoint = codepoint;
        item.Color = colors[depth];
        if (codepoint != '\n') {
            if (face) {
                // Renders the glyph if it is new, so the atlas has every glyph of the text before
                // Draw takes coordinates from it.
                item.Advance = face->Get(codepoint).Advance;
                if (previous != 0) {
                    item.Advance += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->Font, previous, codepoint));
                }
            } else {
                item.Advance = fallbackAdvance;
            }
            previous = codepoint;
        } else {
            // No kerning is applied across a line break.
            previous = 0;
        }
        _items.push_back(item);
    }

    const bool wrap = style.Wrap && maxWidth > 0.0f;
    size_t begin = 0;
    // The "<=" lets text that ends in a newline get a last empty line, and text made only of tags
    // get one empty line.
    while (begin <= _items.size()) {
        float width = 0.0f;
        size_t end = begin;
        size_t lastBreak = SIZE_MAX; // index of a space the line may end at
        bool forced = false;
        while (end < _items.size()) {
            const Item& item = _items[end];
            if (item.Codepoint == '\n') {
                forced = true;
                break;
            }
            // A space doesn't start a new line even if it goes past the limit, because trailing
            // spaces are cut off below.
            if (IsSpace(item.Codepoint)) {
                // With "aaa bbb", advances of 10 and a limit of 50, the second b would reach 60.
                // The line goes back to the space at index 3 and has width 30, and the next one
                // starts at index 4.
                lastBreak = end;
            } else if (wrap && width + item.Advance > maxWidth && end > begin) {
                if (lastBreak != SIZE_MAX) {
                    end = lastBreak;
                } // else a single long word breaks where it overflows
                // The test end > begin lets at least one item onto a line, so a glyph wider than
                // the limit can't stall the loop.
                break;
            }
            width += item.Advance;
            ++end;
        }
        // Trailing spaces do not count towards the line's width.
        size_t visibleEnd = end;
        // The cut items stay in _items, so indices still count every character of the text.
        while (visibleEnd > begin && IsSpace(_items[visibleEnd - 1].Codepoint)) {
            --visibleEnd;
        }
        float visible = 0.0f;
        for (size_t k = begin; k < visibleEnd; ++k) {
            visible += _items[k].Advance;
        }
        _lines.push_back({begin, visibleEnd, visible});
        if (end >= _items.size()) {
            break;
        }
        begin = end;
        if (forced) {
            ++begin; // past the newline
        } else {
            while (begin < _items.size() && IsSpace(_items[begin].Codepoint)) {
                ++begin; // a wrapped line does not start with the space it broke at
            }
        }
    }

    float widest = 0.0f;
    for (const Line& line : _lines) {
        widest = std::max(widest, line.Width);
    }
    const float lineSkip = face ? face->LineSkip : std::round(style.Size * 1.17f);
    const float height = face ? face->Height : std::round(style.Size * 1.17f);
    // The last line adds its height and not a full skip: three lines with skip 20 and height 18
    // give 2 * 20 + 18 = 58.
    const float blockHeight = _lines.empty() ? 0.0f : lineSkip * static_cast<float>(_lines.size() - 1) + height;
    return {widest, blockHeight};
}

// Counts as Layout creates items: tags and '\r' are left out, spaces and newlines count. The
// result can therefore be compared with MaxVisibleCharacters; "<color=#FF0000>Hi</color>" gives 2.
int TextRenderer::CountCharacters(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        glm::vec4 color;
        bool closing = false;
        if (const size_t length = TagLength(text, i, color, closing)) {
            i += length;
            continue;
        }
        if (NextCodepoint(text, i) != '\r') {
            ++count;
        }
    }
    return count;
}

glm::vec2 TextRenderer::Measure(std::string_view text, const TextStyle& style, float maxWidth) const {
    // Empty text has no height, whereas Layout would return one line's height for it.
    if (text.empty()) {
        return {0.0f, 0.0f};
    }
    return Layout(text, style, maxWidth, FaceFor(style.Size, style.Bold));
}

void TextRenderer::Draw(DrawList2D& list, std::string_view text, const Rect2D& rect, const TextStyle& style,
                        const Rect2D* clip) {
    Face* face = FaceFor(style.Size, style.Bold);
    if (!face || text.empty()) {
        return;
    }
    const glm::vec2 block = Layout(text, style, rect.Size().x, face);
    const auto alignment = static_cast<int>(style.Alignment);
    // The value is read as a grid of three columns: 5 gives column 2 and row 1, which is right and
    // middle.
    const int column = alignment % 3; // 0 left, 1 centre, 2 right
    const int row = alignment / 3;    // 0 top, 1 middle, 2 bottom
    float top = rect.Max.y;
    if (row == 1) {
        // Half of the free space goes above the block: with a rect from 0 to 100 and a block 40
        // high, the top is 70.
        top = rect.Max.y - (rect.Size().y - block.y) * 0.5f;
    } else if (row == 2) {
        top = rect.Min.y + block.y;
    }
    // Whole positions keep the atlas pixels from being blurred across two screen pixels when one
    // unit is one pixel.
    top = std::round(top);
    for (size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        float x = rect.Min.x;
        if (column == 1) {
            x = rect.Min.x + (rect.Size().x - line.Width) * 0.5f;
        } else if (column == 2) {
            x = rect.Max.x - line.Width;
        }
        x = std::round(x);
        const float lineTop = top - face->LineSkip * static_cast<float>(l);
        for (size_t k = line.Begin; k < line.End; ++k) {
            // `k` counts items from the start of the whole text, including newlines and the spaces
            // dropped at breaks. Layout has used the full text, so lines don't shift as more
            // characters are revealed.
            if (style.MaxVisibleCharacters >= 0 && k >= static_cast<size_t>(style.MaxVisibleCharacters)) {
                return; // items are in text order: the rest is hidden too
            }
            const Item& item = _items[k];
            const Face::Glyph& glyph = face->Get(item.Codepoint);
            // Spaces and fully transparent characters add no quad but still move `x` below.
            if (glyph.Size.x > 0.0f && item.Color.a > 0.0f) {
                Quad2D quad;
                // The quad hangs from the top of the line, with no vertical offset of its own for
                // each glyph.
                const glm::vec2 min{x, lineTop - glyph.Size.y};
                const glm::vec2 max{x + glyph.Size.x, lineTop};
                quad.Corners[0] = min;
                quad.Corners[1] = {max.x, min.y};
                quad.Corners[2] = max;
                quad.Corners[3] = {min.x, max.y};
                quad.Uv = glyph.Uv;
                quad.Color = item.Color;
                quad.Texture = &face->Atlas;
                if (clip) {
                    quad.Clipped = true;
                    quad.Clip = *clip;
                }
                list.Add(quad);
            }
            x += item.Advance;
        }
    }
}

} // namespace maskfire
