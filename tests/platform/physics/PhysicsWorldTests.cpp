/*
 * Runs PhysicsWorld inside a real engine: a test puts objects with colliders into the scene, moves
 * them or changes their state, advances frames with Tick and then asks the world. Answers come two
 * ways, directly from Raycast and the counters, or through listener scripts that append each
 * trigger call to the fixture's shared log, which Count searches by object name. Object names
 * therefore have to be distinct within a test. Some checks deliberately run without a Tick in
 * between, because those changes must be visible at once.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/ITriggerListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// Layer numbers, not masks: LayerBit turns one into a mask for rays, while SetLayer and
// IgnoreLayerCollision take the number itself.
constexpr int OBSTACLE = 12;
constexpr int UNIT = 8;
constexpr int IGNORED = 7;

// One trigger call as the listener saw it: Self owns the listener and Other owns the collider it
// met. The names are stored as strings, so an entry stays readable after its objects are gone.
struct TriggerEvent {
    std::string Self;
    std::string Other;
    int OtherLayer = 0;
    bool Enter = true;
};

// Records every trigger call it gets, shared between all recorders of a test.
class TriggerRecorder : public Script, public ITriggerListener {
public:
    explicit TriggerRecorder(std::vector<TriggerEvent>& log) : _log(&log) {}
    void OnTriggerEnter(const Collider& other) override { Record(other, true); }
    void OnTriggerExit(const Collider& other) override { Record(other, false); }

private:
    void Record(const Collider& other, bool enter) {
        _log->push_back({Owner()->Name(), other.Owner()->Name(), other.Layer(), enter});
    }
    std::vector<TriggerEvent>* _log;
};

// A projectile: flies by script every frame and stops on the first obstacle it enters.
class Bullet : public Script, public ITriggerListener {
public:
    Bullet(glm::vec3 velocity, std::vector<TriggerEvent>& log) : _velocity(velocity), _log(&log) {
        ReceiveEngineUpdates();
    }
    void Update(float deltaTime) override {
        // Stopping only ends further moves. The bullet is not put back to the surface it entered,
        // so it rests where its last step left it.
        if (!_stopped) {
            GetTransform()->SetPosition(GetTransform()->Position() + _velocity * deltaTime);
        }
    }
    void OnTriggerEnter(const Collider& other) override {
        // One step can meet several colliders. Once an obstacle has stopped the bullet, later
        // entries are dropped, so a unit behind the wall is not logged.
        if (_stopped) {
            return;
        }
        _log->push_back({Owner()->Name(), other.Owner()->Name(), other.Layer(), true});
        // Anything on another layer is logged but does not stop the flight.
        _stopped = other.Layer() == OBSTACLE;
    }
    bool Stopped() const { return _stopped; }

private:
    glm::vec3 _velocity;
    std::vector<TriggerEvent>* _log;
    bool _stopped = false;
};

class PhysicsWorldTest : public EngineFixture {
protected:
    PhysicsWorld& World() { return *_engine->GetSystem<PhysicsWorld>(); }

    void SetUp() override { _engine->AddSystem(std::make_unique<PhysicsWorld>()); }

    // Makes a solid box. The size is the full extent, not half of it: a width of 0.2 around x = 5
    // puts the near face at 4.9, which the ray tests rely on.
    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer) {
        GameObject& object = GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        object.AddScript<BoxCollider>(size);
        return object;
    }

    GameObject& SphereTrigger(const std::string& name, glm::vec3 position, float radius, int layer) {
        GameObject& object = GetScene().CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        // The second argument makes the collider a trigger, which reports contacts and does not
        // block.
        object.AddScript<SphereCollider>(radius, true);
        return object;
    }

    // Counts over the whole log so far, so after a second entry the expected number is 2, not 1. A
    // test that wants a fresh count has to clear the log.
    int Count(const std::string& self, const std::string& other, bool enter) const {
        int count = 0;
        for (const TriggerEvent& e : _events) {
            count += e.Self == self && e.Other == other && e.Enter == enter ? 1 : 0;
        }
        return count;
    }

    std::vector<TriggerEvent> _events;
};

TEST_F(PhysicsWorldTest, TriggerReportsEntryOnceAndExitOnceToBothSides) {
    GameObject& wall = Box("wall", {0, 0, 0}, {1, 2, 1}, OBSTACLE);
    wall.AddScript<TriggerRecorder>(_events);
    GameObject& probe = SphereTrigger("probe", {-3, 0, 0}, 0.25f, UNIT);
    probe.AddScript<TriggerRecorder>(_events);

    // Walk through the wall slowly, lingering inside for many steps.
    for (int frame = 0; frame < 120; ++frame) {
        // Goes from -3 to 2.95 in steps of 0.05. The two shapes overlap while x is within 0.5 +
        // 0.25 = 0.75 of the wall's centre, which is nearly 30 frames, so an entry repeated on
        // each step would be noticed.
        probe.GetTransform().SetPosition({-3.0f + frame * 0.05f, 0, 0});
        Tick();
    }
    EXPECT_EQ(Count("probe", "wall", true), 1);
    EXPECT_EQ(Count("probe", "wall", false), 1);
    EXPECT_EQ(Count("wall", "probe", true), 1);
    EXPECT_EQ(Count("wall", "probe", false), 1);
    ASSERT_FALSE(_events.empty());
    // Either side may be told first, so both layers are accepted here.
    EXPECT_EQ(_events.front().OtherLayer == OBSTACLE || _events.front().OtherLayer == UNIT, true);
    EXPECT_EQ(World().TriggerContactCount(), 0u);
}

TEST_F(PhysicsWorldTest, TriggerOverlappingAtStartEntersOnceAndStays) {
    GameObject& wall = Box("wall", {0, 0, 0}, {2, 2, 2}, OBSTACLE);
    (void)wall;
    GameObject& probe = SphereTrigger("probe", {0, 0, 0}, 0.25f, UNIT);
    probe.AddScript<TriggerRecorder>(_events);
    Tick(30);
    EXPECT_EQ(Count("probe", "wall", true), 1);
    EXPECT_EQ(Count("probe", "wall", false), 0);
    // The contact counts once for the pair, even though the wall has no listener of its own.
    EXPECT_EQ(World().TriggerContactCount(), 1u);
}

TEST_F(PhysicsWorldTest, RaycastIgnoresExcludedLayerAndStopsAtFirstWall) {
    Box("glass", {3, 0, 0}, {0.2f, 2, 2}, IGNORED);
    Box("near", {5, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    Box("far", {8, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    Tick();

    RaycastHit hit;
    const LayerMask lineOfFire = ALL_LAYERS & ~LayerBit(IGNORED);
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, lineOfFire));
    EXPECT_EQ(hit.Object->Name(), "near");
    EXPECT_EQ(hit.Layer, OBSTACLE);
    // The ray measures to the face, not to the centre: 5 - 0.1 = 4.9.
    EXPECT_NEAR(hit.Distance, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.Point.x, 4.9f, 1e-3f);
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-3f);

    // Without the exclusion the first wall answers; short rays answer nothing.
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {2, 0, 0}, hit, 100.0f));
    // That ray had a direction of length 2, so directions need not be normalised by the caller.
    EXPECT_EQ(hit.Object->Name(), "glass");
    // The range of 4.8 ends 0.1 short of the near wall's face.
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 4.8f, lineOfFire));
    // The hit still held the glass from the ray before. A miss has to clear it, or a caller
    // reading it would see a stale object.
    EXPECT_EQ(hit.Object, nullptr);
    // A zero direction counts as a miss and must not be normalised into invalid numbers.
    EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 0}, hit, 100.0f));
}

TEST_F(PhysicsWorldTest, LayerChangeAndMovesTakeEffectAtOnce) {
    GameObject& near = Box("near", {5, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    Box("far", {8, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    Tick();
    const LayerMask mask = LayerBit(OBSTACLE);
    RaycastHit hit;

    // Layer 13 is outside the mask, so the ray has to pass this wall straight away, with no Tick
    // to carry the change over.
    near.SetLayer(13);
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, mask));
    EXPECT_EQ(hit.Object->Name(), "far");

    near.SetLayer(OBSTACLE);
    near.GetTransform().SetPosition({2, 0, 0}); // no physics step in between
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, mask));
    EXPECT_EQ(hit.Object->Name(), "near");
    EXPECT_NEAR(hit.Distance, 1.9f, 1e-3f);
}

TEST_F(PhysicsWorldTest, LayerChangeWhileInsideEndsTheContact) {
    GameObject& body = Box("body", {0, 0, 0}, {1, 2, 1}, UNIT);
    GameObject& blast = SphereTrigger("blast", {0, 0, 0}, 2.0f, 20);
    blast.AddScript<TriggerRecorder>(_events);
    // Set before anything touches and without effect at first, because the body starts on UNIT. It
    // begins to matter when the body changes to layer 13.
    World().IgnoreLayerCollision(20, 13);
    Tick(3);
    ASSERT_EQ(Count("blast", "body", true), 1);
    body.SetLayer(13); // dead bodies: the blast no longer sees it
    Tick(3);
    // A contact ended by a layer change is reported as an exit, unlike one ended by deactivating
    // an object, which is dropped silently.
    EXPECT_EQ(Count("blast", "body", false), 1);
    body.SetLayer(UNIT);
    Tick(3);
    // The body has not moved: going back to an allowed layer is enough for a second entry.
    EXPECT_EQ(Count("blast", "body", true), 2);
}

// The ways to make a collider inert. The first three take it out of rays and contacts alike;
// IgnoredLayers affects contacts only.
enum class Silence : int32_t { DisabledCollider = 0, InactiveObject = 1, InactiveParent = 2, IgnoredLayers = 3 };

class SilencedColliderTest : public PhysicsWorldTest, public ::testing::WithParamInterface<Silence> {};

TEST_P(SilencedColliderTest, NeitherHitsNorTriggersUntilRestored) {
    GameObject& parent = GetScene().CreateObject("parent");
    GameObject& wall = Box("wall", {5, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    // The parent exists so that the wall can be switched off from above while its own active flag
    // stays untouched.
    wall.GetTransform().SetParent(&parent.GetTransform());
    auto& collider = *wall.GetScript<BoxCollider>();
    GameObject& probe = SphereTrigger("probe", {5, 0, 0}, 0.3f, UNIT);
    probe.AddScript<TriggerRecorder>(_events);

    const auto silence = [&](bool silent) {
        switch (GetParam()) {
            case Silence::DisabledCollider: collider.SetEnabled(!silent); break;
            case Silence::InactiveObject: wall.SetActive(!silent); break;
            case Silence::InactiveParent: parent.SetActive(!silent); break;
            // Passing false as the last argument lifts the rule again, so this one call serves
            // both directions.
            case Silence::IgnoredLayers: World().IgnoreLayerCollision(UNIT, OBSTACLE, silent); break;
        }
    };
    silence(true);
    Tick(5);
    RaycastHit hit;
    const bool rayMisses = GetParam() != Silence::IgnoredLayers; // the matrix governs contacts, not rays
    EXPECT_EQ(World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, LayerBit(OBSTACLE)), !rayMisses);
    EXPECT_EQ(Count("probe", "wall", true), 0);

    silence(false);
    Tick(5);
    EXPECT_TRUE(World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, LayerBit(OBSTACLE)));
    // Nothing moved between the two halves, so the entry has to come from restoring the collider
    // alone.
    EXPECT_EQ(Count("probe", "wall", true), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, SilencedColliderTest,
                         ::testing::Values(Silence::DisabledCollider, Silence::InactiveObject, Silence::InactiveParent,
                                           Silence::IgnoredLayers));

// The broadphase decides pairs from what Bullet holds (layer as group, matrix row as mask, the
// ignore group, whether a side moves, the object): each rule against a trigger sitting inside a
// box, and the same rules for a fast trigger's sweep.
enum class PairRule : int32_t {
    Meets = 0,
    SameObject = 1,
    SameIgnoreGroup = 2,
    OtherIgnoreGroup = 3,
    IgnoredLayers = 4,
    TopLayer = 5,
    IgnoredTopLayer = 6,
};

// Pairs a rule with the outcome it must have, whether the trigger and the box are allowed to meet.
struct PairCase {
    PairRule Rule;
    bool Meets;
};

class PairRuleTest : public PhysicsWorldTest, public ::testing::WithParamInterface<PairCase> {
protected:
    // A box and a trigger set up under the case's rule; `at` places the trigger.
    SphereCollider& Arrange(glm::vec3 at) {
        const PairRule rule = GetParam().Rule;
        // Layer 31 is the edge case: as a group bit it lands on the sign bit of the int that
        // Bullet stores, so a filter testing for greater than zero instead of nonzero would lose
        // it.
        const int boxLayer = rule == PairRule::TopLayer || rule == PairRule::IgnoredTopLayer ? 31 : OBSTACLE;
        GameObject& box = Box("box", {0, 0, 0}, {1, 2, 1}, boxLayer);
        GameObject* holder = &box;
        // In the SameObject case the trigger goes onto the box's own object, and the requested
        // place becomes an offset of its centre instead of a position.
        if (rule != PairRule::SameObject) {
            holder = &GetScene().CreateObject("probe");
            holder->SetLayer(UNIT);
            holder->GetTransform().SetPosition(at);
        }
        auto& trigger = holder->AddScript<SphereCollider>(0.25f, true);
        if (rule == PairRule::SameObject) {
            trigger.SetCenter(at);
        }
        holder->AddScript<TriggerRecorder>(_events);
        if (rule == PairRule::SameIgnoreGroup || rule == PairRule::OtherIgnoreGroup) {
            box.GetScript<BoxCollider>()->SetIgnoreGroup(5);
            // Colliders that share an ignore group pass through each other. Groups 5 and 6 differ,
            // so that pair must still meet.
            trigger.SetIgnoreGroup(rule == PairRule::SameIgnoreGroup ? 5 : 6);
        }
        if (rule == PairRule::IgnoredLayers) {
            World().IgnoreLayerCollision(UNIT, OBSTACLE);
        }
        if (rule == PairRule::IgnoredTopLayer) {
            World().IgnoreLayerCollision(UNIT, 31);
        }
        return trigger;
    }
    int Entries() const {
        int count = 0;
        for (const TriggerEvent& e : _events) {
            // Exits are left out, because in the sweep test the trigger also leaves the box again.
            count += e.Enter && e.Other == "box" ? 1 : 0;
        }
        return count;
    }
};

TEST_P(PairRuleTest, OverlapEntersOnlyWhereTheRulesAllow) {
    Arrange({0, 0, 0});
    Tick(3);
    EXPECT_EQ(Entries(), GetParam().Meets ? 1 : 0);
    // The count shows that a forbidden pair holds no contact at all, rather than one that merely
    // goes unreported.
    EXPECT_EQ(World().TriggerContactCount(), GetParam().Meets ? 1u : 0u);
}

TEST_P(PairRuleTest, SweepThroughTheBoxMeetsOnlyWhereTheRulesAllow) {
    if (GetParam().Rule == PairRule::SameObject) {
        GTEST_SKIP() << "a collider cannot move across a box of its own object";
    }
    SphereCollider& trigger = Arrange({-3, 0, 0});
    // Lets the trigger settle at -3 first, since the sweep needs an earlier position to start
    // from.
    Tick(3);
    // At once from one side to the other: only the sweep can see the box.
    trigger.GetTransform()->SetPosition({3, 0, 0});
    Tick(2);
    EXPECT_EQ(Entries(), GetParam().Meets ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, PairRuleTest,
                         ::testing::Values(PairCase{PairRule::Meets, true}, PairCase{PairRule::SameObject, false},
                                           PairCase{PairRule::SameIgnoreGroup, false},
                                           PairCase{PairRule::OtherIgnoreGroup, true},
                                           PairCase{PairRule::IgnoredLayers, false}, PairCase{PairRule::TopLayer, true},
                                           PairCase{PairRule::IgnoredTopLayer, false}));

TEST_F(PhysicsWorldTest, MatrixChangeWhileInsideEndsAndRestoresTheContact) {
    Box("wall", {0, 0, 0}, {2, 2, 2}, OBSTACLE);
    GameObject& probe = SphereTrigger("probe", {0, 0, 0}, 0.25f, UNIT);
    probe.AddScript<TriggerRecorder>(_events);
    Tick(3);
    World().IgnoreLayerCollision(UNIT, OBSTACLE);
    Tick(3);
    // The rule was changed while the probe sat still inside the wall, so the exit has to come from
    // the matrix change itself.
    EXPECT_EQ(Count("probe", "wall", false), 1);
    EXPECT_EQ(World().TriggerContactCount(), 0u);
    World().IgnoreLayerCollision(UNIT, OBSTACLE, false);
    Tick(3);
    EXPECT_EQ(Count("probe", "wall", true), 2);
}

// Listener scripts whose listener part sits at different places in the object, and a script
// that listens to nothing, on one object: each told once per contact.
class Tally {
public:
    virtual ~Tally() = default;
    int Seen = 0;
};
// Tally stands between Script and the listener interface, so the listener part lies at a different
// offset than in TriggerRecorder. The world has to find it through a proper cast, not by assuming
// a fixed place.
class LateListener : public Script, public Tally, public ITriggerListener {
public:
    void OnTriggerEnter(const Collider&) override { ++Seen; }
};
class Deaf : public Script, public Tally {};

TEST_F(PhysicsWorldTest, EveryListenerOnTheObjectIsToldWhateverItsLayout) {
    Box("wall", {0, 0, 0}, {2, 2, 2}, OBSTACLE);
    GameObject& probe = SphereTrigger("probe", {5, 0, 0}, 0.25f, UNIT);
    auto& late = probe.AddScript<LateListener>();
    auto& deaf = probe.AddScript<Deaf>();
    probe.AddScript<TriggerRecorder>(_events);
    for (int pass = 0; pass < 2; ++pass) {
        probe.GetTransform().SetPosition({0, 0, 0});
        Tick(2);
        probe.GetTransform().SetPosition({5, 0, 0});
        // Announces the jump out, so the path from 0 to 5 is not swept against the wall it starts
        // in. The way in is not announced, and sweep and overlap together must still give one
        // entry.
        probe.GetScript<SphereCollider>()->ResetSweep();
        Tick(2);
    }
    EXPECT_EQ(late.Seen, 2);
    // Derives from no listener interface, so it must be passed over and not mistaken for a
    // listener because it sits beside some.
    EXPECT_EQ(deaf.Seen, 0);
    EXPECT_EQ(Count("probe", "wall", true), 2);
}

TEST_F(PhysicsWorldTest, OnlyWhatMovedIsSyncedYetEveryKindOfChangeArrives) {
    // A wall carried by a parent, a second wall whose object goes while its move is pending,
    // and a trigger that is disabled and enabled again (its record is reused).
    GameObject& carrier = GetScene().CreateObject("carrier");
    GameObject& carried = Box("carried", {5, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    carried.GetTransform().SetParent(&carrier.GetTransform());
    GameObject& doomed = Box("doomed", {3, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    GameObject& probe = SphereTrigger("probe", {0, 0, 5}, 0.25f, UNIT);
    probe.AddScript<TriggerRecorder>(_events);
    Tick(3);

    RaycastHit hit;
    // Moves to x = 2, exactly where the carried wall will end up. Both would answer the ray at
    // 1.9, so the name check below is what shows that this one is gone.
    doomed.GetTransform().SetPosition({2, 0, 0});
    GetScene().Destroy(&doomed);
    Tick();                                         // gone at the end of the frame, with its move still listed
    carrier.GetTransform().SetPosition({-3, 0, 0}); // the wall moves with its parent: x = 2
    ASSERT_TRUE(World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, LayerBit(OBSTACLE)));
    EXPECT_EQ(hit.Object->Name(), "carried");
    EXPECT_NEAR(hit.Distance, 1.9f, 1e-3f);

    for (int round = 0; round < 3; ++round) {
        probe.SetActive(false);
        Tick();
        probe.SetActive(true);
        // The wall's centre is at 5 - 3 = 2, carried there by its parent.
        probe.GetTransform().SetPosition({2, 0, 0}); // placed inside the carried wall
        Tick(3);
        probe.GetTransform().SetPosition({0, 0, 5});
        probe.GetScript<SphereCollider>()->ResetSweep();
        Tick(3);
    }
    EXPECT_EQ(Count("probe", "carried", true), 3);
    // ResetSweep skips the path of the jump but does not swallow the exit: each round still ends
    // with one.
    EXPECT_EQ(Count("probe", "carried", false), 3);
    // The carried wall and the probe remain. The destroyed wall is no longer counted, and
    // disabling and enabling the probe has not added records.
    EXPECT_EQ(World().ColliderCount(), 2u);
}

TEST_F(PhysicsWorldTest, AWallFollowsItsChainWhenMovedAgainAfterARay) {
    GameObject& carrier = GetScene().CreateObject("carrier");
    GameObject& arm = GetScene().CreateObject("arm", &carrier.GetTransform());
    GameObject& wall = Box("wall", {5, 0, 0}, {0.2f, 2, 2}, OBSTACLE);
    wall.GetTransform().SetParent(&arm.GetTransform());
    Tick();
    const auto wallAt = [this] {
        RaycastHit hit;
        // Turns the hit distance into the wall's centre by adding half its thickness of 0.2, and
        // gives -1 on a miss so that a comparison fails clearly.
        return World().Raycast({0, 0, 0}, {1, 0, 0}, hit, 100.0f, LayerBit(OBSTACLE)) ? hit.Distance + 0.1f : -1.0f;
    };
    carrier.GetTransform().SetPosition({1, 0, 0});
    arm.GetTransform().SetLocalPosition({1, 0, 0});
    // Both links count: 5 + 1 from the carrier + 1 from the arm.
    EXPECT_NEAR(wallAt(), 7.0f, 1e-3f);
    carrier.GetTransform().SetPosition({2, 0, 0}); // the ray synced the wall: this move is new
    EXPECT_NEAR(wallAt(), 8.0f, 1e-3f);
    (void)arm.GetTransform().Position();
    // The arm's position was just read but the wall's was not. A move of the carrier must still
    // reach the wall at the end of the chain: 5 + 3 + 1 = 9.
    carrier.GetTransform().SetPosition({3, 0, 0});
    Tick();
    EXPECT_NEAR(wallAt(), 9.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, AJointHoldsWhenItsBodyTurnsDynamicAfterOtherCollidersCameAndWent) {
    // The joint is made only once one of its bodies is dynamic; shots coming and going
    // meanwhile must not make the world forget to look at it.
    GameObject& anchor = Box("anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, UNIT);
    // The second argument makes the body kinematic. With both ends kinematic there is nothing yet
    // for the joint to hold.
    Rigidbody& held = anchor.AddScript<Rigidbody>(1.0f, true);
    GameObject& bob = Box("bob", {0, 4, 0}, {0.2f, 0.2f, 0.2f}, UNIT);
    Rigidbody& body = bob.AddScript<Rigidbody>(1.0f, true);
    // The anchor point is one unit above the bob's centre at y = 4, which is the centre of the
    // anchor at y = 5.
    bob.AddScript<CharacterJoint>(&held, glm::vec3(0, 1, 0));
    GameObject& shot = SphereTrigger("shot", {10, 0, 0}, 0.1f, UNIT);
    for (int i = 0; i < 5; ++i) {
        shot.SetActive(false);
        Tick();
        shot.SetActive(true);
        Tick();
    }
    body.SetKinematic(false);
    Tick(60);
    // The bob hangs at y = 4 and may sag by up to 0.2. The check below allows 5 percent of stretch
    // on a length of 1.
    EXPECT_GT(bob.GetTransform().Position().y, 3.8f) << "hangs from the anchor, not fallen";
    EXPECT_LT(glm::length(bob.GetTransform().Position() - glm::vec3(0, 5, 0)), 1.05f);
}

TEST_F(PhysicsWorldTest, DisablingDuringContactDropsItWithoutAnotherEntry) {
    GameObject& wall = Box("wall", {0, 0, 0}, {2, 2, 2}, OBSTACLE);
    GameObject& probe = SphereTrigger("probe", {0, 0, 0}, 0.25f, UNIT);
    probe.AddScript<TriggerRecorder>(_events);
    Tick(3);
    wall.SetActive(false);
    // Checked before the next Tick: deactivating drops the contact at once.
    EXPECT_EQ(World().TriggerContactCount(), 0u);
    Tick(3);
    wall.SetActive(true);
    Tick(3);
    EXPECT_EQ(Count("probe", "wall", true), 2);
    // No exit is sent for a dropped contact, so a listener cannot count on getting one exit per
    // entry.
    EXPECT_EQ(Count("probe", "wall", false), 0);
}

// Contacts met in one step reach the listener in the order their colliders were registered,
// whatever the records' heap addresses: a run must play the same way however it allocated.
// Records given back are reused last-first, so giving three back in turn hands the next three
// colliders their records in reverse; given back the other way round, in order.
TEST_F(PhysicsWorldTest, ContactsOfOneStepArriveInRegistrationOrderWhateverTheAddresses) {
    for (const bool reversed : {true, false}) {
        SCOPED_TRACE(reversed ? "records reused in reverse" : "records reused in order");
        _events.clear();
        // The objects of the first pass stay in the scene, only inactive, so the prefix keeps the
        // names of the two passes apart.
        const std::string prefix = reversed ? "r" : "o";
        std::vector<GameObject*> spent;
        for (int i = 0; i < 3; ++i) {
            // Placed at x = 50, 55 and 60, well away from the probe, because they serve only to
            // occupy records.
            spent.push_back(&Box(prefix + "spent" + std::to_string(i), {50.0f + 5.0f * i, 0, 0}, {1, 1, 1}, OBSTACLE));
        }
        Tick(3);
        for (int i = 0; i < 3; ++i) {
            // Reversed gives back 0, 1, 2, so a gets the record of 2, b that of 1 and c that of 0.
            // The other pass gives back 2, 1, 0, and a, b, c get the records of 0, 1, 2.
            spent[static_cast<size_t>(reversed ? i : 2 - i)]->SetActive(false);
        }
        std::vector<GameObject*> boxes;
        for (const char* name : {"a", "b", "c"}) {
            boxes.push_back(&Box(prefix + name, {0, 0, 0}, {2, 2, 2}, OBSTACLE));
        }
        GameObject& probe = SphereTrigger(prefix + "probe", {0, 0, 0}, 0.25f, UNIT);
        probe.AddScript<TriggerRecorder>(_events);
        Tick(3);
        std::vector<std::string> met;
        for (const TriggerEvent& e : _events) {
            if (e.Self == prefix + "probe" && e.Enter) {
                met.push_back(e.Other);
            }
        }
        EXPECT_EQ(met, (std::vector<std::string>{prefix + "a", prefix + "b", prefix + "c"}));
        for (GameObject* object : boxes) {
            // The boxes sit at the origin, where the next pass puts its probe, so they have to be
            // out of the way by then.
            object->SetActive(false);
        }
        probe.SetActive(false);
        Tick(3);
    }
}

struct BulletCase {
    float FrameRate;
    bool Wall;
};

class FastTriggerTest : public PhysicsWorldTest, public ::testing::WithParamInterface<BulletCase> {};

// A 0.1-wide bullet at 40 units/s covers 0.67 units a frame at 60 fps: far more than the
// wall is thick or the bullet is wide.
TEST_P(FastTriggerTest, BulletHitsUnitOrStopsAtThinWall) {
    const BulletCase c = GetParam();
    GameObject& unit = GetScene().CreateObject("unit");
    unit.SetLayer(UNIT);
    unit.GetTransform().SetPosition({12, 1, 0});
    unit.AddScript<CapsuleCollider>(0.4f, 1.8f);
    if (c.Wall) {
        Box("wall", {6, 1, 0}, {0.05f, 3, 3}, OBSTACLE);
    }
    GameObject& bullet = SphereTrigger("bullet", {0, 1, 0}, 0.05f, 20);
    auto& script = bullet.AddScript<Bullet>(glm::vec3(40, 0, 0), _events);

    // Runs 0.6 seconds at each rate, for example 36 frames at 60 fps. At 40 units/s that is about
    // 24 units, enough to pass the wall at 6 and the unit at 12.
    Tick(static_cast<int>(c.FrameRate * 0.6f), 1.0f / c.FrameRate);
    if (c.Wall) {
        EXPECT_TRUE(script.Stopped());
        EXPECT_EQ(Count("bullet", "wall", true), 1);
        EXPECT_EQ(Count("bullet", "unit", true), 0);
        // The unit's near side is at 12 - 0.4 = 11.6, so a stopped bullet has to come to rest
        // before it.
        EXPECT_LT(bullet.GetTransform().Position().x, 12.0f - 0.4f);
    } else {
        EXPECT_EQ(Count("bullet", "unit", true), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FastTriggerTest,
                         ::testing::Values(BulletCase{30, false}, BulletCase{60, false}, BulletCase{144, false},
                                           BulletCase{30, true}, BulletCase{60, true}, BulletCase{144, true}));

TEST_F(PhysicsWorldTest, PlacingOrTeleportingATriggerIsNotSwept) {
    Box("wall", {5, 0, 0}, {0.1f, 3, 3}, OBSTACLE);
    // Created at the origin, then placed beyond the wall in the same frame.
    GameObject& shot = SphereTrigger("shot", {0, 0, 0}, 0.05f, 20);
    shot.AddScript<TriggerRecorder>(_events);
    shot.GetTransform().SetPosition({10, 0, 0});
    Tick(3);
    // Back to the pool, then taken again: activated where it was, moved to a new muzzle.
    shot.SetActive(false);
    Tick();
    shot.SetActive(true);
    // Passes over the wall at x = 5 on its way from 10 to 1. Activation has to start the sweep
    // afresh, or this placement would count as a hit.
    shot.GetTransform().SetPosition({1, 0, 0});
    Tick(3);
    // A live teleport, announced.
    shot.GetTransform().SetPosition({9, 0, 0});
    shot.GetScript<SphereCollider>()->ResetSweep();
    Tick(3);
    // Covers the three jumps so far: the first placement, the reuse from the pool and the
    // announced teleport.
    EXPECT_EQ(Count("shot", "wall", true), 0);
    // An ordinary fast move still meets the wall.
    shot.GetTransform().SetPosition({1, 0, 0});
    Tick();
    EXPECT_EQ(Count("shot", "wall", true), 1);
}

// A pooled shot that goes back to its pool on the first thing it touches.
class PooledShot : public Script, public ITriggerListener {
public:
    explicit PooledShot(std::vector<TriggerEvent>& log) : _log(&log) {}
    void OnTriggerEnter(const Collider& other) override {
        _log->push_back({Owner()->Name(), other.Owner()->Name(), other.Layer(), true});
        // Happens inside the callback, while other contacts of the same step may still be waiting
        // to be delivered. The world has to cope with a collider vanishing at that point.
        Owner()->SetActive(false);
    }

private:
    std::vector<TriggerEvent>* _log;
};

TEST_F(PhysicsWorldTest, ShotDeactivatedByItsFirstContactHearsNoMore) {
    GameObject& a = Box("a", {0, 0, 0}, {1, 1, 1}, UNIT);
    a.AddScript<TriggerRecorder>(_events);
    GameObject& b = Box("b", {0.2f, 0, 0}, {1, 1, 1}, UNIT);
    b.AddScript<TriggerRecorder>(_events);
    // Reaches from -0.1 to 0.3 in x and so lies inside both boxes, which makes two contacts
    // available in the same step.
    GameObject& shot = SphereTrigger("shot", {0.1f, 0, 0}, 0.2f, 20);
    shot.AddScript<PooledShot>(_events);
    Tick(3);
    // The shot heard one contact and its unit heard it too; the other unit heard nothing.
    EXPECT_EQ(Count("shot", "a", true) + Count("shot", "b", true), 1);
    // The sum leaves open which of the two units is met first.
    EXPECT_EQ(Count("a", "shot", true) + Count("b", "shot", true), 1);
    EXPECT_EQ(World().TriggerContactCount(), 0u);
    shot.SetActive(true);
    Tick();
    // The shot was not moved, so reactivating it is enough for one new entry, after which it
    // switches itself off again.
    EXPECT_EQ(Count("shot", "a", true) + Count("shot", "b", true), 2) << "a fresh entry when taken again";
}

// The ways a player can be moved: a dynamic body driven by velocity, a kinematic body that follows
// its object, and a bare collider moved by script without a body.
enum class Mover : int32_t { DynamicBody = 0, KinematicBody = 1, ScriptMovedCollider = 2 };

class MoverTest : public PhysicsWorldTest, public ::testing::WithParamInterface<Mover> {};

// The player's body walking into a door, drop or exit trigger.
TEST_P(MoverTest, BodyWalkingIntoAStaticTriggerEntersOnce) {
    GameObject& exit = GetScene().CreateObject("exit");
    exit.GetTransform().SetPosition({5, 1, 0});
    exit.AddScript<BoxCollider>(glm::vec3(1, 2, 4), true);
    exit.AddScript<TriggerRecorder>(_events);
    GameObject& player = GetScene().CreateObject("player");
    player.SetLayer(10);
    player.GetTransform().SetPosition({0, 1, 0});
    player.AddScript<CapsuleCollider>(0.4f, 1.8f);
    // Stays null for the bare collider, so it may be used only in branches that rule that case
    // out.
    Rigidbody* body = nullptr;
    if (GetParam() != Mover::ScriptMovedCollider) {
        body = &player.AddScript<Rigidbody>(60.0f, GetParam() == Mover::KinematicBody);
        // There is no floor in this scene, so gravity would pull the dynamic body below the
        // trigger before it got there.
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
    }
    for (int frame = 0; frame < 180; ++frame) {
        if (GetParam() == Mover::DynamicBody) {
            body->SetVelocity({4, 0, 0});
        } else {
            player.GetTransform().SetPosition(player.GetTransform().Position() + glm::vec3(4.0f * FRAME, 0, 0));
        }
        Tick();
    }
    // The trigger spans 4.5 to 5.5, and with the capsule's radius the contact lasts from about 4.1
    // to 5.9. Ending beyond 10 means the player has come out again, so the exit is due.
    EXPECT_GT(player.GetTransform().Position().x, 10.0f) << "triggers do not block";
    EXPECT_EQ(Count("exit", "player", true), 1);
    EXPECT_EQ(Count("exit", "player", false), 1);
    ASSERT_FALSE(_events.empty());
    EXPECT_EQ(_events.front().OtherLayer, 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MoverTest,
                         ::testing::Values(Mover::DynamicBody, Mover::KinematicBody, Mover::ScriptMovedCollider));

TEST_F(PhysicsWorldTest, WallsStopADynamicBody) {
    Box("wall", {3, 1, 0}, {0.2f, 2, 4}, OBSTACLE);
    GameObject& player = GetScene().CreateObject("player");
    player.GetTransform().SetPosition({0, 1, 0});
    player.AddScript<CapsuleCollider>(0.4f, 1.8f);
    auto& body = player.AddScript<Rigidbody>(60.0f);
    body.SetUseGravity(false);
    body.SetFreezeRotation(true);
    for (int frame = 0; frame < 120; ++frame) {
        // Set anew every frame, so the wall has to hold against a constant push and not just one
        // impact.
        body.SetVelocity({6, 0, 0});
        Tick();
    }
    // At contact the capsule's centre is at 3 - 0.1 - 0.4 = 2.5, and 0.05 of penetration is
    // tolerated. The lower bound below shows that the body did walk up to the wall.
    EXPECT_LT(player.GetTransform().Position().x, 3.0f - 0.1f - 0.4f + 0.05f);
    EXPECT_GT(player.GetTransform().Position().x, 2.0f);
    EXPECT_NEAR(player.GetTransform().EulerAngles().z, 0.0f, 1e-3f) << "rotation frozen";
}

TEST_F(PhysicsWorldTest, BulletPassesThroughUnitsOfIgnoredLayer) {
    GameObject& unit = GetScene().CreateObject("friend");
    unit.SetLayer(UNIT);
    unit.GetTransform().SetPosition({5, 0, 0});
    unit.AddScript<CapsuleCollider>(0.4f, 1.8f);
    GameObject& bullet = SphereTrigger("bullet", {0, 0, 0}, 0.05f, 20);
    bullet.AddScript<Bullet>(glm::vec3(40, 0, 0), _events);
    // A fast bullet is found by its sweep, so the layer rule has to hold there as well as for
    // plain overlaps.
    World().IgnoreLayerCollision(20, UNIT);
    Tick(30);
    EXPECT_EQ(Count("bullet", "friend", true), 0);
}

TEST_F(PhysicsWorldTest, DynamicBodyFallsAndRestsOnGround) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, 0);
    GameObject& crate = Box("crate", {0, 3, 0}, {1, 1, 1}, 0);
    auto& body = crate.AddScript<Rigidbody>(2.0f);
    Tick(30);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);
    // Still on its way down at this point, which shows that the crate falls over time and is not
    // placed on the ground.
    EXPECT_LT(body.Velocity().y, 0.0f);
    Tick(180);
    // The ground's top is at -0.5 + 0.5 = 0, so a crate of height 1 rests with its centre at 0.5.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, BodyDrivesItsFirstColliderAndTheOthersFollow) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20}, 0);
    GameObject& crate = GetScene().CreateObject("crate");
    crate.GetTransform().SetPosition({0, 3, 0});
    // Added before any collider exists. The body then takes the box, the first one added, as its
    // shape, and the trigger sphere only follows.
    crate.AddScript<Rigidbody>(1.0f);
    crate.AddScript<BoxCollider>(glm::vec3(1.0f));
    crate.AddScript<SphereCollider>(1.5f, true); // a pickup range around it
    Tick(180);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f) << "one body, not two";
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({5, 0.5f, 0}, {-1, 0, 0}, hit, 10.0f));
    // The ray runs at the height of the settled crate and hits the sphere, as rays also see
    // triggers. Had the range stayed at y = 3, its lowest point would be 1.5 and the ray would
    // reach the box at 4.5 instead.
    EXPECT_NEAR(hit.Distance, 5.0f - 1.5f, 0.02f) << "the range moved down with the crate";
}

TEST_F(PhysicsWorldTest, TimeScaleZeroFreezesTheWorld) {
    GameObject& crate = Box("crate", {0, 3, 0}, {1, 1, 1}, 0);
    crate.AddScript<Rigidbody>(1.0f);
    GetEngine().GetClock().SetTimeScale(0.0f);
    Tick(60);
    // No movement at all is allowed while time stands still, hence the comparison without a
    // tolerance of its own.
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3.0f);
    GetEngine().GetClock().SetTimeScale(1.0f);
    Tick(10);
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f);
}

TEST_F(PhysicsWorldTest, ImpulseVelocityAndKinematicSwitch) {
    GameObject& ball = GetScene().CreateObject("ball");
    ball.AddScript<SphereCollider>(0.5f);
    auto& body = ball.AddScript<Rigidbody>(2.0f);
    body.SetUseGravity(false);
    body.AddForce({4, 0, 0}, ForceMode::Impulse); // 2 kg: 2 units/s
    // Read before any Tick: an impulse changes the velocity at once, by 4 / 2 = 2.
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-4f);
    Tick(50, 0.02f);
    // 50 steps of 0.02 make one second, so the distance equals the speed.
    EXPECT_NEAR(ball.GetTransform().Position().x, 2.0f, 0.05f);

    body.SetKinematic(true);
    const glm::vec3 held = ball.GetTransform().Position();
    Tick(10);
    // The ball was moving at 2 units/s when it turned kinematic, and that speed must not carry on.
    EXPECT_NEAR(glm::length(ball.GetTransform().Position() - held), 0.0f, 1e-5f);
    ball.GetTransform().SetPosition({-4, 0, 0}); // kinematic bodies follow their object
    RaycastHit hit;
    ASSERT_TRUE(World().Raycast({-4, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Object, &ball);

    body.SetKinematic(false);
    // The velocity is given afresh after the switch back, so the test does not depend on what the
    // body kept from before.
    body.SetVelocity({0, 0, 1});
    Tick(50, 0.02f);
    EXPECT_NEAR(ball.GetTransform().Position().z, 1.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, ImpulseGivenBeforeTheBodyIsSimulatedIsKept) {
    GameObject& ball = GetScene().CreateObject("ball");
    auto& body = ball.AddScript<Rigidbody>(1.0f);
    body.SetUseGravity(false);
    // The body has no collider yet and so no shape to simulate. The impulse has to be remembered
    // until one is added.
    body.AddForce({0, 0, 3}, ForceMode::Impulse);
    ball.AddScript<SphereCollider>(0.5f);
    EXPECT_TRUE(body.IsSimulated());
    EXPECT_NEAR(body.Velocity().z, 3.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, WorldAddedLaterFindsCollidersAlreadyInTheScene) {
    // Drops the engine that SetUp gave a PhysicsWorld and starts with a bare one, so the collider
    // below is created while no world exists.
    _engine.reset();
    _engine = std::make_unique<Engine>();
    GetScene().CreateObject("early").AddScript<BoxCollider>(glm::vec3(1.0f));
    auto& world = _engine->AddSystem(std::make_unique<PhysicsWorld>());
    // Checked without a Tick: the world picks up existing colliders as it is added, not on its
    // first step.
    EXPECT_EQ(world.ColliderCount(), 1u);
    RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit));
}

} // namespace
} // namespace maskfire::test
