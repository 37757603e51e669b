#pragma once

namespace maskfire {

class BaseModel;

// A piece of behaviour carried by a model (a unit's movement or attack), started, updated and
// ended together with it.
class BaseComponent {
public:
    explicit BaseComponent(BaseModel& model) : _model(&model) {}
    virtual ~BaseComponent() = default;
    BaseComponent(const BaseComponent&) = delete;
    BaseComponent& operator=(const BaseComponent&) = delete;

    virtual BaseModel& Model() const { return *_model; }
    virtual void Init() {}
    virtual void Start() {}
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void FixedUpdate(float deltaTime) { (void)deltaTime; }
    virtual void End() {}

private:
    BaseModel* _model;
};

// The component of a known model type: keeps the model typed as well.
template <typename TModel>
class BaseComponentOf : public BaseComponent {
public:
    explicit BaseComponentOf(TModel& model) : BaseComponent(model), _typedModel(&model) {}

    TModel& Model() const override { return *_typedModel; }

private:
    TModel* _typedModel;
};

} // namespace maskfire
