#pragma once
// Analytics hook called on every scene change and popup show; it sends nothing.
#include <map>
#include <string>

class FlurryLogSender {
public:
    static void Log(const std::string& eventName, const std::map<std::string, std::string>* dic = nullptr);
};
