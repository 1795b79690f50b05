#pragma once
// The coin counters of the screens: the wallet's coins with thousands separators, in a
// smaller font as the number grows so that it keeps to its plate.
//
// Every counter stands in the one place of the lobby bar's, so that a popup's counter
// lies exactly over the counter of the screen beneath it. Only the top one shows: a
// screen raises its counter while it shows it and lowers it when it leaves, and the
// player sees one count, the one the top screen is counting, never two totals at once.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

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

    // Shows this counter (its plate with what lies on it) over every other and hides the
    // one it covers.
    static void Raise(engine::GameObject* counter);
    // The lobby bar's counter: beneath every counter a popup raises, shown only while
    // none is.
    static void RaiseBeneath(engine::GameObject* counter);
    // Takes the counter away; when it was on top, the one beneath shows again.
    static void Lower(engine::GameObject* counter);
    // A counter is the plate its label lies on.
    static engine::GameObject* CounterOf(const engine::TextMesh* label);
    // The counter that shows; none when no screen shows one.
    static engine::GameObject* Top();

private:
    static void Forget(engine::GameObject* counter);
    // Only the counter on top shows; one whose screen went without lowering it is gone.
    static void Settle();
    static inline std::vector<engine::Ref<engine::GameObject>> raised;
};
