// The guide's working folder in the browser's storage, kept up to date from
// the data set bundled with the site as the `vellamore` launcher keeps the
// desktop one.
#pragma once

#include <filesystem>
#include <optional>

namespace con {

// The files the guide rewrites, which an update keeps: the settings
// (CONFIG.VLM), the competition clues (clues) and the page frame repainted
// in the student's colours (a data folder's "screen").
bool KeptOnUpdate(const std::filesystem::path& relative);

// The name, relative to the working folder work (absolute), of the file at
// path (relative to the current folder or absolute) when it is one of those
// files; none otherwise.
std::optional<std::filesystem::path> RewrittenFile(const std::filesystem::path& path,
                                                   const std::filesystem::path& work);

// Copies every file of the bundle into the working folder, over what is
// there, except the kept files that the folder already has. Returns the
// number of files copied; throws std::filesystem::filesystem_error.
int UpdateWorkingFolder(const std::filesystem::path& bundle, const std::filesystem::path& work);

}  // namespace con
