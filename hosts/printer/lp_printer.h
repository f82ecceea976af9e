// The printer: each sheet is one job for the default CUPS queue, submitted by
// running the CUPS client `lp` (no shell) with the sheet on its standard input.
#pragma once

#include <string>
#include <string_view>

namespace con {

// The arguments `lp` is run with: the default queue, no job-id chatter, and
// the sheet as plain text for the queue's own text filter to lay out.
inline constexpr const char* kLpArguments[] = {
    "lp", "-s", "-t", "Vellamore Study Guide", "-o", "document-format=text/plain", nullptr};

// The sheet's bytes as the queue is given them: the skip-over-perforation
// command (Esc "N" n) dropped, since a modern queue paginates by itself and
// would print it as a stray letter and line; code page 437 characters above
// 127 turned into UTF-8; all other bytes as they are.
std::string PrinterSheetText(std::string_view bytes);

// Runs `lp` and writes data to it. No `lp` on PATH, no default printer, or any
// other refusal (a non-zero exit) is con::Failure(25).
void SubmitPrintJob(std::string_view data);

}  // namespace con
