// The headless host: a virtual clock, keys from a script, a sound log, a
// printer capture, and the screen as text or PNG on request.
#pragma once

#include <cstdio>
#include <deque>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/host.h"

namespace con {

struct ScriptCommand {
  enum class Kind { kKeys, kWait, kShow, kPng };
  Kind kind = Kind::kKeys;
  std::vector<std::string> keys;  // kKeys: the keys in order
  double seconds = 0;             // kWait
  std::string path;               // kPng
  int line = 0;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a script; throws ScriptError naming the line of a bad command.
std::vector<ScriptCommand> ParseScript(const std::string& text);
// The key string of a key name such as "Enter", "PgDn", "F3" or "Ctrl+S"; empty if unknown.
std::string NamedKey(const std::string& name);

class ScriptedHost : public Host {
 public:
  struct Options {
    std::string printer_path;  // empty: printed bytes are dropped
    std::string sound_path;    // empty: no sound log
  };
  ScriptedHost(std::vector<ScriptCommand> script, Options options, std::ostream& screen_out);
  ~ScriptedHost() override;

  void attach(const Video& video) override { video_ = &video; }
  double now_s() override { return now_s_; }
  void wait_s(double seconds) override;
  std::string take_key() override;
  void discard_keys() override {}
  bool types_ahead() const override { return false; }
  void tone(double start_s, double frequency_hz, double duration_s) override;
  void printer_write(std::string_view bytes) override;
  void printer_end_job() override;

 private:
  void run(const ScriptCommand& command);
  void show();
  void save_png(const std::string& path);

  std::vector<ScriptCommand> script_;
  std::size_t next_ = 0;
  std::deque<std::string> pending_;
  double now_s_ = 0;
  double quiet_until_s_ = 0;
  Options options_;
  std::ostream& screen_out_;
  const Video* video_ = nullptr;
  std::FILE* sound_log_ = nullptr;
  std::FILE* printer_ = nullptr;
};

}  // namespace con
