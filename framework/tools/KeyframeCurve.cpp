#include "framework/tools/KeyframeCurve.h"

#include <algorithm>
#include <utility>

namespace maskfire {

KeyframeCurve::KeyframeCurve(std::vector<glm::vec2> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
}

float KeyframeCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (!(time > _keys.front().x)) { // also a NaN time: the start, not a NaN value
        return _keys.front().y;
    }
    if (time >= _keys.back().x) {
        return _keys.back().y;
    }
    const auto after =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, glm::vec2 key) { return t < key.x; });
    const glm::vec2 to = *after;
    const glm::vec2 from = *(after - 1);
    // Keys at the same time make a step: `after` is the first key past `time`, so no division by 0.
    return from.y + (to.y - from.y) * (time - from.x) / (to.x - from.x);
}

} // namespace maskfire
