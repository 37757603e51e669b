#pragma once

namespace maskfire {

// The screens that frame a level, as the level flow drives them: the menu at the start, the
// result screen at the end, and the in-level window's reset when the level is cleared away.
namespace LevelScreens {

// Opens the menu; with `pressPlay` (the tutorial level) its play button is pressed at once.
// False when the interface has no menu, so that the caller can start the level itself.
bool OpenMenu(bool pressPlay);
// Opens the result screen unless it is already open (a level end reported twice shows it once).
void OpenResult(bool successful);
// Ends the mask display, resets and hides the boss bar and closes the in-level window.
void CloseLevelWindow();

} // namespace LevelScreens
} // namespace maskfire
