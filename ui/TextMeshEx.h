#pragma once
// The number helper of the coin counters: counts a label's number up or down to a
// goal one unit at a time over a duration, and reads a label's number back. The
// count runs on the one live instance (the director's object), so it goes on after
// the popup that asked for it has closed.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextMesh.h"

class TextMeshEx : public engine::Behaviour {
public:
    static constexpr const char* NUMBERS = "0123456789";

    static TextMeshEx* instance() { return liveInstance.get(); }

    // The first unit shows at once, the last after (units - 1) / units of the
    // duration; a long frame shows several units in one go. A newer count on the
    // same label replaces a running one, and a count stops when its label is gone.
    static void IncreaseNumberWithAnimation(engine::TextMesh* label, int goal, float duration);
    // The label's digits, in order, as one number (markup tags left out); 0 with an
    // error line when there is none or it does not fit 32 bits.
    static int TrimToNumber(const engine::TextMesh* label);
    static int TrimToNumber(const std::string& text);
    // Thousands separated by commas, no decimals: "1,234,567", "-1,250".
    static std::string FormatN0(std::int64_t value);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<TextMeshEx>&) {}

private:
    engine::Routine CoIncreaseNumber(engine::Ref<engine::TextMesh> label, int goal, float duration, int generation);

    static inline engine::Ref<TextMeshEx> liveInstance;
    // The newest count of each label, by the label's instance id.
    std::map<int, int> newestCount;
    int lastCount = 0;
};
