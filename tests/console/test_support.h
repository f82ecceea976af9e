// Helpers the console tests share: the failure an action raises, and a fresh
// folder that is the current directory while a test runs.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "console/failure.h"
#include "console/files.h"

namespace con::testing {

// The failure number the action raises, or 0.
inline int FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.number();
  }
  return 0;
}

// Runs action in a child process that has `seconds` to finish, so that an
// action that would wait for ever fails the test instead of hanging it: the
// child's exit status (action's result), or -1 when it had to be stopped.
inline int StatusWithin(unsigned seconds, const std::function<int()>& action) {
  pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);
    ::_exit(action());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A folder named for the test, made the current directory from construction
// to destruction, and removed afterwards (even when a test took its rights).
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& prefix)
      : old_dir_(std::filesystem::current_path()),
        dir_(std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~WorkFolder() {
    std::filesystem::current_path(old_dir_);
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::all, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_dir_, dir_;
};

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string FileContents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes one call of a save step fail with an error number: the call-th one
// (counted from 1) of that step while this lives; every other call is the
// system's own. Counts the calls of both steps.
class FailingSaveStep {
 public:
  enum Step { kFlush, kRename };
  FailingSaveStep(Step step, int call, int error) : saved_(SaveSystemCalls()) {
    step_ = step;
    fail_at_ = call;
    error_ = error;
    flushes_ = renames_ = 0;
    SaveSystemCalls() = {Flush, Rename};
  }
  ~FailingSaveStep() { SaveSystemCalls() = saved_; }
  FailingSaveStep(const FailingSaveStep&) = delete;
  FailingSaveStep& operator=(const FailingSaveStep&) = delete;
  static int flushes() { return flushes_; }
  static int renames() { return renames_; }

 private:
  static int Flush(int descriptor) { return Fails(kFlush, ++flushes_) ? -1 : ::fsync(descriptor); }
  static int Rename(const char* from, const char* to) {
    return Fails(kRename, ++renames_) ? -1 : ::rename(from, to);
  }
  static bool Fails(Step step, int call) {
    if (step != step_ || call != fail_at_) return false;
    errno = error_;
    return true;
  }

  SaveCalls saved_;
  static inline Step step_ = kFlush;
  static inline int fail_at_ = 0, error_ = 0, flushes_ = 0, renames_ = 0;
};

// A Unix socket bound at path, as a server leaves it: a file of its own kind.
inline void MakeSocket(const char* path) {
  int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(socket);
}

}  // namespace con::testing
