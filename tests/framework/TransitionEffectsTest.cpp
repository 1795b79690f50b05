// The screen effects of the transitions on their own: the fader's veil and the
// iris built from the shipped "Spotlight" template, stepped frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/res/Resources.h"
#include "engine/tween/Ease.h"
#include "framework/GUISceneFader.h"
#include "framework/GUISceneSpotlight.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kStepFrames = 18;  // 0.3 s at 60 frames a second

// Part of a 0.3 s tween done after the given frame: 9 gives 0.5, 18 gives 1. Without the cast the
// integer division would yield 0 up to frame 17.
float Progress(int frame) { return static_cast<float>(frame) / kStepFrames; }

using testing_support::ExpectVector;

class TransitionEffectsTest : public testing_support::EngineTest {
protected:
    // The base set-up comes first because the graphics are installed on the engine it provides.
    void SetUp() override {
        EngineTest::SetUp();
        Resources::SetRoot("");
        // A view of 540 x 960 pixels; the iris camera sees 10 world units of height.
        render::Graphics::Install(*engine, std::make_unique<render::OffscreenBackend>(540, 960));
    }
    // Graphics go down before the base fixture, the reverse of SetUp, since they were installed on
    // its engine.
    void TearDown() override {
        render::Graphics::Shutdown();
        EngineTest::TearDown();
        Resources::SetRoot("");
    }

    // Reads x alone as the size of the opening. The iris must have been built, because Spot() is
    // dereferenced unchecked.
    float SpotScale() const { return GUISceneSpotlight::Spot()->transform()->localScale().x; }
    // Borrowed pointer: the mesh belongs to the filter, so fetch it again after a Show, which may
    // put another mesh there. Null means no filter or no mesh.
    const Mesh* SpotMesh() const {
        auto* filter = GUISceneSpotlight::Spot()->GetComponent<MeshFilter>();
        return filter ? filter->mesh.get() : nullptr;
    }

    LogCapture log;
};

// Follows one fader through a whole out and in. Halfway through the fade-out, at frame 9,
// OutQuad(0.5) = 0.75 and the veil stands at 0.3 + 0.7 * 0.75 = 0.825.
TEST_F(TransitionEffectsTest, FadeOutRisesFromAFreshFadersFaintVeilToOpaqueThenFadeInClearsIt) {
    GUISceneFader::ValidateInstance();
    // Peek hands out the fader without making one, so ValidateInstance has to run before it.
    GUISceneFader* fader = GUISceneFader::Peek();
    ASSERT_NE(fader, nullptr);
    EXPECT_FLOAT_EQ(fader->fadeColor.a, 0.3f) << "a fresh fader is faintly visible";

    GUISceneFader::FadeOut(0.3f, 1);
    // Stepping single frames checks the shape of the curve and not just the value it ends on.
    for (int frame = 1; frame <= kStepFrames; ++frame) {
        Frames(1);
        EXPECT_NEAR(fader->fadeColor.a, 0.3f + 0.7f * Easing::OutQuad(Progress(frame)), 1e-4f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(fader->fadeColor.a, 1);

    GUISceneFader::FadeIn(0.3f);
    for (int frame = 1; frame <= kStepFrames; ++frame) {
        Frames(1);
        EXPECT_NEAR(fader->fadeColor.a, 1 - Easing::OutQuad(Progress(frame)), 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(fader->fadeColor.a, 0);
    // One sum covers three channels: as long as none is negative, it is zero just when all of them
    // are.
    EXPECT_EQ(fader->fadeColor.r + fader->fadeColor.g + fader->fadeColor.b, 0) << "the veil stays black";
    ASSERT_NE(fader->backgroundStyle(), nullptr);
    EXPECT_EQ(fader->backgroundStyle()->width(), 32);
    // The texture itself is opaque, so how much shows through is decided by fadeColor. Index 31 is
    // the last column of the 32.
    EXPECT_EQ(fader->backgroundStyle()->GetPixel(31, 31).a, 1);
    GUISceneFader::FadeOut(0, 1);
    EXPECT_EQ(World::Current()->FindObjectsOfType<GUISceneFader>().size(), 1u) << "later fades reuse the fader";
}

// After 6 of 18 frames OutQuad(1/3) = 5/9, so the veil has reached about 0.689. One frame of the
// fade-in scales that by (17/18)^2, to about 0.614; a fade that restarted from 1 would miss this.
TEST_F(TransitionEffectsTest, AFadeStartedDuringAnotherTakesOverFromWhereTheVeilStands) {
    GUISceneFader::FadeOut(0.3f, 1);
    Frames(6);
    GUISceneFader* fader = GUISceneFader::Peek();
    const float reached = fader->fadeColor.a;
    GUISceneFader::FadeIn(0.3f);
    Frames(1);
    EXPECT_NEAR(fader->fadeColor.a, reached * (1 - Easing::OutQuad(Progress(1))), 1e-4f);
    // This runs to frame 24 from the start, past frame 18 where the first fade would have ended,
    // so a surviving first fade would show in the result.
    Frames(kStepFrames - 1);
    EXPECT_EQ(fader->fadeColor.a, 0) << "the earlier fade no longer pulls the veil up";
}

TEST_F(TransitionEffectsTest, IrisMeasuresItsCameraViewAndCoversItWithThePlane) {
    // Replaces the backend from SetUp by one with an aspect of 0.75. With an orthographic size of
    // 4, half the view's height, the view is 8 high and 6 wide, its diagonal is 10 and the amount
    // 20.
    render::Graphics::Install(*engine, std::make_unique<render::OffscreenBackend>(300, 400));
    GUISceneSpotlight::SInit();
    GameObject* root = GUISceneSpotlight::Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), GUISceneSpotlight::kSpotlightTag);
    ExpectVector(root->transform()->localPosition(), {0, 0, -150}, "root");
    ASSERT_NE(GUISceneSpotlight::Plane(), nullptr);
    ASSERT_NE(GUISceneSpotlight::Spot(), nullptr);
    ASSERT_NE(GUISceneSpotlight::Cam(), nullptr);

    GUISceneSpotlight::Cam()->orthographicSize = 4;
    // The camera size was changed by hand, so the amount and the plane have to be measured again
    // before they are checked.
    GUISceneSpotlight::UpdateScale();
    EXPECT_NEAR(GUISceneSpotlight::Amount(), 20, 1e-4f) << "twice the diagonal of a 6 x 8 view";
    ExpectVector(GUISceneSpotlight::Plane()->transform()->localScale(), {6, 8, 0.1f}, "plane");

    GUISceneSpotlight::SInit();
    EXPECT_EQ(GUISceneSpotlight::Root(), root) << "built once while the root lives";
}

// One opening shape: the function that builds its mesh, the number of outline points without the
// centre, and the distance of an outline point from the centre by its index, which starts at 1.
struct OpeningCase {
    const char* name;
    const char* meshName;
    std::function<std::shared_ptr<Mesh>()> make;
    int points;
    std::function<float(int)> radius;
};

// Builds the expected fan independently and compares it with the mesh. Vertex 0 is the centre,
// vertices 1 to points form the outline, and there are as many triangles as outline points.
TEST_F(TransitionEffectsTest, OpeningsAreFansFromTheCentreTurningClockwiseFromTheTop) {
    const std::vector<OpeningCase> cases{
        {"circle", "Circle Mesh", &GUISceneSpotlight::GetCircleMesh, 30, [](int) { return 1.0f; }},
        {"hexagon", "Hexagon Mesh", &GUISceneSpotlight::GetHexagonMesh, 6, [](int) { return 1.0f; }},
        {"star", "Star Mesh", &GUISceneSpotlight::GetStarMesh, 10, [](int i) { return i % 2 == 1 ? 1.0f : 0.5f; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name, c.meshName);
        std::vector<Vector3> vertices{{0, 0, 0}};
        std::vector<int> triangles;
        for (int i = 1; i <= c.points; ++i) {
            // Point 1 lies at angle 0, and sine for x with cosine for y puts that at the top and
            // turns to the right. The star's point 2 is at 36 degrees with radius 0.5, about
            // (0.294, 0.405).
            const float clockwise = static_cast<float>(i - 1) * 360.0f / static_cast<float>(c.points) * Deg2Rad;
            vertices.push_back({c.radius(i) * std::sin(clockwise), c.radius(i) * std::cos(clockwise), 0});
            // The last triangle returns to point 1 to close the outline; for the hexagon it is (0,
            // 6, 1), as there is no vertex 7.
            triangles.insert(triangles.end(), {0, i, i == c.points ? 1 : i + 1});
        }
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same number.
        ASSERT_EQ(mesh->vertices.size(), vertices.size());
        for (std::size_t v = 0; v < vertices.size(); ++v)
            ExpectVector(mesh->vertices[v], vertices[v], "vertex " + std::to_string(v));
        EXPECT_EQ(mesh->triangles, triangles);
        // The first mesh is still held here, so a new one cannot reuse its address and the
        // pointers really tell them apart.
        EXPECT_NE(c.make(), mesh) << "every call builds a new mesh";
    }
}

TEST_F(TransitionEffectsTest, ShowShrinksTheOpeningFromTheWholeViewAndHideGrowsItBackThenPutsTheIrisAway) {
    GUISceneSpotlight::Show(0.3f, "Spotlight");
    const float amount = GUISceneSpotlight::Amount();
    // The view is 10 high and 10 * 540 / 960 = 5.625 wide, which makes the amount about 22.95,
    // twice its diagonal.
    EXPECT_NEAR(amount, 2 * std::sqrt(5.625f * 5.625f + 100), 1e-3f);
    EXPECT_TRUE(GUISceneSpotlight::Root()->activeSelf());
    EXPECT_FLOAT_EQ(SpotScale(), amount) << "open over the whole view before the first step";
    ASSERT_NE(SpotMesh(), nullptr);
    // The centre plus the 30 outline points of the circle.
    EXPECT_EQ(SpotMesh()->vertices.size(), 31u);
    for (int frame = 1; frame <= kStepFrames; ++frame) {
        Frames(1);
        EXPECT_NEAR(SpotScale(), amount * (1 - Easing::OutQuad(Progress(frame))), 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(SpotScale(), 0) << "closed: the screen is covered";
    EXPECT_EQ(GUISceneSpotlight::Spot()->transform()->localScale().z, 0);

    GUISceneSpotlight::Hide(0.3f, "Spotlight");
    // Stops one frame short: on frame 18 the iris is switched off and its scale set to zero, so
    // the curve's end value of a full opening cannot be read there. At frame 9, InQuad(0.5) = 0.25
    // of the amount is open.
    for (int frame = 1; frame < kStepFrames; ++frame) {
        Frames(1);
        EXPECT_NEAR(SpotScale(), amount * Easing::InQuad(Progress(frame)), 1e-3f) << "frame " << frame;
        EXPECT_TRUE(GUISceneSpotlight::Root()->activeSelf());
    }
    Frames(1);
    EXPECT_FALSE(GUISceneSpotlight::Root()->activeSelf()) << "fully open: the iris goes away";
    ExpectVector(GUISceneSpotlight::Spot()->transform()->localScale(), {0, 0, 0}, "spot after the hide");
}

TEST_F(TransitionEffectsTest, TheHexagonsTurnStaysForTheShapesThatFollow) {
    struct Step {
        const char* mode;
        std::size_t vertices;
    };
    // The order matters. The hexagon comes first, so the turn of 30 degrees is expected in all
    // rows, and the unknown mode comes after the star, whose 10 points and centre it must still
    // show.
    const std::vector<Step> steps{{"HexagonSpotlight", 7}, {"Spotlight", 31}, {"StarSpotlight", 11}, {"anything", 11}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        GUISceneSpotlight::Show(0.1f, step.mode);
        // Six frames are the whole 0.1 s, so the closing has ended before the hide begins.
        Frames(6);
        ASSERT_NE(SpotMesh(), nullptr);
        EXPECT_EQ(SpotMesh()->vertices.size(), step.vertices) << "an unknown mode keeps the shape it finds";
        EXPECT_FLOAT_EQ(GUISceneSpotlight::Spot()->transform()->localEulerAngles().z, 30);
        GUISceneSpotlight::Hide(0.1f, step.mode);
        Frames(6);
    }
}

TEST_F(TransitionEffectsTest, AfterCustomTheCustomSpotIsTheOpeningAndTakesTheOtherShapes) {
    // A complete run with the circle first gives the template's spot a mesh and leaves it at scale
    // zero; both are checked at the end.
    GUISceneSpotlight::Show(0.1f, "Spotlight");
    Frames(6);
    GUISceneSpotlight::Hide(0.1f, "Spotlight");
    Frames(6);
    GameObject* templateSpot = GUISceneSpotlight::Spot();
    // Kept just to compare addresses later; the template's filter still owns the mesh.
    const Mesh* circle = templateSpot->GetComponent<MeshFilter>()->mesh.get();

    GUISceneSpotlight::Show(0.3f, "Custom");
    GameObject* custom = GUISceneSpotlight::Spot();
    ASSERT_NE(custom, templateSpot);
    EXPECT_EQ(custom, GUISceneSpotlight::GetCustomSpot()) << "made once";
    EXPECT_EQ(custom->transform()->parent(), GUISceneSpotlight::Root()->transform());
    ExpectVector(custom->transform()->localPosition(), {0, 0, 5}, "custom spot");
    // The size is set by Show itself, as no frame has run yet.
    EXPECT_FLOAT_EQ(custom->transform()->localScale().x, GUISceneSpotlight::Amount());
    Frames(kStepFrames);
    EXPECT_EQ(custom->transform()->localScale().x, 0);
    GUISceneSpotlight::Hide(0.3f, "Custom");
    Frames(kStepFrames);
    EXPECT_FALSE(GUISceneSpotlight::Root()->activeSelf());

    GUISceneSpotlight::Show(0.1f, "StarSpotlight");
    EXPECT_EQ(GUISceneSpotlight::Spot(), custom) << "the custom spot stays the opening for the rest of the run";
    ASSERT_NE(custom->GetComponent<MeshFilter>()->mesh, nullptr);
    EXPECT_EQ(custom->GetComponent<MeshFilter>()->mesh->vertices.size(), 11u);
    EXPECT_EQ(templateSpot->GetComponent<MeshFilter>()->mesh.get(), circle) << "the template's spot is left alone";
    EXPECT_EQ(templateSpot->transform()->localScale().x, 0) << "and opens nothing";
}

TEST_F(TransitionEffectsTest, WithoutTheCustomSpotResourceTheIrisReportsItAndKeepsItsOpening) {
    namespace fs = std::filesystem;
    // The shipped folder has to be read before SetRoot points elsewhere, since the template is
    // copied from it.
    const fs::path shipped = Resources::Root();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pelloquin-spot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The template alone is copied, so the iris can be built while the custom spot's resource
    // stays unfindable.
    fs::copy_file(shipped / "Spotlight.json", dir / "Spotlight.json", fs::copy_options::overwrite_existing);
    Resources::SetRoot(dir.string());

    GUISceneSpotlight::Show(0.3f, "Custom");
    EXPECT_TRUE(log.Contains("[ASSERT]_Not_Find_Resource_\"transition/spotImg\""));
    ASSERT_NE(GUISceneSpotlight::Spot(), nullptr);
    // This is the name of the template's own spot, so the failed switch did not replace the
    // opening.
    EXPECT_EQ(GUISceneSpotlight::Spot()->name(), "spot");
    Frames(kStepFrames);
    EXPECT_EQ(SpotScale(), 0) << "the screen still ends covered";

    Resources::SetRoot("");
    fs::remove_all(dir);
}

TEST_F(TransitionEffectsTest, TheIrisIsBuiltAgainOnceItsObjectIsGone) {
    GUISceneSpotlight::Show(0.1f, "HexagonSpotlight");
    Frames(6);
    GameObject* first = GUISceneSpotlight::Root();
    Destroy(first);
    // The destroyed object is gone after a frame has passed; the pointer in first must not be used
    // from here on.
    Frames(1);
    EXPECT_EQ(GUISceneSpotlight::Root(), nullptr);

    // Called without a Show before it, so Hide has to build the iris itself.
    GUISceneSpotlight::Hide(0.1f, "Spotlight");
    ASSERT_NE(GUISceneSpotlight::Root(), nullptr);
    EXPECT_EQ(GUISceneSpotlight::Spot()->name(), "spot");
    // The turn left by the hexagon belonged to the destroyed copy, which is why it is zero here
    // and not 30.
    EXPECT_EQ(GUISceneSpotlight::Spot()->transform()->localEulerAngles().z, 0) << "a new copy of the template";
    Frames(6);
    EXPECT_FALSE(GUISceneSpotlight::Root()->activeSelf());
}

}  // namespace
