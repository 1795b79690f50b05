#pragma once
// The screen the game draws on: size in pixels and dots per inch. The window
// backend or the platform reports them; headless runs keep the defaults.
namespace engine {

class Screen {
public:
    static constexpr float kDefaultDpi = 160;

    static int width() { return pixelWidth; }
    static int height() { return pixelHeight; }
    // As reported; kDefaultDpi until something reports, and 0 when a device says
    // it does not know (callers that need a number fall back to kDefaultDpi).
    static float dpi() { return dotsPerInch; }

    static void SetSize(int width, int height);
    static void SetDpi(float value) { dotsPerInch = value; }

private:
    static inline int pixelWidth = 720;
    static inline int pixelHeight = 1280;
    static inline float dotsPerInch = kDefaultDpi;
};

}  // namespace engine
