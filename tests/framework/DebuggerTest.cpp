/*
 * Checks which debug calls reach the log, how the trace listener turns log entries into reports,
 * and how it limits repeats. Debugger writes to the engine log; once TraceListener::Init has run,
 * the listener picks up errors and failed assertions from there and adds a report for each. The
 * listener's state and the local-log switch are static, so the fixture resets them around the
 * tests. A small second fixture at the end covers the on-screen list of recent messages.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/Debugger.h"
#include "framework/TraceListener.h"

using namespace engine;
using Zorvane::Diagnostics::Debugger;
using Zorvane::Diagnostics::TraceListener;

namespace {

class DebuggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        Debugger::EnableLocalLog(false);
        // Reports, the default table and the installed state would otherwise carry over from an
        // earlier test, and several tests here depend on starting before Init.
        TraceListener::ResetForTests();
    }
    void TearDown() override {
        TraceListener::ResetForTests();
        Log::SetStderr(true);
    }
    LogCapture log;
};

TEST_F(DebuggerTest, DebugLinesOnlyWithLocalLogButWarningsAndErrorsAlways) {
    Debugger::Log("quiet");
    Debugger::LogWarning("warn");
    Debugger::LogError("err");
    EXPECT_FALSE(log.Contains("quiet"));
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    Debugger::EnableLocalLog(true);
    Debugger::Log("loud");
    EXPECT_TRUE(log.Contains("loud"));
    Debugger::EnableLocalLog(false);
}

TEST_F(DebuggerTest, FailedAssertWritesOneExceptionEntryAndReturns) {
    Debugger::Assert(true, "never");
    EXPECT_TRUE(log.Entries().empty());
    Debugger::Assert(false, "Cant found handler - Play Scene");
    auto entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, LogType::Exception);
    const std::string& m = entries[0].message;
    // rfind with position 0 can match at the very start alone, so this is a prefix test. Spaces in
    // the assertion text arrive as underscores.
    EXPECT_EQ(m.rfind("[ASSERT]_Cant_found_handler_-_Play_Scene\n", 0), 0u) << m;
    EXPECT_GT(m.size(), std::string("[ASSERT]_Cant_found_handler_-_Play_Scene\n").size()) << "a stack trace follows";
    Debugger::Assert(false);
    EXPECT_EQ(log.Entries()[1].message.rfind("[ASSERT]_", 0), 0u);
}

TEST_F(DebuggerTest, GetMessagePartsSplitsAtTheFirstDelimiterOnly) {
    struct Case {
        std::string message, first, second;
    };
    // Without a delimiter the whole message becomes the second part and "Exception" stands in as
    // the first. Blanks around both parts are trimmed, but a later colon stays in the second part.
    for (const Case& c : {Case{"Kind: a: b", "Kind", "a: b"}, Case{"no colon", "Exception", "no colon"},
                          Case{"  x  :  y ", "x", "y"}}) {
        auto [a, b] = TraceListener::GetMessageParts(c.message, ":");
        EXPECT_EQ(a, c.first) << c.message;
        EXPECT_EQ(b, c.second) << c.message;
    }
}

TEST_F(DebuggerTest, InstalledListenerTurnsAFailedAssertIntoAnAssertReport) {
    TraceListener::Init();
    Debugger::Assert(false, "board is empty");
    ASSERT_FALSE(TraceListener::Reports().empty());
    EXPECT_EQ(TraceListener::Reports().back(), "board_is_empty.Assert()\n");
    Debugger::LogError("Null ref: in update");
    // The part after the colon comes first in the report and the part before it becomes the call:
    // "Null ref: in update" gives "in_update" and "Null_ref()".
    EXPECT_EQ(TraceListener::Reports().back(), "in_update.Null_ref()\n");
    Debugger::LogWarning("ignored: w");
    // The two reports are the assertion and the error; the warning added none.
    EXPECT_EQ(TraceListener::Reports().size(), 2u);
}

TEST_F(DebuggerTest, AnUnresolvedExceptionIsReportedOnlyForThePlainBaseClass) {
    struct Case {
        const char* what;
        std::exception_ptr exception;
        std::size_t reports;
        bool unresolved;
    };
    // A null pointer and a derived exception are both passed over in silence. The int cannot be
    // caught as std::exception, so it is the one case that logs the failure to resolve.
    const Case cases[] = {
        {"none", nullptr, 0, false},
        {"base class", std::make_exception_ptr(std::exception()), 1, false},
        {"derived class", std::make_exception_ptr(std::runtime_error("late")), 0, false},
        {"not an exception class", std::make_exception_ptr(42), 0, true},
    };
    for (const Case& c : cases) {
        TraceListener::ResetForTests();
        log.Clear();
        TraceListener::OnUnresolvedExceptionHandler(c.exception);
        EXPECT_EQ(TraceListener::Reports().size(), c.reports) << c.what;
        EXPECT_EQ(log.Contains("Debuger: Failed to resolve exception"), c.unresolved) << c.what;
    }
}

TEST_F(DebuggerTest, AddDefaultTableBeforeInitIsAnError) {
    Debugger::SetADID("abc");
    EXPECT_TRUE(log.Contains("AddDefaultTable defaultTable is null : adid/abc"));
    TraceListener::Init();
    // The value is set again because the call before Init had no table to store it in.
    Debugger::SetADID("abc");
    EXPECT_EQ(TraceListener::DefaultTable()->at("adid"), "abc");
    EXPECT_EQ(TraceListener::DefaultTable()->at("session").size(), 36u);
}

TEST_F(DebuggerTest, FilterRefusesDuplicatesAndBursts) {
    // The queue is static and is what the filter compares against, so entries left by another test
    // would use up part of the allowance.
    TraceListener::Queue().clear();
    TraceListener::EventLog same("c", "s", "Error");
    EXPECT_TRUE(TraceListener::FilterPolicyAdd(same));
    EXPECT_TRUE(TraceListener::FilterPolicyAdd(same));
    EXPECT_FALSE(TraceListener::FilterPolicyAdd(same)) << "a third equal one within 5 s";
    // Two equal entries were accepted above, so these three bring the total to five. The refused
    // one takes no place, or the last of these would already be turned away.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(TraceListener::FilterPolicyAdd({"c" + std::to_string(i), "s", "Error"}));
    EXPECT_FALSE(TraceListener::FilterPolicyAdd({"other", "s", "Error"})) << "a sixth within 5 s";
}

TEST_F(DebuggerTest, NullLogCallbackIsRefused) {
    Debugger::Application::RegisterLogCallback(nullptr, true);
    EXPECT_TRUE(log.Contains("RegisterLogCallback - invalid handle, register : True"));
}

}  // namespace

#include "framework/DebugStreamer.h"
#include "support/EngineFixture.h"

namespace {

class DebugStreamerTest : public testing_support::EngineTest {};

TEST_F(DebugStreamerTest, ShowsTheNewestLinesWithTheNewestAtTheBottom) {
    // The message is static; clearing it keeps text from elsewhere out of the first line.
    DebugStreamer::message = "";
    auto* streamer = (new engine::GameObject("streamer"))->AddComponent<DebugStreamer>();
    ASSERT_NE(engine::GameObject::Find("Debug Streamer"), nullptr);
    // Seven messages are given one frame each, and the five newest remain: "m1" and "m2" have
    // dropped off the top.
    for (int i = 1; i <= 7; ++i) {
        DebugStreamer::message = "m" + std::to_string(i);
        Frames(1);
    }
    EXPECT_EQ(streamer->displayText(), "m3\nm4\nm5\nm6\nm7");
    streamer->gameObject()->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("Debug Streamer"), nullptr);
}

}  // namespace
