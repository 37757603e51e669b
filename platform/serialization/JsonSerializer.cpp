/*
 * Builds the messages of JSON reads and writes: it turns the steps leading to a value into a
 * readable path and puts that path in front of failures and warnings. A read keeps its steps in
 * its JsonError, while a write keeps them in a per-thread list. When a read ends, its JsonError is
 * condensed into a JsonStatus, which carries the collected warnings on success and failure alike.
 */
#include "platform/serialization/JsonSerializer.h"

#include "platform/core/Log.h"

namespace maskfire {

std::string JsonPathText(const std::vector<JsonPathStep>& steps) {
    std::string text;
    for (const JsonPathStep& step : steps) {
        // Steps "_datas", index 0, "_type" give "_datas[0]._type": an index attaches directly, and
        // a name takes a dot only when text precedes it.
        if (step.Name.empty()) {
            // Appended piece by piece: `"[" + text` trips a false -Wrestrict of GCC 12 at -O3.
            text += '[';
            text += std::to_string(step.Index);
            text += ']';
            continue;
        }
        if (!text.empty()) {
            text += '.';
        }
        text += step.Name;
    }
    return text;
}

bool JsonError::Fail(std::string message) {
    // The path must become text here, because each JsonPathScope pops its step as the failed read
    // returns.
    Path = JsonPathText(Steps);
    Message = std::move(message);
    return false;
}

void JsonError::Warn(std::string_view message) {
    const std::string path = JsonPathText(Steps);
    Warnings.push_back(path.empty() ? std::string(message) : path + ": " + std::string(message));
}

JsonStatus JsonStatus::Failure(const JsonError& error) {
    JsonStatus status = Failure(error.Path.empty() ? error.Message : error.Path + ": " + error.Message);
    status._warnings = error.Warnings;
    return status;
}

JsonStatus JsonStatus::Failure(std::string message) {
    JsonStatus status;
    status._text = std::move(message);
    status._failed = true;
    return status;
}

JsonStatus JsonStatus::Success(const JsonError& error) {
    JsonStatus status;
    status._warnings = error.Warnings;
    return status;
}

namespace detail {

std::vector<JsonPathStep>& WritePath() {
    // Writing runs on the main thread; one path per thread keeps it so for tools too.
    thread_local std::vector<JsonPathStep> steps;
    return steps;
}

double FiniteStandIn(double value, double largest) {
    // NaN becomes 0; an infinity keeps its sign, so a float's -inf is written as -FLT_MAX.
    const double standIn = std::isnan(value) ? 0.0 : (value > 0 ? largest : -largest);
    const std::string path = JsonPathText(WritePath());
    Log::Error("{} is {}, which JSON cannot hold; {} is written instead", path.empty() ? "a number" : path,
               FloatText(static_cast<float>(value)), FloatText(static_cast<float>(standIn)));
    return standIn;
}

bool WrongKind(JsonError& error, const char* expected, const Json& json) {
    return error.Fail(std::string("expected ") + expected + ", found " + json.type_name());
}

} // namespace detail
} // namespace maskfire
