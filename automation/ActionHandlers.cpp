/*
 * Connects the bridge's command names to factories that build the matching request objects. The
 * server keeps the pairs, and no request is built while they are being registered.
 */
#include "automation/Requests.h"
#include "automation/Server.h"

namespace HCP {

namespace {

// Each call of the returned factory builds a new T and moves the shared request data into it, so T
// must be constructible from that pointer. The lambda captures nothing, which leaves no state
// shared between requests.
template <typename T>
Server::Factory Make() {
    return [](std::shared_ptr<const RequestData> data) { return std::make_unique<T>(std::move(data)); };
}

}  // namespace

// The string is the name a driver sends and the template argument is the class that serves it. The
// two are written separately, so renaming a class need not change the protocol, while editing a
// string does.
void AddActionHandlers(Server& server) {
    using namespace Requests;
    // The order is the wire's: GetCommandList reports it as is.
    server.AddActionHandler("AdShow", Make<AdShow>());
    server.AddActionHandler("CallAdManagerMethod", Make<CallAdManagerMethod>());
    server.AddActionHandler("CallStatic", Make<CallStatic>());
    server.AddActionHandler("ChangeScene", Make<ChangeScene>());
    server.AddActionHandler("ClearElementText", Make<ClearElementText>());
    server.AddActionHandler("ClickElement", Make<ClickElement>());
    server.AddActionHandler("ClosePopup", Make<ClosePopup>());
    server.AddActionHandler("ComplexTapElement", Make<ComplexTapElement>());
    server.AddActionHandler("ElementReflection", Make<ElementReflection>());
    server.AddActionHandler("FindElement", Make<FindElement>());
    server.AddActionHandler("GetAdConfig", Make<GetAdConfig>());
    server.AddActionHandler("GetAllShopItems", Make<GetAllShopItems>());
    server.AddActionHandler("GetElementAttribute", Make<GetElementAttribute>());
    server.AddActionHandler("GetElementLocation", Make<GetElementLocation>());
    server.AddActionHandler("GetElementSize", Make<GetElementSize>());
    server.AddActionHandler("GetElementText", Make<GetElementText>());
    server.AddActionHandler("GetInterstitialZones", Make<GetInterstitialZones>());
    server.AddActionHandler("GetPlatformPerformance", Make<GetPlatformPerformance>());
    server.AddActionHandler("GetProfile", Make<GetProfile>());
    server.AddActionHandler("GetSceneGraph", Make<GetSceneGraph>());
    // This entry stands outside the alphabetical order of the rest. Sorting the list would change
    // the order that drivers are given.
    server.AddActionHandler("GetCommandList", Make<GetCommandList>());
    server.AddActionHandler("LoadLevel", Make<LoadLevel>());
    server.AddActionHandler("OpenPopup", Make<OpenPopup>());
    server.AddActionHandler("PageSource", Make<PageSource>());
    server.AddActionHandler("SetElementText", Make<SetElementText>());
    server.AddActionHandler("SetTestDevice", Make<SetTestDevice>());
    server.AddActionHandler("TouchDownElement", Make<TouchDownElement>());
    server.AddActionHandler("TouchLongClickElement", Make<TouchLongClickElement>());
    server.AddActionHandler("TouchMoveElement", Make<TouchMoveElement>());
    server.AddActionHandler("TouchUpElement", Make<TouchUpElement>());
}

}  // namespace HCP
