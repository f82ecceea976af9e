/*
 * Runs the whole guide once for each fuzz input, inside a temporary copy of the package. The first
 * call makes that copy, enters it, writes the target's fixtures and remembers the bytes of the
 * files a run may change. Each call then restores those bytes, writes the input over the target's
 * file and drives the guide until its keys run out. The input goes in last, so it wins when the
 * target is itself a restored file, such as CONFIG.VLM.
 */
#include "tests/fuzz/guide_fuzz.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "console/console.h"
#include "console/failure.h"
#include "hosts/headless/scripted_host.h"
#include "vlmr/shared.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The files a run may rewrite, put back before every run.
const char* const kRewritten[] = {"CONFIG.VLM", "clues", "DATA/screen"};

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The package as built, or the folder VLMR_FUZZ_PACKAGE names.
fs::path PackageFolder() {
  const char* named = std::getenv("VLMR_FUZZ_PACKAGE");
  return named ? fs::path(named) : fs::path(VLMR_BUILT_PACKAGE);
}

fs::path work_folder;

void RemoveWorkFolder() {
  std::error_code ec;
  fs::remove_all(work_folder, ec);
}

// The private copy of the package, made the current folder once per process.
const std::map<std::string, std::string>& Workspace(const GuideTarget& target) {
  // Built on the first call only, so the first target's fixtures serve the whole process. They are
  // written before the files are read, so a fixture for a restored file is what later runs get
  // back.
  static const std::map<std::string, std::string> kept = [&] {
    work_folder = fs::temp_directory_path() / ("vlmr-fuzz-" + std::to_string(::getpid()));
    // A folder left under the same process id would make the copy throw on its existing files.
    fs::remove_all(work_folder);
    fs::copy(PackageFolder(), work_folder, fs::copy_options::recursive);
    fs::current_path(work_folder);
    std::atexit(RemoveWorkFolder);
    for (const Fixture& fixture : target.fixtures) Write(fixture.name, fixture.bytes);
    std::map<std::string, std::string> files;
    for (const char* name : kRewritten) files[name] = Contents(name);
    return files;
  }();
  return kept;
}

}  // namespace

void RunGuideOn(const GuideTarget& target, const std::uint8_t* data, std::size_t size,
                const std::function<std::unique_ptr<con::Host>()>& make_host) {
  for (const auto& [name, bytes] : Workspace(target)) Write(name, bytes);
  Write(target.file, std::string(reinterpret_cast<const char*>(data), size));
  std::unique_ptr<con::Host> host = make_host();
  con::Console console(*host);
  try {
    RunGuide(console);
  } catch (const con::ProgramEnd&) {
    // the keys are used up; the files still open close with the console
  }
}

void RunGuideOn(const GuideTarget& target, const std::uint8_t* data, std::size_t size) {
  static const std::vector<con::ScriptCommand> script = con::ParseScript(target.script);
  static std::ostream no_screen(nullptr);
  RunGuideOn(target, data, size, [] {
    return std::make_unique<con::ScriptedHost>(script, con::ScriptedHost::Options{}, no_screen);
  });
}

}  // namespace fuzz
