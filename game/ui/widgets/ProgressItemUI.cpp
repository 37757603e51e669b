/*
 * Ties a widget to a progress through event subscriptions, so that a change calls Redraw.
 * SetProgress releases the old binding, subscribes to the new one and draws once at once; Destroy
 * undoes the subscriptions.
 */
#include "game/ui/widgets/ProgressItemUI.h"

#include "game/model/numbers/GameParam.h"
#include "game/model/numbers/GameProgress.h"
#include "platform/core/Log.h"

namespace maskfire {

ProgressItemUI::~ProgressItemUI() {
    ProgressItemUI::Destroy();
}

void ProgressItemUI::SetProgress(Progress* progress) {
    if (!progress) {
        Log::Info("Cannot set null progress");
        return;
    }
    // A second binding would leave the first one redrawing this widget with someone else's numbers.
    ProgressItemUI::Destroy();
    if (const auto* gameProgress = dynamic_cast<const GameProgress*>(progress)) {
        ParamType = gameProgress->Type();
        const std::shared_ptr<BigNumber>& target = progress->TargetNumber();
        if (auto* param = dynamic_cast<GameParam*>(target.get())) {
            param->LevelChanged.Subscribe<&ProgressItemUI::Redraw>(this);
            // Held weakly, so the widget does not keep the parameter alive; if it is gone by the
            // time of Destroy, that unsubscribe is skipped.
            _levelSource = target;
        }
    }
    _progress = progress;
    _progress->UpdatedEvent.Subscribe<&ProgressItemUI::Redraw>(this);
    Redraw();
}

void ProgressItemUI::Destroy() {
    if (!_progress) {
        return;
    }
    _progress->UpdatedEvent.Unsubscribe<&ProgressItemUI::Redraw>(this);
    if (const std::shared_ptr<BigNumber> source = _levelSource.lock()) {
        // The cast holds because _levelSource is set only after the dynamic_cast to GameParam has
        // succeeded.
        static_cast<GameParam*>(source.get())->LevelChanged.Unsubscribe<&ProgressItemUI::Redraw>(this);
    }
    _levelSource.reset();
    _progress = nullptr;
}

float ProgressItemUI::Fraction() const {
    return _progress ? _progress->ProgressValue() : 0.0f;
}

} // namespace maskfire
