/*
 * Accepts an event name with optional parameters and discards both.
 */
#include "services/FlurryLogSender.h"

void FlurryLogSender::Log(const std::string&, const std::map<std::string, std::string>*) {}
