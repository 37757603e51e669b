/*
 * Assembles the weapon models from coloured boxes, cylinders and spheres, and registers each under
 * a string key in the mesh library. Every weapon function chains calls on a temporary Builder,
 * which places each piece with a matrix and collects it in one MeshMerger, so a weapon comes out
 * as a single shared mesh. Coordinates are in the weapon's own frame, with its length along Z and
 * Y pointing up. Pieces often overlap slightly on purpose of fit, since nothing here joins their
 * surfaces.
 */
#include "platform/render/MeshLibrary.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace maskfire {
namespace {

// Piece colours, all with alpha 1. The merger receives one with each piece, so a single mesh can
// mix several of them.
constexpr glm::vec4 STEEL{0.62f, 0.66f, 0.72f, 1.0f};
constexpr glm::vec4 GUNMETAL{0.3f, 0.32f, 0.36f, 1.0f};
constexpr glm::vec4 BLACK{0.14f, 0.14f, 0.16f, 1.0f};
constexpr glm::vec4 WOOD{0.6f, 0.38f, 0.2f, 1.0f};
constexpr glm::vec4 LIGHT_WOOD{0.85f, 0.66f, 0.42f, 1.0f};
constexpr glm::vec4 OLIVE{0.36f, 0.48f, 0.22f, 1.0f};
constexpr glm::vec4 GOLD{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 RED{0.88f, 0.18f, 0.2f, 1.0f};

// Shared by bars and balls, so changing it affects every round piece; a ball takes it whole and
// halved, 12 and 6.
constexpr int ROUND = 12;

// Pieces of one weapon, placed in the weapon's frame.
class Builder {
public:
    // A box spanning `min` to `max`.
    Builder& Box(glm::vec3 min, glm::vec3 max, glm::vec4 color, float pitchDegrees = 0.0f) {
        // The corners describe the box before any tilt, and each component of min must be below
        // that of max for a positive size. The pistol grip, from y -0.09 to 0.02, is 0.11 tall
        // with its centre at y -0.035.
        const glm::vec3 size = max - min;
        glm::mat4 m = glm::translate(glm::mat4(1.0f), (min + max) * 0.5f);
        if (pitchDegrees != 0.0f) {
            // Rotating after the translation in the chain turns the box about its own centre
            // instead of the weapon's origin. A positive pitch swings the top toward +Z and dips
            // the front end; a negative one does the reverse.
            m = glm::rotate(m, glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
        }
        _merger.Add(Primitives::MakeBox(size), m, 0, color);
        return *this;
    }
    // A round bar along Z from `fromZ` to `toZ`, centred on (x, y).
    Builder& Bar(glm::vec2 at, float fromZ, float toZ, float radius, glm::vec4 color) {
        // The quarter turn about X lays the cylinder's Y axis along +Z, then the translation moves
        // it to the middle of the span. From 0.2 to 0.22 gives length 0.02 centred at z 0.21, so
        // fromZ must be the smaller value.
        const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(at, (fromZ + toZ) * 0.5f)),
                                        glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        _merger.Add(Primitives::MakeCylinder(radius, toZ - fromZ, ROUND), m, 0, color);
        return *this;
    }
    Builder& Ball(glm::vec3 center, float radius, glm::vec4 color) {
        _merger.Add(Primitives::MakeSphere(radius, ROUND, ROUND / 2), glm::translate(glm::mat4(1.0f), center), 0,
                    color);
        return *this;
    }
    // The chain's temporary Builder dies at the end of the calling statement, so the merged mesh
    // is moved into shared ownership here and outlives it.
    std::shared_ptr<const Mesh> Build() const { return std::make_shared<const Mesh>(_merger.Build()); }

private:
    MeshMerger _merger;
};

// Firearms: the grip runs down from the hand, the barrel's line is at y 0.05 and ends where the
// settings put the muzzle.
std::shared_ptr<const Mesh> Pistol() {
    // The barrel starts at z 0.2, inside the slide that ends at 0.21, so there is no gap and only
    // the last 0.01 sticks out.
    return Builder()
        .Box({-0.015f, -0.09f, -0.03f}, {0.015f, 0.02f, 0.01f}, GUNMETAL, -12.0f) // grip
        .Box({-0.018f, 0.025f, -0.04f}, {0.018f, 0.07f, 0.21f}, STEEL)            // slide
        .Box({-0.004f, 0.07f, -0.03f}, {0.004f, 0.08f, -0.015f}, BLACK)           // rear sight
        .Bar({0.0f, 0.05f}, 0.2f, 0.22f, 0.01f, BLACK)
        .Build();
}

std::shared_ptr<const Mesh> Magnum() {
    // The cylinder's radius of 0.03 is larger than the frame's half width of 0.02, so it bulges
    // 0.01 out of each side.
    return Builder()
        .Box({-0.016f, -0.09f, -0.04f}, {0.016f, 0.02f, 0.0f}, WOOD, -15.0f)
        .Box({-0.02f, 0.02f, -0.04f}, {0.02f, 0.075f, 0.06f}, GUNMETAL)
        .Bar({0.0f, 0.05f}, 0.0f, 0.07f, 0.03f, STEEL) // cylinder
        .Bar({0.0f, 0.055f}, 0.06f, 0.3f, 0.012f, STEEL)
        .Build();
}

std::shared_ptr<const Mesh> Uzi() {
    return Builder()
        .Box({-0.016f, -0.14f, -0.015f}, {0.016f, 0.02f, 0.025f}, BLACK) // magazine through the grip
        .Box({-0.025f, 0.02f, -0.07f}, {0.025f, 0.08f, 0.2f}, GUNMETAL)
        .Bar({0.0f, 0.05f}, 0.2f, 0.28f, 0.01f, STEEL)
        .Box({-0.008f, 0.03f, -0.2f}, {0.008f, 0.05f, -0.07f}, BLACK) // folded stock
        .Build();
}

std::shared_ptr<const Mesh> Rifle() {
    // The barrel runs hidden through the handguard from z 0.26 to 0.46, leaving 0.24 of it visible
    // up to the muzzle at 0.7.
    return Builder()
        .Box({-0.022f, -0.02f, -0.32f}, {0.022f, 0.06f, -0.08f}, WOOD)        // stock
        .Box({-0.015f, -0.09f, -0.03f}, {0.015f, 0.02f, 0.01f}, WOOD, -12.0f) // grip
        .Box({-0.025f, 0.02f, -0.08f}, {0.025f, 0.08f, 0.26f}, GUNMETAL)      // receiver
        .Box({-0.014f, -0.13f, 0.12f}, {0.014f, 0.02f, 0.17f}, BLACK, 18.0f)  // curved magazine
        .Box({-0.022f, 0.015f, 0.26f}, {0.022f, 0.065f, 0.46f}, WOOD)         // handguard
        .Bar({0.0f, 0.05f}, 0.26f, 0.7f, 0.011f, STEEL)
        .Build();
}

std::shared_ptr<const Mesh> Shotgun() {
    // Each barrel sits 0.011 off centre with a radius of 0.011, so the two touch at x 0 and
    // together span 0.044, within the receiver's 0.052.
    return Builder()
        .Box({-0.022f, -0.03f, -0.36f}, {0.022f, 0.05f, -0.06f}, WOOD)
        .Box({-0.015f, -0.08f, -0.03f}, {0.015f, 0.02f, 0.01f}, WOOD, -12.0f)
        .Box({-0.026f, 0.015f, -0.06f}, {0.026f, 0.075f, 0.14f}, GUNMETAL)
        .Bar({-0.011f, 0.05f}, 0.14f, 0.75f, 0.011f, STEEL) // two barrels
        .Bar({0.011f, 0.05f}, 0.14f, 0.75f, 0.011f, STEEL)
        .Box({-0.026f, 0.0f, 0.32f}, {0.026f, 0.04f, 0.48f}, LIGHT_WOOD) // pump
        .Build();
}

// Melee weapons: held at the handle's lower end, the striking end along +Z.
std::shared_ptr<const Mesh> Bat() {
    // The ball shares the radius of the last bar and is centred on its end, which rounds it off
    // and takes the full reach to z 0.836.
    return Builder()
        .Bar({0.0f, 0.0f}, -0.06f, 0.22f, 0.018f, BLACK) // grip tape
        .Bar({0.0f, 0.0f}, 0.22f, 0.5f, 0.026f, LIGHT_WOOD)
        .Bar({0.0f, 0.0f}, 0.5f, 0.8f, 0.036f, LIGHT_WOOD)
        .Ball({0.0f, 0.0f, 0.8f}, 0.036f, LIGHT_WOOD)
        .Build();
}

std::shared_ptr<const Mesh> Crowbar() {
    return Builder()
        .Bar({0.0f, 0.0f}, -0.06f, 0.64f, 0.014f, RED)
        .Box({-0.012f, 0.0f, 0.62f}, {0.012f, 0.08f, 0.66f}, RED, -20.0f) // the hook
        .Box({-0.014f, -0.02f, -0.09f}, {0.014f, 0.0f, -0.05f}, STEEL)    // the flat end
        .Build();
}

std::shared_ptr<const Mesh> Baton() {
    // The second bar is a sleeve over the first: its radius of 0.02 against 0.017 keeps the side
    // surfaces apart.
    return Builder()
        .Bar({0.0f, 0.0f}, -0.06f, 0.6f, 0.017f, BLACK)
        .Bar({0.0f, 0.0f}, -0.06f, 0.12f, 0.02f, GUNMETAL)
        .Box({-0.012f, -0.1f, 0.1f}, {0.012f, 0.0f, 0.13f}, GUNMETAL) // side handle
        .Build();
}

std::shared_ptr<const Mesh> Katana() {
    // The tip begins at z 0.96, before the blade ends at 0.97, so tilting it does not open a gap
    // between them.
    return Builder()
        .Bar({0.0f, 0.0f}, -0.12f, 0.1f, 0.016f, BLACK)
        .Box({-0.04f, -0.04f, 0.1f}, {0.04f, 0.04f, 0.12f}, GOLD) // guard
        .Box({-0.004f, -0.015f, 0.12f}, {0.004f, 0.018f, 0.97f}, STEEL)
        .Box({-0.004f, -0.01f, 0.96f}, {0.004f, 0.012f, 1.0f}, STEEL, 25.0f) // tip
        .Build();
}

std::shared_ptr<const Mesh> Machete() {
    return Builder()
        .Bar({0.0f, 0.0f}, -0.08f, 0.1f, 0.017f, BLACK)
        .Box({-0.004f, -0.02f, 0.1f}, {0.004f, 0.04f, 0.62f}, STEEL)
        .Box({-0.004f, -0.005f, 0.6f}, {0.004f, 0.05f, 0.7f}, STEEL, -20.0f)
        .Build();
}

std::shared_ptr<const Mesh> Cleaver() {
    return Builder()
        .Bar({0.0f, 0.0f}, -0.08f, 0.12f, 0.016f, WOOD)
        .Box({-0.004f, -0.03f, 0.12f}, {0.004f, 0.11f, 0.45f}, STEEL)
        .Build();
}

std::shared_ptr<const Mesh> Grenade() {
    return Builder()
        .Ball({0.0f, 0.0f, 0.0f}, 0.045f, OLIVE)
        .Bar({0.0f, 0.045f}, -0.015f, 0.015f, 0.014f, GUNMETAL)
        .Box({0.012f, 0.0f, -0.008f}, {0.02f, 0.06f, 0.008f}, STEEL) // lever
        .Build();
}

} // namespace

// Weapons are looked up by these keys, so renaming one means changing its users too. A new weapon
// needs a function above and a row here.
void BuildWeaponMeshes(MeshLibrary& library) {
    const std::pair<const char*, std::function<std::shared_ptr<const Mesh>()>> weapons[] = {
        {"weapon_gun", Pistol},      {"weapon_magnum", Magnum},   {"weapon_uzi", Uzi},
        {"weapon_rifle", Rifle},     {"weapon_shotgun", Shotgun}, {"weapon_bat", Bat},
        {"weapon_crowbar", Crowbar}, {"weapon_baton", Baton},     {"weapon_katana", Katana},
        {"weapon_machete", Machete}, {"weapon_cleaver", Cleaver}, {"weapon_grenade", Grenade},
    };
    for (const auto& [name, build] : weapons) {
        // The mesh is built right here, not on first use, so the library holds finished geometry.
        library.Register(name, build());
    }
}

} // namespace maskfire
