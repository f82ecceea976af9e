// Files by the program's own names: backslashes become the host's separator,
// and a name that is missing exactly is looked up again without regard to case.
// Operating-system errors become failure numbers.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace con {

// The host path of a name such as "DATA\Intro.NTS".
std::filesystem::path ResolvePath(std::string_view name);

// Whether a failing operation was reading a file or writing one: a file that
// may not be read is a path/file access error, one that may not be written
// is write-protected.
enum class FileAccess { kRead, kWrite };

// Throws the failure that an operating-system error number means for path.
[[noreturn]] void ThrowFileError(int error_number, const std::filesystem::path& path,
                                 FileAccess access);

// Opens a file for reading; throws the failure when it cannot be opened.
std::FILE* OpenForReading(std::string_view name);

// Reads at most max_bytes of a file.
std::string ReadFileBytes(std::string_view name, std::size_t max_bytes);

// The file that a save of path replaces: a symbolic link is followed to the
// file it names, so the link stays a link.
std::filesystem::path SaveTarget(const std::filesystem::path& path);

// A save writes a temporary file beside its target, named after it: the
// target's name, a dot, six letters or digits, and this suffix.
inline constexpr std::string_view kSaveSuffix = ".vlmr-save";
bool IsSaveLeftover(std::string_view entry, std::string_view target_name);
// Removes the temporary files that earlier saves of name left behind (a save
// killed part way) from the folder the save writes in: only regular files of
// that exact form that no live save holds (each save locks its own). Never
// fails.
void RemoveSaveLeftovers(std::string_view name);

// A new file in folder, created for writing so that it can neither follow a
// link nor reuse an existing file, under the first free name that next_name
// gives (tried a bounded number of times).
struct NewFile {
  int descriptor = -1;
  std::filesystem::path path;
};
NewFile CreateExclusively(const std::filesystem::path& folder,
                          const std::function<std::string()>& next_name, unsigned mode);

// The two steps of landing a save that tests make fail: the flush of the new
// file to the disk, and its rename over the target. The system's own calls
// unless a test puts others in their place.
struct SaveCalls {
  int (*flush)(int descriptor);
  int (*rename)(const char* from, const char* to);
};
SaveCalls& SaveSystemCalls();

// A file written under a temporary name beside its target (a regular file,
// or none yet) and renamed over it, so that a write that fails part way never
// loses the old file. The new file keeps the old one's mode, is locked while
// this save lives (so no other save takes it for a leftover), reaches the
// disk before the rename, and the folder's entry after it.
class AtomicFile {
 public:
  explicit AtomicFile(std::string_view name);
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&&) = delete;
  ~AtomicFile();  // abandons a file not yet replaced
  void write(std::string_view bytes);
  void flush();    // the new file's bytes reach the disk
  void replace();  // flushed, then renamed over the target
  void commit();   // replaced, and the folder's entry reaches the disk
  void abandon();
  const std::filesystem::path& target() const { return final_path_; }

 private:
  void create_locked(unsigned mode);
  [[noreturn]] void fail(int error);  // abandons the file, throws the failure

  std::filesystem::path final_path_;
  std::filesystem::path temp_path_;
  int descriptor_ = -1;
  bool flushed_ = false;
};

// Lands files as one save, all or none: every new file is flushed, and a copy
// of every old file but the last one's is prepared, before any is replaced;
// when a replacement fails, the targets replaced before it get their old
// bytes back.
void LandTogether(const std::vector<AtomicFile*>& files);

// Removes the name's leftovers, then writes the file as one save.
void WriteFileAtomically(std::string_view name, std::string_view bytes);

}  // namespace con
