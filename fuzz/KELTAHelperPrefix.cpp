// The data readers only hand the event log its record prefix; the fuzz build takes
// that one piece instead of the whole event log and its routines.
#include "services/KELTAHelper.h"

namespace {
std::string prefix;
}

void KELTAHelper::Prefix(const std::string& value) { prefix = value; }
const std::string& KELTAHelper::Prefix() { return prefix; }
