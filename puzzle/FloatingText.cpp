/*
 * Builds one tween sequence that scales, moves and optionally fades a label, then cleans up in its
 * completion callback. With 0.6 s in all, the label grows from 0.5 to 1.2 until 0.15 s, settles at
 * 1 by 0.3 s and rises until 0.6 s.
 */
#include "puzzle/FloatingText.h"

#include "engine/core/GameObject.h"
#include "framework/Debugger.h"

engine::Sequence FloatingText::Play(engine::Component& label, engine::TweenHandle fade, engine::Vector3 rise,
                                    const std::string& lostMessage, std::function<void()> onEnd) {
    engine::Transform* t = label.transform();
    t->SetLocalScale({0.5f, 0.5f, 0.5f});
    const float half = kDuration / 2, quarter = kDuration / 4;
    auto sequence = engine::Tween::Sequence();
    sequence.Insert(0, engine::Tween::Scale(t, {1.2f, 1.2f, 1.2f}, quarter).SetEase(engine::Ease::OutBack))
        .Insert(quarter, engine::Tween::Scale(t, {1, 1, 1}, quarter))
        // Relative: from where the label stands when the sequence starts.
        .Insert(half, engine::Tween::Move(t, rise, half).SetRelative());
    if (fade) sequence.Insert(half, fade);
    // The reference is tested again at the end, because the label's object may be gone by then.
    engine::Ref<engine::GameObject> self(label.gameObject());
    sequence
        .OnComplete([self, lostMessage, onEnd = std::move(onEnd)] {
            if (!lostMessage.empty()) Zorvane::Diagnostics::Debugger::Assert(static_cast<bool>(self), lostMessage);
            if (onEnd) onEnd();
            if (self && !self->IsDestroying()) engine::Destroy(self.get());
        })
        .Play();
    return sequence;
}
