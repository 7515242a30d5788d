/*
 * Reads and writes the current World's screen size and density; sizes below 1 become 1, and a
 * density that is not positive becomes 96.
 */
#include "engine/core/Screen.h"

#include "engine/core/World.h"

namespace engine::Screen {

int Width() { return World::Current().screenWidth; }
int Height() { return World::Current().screenHeight; }
float Dpi() { return World::Current().screenDpi; }

void SetSize(int width, int height) {
    World::Current().screenWidth = width > 0 ? width : 1;
    World::Current().screenHeight = height > 0 ? height : 1;
}

void SetDpi(float dpi) { World::Current().screenDpi = dpi > 0 ? dpi : 96.0f; }

}  // namespace engine::Screen
