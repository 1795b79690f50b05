/*
 * Drives a Job with a scripted command through its possible ends: an answer, no answer yet, an
 * error, or no command at all. It also checks the hand-over between threads, where one thread
 * processes the job while another waits for it, and that the first answer stands.
 */
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "automation/Job.h"

using HCP::Job;

namespace {

// A command whose outcome is chosen by the test and is the same on every Process call.
class Scripted : public HCP::JobRequest {
public:
    enum class Then { Answer, Wait, Throw, ThrowOther };
    explicit Scripted(Then then) : JobRequest(std::make_shared<HCP::RequestData>()), then(then) {}
    std::unique_ptr<HCP::JobResponse> Process() override {
        switch (then) {
            case Then::Answer: return std::make_unique<HCP::Responses::StringResponse>("done");
            // No response means "not finished yet": the job stays RUNNING and can be processed
            // again.
            case Then::Wait: return nullptr;
            case Then::Throw: throw HCP::CommandError("no such \"thing\"");
            // An int is no std::exception and carries no text, so the job has to catch it
            // separately and answer with a fixed message.
            case Then::ThrowOther: throw 7;
        }
        return nullptr;
    }
    std::string TypeName() const override { return "HCP.Requests.Scripted"; }
    Then then;
};

// The exact reply layout, blanks and line breaks included. The value goes in as it stands, so
// callers escape quotes themselves.
std::string Reply(const std::string& status, const std::string& value) {
    return "{ \n  \"status\": \"" + status + "\", \n  \"value\": \"" + value + "\"\n  }";
}

}  // namespace

TEST(BridgeJob, ProcessEndsInTheStateAndReplyItsCommandGave) {
    struct Case {
        Scripted::Then then;
        Job::EState state;
        std::string reply;
    };
    const Case cases[] = {
        {Scripted::Then::Answer, Job::EState::COMPLETE, Reply("0", "done")},
        {Scripted::Then::Wait, Job::EState::RUNNING, ""},
        {Scripted::Then::Throw, Job::EState::ERROR, Reply("13", "no such \\\"thing\\\"")},
        {Scripted::Then::ThrowOther, Job::EState::ERROR, Reply("13", "the command failed")},
    };
    for (const auto& c : cases) {
        Job job(std::make_unique<Scripted>(c.then));
        job.Process();
        EXPECT_EQ(job.State(), c.state);
        // A waiting job has no reply to compare, so its empty text in the table goes unused.
        if (job.IsComplete()) {
            EXPECT_EQ(job.ReplyText(), c.reply);
        }
    }
}

TEST(BridgeJob, AJobWithoutACommandFailsWithTheErrorResponse) {
    Job job;
    job.Process();
    EXPECT_EQ(job.State(), Job::EState::ERROR);
    EXPECT_EQ(job.ReplyText(), HCP::Responses::ErrorText());
}

// The waiter may start before or after Process has run; Await has to return true in both orders.
TEST(BridgeJob, TheWaiterIsReleasedByTheAnswerFromAnotherThread) {
    Job job(std::make_unique<Scripted>(Scripted::Then::Answer));
    std::stop_source stop;
    auto waiter = std::async(std::launch::async, [&] { return job.Await(stop.get_token()); });
    job.Process();
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
    EXPECT_EQ(job.ReplyText(), Reply("0", "done"));
}

// False tells the waiter that it was released by the stop and that there is no reply to read.
TEST(BridgeJob, AStopReleasesAWaiterWhoseJobNeverAnswers) {
    Job job(std::make_unique<Scripted>(Scripted::Then::Wait));
    job.Process();
    std::stop_source stop;
    auto waiter = std::async(std::launch::async, [&] { return job.Await(stop.get_token()); });
    stop.request_stop();
    ASSERT_EQ(waiter.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(waiter.get());
}

// A late Fail must change neither the state nor the reply, since the answer may already have been
// read.
TEST(BridgeJob, AFinishedJobKeepsItsAnswerWhenFailedLater) {
    Job job(std::make_unique<Scripted>(Scripted::Then::Answer));
    job.Process();
    job.Fail(std::make_unique<HCP::Responses::ErrorResponse>());
    EXPECT_EQ(job.State(), Job::EState::COMPLETE);
    EXPECT_EQ(job.ReplyText(), Reply("0", "done"));
}
