/*
 * Checks two replacements for stock Bullet parts, and neither may change what Bullet delivers. The
 * allocation test switches the pool on and then works through btAlignedAlloc and btAlignedFree,
 * size by size, writing into blocks, freeing them and asking again. The solver test runs one scene
 * twice through Simulate, which builds a fresh world around the solver it is given, and compares
 * the final positions body by body. Nothing but the solver differs between the two runs.
 */
#include "platform/physics/BulletMemory.h"
#include "platform/physics/ReservingSolver.h"

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace maskfire::test {
namespace {

TEST(BulletMemoryTest, BlocksOfEveryClassAreAlignedDistinctAndReused) {
    // Comes before the first request, so every block below is both taken and freed with the pool
    // in place.
    UseBulletMemoryPool();
    // Small classes (carved in runs), a manifold-sized one, the largest pooled and an unpooled one.
    for (const size_t size : {size_t{1}, size_t{16}, size_t{24}, size_t{880}, size_t{4096}, size_t{10000}}) {
        SCOPED_TRACE(size);
        std::vector<unsigned char*> blocks;
        for (int i = 0; i < 200; ++i) { // past several refills
            auto* block = static_cast<unsigned char*>(btAlignedAlloc(size, 16));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
            // With 200 blocks the index fits in a byte, so each block carries its own value. If
            // two overlapped, the later write would show in the earlier block.
            std::memset(block, i & 0xff, size);
            blocks.push_back(block);
        }
        // No two blocks overlap: each still holds what was written into it.
        for (size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(blocks[i][0], i & 0xff);
            // The last byte matters as much as the first: a block cut too short for its class
            // would have its tail overwritten by a neighbour. For size 1 both checks read the same
            // byte.
            EXPECT_EQ(blocks[i][size - 1], i & 0xff);
        }
        const std::set<unsigned char*> given(blocks.begin(), blocks.end());
        for (unsigned char* block : blocks) {
            btAlignedFree(block);
        }
        // The 10000-byte blocks are left out, since nothing promises that their addresses come
        // back.
        if (size <= 4096) {
            // Freed blocks serve the next requests of their class.
            std::vector<void*> again;
            for (size_t i = 0; i < blocks.size(); ++i) {
                again.push_back(btAlignedAlloc(size, 16));
                EXPECT_TRUE(given.count(static_cast<unsigned char*>(again.back())));
            }
            for (void* block : again) {
                btAlignedFree(block);
            }
        }
    }
}

// A pile of spheres falling on a floor and a chain of hinged boxes, stepped with the given
// solver; returns every body's final position.
std::vector<btVector3> Simulate(btConstraintSolver& solver) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape floorShape(btVector3(50, 1, 50));
    btSphereShape sphere(0.5f);
    btBoxShape box(btVector3(0.3f, 0.3f, 0.3f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    const auto add = [&](btCollisionShape& shape, float mass, btVector3 at) {
        btVector3 inertia(0, 0, 0);
        // Mass zero makes a body static in Bullet, and its inertia has to stay zero as well.
        if (mass > 0) {
            shape.calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    };
    add(floorShape, 0.0f, btVector3(0, -1, 0));
    for (int i = 0; i < 120; ++i) {
        add(sphere, 1.0f,
            btVector3(static_cast<float>(i % 5) * 0.9f, 1.0f + static_cast<float>(i / 5) * 1.1f,
                      static_cast<float>(i % 3) * 0.7f));
    }
    std::vector<std::unique_ptr<btHingeConstraint>> hinges;
    btRigidBody* previous = add(box, 0.0f, btVector3(10, 8, 0));
    for (int i = 1; i < 8; ++i) {
        btRigidBody* link = add(box, 1.0f, btVector3(10.0f + 0.7f * static_cast<float>(i), 8, 0));
        // The pivots lie 0.35 either side, half of the 0.7 spacing, so they coincide at the start:
        // 10 + 0.35 = 10.7 - 0.35. The chain begins without any error to correct.
        hinges.push_back(std::make_unique<btHingeConstraint>(
            *previous, *link, btVector3(0.35f, 0, 0), btVector3(-0.35f, 0, 0), btVector3(0, 0, 1), btVector3(0, 0, 1)));
        world.addConstraint(hinges.back().get(), true);
        previous = link;
    }
    for (int step = 0; step < 240; ++step) {
        // With zero substeps Bullet advances by exactly the time passed in, so this is 240 steps
        // of 0.02, or 4.8 seconds.
        world.stepSimulation(0.02f, 0, 0.02f);
    }
    std::vector<btVector3> positions;
    for (const auto& body : bodies) {
        positions.push_back(body->getWorldTransform().getOrigin());
    }
    // The world holds plain pointers, and the hinges and bodies, declared after it, are destroyed
    // before it. They are taken out here while both sides still exist.
    for (const auto& hinge : hinges) {
        world.removeConstraint(hinge.get());
    }
    for (const auto& body : bodies) {
        world.removeRigidBody(body.get());
    }
    return positions;
}

TEST(ReservingSolverTest, SolvesExactlyAsBulletsOwnSolver) {
    btSequentialImpulseConstraintSolver plain;
    ReservingSolver reserving;
    // Body 0 is the floor, so index 1, used below, is the first sphere, which starts at y = 1.
    const std::vector<btVector3> expected = Simulate(plain);
    const std::vector<btVector3> actual = Simulate(reserving);
    ASSERT_EQ(actual.size(), expected.size());
    // The pile has settled somewhere other than where it started, so the comparison means something.
    EXPECT_LT(expected[1].getY(), 1.0f);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Exact equality is intended: a tolerance would hide a different order of solving, which
        // shows up first in the last bits.
        EXPECT_EQ(actual[i].getX(), expected[i].getX());
        EXPECT_EQ(actual[i].getY(), expected[i].getY());
        EXPECT_EQ(actual[i].getZ(), expected[i].getZ());
    }
}

} // namespace
} // namespace maskfire::test
