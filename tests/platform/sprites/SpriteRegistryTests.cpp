/*
 * Draws the sprites through SpriteRegistry and judges the pixels: how much of each picture is
 * covered, whether two keys share a drawing and what a wrong key returns. Get falls back to one
 * Placeholder object, so a miss is recognised by its address, while Find gives a pointer. Map
 * pictures are added to a registry on request, which is why the test that compares key counts
 * builds its own instead of using the shared Instance.
 */
#include "platform/render/Screenshot.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/sprites/VectorCanvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace maskfire::test {
namespace {

const char* const ITEM_KEYS[] = {"Gun",         "AutomaticRifle", "Uzi",     "Shotgun",     "BaseballBat",
                                 "FragGrenade", "Soft",           "Hard",    "Crowbar",     "Baton",
                                 "Katana",      "Machete",        "Cleaver", "SmallHealth", "Magnum"};
const char* const OTHER_KEYS[] = {"Experience",  "mask_speed",    "mask_shot_speed", "mask_ammo",    "mask_damage",
                                  "mask_range",  "mask_immortal", "stage_yard",      "stage_blocks", "stage_docks",
                                  "map_1",       "map_2",         "map_15",          "star",         "star_grey",
                                  "On",          "Off",           "IconSoft",        "IconHard",     "arrow_left",
                                  "arrow_right", "arrow_up",      "arrow_down",      "finger"};

// Counts pixels with an alpha above 200, which leaves out the half-covered ones along a smooth
// edge.
int InkPixels(const Image& image) {
    int ink = 0;
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            ink += image.At(x, y).a > 200 ? 1 : 0;
        }
    }
    return ink;
}

TEST(SpriteRegistryTest, EveryGameKeyHasItsOwnPicture) {
    const SpriteRegistry& sprites = SpriteRegistry::Instance();
    std::set<std::vector<uint8_t>> distinct;
    int count = 0;
    // ASSERT_TRUE leaves only this lambda, so a missing key is reported, is not counted and the
    // loop goes on with the next.
    const auto check = [&](const char* key) {
        ASSERT_TRUE(sprites.Has(key)) << key;
        const Texture2D& texture = sprites.Get(key);
        EXPECT_NE(&texture, &sprites.Placeholder()) << key;
        EXPECT_EQ(texture.Pixels.Width, SpriteRegistry::ICON_SIZE);
        const int ink = InkPixels(texture.Pixels);
        EXPECT_GT(ink, 400) << key << " is nearly empty";
        EXPECT_LT(ink, 128 * 128 - 200) << key << " fills its whole square";
        // Equal pictures fall together in the set: 15 item keys and 24 others make 39, of which 37
        // distinct pictures must remain.
        distinct.insert(texture.Pixels.Pixels);
        ++count;
    };
    for (const char* key : ITEM_KEYS) {
        check(key);
    }
    for (const char* key : OTHER_KEYS) {
        check(key);
    }
    // Icon aliases share a drawing; everything else differs.
    EXPECT_EQ(static_cast<int>(distinct.size()), count - 2);
}

TEST(SpriteRegistryTest, MapPicturesAreDrawnWhenFirstAskedForAndOnlyForMapNumbers) {
    SpriteRegistry sprites;
    const size_t before = sprites.Keys().size();
    const Texture2D* seven = sprites.Find("map_7");
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(sprites.Find("map_7"), seven) << "drawn once, then kept";
    EXPECT_EQ(sprites.Keys().size(), before + 1);
    EXPECT_EQ(seven->Pixels.Pixels, DrawMapSprite(7).Pixels) << "the same number, the same picture";
    EXPECT_NE(seven->Pixels.Pixels, sprites.Get("map_8").Pixels.Pixels);
    EXPECT_TRUE(sprites.Has("map_999"));
    EXPECT_EQ(sprites.Keys().size(), before + 2) << "asking whether a map picture exists draws nothing";
    EXPECT_FALSE(sprites.Has("map_1000"));
    // A valid number runs from 1 to 999 without leading zero, sign, space or trailing text, and
    // the prefix is case-sensitive.
    for (const char* key : {"map_0", "map_07", "map_1000", "map_-1", "map_", "map_7x", "map_ 7", "Map_7"}) {
        EXPECT_EQ(&sprites.Get(key), &sprites.Placeholder()) << key;
    }
    EXPECT_EQ(sprites.Keys().size(), before + 2) << "misses draw nothing";
}

TEST(SpriteRegistryTest, UnknownKeysGiveThePlaceholderAndRegisterReplacesInPlace) {
    SpriteRegistry sprites;
    EXPECT_EQ(&sprites.Get("mask_BoostSpeed"), &sprites.Placeholder());
    EXPECT_EQ(&sprites.Get(""), &sprites.Placeholder());
    EXPECT_FALSE(sprites.Has("gun")) << "keys are case-sensitive";
    // Register must overwrite the texture in its place; a new object would leave this pointer at
    // the old one. The address alone does not show the change, but Version does.
    const Texture2D* star = &sprites.Get("star");
    Texture2D replacement;
    replacement.Pixels = Image(4, 4);
    sprites.Register("star", replacement);
    EXPECT_EQ(&sprites.Get("star"), star) << "pointers held by the interface stay valid";
    EXPECT_EQ(sprites.Get("star").Pixels.Width, 4);
    EXPECT_GT(sprites.Get("star").Version, 0u);
}

TEST(VectorCanvasTest, ShapesAreFilledInsideAndSmoothAtTheEdge) {
    VectorCanvas canvas(64);
    // On 64 pixels the centre is 32 and the radius 16, so (32, 50) lies about 18 from the centre
    // in the outline, and row 32 crosses the edge once on each side, hence at least two partial
    // pixels.
    canvas.Circle({0.5f, 0.5f}, 0.25f, {1.0f, 0.0f, 0.0f, 1.0f}, 0.05f);
    const Image& image = canvas.Pixels();
    EXPECT_EQ(image.At(32, 32), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.At(2, 2).a, 0);
    EXPECT_LT(image.At(32, 50).r, 60) << "outline ring is dark";
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const uint8_t a = image.At(x, 32).a;
        partial += (a > 0 && a < 255) ? 1 : 0;
    }
    EXPECT_GE(partial, 2) << "anti-aliased edge";
}

// Writes every sprite on one sheet for a look: MASKFIRE_SPRITE_SHEET=path.png.
TEST(SpriteRegistryTest, ContactSheetOnRequest) {
    const char* path = std::getenv("MASKFIRE_SPRITE_SHEET");
    if (!path) {
        GTEST_SKIP() << "set MASKFIRE_SPRITE_SHEET to write the sheet";
    }
    const SpriteRegistry& sprites = SpriteRegistry::Instance();
    for (const char* map : {"map_1", "map_2", "map_12"}) {
        sprites.Find(map); // drawn on first request
    }
    const auto keys = sprites.Keys();
    const int columns = 8;
    // Rounds up and counts the placeholder as one more picture: 39 keys give (39 + 1 + 7) / 8 = 5
    // rows.
    const int rows = static_cast<int>(keys.size() + 1 + columns - 1) / columns;
    Image sheet(columns * 132, rows * 132);
    for (size_t i = 0; i <= keys.size(); ++i) {
        const Image& icon = i < keys.size() ? sprites.Get(keys[i]).Pixels : sprites.Placeholder().Pixels;
        const int ox = static_cast<int>(i % columns) * 132 + 2;
        // Rows are filled from the highest y downwards: with 5 rows the first key starts at 4 *
        // 132 + 2 = 530.
        const int oy = (rows - 1 - static_cast<int>(i / columns)) * 132 + 2;
        for (int y = 0; y < icon.Height; ++y) {
            for (int x = 0; x < icon.Width; ++x) {
                const glm::u8vec4 p = icon.At(x, y);
                const int a = p.a;
                // Blends over a grey of 90 so that transparent parts show: alpha 0 gives 90, alpha
                // 255 the colour itself, and 255 at alpha 128 gives 172.
                const auto mix = [a](int c) { return static_cast<uint8_t>((c * a + 90 * (255 - a)) / 255); };
                sheet.Set(ox + x, oy + y, {mix(p.r), mix(p.g), mix(p.b), 255});
            }
        }
    }
    std::string error;
    ASSERT_TRUE(WritePng(path, sheet, error)) << error;
}

} // namespace
} // namespace maskfire::test
