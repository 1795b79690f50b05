/*
 * Plays the arrival of a reward's coins in two coroutines: one moves the coin objects, the other
 * the counter's number. Neither pays anything, so the wallet must already hold the reward when the
 * count starts.
 */
#include "screens/CoinFlight.h"

#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "framework/ZVSoundHelper.h"
#include "screens/CoinLabel.h"
#include "ui/TextMeshEx.h"

using engine::Vector3;

// The list is taken by value because the coroutine goes on using it after its waits, when a
// caller's vector could be gone.
engine::Routine CoinFlight::CoFly(std::vector<engine::Ref<engine::GameObject>> coins,
                                  engine::Ref<engine::GameObject> target, std::optional<Vector3> from) {
    for (auto& coin : coins) {
        if (!coin || !target) continue;
        coin->SetActive(true);
        engine::Transform* t = coin->transform();
        if (from)
            t->SetPosition(*from);
        else
            t->SetLocalPosition({0, 0, 0});
        const Vector3 start = t->position();
        Vector3 end = target->transform()->position();
        if (from) end.z = start.z;
        // From x 0 to x 6 the middle point is at x 1, not 3.
        const Vector3 mid{(start.x + end.x) / 2 - 2, (start.y + end.y) / 2, start.z};
        engine::Tween::Path(t, {start, mid, end}, kFlightSeconds);
        co_yield engine::WaitForSeconds{kGapSeconds};
        ZVSoundHelper::Play("common_getcoin");
    }
    co_yield engine::WaitForSeconds{1.0f};
    for (auto& coin : coins)
        if (coin) coin->SetActive(false);
}

engine::Routine CoinFlight::CoCountUp(engine::Ref<engine::TextMesh> label) {
    // Read before the wait, so coins gained during that second are not counted in.
    const int goal = CoinLabel::Held();
    co_yield engine::WaitForSeconds{1.0f};
    if (label) TextMeshEx::IncreaseNumberWithAnimation(label.get(), goal, 0.5f);
}
