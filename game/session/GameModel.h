#pragma once

#include "game/session/DateTimeText.h"
#include "game/session/GameModelBase.h"

#include <cstdint>
#include <memory>
#include <string>

namespace maskfire {

// The game and its level flow, on top of the persistent state of GameModelBase.
class GameModel : public GameModelBase {
public:
    BaseModel& Init() override;
    // Called once when loading has finished, the frame before game updates begin. The level
    // flow that starts the first level from here comes with the maps and units.
    void OnLoaded();

    // Takes over a read-back snapshot's game: the base merge, then the run counters.
    void CopyFrom(const GameModel& source);
    void OnBeforeSerialize() override;
    // The base's step after reading, and the first session's date from its text (an unreadable
    // text keeps the constructed date, with a warning in the read's report).
    bool OnAfterDeserialize(JsonError& error) override;

    // The saved form: the base members, then the chosen weapons and the run counters. Members
    // the game adds go in here, in their place in the order.
    static void DescribeJson(JsonFieldTable<GameModel>& fields) {
        fields.Base<GameModelBase>()
            .Property<Json>(
                "ChosenWeapons", [](GameModel&) { return Json::array(); }, [](GameModel&, Json) {})
            .Field("_fakeLevelID", &GameModel::_fakeLevelID, {.Min = 0})
            .Field("_tutorialId", &GameModel::_tutorialId)
            .Field("_tutorialStep", &GameModel::_tutorialStep)
            .Field("_last24SessionDay", &GameModel::_last24SessionDay)
            .Field("_firstSessionStartStr", &GameModel::_firstSessionStartStr);
    }

    int32_t FakeLevelID() const { return _fakeLevelID; }
    const LocalDateTime& FirstSessionStart() const { return _firstSessionStart; }
    int32_t Last24SessionDay() const { return _last24SessionDay; }

private:
    std::shared_ptr<GameParam> _totalPlayTime;
    int32_t _fakeLevelID = 0;
    LocalDateTime _firstSessionStart;
    int32_t _tutorialId = 0;
    int32_t _tutorialStep = 0;
    int32_t _last24SessionDay = 0;
    std::string _firstSessionStartStr;
};

} // namespace maskfire
