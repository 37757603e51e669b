#pragma once

#include <glm/vec2.hpp>

#include <vector>

namespace maskfire {

// A curve through (time, value) keys: straight between neighbouring keys, flat beyond the first
// and the last. Scene data for timed values such as an imitated loading bar.
class KeyframeCurve {
public:
    KeyframeCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit KeyframeCurve(std::vector<glm::vec2> keys);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<glm::vec2>& Keys() const { return _keys; }

private:
    std::vector<glm::vec2> _keys;
};

} // namespace maskfire
