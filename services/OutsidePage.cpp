#include "services/OutsidePage.h"

#include "engine/platform/Application.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "services/Coffery.h"
#include "services/ServiceSettings.h"
#include "services/ZVGDPR.h"
#include "ui/Locale.h"

using Zorvane::Diagnostics::Debugger;

namespace {

// Opens the page of host at path, or tells the player, in the game's alert, that this
// device has no such service.
void OpenOrTell(const std::string& host, const std::string& path, const std::string& recoverPoint,
                const std::string& titleKey, const std::string& missingKey) {
    const std::string url = ZVGDPR::PageURL(host, path, false);
    if (url.empty()) Debugger::LogWarning("OutsidePage : no host is set for " + titleKey);
    if (!url.empty() && OutsidePage::Open(url, recoverPoint)) return;
    Zorvane::Platform::GameAlert(Locale::GetString(titleKey), Locale::GetString(missingKey), Locale::GetString("ok"),
                                 "", nullptr);
}

}  // namespace

bool OutsidePage::Open(const std::string& url, const std::string& recoverPoint) {
    if (!engine::Application::OpenURL(url)) return false;
    // The return from the browser is the end of an errand, not a new session.
    Zorvane::Platform::SetRecoverPoint(recoverPoint);
    return true;
}

void OutsidePage::OpenReviewPage() {
    if (Zorvane::Store::Coffery::OpenStore("", true)) return;
    OpenOrTell(Zorvane::ServiceSettings::Get().webSiteHost, kReviewPath, Zorvane::Store::Coffery::kRecoverPoint,
               "rate_title", "rate_not_available");
}

void OutsidePage::OpenFeedbackPage() {
    OpenOrTell(Zorvane::ServiceSettings::Get().helpSiteHost, kFeedbackPath, "feedback", "feedback_title",
               "feedback_not_available");
}

void OutsidePage::OpenPrivacyPage() {
    const std::string url = ZVGDPR::PageURL(Zorvane::ServiceSettings::Get().webSiteHost, kPrivacyPath, false);
    if (url.empty()) {
        Debugger::LogWarning("OutsidePage : no host is set for the privacy page");
        return;
    }
    Open(url, "privacypolicynotice");
}
