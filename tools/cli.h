// What every data-set tool does with its arguments and its errors: a usage
// fault exits 2, bad input prints its message and exits 1.
#pragma once

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/files.h"

namespace tools {

struct UsageError {
  std::string message;
};

template <typename Body>
int RunTool(const char* name, const char* usage, int argc, char** argv, Body body) {
  try {
    body(std::vector<std::string>(argv + 1, argv + argc));
    return 0;
  } catch (const UsageError& e) {
    std::cerr << name << ": " << e.message << "\nusage: " << usage << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << name << ": " << e.what() << "\n";
    return 1;
  }
}

// The palette of "--palette 0|1" at args[i], args[i + 1].
inline int PaletteArgument(const std::vector<std::string>& args, std::size_t i) {
  if (args.size() != i + 2 || args[i] != "--palette" || (args[i + 1] != "0" && args[i + 1] != "1"))
    throw UsageError{"--palette 0 or --palette 1 is needed"};
  return args[i + 1][0] - '0';
}

inline void WriteOutput(const std::string& path, const std::string& bytes) {
  con::WriteFileAtomically(path, bytes);
}

}  // namespace tools
