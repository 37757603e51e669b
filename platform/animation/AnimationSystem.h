#pragma once

#include "platform/core/Engine.h"

#include <algorithm>
#include <vector>

namespace maskfire {

class AnimationController;
class AnimationPlayer;
class Rig;
class TwoBoneReach;

// A list of scripts stepped by a system. Scripts may come and go while it is walked (an
// animation event can disable another animated object): removal leaves a hole that is closed
// after the walk, additions are visited in the same walk.
template <typename T>
class ScriptRegistry {
public:
    void Add(T& item) {
        if (std::find(_items.begin(), _items.end(), &item) == _items.end()) {
            _items.push_back(&item);
        }
    }
    void Remove(T& item) {
        const auto at = std::find(_items.begin(), _items.end(), &item);
        if (at == _items.end()) {
            return;
        }
        if (_walking > 0) {
            *at = nullptr;
            _holes = true;
        } else {
            _items.erase(at);
        }
    }
    template <typename F>
    void ForEach(F&& f) {
        ++_walking;
        for (size_t i = 0; i < _items.size(); ++i) {
            if (T* item = _items[i]) {
                f(*item);
            }
        }
        if (--_walking == 0 && _holes) {
            std::erase(_items, nullptr);
            _holes = false;
        }
    }
    size_t Size() const { return _items.size(); }

private:
    std::vector<T*> _items;
    int _walking = 0;
    bool _holes = false;
};

// Steps animation controllers and players after the scripts' Update (events are delivered
// then), and solves aiming rigs after the scripts' LateUpdate, then the reaches (hands follow
// what the aimed body holds).
class AnimationSystem final : public EngineSystem {
public:
    AnimationSystem();
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem* Find();

    void Update(float deltaTime) override;
    void LateUpdate(float deltaTime) override;

    void Add(AnimationController& controller) { _controllers.Add(controller); }
    void Remove(AnimationController& controller) { _controllers.Remove(controller); }
    void Add(AnimationPlayer& player) { _players.Add(player); }
    void Remove(AnimationPlayer& player) { _players.Remove(player); }
    void Add(Rig& rig) { _rigs.Add(rig); }
    void Remove(Rig& rig) { _rigs.Remove(rig); }
    void Add(TwoBoneReach& reach) { _reaches.Add(reach); }
    void Remove(TwoBoneReach& reach) { _reaches.Remove(reach); }

    size_t ControllerCount() const { return _controllers.Size(); }

private:
    ScriptRegistry<AnimationController> _controllers;
    ScriptRegistry<AnimationPlayer> _players;
    ScriptRegistry<Rig> _rigs;
    ScriptRegistry<TwoBoneReach> _reaches;
};

} // namespace maskfire
