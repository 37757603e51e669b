/*
 * Carries one tag on a scene object, so that the object can be found by its role and not by its
 * name or place.
 */
#pragma once

#include "framework/ui/BaseUIBehaviour.h"
#include "game/ui/hud/GamePlayElement.h"

#include <memory>

namespace maskfire {

// Marks an interface element for the tutorial.
class GamePlayElementUI : public BaseUIBehaviour {
public:
    GamePlayElementUI() = default;
    explicit GamePlayElementUI(GamePlayElement element) : _element(element) {}
    // Copies the tag too, so that elements cloned from a template can still be found.
    GamePlayElementUI(const GamePlayElementUI& other) : BaseUIBehaviour(other), _element(other._element) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    GamePlayElement Element() const { return _element; }
    // Scene data.
    void SetElement(GamePlayElement element) { _element = element; }

private:
    GamePlayElement _element = GamePlayElement::None;
};

} // namespace maskfire
