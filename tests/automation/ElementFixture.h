#pragma once
// The element commands run as the bridge's pump runs them, on the main thread, over a
// small engine-UI screen; replies are decoded the way the driver's tolerant reader does.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "automation/Job.h"
#include "automation/Requests.h"
#include "support/EngineUIFixture.h"

namespace bridge_test {

struct Answer {
    int status = -1;
    nlohmann::json value;  // a text, or an object of texts
    std::string text() const { return value.is_string() ? value.get<std::string>() : value.dump(); }
    std::string member(const std::string& key) const {
        return value.is_object() && value.contains(key) ? value[key].get<std::string>() : "";
    }
};

// The bridge puts a backslash before | and before raw control characters; turn those
// into standard JSON and read it.
inline Answer Decode(const std::string& reply) {
    static const std::regex marks(R"(\\([|\n\r\t\b\f]))");
    std::string fixed;
    auto begin = std::sregex_iterator(reply.begin(), reply.end(), marks);
    std::size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        fixed += reply.substr(last, it->position() - last);
        char c = (*it)[1].str()[0];
        fixed += c == '|' ? "|" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : c == '\b' ? "\\b" : "\\f";
        last = it->position() + it->length();
    }
    fixed += reply.substr(last);
    nlohmann::json j = nlohmann::json::parse(fixed, nullptr, false);
    Answer a;
    if (j.is_discarded()) return a;
    a.status = std::stoi(j["status"].get<std::string>());
    a.value = j["value"];
    return a;
}

class ElementTest : public testing_support::EngineUITest {
protected:
    // Runs the command once (or, while it has not answered, once a frame for at most
    // maxFrames frames) and decodes its reply.
    template <typename Command>
    Answer Run(const nlohmann::json& params = nlohmann::json::object(), int maxFrames = 0, int* framesTaken = nullptr) {
        HCP::ActionRequest request =
            HCP::ParseActionRequest(nlohmann::json{{"cmd", "action"}, {"action", "test"}, {"params", params}}.dump());
        EXPECT_TRUE(request.ok) << request.error;
        HCP::Job job(std::make_unique<Command>(request.data));
        job.Process();
        int frames = 0;
        while (!job.IsComplete() && frames < maxFrames) {
            Frames(1);
            ++frames;
            job.Process();
        }
        if (framesTaken) *framesTaken = frames;
        if (!job.IsComplete()) return {};
        return Decode(job.ReplyText());
    }
    // The id FindElement answers, or "" (with a failure) when it fails.
    std::string Find(const std::string& strategy, const std::string& selector) {
        Answer a = Run<HCP::Requests::FindElement>({{"strategy", strategy}, {"selector", selector}});
        EXPECT_EQ(a.status, 0) << strategy << " " << selector << ": " << a.text();
        return a.member("ELEMENT");
    }
    std::string Attribute(const std::string& id, const std::string& attribute) {
        return Run<HCP::Requests::GetElementAttribute>({{"elementId", id}, {"attribute", attribute}}).text();
    }
};

}  // namespace bridge_test
