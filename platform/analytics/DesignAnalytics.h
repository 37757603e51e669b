#pragma once

#include "platform/analytics/AnalyticsEventStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace maskfire {

enum class ProgressionStatus : int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* ProgressionStatusName(ProgressionStatus status);

// The second analytics client: design events ("part:part:..." identifiers with an optional
// value) and progression events (status with up to three progression levels and an optional
// score). Ready once initialised; events before that are refused with a warning.
class DesignAnalytics {
public:
    static constexpr const char* CLIENT = "design";
    static constexpr size_t MAX_PARTS = 5;
    static constexpr size_t MAX_PART_LENGTH = 64;

    explicit DesignAnalytics(AnalyticsEventStore& store);

    // `build` names the game build in every event ("0.1.0").
    void Initialize(std::string build);
    bool IsInitialized() const { return _initialized; }

    void AddDesignEvent(std::string_view eventId, std::optional<double> value = std::nullopt);
    void AddProgressionEvent(ProgressionStatus status, std::string_view progression01,
                             std::string_view progression02 = {}, std::string_view progression03 = {},
                             std::optional<int64_t> score = std::nullopt);

    // Parts separated by ':', each 1 to 64 characters of letters, digits, ' ', '.', '-', '_'.
    static bool IsValidEventId(std::string_view eventId, size_t maxParts = MAX_PARTS);

private:
    bool Ready(std::string_view what);

    AnalyticsEventStore& _store;
    std::string _build;
    bool _initialized = false;
};

} // namespace maskfire
