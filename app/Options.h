#pragma once
// Command-line options of the pelloquin program.
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace app {

// Parses argv; nullopt (with the problem in error) on a bad option.
std::optional<engine::EngineOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace app
