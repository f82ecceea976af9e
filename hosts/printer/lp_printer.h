// The printer: each sheet is one job for the default CUPS queue, submitted by
// running the CUPS client `lp` (no shell) with the sheet on its standard input.
#pragma once

#include <string>
#include <string_view>

#include "hosts/printer/sheet_text.h"

namespace con {

// The arguments `lp` is run with: the default queue, no job-id chatter, and
// the sheet as plain text for the queue's own text filter to lay out.
inline constexpr const char* kLpArguments[] = {
    "lp", "-s", "-t", "Vellamore Study Guide", "-o", "document-format=text/plain", nullptr};

// Runs `lp` and writes data to it. No `lp` on PATH, no default printer, or any
// other refusal (a non-zero exit) is con::Failure(25).
void SubmitPrintJob(std::string_view data);

}  // namespace con
