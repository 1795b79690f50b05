// The commands that steer and query the game as a whole.
#include <cmath>
#include <cstdio>

#include "automation/Requests.h"
#include "automation/Server.h"
#include "automation/StaticCatalogue.h"
#include "data/JsonWriter.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/res/SceneFiles.h"
#include "engine/res/SceneLoader.h"
#include "framework/Debugger.h"
#include "framework/Scene.h"
#include "framework/SceneGraph.h"
#include "framework/TaskRunner.h"
#include "services/AdManager.h"
#include "services/CofferyContext.h"
#include "services/Context.h"

namespace HCP::Requests {

using Zorvane::Diagnostics::Debugger;

namespace {

// The empty default is the reply of commands that have nothing to report.
std::unique_ptr<JobResponse> Text(std::string value = "") {
    return std::make_unique<Responses::StringResponse>(std::move(value));
}

// Without an indent argument dump writes a single line, and the ordered type keeps members in the
// order they were listed.
std::string Compact(const nlohmann::ordered_json& j) { return j.dump(); }

// Names from a request reach the engine only when they are one of our scene files:
// never a path, so a request cannot make the engine read a file of its choosing.
bool IsOurSceneFile(const std::string& name) {
    // The length 3 is given explicitly so that the zero character belongs to the refused set;
    // without it the string would end after the backslash.
    if (name.empty() || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
        name.find("..") != std::string::npos)
        return false;
    // The name must equal a listed scene file exactly, and that file must also be present.
    for (const auto& known : engine::SceneFiles::All())
        if (known == name) return engine::SceneFiles::Exists(name);
    return false;
}

// Only direct children of the popup root count, so the name of an object deeper inside a popup is
// not accepted.
bool IsKnownPopup(const std::string& name) {
    auto* root = engine::GameObject::Find(Scene::kPopupWndName);
    if (!root) return false;
    for (auto* child : root->transform()->Children())
        if (child->gameObject()->name() == name) return true;
    return false;
}

std::string CurrentPopupName() {
    auto* popup = Scene::CurrentPopup();
    return popup ? popup->name() : std::string();
}

// The size test comes first because the subtraction would wrap around for a string shorter than
// the tail. "ShopPopup" ends with "Popup"; "Pop" does not.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The arguments are taken by value because the routine outlives the request that starts it;
// references would dangle after the first wait.
engine::Routine CoChangeScene(std::string scene, std::string sceneFile, engine::Value param) {
    engine::Ref<engine::GameObject> popup = Scene::CurrentPopup();
    while (popup) {
        // A close refused while another popup animates is tried again after the wait.
        Scene::ClosePopup(popup->name());
        // Read before the wait, so even after the last popup has closed one 0.3 second pause
        // passes before the scene changes.
        popup = Scene::CurrentPopup();
        co_yield engine::WaitForSeconds{0.3f};
    }
    // Without a scene file the name alone decides: one ending in "Popup" is opened as a popup, any
    // other becomes the new scene.
    if (sceneFile.empty()) {
        if (EndsWith(scene, "Popup")) Scene::ShowPopup(scene, param);
        else Scene::ChangeTo(scene, param);
    } else {
        Scene::ChangeSceneFile(sceneFile, scene, param, "Loading");
    }
}

}  // namespace

// Rounds to hundredths and groups the whole part in threes. 1234567.891 becomes 123456789
// hundredths, split into "1234567" and 89, and comes out as "1,234,567.89".
std::string FormatBootTime(double seconds) {
    // Infinity and NaN have no meaningful result from llround, so they are shown as 0.00.
    if (!std::isfinite(seconds)) seconds = 0;
    bool negative = seconds < 0;
    // Rounding before the split lets a carry reach the whole part: 0.999 gives 100 hundredths and
    // so "1.00", not "0.100".
    long long cents = std::llround(std::fabs(seconds) * 100.0);
    std::string whole = std::to_string(cents / 100);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three; i > 0 prevents a
        // leading one for "123".
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, "%02lld", cents % 100);
    // The sign is dropped when the value rounds to zero, so -0.004 is shown as "0.00" and not
    // "-0.00".
    return (negative && cents > 0 ? "-" : "") + grouped + "." + fraction;
}

// Checks the scene file, starts the routine and replies without waiting for the change. An empty
// reply therefore means the change was accepted, not that the new scene is up.
std::unique_ptr<JobResponse> ChangeScene::Process() {
    std::string scene = Data().Text("scene").value_or("");
    std::string sceneFile = Data().Text("sceneFile").value_or("");
    if (!sceneFile.empty() && !IsOurSceneFile(sceneFile))
        throw CommandError("ChangeScene: no scene file named '" + sceneFile + "'");
    // A missing "param" is handed on as an empty string value.
    engine::Value param = Data().Has("param") ? engine::SceneLoader::ToValue(Data().Json("param")) : engine::Value("");
    TaskManager::StartRoutine(CoChangeScene(std::move(scene), std::move(sceneFile), std::move(param)));
    return Text();
}

std::unique_ptr<JobResponse> OpenPopup::Process() {
    std::string name = Data().Text("popup").value_or("");
    // Unknown names are turned down before Scene sees them, and the command fails.
    if (!IsKnownPopup(name)) {
        Debugger::Assert(false, "'" + name + "' popup not found.");
        throw CommandError("OpenPopup: no popup named '" + name + "'");
    }
    // A known popup that does not open is a normal reply with this text, not a failed command.
    if (!Scene::ShowPopup(name)) return Text("Popup Open failed");
    return Text(CurrentPopupName());
}

std::unique_ptr<JobResponse> ClosePopup::Process() {
    auto* current = Scene::CurrentPopup();
    if (!current) return Text();
    Scene::ClosePopup(current->name());
    // Names whatever popup is current after the call, which is the same one if the close was
    // refused, or empty if none is left.
    return Text(CurrentPopupName());
}

std::unique_ptr<JobResponse> LoadLevel::Process() {
    std::string name = Data().Text("name").value_or("");
    // "index" is only a fallback for an empty "name" and is treated the same way, as a scene file
    // name and not as a position.
    if (name.empty()) name = Data().Text("index").value_or("");
    // An unknown scene is only logged; the reply is the same empty text in both cases.
    if (IsOurSceneFile(name)) engine::SceneFiles::Load(name);
    else engine::Log::Error("LoadLevel: no scene file named '" + name + "'");
    return Text();
}

// Runs a method only if the catalogue lists it. Class and method are checked separately so that
// the error says which of the two was unknown.
std::unique_ptr<JobResponse> CallStatic::Process() {
    std::string className = Data().Text("class").value_or("");
    std::string method = Data().Text("method").value_or("");
    if (!StaticCatalogue::HasAllowedClass(className)) {
        Debugger::Assert(false, "type not found : " + className);
        throw CommandError("type not found : " + className);
    }
    const StaticCatalogue::Entry* entry = StaticCatalogue::FindAllowed(className, method);
    if (!entry) {
        Debugger::Assert(false, "method not found : " + method);
        throw CommandError("method not found : " + method);
    }
    std::vector<std::optional<std::string>> args;
    // Arguments are numbered by position from p1, not by how many are text. If the first parameter
    // is of another kind it gets no value, and the second is still read from "p2".
    for (std::size_t i = 0; i < entry->params.size(); ++i) {
        if (entry->params[i] == StaticCatalogue::ParamKind::Text) args.push_back(Data().Text("p" + std::to_string(i + 1)));
        else args.push_back(std::nullopt);
    }
    // A call that returns no value is answered with empty text.
    return Text(entry->call(args).value_or(""));
}

std::unique_ptr<JobResponse> AdShow::Process() {
    std::string type = Data().Text("adtype").value_or("");
    if (type != "banner" && type != "interstitial" && type != "video") Debugger::LogError("Unknown adType: " + type);
    return Text();
}

std::unique_ptr<JobResponse> CallAdManagerMethod::Process() {
    AdManager* ads = Zorvane::Context::AdManager.get();
    if (!ads) throw CommandError("CallAdManagerMethod: the game has no ads facade");
    std::string name = Data().Text("mname").value_or("");
    if (name == "show_ad") {
        std::string type = Data().Text("p1").value_or("");
        std::string zone = Data().Text("p2").value_or("");
        if (type == "interstitial") ads->ShowInterstitial(zone, true, nullptr);
        else if (type == "video") ads->ShowVideo(zone, nullptr, 0);
    } else {
        Debugger::LogError("Unknown method name in AdManagerV4 : " + name);
    }
    return Text(Compact({{"result", "False"}}));
}

std::unique_ptr<JobResponse> GetAdConfig::Process() { return Text("{}"); }

std::unique_ptr<JobResponse> GetProfile::Process() { return Text("{}"); }

std::unique_ptr<JobResponse> GetInterstitialZones::Process() { return Text(); }

std::unique_ptr<JobResponse> SetTestDevice::Process() {
    Data().Text("audienceNetwork");
    Data().Text("admob");
    return Text();
}

std::unique_ptr<JobResponse> GetAllShopItems::Process() {
    const CofferyContext* catalogue = Zorvane::Context::Coffery.get();
    if (!catalogue) throw CommandError("GetAllShopItems: the game has no shop catalogue");
    std::string items;
    // Every name is followed by a comma, the last one included, so two items read "a,b,".
    for (const auto& item : catalogue->shopItems) items += item.name + ",";
    return Text(Compact({{"items", items}}));
}

std::unique_ptr<JobResponse> GetPlatformPerformance::Process() {
    // If no boot time was stored the default 0 is formatted, giving "0.00".
    return Text(Compact({{"boottime", FormatBootTime(engine::PlayerPrefs::GetFloat("boottime", 0))}}));
}

std::unique_ptr<JobResponse> GetSceneGraph::Process() {
    std::optional<ZVCommon::SceneGraph> graph = ZVCommon::SceneGraph::Get();
    // The literal null keeps the reply valid JSON when there is no graph.
    if (!graph) return Text("null");
    std::string out;
    JsonWriterSettings settings;
    settings.prettyPrint = false;
    JsonWriter writer(&out, &settings);
    writer.Write(*graph);
    return Text(out);
}

std::unique_ptr<JobResponse> GetCommandList::Process() {
    std::string commands;
    // If the server object or its component is not found the list stays empty and the command
    // still succeeds.
    if (auto* object = engine::GameObject::Find(Server::kObjectName))
        if (auto* server = object->GetComponent<Server>())
            for (const auto& name : server->requestCommands()) commands += name + ", ";
    return Text(Compact({{"commands", commands}}));
}

}  // namespace HCP::Requests
