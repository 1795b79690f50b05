#include "ui/TextMeshEx.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(TextMeshEx, engine::Behaviour, "TextMeshEx")

namespace {

// Markup such as "<color=#fff>" is layout, not part of the number.
std::string WithoutTags(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace

void TextMeshEx::Awake() { liveInstance = this; }

void TextMeshEx::OnDestroy() {
    if (liveInstance.get() == this) liveInstance.reset();
}

void TextMeshEx::IncreaseNumberWithAnimation(engine::TextMesh* label, int goal, float duration) {
    if (!label) return;
    TextMeshEx* counter = instance();
    if (!counter || !counter->isActiveAndEnabled()) {
        // Nobody to count: show where the count would have ended.
        engine::Log::Error("TextMeshEx.instance is not running");
        if (TrimToNumber(label) != goal) label->text = FormatN0(goal);
        return;
    }
    const int generation = ++counter->lastCount;
    counter->newestCount[label->GetInstanceID()] = generation;
    counter->StartCoroutine(counter->CoIncreaseNumber(label, goal, duration, generation));
}

engine::Routine TextMeshEx::CoIncreaseNumber(engine::Ref<engine::TextMesh> label, int goal, float duration,
                                             int generation) {
    const int labelId = label->GetInstanceID();
    const auto isNewest = [this, labelId, generation] {
        auto found = newestCount.find(labelId);
        return found != newestCount.end() && found->second == generation;
    };
    const auto finish = [this, labelId, &isNewest] {
        if (isNewest()) newestCount.erase(labelId);
    };
    const std::int64_t start = TrimToNumber(label.get());
    if (start == goal) {
        finish();
        co_return;
    }
    const std::int64_t interval = std::llabs(goal - start);
    const int direction = start < goal ? 1 : -1;
    const float stepSeconds = duration / static_cast<float>(interval);
    float time = 0;
    std::int64_t step = 0;
    std::int64_t value = start;
    for (;;) {
        if (!label || !isNewest()) {
            finish();
            co_return;
        }
        while (time >= stepSeconds * static_cast<float>(step)) {
            value += direction;
            label->text = FormatN0(value);
            ++step;
            if (value == goal) {
                finish();
                co_return;
            }
        }
        time += engine::Time::deltaTime();
        co_yield nullptr;
    }
}

int TextMeshEx::TrimToNumber(const engine::TextMesh* label) { return label ? TrimToNumber(label->text) : 0; }

int TextMeshEx::TrimToNumber(const std::string& text) {
    std::string digits;
    for (char c : WithoutTags(text))
        if (std::strchr(NUMBERS, c) && c != '\0') digits += c;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        engine::Log::Error("Error : TrimToNumber");
        return 0;
    }
    return value;
}

std::string TextMeshEx::FormatN0(std::int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}
