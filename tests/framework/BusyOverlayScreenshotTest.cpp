// The busy overlay of a lock with a message, drawn off-screen: a black panel at 0.8
// over every screen, the message in the middle.
#include "DrawnSceneFixture.h"
#include "framework/Scene.h"

namespace {

using namespace scene_test;

class BusyOverlayScreenshotTest : public DrawnSceneFixture {};

TEST_F(BusyOverlayScreenshotTest, LockWithAMessageDarkensTheWholeScreenToOneFifth) {
    AddBoard();
    EnterFirstScene();
    Scene::Lock("Loading");
    Frames(1);
    Shoot("busy-overlay");
    ExpectPixel("the board, away from the message", 1.5f, 2, Veiled(kBoardOrange, 0.8f));
    ExpectPixel("beside the board", -2.5f, 4, Veiled(kSceneBackground, 0.8f));

    Scene::Unlock();
    Frames(1);
    Shoot("busy-overlay-gone");
    ExpectPixel("the board again", 1.5f, 2, kBoardOrange);
}

}  // namespace
