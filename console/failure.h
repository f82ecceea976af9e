// Failures of console, file and printer operations: one exception type that
// carries the failure number; only the program's single handler catches it.
#pragma once

#include <stdexcept>
#include <string>

namespace con {

enum FailureNumber : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

class Failure : public std::runtime_error {
 public:
  explicit Failure(int number, const std::string& detail = {})
      : std::runtime_error("failure " + std::to_string(number) +
                           (detail.empty() ? "" : ": " + detail)),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Thrown by a host when the program must end at once (the window was closed,
// or a script ran out); it is not a failure and no handler catches it.
class ProgramEnd {
 public:
  explicit ProgramEnd(int status) : status_(status) {}
  int status() const { return status_; }

 private:
  int status_;
};

}  // namespace con
