#pragma once
// The coin counters of the screens: the wallet's coins with thousands separators, in a
// smaller font as the number grows so that it keeps to its plate.
#include <string>

namespace engine {
class TextMesh;
}

class CoinLabel {
public:
    static constexpr const char* kCoin = "coin";

    // 5.6 below 1,000, 4.7 up to 9,999, 4 above.
    static float FontSize(int count);
    // "{0:#,##0}" of the count at its font size.
    static void Show(engine::TextMesh* label, int count);
    // The wallet's coins; none while no wallet is loaded.
    static int Held();
    // Shows what the wallet holds.
    static void ShowHeld(engine::TextMesh* label) { Show(label, Held()); }
};
