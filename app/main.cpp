// pelloquin: builds the engine, loads the boot scene and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlay.h"
#include "app/Options.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/audio/Audio.h"
#include "engine/render/Graphics.h"
#include "engine/res/SceneFiles.h"
#include "automation/Server.h"
#include "services/Profile.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseOptions(args, error);
    if (!options) {
        if (error == "help") {
            std::fputs(app::Usage(), stdout);
            return 0;
        }
        std::fprintf(stderr, "pelloquin: %s\n%s", error.c_str(), app::Usage());
        return 2;
    }
    // A harness running beside others asks for its own port (0: any free one); a
    // value that is no port stops the start rather than open another one.
    std::optional<int> bridgePort;
    if (const char* text = std::getenv("PELLOQUIN_BRIDGE_PORT"); options->bridge && text && *text) {
        bridgePort = HCP::ParsePort(text);
        if (!bridgePort) {
            std::fprintf(stderr,
                         "pelloquin: PELLOQUIN_BRIDGE_PORT must be a port number from 1 to 65535, or 0 for any free "
                         "port, not '%s'\n",
                         text);
            return 2;
        }
    }
    if (options->dataDir.empty()) options->dataDir = engine::DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(options->dataDir, ec);
    engine::Log::SetFile(options->dataDir + "/pelloquin.log");
    engine::Log::Info("Pelloquin starting" + std::string(options->headless ? " (headless)" : ""));
    engine::PlayerPrefs::Open(options->dataDir);
    engine::Random::Seed(options->seedGiven ? options->seed : static_cast<std::uint64_t>(std::random_device{}()));

    std::unique_ptr<engine::Clock> clock;
    if (options->headless) clock = std::make_unique<engine::FixedStepClock>();
    else clock = std::make_unique<engine::RealClock>();
    engine::Engine engine(std::move(clock));
    engine::render::InstallBackend(engine, *options);
    // Headless runs stay silent on the null audio backend.
    if (!options->headless) engine::Audio::UseDevice();

    if (!engine::SceneFiles::Load(options->bootScene)) {
        engine::Log::Error("The boot scene '" + options->bootScene + "' could not be loaded");
        return 1;
    }
    // The automation bridge for a local test driver: --bridge allows the test bits for
    // this run and applies AD_TEST, which opens the bridge on loopback.
    if (options->bridge) {
        if (bridgePort) HCP::Server::Settings().port = *bridgePort;
        Zorvane::Profile::AllowTestBits(true);
        Zorvane::Profile::SetUserLv(Zorvane::Profile::UserLv() | Zorvane::Profile::AD_TEST);
        HCP::Server::Create();
    }
    if (options->autoplay) AutoPlayer::Launch();
    if (options->frames >= 0) {
        // The captured frame is drawn where it runs, not after the loop.
        const bool capture = !options->screenshot.empty() && options->frames > 0;
        engine.RunFrames(capture ? options->frames - 1 : options->frames);
        if (capture && !engine.quitting()) {
            engine::render::Graphics::RequestDraw();
            engine.RunFrames(1);
        }
    } else {
        while (!engine.quitting()) engine.Frame();
    }
    engine::Log::Info("Ran " + std::to_string(engine.framesRun()) + " frames");
    int status = 0;
    if (!options->screenshot.empty() && !engine::render::Graphics::SaveScreenshot(options->screenshot)) status = 1;
    engine.Shutdown();
    engine::render::Graphics::Shutdown();
    return status;
}
