/*
 * Runs particles, trails, lines and world canvases and checks the triangles they append to an
 * EffectBatch for a given view. Time advances either by Tick, which runs the whole engine at 60
 * ticks a second, or by Simulate, which moves one system alone. Each quad is six vertices, two
 * triangles, so vertex counts give the number of quads and distances between corners give their
 * size. Every test uses a fresh batch for each drawing, since AppendGeometry adds to what is
 * there.
 */
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/WorldCanvas.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>

namespace maskfire::test {
namespace {

// A camera 10 above the origin looking straight down, with world X to its right and world Z up the
// screen. Expected positions below can thus be read directly as X and Z.
RenderView TopDownView() {
    RenderView view;
    view.Position = {0.0f, 10.0f, 0.0f};
    view.Forward = {0.0f, -1.0f, 0.0f};
    view.Right = {1.0f, 0.0f, 0.0f};
    view.Up = {0.0f, 0.0f, 1.0f};
    return view;
}

class EffectsTest : public EngineFixture {
protected:
    // Creates a new object for each call, so systems made in a loop do not share particles or a
    // transform.
    ParticleSystem& AddParticles(const ParticleSettings& settings) {
        return GetScene().CreateObject("Effect").AddScript<ParticleSystem>(settings);
    }
};

TEST_F(EffectsTest, BurstEmitsOnceAndParticlesDieAfterTheirLifetime) {
    ParticleSettings settings;
    settings.Lifetime = {0.5f, 0.5f};
    // Each burst is a time and a count: 20 at the start and 5 more at 0.2 s.
    settings.Bursts[0] = {0.0f, 20};
    settings.Bursts[1] = {0.2f, 5};
    settings.Duration = 1.0f;
    ParticleSystem& effect = AddParticles(settings);
    EXPECT_FALSE(effect.IsAlive());
    effect.Play();
    Tick();
    EXPECT_EQ(effect.ParticleCount(), 20);
    Tick(12); // 0.2 s
    EXPECT_EQ(effect.ParticleCount(), 25);
    // 34 ticks have run, about 0.57 s. The first 20 died at half a second, while the 5 born at 0.2
    // s live until about 0.7 s.
    Tick(21); // first burst is past its half second
    EXPECT_EQ(effect.ParticleCount(), 5);
    // Takes the time to about 1.57 s, past both the one second duration and the last particle's
    // life.
    Tick(60);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsPlaying()) << "a one-shot system stops after its duration";
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(EffectsTest, BufferNeverGrowsPastMaxParticlesAndStopCanClear) {
    ParticleSettings settings;
    settings.MaxParticles = 8;
    settings.Lifetime = {5.0f, 5.0f};
    settings.EmissionRate = 100.0f;
    settings.Looping = true;
    ParticleSystem& effect = AddParticles(settings);
    effect.Play();
    // Both sources press on the limit: 50 at once, and about 50 more from the rate over the next
    // half second. With a lifetime of 5 s none dies meanwhile, so the count rests at 8.
    effect.Emit(50);
    Tick(30);
    EXPECT_EQ(effect.ParticleCount(), 8);
    EXPECT_TRUE(effect.IsPlaying()) << "looping keeps playing";
    effect.Stop();
    EXPECT_TRUE(effect.IsAlive()) << "stopped emission, live particles finish";
    // Passing true removes the live particles too, where the plain call above only ended emission.
    effect.Stop(true);
    EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST_F(EffectsTest, EmissionRateEmitsPerSecondOfGameTime) {
    ParticleSettings settings;
    settings.Lifetime = {10.0f, 10.0f};
    settings.EmissionRate = 30.0f;
    settings.Duration = 1.0f;
    settings.MaxParticles = 100;
    ParticleSystem& effect = AddParticles(settings);
    effect.Play();
    Tick(30);
    // 30 ticks are half a second, so 30 per second gives 15. The margin of one allows for rounding
    // at the frame's edge.
    EXPECT_NEAR(effect.ParticleCount(), 15, 1);
    // With the time scale at zero, ticks still run but game time stands still, so nothing new is
    // emitted.
    GetEngine().GetClock().SetTimeScale(0.0f);
    Tick(30);
    EXPECT_NEAR(effect.ParticleCount(), 15, 1) << "paused game, paused effects";
}

TEST_F(EffectsTest, ParticlesShrinkAndFadeOverLife) {
    ParticleSettings settings;
    settings.Lifetime = {1.0f, 1.0f};
    settings.Speed = {0.0f, 0.0f};
    settings.Size = {1.0f, 1.0f};
    settings.SizeOverLifeStart = 1.0f;
    settings.SizeOverLifeEnd = 0.0f;
    settings.StartColor = {1.0f, 0.5f, 0.0f, 1.0f};
    settings.Rotation = {0.0f, 0.0f};
    ParticleSystem& effect = AddParticles(settings);
    effect.Emit(1);
    // Half of the one second life: size goes from 1 towards 0 and is 0.5, and alpha has dropped
    // from 1 to 0.5. Green stays at its starting 0.5, so the fade touches alpha alone.
    effect.Simulate(0.5f);
    EffectBatch batch;
    effect.AppendGeometry(TopDownView(), batch);
    ASSERT_EQ(batch.Vertices().size(), 6u);
    const EffectVertex& corner = batch.Vertices()[0];
    EXPECT_FLOAT_EQ(corner.Color.a, 0.5f);
    EXPECT_FLOAT_EQ(corner.Color.g, 0.5f);
    // Vertices 0 and 1 are neighbouring corners, so their distance is the side of the quad.
    EXPECT_NEAR(glm::distance(batch.Vertices()[0].Position, batch.Vertices()[1].Position), 0.5f, 1e-4f);
}

TEST_F(EffectsTest, ConeFiresAlongTheObjectsForwardInWorldAndLocalSpace) {
    for (const bool world : {true, false}) {
        ParticleSettings settings;
        settings.Shape = EmitterShape::Cone;
        // No spread, so the direction is exactly the object's forward. 10 m/s for 0.1 s puts the
        // particle 1 m along X in both spaces.
        settings.ConeAngle = 0.0f;
        settings.Speed = {10.0f, 10.0f};
        settings.Lifetime = {5.0f, 5.0f};
        settings.WorldSpace = world;
        ParticleSystem& effect = AddParticles(settings);
        effect.Owner()->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f}); // forward is +X
        effect.Emit(1);
        effect.Simulate(0.1f);
        EffectBatch batch;
        effect.AppendGeometry(TopDownView(), batch);
        ASSERT_EQ(batch.Vertices().size(), 6u);
        glm::vec3 center{0.0f};
        for (int i = 0; i < 4; ++i) {
            // The two triangles share two corners, so four of the six vertices are distinct: 0, 1,
            // 2 and 5. A quarter of each adds up to the centre.
            center += batch.Vertices()[static_cast<size_t>(i == 3 ? 5 : i)].Position * 0.25f;
        }
        EXPECT_NEAR(center.x, 1.0f, 1e-3f) << (world ? "world" : "local");
        EXPECT_NEAR(center.z, 0.0f, 1e-3f) << (world ? "world" : "local");
    }
}

// One particle from a circle of radius 1 moving outward at 1 m/s, on an object of world scale 8
// (parent 2, own 4), drawn after half a second.
TEST_F(EffectsTest, ParticlesFollowTheirObjectsScaleByTheScalingMode) {
    struct Case {
        ParticleScalingMode Mode;
        float Size;
        float Distance;
    };
    // Hierarchy uses the full scale 2 * 4 = 8 for size, radius and speed: 8 + 8 * 0.5 = 12 from
    // the centre. Local uses only the object's own 4: 4 + 4 * 0.5 = 6. Shape scales just the
    // emitter's radius, so size and speed stay at 1: 8 + 0.5 = 8.5.
    const Case cases[] = {
        {ParticleScalingMode::Hierarchy, 8.0f, 8.0f + 8.0f * 0.5f},
        {ParticleScalingMode::Local, 4.0f, 4.0f + 4.0f * 0.5f},
        {ParticleScalingMode::Shape, 1.0f, 8.0f + 0.5f},
    };
    for (const Case& c : cases) {
        for (const bool world : {true, false}) {
            ParticleSettings settings;
            settings.Shape = EmitterShape::Circle;
            settings.ShapeRadius = 1.0f;
            settings.Speed = {1.0f, 1.0f};
            settings.Size = {1.0f, 1.0f};
            settings.Rotation = {0.0f, 0.0f};
            settings.Lifetime = {5.0f, 5.0f};
            settings.RenderMode = ParticleRenderMode::Horizontal;
            settings.WorldSpace = world;
            settings.ScalingMode = c.Mode;
            GameObject& parent = GetScene().CreateObject("Parent");
            parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
            parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
            ParticleSystem& effect = AddParticles(settings);
            // With false the local position is kept, so the effect moves to its parent's origin at
            // x = 10. Distances below are measured from there.
            effect.Owner()->GetTransform().SetParent(&parent.GetTransform(), false);
            effect.Owner()->GetTransform().SetLocalScale(glm::vec3(4.0f));
            effect.Emit(1);
            effect.Simulate(0.5f);
            EffectBatch batch;
            effect.AppendGeometry(TopDownView(), batch);
            ASSERT_EQ(batch.Vertices().size(), 6u);
            const auto& v = batch.Vertices();
            // Vertices 0 and 2 are opposite corners, so their midpoint is the centre.
            const glm::vec3 center = (v[0].Position + v[2].Position) * 0.5f;
            const std::string label =
                std::string(world ? "world " : "local ") + std::to_string(static_cast<int>(c.Mode));
            EXPECT_NEAR(glm::distance(v[0].Position, v[1].Position), c.Size, 1e-3f) << label;
            EXPECT_NEAR(glm::distance(center, glm::vec3(10.0f, 0.0f, 0.0f)), c.Distance, 1e-3f) << label;
        }
    }
}

TEST_F(EffectsTest, ARingFlattenedOnItsObjectIsAsWideAsTheObject) {
    ParticleSettings settings;
    settings.Shape = EmitterShape::Point;
    settings.Speed = {0.0f, 0.0f};
    settings.Size = {1.0f, 1.0f};
    settings.RenderMode = ParticleRenderMode::Horizontal;
    ParticleSystem& effect = AddParticles(settings);
    // Y keeps scale 1, as a flattened ring would have it. The horizontal quad lies in X and Z, so
    // its side must be 8 and must not be thinned by the Y scale.
    effect.Owner()->GetTransform().SetLocalScale({8.0f, 1.0f, 8.0f});
    effect.Emit(1);
    EffectBatch batch;
    effect.AppendGeometry(TopDownView(), batch);
    ASSERT_EQ(batch.Vertices().size(), 6u);
    EXPECT_NEAR(glm::distance(batch.Vertices()[0].Position, batch.Vertices()[1].Position), 8.0f, 1e-3f);
}

TEST_F(EffectsTest, CopiedSystemKeepsSettingsNotParticles) {
    ParticleSettings settings;
    settings.MaxParticles = 12;
    ParticleSystem& effect = AddParticles(settings);
    effect.Emit(5);
    GameObject* copy = GetScene().Instantiate(*effect.Owner(), nullptr);
    ParticleSystem* copied = copy->GetScript<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->ParticleCount(), 0);
    // Asking for 20 and getting 12 proves that the limit came along with the copy.
    copied->Emit(20);
    EXPECT_EQ(copied->ParticleCount(), 12);
}

TEST_F(EffectsTest, TrailDropsPointsByDistanceAndForgetsOldOnes) {
    GameObject& bullet = GetScene().CreateObject("Bullet");
    TrailRenderer& trail = bullet.AddScript<TrailRenderer>(16);
    trail.Time = 0.25f;
    trail.MinVertexDistance = 0.5f;
    // Moves 0.1 m per tick up to 0.9 m, enough for points at the start and about half a metre on.
    // Ten ticks are shorter than the 0.25 s a point lives, so neither has expired.
    for (int i = 0; i < 10; ++i) {
        bullet.GetTransform().SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        Tick();
    }
    EXPECT_EQ(trail.PointCount(), 2) << "points 0.5 m apart";
    // One metre per tick is more than the minimum spacing, so every tick drops a point.
    for (int i = 0; i < 40; ++i) {
        bullet.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
        Tick();
    }
    EXPECT_EQ(trail.PointCount(), 16) << "ring buffer is full, never larger";
    EffectBatch batch;
    trail.AppendGeometry(TopDownView(), batch);
    // 16 points are joined by 15 segments, each one quad.
    EXPECT_EQ(batch.Vertices().size(), 15u * 6u);
    // Vertices run from the oldest point to the newest, so the first one is the faded tail.
    EXPECT_LT(batch.Vertices()[0].Color.a, batch.Vertices().back().Color.a) << "old end fades";
    // 20 ticks are a third of a second, longer than the trail's 0.25 s. One point may remain, for
    // the object's present position.
    Tick(20); // no movement: every point ages out
    EXPECT_LE(trail.PointCount(), 1);
    trail.Clear();
    EXPECT_EQ(trail.PointCount(), 0);
}

TEST_F(EffectsTest, LineRibbonHasItsWidthAcrossTheView) {
    LineRenderer& line = GetScene().CreateObject("Line").AddScript<LineRenderer>();
    const glm::vec3 points[] = {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}};
    line.SetPositions(points);
    line.StartWidth = line.EndWidth = 0.5f;
    EffectBatch batch;
    line.AppendGeometry(TopDownView(), batch);
    // Three points make two segments of six vertices each.
    ASSERT_EQ(batch.Vertices().size(), 12u);
    // The first segment runs along X seen from above: its ribbon spans Z by the width.
    EXPECT_NEAR(std::abs(batch.Vertices()[0].Position.z - batch.Vertices()[1].Position.z), 0.5f, 1e-4f);
    // A single point has no segment, so nothing is drawn.
    line.SetPositionCount(1);
    EffectBatch none;
    line.AppendGeometry(TopDownView(), none);
    EXPECT_TRUE(none.Vertices().empty());
}

TEST_F(EffectsTest, WorldCanvasPlacesQuadsAroundItsObjectFacingTheCamera) {
    GameObject& bar = GetScene().CreateObject("Bar");
    bar.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    WorldCanvas& canvas = bar.AddScript<WorldCanvas>();
    // The rectangle is 100 by 20 canvas units and comes out 1 by 0.2 in the world, a factor of
    // 0.01. Its corner (-50, -10) lands 0.5 left of and 0.1 below the object on screen: x = 1 -
    // 0.5 and z = 3 - 0.1.
    canvas.List().AddRect({{-50.0f, -10.0f}, {50.0f, 10.0f}}, glm::vec4(1.0f));
    EffectBatch batch;
    canvas.AppendGeometry(TopDownView(), batch);
    ASSERT_EQ(batch.Vertices().size(), 6u);
    EXPECT_EQ(batch.Vertices()[0].Position, glm::vec3(0.5f, 2.0f, 2.9f));
    EXPECT_EQ(batch.Vertices()[2].Position, glm::vec3(1.5f, 2.0f, 3.1f));
}

} // namespace
} // namespace maskfire::test
