#pragma once

namespace engine {

/// The size of the game's screen (the window's drawable area, or the headless runner's
/// chosen size), in pixels. Screen points have their origin at the bottom-left, y up.
namespace Screen {
int Width();
int Height();
/// Dots per inch of the display (96 when unknown).
float Dpi();
void SetSize(int width, int height);
void SetDpi(float dpi);
}  // namespace Screen

}  // namespace engine
