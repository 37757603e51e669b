/*
 * Checks the meshes a library holds by name, in two parts. The first reads the shared instance and
 * judges the weapon models by their index lists and bounding boxes, so a model that is off its
 * grip, turned the wrong way or out of scale fails without being drawn. The second changes a
 * library of its own and checks lookup, replacement and the lifetime of a mesh that has been
 * replaced.
 */
#include "platform/render/MeshLibrary.h"

#include <gtest/gtest.h>

#include <set>

namespace maskfire {
namespace {

const char* const WEAPONS[] = {"weapon_gun",     "weapon_magnum",  "weapon_uzi",     "weapon_rifle",
                               "weapon_shotgun", "weapon_bat",     "weapon_crowbar", "weapon_baton",
                               "weapon_katana",  "weapon_machete", "weapon_cleaver"};

TEST(MeshLibraryTest, EveryWeaponIsHeldAtItsOriginAndPointsForward) {
    const MeshLibrary& library = MeshLibrary::Instance();
    // Vertex counts stand in for shape: two models with equal counts merge into one entry, so the
    // check after the loop asks for at least seven different counts among the eleven names, not
    // eleven.
    std::set<size_t> sizes;
    for (const char* name : WEAPONS) {
        const auto mesh = library.Find(name);
        ASSERT_NE(mesh, nullptr) << name;
        ASSERT_FALSE(mesh->Indices.empty()) << name;
        // Three indices make a triangle; a remainder would mean a broken list.
        EXPECT_EQ(mesh->Indices.size() % 3, 0u) << name;
        const Bounds& bounds = mesh->LocalBounds;
        const glm::vec3 size = bounds.Max - bounds.Min;
        // The hand holds the grip: the origin lies within the mesh's box (a little slack for
        // grips hanging below a pistol's line).
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(bounds.Min[axis], 0.01f) << name << " axis " << axis;
            EXPECT_GE(bounds.Max[axis], -0.01f) << name << " axis " << axis;
        }
        EXPECT_GT(bounds.Max.z, -bounds.Min.z) << name << " reaches further forward than back";
        EXPECT_GT(size.z, size.x * 2.0f) << name << " is long along +Z";
        EXPECT_LT(size.z, 1.2f) << name << " is in metres";
        sizes.insert(mesh->Vertices.size());
    }
    EXPECT_GT(sizes.size(), 6u) << "weapons are built differently, not one mesh under many names";

    const auto grenade = library.Find("weapon_grenade");
    ASSERT_NE(grenade, nullptr);
    const glm::vec3 extents = grenade->LocalBounds.Extents();
    EXPECT_NEAR(extents.x, extents.z, 0.03f) << "a round body";
}

TEST(MeshLibraryTest, UnknownNamesFindNothingAndRegisterReplacesWithoutPullingTheOldMesh) {
    MeshLibrary library;
    EXPECT_EQ(library.Find("weapon_sword"), nullptr);
    EXPECT_FALSE(library.Has("Weapon_gun")) << "names are case-sensitive";
    EXPECT_FALSE(library.Has(""));

    // This shared pointer is what keeps the first mesh alive once the library lets go of it below.
    const auto held = library.Find("weapon_gun");
    auto replacement = std::make_shared<const Mesh>(Primitives::MakeBox(glm::vec3(1.0f)));
    library.Register("weapon_gun", replacement);
    EXPECT_EQ(library.Find("weapon_gun"), replacement);
    EXPECT_NE(held, replacement);
    EXPECT_FALSE(held->Indices.empty()) << "a renderer holding the old mesh keeps drawing it";

    library.Register("weapon_gun", nullptr);
    EXPECT_EQ(library.Find("weapon_gun"), replacement) << "no mesh is not a replacement";
    // Counted after the replacements, so only a new name can raise it: weapon_sword adds one.
    const size_t before = library.Names().size();
    library.Register("weapon_sword", replacement);
    EXPECT_EQ(library.Names().size(), before + 1);
    EXPECT_TRUE(library.Has("weapon_sword"));
}

} // namespace
} // namespace maskfire
