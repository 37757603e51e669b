#pragma once

#include "game/model/numbers/GameParamType.h"
#include "game/model/numbers/Progress.h"

#include <memory>

namespace maskfire {

// A progress tagged with what it measures (timers are of type Timer, the experience bar PlayerLevel).
class GameProgress : public Progress {
public:
    GameProgress(GameParamType type, float target, bool looped)
        : Progress(std::make_shared<BigNumber>(target), looped), _type(type) {}
    GameProgress(GameParamType type, float current, float target, bool looped)
        : Progress(std::make_shared<BigNumber>(current), std::make_shared<BigNumber>(target), looped), _type(type) {}
    GameProgress(std::shared_ptr<BigNumber> current, std::shared_ptr<BigNumber> target)
        : Progress(std::move(current), std::move(target)) {}

    GameParamType Type() const { return _type; }

    static void DescribeJson(JsonFieldTable<GameProgress>& fields) {
        fields.Base<Progress>().Field("_type", &GameProgress::_type);
    }
    // What a saved progress is read into: no listeners, no subscriptions.
    static std::shared_ptr<GameProgress> NewForReading() {
        return std::shared_ptr<GameProgress>(new GameProgress(ReadBack{}));
    }

private:
    struct ReadBack {};
    explicit GameProgress(ReadBack) {}

    GameParamType _type = GameParamType::None;
};

} // namespace maskfire
