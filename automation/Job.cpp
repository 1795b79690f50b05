/*
 * Runs one command and hands its reply to a waiting thread. Process calls the request outside the
 * lock, turns exceptions into error replies and passes the outcome to Finish, which sets final
 * state, reply and signal together under the mutex. Await sleeps until that signal, after which
 * ReplyText gives the text.
 */
#include "automation/Job.h"

#include <exception>

namespace HCP {

Job::Job(std::unique_ptr<JobRequest> request) : request(std::move(request)) {}

Job::EState Job::State() const {
    std::lock_guard lock(mutex);
    return state;
}

bool Job::IsComplete() const {
    EState s = State();
    return s == EState::COMPLETE || s == EState::ERROR;
}

void Job::Process() {
    {
        std::lock_guard lock(mutex);
        // A finished job is never run again.
        if (state == EState::COMPLETE || state == EState::ERROR) return;
        if (state == EState::IDLE) signalled = false;
        state = EState::RUNNING;
    }
    std::unique_ptr<JobResponse> answer;
    try {
        answer = request ? request->Process() : std::make_unique<Responses::ErrorResponse>();
    } catch (const std::exception& e) {
        auto failed = std::make_unique<Responses::StringResponse>(e.what());
        failed->Status(static_cast<int>(JobResponse::EStatus::UnhandledError));
        Finish(EState::ERROR, std::move(failed));
        return;
    } catch (...) {
        auto failed = std::make_unique<Responses::StringResponse>("the command failed");
        failed->Status(static_cast<int>(JobResponse::EStatus::UnhandledError));
        Finish(EState::ERROR, std::move(failed));
        return;
    }
    // No answer yet: the job stays RUNNING and its waiter blocked, so a later call of Process can
    // ask the command again.
    if (!answer) return;
    if (request) answer->Status(static_cast<int>(JobResponse::EStatus::Success));
    Finish(request ? EState::COMPLETE : EState::ERROR, std::move(answer));
}

void Job::Fail(std::unique_ptr<JobResponse> failure) { Finish(EState::ERROR, std::move(failure)); }

void Job::Finish(EState finalState, std::unique_ptr<JobResponse> answer) {
    {
        std::lock_guard lock(mutex);
        // The first result wins. If Fail ends the job while the command is still running, the
        // command's later answer is dropped.
        if (state == EState::COMPLETE || state == EState::ERROR) return;
        state = finalState;
        response = std::move(answer);
        signalled = true;
    }
    m_processReset.notify_all();
}

bool Job::Await(std::stop_token stop) {
    std::unique_lock lock(mutex);
    return m_processReset.wait(lock, stop, [this] { return signalled; });
}

std::string Job::ReplyText() const {
    std::lock_guard lock(mutex);
    return response ? response->ToJsonText(0) : Responses::ErrorText();
}

}  // namespace HCP
