/*
 * Collects the texts under a window and compares the size each one needs with its box, and the
 * box's corners with the screen. Failures are reported text by text, so one run lists the misfits
 * together, except that a text without a RectTransform ends the check at once.
 */
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire::test {

// Every visible, non-empty text below `root` fits its box and stays on the screen; `what` names
// the screen in the failure.
inline void ExpectEveryTextFits(const Script& root, const std::string& what) {
    std::vector<UiText*> texts;
    root.Owner()->GetScriptsInChildren(texts);
    const glm::vec2 screen = Screen::Size();
    for (const UiText* text : texts) {
        if (text->Value().empty() || !text->Owner()->ActiveInHierarchy()) {
            continue;
        }
        const RectTransform* rect = text->Owner()->GetScript<RectTransform>();
        ASSERT_NE(rect, nullptr);
        const glm::vec2 box = rect->RectSize();
        // Wrapping text is measured at its box's width, so the height check sees the lines which
        // that width forces. The slack of 1 here and 0.5 at the screen edges absorbs rounding.
        const glm::vec2 needed = text->PreferredSize(text->Wrap ? box.x : 0.0f);
        const std::string where = what + " \"" + text->Value() + "\" (" + text->Owner()->Name() + ")";
        EXPECT_LE(needed.x, box.x + 1.0f) << where << " is too wide";
        EXPECT_LE(needed.y, box.y + 1.0f) << where << " is too tall";
        for (const glm::vec2 corner : rect->Geometry().ScreenCorners()) {
            EXPECT_GE(corner.x, -0.5f) << where << " leaves the screen";
            EXPECT_LE(corner.x, screen.x + 0.5f) << where << " leaves the screen";
            EXPECT_GE(corner.y, -0.5f) << where << " leaves the screen";
            EXPECT_LE(corner.y, screen.y + 0.5f) << where << " leaves the screen";
        }
    }
}

} // namespace maskfire::test
