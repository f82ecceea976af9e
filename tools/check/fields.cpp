#include "tools/check/fields.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "console/failure.h"

namespace vlmr::check {

std::string ToString(const Problem& problem) {
  std::string line = problem.file + ": ";
  if (!problem.place.empty()) line += problem.place + ": ";
  return line + problem.what;
}

std::string WarningToString(const Problem& warning) {
  return ToString({warning.file, warning.place, "warning: " + warning.what});
}

void Report::add(std::string file, std::string place, std::string what) {
  problems_.push_back({std::move(file), std::move(place), std::move(what)});
}

void Report::warn(std::string file, std::string place, std::string what) {
  warnings_.push_back({std::move(file), std::move(place), std::move(what)});
}

void Fields::require(const std::string& place) {
  if (reader_.at_end()) stop(place, "the file ends before this field");
}

void Fields::stop(const std::string& place, const std::string& what) {
  problem(place, what);
  throw StopCheck{};
}

// A field the guide's own reader refuses (one longer than it takes, a number
// too large) is a problem that ends the file's check, as it ends the guide's read.
std::string Fields::text(const std::string& place) {
  require(place);
  try {
    return reader_.read_text();
  } catch (const con::Failure& failure) {
    stop(place, std::string("refused by the guide: ") + failure.what());
  }
}

double Fields::number(const std::string& place) {
  require(place);
  try {
    return reader_.read_number();
  } catch (const con::Failure& failure) {
    stop(place, std::string("refused by the guide: ") + failure.what());
  }
}

int Fields::whole(const std::string& place, int low, int high, bool fatal) {
  double value = number(place);
  // The comparison with floor catches fractions such as 2.5 and also NaN, which is unequal even to
  // itself.
  if (value != std::floor(value) || value < low || value > high) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", value);
    std::string what = std::string(shown) + " is not a whole number from " + std::to_string(low) +
                       (high == INT32_MAX ? " up" : " to " + std::to_string(high));
    if (fatal) stop(place, what);
    problem(place, what);
    // A value no int holds cannot be converted: the checks after it go on
    // with the nearer bound.
    if (!(value >= INT32_MIN && value <= INT32_MAX)) value = value < 0 ? low : high;
  }
  // When not fatal, a wrong value that an int can hold comes back unchanged: for the range 0 to
  // 24, 30 returns 30 but 3e9 returns 24. Callers must not take the result as in range.
  return static_cast<int>(value);
}

std::string Place(const std::string& a, int n) { return a + " " + std::to_string(n); }

std::string Place(const std::string& a, int n, const std::string& b, int m) {
  return Place(a, n) + ", " + Place(b, m);
}

std::string Quote(const std::string& text) {
  constexpr std::size_t kShown = 30;
  return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

}  // namespace vlmr::check
