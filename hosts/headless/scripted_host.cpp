/*
 * Runs a program without a window by feeding it keys from a parsed script against a clock that
 * moves just when the program waits. ParseScript turns the text into commands before the host
 * exists, so syntax errors surface early. From then on take_key drives everything: when it has no
 * key queued it runs the next commands, which queue keys, start a quiet spell, or print or save
 * the screen. Because screens are captured while the program asks for a key, they show what it had
 * drawn by then, and the virtual clock makes the timing repeatable.
 */
#include "hosts/headless/scripted_host.h"

#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>

#include "console/console.h"
#include "console/cp437.h"
#include "console/failure.h"
#include "console/raster.h"
#include "console/screen_text.h"
#include "hosts/headless/png.h"

namespace con {
namespace {

// Built on first use and case-sensitive. Ctrl with a letter maps to characters 1 to 26, so
// "Ctrl+C" is character 3.
const std::map<std::string, std::string>& KeyNames() {
  static const std::map<std::string, std::string> names = [] {
    std::map<std::string, std::string> n = {{"Enter", std::string(1, keys::kEnter)},
                                            {"Esc", std::string(1, keys::kEsc)},
                                            {"Space", std::string(1, keys::kSpace)},
                                            {"Tab", std::string(1, keys::kTab)},
                                            {"Backspace", std::string(1, keys::kBackspace)},
                                            {"Up", ExtendedKey(scan::kUp)},
                                            {"Down", ExtendedKey(scan::kDown)},
                                            {"Left", ExtendedKey(scan::kLeft)},
                                            {"Right", ExtendedKey(scan::kRight)},
                                            {"PgUp", ExtendedKey(scan::kPgUp)},
                                            {"PgDn", ExtendedKey(scan::kPgDn)},
                                            {"Home", ExtendedKey(scan::kHome)},
                                            {"End", ExtendedKey(scan::kEnd)},
                                            {"Ins", ExtendedKey(scan::kIns)},
                                            {"Del", ExtendedKey(scan::kDel)}};
    for (int f = 1; f <= 10; ++f) n["F" + std::to_string(f)] = ExtendedKey(scan::kF1 + f - 1);
    for (char c = 'A'; c <= 'Z'; ++c)
      n[std::string("Ctrl+") + c] = std::string(1, char(c - 'A' + 1));
    return n;
  }();
  return names;
}

// Being noreturn, it lets ParseCommand end in a call to it without a return value.
[[noreturn]] void Bad(int line, const std::string& message) {
  throw ScriptError("script line " + std::to_string(line) + ": " + message);
}

// Expects text with its leading blanks removed, because the type and png branches cut at fixed
// positions after the verb.
ScriptCommand ParseCommand(const std::string& text, int line) {
  ScriptCommand command;
  command.line = line;
  std::istringstream in(text);
  std::string verb;
  in >> verb;
  if (verb == "type") {
    // "type " takes five characters, and all that follows is typed as it stands, further blanks
    // included: "type  a" gives a space and then "a".
    if (text.size() <= 5) Bad(line, "type needs a text");
    auto bytes = Utf8ToCp437(text.substr(5));
    if (!bytes) Bad(line, "the text has a character the screen cannot show");
    // One key for each code page byte, so a character that takes several bytes in UTF-8 is still
    // one key.
    for (char ch : *bytes) command.keys.emplace_back(1, ch);
    return command;
  }
  if (verb == "key") {
    std::string name, extra;
    long count = 1;
    if (!(in >> name)) Bad(line, "key needs a name");
    std::string key = NamedKey(name);
    if (key.empty()) Bad(line, "unknown key '" + name + "'");
    if (in >> extra) {
      char* end = nullptr;
      // The end pointer must reach the terminator, so "3x" is refused instead of being read as 3.
      // The upper limit bounds the list built below.
      count = std::strtol(extra.c_str(), &end, 10);
      if (*end != '\0' || count < 1 || count > 100000) Bad(line, "bad count '" + extra + "'");
    }
    if (in >> extra) Bad(line, "too many words");
    // "key Down 3" becomes three separate Down keys.
    command.keys.assign(static_cast<std::size_t>(count), key);
    return command;
  }
  if (verb == "wait") {
    std::string value, extra;
    if (!(in >> value)) Bad(line, "wait needs seconds");
    char* end = nullptr;
    command.seconds = std::strtod(value.c_str(), &end);
    // Written as !(x >= 0) so that NaN, which strtod accepts, is refused along with negative
    // values.
    if (*end != '\0' || !(command.seconds >= 0) || command.seconds > 86400)
      Bad(line, "bad seconds '" + value + "'");
    if (in >> extra) Bad(line, "too many words");
    command.kind = ScriptCommand::Kind::kWait;
    return command;
  }
  if (verb == "show") {
    std::string extra;
    if (in >> extra) Bad(line, "show takes nothing more");
    command.kind = ScriptCommand::Kind::kShow;
    return command;
  }
  if (verb == "png") {
    // The rest of the line after the blanks that follow the verb.
    std::size_t start = text.find_first_not_of(" \t", 3);
    // Blanks inside or after the name stay part of the path, so file names may contain spaces.
    std::string path = start == std::string::npos ? "" : text.substr(start);
    if (path.empty()) Bad(line, "png needs a file");
    command.kind = ScriptCommand::Kind::kPng;
    command.path = path;
    return command;
  }
  Bad(line, "unknown command '" + verb + "'");
}

}  // namespace

std::string NamedKey(const std::string& name) {
  auto it = KeyNames().find(name);
  return it == KeyNames().end() ? std::string() : it->second;
}

// Blank lines and lines starting with # are skipped but still counted, so the numbers in error
// messages match the script.
std::vector<ScriptCommand> ParseScript(const std::string& text) {
  std::vector<ScriptCommand> script;
  std::istringstream in(text);
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    // getline leaves the carriage return of a CRLF line, which would otherwise end up in typed
    // text or a file name.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::size_t start = raw.find_first_not_of(" \t");
    if (start == std::string::npos || raw[start] == '#') continue;
    script.push_back(ParseCommand(raw.substr(start), line));
  }
  return script;
}

ScriptedHost::ScriptedHost(std::vector<ScriptCommand> script, Options options,
                           std::ostream& screen_out)
    : script_(std::move(script)), options_(std::move(options)), screen_out_(screen_out) {
  // Opened here and emptied, so a path that cannot be written stops the run before the script
  // starts.
  if (!options_.sound_path.empty()) {
    sound_log_ = std::fopen(options_.sound_path.c_str(), "w");
    if (!sound_log_) throw std::runtime_error("cannot write the sound log " + options_.sound_path);
  }
}

ScriptedHost::~ScriptedHost() {
  if (sound_log_) std::fclose(sound_log_);
  if (printer_) std::fclose(printer_);
}

// The one place where the clock moves. Zero and negative waits leave it alone, so it does not run
// backwards.
void ScriptedHost::wait_s(double seconds) {
  if (seconds > 0) now_s_ += seconds;
}

// Returns an empty string during a quiet spell. If "wait 2" is reached at time 5, calls return
// empty until wait_s has brought the clock to 7; then the next command runs. A program that polls
// without waiting would not get past that point.
std::string ScriptedHost::take_key() {
  while (pending_.empty()) {
    if (now_s_ < quiet_until_s_) return {};
    // Running out of script ends the program through an exception, once the queued keys are taken
    // and a last wait has passed.
    if (next_ >= script_.size()) throw ProgramEnd(0);
    // next_ moves on before the command runs, so one that throws is not repeated.
    run(script_[next_++]);
  }
  std::string key = std::move(pending_.front());
  pending_.pop_front();
  return key;
}

void ScriptedHost::run(const ScriptCommand& command) {
  switch (command.kind) {
    case ScriptCommand::Kind::kKeys:
      pending_.insert(pending_.end(), command.keys.begin(), command.keys.end());
      break;
    case ScriptCommand::Kind::kWait:
      // Counted from the moment the command is reached, which is after the keys before it have
      // been taken.
      quiet_until_s_ = now_s_ + command.seconds;
      break;
    case ScriptCommand::Kind::kShow:
      show();
      break;
    case ScriptCommand::Kind::kPng:
      save_png(command.path);
      break;
  }
}

void ScriptedHost::show() {
  // Until a screen is attached there is nothing to show, and the command does nothing.
  if (!video_) return;
  for (const std::string& line : ScreenText(*video_)) screen_out_ << line << '\n';
  screen_out_.flush();
}

void ScriptedHost::save_png(const std::string& path) {
  if (!video_) return;
  FrameImage frame;
  // The virtual time picks the blink phase, so the same script gives the same picture.
  Rasterise(*video_, now_s_, frame);
  WritePng(path, RgbImage{kFrameWidth, kFrameHeight, std::move(frame)});
}

void ScriptedHost::tone(double start_s, double frequency_hz, double duration_s) {
  // One line per tone: start, frequency and duration, as in "1.500000 440.00 0.250000".
  if (sound_log_) std::fprintf(sound_log_, "%.6f %.2f %.6f\n", start_s, frequency_hz, duration_s);
}

void ScriptedHost::printer_write(std::string_view bytes) {
  if (options_.printer_path.empty()) return;
  // Opened at the first write, so a run that prints nothing creates no file. Append mode keeps
  // earlier captures, and a failed open is tried again at the next write.
  if (!printer_) printer_ = std::fopen(options_.printer_path.c_str(), "ab");
  // Flushed at once, so that a capture the disk refuses fails here, as a
  // printer that takes no bytes would.
  if (!printer_ || std::fwrite(bytes.data(), 1, bytes.size(), printer_) != bytes.size() ||
      std::fflush(printer_) != 0)
    throw Failure(kDeviceFault, "the printer capture cannot be written");
}

// Nothing is left to do, as printer_write flushes its bytes each time.
void ScriptedHost::printer_end_job() {}

}  // namespace con
