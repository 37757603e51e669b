/*
 * Writes a progress to JSON and reads it back, the base members first and then _type as its
 * number.
 */
#include "game/model/numbers/GameProgress.h"

namespace maskfire {

OrderedJson GameProgress::ToJson() const {
    OrderedJson json = OrderedJson::object();
    WriteProgressMembers(json);
    json["_type"] = static_cast<int32_t>(_type);
    return json;
}

void GameProgress::ReadJson(const OrderedJson& json, JsonFields::ReadError& error) {
    Progress::ReadJson(json, error);
    JsonFields::Read(json, "_type", _type, error);
}

std::shared_ptr<GameProgress> GameProgress::FromJson(const OrderedJson& json, JsonFields::ReadError& error) {
    std::shared_ptr<GameProgress> progress(new GameProgress(ReadBack{}));
    // The object is returned even after a failed read, so the caller must look at the error.
    progress->ReadJson(json, error);
    return progress;
}

} // namespace maskfire
