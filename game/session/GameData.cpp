/*
 * Holds one progress record, fills it with defaults from the balance and keeps the player level in
 * step with the experience bar. Awards go into the bar in portions; when it completes, the handler
 * raises the level, sets the next target and resets the bar for the remainder. A restore merges
 * saved values by type into the existing objects, so the pointers and the subscription made in the
 * constructor stay valid.
 */
#include "game/session/GameData.h"

#include "framework/tools/SingletonAsset.h"
#include "game/model/numbers/Rounding.h"
#include "platform/core/Log.h"

namespace maskfire {

namespace GameStateMerge {

std::shared_ptr<GameParam> FindParam(const GameParamList& list, GameParamType type) {
    for (const auto& param : list) {
        if (param->Type() == type) {
            return param;
        }
    }
    return nullptr;
}

std::shared_ptr<GameProgress> FindProgress(const GameProgressList& list, GameParamType type) {
    for (const auto& progress : list) {
        if (progress->Type() == type) {
            return progress;
        }
    }
    return nullptr;
}

void CopyParams(GameParamList& destination, const GameParamList& source) {
    for (const auto& from : source) {
        std::shared_ptr<GameParam> to = FindParam(destination, from->Type());
        if (!to) {
            to = std::make_shared<GameParam>(from->Type(), 0.0f);
            destination.push_back(to);
        }
        // Runs for found and new entries alike. If the source holds a type twice, both land in the
        // same entry and the later one wins.
        to->CopyFrom(*from);
    }
}

void CopyProgresses(GameProgressList& destination, const GameProgressList& source) {
    for (const auto& from : source) {
        std::shared_ptr<GameProgress> to = FindProgress(destination, from->Type());
        if (!to) {
            to = std::make_shared<GameProgress>(from->Type(), from->TargetValue(), from->Looped());
            destination.push_back(to);
        }
        to->CopyFrom(*from);
    }
}

} // namespace GameStateMerge

GameData::GameData(int32_t region, const GameBalance* balance)
    : _region(region), _balance(balance != nullptr ? balance : SingletonAsset<GameBalance>::Instance()) {
    if (_balance == nullptr) {
        Log::Error("GameData: no GameBalance; the record has no defaults");
        return;
    }
    _expToLevelUp = _balance->FindProgression(GameParamType::ExpToLevelUp);
    CreateParam(GameParamType::Soft, static_cast<float>(_balance->StartSoft));
    CreateParam(GameParamType::Hard, 0.0f);
    CreateParam(GameParamType::MapId, 1.0f);
    _level = CreateParam(GameParamType::PlayerLevel, static_cast<float>(_balance->PlayerConfig.StartPlayerLevel));
    if (_expToLevelUp == nullptr) {
        Log::Error("Can`t find Progression with Type {}", EnumTools::Name(GameParamType::ExpToLevelUp));
        return;
    }
    _exp = CreateProgress(GameParamType::PlayerLevel, ExpToLevelUp(1), false);
    _exp->CompletedEvent.Subscribe<&GameData::OnLevelComplete>(this);
}

GameData::~GameData() {
    // The bar is a shared object and could outlive the record, so the handler holding `this` is
    // taken off. Without a bar nothing was subscribed.
    if (_exp) {
        _exp->CompletedEvent.Unsubscribe<&GameData::OnLevelComplete>(this);
    }
}

// Needs the progression to be present; the constructor checks it before the first call, and the
// handler is subscribed after that check.
float GameData::ExpToLevelUp(int32_t level) const {
    return static_cast<float>(_expToLevelUp->GetValue(level, false));
}

void GameData::IncreaseExperience(int32_t exp) {
    if (!_exp) {
        return;
    }
    while (exp > 0 && _exp->GetState() == Progress::State::Active) {
        const float current = _exp->CurrentValue();
        const float target = _exp->TargetValue();
        int32_t overflow = 0;
        // With 80 of 100 in the bar and an award of 50, the overflow is 50 + 80 - 100 = 30, which
        // goes into the next bar. It is worked out before Change, because completing the bar
        // alters both numbers.
        if (target < current + static_cast<float>(exp)) {
            overflow = exp + Rounding::TruncToInt(current) - Rounding::TruncToInt(target);
        }
        _exp->Change(static_cast<float>(exp), true);
        exp = overflow;
    }
}

void GameData::OnLevelComplete() {
    if (_level) {
        // The level rises first, since the next target is looked up for the new level.
        _level->IncLevel();
    }
    const int32_t level = _level ? _level->Level() : 1;
    const float target = ExpToLevelUp(level);
    _exp->SetTargetValue(target);
    if (!(target > 0.0f)) {
        // A bar of zero would complete again at once, for ever.
        Log::Error("ExpToLevelUp gives {} for level {}; the experience bar stays full", target, level);
        return;
    }
    _exp->Reset();
}

// Merges parameters and progress bars; the region is not taken over here.
void GameData::CopyFrom(const GameData& source) {
    GameStateMerge::CopyParams(_params, source._params);
    GameStateMerge::CopyProgresses(_progresses, source._progresses);
}

} // namespace maskfire
