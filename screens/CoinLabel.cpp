/*
 * Formats the coin numbers and keeps one shared stack of raised counters, whose last entry is the
 * one shown. Raising, lowering and asking for the top each drop stale entries first and then
 * switch the remaining counters on or off.
 */
#include "screens/CoinLabel.h"

#include <algorithm>

#include "engine/render/TextMesh.h"
#include "screens/WalletWatch.h"
#include "ui/TextMeshEx.h"

float CoinLabel::FontSize(int count) {
    if (count < 1000) return 5.6f;
    if (count <= 9999) return 4.7f;
    return 4.0f;
}

void CoinLabel::Show(engine::TextMesh* label, int count) {
    if (!label) return;
    label->text = TextMeshEx::FormatN0(count);
    label->fontSize = FontSize(count);
}

int CoinLabel::Held() { return WalletWatch::Held(kCoin); }

namespace {

// A counter whose screen is no longer shown (closed without lowering it, or destroyed)
// has no say in which counter shows.
bool IsStale(const engine::Ref<engine::GameObject>& counter) {
    if (!counter) return true;
    const engine::Transform* screen = counter->transform()->parent();
    // The parent is asked, not the counter, because Settle switches covered counters off while
    // their screens are still shown. A counter without a parent counts as live.
    return screen && !screen->gameObject()->activeInHierarchy();
}

}  // namespace

void CoinLabel::Forget(engine::GameObject* counter) {
    std::erase_if(raised, [counter](const engine::Ref<engine::GameObject>& c) { return IsStale(c) || c.get() == counter; });
}

void CoinLabel::Settle() {
    Forget(nullptr);
    for (std::size_t i = 0; i < raised.size(); ++i) raised[i]->SetActive(i + 1 == raised.size());
}

engine::GameObject* CoinLabel::Top() {
    Settle();
    return raised.empty() ? nullptr : raised.back().get();
}

void CoinLabel::Raise(engine::GameObject* counter) {
    if (!counter) return;
    Forget(counter);
    // Forget has taken out any earlier entry, so raising a counter again moves it to the top.
    raised.emplace_back(counter);
    Settle();
}

void CoinLabel::RaiseBeneath(engine::GameObject* counter) {
    if (!counter) return;
    Forget(counter);
    raised.insert(raised.begin(), engine::Ref<engine::GameObject>(counter));
    Settle();
}

void CoinLabel::Lower(engine::GameObject* counter) {
    if (!counter) return;
    // The lowered counter keeps its own active state, as Settle touches only those still listed.
    Forget(counter);
    Settle();
}

engine::GameObject* CoinLabel::CounterOf(const engine::TextMesh* label) {
    const engine::Transform* plate = label ? label->transform()->parent() : nullptr;
    return plate ? plate->gameObject() : nullptr;
}
