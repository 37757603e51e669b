/*
 * Bakes navigation meshes and lets agents walk them, checking paths, stopping, avoidance and crowd
 * growth. A NavMeshSource describes bounds and boxes, the NavigationWorld bakes it, and agents
 * placed in the scene then ask for paths or destinations and move as the engine ticks. The tests
 * bake before they create agents, because an agent needs a mesh to stand on. Distances are taken
 * on the ground plane, so a small difference in height does not count.
 */
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace maskfire::test {
namespace {

// A 20 x 20 yard with a 10-long wall across its middle, from x = -5 to 5 at z = 0.
NavMeshSource Yard() {
    NavMeshSource source;
    source.BoundsMin = {-10, 0, -10};
    source.BoundsMax = {10, 0, 10};
    // An obstacle is a centre, half extents and a rotation: (5, 1, 0.25) is a wall 10 long, 2 high
    // and 0.5 thick.
    source.Obstacles.push_back({{0, 1, 0}, {5, 1, 0.25f}, glm::quat(1, 0, 0, 0)});
    return source;
}

// The wall's footprint seen from above; height is ignored.
bool InsideWall(glm::vec3 p) {
    return std::abs(p.x) < 5.0f && std::abs(p.z) < 0.25f;
}

float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class NavigationTest : public EngineFixture {
protected:
    // The engine owns the system; _world only points at it and must not outlive the engine.
    void SetUp() override { _world = &_engine->AddSystem(std::make_unique<NavigationWorld>()); }

    NavMeshAgent& Agent(const std::string& name, glm::vec3 position) {
        GameObject& object = GetScene().CreateObject(name);
        // The position is set before the agent is added, so that it joins the mesh here and not at
        // the origin.
        object.GetTransform().SetPosition(position);
        return object.AddScript<NavMeshAgent>();
    }

    NavigationWorld* _world = nullptr;
};

TEST_F(NavigationTest, AgentWalksAroundTheWallAndStopsWithinStoppingDistance) {
    ASSERT_TRUE(_world->Bake(Yard()));
    NavMeshAgent& agent = Agent("enemy", {0, 0, -5});
    agent.SetStoppingDistance(1.0f);
    const glm::vec3 target(0, 0, 5);

    NavMeshPath path;
    // Only works out the route. The agent does not set off until SetPath hands it over.
    ASSERT_TRUE(agent.CalculatePath(target, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
    EXPECT_GT(path.Corners.size(), 2u);
    // The straight line is 10 long. Going round an end of the wall at x = 5 takes at least 2 *
    // sqrt(50), about 14.1.
    EXPECT_GT(path.Length(), 10.5f) << "a straight line would go through the wall";
    EXPECT_TRUE(
        std::any_of(path.Corners.begin(), path.Corners.end(), [](glm::vec3 c) { return std::abs(c.x) > 5.0f; }));
    ASSERT_TRUE(agent.SetPath(path));

    bool crossed = false;
    // Arrival drops the path and ends the loop; 600 ticks, ten seconds, is the limit if the agent
    // gets stuck.
    for (int frame = 0; frame < 600 && agent.HasPath(); ++frame) {
        Tick();
        crossed = crossed || InsideWall(agent.GetTransform()->Position());
    }
    EXPECT_FALSE(crossed);
    EXPECT_FALSE(agent.HasPath());
    const float left = Flat(agent.GetTransform()->Position(), target);
    EXPECT_LE(left, 1.0f + 0.05f);
    EXPECT_GE(left, 1.0f - 0.15f) << "stops at the stopping distance, not on the target";
    Tick(30);
    EXPECT_NEAR(Flat(agent.GetTransform()->Position(), target), left, 0.02f) << "stays stopped";
    EXPECT_NEAR(glm::length(agent.Velocity()), 0.0f, 1e-4f);
}

TEST_F(NavigationTest, WarpMovesTheAgentAtOnceAndDropsItsPath) {
    ASSERT_TRUE(_world->Bake(Yard()));
    NavMeshAgent& agent = Agent("enemy", {0, 0, -5});
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    Tick(10);
    ASSERT_TRUE(agent.Warp({7, 0, 7}));
    // Checked before any tick: Warp writes the transform itself and does not wait for the next
    // update.
    EXPECT_LT(Flat(agent.GetTransform()->Position(), {7, 0, 7}), 1e-3f);
    EXPECT_FALSE(agent.HasPath());
    // If the old destination were still alive, the agent would walk away from here during these
    // ticks.
    Tick(30);
    EXPECT_LT(Flat(agent.GetTransform()->Position(), {7, 0, 7}), 0.05f);

    const glm::vec3 before = agent.GetTransform()->Position();
    LogCapture capture;
    EXPECT_FALSE(agent.Warp({100, 0, 100})) << "far off the mesh";
    EXPECT_EQ(agent.GetTransform()->Position(), before);
}

TEST_F(NavigationTest, AgentsWalkingAtEachOtherPassWithoutOverlapping) {
    NavMeshSource open;
    open.BoundsMin = {-10, 0, -10};
    open.BoundsMax = {10, 0, 10};
    ASSERT_TRUE(_world->Bake(open));
    NavMeshAgent& a = Agent("a", {-6, 0, 0});
    // The 0.05 offset keeps the two from meeting in perfect symmetry, where neither side is the
    // better one to pass on.
    NavMeshAgent& b = Agent("b", {6, 0, 0.05f});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-6, 0, 0}));
    float closest = 100.0f;
    for (int frame = 0; frame < 360; ++frame) {
        Tick();
        closest = std::min(closest, Flat(a.GetTransform()->Position(), b.GetTransform()->Position()));
    }
    // The centres may come a little nearer than the two radii added together, down to three
    // quarters of that sum.
    EXPECT_GT(closest, (a.Radius() + b.Radius()) * 0.75f);
    EXPECT_LT(Flat(a.GetTransform()->Position(), {6, 0, 0}), 0.5f);
    EXPECT_LT(Flat(b.GetTransform()->Position(), {-6, 0, 0}), 0.5f);
}

TEST_F(NavigationTest, PausedDisabledAndStoppedAgentsStayPut) {
    ASSERT_TRUE(_world->Bake(Yard()));
    NavMeshAgent& agent = Agent("enemy", {-8, 0, -5});
    ASSERT_TRUE(agent.SetDestination({8, 0, -5}));
    const glm::vec3 start = agent.GetTransform()->Position();

    GetEngine().GetClock().SetTimeScale(0.0f);
    Tick(30);
    EXPECT_EQ(agent.GetTransform()->Position(), start);
    GetEngine().GetClock().SetTimeScale(1.0f);

    agent.SetIsStopped(true);
    Tick(30);
    // A stopped agent is still simulated, so a tiny drift is allowed, unlike in the paused case
    // above, which asks for exact equality.
    EXPECT_LT(Flat(agent.GetTransform()->Position(), start), 0.01f);
    // No new destination is given: stopping keeps the old one, and the agent walks on towards it.
    agent.SetIsStopped(false);
    Tick(30);
    EXPECT_GT(Flat(agent.GetTransform()->Position(), start), 0.5f);

    agent.SetEnabled(false);
    // Disabling takes the agent out of the world at once, and enabling puts it back on the mesh
    // without waiting for a tick.
    EXPECT_EQ(_world->AgentCount(), 0u);
    const glm::vec3 held = agent.GetTransform()->Position();
    Tick(30);
    EXPECT_EQ(agent.GetTransform()->Position(), held);
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavigationTest, CrowdGrowsUntilEveryAgentStandsOnTheMesh) {
    ASSERT_TRUE(_world->Bake(Yard()));
    EXPECT_EQ(_world->CrowdCapacity(), NavigationWorld::MIN_CROWD_CAPACITY);
    NavMeshAgent& walker = Agent("walker", {-9, 0, -9});
    // The walker's row at z = -9 stays free, since the others start at z = -7.
    const glm::vec3 target(9, 0, -9);
    ASSERT_TRUE(walker.SetDestination(target));
    Tick(10);

    // 299 more on a grid north of the walker's row, past every fixed size the crowd had.
    LogCapture log;
    int made = 1;
    // 17 rows of 20 places, less 12 in each of the three rows near the wall, leave 304. That is
    // enough for the 299 needed, so the count ends the loops and not the grid.
    for (int z = -7; z <= 9 && made < 300; ++z) {
        for (int i = 0; i < 20 && made < 300; ++i) {
            const float x = -9.5f + static_cast<float>(i);
            if (std::abs(z) <= 1 && std::abs(x) < 6.0f) {
                continue; // the wall
            }
            Agent("crowd", {x, 0, static_cast<float>(z)});
            ++made;
        }
    }
    ASSERT_EQ(made, 300);
    EXPECT_EQ(_world->PlacedAgentCount(), 300u);
    // Room for 512 with 300 agents: the crowd grows in steps, not by one place per agent.
    EXPECT_EQ(_world->CrowdCapacity(), 512);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "crowd is full"));
    // Growing must carry over the target of an agent already under way, or it would stop in
    // mid-walk.
    EXPECT_TRUE(walker.HasPath()) << "the destination survives the crowd's growth";
    Tick(600);
    EXPECT_LT(Flat(walker.GetTransform()->Position(), target), 0.5f);

    // A new mesh sizes the crowd for the agents there are.
    ASSERT_TRUE(_world->Bake(Yard()));
    EXPECT_EQ(_world->CrowdCapacity(), 512);
    EXPECT_EQ(_world->PlacedAgentCount(), 300u);
}

TEST_F(NavigationTest, UnreachableTargetGivesAPartialPath) {
    NavMeshSource source = Yard();
    // A closed pen around (7, 7).
    for (const auto& [center, half] : {std::pair{glm::vec3(7, 1, 5), glm::vec3(2.5f, 1, 0.25f)},
                                       std::pair{glm::vec3(7, 1, 9), glm::vec3(2.5f, 1, 0.25f)},
                                       std::pair{glm::vec3(5, 1, 7), glm::vec3(0.25f, 1, 2.5f)},
                                       std::pair{glm::vec3(9, 1, 7), glm::vec3(0.25f, 1, 2.5f)}}) {
        source.Obstacles.push_back({center, half, glm::quat(1, 0, 0, 0)});
    }
    ASSERT_TRUE(_world->Bake(source));
    NavMeshAgent& agent = Agent("enemy", {-8, 0, -8});
    NavMeshPath path;
    // A partial path still counts as success. Callers who need to arrive have to look at Status as
    // well.
    ASSERT_TRUE(agent.CalculatePath({7, 0, 7}, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Partial);
    // The last corner is where the agent could get to, outside the pen and well short of the
    // target.
    EXPECT_GT(Flat(path.Corners.back(), {7, 0, 7}), 1.0f);
}

TEST_F(NavigationTest, BakeFromSceneUsesSolidBoxesOfTheObstacleLayers) {
    _engine->AddSystem(std::make_unique<PhysicsWorld>());
    GameObject& wall = GetScene().CreateObject("wall");
    wall.SetLayer(12);
    wall.GetTransform().SetPosition({0, 1, 0});
    // The collider takes full sizes where the mesh source takes half extents, so this is the same
    // wall as in Yard().
    wall.AddScript<BoxCollider>(glm::vec3(10, 2, 0.5f));
    GameObject& pickup = GetScene().CreateObject("pickup");
    pickup.SetLayer(12);
    pickup.GetTransform().SetPosition({0, 0.5f, -5});
    // The pickup shares the wall's layer and covers the agent's starting point, so its trigger
    // flag alone keeps it out of the bake. Were it cut out, the agent would be pushed off the spot
    // checked at the end.
    pickup.AddScript<BoxCollider>(glm::vec3(3, 1, 3), true); // triggers do not cut the mesh
    ASSERT_TRUE(_world->BakeFromScene({-10, 0, -10}, {10, 0, 10}, LayerBit(12)));

    NavMeshAgent& agent = Agent("enemy", {0, 0, -5});
    NavMeshPath path;
    ASSERT_TRUE(agent.CalculatePath({0, 0, 5}, path));
    EXPECT_GT(path.Length(), 10.5f);
    EXPECT_LT(Flat(agent.GetTransform()->Position(), {0, 0, -5}), 0.05f) << "stands on the pickup's spot";
}

TEST_F(NavigationTest, BadBoundsAreRefusedAndTheOldMeshKept) {
    ASSERT_TRUE(_world->Bake(Yard()));
    const size_t polygons = _world->Mesh().PolygonCount();
    NavMeshSource empty;
    // Equal corners enclose no area, so there is nothing to bake.
    empty.BoundsMin = empty.BoundsMax = {1, 0, 1};
    LogCapture capture;
    EXPECT_FALSE(_world->Bake(empty));
    EXPECT_FALSE(_world->LastError().empty());
    EXPECT_EQ(capture.Lines().size(), 1u);
    // The failed bake must leave the mesh in use untouched; the polygon count stands in for
    // comparing it whole.
    EXPECT_EQ(_world->Mesh().PolygonCount(), polygons);
}

} // namespace
} // namespace maskfire::test
