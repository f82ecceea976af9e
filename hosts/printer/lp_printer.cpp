#include "hosts/printer/lp_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/failure.h"

extern char** environ;

namespace con {
namespace {

[[noreturn]] void PrinterFault(const std::string& why) {
  throw Failure(kDeviceFault, "printer: " + why);
}

// The first line lp wrote to its error output, for the failure's detail.
std::string FirstLine(int fd) {
  char text[256] = {};
  if (lseek(fd, 0, SEEK_SET) < 0) return {};
  ssize_t count = read(fd, text, sizeof text - 1);
  std::string line(text, count > 0 ? static_cast<std::size_t>(count) : 0);
  if (auto end = line.find('\n'); end != std::string::npos) line.resize(end);
  return line;
}

// Owns the file descriptors and spawn objects of one submission.
struct Submission {
  int to_lp[2] = {-1, -1};
  std::FILE* errors = nullptr;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  Submission() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~Submission() {
    for (int fd : to_lp)
      if (fd >= 0) close(fd);
    if (errors) std::fclose(errors);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

// Writes everything; false when lp stopped reading (it has refused the job).
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t count = write(fd, data.data(), data.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

void SubmitPrintJob(std::string_view data) {
  Submission job;
  if (pipe2(job.to_lp, O_CLOEXEC) != 0) PrinterFault(std::strerror(errno));
  job.errors = std::tmpfile();
  if (!job.errors) PrinterFault(std::strerror(errno));
  posix_spawn_file_actions_adddup2(&job.actions, job.to_lp[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&job.actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&job.actions, fileno(job.errors), STDERR_FILENO);
  // lp starts with the default action for a broken pipe, whatever ours is.
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&job.attributes, &defaults);
  posix_spawnattr_setflags(&job.attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, kLpArguments[0], &job.actions, &job.attributes,
                             const_cast<char* const*>(kLpArguments), environ);
  if (spawned != 0) PrinterFault(std::string("cannot run lp: ") + std::strerror(spawned));
  close(job.to_lp[0]);
  job.to_lp[0] = -1;

  // lp may refuse the job before it reads a byte: a closed pipe is then an
  // error to write, not a signal that ends the guide.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  bool written = WriteAll(job.to_lp[1], data);
  sigaction(SIGPIPE, &previous, nullptr);
  close(job.to_lp[1]);
  job.to_lp[1] = -1;

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) PrinterFault(std::strerror(errno));
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string why = FirstLine(fileno(job.errors));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && why.empty()) why = "cannot run lp";
    PrinterFault(why.empty() ? "lp refused the job" : why);
  }
  if (!written) PrinterFault("lp did not take the whole sheet");
}

}  // namespace con
