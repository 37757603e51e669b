/*
 * Tests the pool of reusable script copies and the registry of templates it can copy from. A test
 * creates templates, publishes them as a resource or hands one to Spawn, then takes copies with
 * Pop and returns them with PushToPool, checking identity, order and idle counts. Pool, registry
 * and resources are static state, so the fixture resets them around each test.
 */
#include "framework/tools/Pool.h"
#include "framework/tools/TemplateRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

namespace maskfire {
namespace {

class Bullet : public BaseBehaviour {
public:
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    int Kind = 0;
};
class FastBullet : public Bullet {
public:
    // CloneOf receives *this with the type of the enclosing class. With only the inherited
    // override it would be given a Bullet, so each concrete class repeats the line.
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
};
class Coin : public BaseBehaviour {
public:
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
};

class PoolTest : public test::EngineFixture {
protected:
    void SetUp() override {
        Resources::Reset();
        TemplateRegistry::Reset();
        _templates = &GetScene().CreateObject("~Templates");
        // Templates stay inactive in the hierarchy through this parent, while their own active
        // flag is left alone.
        _templates->SetActive(false);
        Pool::Init(nullptr);
    }
    void TearDown() override {
        // The static holders are emptied before the base fixture is torn down, so they do not keep
        // pointers to scene objects past that point.
        Pool::Reset();
        TemplateRegistry::Reset();
        Resources::Reset();
        EngineFixture::TearDown();
    }

    template <typename T>
    T& MakeTemplate(const std::string& name, int kind = 0) {
        T& script = GetScene().CreateObject(name, &_templates->GetTransform()).AddScript<T>();
        // Coin has no Kind, so the assignment must be discarded at compile time for it.
        if constexpr (std::is_base_of_v<Bullet, T>) {
            script.Kind = kind;
        }
        return script;
    }

    // Instance finds the registry under this resource name. Until a test calls this, there is none
    // to find.
    void PublishRegistry(std::vector<Ref<BaseBehaviour>> templates) {
        Resources::Add("TemplateRegistry", std::make_shared<TemplateRegistry>(std::move(templates)));
    }

    GameObject* _templates = nullptr;
};

TEST_F(PoolTest, RegistryGroupsRepeatedTypesAndMatchesExactly) {
    Bullet& first = MakeTemplate<Bullet>("a", 1);
    Bullet& second = MakeTemplate<Bullet>("b", 2);
    FastBullet& fast = MakeTemplate<FastBullet>("fast");
    Ref<BaseBehaviour> missing;
    {
        Ref<BaseBehaviour> gone(&GetScene().CreateObject("gone").AddScript<Coin>());
        missing = gone;
    }
    // The Coin is destroyed and a tick run before publishing, so the registry receives a reference
    // whose target is gone, not one that was never set.
    GetScene().Destroy(missing.Get()->Owner());
    Tick();
    // The capture must exist before the registry is published and first used, or the error about
    // the dead entry would be missed.
    LogCapture log;
    PublishRegistry({&first, missing, &second, &fast});

    EXPECT_EQ(TemplateRegistry::LoadTemplate<Bullet>(), &first);
    // Both Bullet templates are kept in the order given. The FastBullet is not among them although
    // it derives from Bullet, because lookup goes by exact type.
    EXPECT_EQ(TemplateRegistry::LoadAllTemplates<Bullet>(), (std::vector<Bullet*>{&first, &second}));
    EXPECT_EQ(TemplateRegistry::LoadTemplate<FastBullet>(), &fast);
    EXPECT_FALSE(TemplateRegistry::HasTemplate<Coin>());
    EXPECT_EQ(TemplateRegistry::LoadTemplate<Bullet>([](const Bullet& b) { return b.Kind == 2; }), &second);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefabs asset has null entries"));
}

TEST_F(PoolTest, MissingRegistryIsTriedAgainOnNextUse) {
    // A failed lookup must not be remembered as final: the same call succeeds once something is
    // published, even a registry without templates.
    EXPECT_EQ(TemplateRegistry::Instance(), nullptr);
    PublishRegistry({});
    EXPECT_NE(TemplateRegistry::Instance(), nullptr);
}

TEST_F(PoolTest, PopTakesTheLastReturnedThenMakesANewActiveCopy) {
    Bullet& templ = MakeTemplate<Bullet>("bullet");
    Pool::Spawn<Bullet>(&templ, 5);
    EXPECT_EQ(Pool::GetPoolCount<Bullet>(), 5u);
    GameObject& parent = GetScene().CreateObject("projectiles");

    std::vector<Bullet*> taken;
    // Five idle copies exist, so rounds 0 to 4 empty the pool and round 5 has to make a copy. The
    // false argument leaves a reused copy inactive but does not affect the new one.
    for (int i = 0; i < 6; ++i) {
        taken.push_back(Pool::Pop<Bullet>(&parent.GetTransform(), false));
        ASSERT_NE(taken.back(), nullptr);
    }
    EXPECT_EQ(Pool::GetPoolCount<Bullet>(), 0u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(taken[static_cast<size_t>(i)]->Owner()->ActiveSelf());
    }
    EXPECT_TRUE(taken[5]->Owner()->ActiveSelf()); // copied from the bucket's source: always active

    // Returned last, taken first; it comes back reset under the new parent.
    taken[2]->transform()->SetLocalPosition({5, 5, 5});
    taken[2]->transform()->SetLocalScale({3, 3, 3});
    // All six go back, including the one made on demand, so the count rises from 0 to 6. The
    // vector is emptied so that the caller keeps no pointers to idle copies.
    Pool::PushAllToPoolAndClear(taken);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(Pool::GetPoolCount<Bullet>(), 6u);
    Bullet* again = Pool::Pop<Bullet>(&parent.GetTransform(), true);
    Pool::PushToPool(again);
    EXPECT_EQ(Pool::Pop<Bullet>(&parent.GetTransform()), again);
    EXPECT_EQ(again->transform()->Parent(), &parent.GetTransform());
    EXPECT_TRUE(again->Owner()->ActiveInHierarchy());
}

TEST_F(PoolTest, IdleCopiesComeBackLastInFirstOut) {
    Bullet& templ = MakeTemplate<Bullet>("bullet");
    // A count of zero makes no idle copies but still gives the pool a source, from which each Pop
    // below makes a new one.
    Pool::Spawn<Bullet>(&templ, 0);
    std::vector<Bullet*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(Pool::Pop<Bullet>(nullptr));
    }
    // Returned in the order 1, 0, 2, they come out as 2, then 0. Copy 2 is then put back on top of
    // 1, so the last two are 2 and 1.
    Pool::PushToPool(made[1]);
    Pool::PushToPool(made[0]);
    Pool::PushToPool(made[2]);
    EXPECT_EQ(Pool::Pop<Bullet>(nullptr), made[2]);
    EXPECT_EQ(Pool::Pop<Bullet>(nullptr), made[0]);
    Pool::PushToPool(made[2]);
    EXPECT_EQ(Pool::Pop<Bullet>(nullptr), made[2]);
    EXPECT_EQ(Pool::Pop<Bullet>(nullptr), made[1]);
    EXPECT_EQ(Pool::GetPoolCount<Bullet>(), 0u);
}

TEST_F(PoolTest, CopyGivenBackTwiceIsIdleOnce) {
    Bullet& templ = MakeTemplate<Bullet>("bullet");
    Pool::Spawn<Bullet>(&templ, 0);
    Bullet* bullet = Pool::Pop<Bullet>(nullptr);
    Pool::PushToPool(bullet);
    // The capture starts after the first return, so the error can come only from the second one.
    // Were the copy listed twice, the next two Pops would give it to two owners.
    LogCapture log;
    Pool::PushToPool(bullet);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to push obj that is already in pool"));
    EXPECT_EQ(Pool::GetPoolCount<Bullet>(), 1u);
    Bullet* first = Pool::Pop<Bullet>(nullptr);
    Bullet* second = Pool::Pop<Bullet>(nullptr);
    EXPECT_EQ(first, bullet);
    EXPECT_NE(second, bullet); // a new copy, not the same one for a second owner
}

TEST_F(PoolTest, ReturnedCopyComesBackAtZeroAndUnitScale) {
    Bullet& templ = MakeTemplate<Bullet>("bullet");
    Pool::Spawn<Bullet>(&templ, 1);
    Bullet* bullet = Pool::Pop<Bullet>(nullptr);
    bullet->transform()->SetLocalPosition({5, 5, 5});
    bullet->transform()->SetLocalScale({3, 3, 3});
    Pool::PushToPool(bullet);
    GameObject& parent = GetScene().CreateObject("other");
    Bullet* again = Pool::Pop<Bullet>(&parent.GetTransform());
    // The local values are read only after the next Pop, so callers may rely on a reset copy at
    // that point but not on whether the return or the Pop resets it.
    EXPECT_EQ(again, bullet);
    EXPECT_EQ(again->transform()->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(again->transform()->LocalScale(), glm::vec3(1.0f));
}

TEST_F(PoolTest, PredicateThatNoIdleCopySatisfiesCopiesAMatchingTemplate) {
    Bullet& slow = MakeTemplate<Bullet>("slow", 1);
    Bullet& heavy = MakeTemplate<Bullet>("heavy", 2);
    PublishRegistry({&slow, &heavy});
    // Without a template argument the source comes from the registry, and both idle copies are of
    // Kind 1. The predicate rejects them, so Pop copies the heavy template and the idle count
    // stays at 2.
    Pool::Spawn<Bullet>(2, nullptr);
    const auto heavyOnly = [](const Bullet& b) { return b.Kind == 2; };
    Bullet* made = Pool::Pop<Bullet>(nullptr, true, heavyOnly);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Kind, 2);
    EXPECT_EQ(Pool::GetPoolCount<Bullet>(), 2u);
}

TEST_F(PoolTest, FailuresAreLoggedAndAnsweredWithNone) {
    LogCapture log;
    PublishRegistry({});
    // The registry exists but is empty, so there is nothing to copy. Spawn logs this and makes
    // nothing, and the later Pop returns null, which callers have to check for.
    Pool::Spawn<Coin>(3, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no prefab of type Coin"));
    Pool::PushToPool<Coin>(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Trying to push null obj"));
    EXPECT_EQ(Pool::Pop<Coin>(nullptr), nullptr);
    EXPECT_EQ(EngineExtensionMethods::Copy<Coin>(nullptr, nullptr), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Null prefab"));
}

} // namespace
} // namespace maskfire
