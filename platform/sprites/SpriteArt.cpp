/*
 * Draws the interface's built-in pictures in code: each picture function paints shapes onto a
 * fresh square canvas and hands over the finished image with Take. Positions and sizes are
 * fractions of the picture, with y growing upward. Shapes are painted back to front, so the order
 * of calls within a function decides what hides what. DrawBuiltInSprites pairs the fixed pictures
 * with their keys and passes them to the caller's callback, while the registry calls DrawMapSprite
 * and DrawPlaceholderSprite directly. No state is kept between calls.
 */
#include "platform/sprites/SpriteRegistry.h"
#include "platform/sprites/VectorCanvas.h"

#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace maskfire {
namespace {

using V = glm::vec2;
// The outline lies outside the shape's own edge, so it adds to the size: 0.028 of a 128-pixel
// picture is about 3.6 pixels on each side.
constexpr float LINE = 0.028f; // outline width, in picture units
// Coordinates are fractions, so a different size rescales the art without touching the shapes.
constexpr int SIZE = SpriteRegistry::ICON_SIZE;

// Colours are RGBA with channels from 0 to 1. These have full alpha, so a later shape hides what
// lies under it.
constexpr glm::vec4 STEEL{0.62f, 0.66f, 0.72f, 1.0f};
constexpr glm::vec4 GUNMETAL{0.3f, 0.32f, 0.36f, 1.0f};
constexpr glm::vec4 BLACK{0.14f, 0.14f, 0.16f, 1.0f};
constexpr glm::vec4 WOOD{0.6f, 0.38f, 0.2f, 1.0f};
constexpr glm::vec4 LIGHT_WOOD{0.85f, 0.66f, 0.42f, 1.0f};
constexpr glm::vec4 OLIVE{0.36f, 0.48f, 0.22f, 1.0f};
constexpr glm::vec4 GOLD{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 DEEP_GOLD{0.85f, 0.58f, 0.1f, 1.0f};
constexpr glm::vec4 RED{0.88f, 0.18f, 0.2f, 1.0f};
constexpr glm::vec4 WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 GREY{0.55f, 0.55f, 0.58f, 1.0f};
constexpr glm::vec4 GREEN{0.3f, 0.78f, 0.35f, 1.0f};
constexpr glm::vec4 BLUE{0.25f, 0.6f, 1.0f, 1.0f};

// The grip and guard come first so that the slide hides their upper ends. The grip reaches y 0.56,
// just past the slide's lower edge at 0.55, which leaves no gap.
Image Pistol() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.3f, 0.56f), V(0.46f, 0.56f), V(0.4f, 0.2f), V(0.22f, 0.2f)}, GUNMETAL, LINE); // grip
    c.Ring(V(0.5f, 0.5f), 0.07f, 0.035f, BLACK);                                                 // trigger guard
    c.RoundRect(V(0.18f, 0.55f), V(0.86f, 0.72f), 0.03f, STEEL, LINE);                           // slide
    c.RoundRect(V(0.24f, 0.68f), V(0.3f, 0.75f), 0.01f, BLACK);                                  // rear sight
    return c.Take();
}

// Barrel and grip both run under the frame, which is painted after them and covers the joints.
Image Magnum() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.2f, 0.55f), V(0.36f, 0.55f), V(0.3f, 0.18f), V(0.12f, 0.2f)}, WOOD, LINE);
    c.RoundRect(V(0.4f, 0.6f), V(0.93f, 0.7f), 0.02f, STEEL, LINE); // long barrel
    c.RoundRect(V(0.2f, 0.52f), V(0.44f, 0.74f), 0.03f, GUNMETAL, LINE);
    // The cylinder's fill spans y 0.53 to 0.73, just inside the frame's 0.52 to 0.74, so its
    // outline runs into the frame's.
    c.Circle(V(0.32f, 0.63f), 0.1f, STEEL, LINE); // cylinder
    c.Circle(V(0.32f, 0.63f), 0.03f, BLACK);
    return c.Take();
}

Image Uzi() {
    VectorCanvas c(SIZE);
    c.RoundRect(V(0.42f, 0.12f), V(0.54f, 0.52f), 0.02f, BLACK, LINE); // magazine through the grip
    c.RoundRect(V(0.16f, 0.5f), V(0.78f, 0.7f), 0.04f, GUNMETAL, LINE);
    c.RoundRect(V(0.76f, 0.56f), V(0.9f, 0.64f), 0.01f, STEEL, LINE);  // short barrel
    // At half width the outline adds 0.028 in all to a bar 0.05 wide; the full LINE would add
    // 0.056, more than the bar itself.
    c.Segment(V(0.16f, 0.6f), V(0.06f, 0.5f), 0.05f, BLACK, LINE / 2); // folded stock
    return c.Take();
}

// Stock, magazine and grip are painted before the receiver, whose body then covers the ends where
// they meet it.
Image Rifle() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.04f, 0.44f), V(0.24f, 0.5f), V(0.24f, 0.64f), V(0.04f, 0.62f)}, WOOD, LINE); // stock
    c.Polygon({V(0.46f, 0.5f), V(0.58f, 0.5f), V(0.62f, 0.22f), V(0.52f, 0.2f)}, BLACK, LINE);  // curved magazine
    c.Polygon({V(0.3f, 0.5f), V(0.4f, 0.5f), V(0.36f, 0.3f), V(0.28f, 0.3f)}, WOOD, LINE);      // grip
    c.RoundRect(V(0.22f, 0.5f), V(0.72f, 0.66f), 0.02f, GUNMETAL, LINE);
    c.RoundRect(V(0.7f, 0.55f), V(0.97f, 0.61f), 0.01f, STEEL, LINE); // barrel
    // Spans the joint of receiver and barrel, which overlap from x 0.7 to 0.72, so it has to come
    // after both.
    c.RoundRect(V(0.6f, 0.52f), V(0.8f, 0.58f), 0.01f, WOOD);         // handguard
    return c.Take();
}

Image Shotgun() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.03f, 0.38f), V(0.3f, 0.5f), V(0.3f, 0.62f), V(0.03f, 0.56f)}, WOOD, LINE);
    c.RoundRect(V(0.28f, 0.5f), V(0.5f, 0.64f), 0.02f, GUNMETAL, LINE);
    // The barrels are only 0.01 apart, less than LINE, so their outlines merge into a single line
    // between them. The pump follows last because it lies over the lower barrel.
    c.RoundRect(V(0.48f, 0.58f), V(0.97f, 0.65f), 0.015f, STEEL, LINE); // two barrels
    c.RoundRect(V(0.48f, 0.5f), V(0.97f, 0.57f), 0.015f, STEEL, LINE);
    c.RoundRect(V(0.58f, 0.46f), V(0.78f, 0.56f), 0.03f, LIGHT_WOOD, LINE); // pump
    return c.Take();
}

Image BaseballBat() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.12f, 0.16f), V(0.18f, 0.1f), V(0.9f, 0.76f), V(0.78f, 0.9f)}, LIGHT_WOOD, LINE);
    // Centred on the middle of the polygon's far edge. That edge is about 0.184 long, so a radius
    // of 0.085 rounds the tip and stays just short of the corners.
    c.Circle(V(0.84f, 0.83f), 0.085f, LIGHT_WOOD);
    c.Segment(V(0.1f, 0.1f), V(0.24f, 0.24f), 0.07f, BLACK, LINE / 2); // grip tape
    c.Circle(V(0.09f, 0.09f), 0.05f, BLACK);
    return c.Take();
}

Image Crowbar() {
    VectorCanvas c(SIZE);
    // The strokes share end points and have round ends, so the bends close without gaps. Moving a
    // bend means changing both strokes that meet there.
    c.Segment(V(0.2f, 0.12f), V(0.74f, 0.8f), 0.08f, RED, LINE);
    c.Segment(V(0.74f, 0.8f), V(0.86f, 0.84f), 0.08f, RED, LINE);
    c.Segment(V(0.86f, 0.84f), V(0.88f, 0.74f), 0.07f, RED, LINE);
    c.Segment(V(0.2f, 0.12f), V(0.12f, 0.16f), 0.07f, STEEL, LINE);
    return c.Take();
}

Image Baton() {
    VectorCanvas c(SIZE);
    c.Segment(V(0.16f, 0.14f), V(0.84f, 0.86f), 0.1f, BLACK, LINE);
    c.Segment(V(0.3f, 0.3f), V(0.42f, 0.18f), 0.07f, GUNMETAL, LINE); // side handle
    // Slightly wider than the body, 0.11 against 0.1, so the grip covers the body's edge
    // completely.
    c.Segment(V(0.16f, 0.14f), V(0.26f, 0.24f), 0.11f, GUNMETAL);
    return c.Take();
}

Image Katana() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.3f, 0.26f), V(0.36f, 0.32f), V(0.92f, 0.9f), V(0.94f, 0.97f), V(0.84f, 0.9f)}, STEEL, LINE);
    c.Segment(V(0.2f, 0.36f), V(0.36f, 0.2f), 0.05f, GOLD, LINE); // guard
    // Ends close to the guard's midpoint at (0.28, 0.28) and is painted after it, so the handle's
    // round end covers the middle of the guard.
    c.Segment(V(0.08f, 0.06f), V(0.27f, 0.26f), 0.08f, BLACK, LINE);
    return c.Take();
}

Image Machete() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.3f, 0.28f), V(0.4f, 0.36f), V(0.94f, 0.86f), V(0.86f, 0.94f), V(0.62f, 0.82f), V(0.26f, 0.4f)},
              STEEL, LINE);
    // The handle comes last because it reaches into the blade's base and has to hide it.
    c.Segment(V(0.08f, 0.1f), V(0.3f, 0.32f), 0.1f, BLACK, LINE);
    return c.Take();
}

Image Cleaver() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.4f, 0.42f), V(0.9f, 0.42f), V(0.9f, 0.86f), V(0.4f, 0.86f)}, STEEL, LINE);
    // Painted dark rather than cut out: blending can only raise a pixel's alpha, so no shape can
    // erase an earlier one.
    c.Circle(V(0.8f, 0.76f), 0.04f, VectorCanvas::DARK); // hanging hole
    c.RoundRect(V(0.06f, 0.56f), V(0.42f, 0.7f), 0.05f, WOOD, LINE);
    return c.Take();
}

Image Grenade() {
    VectorCanvas c(SIZE);
    c.Ring(V(0.72f, 0.82f), 0.07f, 0.03f, STEEL); // pin ring
    c.RoundRect(V(0.4f, 0.66f), V(0.6f, 0.8f), 0.02f, GUNMETAL, LINE);
    c.Polygon({V(0.58f, 0.78f), V(0.7f, 0.72f), V(0.7f, 0.5f), V(0.64f, 0.5f), V(0.62f, 0.7f)}, STEEL, LINE / 2);
    // The body goes on after the neck and the lever and hides their lower ends; its top is at y
    // 0.7, while the neck starts at 0.66.
    c.Circle(V(0.5f, 0.4f), 0.3f, OLIVE, LINE);
    // The outer grooves end (0.12, 0.24) from the body's centre, a distance of about 0.268, so
    // even with half their width added they stay inside its radius of 0.3.
    for (const float x : {0.38f, 0.5f, 0.62f}) {
        c.Segment(V(x, 0.16f), V(x, 0.64f), 0.025f, glm::vec4(0.22f, 0.32f, 0.14f, 1.0f));
    }
    c.Segment(V(0.22f, 0.4f), V(0.78f, 0.4f), 0.025f, glm::vec4(0.22f, 0.32f, 0.14f, 1.0f));
    return c.Take();
}

Image Coin() {
    VectorCanvas c(SIZE);
    c.Circle(V(0.5f, 0.5f), 0.42f, DEEP_GOLD, LINE);
    // The face sits 0.02 above the rim's centre, which makes the rim 0.1 thick at the bottom and
    // 0.06 at the top, like light from above.
    c.Circle(V(0.5f, 0.52f), 0.34f, GOLD);
    c.Star(V(0.5f, 0.52f), 0.2f, 0.09f, 5, DEEP_GOLD);
    return c.Take();
}

Image Gem() {
    VectorCanvas c(SIZE);
    c.Polygon({V(0.5f, 0.1f), V(0.92f, 0.58f), V(0.76f, 0.84f), V(0.24f, 0.84f), V(0.08f, 0.58f)}, BLUE, LINE);
    // Both facets reuse corners of the body, so a body point that moves has to move here too. The
    // blue left uncovered forms the side facets.
    c.Polygon({V(0.24f, 0.84f), V(0.76f, 0.84f), V(0.64f, 0.58f), V(0.36f, 0.58f)}, glm::vec4(0.6f, 0.85f, 1.0f, 1.0f));
    c.Polygon({V(0.5f, 0.1f), V(0.64f, 0.58f), V(0.36f, 0.58f)}, glm::vec4(0.15f, 0.42f, 0.85f, 1.0f));
    return c.Take();
}

Image Medpack() {
    VectorCanvas c(SIZE);
    c.RoundRect(V(0.36f, 0.74f), V(0.64f, 0.86f), 0.03f, GREY, LINE); // handle
    c.RoundRect(V(0.1f, 0.16f), V(0.9f, 0.78f), 0.08f, WHITE, LINE);
    // The two bars of the cross are both 0.46 by 0.16 and centred on (0.5, 0.47), which is also
    // the centre of the case.
    c.RoundRect(V(0.42f, 0.24f), V(0.58f, 0.7f), 0.02f, RED);
    c.RoundRect(V(0.27f, 0.39f), V(0.73f, 0.55f), 0.02f, RED);
    return c.Take();
}

Image Experience() {
    VectorCanvas c(SIZE);
    c.Circle(V(0.5f, 0.5f), 0.42f, glm::vec4(0.55f, 0.3f, 0.9f, 1.0f), LINE);
    // An upward arrow in one concave outline. The canvas can fill it because it decides inside or
    // outside by counting edge crossings, not by assuming a convex shape.
    c.Polygon(
        {V(0.5f, 0.8f), V(0.76f, 0.5f), V(0.6f, 0.5f), V(0.6f, 0.22f), V(0.4f, 0.22f), V(0.4f, 0.5f), V(0.24f, 0.5f)},
        WHITE);
    return c.Take();
}

// A face mask with eye holes, tinted per kind, with the kind's sign on the forehead.
template <typename Sign>
Image Mask(glm::vec4 color, Sign sign) {
    // The sign is drawn last on the same canvas and is not clipped, so the callback has to keep to
    // the forehead by itself: roughly between the eyes' upper corners at y 0.6 and the mask's top
    // at 0.86.
    VectorCanvas c(SIZE);
    c.Polygon({V(0.12f, 0.74f), V(0.3f, 0.86f), V(0.7f, 0.86f), V(0.88f, 0.74f), V(0.84f, 0.4f), V(0.64f, 0.14f),
               V(0.36f, 0.14f), V(0.16f, 0.4f)},
              color, LINE);
    c.Polygon({V(0.22f, 0.5f), V(0.44f, 0.46f), V(0.42f, 0.58f), V(0.24f, 0.6f)}, VectorCanvas::DARK);
    // Mirrors the other eye about x 0.5: each x is 1 minus its partner's, as 0.22 and 0.78. Change
    // both together.
    c.Polygon({V(0.78f, 0.5f), V(0.56f, 0.46f), V(0.58f, 0.58f), V(0.76f, 0.6f)}, VectorCanvas::DARK);
    c.Segment(V(0.42f, 0.26f), V(0.58f, 0.26f), 0.03f, VectorCanvas::DARK);
    sign(c);
    return c.Take();
}

Image StarIcon(bool lit) {
    VectorCanvas c(SIZE);
    // Lit and unlit stars share one outline, so swapping the pictures changes the colour without
    // moving the shape.
    c.Star(V(0.5f, 0.48f), 0.44f, 0.19f, 5, lit ? GOLD : glm::vec4(0.45f, 0.45f, 0.5f, 1.0f), LINE);
    if (lit) {
        c.Star(V(0.5f, 0.5f), 0.24f, 0.1f, 5, glm::vec4(1.0f, 0.92f, 0.55f, 1.0f));
    }
    return c.Take();
}

Image Toggle(bool on) {
    VectorCanvas c(SIZE);
    c.RoundRect(V(0.06f, 0.3f), V(0.94f, 0.7f), 0.2f, on ? GREEN : GREY, LINE);
    // The track's corner radius of 0.2 is half its height, so its ends are half circles centred at
    // x 0.26 and 0.74. The knob sits on those centres, which leaves an even margin of 0.04 round
    // the end.
    c.Circle(V(on ? 0.74f : 0.26f, 0.5f), 0.16f, WHITE, LINE / 2);
    return c.Take();
}

Image Arrow(float degrees) {
    VectorCanvas c(SIZE);
    const float a = glm::radians(degrees);
    // Rotates a point counterclockwise about the picture's centre. At 90 degrees the tip (0.9,
    // 0.5) is (0.4, 0) from the centre, turns to (0, 0.4) and lands on (0.5, 0.9), pointing up.
    // Turning the corners before filling keeps the edges as sharp as in the unturned arrow.
    const auto turn = [a](V p) {
        const V d = p - V(0.5f);
        return V(0.5f) + V(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    };
    // Pointing right before the turn.
    c.Polygon({turn(V(0.1f, 0.4f)), turn(V(0.52f, 0.4f)), turn(V(0.52f, 0.2f)), turn(V(0.9f, 0.5f)),
               turn(V(0.52f, 0.8f)), turn(V(0.52f, 0.6f)), turn(V(0.1f, 0.6f))},
              WHITE, LINE);
    return c.Take();
}

Image Finger() {
    VectorCanvas c(SIZE);
    const glm::vec4 skin{1.0f, 0.82f, 0.66f, 1.0f};
    // With its round end and outline the tip reaches 0.9 + 0.07 + 0.028 = 0.998, so there is no
    // room to move it up without the picture's edge cutting it.
    c.Segment(V(0.44f, 0.9f), V(0.44f, 0.52f), 0.14f, skin, LINE);  // pointing finger
    c.RoundRect(V(0.3f, 0.1f), V(0.76f, 0.56f), 0.12f, skin, LINE); // fist
    // Creases between the folded fingers; they must follow the fist, which would otherwise paint
    // over them.
    for (const float x : {0.56f, 0.66f}) {
        c.Segment(V(x, 0.5f), V(x, 0.4f), 0.015f, glm::vec4(0.75f, 0.55f, 0.42f, 1.0f));
    }
    c.Segment(V(0.3f, 0.34f), V(0.2f, 0.46f), 0.12f, skin, LINE / 2); // thumb
    return c.Take();
}

// The on-screen stick: a see-through ring with direction marks, and the knob.
Image JoystickBase() {
    VectorCanvas c(SIZE);
    // An alpha of 0.3 darkens what lies behind the stick without hiding it. The ring that follows
    // reaches 0.4575 from the centre, just inside this disc.
    c.Circle(V(0.5f, 0.5f), 0.46f, glm::vec4(0.0f, 0.0f, 0.0f, 0.3f));
    c.Ring(V(0.5f, 0.5f), 0.44f, 0.035f, WHITE);
    for (int i = 0; i < 4; ++i) {
        const float angle = glm::half_pi<float>() * static_cast<float>(i);
        const V out(std::cos(angle), std::sin(angle));
        // `side` is `out` turned by a quarter, which gives the width of the mark. For i = 1, `out`
        // is (0, 1): the tip is at (0.5, 0.88) and the base corners at (0.44, 0.81) and (0.56,
        // 0.81).
        const V side(-out.y, out.x);
        const V tip = V(0.5f) + out * 0.38f;
        c.Polygon({tip, tip - out * 0.07f + side * 0.06f, tip - out * 0.07f - side * 0.06f}, WHITE);
    }
    return c.Take();
}

Image JoystickKnob() {
    VectorCanvas c(SIZE);
    c.Circle(V(0.5f, 0.5f), 0.44f, WHITE, LINE);
    c.Ring(V(0.5f, 0.5f), 0.3f, 0.03f, GREY);
    return c.Take();
}

// Area pictures of the stages: a prison yard, city blocks, the docks.
Image StageYard() {
    VectorCanvas c(SIZE);
    c.RoundRect(V(0.04f, 0.04f), V(0.96f, 0.96f), 0.08f, glm::vec4(0.72f, 0.62f, 0.42f, 1.0f), LINE); // dirt
    c.RoundRect(V(0.12f, 0.12f), V(0.5f, 0.4f), 0.03f, glm::vec4(0.46f, 0.62f, 0.3f, 1.0f));          // lawn
    for (int i = 0; i < 7; ++i) {
        // Seven posts from x 0.12 to 0.87; the rails run from 0.1 to 0.9 and so stick out a little
        // at both ends.
        const float x = 0.12f + static_cast<float>(i) * 0.125f;
        c.Segment(V(x, 0.52f), V(x, 0.86f), 0.022f, GREY); // fence posts
    }
    c.Segment(V(0.1f, 0.84f), V(0.9f, 0.84f), 0.02f, GREY);
    c.Segment(V(0.1f, 0.6f), V(0.9f, 0.6f), 0.02f, GREY);
    // Painted after the fence so that the tower stands in front of it. The roof overhangs the
    // walls by 0.04 on both sides.
    c.RoundRect(V(0.62f, 0.12f), V(0.86f, 0.56f), 0.02f, GUNMETAL, LINE); // watchtower
    c.Polygon({V(0.58f, 0.56f), V(0.9f, 0.56f), V(0.74f, 0.7f)}, RED, LINE);
    c.RoundRect(V(0.68f, 0.4f), V(0.8f, 0.48f), 0.01f, GOLD);
    return c.Take();
}

Image StageBlocks() {
    VectorCanvas c(SIZE);
    c.RoundRect(V(0.04f, 0.04f), V(0.96f, 0.96f), 0.08f, glm::vec4(0.35f, 0.37f, 0.42f, 1.0f), LINE); // asphalt
    c.Segment(V(0.04f, 0.5f), V(0.96f, 0.5f), 0.01f, glm::vec4(0.9f, 0.85f, 0.4f, 1.0f));             // road line
    const glm::vec4 walls[] = {{0.78f, 0.46f, 0.36f, 1.0f}, {0.6f, 0.64f, 0.72f, 1.0f}, {0.86f, 0.78f, 0.6f, 1.0f}};
    const float lefts[] = {0.1f, 0.38f, 0.66f};
    // Each pass draws one building above the road and one below it. They are 0.24 wide and 0.28
    // apart, so the 0.04 gap is narrower than two outlines and neighbours share a dark seam.
    for (int i = 0; i < 3; ++i) {
        // The odd index shifts the middle column: above the road it rises to 0.9 while its
        // neighbours stop at 0.84, and below the road it ends at 0.36 instead of 0.42.
        const float top = 0.74f + 0.06f * static_cast<float>(i % 2);
        c.RoundRect(V(lefts[i], 0.56f), V(lefts[i] + 0.24f, top + 0.1f), 0.02f, walls[i], LINE);
        c.RoundRect(V(lefts[i], 0.1f), V(lefts[i] + 0.24f, 0.42f - 0.06f * static_cast<float>(i % 2)), 0.02f,
                    walls[2 - i], LINE);
        // Windows cover 0.05 to 0.1 and 0.14 to 0.19 of a width of 0.24, which leaves the same
        // margin of 0.05 at both walls.
        for (const float dx : {0.05f, 0.14f}) {
            c.RoundRect(V(lefts[i] + dx, 0.64f), V(lefts[i] + dx + 0.05f, 0.7f), 0.005f, GOLD); // windows
            c.RoundRect(V(lefts[i] + dx, 0.2f), V(lefts[i] + dx + 0.05f, 0.26f), 0.005f, GOLD);
        }
    }
    return c.Take();
}

Image StageDocks() {
    VectorCanvas c(SIZE);
    c.RoundRect(V(0.04f, 0.04f), V(0.96f, 0.96f), 0.08f, glm::vec4(0.2f, 0.45f, 0.75f, 1.0f), LINE); // water
    // The highest wave is at y 0.28, below the quay's edge at 0.36; anything higher would be
    // covered when the quay is painted.
    for (const float y : {0.14f, 0.24f}) {
        c.Segment(V(0.12f, y), V(0.3f, y), 0.012f, glm::vec4(0.55f, 0.75f, 0.95f, 1.0f)); // waves
        c.Segment(V(0.56f, y + 0.04f), V(0.8f, y + 0.04f), 0.012f, glm::vec4(0.55f, 0.75f, 0.95f, 1.0f));
    }
    c.RoundRect(V(0.06f, 0.36f), V(0.94f, 0.92f), 0.04f, glm::vec4(0.5f, 0.5f, 0.48f, 1.0f), LINE); // quay
    const glm::vec4 boxes[] = {RED, BLUE, GREEN, glm::vec4(0.95f, 0.6f, 0.15f, 1.0f)};
    // Fills a 2 by 2 stack: the remainder picks the column and the quotient the row, so i = 3
    // lands at (0.38, 0.64). The stack ends at x 0.6, where the crane's arm begins.
    for (int i = 0; i < 4; ++i) {
        const float x = 0.12f + static_cast<float>(i % 2) * 0.26f;
        const float y = 0.44f + static_cast<float>(i / 2) * 0.2f;
        c.RoundRect(V(x, y), V(x + 0.22f, y + 0.14f), 0.01f, boxes[i], LINE / 2); // containers
    }
    c.Segment(V(0.76f, 0.42f), V(0.76f, 0.86f), 0.04f, GOLD, LINE / 2); // crane
    c.Segment(V(0.6f, 0.84f), V(0.92f, 0.84f), 0.035f, GOLD, LINE / 2);
    c.Segment(V(0.66f, 0.84f), V(0.66f, 0.7f), 0.01f, VectorCanvas::DARK);
    return c.Take();
}

// One decimal digit from seven strokes, `height` tall, centred.
void Digit(VectorCanvas& c, V center, float height, int digit, glm::vec4 color) {
    // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle).
    static constexpr uint8_t SEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    // Half the height and half the width of the stroke lines; the stroke's thickness comes on top
    // of both.
    const float h = height * 0.5f;
    const float w = height * 0.28f;
    const V ends[7][2] = {{V(-w, h), V(w, h)},   {V(w, h), V(w, 0)},   {V(w, 0), V(w, -h)}, {V(-w, -h), V(w, -h)},
                          {V(-w, 0), V(-w, -h)}, {V(-w, h), V(-w, 0)}, {V(-w, 0), V(w, 0)}};
    for (int s = 0; s < 7; ++s) {
        // Bit s of the digit's entry switches on stroke s, so `ends` has to keep the order a to g.
        // The remainder keeps the index in the table for values of 10 and more; the digit must not
        // be negative.
        if ((SEGMENTS[digit % 10] >> s) & 1) {
            c.Segment(center + ends[s][0], center + ends[s][1], height * 0.14f, color);
        }
    }
}

// Scrambles the bits with steps that can each be undone, so different inputs give different
// results. Unsigned overflow wraps, which the multiplications rely on. Zero stays zero, so a chain
// of hashes must not start from it.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

// The layout comes from a chain of hashes seeded with the number. Each call of `next` moves the
// chain on, so adding, dropping or reordering one changes what is drawn after it.
Image DrawMapSprite(int number) {
    VectorCanvas c(SIZE);
    const glm::vec4 floor{0.26f, 0.28f, 0.32f, 1.0f};
    const glm::vec4 wall{0.7f, 0.72f, 0.76f, 1.0f};
    c.RoundRect(V(0.04f, 0.04f), V(0.96f, 0.96f), 0.06f, floor, LINE);
    // A plan of a few rooms from the number: walls on a 4 x 4 grid of cells, each with a gap.
    constexpr int CELLS = 4;
    const float cell = 0.8f / CELLS;
    // The added 1 keeps number 0 from seeding the chain with 0, where Hash would stay stuck.
    uint32_t bits = Hash(static_cast<uint32_t>(number) * 2654435761U + 1U);
    // Steps the chain and returns a value from 0 to range - 1; the range must be above 0.
    const auto next = [&bits](uint32_t range) {
        bits = Hash(bits);
        return bits % range;
    };
    // The fill is transparent and paints nothing, but the outline is painted as a solid, larger
    // rectangle. The floor that follows covers its inside again and leaves a frame 0.02 wide.
    c.RoundRect(V(0.1f, 0.1f), V(0.9f, 0.9f), 0.0f, glm::vec4(0.0f), 0.02f, wall); // the outer wall
    c.RoundRect(V(0.1f, 0.1f), V(0.9f, 0.9f), 0.0f, floor);
    for (int i = 1; i < CELLS; ++i) {
        const float at = 0.1f + cell * static_cast<float>(i);
        for (int j = 0; j < CELLS; ++j) {
            const float from = 0.1f + cell * static_cast<float>(j);
            // One chance in three for a wall, which covers 70% of the cell's side: with `from` at
            // 0.1 it runs to 0.24, and the next cell starts at 0.3.
            if (next(3) == 0) {
                c.Segment(V(at, from), V(at, from + cell * 0.7f), 0.02f, wall); // vertical, a door left open
            }
            // A separate draw, so a step can place both walls, one or none. Here the gap is at the
            // left: with `from` at 0.1 the wall runs from 0.16 to 0.3.
            if (next(3) == 0) {
                c.Segment(V(from + cell * 0.3f, at), V(from + cell, at), 0.02f, wall);
            }
        }
    }
    // Rows start at 1.5 cells, so enemies stay out of the bottom row, where the player starts. Two
    // of them may land on the same cell.
    for (int k = 0; k < 3; ++k) {
        const V at(0.1f + cell * (0.5f + static_cast<float>(next(CELLS))),
                   0.1f + cell * (1.5f + static_cast<float>(next(CELLS - 1))));
        c.Circle(at, 0.035f, RED, LINE / 2); // enemies
    }
    c.Circle(V(0.1f + cell * 0.5f, 0.1f + cell * 0.5f), 0.04f, BLUE, LINE / 2); // the player's start
    // The exit is in the top row, in any of the four columns, and is painted after the enemies so
    // that it stays visible.
    const V exit(0.1f + cell * (0.5f + static_cast<float>(next(CELLS))), 0.9f - cell * 0.5f);
    c.RoundRect(exit - V(0.04f), exit + V(0.04f), 0.01f, GREEN, LINE / 2);
    // The number on a badge.
    const int shown = std::max(0, number) % 100;
    // The badge shows the last two digits, without a leading zero: 105 shows 5 and 999 shows 99.
    // Negative numbers show 0. The plan itself still depends on the whole number.
    c.Circle(V(0.8f, 0.2f), 0.15f, GOLD, LINE);
    if (shown >= 10) {
        // Each digit is about 0.091 wide with its strokes, and the centres are 0.1 apart, so the
        // two do not touch.
        Digit(c, V(0.75f, 0.2f), 0.13f, shown / 10, VectorCanvas::DARK);
        Digit(c, V(0.85f, 0.2f), 0.13f, shown % 10, VectorCanvas::DARK);
    } else {
        Digit(c, V(0.8f, 0.2f), 0.13f, shown, VectorCanvas::DARK);
    }
    return c.Take();
}

Image DrawPlaceholderSprite() {
    VectorCanvas c(SIZE);
    c.RoundRect(V(0.04f, 0.04f), V(0.96f, 0.96f), 0.1f, glm::vec4(1.0f, 0.2f, 0.8f, 1.0f), LINE);
    // A question mark: a hook of short strokes round an arc, a stem and a dot.
    const V center(0.5f, 0.64f);
    // The arc's left end, at 180 degrees, where step 0 would fall.
    V previous = center + V(-0.16f, 0.0f);
    for (int i = 1; i <= 10; ++i) {
        // Sweeps clockwise from 180 to -45 degrees in steps of 22.5: step 4 is the top, and step
        // 10 ends at the lower right, from where the stem leads back to the middle.
        const float angle = glm::pi<float>() - glm::radians(225.0f) * static_cast<float>(i) / 10.0f;
        const V next = center + V(std::cos(angle), std::sin(angle)) * 0.16f;
        c.Segment(previous, next, 0.08f, WHITE);
        previous = next;
    }
    c.Segment(previous, V(0.5f, 0.4f), 0.08f, WHITE);
    c.Circle(V(0.5f, 0.22f), 0.055f, WHITE);
    return c.Take();
}

// Draws every picture at once and moves each into `add`. Keys are matched by their exact text, so
// a key renamed here no longer finds its picture under the old name.
void DrawBuiltInSprites(const std::function<void(std::string, Image)>& add) {
    add("Gun", Pistol());
    add("Magnum", Magnum());
    add("Uzi", Uzi());
    add("AutomaticRifle", Rifle());
    add("Shotgun", Shotgun());
    add("BaseballBat", BaseballBat());
    add("Crowbar", Crowbar());
    add("Baton", Baton());
    add("Katana", Katana());
    add("Machete", Machete());
    add("Cleaver", Cleaver());
    add("FragGrenade", Grenade());
    add("Soft", Coin());
    // Drawn a second time because each key hands over an image of its own.
    add("IconSoft", Coin());
    add("Hard", Gem());
    add("IconHard", Gem());
    add("SmallHealth", Medpack());
    add("Experience", Experience());

    add("mask_speed", Mask(glm::vec4(0.25f, 0.7f, 1.0f, 1.0f), [](VectorCanvas& c) {
            // A lightning bolt whose lowest point, (0.44, 0.58), passes the eye's corner at (0.42,
            // 0.58) by only 0.02.
            c.Polygon(
                {V(0.52f, 0.84f), V(0.4f, 0.68f), V(0.5f, 0.68f), V(0.44f, 0.58f), V(0.6f, 0.72f), V(0.5f, 0.72f)},
                GOLD);
        }));
    add("mask_shot_speed", Mask(glm::vec4(1.0f, 0.55f, 0.15f, 1.0f), [](VectorCanvas& c) {
            // Three cartridges, each 0.05 wide and 0.08 apart, which leaves gaps of 0.03.
            for (const float x : {0.42f, 0.5f, 0.58f}) {
                c.RoundRect(V(x - 0.025f, 0.64f), V(x + 0.025f, 0.8f), 0.02f, GOLD);
            }
        }));
    add("mask_ammo", Mask(glm::vec4(0.3f, 0.8f, 0.4f, 1.0f), [](VectorCanvas& c) {
            // The centres are 0.12 apart and each ring reaches 0.0625 outward, so they just
            // overlap and read as one sign.
            c.Ring(V(0.44f, 0.72f), 0.05f, 0.025f, WHITE); // infinity: no reload
            c.Ring(V(0.56f, 0.72f), 0.05f, 0.025f, WHITE);
        }));
    add("mask_damage", Mask(RED, [](VectorCanvas& c) {
            c.Polygon(
                {V(0.38f, 0.64f), V(0.5f, 0.76f), V(0.62f, 0.64f), V(0.62f, 0.7f), V(0.5f, 0.82f), V(0.38f, 0.7f)},
                WHITE);
            // The second chevron is thinner than the first, 0.04 against 0.06, and its peak at
            // 0.74 stays clear of the first one's inner corner at 0.76.
            c.Polygon(
                {V(0.38f, 0.58f), V(0.5f, 0.7f), V(0.62f, 0.58f), V(0.62f, 0.62f), V(0.5f, 0.74f), V(0.38f, 0.62f)},
                WHITE);
        }));
    add("mask_range", Mask(glm::vec4(0.7f, 0.4f, 0.95f, 1.0f), [](VectorCanvas& c) {
            c.Ring(V(0.5f, 0.72f), 0.07f, 0.02f, WHITE); // crosshair
            // The lines reach 0.1 from the centre, past the ring's outer edge at 0.08, so their
            // ends stick out.
            c.Segment(V(0.5f, 0.62f), V(0.5f, 0.82f), 0.02f, WHITE);
            c.Segment(V(0.4f, 0.72f), V(0.6f, 0.72f), 0.02f, WHITE);
        }));
    add("mask_immortal", Mask(GOLD, [](VectorCanvas& c) {
            c.Polygon({V(0.42f, 0.8f), V(0.58f, 0.8f), V(0.58f, 0.7f), V(0.5f, 0.6f), V(0.42f, 0.7f)}, WHITE); // shield
        }));

    add("stage_yard", StageYard());
    add("stage_blocks", StageBlocks());
    add("stage_docks", StageDocks());

    add("joystick_base", JoystickBase());
    add("joystick_knob", JoystickKnob());

    add("star", StarIcon(true));
    add("star_grey", StarIcon(false));
    add("On", Toggle(true));
    add("Off", Toggle(false));
    // Angles count counterclockwise from pointing right.
    add("arrow_right", Arrow(0.0f));
    add("arrow_up", Arrow(90.0f));
    add("arrow_left", Arrow(180.0f));
    add("arrow_down", Arrow(270.0f));
    add("finger", Finger());
}

} // namespace maskfire
