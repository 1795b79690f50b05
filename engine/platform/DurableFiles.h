#pragma once
// Writes that a crash or a power cut cannot leave half on the disk: a file written and
// flushed, and a folder flushed so that the names it holds are on the disk too.
#include <filesystem>
#include <string>

namespace engine {

// Writes text to file (created or truncated) and flushes it; false when any step failed.
bool WriteDurably(const std::filesystem::path& file, const std::string& text);

// Flushes a folder's entries (names made, renamed or removed in it); quiet on failure.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace engine
