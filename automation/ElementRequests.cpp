// Element, page-source, touch and text commands. The engine has no element model
// for the bridge yet, so each answers status 13 with a message that says so.
#include "automation/Requests.h"

namespace HCP::Requests {

namespace {

[[noreturn]] void NotAvailable(const std::string& command) {
    throw CommandError(command + " is not available in this build: the bridge cannot find or touch elements yet");
}

}  // namespace

#define HCP_NOT_AVAILABLE(Name) \
    std::unique_ptr<JobResponse> Name::Process() { NotAvailable(#Name); }

HCP_NOT_AVAILABLE(ClearElementText)
HCP_NOT_AVAILABLE(ClickElement)
HCP_NOT_AVAILABLE(ComplexTapElement)
HCP_NOT_AVAILABLE(ElementReflection)
HCP_NOT_AVAILABLE(FindElement)
HCP_NOT_AVAILABLE(GetElementAttribute)
HCP_NOT_AVAILABLE(GetElementLocation)
HCP_NOT_AVAILABLE(GetElementSize)
HCP_NOT_AVAILABLE(GetElementText)
HCP_NOT_AVAILABLE(PageSource)
HCP_NOT_AVAILABLE(SetElementText)
HCP_NOT_AVAILABLE(TouchDownElement)
HCP_NOT_AVAILABLE(TouchLongClickElement)
HCP_NOT_AVAILABLE(TouchMoveElement)
HCP_NOT_AVAILABLE(TouchUpElement)

#undef HCP_NOT_AVAILABLE

}  // namespace HCP::Requests
