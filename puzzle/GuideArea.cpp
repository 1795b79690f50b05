/*
 * Switches a pooled mark between two child objects through one helper that skips a missing
 * reference. Both show methods set both objects, so a reused mark keeps nothing of its earlier
 * look.
 */
#include "puzzle/GuideArea.h"

ENGINE_REGISTER(GuideArea, ZVRecycler, "GuideArea")

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
}  // namespace

void GuideArea::ShowGuideArea() {
    Show(guideArea, true);
    Show(guideAreaEmpty, false);
}

void GuideArea::ShowGuideAreaEmpty() {
    Show(guideArea, false);
    Show(guideAreaEmpty, true);
}

void GuideArea::TurnOff() {
    Show(guideArea, false);
    Show(guideAreaEmpty, false);
}

void GuideArea::Reflect(engine::TypeBuilder<GuideArea>& t) {
    t.Field("guideArea", &GuideArea::guideArea).Field("guideAreaEmpty", &GuideArea::guideAreaEmpty);
}
