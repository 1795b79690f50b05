#include "ui/UIColorUpDown.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "ui/UIItem.h"

ENGINE_REGISTER(UIColorUpDown, engine::Behaviour, "UIColorUpDown")

namespace {

// The engine UI layer's text, which this layer knows only by its registered name.
bool IsPlainText(const engine::Renderer* r) {
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*r);
    return type && type->name == "Text";
}

template <typename T>
std::vector<T*> Collect(engine::GameObject* target, bool withChildren) {
    return withChildren ? target->GetComponentsInChildren<T>(true) : target->GetComponents<T>();
}

// One record per component: a later capture (a theme change) takes its colours anew.
template <typename Record, typename T, typename Member>
Record& RecordFor(std::vector<Record>& records, Member member, T* component) {
    for (auto& r : records)
        if ((r.*member).get() == component) return r;
    Record& added = records.emplace_back();
    added.*member = component;
    return added;
}


}  // namespace

void UIColorUpDown::Start() { SetColor(false); }

void UIColorUpDown::OnEnable() {
    UIItem* item = GetComponent<UIItem>();
    if (!item) return;
    listened = item;
    downToken = item->OnDownUIItem.Add([this](UIItem* i) { OnDown(i); });
    upToken = item->OnUpUIItem.Add([this](UIItem* i) { OnUp(i); });
}

void UIColorUpDown::OnDisable() {
    if (UIItem* item = listened.get()) {
        item->OnDownUIItem.Remove(downToken);
        item->OnUpUIItem.Remove(upToken);
    }
    listened = nullptr;
    downToken = upToken = 0;
}

bool UIColorUpDown::OnTarget(const engine::Component* c) const { return c && target && c->gameObject() == target.get(); }

engine::Color UIColorUpDown::PressedColor(const engine::Component* c, engine::Color up) const {
    return OnTarget(c) ? downColor : downColor * up;
}

void UIColorUpDown::SetColor(bool isChangeTheme) {
    if (buttonSprite) target = buttonSprite->gameObject();
    if (!target) target = gameObject();
    engine::GameObject* t = target.get();
    for (auto* s : Collect<engine::SpriteRenderer>(t, isChildTween)) {
        ColorSprite& r = RecordFor(colorSprites, &ColorSprite::sprite, s);
        if (OnTarget(s) && isChangeTheme) s->color = upColor;
        r.upColor = OnTarget(s) ? upColor : s->color;
    }
    for (auto* m : Collect<engine::TextMesh>(t, isChildTween)) {
        ColorBitmapText& r = RecordFor(colorBitmapTexts, &ColorBitmapText::text, m);
        if (OnTarget(m) && isChangeTheme) m->color = upColor;
        r.upColor = OnTarget(m) ? upColor : m->color;
        if (m->useGradient) r.upBottomColor = m->color2;
    }
    for (auto* p : Collect<engine::Renderer>(t, isChildTween)) {
        if (!IsPlainText(p)) continue;
        ColorPlainText& r = RecordFor(colorPlainTexts, &ColorPlainText::text, p);
        if (OnTarget(p) && isChangeTheme) p->color = upColor;
        r.upColor = OnTarget(p) ? upColor : p->color;
    }
}

template <typename Record, typename Member>
void UIColorUpDown::TweenAll(std::vector<Record>& records, Member member, bool down) const {
    for (auto& r : records) {
        auto* c = (r.*member).get();
        if (!c) continue;
        engine::Tween::KillTarget(c);
        engine::Tween::Color(c, down ? PressedColor(c, r.upColor) : r.upColor, tweenDuration);
    }
}

// After TweenAll has killed the texts' running tweens: their lower colours follow.
void UIColorUpDown::TweenGradients(bool down) const {
    for (const auto& r : colorBitmapTexts) {
        engine::TextMesh* m = r.text.get();
        if (!m || !m->useGradient) continue;
        // The tween belongs to the text, so a kill of the text's tweens ends it too.
        engine::Tween::To(
            m, [m] { return m->color2; }, [m](engine::Color c) { m->color2 = c; },
            down ? downColor * r.upBottomColor : r.upBottomColor, tweenDuration);
    }
}

void UIColorUpDown::OnDown(UIItem*) {
    TweenAll(colorSprites, &ColorSprite::sprite, true);
    TweenAll(colorBitmapTexts, &ColorBitmapText::text, true);
    TweenGradients(true);
    TweenAll(colorPlainTexts, &ColorPlainText::text, true);
}

void UIColorUpDown::OnUp(UIItem*) {
    TweenAll(colorSprites, &ColorSprite::sprite, false);
    TweenAll(colorBitmapTexts, &ColorBitmapText::text, false);
    TweenGradients(false);
    TweenAll(colorPlainTexts, &ColorPlainText::text, false);
}

void UIColorUpDown::Reflect(engine::TypeBuilder<UIColorUpDown>& t) {
    t.Field("target", &UIColorUpDown::target)
        .Field("buttonSprite", &UIColorUpDown::buttonSprite)
        .Field("isChildTween", &UIColorUpDown::isChildTween)
        .Field("tweenDuration", &UIColorUpDown::tweenDuration)
        .Field("upColor", &UIColorUpDown::upColor)
        .Field("downColor", &UIColorUpDown::downColor)
        .Message("OnChangeTheme", &UIColorUpDown::OnChangeTheme);
}
