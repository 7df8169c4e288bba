#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vendors::simulation {

// The simulated SDKs' writes to their data folders. Each answers false with the reason in `error` when
// the write failed; the file then holds what it held before.

// Replaces the file with `text`: written to "<name>.tmp" beside it, flushed to disk and renamed over it,
// so that the file holds either its old text or the new one, whole, whenever the process ends.
bool ReplaceFile(const std::filesystem::path& path, std::string_view text, std::string& error);

// Appends `line` and a newline in one write. A torn last line (left by an earlier process that ended
// mid-write) is cut off first; a write that fails part way is undone.
bool AppendLine(const std::filesystem::path& path, std::string_view line, std::string& error);

}  // namespace vendors::simulation
