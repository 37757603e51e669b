#pragma once

#include <glm/vec2.hpp>

namespace maskfire {

// Something drawn over the interface that takes the pointer where it lies (a full-screen ad):
// the interface is given no hit there, so a tap on it never reaches a button beneath.
class PointerCover {
public:
    virtual ~PointerCover() = default;
    virtual bool Covers(glm::vec2 screen) const = 0;
};

} // namespace maskfire
