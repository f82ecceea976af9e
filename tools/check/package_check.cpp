// The whole package folder: which file lies where, and which check it gets.
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "console/files.h"
#include "tools/check/check.h"

namespace vlmr::check {
namespace fs = std::filesystem;
namespace {

using Check = std::function<void(const std::string&, std::string_view, Report&)>;

// Pairs a file name with the check it gets. The name is a plain pointer that is not owned, so it
// must outlive the entry; the string literals used here do.
struct Entry {
  const char* name;
  Check check;
};

// Every notes and instruction file the menus and games open.
constexpr const char* kNotesFiles[] = {
    "Intro.NTS",   "Compet.NTS", "THEMES.NTS",   "SETTING.NTS",  "LANGUAGE.NTS", "QUENTA.NTS",
    "OVERALL.PLT", "CH1-6.PLT",  "CH7-11.PLT",   "CH12-16.PLT",  "CH17-22.PLT",  "CH23-31.PLT",
    "KEY.PLT",     "TAMSY.CHR",  "CORWYND.CHR",  "TOV.CHR",      "OLWENA.CHR",   "WIMM.CHR",
    "OTHERS.CHR",  "ESSAYS.NTS", "EXTOPICS.NTS", "EXAMTIPS.NTS", "MAPS.NTS",     "BOARD.INS",
    "DANGER.INS",  "MWords.INS", "QUOTQUIZ.INS", "PlotSwap.INS", "PrntQuiz.INS"};

// Builds the list for the data folder only; the files beside CONFIG.VLM are checked by
// CheckPackage itself. The spelling here is what the report shows, while the lookup ignores case.
std::vector<Entry> DataEntries() {
  std::vector<Entry> entries;
  for (const char* name : kNotesFiles) entries.push_back({name, CheckNotes});
  for (const char* name : {"STREET.PIC", "SULVANE.PIC", "Board.PIC", "BOARDWIN.PIC", "HANGMAN.PIC"})
    entries.push_back({name, CheckPicture});
  for (const char* name : {"VLMRE.MWD", "MOSSHALL.MWD", "MADDOG.MWD", "SHOES.MWD", "COURAGE.MWD"})
    entries.push_back({name, CheckPassages});
  for (const char* name : {"BEGSWAP.DTA", "INTSWAP.DTA", "ADVSWAP.DTA"})
    entries.push_back({name, CheckPlotSwap});
  // CheckSprite takes limits that the other checks do not, so this wraps it in the common form.
  // The limits are captured by copy because the parameter is gone by the time the check runs.
  auto sprite = [](SpriteLimits limits) {
    return [limits](const std::string& f, std::string_view b, Report& r) {
      CheckSprite(f, b, limits, r);
    };
  };
  entries.push_back({"screen", CheckPageFrame});
  // The false allows any size up to 23x23, while the true on the next entry demands exactly 45x47.
  entries.push_back({"TAMSY.IMG", sprite({143, 23, 23, false})});
  entries.push_back({"DANCE.IMG", sprite({575, 45, 47, true})});
  entries.push_back({"BORDATA.DTA", CheckBoard});
  entries.push_back({"DANGER.DTA", CheckDanger});
  entries.push_back({"VLQUOTES.QQZ", CheckQuotations});
  entries.push_back({"VLMRQUIZ.DTA", CheckPrintedQuiz});
  entries.push_back({"STREET.NTS", CheckStreetNotes});
  return entries;
}

// The file's bytes, found without regard to case; nullopt when it is missing.
std::optional<std::string> Load(const fs::path& dir, const std::string& name) {
  fs::path path = con::ResolvePath((dir / name).string());
  // With an error code the test does not throw, so a path that cannot be examined counts as
  // missing, as does a folder of that name.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  // Binary mode keeps line ends and byte values as stored, which the size checks and byte offsets
  // rely on.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void CheckOne(const fs::path& dir, const std::string& shown_dir, const Entry& entry,
              Report& report) {
  std::string shown = shown_dir.empty() ? entry.name : shown_dir + "/" + entry.name;
  std::optional<std::string> bytes = Load(dir, entry.name);
  if (!bytes) return report.missing(shown);
  // The check gets a view into bytes, which lives only until this function returns, so a check
  // must not keep it.
  entry.check(shown, *bytes, report);
}

// The data folder named by DataPath ("DATA\" -> DIR/DATA), for messages and for reading.
std::string DataFolder(const std::string& data_path) {
  std::string folder = data_path;
  // Backslashes are turned first so that the loop below strips trailing separators of both kinds.
  // A path of separators alone becomes empty.
  for (char& ch : folder)
    if (ch == '\\') ch = '/';
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

void CheckPackage(const fs::path& dir, Report& report) {
  std::string data_path = "DATA\\";
  if (std::optional<std::string> config = Load(dir, "CONFIG.VLM")) {
    // A DataPath that cannot be read or points outside the package leaves the
    // usual DATA\ folder to check.
    std::optional<std::string> read = CheckConfig("CONFIG.VLM", *config, report);
    // An empty DataPath is accepted and means the package folder itself. The empty test must come
    // before the look at the first character.
    if (read && read->find(':') == std::string::npos &&
        (read->empty() || ((*read)[0] != '\\' && (*read)[0] != '/')))
      data_path = *read;
  } else {
    // A missing configuration does not end the run; the remaining files are still checked under
    // the usual folder.
    report.missing("CONFIG.VLM");
  }
  CheckOne(dir, "", {"mosshall.pic", CheckPicture}, report);
  CheckOne(dir, "", {"treasure.PIC", CheckPicture}, report);
  CheckOne(dir, "", {"clues", CheckClues}, report);
  std::string folder = DataFolder(data_path);
  // Resolved once here so that the folder name, like the file names, matches without regard to
  // case.
  fs::path data_dir = folder.empty() ? dir : con::ResolvePath((dir / folder).string());
  for (const Entry& entry : DataEntries()) CheckOne(data_dir, folder, entry, report);
}

}  // namespace vlmr::check
