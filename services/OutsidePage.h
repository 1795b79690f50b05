#pragma once
// The pages outside the game that the settings and the app dialogs lead to: the
// app's store page for a review, the help site for feedback, the privacy page. A page
// opens in the browser only where its host is a setting; a recover point marks the
// trip only when a page really opened. Where nothing can be opened, the game's alert
// says so.
#include <string>

class OutsidePage {
public:
    static constexpr const char* kReviewPath = "/";
    static constexpr const char* kFeedbackPath = "/";
    static constexpr const char* kPrivacyPath = "/privacy.htm";

    // Hands url to the browser; true when it opened, which sets the recover point.
    static bool Open(const std::string& url, const std::string& recoverPoint);
    // The store's review page; on a device without a store, the game's page on the web
    // site (webSiteHost).
    static void OpenReviewPage();
    // The help site (helpSiteHost).
    static void OpenFeedbackPage();
    // The privacy page of the web site (webSiteHost).
    static void OpenPrivacyPage();
};
