// Arbitrary requests through the bridge's whole request path: the input as the bytes
// a client sends (read by the listener's own parser; when they make no complete
// request, the input is taken as the body itself), the body read as an action, and
// the command it names run on the main thread of a headless game built from the
// shipped scene file, frames and all, as the job pump runs it. Beyond not crashing:
// the parser's outcome is consistent, a refused body queues nothing, and every reply
// has the driver's form, status 0 or 13, in valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "automation/JobResponse.h"
#include "automation/Server.h"
#include "data/DataContainer.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/net/HttpWire.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/SceneFiles.h"
#include "services/KELTAHelper.h"
#include "services/KELTALight.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bridge request fuzz: %s\n", what.c_str());
    std::abort();
}

// Kept to the end of the process: static destruction would pull the world away
// beneath the objects that still name it.
engine::Engine* engineInstance = nullptr;
HCP::Server* server = nullptr;
// BRIDGE_FUZZ_LOG set: the game's log and every reply go to stderr, to follow an
// input the fuzzer reported.
bool verbose = false;

// A held command (a long click) gets this many frames before it is given up.
constexpr int kFramesPerJob = 8;

void CheckParse(const engine::HttpParse& p, std::size_t size, const engine::HttpLimits& limits) {
    using State = engine::HttpParse::State;
    if (p.state == State::Complete) {
        if (p.consumed == 0 || p.consumed > size) Fail("a request took " + std::to_string(p.consumed) + " of " + std::to_string(size) + " bytes");
        if (p.request.body.size() > limits.maxBodyBytes) Fail("a body over the cap was taken");
        if (p.request.method.empty()) Fail("a request without a method was taken");
        if (p.request.path.empty() || (p.request.path[0] != '/' && p.request.path != "*"))
            Fail("a request for '" + p.request.path + "' was taken");
        if (p.request.headers.count("Host") > 1) Fail("a request with two Host headers was taken");
    } else if (p.state == State::Refused) {
        switch (p.status) {
            case 400: case 413: case 414: case 431: case 501: case 505: break;
            default: Fail("a refusal with the status " + std::to_string(p.status));
        }
        if (p.why.empty()) Fail("a refusal that says no reason");
    }
}

void CheckReply(const std::string& reply) {
    static const std::string ok = "{ \n  \"status\": \"0\", \n  \"value\": ";
    static const std::string failed = "{ \n  \"status\": \"13\", \n  \"value\": ";
    if (reply.rfind(ok, 0) != 0 && reply.rfind(failed, 0) != 0) Fail("a reply of another form: " + reply.substr(0, 80));
    if (HCP::ToValidUtf8(reply) != reply) Fail("a reply that is not valid UTF-8");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    verbose = std::getenv("BRIDGE_FUZZ_LOG") != nullptr;
    engine::Log::SetStderr(verbose);
    engineInstance = new engine::Engine(std::make_unique<engine::ManualClock>());
    engineInstance->clockAs<engine::ManualClock>()->SetDelta(1.0 / 60);
    engine::PlayerPrefs::DeleteAll();
    KELTALight::SetSender([](const std::string&) {});
    KELTAHelper::SetSender([](const std::string&) {});
    Root::SetPostfix("MASTER");
    Root::Reload();
    if (!engine::SceneFiles::Load("Play")) Fail("the scene file Play did not load");
    engineInstance->RunFrames(120);
    // The bridge's object as the game has it, not listening: the commands find it,
    // and the jobs are run here as its pump runs them.
    auto* object = new engine::GameObject(HCP::Server::kObjectName);
    object->SetActive(false);
    engine::DontDestroyOnLoad(object);
    server = object->AddComponent<HCP::Server>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const engine::HttpLimits limits;
    const engine::HttpParse parsed = engine::ParseHttpRequest(input, limits);
    CheckParse(parsed, size, limits);
    const std::string& body = parsed.state == engine::HttpParse::State::Complete ? parsed.request.body : input;

    std::string refusal;
    std::shared_ptr<HCP::Job> job = server->MakeJob(body, &refusal);
    if (!job) {
        if (!refusal.empty() && refusal.find("nested more than") == std::string::npos)
            Fail("a refusal answered with '" + refusal + "'");
        return 0;
    }
    if (!refusal.empty()) Fail("a job made from a refused body");
    for (int frame = 0; frame < kFramesPerJob && !job->IsComplete(); ++frame) {
        if (job->Request()) job->Process();
        else job->Fail(std::make_unique<HCP::Responses::ErrorResponse>());
        engineInstance->RunFrames(1);
    }
    if (!job->IsComplete()) job->Fail(std::make_unique<HCP::Responses::ErrorResponse>());
    if (verbose) std::fprintf(stderr, "reply: %s\n", job->ReplyText().c_str());
    CheckReply(job->ReplyText());
    // Whatever the command started (a scene change, a popup) goes on for a while.
    engineInstance->RunFrames(2);
    return 0;
}
