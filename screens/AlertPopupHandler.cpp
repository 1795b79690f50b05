/*
 * Collects alert requests in one queue and shows them one at a time in the game's own popup. Ask
 * appends a request and schedules ShowNext, which opens the popup with the map Request builds;
 * OnEnterPopup reads that map back and Lay puts it on the labels. Closing hands the chosen index
 * to the request's answer and schedules ShowNext again, so the queue drains itself. When the popup
 * object cannot be found, waiting requests go to the platform's alert instead.
 */
#include "screens/AlertPopupHandler.h"

#include <algorithm>
#include <deque>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Alert.h"
#include "engine/platform/EngineHook.h"
#include "engine/render/TextMesh.h"
#include "framework/Debugger.h"
#include "framework/Platform.h"
#include "framework/Scene.h"
#include "framework/TaskRunner.h"
#include "ui/IndicatorWithMessage.h"

ENGINE_REGISTER(AlertPopupHandler, AppDialogHandler, "AlertPopupHandler")

namespace {

// Runs during static initialisation: the comma expression makes the call and leaves true as the
// value.
const bool presenterSet = (Zorvane::Platform::SetGameAlertPresenter(&AlertPopupHandler::Ask), true);

struct Pending {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(int)> answer;
};

// Allocated once and never deleted, so it stays usable while other statics are being destroyed.
std::deque<Pending>& Queue() {
    static auto* queue = new std::deque<Pending>();
    return *queue;
}

// Tells when a new engine (a new run) took over: the requests of the old one went with it.
engine::EngineHook& RunWatch() {
    // The callback is empty because Ask needs nothing but the result of Ensure.
    static auto* hook = new engine::EngineHook(engine::Engine::Phase::AfterFrame, [] {});
    return *hook;
}

// Null when there is no current scene, no popup root or no alert beneath it; Ask and ShowNext both
// take that as "cannot be shown here".
engine::GameObject* PopupObject() {
    if (!Scene::CurrentScene()) return nullptr;
    engine::GameObject* root = engine::GameObject::Find(Scene::kPopupWndName);
    engine::Transform* popup = root ? root->transform()->Find(AlertPopupHandler::kName) : nullptr;
    return popup ? popup->gameObject() : nullptr;
}

// The screens went away with requests still waiting: they are asked the platform's way.
void AskTheSystem(Pending request) {
    engine::Alert::Show(request.title, request.message, request.buttons, std::move(request.answer));
}

void ShowNext() {
    auto& queue = Queue();
    // Several calls can be pending, one for each Ask; those that find nothing left end here.
    if (queue.empty()) return;
    if (!PopupObject()) {
        while (!queue.empty()) {
            AskTheSystem(std::move(queue.front()));
            queue.pop_front();
        }
        return;
    }
    // One alert at a time, and none while a popup is on its way in or out.
    if (Scene::IsPopupOpen(AlertPopupHandler::kName) || Scene::IsPopupShowing() || Scene::IsPopupClosing()) {
        // The request stays in the queue and the test is repeated next frame.
        TaskManager::DoNextFrame(ShowNext);
        return;
    }
    Pending request = std::move(queue.front());
    queue.pop_front();
    // Ask queues at least one button, so this is 0 or 1 and the clamp below has valid bounds.
    const int last = static_cast<int>(request.buttons.size()) - 1;
    // Kept apart from the request because both the callback and the refused case below need it.
    auto answer = std::move(request.answer);
    const bool shown = Scene::ShowPopup(
        AlertPopupHandler::kName, AlertPopupHandler::Request(request.title, request.message, request.buttons),
        [answer, last](const engine::Value& result) {
            // The last button is the fallback for a close without an index, and the clamp keeps
            // any other number within this request's buttons: with two, 5 becomes 1.
            if (answer) answer(std::clamp(result.GetInt(last), 0, last));
            TaskManager::DoNextFrame(ShowNext);
        });
    // The callback took a copy of the answer, so the request gets it back before it goes to the
    // platform.
    if (!shown) {
        request.answer = answer;
        AskTheSystem(std::move(request));
        TaskManager::DoNextFrame(ShowNext);
    }
}

}  // namespace

engine::Value AlertPopupHandler::Request(const std::string& titleText, const std::string& messageText,
                                         const std::vector<std::string>& buttons) {
    engine::ValueArray texts(buttons.begin(), buttons.end());
    return engine::ValueMap{{"title", titleText}, {"message", messageText}, {"buttons", std::move(texts)}};
}

bool AlertPopupHandler::Ask(const std::string& titleText, const std::string& messageText,
                            const std::vector<std::string>& buttons, std::function<void(int button)> answer) {
    // On false the answer is dropped uncalled, so the caller has to ask in another way.
    if (!PopupObject()) return false;
    // Must come before the push, or the new request would be cleared too. The answers of dropped
    // requests are not called.
    if (RunWatch().Ensure()) Queue().clear();
    std::vector<std::string> texts = buttons;
    if (texts.empty()) texts.push_back("OK");
    if (texts.size() > 2) {
        Zorvane::Diagnostics::Debugger::LogWarning("AlertPopup : an alert shows at most two buttons; the rest are left out");
        texts.resize(2);
    }
    engine::Log::Info("AlertPopup.Ask : " + titleText + " - " + messageText);
    Queue().push_back({titleText, messageText, std::move(texts), std::move(answer)});
    // Shown from the next frame: the caller may still be closing or opening a popup.
    TaskManager::DoNextFrame(ShowNext);
    return true;
}

// Saves the popup's initial texts before Lay first overwrites them; otherwise a later network
// alert would repeat the previous request's words.
void AlertPopupHandler::Remember() {
    if (remembered) return;
    remembered = true;
    if (message) defaultMessage = message->text;
    if (okLabel) defaultOk = okLabel->text;
}

void AlertPopupHandler::OnEnterPopup(const engine::Value& param) {
    AppDialogHandler::OnEnterPopup(param);
    Remember();
    // Reset first, so a network alert does not close with an index left from an earlier request.
    buttonCount = 0;
    if (param.IsMap() && param["message"].IsString()) {
        std::vector<std::string> buttons;
        // Request can be used without Ask, so the limit of two and the default button are applied
        // here as well.
        if (const engine::ValueArray* texts = param["buttons"].AsArray())
            for (const engine::Value& t : *texts)
                if (buttons.size() < 2) buttons.push_back(t.GetString());
        if (buttons.empty()) buttons.push_back(defaultOk);
        buttonCount = static_cast<int>(buttons.size());
        Lay(param["title"].GetString(), param["message"].GetString(), buttons);
    } else {
        Lay("", defaultMessage, {defaultOk});
    }
    // The busy overlay of a waiting purchase would cover the question it waits on.
    indicatorWasOn = IndicatorWithMessage::IsActivityIndicatorOn();
    // The text is read before hiding so that OnLeavePopup can bring back the same overlay.
    if (indicatorWasOn) {
        indicatorText = IndicatorWithMessage::Instance()->Text();
        IndicatorWithMessage::Hide();
    }
}

void AlertPopupHandler::OnLeavePopup() {
    AppDialogHandler::OnLeavePopup();
    // If the scene was unlocked while the alert was up, the overlay stays hidden.
    if (indicatorWasOn && Scene::IsLocked()) IndicatorWithMessage::Show(indicatorText);
    indicatorWasOn = false;
}

// Needs at least one button, since front() is read unconditionally.
void AlertPopupHandler::Lay(const std::string& titleText, const std::string& messageText,
                            const std::vector<std::string>& buttons) {
    if (title) {
        title->text = titleText;
        title->gameObject()->SetActive(!titleText.empty());
    }
    if (message) message->text = Wrapped(messageText);
    const bool two = buttons.size() > 1;
    if (okLabel) okLabel->text = buttons.front();
    // A single button sits at x 0; with two, this one moves to -1.5. Its y and z are kept.
    if (ok) {
        engine::Vector3 at = ok->transform()->localPosition();
        ok->transform()->SetLocalPosition({two ? -kTwoButtonsX : 0.0f, at.y, at.z});
    }
    if (cancel) cancel->SetActive(two);
    if (cancelLabel && two) cancelLabel->text = buttons[1];
}

// Fills lines greedily, measuring each candidate by writing it into the message label itself. The
// label is left holding the last candidate, so the caller must set its text afterwards, as Lay
// does.
std::string AlertPopupHandler::Wrapped(const std::string& text) const {
    if (!message) return text;
    engine::TextMesh& probe = *message;
    auto width = [&probe](const std::string& line) {
        probe.text = line;
        return probe.localRect().width;
    };
    std::string out;
    std::stringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    // Line breaks in the text are kept, empty lines between paragraphs included; runs of spaces
    // within a paragraph shrink to one.
    while (std::getline(paragraphs, paragraph, '\n')) {
        if (!firstParagraph) out += '\n';
        firstParagraph = false;
        std::stringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            // A word on an empty line is not measured, so one wider than the panel stands alone
            // and runs over.
            if (!line.empty() && width(line + " " + word) > kMessageWidth) {
                out += line + '\n';
                line = word;
            } else {
                line += (line.empty() ? "" : " ") + word;
            }
        }
        out += line;
    }
    return out;
}

// One button gives 0, two give 1, and the network alert gives an empty value.
engine::Value AlertPopupHandler::EscapeResult() const {
    return buttonCount > 0 ? engine::Value(buttonCount - 1) : engine::Value();
}

void AlertPopupHandler::OnClickOk() { CloseByButton(buttonCount > 0 ? engine::Value(0) : engine::Value()); }

void AlertPopupHandler::OnClickCancel() { CloseByButton(buttonCount > 1 ? engine::Value(1) : EscapeResult()); }

void AlertPopupHandler::OnClickClose() { CloseByButton(EscapeResult()); }

void AlertPopupHandler::Reflect(engine::TypeBuilder<AlertPopupHandler>& t) {
    t.Field("title", &AlertPopupHandler::title)
        .Field("message", &AlertPopupHandler::message)
        .Field("ok", &AlertPopupHandler::ok)
        .Field("okLabel", &AlertPopupHandler::okLabel)
        .Field("cancel", &AlertPopupHandler::cancel)
        .Field("cancelLabel", &AlertPopupHandler::cancelLabel)
        .Message("OnClickOk", &AlertPopupHandler::OnClickOk)
        .Message("OnClickCancel", &AlertPopupHandler::OnClickCancel)
        .Message("OnClickClose", &AlertPopupHandler::OnClickClose);
}
