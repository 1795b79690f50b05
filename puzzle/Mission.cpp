#include "puzzle/Mission.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/BubbleHandler.h"
#include "board/Coordinate.h"
#include "data/Level.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "framework/Debugger.h"
#include "framework/TaskRunner.h"
#include "framework/ZVSoundHelper.h"
#include "ui/Widget.h"

const std::array<std::string, 5> Mission::bubbleRubberDuckName{"duck_red", "duck_green", "duck_blue", "duck_yellow",
                                                               "duck_purple"};

Mission::Mission() = default;

void Mission::Init(const Data::Level& level, int remainCount) {
    ++generation;
    count = 0;
    isChecked = false;
    // Ducks before the mother duck: a rotating board with ducks is won by its ducks (the
    // clear test asks them first), so the counter must count them, not the centre.
    if (level.rubberDuckCount > 0) {
        goal = Goal::RubberDucks;
        goalSprite = "icon_mission_duck";
        targetCount = level.rubberDuckCount;
        text = fmt::format("{0}/{1}", 0, targetCount);
    } else if (level.isSpinner) {
        goal = Goal::MotherDuck;
        goalSprite = "icon_mission_momduck";
        targetCount = 1;
        text = fmt::format("{0}/{1}", 0, targetCount);
    } else {
        goal = Goal::PopAll;
        goalSprite = "icon_mission_bbl";
        targetCount = remainCount;
        text = fmt::format("{0}", remainCount);
    }
    if (missionSprite) missionSprite->SetSprite(goalSprite);
    // The pop-all kind leaves the counter's activation as the screen set it.
    if (counter && goal != Goal::PopAll) counter->SetActive(true);
    if (checkIcon) checkIcon->SetActive(false);
    if (missionText) missionText->gameObject()->SetActive(true);
    ShowText();
    InitClearMissionIcons();
}

void Mission::InitClearMissionIcons() {
    for (auto& icon : missionIcons)
        if (icon) engine::Destroy(icon->gameObject());
    missionIcons.clear();
}

void Mission::SetMission(BubbleHandler* bubble, std::function<void()> callback) {
    if (!bubble) {
        // Nothing to fly from; the goal still counts it.
        Arrive();
        if (callback) callback();
        return;
    }
    TaskManager::StartRoutine(CoAnimationMission(bubble, std::move(callback)));
}

engine::Routine Mission::CoAnimationMission(BubbleHandler* bubble, std::function<void()> callback) {
    const std::weak_ptr<int> life = alive;
    const int flightOf = generation;
    // What the icon shows is read now: the piece goes back to the pool once its pop ends
    // and may carry another bubble by the time the icon leaves.
    engine::Ref<BubbleHandler> piece(bubble);
    const std::shared_ptr<Data::Bubble> record = bubble->bubbleInfo;
    const auto kind = static_cast<BubbleType>(bubble->Kind());
    const int colorCode = bubble->ColorCodeOf();
    engine::Vector3 from = bubble->transform()->position();
    co_yield engine::WaitForSeconds{bubble->effectTime};
    if (life.expired() || flightOf != generation) co_return;
    if (piece && piece->Serves(record)) from = piece->transform()->position();
    StartFlight(kind, colorCode, from, std::move(callback));
}

namespace {

void SetLayerOfTree(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->Children()) SetLayerOfTree(child, layer);
}

}  // namespace

void Mission::StartFlight(BubbleType kind, int colorCode, engine::Vector3 from, std::function<void()> callback) {
    MissionIconHandler* icon = Widget::Create<MissionIconHandler>();
    if (!icon) {
        // No icon to show (the template failed, which is logged); the duck still counts.
        OnArrive({}, callback);
        return;
    }
    engine::Transform* t = icon->transform();
    if (counter) {
        t->SetParent(counter->transform(), false);
        // Drawn with the counter, over the board it flies from and the bar it lands in.
        SetLayerOfTree(t, counter->layer());
    }
    t->SetPosition(from);
    const float start = IconStartScale(kind) * Coordinate::sizeX;
    const float peak = IconPeakScale(kind) * Coordinate::sizeX;
    t->SetLocalScale({start, start, start});
    icon->gameObject()->SetName("missionIcon");
    missionIcons.emplace_back(icon);
    if (kind == BubbleType::RubberDuck) ZVSoundHelper::Play("mission_rubberduck");
    if (icon->sprite) icon->sprite->SetSprite(IconSprite(kind, colorCode));

    const engine::Vector3 p0 = from + engine::Vector3{0, 0, -10};
    const engine::Vector3 p1{engine::Random::Range(p0.x - 2, p0.x + 2), p0.y - 2, p0.z - 10};
    const engine::Vector3 goalAt = missionSprite ? missionSprite->transform()->position()
                                   : counter     ? counter->transform()->position()
                                                 : from;
    const engine::Vector3 p2 = goalAt + engine::Vector3{0, 0, -10};
    const float d = engine::Random::Range(0.9f, 1.1f);

    const std::weak_ptr<int> life = alive;
    const int flightOf = generation;
    engine::Ref<MissionIconHandler> ref(icon);
    engine::Ref<engine::ParticleSystem> particle = starParticle;
    // The arrival is a callback of the sequence, not of the path tween, so that it still
    // counts when the icon is gone before it lands.
    engine::Tween::Sequence()
        .Insert(0, engine::Tween::Path(t, {p0, p1, p2}, d).SetEase(engine::Ease::InOutSine))
        .InsertCallback(d,
                        [this, life, flightOf, ref, callback = std::move(callback)] {
                            if (life.expired() || flightOf != generation) return;
                            OnArrive(ref, callback);
                        })
        .Insert(0, engine::Tween::Scale(t, {peak, peak, peak}, d / 2))
        .Insert(d / 2, engine::Tween::Scale(t, {1, 1, 1}, d / 2))
        .OnComplete([life, flightOf, this, particle] {
            if (life.expired() || flightOf != generation) return;
            if (particle) particle->Play();
        })
        .Play();
}

void Mission::OnArrive(const engine::Ref<MissionIconHandler>& icon, const std::function<void()>& callback) {
    ZVSoundHelper::Play("mission_comp");
    Zorvane::Diagnostics::Debugger::Assert(static_cast<bool>(icon), "SetMission missionIcon == null");
    if (icon) engine::Destroy(icon->gameObject());
    std::erase_if(missionIcons, [&](const engine::Ref<MissionIconHandler>& i) { return !i || i.get() == icon.get(); });
    Arrive();
    if (callback) callback();
}

bool Mission::Arrive() {
    ++count;
    text = fmt::format("{0}/{1}", count, targetCount);
    ShowText();
    if (count >= targetCount) MissionClear();
    return isChecked;
}

void Mission::SetAllBurstMission(int remainNormalBubble) {
    text = fmt::format("{0}", remainNormalBubble);
    ShowText();
}

void Mission::MissionClear() {
    isChecked = true;
    ShowCheck();
}

std::string Mission::RemainMissionInfo() const { return fmt::format("{0}_{1}", targetCount, count); }

void Mission::ShowText() {
    if (missionText) missionText->text = text;
}

void Mission::ShowCheck() {
    if (checkIcon) checkIcon->SetActive(true);
    if (missionText) missionText->gameObject()->SetActive(false);
}

std::string Mission::IconSprite(BubbleType kind, int colorCode) {
    if (kind == BubbleType::Spinner) return "img_momduck";
    // Orange has no duck of its own: the goal's duck stands in.
    if (colorCode < 0 || colorCode >= static_cast<int>(bubbleRubberDuckName.size())) return "icon_mission_duck";
    return bubbleRubberDuckName[static_cast<std::size_t>(colorCode)];
}

float Mission::IconStartScale(BubbleType kind) { return kind == BubbleType::RubberDuck ? 0.5f : 1.5f; }

float Mission::IconPeakScale(BubbleType kind) { return kind == BubbleType::RubberDuck ? 2.0f : 2.5f; }
