/*
 * Checks the scene's object tree: transforms, activation, script lookup, copying, delayed
 * destruction and updates. Probe scripts write their lifecycle calls into a shared Recorder, so a
 * test can compare the exact order of notifications, and they carry references for the copying
 * test. Ticker counts the calls the engine itself makes. Time moves only through Tick(), which
 * also carries out pending destruction, so tests can look at the state before and after the end of
 * a frame.
 */
#include "platform/scene/Scene.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <string>
#include <vector>

namespace maskfire {
namespace {

struct Recorder {
    std::vector<std::string> Calls;
};

// Logs each lifecycle call as tag:event, or nothing when it has no recorder. Its two pointers give
// the copying test something to remap.
class Probe : public Script {
public:
    explicit Probe(Recorder* recorder = nullptr, std::string tag = {}) : _recorder(recorder), _tag(std::move(tag)) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    // Offers each reference to the remapper, which points it at the copied counterpart when the
    // target was copied too and leaves it alone otherwise. A pointer not listed here would go on
    // pointing into the template.
    void RemapReferences(const ReferenceRemap& remap) override {
        remap(Target);
        remap(Partner);
    }

    Transform* Target = nullptr;
    Probe* Partner = nullptr;

protected:
    void Awake() override { Record("awake"); }
    void OnEnable() override { Record("enable"); }
    void OnDisable() override { Record("disable"); }
    void OnDestroy() override { Record("destroy"); }

private:
    void Record(const char* what) {
        if (_recorder) {
            _recorder->Calls.push_back(_tag + ":" + what);
        }
    }
    // Not owned. It has to outlive the probe, since OnDestroy writes through it as well.
    Recorder* _recorder;
    std::string _tag;
};

// Adds nothing; it exists so that a search by exact type and one that accepts derived types give
// different results.
class OtherProbe : public Probe {};

class Ticker : public Script {
public:
    // Start and Update calls from the engine have to be asked for; the last test relies on this.
    Ticker() { ReceiveEngineUpdates(); }
    int Starts = 0;
    int Updates = 0;

protected:
    void Start() override { ++Starts; }
    void Update(float) override { ++Updates; }
};

class SceneTest : public test::EngineFixture {
protected:
    Recorder recorder;
};

bool Near(glm::vec3 a, glm::vec3 b) {
    // Compares each component on its own, with room for float rounding.
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST_F(SceneTest, ReparentingKeepsWorldPlacementOnlyWhenAsked) {
    GameObject& parent = GetScene().CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});

    GameObject& kept = GetScene().CreateObject("kept");
    kept.GetTransform().SetPosition({10, 0, 4});
    // Keeping the world placement means new local values: here position (-2, 0, 0) and scale 0.5
    // undo the parent's offset, yaw and doubling.
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_TRUE(Near(kept.GetTransform().Position(), {10, 0, 4}));
    EXPECT_TRUE(Near(kept.GetTransform().LossyScale(), {1, 1, 1}));

    GameObject& local = GetScene().CreateObject("local");
    local.GetTransform().SetPosition({0, 0, 1});
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_TRUE(Near(local.GetTransform().LocalPosition(), {0, 0, 1}));
    // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
    EXPECT_TRUE(Near(local.GetTransform().Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(local.GetTransform().Forward(), {1, 0, 0}));
}

TEST_F(SceneTest, WorldValuesFollowEveryChangeOfTheChainWhateverWasReadBetween) {
    // A change marks the sub-tree once and a second change before any read stops at the
    // mark; a read of any one world value (or of the version) must end that, or the next
    // change would leave stale values below.
    enum class Read { Position, Rotation, Scale, Version };
    for (const Read read : {Read::Position, Read::Rotation, Read::Scale, Read::Version}) {
        SCOPED_TRACE(static_cast<int>(read));
        GameObject& root = GetScene().CreateObject("root");
        GameObject& arm = GetScene().CreateObject("arm", &root.GetTransform());
        GameObject& hand = GetScene().CreateObject("hand", &arm.GetTransform());
        Transform& leaf = hand.GetTransform();
        arm.GetTransform().SetLocalPosition({0, 1, 0});
        leaf.SetLocalPosition({0, 0, 2});
        // This read also clears the marks left by the setup above, so the changes below start from
        // a clean chain.
        const uint32_t version = leaf.Version();

        root.GetTransform().SetLocalEulerAngles({0, 90, 0});
        root.GetTransform().SetLocalPosition({5, 0, 0}); // no read between: one walk
        uint32_t seen = version;
        switch (read) {
            // In root space the leaf is at (0, 1, 2); yaw 90 turns that to (2, 1, 0), and the
            // root's x = 5 makes it (7, 1, 0).
            case Read::Position: EXPECT_TRUE(Near(leaf.Position(), {7, 1, 0})); break;
            case Read::Rotation: EXPECT_NEAR(leaf.EulerAngles().y, 90.0f, 1e-3f); break;
            case Read::Scale: EXPECT_TRUE(Near(leaf.LossyScale(), {1, 1, 1})); break;
            case Read::Version:
                seen = leaf.Version();
                EXPECT_NE(seen, version);
                break;
        }
        root.GetTransform().SetLocalScale({2, 2, 2});
        root.GetTransform().SetLocalEulerAngles({0, 180, 0});
        if (read == Read::Version) {
            EXPECT_NE(leaf.Version(), seen) << "a physics world would miss the second change";
        }
        // Scale 2 makes the offset (0, 2, 4), yaw 180 turns it to (0, 2, -4), and the root still
        // stands at x = 5.
        EXPECT_TRUE(Near(leaf.Position(), {5, 2, -4}));
        EXPECT_NEAR(leaf.EulerAngles().y, 180.0f, 1e-3f);
        EXPECT_TRUE(Near(leaf.LossyScale(), {2, 2, 2}));

        // A child placed under a marked parent without a read follows the parent's next move.
        root.GetTransform().SetLocalPosition({0, 0, 0});
        GameObject& late = GetScene().CreateObject("late");
        late.GetTransform().SetLocalPosition({1, 0, 0});
        late.GetTransform().SetParent(&leaf, false);
        root.GetTransform().SetLocalPosition({0, 0, 10});
        // Seen from the root the child is at (1, 1, 2): doubled (2, 2, 4), turned (-2, 2, -4),
        // then moved by z = 10.
        EXPECT_TRUE(Near(late.GetTransform().Position(), {-2, 2, 6}));
        // Takes the whole chain away, the late child included, so the next kind of read begins
        // with new objects.
        GetScene().Destroy(&root);
        Tick();
    }
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
    for (const glm::vec3 angles :
         {glm::vec3(0, 0, 0), glm::vec3(30, 45, 0), glm::vec3(10, 200, 15), glm::vec3(0, 270, 0)}) {
        const glm::quat q = Transform::FromEuler(angles);
        const glm::quat back = Transform::FromEuler(Transform::ToEuler(q));
        // Different angles can describe the same rotation, and q and -q are equal as rotations, so
        // the quaternions are compared by the size of their dot product and not angle by angle.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
    const glm::quat look = Transform::LookRotation({1, 0, 1});
    EXPECT_TRUE(Near(Transform::ToEuler(look), {0, 45, 0}));
}

TEST_F(SceneTest, ActiveInHierarchyFollowsParentsAndNotifiesScripts) {
    GameObject& root = GetScene().CreateObject("root");
    GameObject& child = GetScene().CreateObject("child", &root.GetTransform());
    child.AddScript<Probe>(&recorder, "child");

    root.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    // The child is already inactive through its parent, so this sends no second disable. It does
    // keep the child off when the root returns, and the second enable comes only from the child's
    // own SetActive(true).
    child.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(child.ActiveInHierarchy());
    child.SetActive(true);
    EXPECT_EQ(recorder.Calls,
              (std::vector<std::string>{"child:awake", "child:enable", "child:disable", "child:enable"}));
}

TEST_F(SceneTest, FindsScriptsInSceneOrderByExactTypeUnlessAsked) {
    GameObject& root = GetScene().CreateObject("root");
    GameObject& a = GetScene().CreateObject("a", &root.GetTransform());
    GameObject& a1 = GetScene().CreateObject("a1", &a.GetTransform());
    GameObject& b = GetScene().CreateObject("b", &root.GetTransform());
    Probe& p1 = a1.AddScript<Probe>();
    Probe& p2 = b.AddScript<Probe>();
    OtherProbe& derived = a.AddScript<OtherProbe>();
    b.SetActive(false);

    std::vector<Probe*> active;
    // By default inactive objects are left out and the type must match exactly, which drops b and
    // the OtherProbe on a.
    root.GetScriptsInChildren(active);
    EXPECT_EQ(active, (std::vector<Probe*>{&p1}));

    std::vector<Probe*> all;
    root.GetScriptsInChildren(all, true, TypeMatch::Derived);
    // Depth first, a parent before its children: a, then a1 below it, then its sibling b. Going
    // level by level would put b before a1.
    EXPECT_EQ(all, (std::vector<Probe*>{&derived, &p1, &p2}));
}

TEST_F(SceneTest, CopyRemapsReferencesInsideTheTemplateOnly) {
    GameObject& outside = GetScene().CreateObject("outside");
    GameObject& templ = GetScene().CreateObject("template");
    templ.GetTransform().SetLocalPosition({1, 2, 3});
    GameObject& muzzle = GetScene().CreateObject("muzzle", &templ.GetTransform());
    Probe& head = templ.AddScript<Probe>();
    Probe& tail = muzzle.AddScript<Probe>();
    head.Target = &muzzle.GetTransform();
    head.Partner = &tail;
    // Points out of the template, so the copy must keep this very pointer, unlike the two
    // references above.
    tail.Target = &outside.GetTransform();
    templ.SetActive(false);

    GameObject& parent = GetScene().CreateObject("parent");
    parent.GetTransform().SetPosition({100, 0, 0});
    GameObject* copy = GetScene().Instantiate(templ, &parent.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf());
    // The template's local position is kept under the new parent, so the parent's x = 100 does not
    // leak into it.
    EXPECT_TRUE(Near(copy->GetTransform().LocalPosition(), {1, 2, 3}));

    auto* copiedHead = copy->GetScript<Probe>();
    Transform* copiedMuzzle = copy->GetTransform().Find("muzzle");
    ASSERT_NE(copiedHead, nullptr);
    ASSERT_NE(copiedMuzzle, nullptr);
    EXPECT_EQ(copiedHead->Target, copiedMuzzle);
    EXPECT_EQ(copiedHead->Partner, copiedMuzzle->Owner().GetScript<Probe>());
    EXPECT_EQ(copiedMuzzle->Owner().GetScript<Probe>()->Target, &outside.GetTransform());
}

TEST_F(SceneTest, DestroyHappensAtEndOfFrameOrAfterDelay) {
    GameObject& now = GetScene().CreateObject("now");
    GameObject& child = GetScene().CreateObject("child", &now.GetTransform());
    child.AddScript<Probe>(&recorder, "child");
    GameObject& later = GetScene().CreateObject("later");
    Ref<GameObject> nowRef(&now);
    Ref<GameObject> laterRef(&later);

    GetScene().Destroy(&now);
    GetScene().Destroy(&later, 0.5f);
    EXPECT_TRUE(nowRef); // still there for the rest of the frame
    Tick();
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(recorder.Calls.back(), "child:destroy");
    Tick(28);
    // With the tick above, 29 have passed and the object must still be there; by the 31st it must
    // be gone. The half second may therefore run out on either of the two ticks between, which
    // leaves room for rounding.
    EXPECT_TRUE(laterRef);
    Tick(2);
    EXPECT_FALSE(laterRef);
    // The child counts too: destroying its parent took it along.
    EXPECT_EQ(GetScene().ObjectCount(), 0u);
}

TEST_F(SceneTest, EngineUpdatesOnlyActiveScriptsThatAskForThem) {
    GameObject& object = GetScene().CreateObject("ticker");
    Ticker& ticker = object.AddScript<Ticker>();
    Tick(3);
    object.SetActive(false);
    Tick(2);
    object.SetActive(true);
    Tick();
    EXPECT_EQ(ticker.Starts, 1);
    // Three ticks before the pause and one after it; the two while inactive do not count. Start
    // ran once, as reactivation does not repeat it.
    EXPECT_EQ(ticker.Updates, 4);
}

} // namespace
} // namespace maskfire
