/*
 * Looks up a graphic's RectTransform, giving null without an owner.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"

namespace maskfire {

RectTransform* Graphic::Rect() const {
    return Owner() ? Owner()->GetScript<RectTransform>() : nullptr;
}

} // namespace maskfire
