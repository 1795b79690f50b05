/*
 * Stores the size reported for the screen; a zero or negative side rejects both values, keeping
 * the old size.
 */
#include "engine/input/Screen.h"

#include <string>

#include "engine/log/Log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size ignored: " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    pixelWidth = width;
    pixelHeight = height;
}

}  // namespace engine
