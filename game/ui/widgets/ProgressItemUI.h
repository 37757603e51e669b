#pragma once

#include "game/ui/hud/GameParamUI.h"

#include <memory>

namespace maskfire {

class BigNumber;
class Progress;

// A widget bound to a progress that redraws itself whenever the progress (or the level of its
// target parameter) changes. The owner calls Destroy before the progress goes away.
class ProgressItemUI : public GameParamUI {
public:
    ProgressItemUI() = default;
    // A copy is not bound.
    ProgressItemUI(const ProgressItemUI& other) : GameParamUI(other) {}
    ~ProgressItemUI() override;

    Progress* GetProgress() const { return _progress; }

    // Binds (a null progress is logged and changes nothing); an earlier binding is released first.
    virtual void SetProgress(Progress* progress);
    // Releases the binding.
    virtual void Destroy();
    virtual void Redraw() {}

protected:
    bool IsBound() const { return _progress != nullptr; }
    // The bound progress's fraction, 0 without one.
    float Fraction() const;

private:
    Progress* _progress = nullptr;
    std::weak_ptr<BigNumber> _levelSource; // the target parameter whose level changes redraw
};

} // namespace maskfire
