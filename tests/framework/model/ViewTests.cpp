/*
 * Checks how a model takes a view from the pool, binds it to itself and gives it back. A template
 * script is first registered with the pool; spawning then links model and view both ways, and
 * destroying the view undoes the link and returns it to the pool.
 */
#include "framework/model/ModelWithView.h"
#include "framework/model/Models.h"
#include "framework/model/ViewWithModel.h"
#include "framework/tools/Pool.h"
#include "tests/support/EngineFixture.h"

namespace maskfire {
namespace {

// The view's base names the model and the model's base names the view, so one of the two has to be
// declared ahead.
class UnitLike;

class UnitLikeView : public ViewWithModel<UnitLike> {
public:
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void Init() override { ++Inits; }
    void StartMe() override { ++Starts; }
    int Inits = 0;
    int Starts = 0;
};

class UnitLike : public ModelWithView<UnitLikeView> {};

class ViewTest : public test::EngineFixture {
protected:
    void SetUp() override { Pool::Init(nullptr); }
    // The pool is emptied before the base teardown, because its views come from objects of the
    // fixture's scene.
    void TearDown() override {
        Pool::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(ViewTest, BindingAndGivingBackAView) {
    GameObject& templ = GetScene().CreateObject("view");
    Pool::Spawn(&templ.AddScript<UnitLikeView>(), 1);
    UnitLike unit;
    unit.DestroyView(false); // nothing to give back
    EXPECT_EQ(unit.View(), nullptr);

    GameObject& parent = GetScene().CreateObject("units");
    unit.SpawnView(&parent.GetTransform());
    UnitLikeView* view = unit.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Model(), &unit);
    EXPECT_EQ(view->Inits, 1);
    EXPECT_EQ(unit.GetViewTransform(), view->transform());
    unit.Start();
    EXPECT_EQ(view->Starts, 1);

    Transform* lastTransform = unit.GetViewTransform();
    unit.DestroyView(false);
    EXPECT_EQ(unit.View(), nullptr);
    // The model still hands out the transform of the view it gave back, so a non-null transform
    // does not mean that a view is bound.
    EXPECT_EQ(unit.GetViewTransform(), lastTransform);
    EXPECT_EQ(view->Model(), nullptr);
    EXPECT_EQ(Pool::GetPoolCount<UnitLikeView>(), 1u);
}

TEST_F(ViewTest, FilteredSpawnThatFindsNothingKeepsThePreviousView) {
    GameObject& templ = GetScene().CreateObject("view");
    Pool::Spawn(&templ.AddScript<UnitLikeView>(), 1);
    UnitLike unit;
    unit.SpawnView(nullptr);
    UnitLikeView* first = unit.View();
    // The filter rejects every view. The call returns null, but the model stays bound to its
    // earlier view.
    EXPECT_EQ(unit.SpawnView(nullptr, true, [](const UnitLikeView&) { return false; }), nullptr);
    EXPECT_EQ(unit.View(), first);
}

TEST_F(ViewTest, CachedTransformIsAskedAgainWhileMissing) {
    UnitLikeView loose;
    // A script that sits on no object has no transform and must return null instead of failing.
    EXPECT_EQ(loose.transform(), nullptr);
    GameObject& object = GetScene().CreateObject("holder");
    auto& attached = object.AddScript<UnitLikeView>();
    EXPECT_EQ(attached.transform(), &object.GetTransform());
}

} // namespace
} // namespace maskfire
