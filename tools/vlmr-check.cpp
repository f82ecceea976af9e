// vlmr-check: checks a whole package folder against every file name, format
// and limit of the data set. Problems and missing files fail the check;
// warnings (faults of layout the student would see) are listed but do not.
#include <iostream>
#include <string>

#include "tools/check/check.h"

int main(int argc, char** argv) {
  bool allow_missing = false;
  std::string dir;
  bool bad = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--allow-missing") {
      allow_missing = true;
    } else if (dir.empty() && !arg.starts_with("-")) {
      dir = arg;
    } else {
      bad = true;
    }
  }
  if (bad || dir.empty() || !std::filesystem::is_directory(dir)) {
    std::cerr << "usage: vlmr-check [--allow-missing] DIR   (DIR: a package folder)\n";
    return 2;
  }
  vlmr::check::Report report;
  vlmr::check::CheckPackage(dir, report);
  for (const auto& problem : report.problems()) std::cout << ToString(problem) << "\n";
  for (const auto& warning : report.warnings()) std::cout << WarningToString(warning) << "\n";
  for (const auto& file : report.missing_files())
    std::cout << file << (allow_missing ? ": still missing" : ": missing") << "\n";
  bool failed = !report.problems().empty() || (!allow_missing && !report.missing_files().empty());
  std::cout << report.problems().size() << " problems, " << report.warnings().size()
            << " warnings, " << report.missing_files().size() << " files missing\n";
  return failed ? 1 : 0;
}
