#pragma once
// The bridge's commands, one class each under its wire name. Each is made on the
// HTTP side from the request's params and touches the game only in Process(), on
// the main thread.
#include <memory>
#include <string>
#include <vector>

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
HCP_DECLARE_REQUEST(FindElement)
HCP_DECLARE_REQUEST(GetAdConfig)
HCP_DECLARE_REQUEST(GetAllShopItems)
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
HCP_DECLARE_REQUEST(SetElementText)
HCP_DECLARE_REQUEST(SetTestDevice)
HCP_DECLARE_REQUEST(TouchDownElement)
HCP_DECLARE_REQUEST(TouchMoveElement)
HCP_DECLARE_REQUEST(TouchUpElement)

#undef HCP_DECLARE_REQUEST

// An attribute of an element, named exactly.
class GetElementAttribute : public JobRequest {
public:
    enum class EAttribute { NAME = 0, CLASSNAME = 1, DISPLAYED = 2, ENABLED = 3, SELECTED = 4 };

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
    std::string TypeName() const override { return "HCP.Requests.GetElementAttribute"; }
};

// A published property of an element, or the result of a published parameterless operation.
class ElementReflection : public JobRequest {
public:
    enum class ETarget { PROPERTY = 0, METHOD0 = 1 };

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
    std::string TypeName() const override { return "HCP.Requests.ElementReflection"; }
};

// The UI tree of the running screen as XML: one element per object that carries a
// widget of the engine UI, nested as the objects are.
class PageSource : public JobRequest {
public:
    // What decides which objects are shown and how (full type names).
    static const std::vector<std::string> s_uninterestingTypes;
    static const std::vector<std::string> s_interestingTypes;
    static const std::vector<std::string> s_namespaceInterests;
    static const std::vector<std::string> s_clickableTypes;
    static const std::vector<std::string> s_checkableTypes;

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
    std::string TypeName() const override { return "HCP.Requests.PageSource"; }
    // The tag of an object: its name with every "(", ")" and blank turned into ".".
    static std::string FormatXMLNodeName(const std::string& name);
};

// A pointer down, a hold of "duration" seconds of game time, a pointer up; it answers
// after the up, so requests behind it wait.
class TouchLongClickElement : public JobRequest {
public:
    enum class EState { STAGE_1 = 0, STAGE_2 = 1, STAGE_3 = 2 };

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;
    std::string TypeName() const override { return "HCP.Requests.TouchLongClickElement"; }
    EState State() const;

private:
    std::unique_ptr<JobResponse> ProcessDown();
    std::unique_ptr<JobResponse> ProcessWait();
    std::unique_ptr<JobResponse> ProcessUp();

    float m_startTime = 0;
    float m_endTime = 0;
    // Kept apart from the times, so a hold that ends at the clock's 0 cannot start over.
    bool begun = false;
};

// "1,234.50": two decimals and thousands grouped, whatever the process locale.
std::string FormatBootTime(double seconds);

}  // namespace HCP::Requests
