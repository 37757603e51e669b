/*
 * Exercises the static model registry, the components a model carries and the container that runs
 * child models. Probe models and components append their calls to one shared list, and the tests
 * compare that list to prove the order of starts, updates and ends. The registry holds one model
 * per exact type at a fixed position, and starts and updates follow those positions. A model
 * passes its calls on to its components through the base class, while a container drives its
 * children and treats its own components differently.
 */
#include "framework/model/Models.h"
#include "framework/model/ModelsContainer.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace maskfire {
namespace {

// Shared by all probes and emptied before each test of the fixture. Some tests also empty it
// halfway, so that a comparison covers only the calls made since.
std::vector<std::string> g_calls;

// Start logs the model before the base class starts the components, so a model's entry precedes
// theirs. The text comes from the object's real type: a DerivedModel logs "start:DerivedModel"
// through this same code.
class CountingModel : public BaseModel {
public:
    BaseModel& Init() override {
        Initialized = true;
        return *this;
    }
    void Update(float deltaTime) override {
        ++Updates;
        BaseModel::Update(deltaTime);
    }
    BaseModel& Start() override {
        g_calls.push_back("start:" + ToString());
        return BaseModel::Start();
    }
    bool Initialized = false;
    int Updates = 0;
};
// Adds no behaviour; it exists to be a separate type, because the registry tells models apart by
// type.
class DerivedModel : public CountingModel {};
class OtherModel : public CountingModel {};

// Each subclass supplies its own name and, more importantly, its own type, since a model accepts
// only one component of a given exact type.
class TracingComponent : public BaseComponent {
public:
    TracingComponent(BaseModel& model, std::string name) : BaseComponent(model), _name(std::move(name)) {}
    void Start() override { g_calls.push_back("start:" + _name); }
    void Update(float) override { g_calls.push_back("update:" + _name); }
    void End() override { g_calls.push_back("end:" + _name); }

private:
    std::string _name;
};
class MoveComponent : public TracingComponent {
public:
    explicit MoveComponent(BaseModel& model) : TracingComponent(model, "move") {}
};
class AttackComponent : public TracingComponent {
public:
    explicit AttackComponent(BaseModel& model) : TracingComponent(model, "attack") {}
};

// Adds another component while the walk is running: the same walk must visit it.
class SpawningComponent : public TracingComponent {
public:
    explicit SpawningComponent(BaseModel& model) : TracingComponent(model, "spawner") {}
    void Update(float deltaTime) override {
        TracingComponent::Update(deltaTime);
        // Runs on every update, but only the first one adds anything; later ones are refused
        // because the model already has an AttackComponent.
        Model().AddComponent(std::make_shared<AttackComponent>(Model()));
    }
};

class ModelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is static, so models left by other tests in this process would otherwise
        // take part in the starts and updates counted here.
        Models::Clear();
        g_calls.clear();
    }
    void TearDown() override { Models::Clear(); }
};

TEST_F(ModelsTest, GetAcceptsSubtypesWhileHasIsExact) {
    // The first flag allows replacing a model already registered under this type, the second runs
    // Init on the new one.
    auto* derived = Models::Add<DerivedModel>(false, true);
    // Get has no CountingModel entry to return and settles for the registered subtype. Has looks
    // for the exact type alone, so a false from Has does not mean that Get returns null.
    EXPECT_EQ(Models::Get<CountingModel>(), derived);
    EXPECT_FALSE(Models::Has<CountingModel>());
    EXPECT_TRUE(Models::Has<DerivedModel>());
    EXPECT_EQ(Models::Get<OtherModel>(), nullptr);
}

TEST_F(ModelsTest, SecondRegistrationKeepsTheFirstInPlace) {
    LogCapture log;
    auto* first = Models::Add<CountingModel>(false, true);
    auto* other = Models::Add<OtherModel>(false, false);
    // A refused registration returns null and not the existing model, so callers that chain on the
    // result have to check it.
    EXPECT_EQ(Models::Add<CountingModel>(false, true), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Model of type CountingModel is already added to Models"));
    EXPECT_TRUE(first->Initialized);
    EXPECT_FALSE(other->Initialized);

    Models::Start();
    // The refused call neither moved the first model behind the other one nor added a second
    // entry.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start:CountingModel", "start:OtherModel"}));
    Models::Update(0.1f);
    EXPECT_EQ(first->Updates, 1);
}

TEST_F(ModelsTest, InitRunsBeforeTheModelIsRegistered) {
    class Probe : public BaseModel {
    public:
        BaseModel& Init() override {
            SawItself = Models::Has<Probe>();
            return *this;
        }
        // Starts as true so that the test also fails if Init is never called.
        bool SawItself = true;
    };
    auto* probe = Models::Add<Probe>(false, true);
    EXPECT_FALSE(probe->SawItself);
}

// The counting model holds the first position and the other model the second. Removal empties the
// first, the derived model moves into it and therefore starts before the older one. The list has
// no "end:move", which shows that the removed model's component was not ended.
TEST_F(ModelsTest, RemoveNeverEndsAndFreesThePositionForTheNextRegistration) {
    auto counting = std::make_shared<CountingModel>();
    counting->AddComponent(std::make_shared<MoveComponent>(*counting));
    Models::Add<CountingModel>(counting, false, false);
    Models::Add<OtherModel>(false, false);
    EXPECT_EQ(Models::Remove<CountingModel>(counting), counting);
    // Nothing is registered under this type any more, so a repeated removal is harmless and
    // returns null.
    EXPECT_EQ(Models::Remove<CountingModel>(counting), nullptr);
    Models::Add<DerivedModel>(false, false);
    Models::Start();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start:DerivedModel", "start:OtherModel"}));
}

// Logs its Start and Update under its name.
template <char NAME>
class OrderProbe : public BaseModel {
public:
    BaseModel& Start() override {
        g_calls.push_back(std::string("start:") + NAME);
        return *this;
    }
    void Update(float) override { g_calls.push_back(std::string("update:") + NAME); }
};

TEST_F(ModelsTest, StartAndEveryUpdateFollowRegistrationOrder) {
    // Each letter makes its own type and so its own registry entry. The letters are added out of
    // alphabetical order, so sorting by name could not pass for registration order.
    Models::Add<OrderProbe<'c'>>(false, false);
    Models::Add<OrderProbe<'a'>>(false, false);
    auto b = std::make_shared<OrderProbe<'b'>>();
    Models::Add<OrderProbe<'b'>>(b, false, false);
    Models::Add<OrderProbe<'d'>>(false, false);
    Models::Remove<OrderProbe<'b'>>(b);
    Models::Add<OrderProbe<'e'>>(false, false); // takes the freed position of b

    EXPECT_EQ(Models::Keys(), (std::vector<std::type_index>{typeid(OrderProbe<'c'>), typeid(OrderProbe<'a'>),
                                                            typeid(OrderProbe<'e'>), typeid(OrderProbe<'d'>)}));
    // The second update shows that the order does not change between walks: c, a, e, d each time.
    Models::Start();
    Models::Update(0.1f);
    Models::Update(0.1f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"start:c", "start:a", "start:e", "start:d", "update:c", "update:a", "update:e",
                                        "update:d", "update:c", "update:a", "update:e", "update:d"}));
}

TEST_F(ModelsTest, ReplacedAndRemovedModelsStayAliveForTheirCallers) {
    auto first = std::make_shared<CountingModel>();
    // Watches the model's lifetime without prolonging it. The owning pointer is moved into the
    // registry on the next line, so from then on nothing in this test keeps the model alive.
    const std::weak_ptr<CountingModel> watchFirst = first;
    Models::Add<CountingModel>(std::move(first), false, false);
    CountingModel* held = Models::Get<CountingModel>(); // a caller keeps this

    // Replaces the first model while a raw pointer to it is still in use. The old object is set
    // aside instead of destroyed, which keeps that pointer valid and also means the new model
    // cannot reuse its address.
    CountingModel* second = Models::Add<CountingModel>(true, false);
    ASSERT_NE(second, held);
    EXPECT_FALSE(watchFirst.expired());
    Models::Update(0.1f);
    EXPECT_EQ(held->Updates, 0); // out of the registry: no longer updated
    EXPECT_EQ(second->Updates, 1);

    auto other = std::make_shared<OtherModel>();
    const std::weak_ptr<OtherModel> watchOther = other;
    Models::Add<OtherModel>(std::move(other), false, false);
    // The entry is found by type, so it is removed even though the argument is null; the return
    // value only hands back what was passed in. Null here therefore does not prove that nothing
    // was removed.
    EXPECT_EQ(Models::Remove<OtherModel>(std::shared_ptr<OtherModel>{}), nullptr); // the caller passed none
    EXPECT_FALSE(Models::Has<OtherModel>());
    EXPECT_FALSE(watchOther.expired());

    // Clearing is what finally releases models that were replaced or removed, so raw pointers to
    // them are valid only up to this point.
    Models::Clear();
    EXPECT_TRUE(watchFirst.expired());
    EXPECT_TRUE(watchOther.expired());
}

// The model drops its own registration in the middle of its Update. If the registry released it at
// once, the write to Finished would touch a destroyed object.
TEST_F(ModelsTest, ModelReplacingItselfDuringItsUpdateFinishesTheUpdate) {
    class Replacing : public BaseModel {
    public:
        void Update(float) override {
            Models::Add<Replacing>(true, false);
            Finished = true; // still this object: it must not have been destroyed
        }
        bool Finished = false;
    };
    auto model = std::make_shared<Replacing>();
    const std::weak_ptr<Replacing> watch = model;
    Models::Add<Replacing>(std::move(model), false, false);
    Models::Update(0.1f);
    // The later lines lock the weak pointer and use the result, so the test must stop here if the
    // model is gone.
    ASSERT_FALSE(watch.expired());
    EXPECT_TRUE(watch.lock()->Finished);
    EXPECT_NE(Models::Get<Replacing>(), watch.lock().get());
}

TEST_F(ModelsTest, ComponentsMatchByExactType) {
    CountingModel model;
    LogCapture log;
    auto move = model.AddComponent(std::make_shared<MoveComponent>(model));
    model.AddComponent(std::make_shared<AttackComponent>(model));
    auto duplicate = std::make_shared<MoveComponent>(model);
    // The refused component is returned as if it had been added, so the result does not tell
    // success from refusal; only the log and the component count do.
    EXPECT_EQ(model.AddComponent(duplicate), duplicate);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CountingModel already has component of type MoveComponent"));

    EXPECT_EQ(model.Components().size(), 2u);
    EXPECT_EQ(model.GetComponent<MoveComponent>(), move.get());
    // MoveComponent derives from TracingComponent, yet a lookup by the base type finds nothing.
    // This differs from Models::Get, which accepts subtypes.
    EXPECT_EQ(model.GetComponent<TracingComponent>(), nullptr);

    EXPECT_EQ(model.RemoveComponent<MoveComponent>(), move);
    EXPECT_EQ(model.RemoveComponent<MoveComponent>(), nullptr);
    EXPECT_TRUE(g_calls.empty()); // removal does not end
    // Unlike removing a single component, removing all of them ends each one. Only "attack" is
    // logged, because the move component had already left.
    model.RemoveAllComponents();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"end:attack"}));
    EXPECT_TRUE(model.Components().empty());
}

TEST_F(ModelsTest, UpdateVisitsComponentsAddedDuringTheWalk) {
    CountingModel model;
    model.AddComponent(std::make_shared<SpawningComponent>(model));
    // A single update yields both entries, so the walk must cope with its list growing under it;
    // one that fixed the end or kept iterators beforehand would break.
    model.Update(0.1f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update:spawner", "update:attack"}));
}

// The container is itself a model with components. Start runs the children first and its own
// components last, even while paused; Update skips the children when paused and does not reach its
// own components in either state.
TEST_F(ModelsTest, PausedContainerUpdatesNoChildButStartsThemAll) {
    ModelsContainer<CountingModel> container;
    container.AddComponent(std::make_shared<MoveComponent>(container));
    CountingModel& a = container.Create(true);
    CountingModel& b = container.Create(false);
    EXPECT_TRUE(a.Initialized);
    EXPECT_FALSE(b.Initialized);

    container.Paused = true;
    container.Start();
    container.Update(0.1f);
    EXPECT_EQ(a.Updates, 0);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"start:CountingModel", "start:CountingModel", "start:move"}));

    container.Paused = false;
    g_calls.clear();
    container.Update(0.1f);
    EXPECT_EQ(a.Updates, 1);
    EXPECT_EQ(b.Updates, 1);
    EXPECT_TRUE(g_calls.empty()); // the container's own components are not updated

    b.Updates = 5;
    // Get returns a pointer to a match, while Where yields references to all of them. After one
    // update a stands at 1 and b was set to 5, so each predicate fits exactly one child.
    EXPECT_EQ(container.Get([](const CountingModel& m) { return m.Updates == 5; }), &b);
    int matches = 0;
    for (CountingModel& model : container.Where([](const CountingModel& m) { return m.Updates == 1; })) {
        EXPECT_EQ(&model, &a);
        ++matches;
    }
    EXPECT_EQ(matches, 1);
}

// Keeps the base Update: a container runs its components itself.
class PlainModel : public BaseModel {};
// A child of a plain container's type that has its own Update: that Update must still run.
class LoudModel : public PlainModel {
public:
    void Update(float deltaTime) override {
        g_calls.push_back("loud");
        // The base Update is what runs this model's components, so "loud" comes before them in the
        // list.
        BaseModel::Update(deltaTime);
    }
};
class ComponentA : public TracingComponent {
public:
    explicit ComponentA(BaseModel& model) : TracingComponent(model, "a") {}
};
class ComponentB : public TracingComponent {
public:
    explicit ComponentB(BaseModel& model) : TracingComponent(model, "b") {}
};
class ComponentC : public TracingComponent {
public:
    explicit ComponentC(BaseModel& model) : TracingComponent(model, "c") {}
};

TEST_F(ModelsTest, ContainerRunsChildrenComponentsInOrderThroughAddsAndRemovals) {
    ModelsContainer<PlainModel> container;
    PlainModel& plain = container.Create(false);
    // More components than the model holds inline, so the list spills over and back.
    plain.AddComponent(std::make_shared<MoveComponent>(plain));
    plain.AddComponent(std::make_shared<AttackComponent>(plain));
    plain.AddComponent(std::make_shared<ComponentA>(plain));
    plain.AddComponent(std::make_shared<ComponentB>(plain));
    plain.AddComponent(std::make_shared<SpawningComponent>(plain)); // adds an attack: refused, logged
    auto loud = std::make_shared<LoudModel>();
    loud->AddComponent(std::make_shared<ComponentC>(*loud));
    // Pushed straight into the list because Create makes children of the container's own type, and
    // this one has to be a subtype.
    container.All.push_back(loud);

    LogCapture log;
    container.Update(0.1f);
    // Children run in list order and components in the order they were added. The refused second
    // attack leaves no trace here.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"update:move", "update:attack", "update:a", "update:b",
                                                 "update:spawner", "loud", "update:c"}));

    g_calls.clear();
    // Takes out one component from the middle and the last one, then appends another: move,
    // attack, a, b, spawner becomes move, a, b, c. The survivors keep their order.
    plain.RemoveComponent<AttackComponent>();
    plain.RemoveComponent<SpawningComponent>();
    plain.AddComponent(std::make_shared<ComponentC>(plain));
    container.Update(0.1f);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"update:move", "update:a", "update:b", "update:c", "loud", "update:c"}));

    g_calls.clear();
    plain.RemoveAllComponents();
    // Removing all components logged their ends, which must not mix with the update calls compared
    // next.
    g_calls.clear();
    container.Update(0.1f);
    // A child without components stays in the container and simply contributes nothing.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"loud", "update:c"}));
}

} // namespace
} // namespace maskfire
