#pragma once
// One "/action/" request on its way to the main thread and back. The HTTP side
// waits on the job's own event; the main thread writes State and Response and then
// signals it, so the HTTP side reads Response only after the signal.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>

#include "automation/JobRequest.h"
#include "automation/JobResponse.h"

namespace HCP {

class Job {
public:
    enum class EState { IDLE = 0, RUNNING = 1, COMPLETE = 2, ERROR = 3 };

    // request: none when the action named no registered command.
    explicit Job(std::unique_ptr<JobRequest> request = nullptr);
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    JobRequest* Request() const { return request.get(); }
    EState State() const;
    bool IsComplete() const;

    // Main thread: runs the command once (Process may be called again while RUNNING).
    void Process();
    // Ends the job with this response (ERROR state) and releases its waiter.
    void Fail(std::unique_ptr<JobResponse> response);

    // HTTP side: blocks until the job finished or stop is requested; true when finished.
    bool Await(std::stop_token stop);
    // The reply's text, once finished: the response, or the error response if none.
    std::string ReplyText() const;

private:
    void Finish(EState state, std::unique_ptr<JobResponse> response);

    std::unique_ptr<JobRequest> request;
    mutable std::mutex mutex;
    std::condition_variable_any m_processReset;
    bool signalled = false;
    EState state = EState::IDLE;
    std::unique_ptr<JobResponse> response;
};

}  // namespace HCP
