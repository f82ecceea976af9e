// A printed sheet as a modern print queue or dialog is given it, shared by the
// CUPS printer and the browser's print dialog.
#pragma once

#include <string>
#include <string_view>

namespace con {

// The sheet's bytes as the queue is given them: the skip-over-perforation
// command (Esc "N" n) dropped, since a modern queue paginates by itself and
// would print it as a stray letter and line; code page 437 characters above
// 127 turned into UTF-8; all other bytes as they are.
std::string PrinterSheetText(std::string_view bytes);

}  // namespace con
