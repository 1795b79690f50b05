#pragma once
// The store and billing facade. For now it answers only whether the player counts
// as a payer; the wallet and the user level report to it through MarkRich and
// SetWhale until the store itself stands.
namespace Zorvane::Store {

class Coffery {
public:
    // True once a non-consumable item was held (remembered from then on), or while
    // the user level's payer bit is set.
    static bool IsRich();
    // The wallet saw a non-consumable item with a count above 0.
    static void MarkRich();
    static void SetWhale(bool isWhale);
    // Forgets both answers (a new run).
    static void Reset();

private:
    static inline bool rememberedRich = false;
    static inline bool whale = false;
};

}  // namespace Zorvane::Store
