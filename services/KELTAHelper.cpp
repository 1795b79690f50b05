#include "services/KELTAHelper.h"

std::string KELTAHelper::prefix;

void KELTAHelper::Prefix(const std::string& value) { prefix = value; }

const std::string& KELTAHelper::Prefix() { return prefix; }
