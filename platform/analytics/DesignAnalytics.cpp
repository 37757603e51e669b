/*
 * Turns design and progression calls into rows of the shared event store. Both kinds pass the same
 * two gates, initialisation first and then the identifier check, and a refused event is logged and
 * not stored. Accepted events carry the build name in their parameters, next to the optional value
 * or score.
 */
#include "platform/analytics/DesignAnalytics.h"

#include "platform/core/Log.h"

namespace maskfire {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Undefined: return "Undefined";
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a number cast to the enum that matches none of its names.
    return "Undefined";
}

DesignAnalytics::DesignAnalytics(AnalyticsEventStore& store) : _store(store) {}

void DesignAnalytics::Initialize(std::string build) {
    _build = std::move(build);
    _initialized = true;
}

// Walks the identifier part by part. "a:b" passes with two parts, while "a::b", ":a" and "a:" fail
// because each holds an empty part; an empty identifier fails the same way.
bool DesignAnalytics::IsValidEventId(std::string_view eventId, size_t maxParts) {
    size_t parts = 0;
    size_t start = 0;
    while (true) {
        const size_t end = eventId.find(':', start);
        // For the last part `end` is npos, which as a length makes substr take everything that is
        // left.
        const std::string_view part = eventId.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part.size() > MAX_PART_LENGTH || ++parts > maxParts) {
            return false;
        }
        for (const char c : part) {
            const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                 c == ' ' || c == '.' || c == '-' || c == '_';
            if (!allowed) {
                return false;
            }
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

bool DesignAnalytics::Ready(std::string_view what) {
    if (!_initialized) {
        Log::Warning("Design analytics not initialised; {} dropped", what);
    }
    return _initialized;
}

void DesignAnalytics::AddDesignEvent(std::string_view eventId, std::optional<double> value) {
    if (!Ready("design event")) {
        return;
    }
    if (!IsValidEventId(eventId)) {
        Log::Warning("Design event dropped: bad event id");
        return;
    }
    Json parameters = Json::object();
    parameters["build"] = _build;
    // The key is left out when no value was given, so a reader can tell that from a value of 0.
    if (value) {
        parameters["value"] = *value;
    }
    _store.Append(CLIENT, eventId, parameters);
}

void DesignAnalytics::AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                          std::string_view progression02, std::string_view progression03,
                                          std::optional<int64_t> score) {
    if (!Ready("progression event")) {
        return;
    }
    // Levels must be filled from the first one on: "a", "a:b", "a:b:c".
    std::string id(progression01);
    // Joins the levels up to the first empty one: "w1", "l2" and an empty third level give
    // "w1:l2".
    for (const std::string_view next : {progression02, progression03}) {
        if (next.empty()) {
            break;
        }
        id += ':';
        id += next;
    }
    // The last condition catches a gap: "a", empty, "c" would build the id "a", which is valid by
    // itself and would hide the lost third level. The limit of 3 counts colons inside a level too,
    // so "a:b", "c", "d" is refused as four parts.
    if (status == ProgressionStatus::Undefined || !IsValidEventId(id, 3) ||
        (progression02.empty() && !progression03.empty())) {
        Log::Warning("Progression event dropped: bad status or progression");
        return;
    }
    Json parameters = Json::object();
    parameters["build"] = _build;
    parameters["status"] = ProgressionStatusName(status);
    parameters["progression01"] = std::string(progression01);
    if (!progression02.empty()) {
        parameters["progression02"] = std::string(progression02);
    }
    if (!progression03.empty()) {
        parameters["progression03"] = std::string(progression03);
    }
    if (score) {
        parameters["score"] = *score;
    }
    // The status leads the stored name, as in "Start:w1:l2", so the report counts each status
    // separately.
    _store.Append(CLIENT, std::string(ProgressionStatusName(status)) + ":" + id, parameters);
}

} // namespace maskfire
