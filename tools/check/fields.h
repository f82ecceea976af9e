// Reading a data file field by field for the checker: a read past the end
// is reported once, with the place, and ends that file's check.
#pragma once

#include <string>
#include <string_view>

#include "console/datafile.h"
#include "tools/check/check.h"

namespace vlmr::check {

// Thrown to end one file's check after its problem has been reported.
struct StopCheck {};

class Fields {
 public:
  Fields(std::string file, std::string_view bytes, Report& report)
      : file_(std::move(file)),
        reader_(con::FieldReader::FromBytes(bytes, file_)),
        report_(report) {}

  std::string text(const std::string& place);
  double number(const std::string& place);
  // A whole number in [low, high]; out of range is reported, and when fatal
  // (a count that the rest of the file depends on) the check stops.
  int whole(const std::string& place, int low, int high, bool fatal);
  bool at_end() { return reader_.at_end(); }
  void problem(const std::string& place, const std::string& what) {
    report_.add(file_, place, what);
  }
  void warning(const std::string& place, const std::string& what) {
    report_.warn(file_, place, what);
  }
  [[noreturn]] void stop(const std::string& place, const std::string& what);

 private:
  void require(const std::string& place);
  std::string file_;
  con::FieldReader reader_;
  Report& report_;
};

// Runs one file's check body, turning StopCheck into a return.
template <typename Body>
void Guarded(Body body) {
  try {
    body();
  } catch (const StopCheck&) {
  }
}

std::string Place(const std::string& a, int n);                               // "page 3"
std::string Place(const std::string& a, int n, const std::string& b, int m);  // "page 3, line 2"
std::string Quote(const std::string& text);  // a text as shown in a message, shortened

}  // namespace vlmr::check
