/*
 * Writes the progress fraction into the image's fill on Redraw, and passes Destroy on to the base
 * only while something is bound.
 */
#include "game/ui/widgets/CircleProgressUI.h"

#include "platform/scene/Scene.h"
#include "platform/ui/UiImage.h"

namespace maskfire {

void CircleProgressUI::RemapReferences(const ReferenceRemap& remap) {
    ProgressItemUI::RemapReferences(remap);
    remap(_fill);
}

void CircleProgressUI::Destroy() {
    if (IsBound()) {
        ProgressItemUI::Destroy();
    }
}

void CircleProgressUI::Redraw() {
    if (_fill) {
        _fill->SetFillAmount(Fraction());
    }
}

} // namespace maskfire
