// The data-set checker: every file of a package folder against its name,
// format and limits. Each check reads a file's bytes and reports problems as
// "file: place: what is wrong", and warnings (the file works, but the student
// sees a fault of layout) in the same form; only problems fail the check.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vlmr::check {

struct Problem {
  std::string file;
  std::string place;  // record, field or line; empty for the file as a whole
  std::string what;
};
std::string ToString(const Problem& problem);
// A warning in the same form, "file: place: warning: what".
std::string WarningToString(const Problem& warning);

class Report {
 public:
  void add(std::string file, std::string place, std::string what);
  void warn(std::string file, std::string place, std::string what);
  void missing(std::string file) { missing_.push_back(std::move(file)); }
  const std::vector<Problem>& problems() const { return problems_; }
  const std::vector<Problem>& warnings() const { return warnings_; }
  const std::vector<std::string>& missing_files() const { return missing_; }

 private:
  std::vector<Problem> problems_;
  std::vector<Problem> warnings_;
  std::vector<std::string> missing_;
};

// One file's checks; `file` is the name the report uses.
void CheckNotes(const std::string& file, std::string_view bytes, Report& report);
void CheckPassages(const std::string& file, std::string_view bytes, Report& report);
// Returns the DataPath field; nullopt when the file ends before it.
std::optional<std::string> CheckConfig(const std::string& file, std::string_view bytes,
                                       Report& report);
void CheckPageFrame(const std::string& file, std::string_view bytes, Report& report);
void CheckPicture(const std::string& file, std::string_view bytes, Report& report);
struct SpriteLimits {
  int words;
  int max_width_px, max_height_px;
  bool exact;  // the size must be exactly the maximum
};
void CheckSprite(const std::string& file, std::string_view bytes, const SpriteLimits& limits,
                 Report& report);
void CheckBoard(const std::string& file, std::string_view bytes, Report& report);
void CheckDanger(const std::string& file, std::string_view bytes, Report& report);
void CheckQuotations(const std::string& file, std::string_view bytes, Report& report);
void CheckClues(const std::string& file, std::string_view bytes, Report& report);
void CheckPlotSwap(const std::string& file, std::string_view bytes, Report& report);
void CheckPrintedQuiz(const std::string& file, std::string_view bytes, Report& report);
void CheckStreetNotes(const std::string& file, std::string_view bytes, Report& report);

// The whole package: DIR holds CONFIG.VLM, the title and treasure pictures and
// the clue file; the data folder (DataPath, else DIR/DATA) holds the rest.
// File names are matched without regard to case, as the program does.
void CheckPackage(const std::filesystem::path& dir, Report& report);

}  // namespace vlmr::check
