#pragma once
// The self-play bot. SelfPlayBot picks a shot: it tries a fan of aims through the
// game's own path functions and takes the landing cell that joins the largest group of
// the launcher's colour. AutoPlayer drives the real game with it, through the same
// touches and keys a player gives: it aims and shoots on the play screen, answers each
// popup with its forward button (Next, Claim, a free or a paid continue while coins
// last, Retry) and, on the level map, starts the first level not yet cleared. It is a
// development and benchmark aid; its choices depend on nothing but the game's state.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Math.h"

class PuzzleCtrl;
class PlaySceneHandler;
class Point;

class SelfPlayBot {
public:
    // A point to touch and release at: the aim the bot chooses for the launcher's bubble.
    static engine::Vector3 Target(PuzzleCtrl& pc);
    // Same-colour bubbles that a shot of colour c settling on the cell would join.
    static int GroupAt(PuzzleCtrl& pc, Point cell, int c);
};

class AutoPlayer : public engine::Behaviour {
public:
    // Frames a popup stands before the bot answers it, as a player would read it.
    static constexpr int kReadFrames = 40;
    // Frames between two taps on the same screen, while it does not react.
    static constexpr int kRetryFrames = 30;

    // Puts the bot into the running game, kept across scene-file loads.
    static AutoPlayer* Launch();

    int shots = 0;

    void Update() override;

    static void Reflect(engine::TypeBuilder<AutoPlayer>&) {}

private:
    void OnPopup(engine::GameObject* popup);
    void OnPlayScene(PlaySceneHandler& screen);
    void OnLevelScene();
    // Taps the first active of the screen's buttons; false when none is active.
    bool TapFirst(engine::GameObject* screen, std::initializer_list<const char*> paths);
    void Tap(engine::GameObject* button);
    void Shoot(PlaySceneHandler& screen, engine::Vector3 target);

    engine::Ref<engine::GameObject> seenPopup;
    int framesOnScreen = 0;
    int lastAction = -1000;
    int lastMoves = -1;
    int idleFrames = 0;
    float lastAngle = 0;
};
