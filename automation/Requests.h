#pragma once
// The bridge's commands, one class each under its wire name. Each is made on the
// HTTP side from the request's params and touches the game only in Process(), on
// the main thread.
#include <memory>
#include <string>

#include "automation/JobRequest.h"
#include "automation/JobResponse.h"

namespace HCP::Requests {

#define HCP_DECLARE_REQUEST(Name)                                                  \
    class Name : public JobRequest {                                               \
    public:                                                                        \
        using JobRequest::JobRequest;                                              \
        std::unique_ptr<JobResponse> Process() override;                           \
        std::string TypeName() const override { return "HCP.Requests." #Name; }    \
    };

HCP_DECLARE_REQUEST(AdShow)
HCP_DECLARE_REQUEST(CallAdManagerMethod)
HCP_DECLARE_REQUEST(CallStatic)
HCP_DECLARE_REQUEST(ChangeScene)
HCP_DECLARE_REQUEST(ClearElementText)
HCP_DECLARE_REQUEST(ClickElement)
HCP_DECLARE_REQUEST(ClosePopup)
HCP_DECLARE_REQUEST(ComplexTapElement)
HCP_DECLARE_REQUEST(ElementReflection)
HCP_DECLARE_REQUEST(FindElement)
HCP_DECLARE_REQUEST(GetAdConfig)
HCP_DECLARE_REQUEST(GetAllShopItems)
HCP_DECLARE_REQUEST(GetElementAttribute)
HCP_DECLARE_REQUEST(GetElementLocation)
HCP_DECLARE_REQUEST(GetElementSize)
HCP_DECLARE_REQUEST(GetElementText)
HCP_DECLARE_REQUEST(GetInterstitialZones)
HCP_DECLARE_REQUEST(GetPlatformPerformance)
HCP_DECLARE_REQUEST(GetProfile)
HCP_DECLARE_REQUEST(GetSceneGraph)
HCP_DECLARE_REQUEST(GetCommandList)
HCP_DECLARE_REQUEST(LoadLevel)
HCP_DECLARE_REQUEST(OpenPopup)
HCP_DECLARE_REQUEST(PageSource)
HCP_DECLARE_REQUEST(SetElementText)
HCP_DECLARE_REQUEST(SetTestDevice)
HCP_DECLARE_REQUEST(TouchDownElement)
HCP_DECLARE_REQUEST(TouchLongClickElement)
HCP_DECLARE_REQUEST(TouchMoveElement)
HCP_DECLARE_REQUEST(TouchUpElement)

#undef HCP_DECLARE_REQUEST

// "1,234.50": two decimals and thousands grouped, whatever the process locale.
std::string FormatBootTime(double seconds);

}  // namespace HCP::Requests
