/*
 * Checks text layout and drawing by looking at the quads that TextRenderer puts into a DrawList2D,
 * not at a rendered picture. Measure gives the size of a block for a style and width, Draw emits a
 * quad for each glyph that shows, and Atlas returns the texture that the quads' uvs point into.
 * The renderer is one shared instance, so its atlases carry over between tests, while the style
 * and the draw lists start new.
 */
#include "platform/text/TextRenderer.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>

#include <algorithm>

namespace maskfire::test {
namespace {

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so a machine without the font
        // reports skipped tests instead of failures.
        if (!Text().FontAvailable()) {
            GTEST_SKIP() << "DejaVu font not installed";
        }
    }
    static TextRenderer& Text() { return TextRenderer::Instance(); }

    static Rect2D Bounds(const DrawList2D& list) {
        // The box starts inside out, so the first quad replaces both corners. A list without quads
        // returns it in that state, with Min above Max.
        Rect2D box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const Quad2D& quad : list.Quads()) {
            // Reading two corners is enough because glyph quads are upright: corner 0 is taken as
            // the lowest and corner 2, opposite it, as the highest.
            box.Min = glm::min(box.Min, quad.Corners[0]);
            box.Max = glm::max(box.Max, quad.Corners[2]);
        }
        return box;
    }
    // GoogleTest builds a new fixture for each test, so a change to the style does not leak into
    // the next one.
    TextStyle style;
};

TEST_F(TextRendererTest, TagsAreNeitherMeasuredNorDrawnButColourTheirText) {
    // A width of 0 sets no limit, so the text stays on one line.
    const glm::vec2 plain = Text().Measure("AB CD", style, 0.0f);
    const glm::vec2 tagged = Text().Measure("AB <color=#FF0000>CD</color>", style, 0.0f);
    EXPECT_GT(plain.x, 0.0f);
    EXPECT_EQ(plain, tagged);

    DrawList2D list;
    style.Color = {1.0f, 1.0f, 1.0f, 0.5f};
    Text().Draw(list, "A<color=#00ff00>B</color>C", {{0, 0}, {400, 100}}, style);
    ASSERT_EQ(list.Quads().size(), 3u);
    EXPECT_EQ(list.Quads()[0].Color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    // The tag supplies red, green and blue; the 0.5 comes from the style.
    EXPECT_EQ(list.Quads()[1].Color, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f)) << "the style's alpha is kept";
    EXPECT_EQ(list.Quads()[2].Color, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
}

TEST_F(TextRendererTest, VisibleCharacterCountTypesTheTextWithoutBreakingTags) {
    const char* tip = "Go <color=#FF0000>now</color>!\nok";
    EXPECT_EQ(TextRenderer::CountCharacters(tip), 10); // "Go now!", the newline, "ok"
    EXPECT_EQ(TextRenderer::CountCharacters("<color=#FF0000></color>"), 0);
    // The carriage return adds nothing: the count is a, the line break and b.
    EXPECT_EQ(TextRenderer::CountCharacters("a\r\nb"), 3);
    EXPECT_EQ(TextRenderer::CountCharacters("<color=red>"), 11) << "not a tag: plain characters";

    const Rect2D box{{0, 0}, {600, 200}};
    DrawList2D full;
    style.Alignment = TextAlignment::TopLeft;
    Text().Draw(full, tip, box, style);
    ASSERT_EQ(full.Quads().size(), 8u); // spaces and newlines draw nothing

    struct Case {
        int Visible;
        size_t Quads;
    };
    // "G o _ n o w ! \n o k": the fifth character is the 'o' inside the tag.
    const Case cases[] = {{0, 0}, {2, 2}, {3, 2}, {5, 4}, {7, 6}, {8, 6}, {9, 7}, {10, 8}, {99, 8}, {-1, 8}};
    for (const Case& c : cases) {
        DrawList2D typed;
        style.MaxVisibleCharacters = c.Visible;
        Text().Draw(typed, tip, box, style);
        // This has to stop the test on a mismatch, since the loop below uses the same index into
        // both lists.
        ASSERT_EQ(typed.Quads().size(), c.Quads) << c.Visible;
        for (size_t i = 0; i < typed.Quads().size(); ++i) {
            // Laid out as the whole text: each glyph sits where it will stay, in its colour.
            EXPECT_EQ(typed.Quads()[i].Corners[0], full.Quads()[i].Corners[0]) << c.Visible;
            EXPECT_EQ(typed.Quads()[i].Color, full.Quads()[i].Color) << c.Visible;
        }
    }
    // Quad 2 is the 'n', the first letter inside the tag, because the space before it has no quad.
    EXPECT_EQ(full.Quads()[2].Color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(TextRendererTest, MalformedTagsAreOrdinaryText) {
    for (const char* text : {"<color=#F00>x", "<color=red>x", "<b>x", "<color=#FF0000x"}) {
        DrawList2D list;
        Text().Draw(list, text, {{0, 0}, {2000, 100}}, style);
        // If the tag were swallowed, at most the x would be drawn. Even the shortest text, "<b>x",
        // has four characters to show.
        EXPECT_GT(list.Quads().size(), 2u) << text;
    }
}

TEST_F(TextRendererTest, WrapsAtWordsWithinTheWidth) {
    const char* text = "the quick brown fox jumps over the lazy dog";
    const glm::vec2 single = Text().Measure(text, style, 0.0f);
    const float lineHeight = Text().LineHeight(style.Size);
    const glm::vec2 wrapped = Text().Measure(text, style, 200.0f);
    EXPECT_LE(wrapped.x, 200.0f);
    // A line break adds one line height, so more than two of them above the single line means at
    // least four lines.
    EXPECT_GT(wrapped.y, single.y + lineHeight * 2.0f);
    style.Wrap = false;
    EXPECT_EQ(Text().Measure(text, style, 200.0f), single);
}

TEST_F(TextRendererTest, LongWordBreaksAndNewlineStartsALine) {
    // There is no space to break at, so the word itself has to be split to stay within 100.
    const glm::vec2 word = Text().Measure("WWWWWWWWWWWWWWWWWWWW", style, 100.0f);
    EXPECT_LE(word.x, 100.0f);
    EXPECT_GT(word.y, Text().LineHeight(style.Size) * 3.0f);
    const glm::vec2 one = Text().Measure("ab", style, 0.0f);
    const glm::vec2 two = Text().Measure("ab\nab", style, 0.0f);
    // The width of a block is that of its widest line, so a second equal line leaves it unchanged.
    EXPECT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, one.y + Text().LineHeight(style.Size));
}

TEST_F(TextRendererTest, AlignmentPlacesTheBlockInsideTheRectangle) {
    const Rect2D rect{{100.0f, 100.0f}, {500.0f, 300.0f}};
    struct Case {
        TextAlignment Alignment;
        int Column; // 0 left, 1 centre, 2 right
        int Row;    // 0 top, 1 middle, 2 bottom
    };
    for (const Case& c :
         {Case{TextAlignment::TopLeft, 0, 0}, Case{TextAlignment::Center, 1, 1}, Case{TextAlignment::BottomRight, 2, 2},
          Case{TextAlignment::Right, 2, 1}, Case{TextAlignment::Bottom, 1, 2}}) {
        DrawList2D list;
        style.Alignment = c.Alignment;
        Text().Draw(list, "Hello", rect, style);
        const Rect2D box = Bounds(list);
        const float slack = 6.0f; // glyph cells are a little wider than their advances
        if (c.Column == 0) {
            EXPECT_NEAR(box.Min.x, rect.Min.x, slack);
        } else if (c.Column == 1) {
            // The centre of the rectangle is (100 + 500) / 2 = 300 across and (100 + 300) / 2 =
            // 200 up.
            EXPECT_NEAR((box.Min.x + box.Max.x) * 0.5f, 300.0f, slack);
        } else {
            EXPECT_NEAR(box.Max.x, rect.Max.x, slack);
        }
        if (c.Row == 0) {
            // The y axis points up, so the top row touches Max.y and the bottom row Min.y.
            EXPECT_FLOAT_EQ(box.Max.y, rect.Max.y);
        } else if (c.Row == 1) {
            EXPECT_NEAR((box.Min.y + box.Max.y) * 0.5f, 200.0f, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(box.Min.y, rect.Min.y);
        }
    }
}

TEST_F(TextRendererTest, GlyphsComeFromAnAtlasPerSizeAndCarryTheClip) {
    DrawList2D list;
    const Rect2D clip{{0, 0}, {10, 10}};
    Text().Draw(list, "Ab", {{0, 0}, {400, 100}}, style, &clip);
    ASSERT_EQ(list.Quads().size(), 2u);
    const Texture2D* atlas = Text().Atlas(style.Size);
    EXPECT_EQ(list.Quads()[0].Texture, atlas);
    EXPECT_TRUE(list.Quads()[0].Clipped);
    // This holds as long as the default style size is not 20.
    EXPECT_NE(Text().Atlas(20.0f), atlas);
    // The glyph's rectangle in the atlas has ink in it.
    const Quad2D& a = list.Quads()[0];
    int ink = 0;
    // Uv holds the low corner in x, y and the high corner in z, w, as fractions of the atlas, so
    // multiplying by its size gives texels.
    for (int y = static_cast<int>(a.Uv.y * atlas->Pixels.Height); y < static_cast<int>(a.Uv.w * atlas->Pixels.Height);
         ++y) {
        for (int x = static_cast<int>(a.Uv.x * atlas->Pixels.Width); x < static_cast<int>(a.Uv.z * atlas->Pixels.Width);
             ++x) {
            ink += atlas->Pixels.At(x, y).a > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20);
    style.Bold = true;
    EXPECT_NE(Text().Atlas(style.Size, true), atlas);
}

// Counts the texels with alpha above 128 inside a uv rectangle. The uvs are scaled by the atlas's
// present size, so they must come from a draw made at that size.
int InkIn(const Texture2D& atlas, const glm::vec4& uv) {
    int ink = 0;
    const auto w = static_cast<float>(atlas.Pixels.Width);
    const auto h = static_cast<float>(atlas.Pixels.Height);
    for (int y = static_cast<int>(uv.y * h); y < static_cast<int>(uv.w * h); ++y) {
        for (int x = static_cast<int>(uv.x * w); x < static_cast<int>(uv.z * w); ++x) {
            ink += atlas.Pixels.At(x, y).a > 128 ? 1 : 0;
        }
    }
    return ink;
}

TEST_F(TextRendererTest, GrowingAtlasKeepsEarlierGlyphsWhereTheirUvsSay) {
    style.Size = 97.0f; // a size no other test uses: a fresh atlas
    DrawList2D first;
    Text().Draw(first, "A", {{0, 0}, {400, 200}}, style);
    ASSERT_EQ(first.Quads().size(), 1u);
    // The pointer is used again after the atlas has grown, so the test also relies on the texture
    // object staying at the same address.
    const Texture2D* atlas = Text().Atlas(style.Size);
    const int heightBefore = atlas->Pixels.Height;
    const int inkBefore = InkIn(*atlas, first.Quads()[0].Uv);
    DrawList2D many;
    Text().Draw(many, "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞßàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ",
                {{0, 0}, {100000, 200}}, style);
    EXPECT_GT(atlas->Pixels.Height, heightBefore) << "the atlas had to grow";
    DrawList2D again;
    Text().Draw(again, "A", {{0, 0}, {400, 200}}, style);
    EXPECT_EQ(InkIn(*atlas, again.Quads()[0].Uv), inkBefore);
    // The glyph keeps its texels but its fractions shrink: row 100 is 0.2 of a height of 500 and
    // 0.1 of a height of 1000.
    EXPECT_NE(again.Quads()[0].Uv, first.Quads()[0].Uv) << "uvs follow the taller atlas";
}

TEST_F(TextRendererTest, NonAsciiTextIsDecoded) {
    DrawList2D list;
    Text().Draw(list, "Привет é", {{0, 0}, {800, 100}}, style);
    // Six Cyrillic letters and the é make 7, and the space draws nothing. Each of these letters
    // takes two bytes in UTF-8, so reading byte by byte would give more.
    EXPECT_EQ(list.Quads().size(), 7u);
    DrawList2D broken;
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xfe escape.
    Text().Draw(broken,
                "a\xff\xfe"
                "b",
                {{0, 0}, {800, 100}}, style);
    EXPECT_EQ(broken.Quads().size(), 4u); // bad bytes show as replacement marks
}

} // namespace
} // namespace maskfire::test
