/*
 * Shows the star box's fill as a text and a bar when the popup opens, and plays its sounds. The
 * stars are read when SetStarBox runs on entering, not followed afterwards. The button and the
 * escape handler both close the popup by kName, but only the button clicks.
 */
#include "screens/StarBoxPopupHandler.h"

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "framework/Scene.h"
#include "framework/ZVSoundHelper.h"
#include "screens/StarBoxIndicator.h"
#include "ui/Progress.h"

ENGINE_REGISTER(StarBoxPopupHandler, engine::Behaviour, "StarBoxPopupHandler")

void StarBoxPopupHandler::OnEnterPopup(const engine::Value&) {
    ZVSoundHelper::Play("popup_in");
    SetStarBox();
}

void StarBoxPopupHandler::SetStarBox() {
    const int stars = StarBoxIndicator::Available();
    constexpr int perBox = StarBoxIndicator::kStarsPerBox;
    if (starText) starText->text = StarBoxIndicator::Label(stars);
    // The bar takes a percentage: 7 stars give 7 / 20 * 100 = 35. The cast comes before the
    // division, which would otherwise cut to a whole number.
    if (starProgress) starProgress->Percent(static_cast<float>(stars % perBox) / perBox * 100);
}

void StarBoxPopupHandler::OnLeavePopup() { ZVSoundHelper::Play("popup_out"); }

void StarBoxPopupHandler::OnClickClose() {
    ZVSoundHelper::Play("common_button");
    Scene::ClosePopup(kName);
}

void StarBoxPopupHandler::OnEscape() { Scene::ClosePopup(kName); }

void StarBoxPopupHandler::Reflect(engine::TypeBuilder<StarBoxPopupHandler>& t) {
    t.Field("cam", &StarBoxPopupHandler::cam)
        .Field("curtain", &StarBoxPopupHandler::curtain)
        .Field("starProgress", &StarBoxPopupHandler::starProgress)
        .Field("starText", &StarBoxPopupHandler::starText)
        .Message("DoDataExchange", &StarBoxPopupHandler::DoDataExchange)
        .Message("OnEnterPopup", &StarBoxPopupHandler::OnEnterPopup)
        .Message("OnLeavePopup", &StarBoxPopupHandler::OnLeavePopup)
        .Message("OnClickClose", &StarBoxPopupHandler::OnClickClose)
        .Message("OnEscape", &StarBoxPopupHandler::OnEscape);
}
