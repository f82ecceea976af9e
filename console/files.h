// Files by the program's own names: backslashes become the host's separator,
// and a name that is missing exactly is looked up again without regard to case.
// Operating-system errors become failure numbers.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace con {

// The host path of a name such as "DATA\Intro.NTS".
std::filesystem::path ResolvePath(std::string_view name);

// Throws the failure that an operating-system error number means for path.
[[noreturn]] void ThrowFileError(int error_number, const std::filesystem::path& path);

// Opens a file for reading; throws the failure when it cannot be opened.
std::FILE* OpenForReading(std::string_view name);

// Reads at most max_bytes of a file.
std::string ReadFileBytes(std::string_view name, std::size_t max_bytes);

// A file written beside its final name and renamed over it on commit, so that
// a write that fails part way never loses the old file.
class AtomicFile {
 public:
  explicit AtomicFile(std::string_view name);
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) = delete;
  ~AtomicFile();  // abandons an uncommitted file
  void write(std::string_view bytes);
  void commit();
  void abandon();

 private:
  std::filesystem::path final_path_;
  std::filesystem::path temp_path_;
  std::FILE* file_ = nullptr;
};

void WriteFileAtomically(std::string_view name, std::string_view bytes);

}  // namespace con
