// The whole guide run on the scripted host with a fuzz input as one of its
// data files, in a private copy of the built package. A failure that the
// program refuses the input with is its own clean answer, shown by its error
// handler; only a crash, a sanitizer report, a hang or an exception other than
// the program's own is a fault. The run's folder becomes the current folder,
// so libFuzzer must be given absolute paths (scripts/fuzz.sh does).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/host.h"

namespace fuzz {

// A file of the package replaced for every run of a target.
struct Fixture {
  std::string name;
  std::string bytes;
};

struct GuideTarget {
  std::string file;  // the package file the input becomes, such as "DATA/BORDATA.DTA"
  // The keys of one run, in the headless runner's script form. The scripts
  // begin with Esc, which cuts the title picture and the credit short (the
  // main menu then beeps at it).
  std::string script;
  std::vector<Fixture> fixtures = {};
};

// Runs the guide once with the input as the target's file, driven by its script.
void RunGuideOn(const GuideTarget& target, const std::uint8_t* data, std::size_t size);

// The same with another host instead of the script.
void RunGuideOn(const GuideTarget& target, const std::uint8_t* data, std::size_t size,
                const std::function<std::unique_ptr<con::Host>()>& make_host);

}  // namespace fuzz

// The entry point of a target that runs the guide on its input with the
// target's own script.
#define VLMR_GUIDE_FUZZ_TARGET(target)                                                \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    fuzz::RunGuideOn(target, data, size);                                             \
    return 0;                                                                         \
  }
