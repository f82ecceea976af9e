#include "console/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <random>
#include <system_error>

#include "console/failure.h"

namespace con {
namespace fs = std::filesystem;
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter because tolower is undefined for negative values, which bytes from 0x80 up
    // can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// The entry of dir whose name equals name without regard to case, if any.
fs::path FindIgnoringCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec);
  // A folder that cannot be listed counts as one without a match.
  if (ec) return {};
  for (const auto& entry : it) {
    std::string candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, name)) return dir / candidate;
  }
  return {};
}

void CheckName(std::string_view name) {
  // A byte 0 would cut the name short in the system calls.
  if (name.empty() || name.find('\0') != std::string_view::npos)
    throw Failure(kBadFileName, "bad file name");
}

}  // namespace

fs::path ResolvePath(std::string_view name) {
  CheckName(name);
  std::string host(name);
  for (char& ch : host)
    if (ch == '\\') ch = '/';
  fs::path wanted(host);
  std::error_code ec;
  if (fs::exists(wanted, ec)) return wanted;
  // The path is rebuilt part by part, from the root or from an empty path that stands for the
  // current folder.
  fs::path resolved = wanted.is_absolute() ? wanted.root_path() : fs::path();
  for (const auto& part : wanted.relative_path()) {
    fs::path exact = resolved / part;
    if (part == "." || part == ".." || fs::exists(exact, ec)) {
      resolved = exact;
      continue;
    }
    fs::path found = FindIgnoringCase(resolved, part.string());
    // A part found in neither form keeps its spelling, so a new file can be named: DATA\New.dat
    // with an existing folder data becomes data/New.dat.
    resolved = found.empty() ? exact : found;
  }
  return resolved;
}

void ThrowFileError(int error_number, const fs::path& path, FileAccess access) {
  std::string detail = path.string() + ": " + std::generic_category().message(error_number);
  switch (error_number) {
    case ENOENT: {
      // The system reports a missing file and a missing folder alike, so the parent is checked to
      // tell failure 53 from 76.
      std::error_code ec;
      fs::path parent = path.parent_path();
      bool dir_there = parent.empty() || fs::is_directory(parent, ec);
      throw Failure(dir_there ? kFileNotFound : kPathNotFound, detail);
    }
    case ENOTDIR:
      throw Failure(kPathNotFound, detail);
    case EACCES:
    case EPERM:
      // Denied access is failure 75 when reading and 70 when writing.
      throw Failure(access == FileAccess::kRead ? kPathFileAccessError : kPermissionDenied, detail);
    case EROFS:
    case ETXTBSY:
      throw Failure(kPermissionDenied, detail);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      throw Failure(kDiskFull, detail);
    case EIO:
      throw Failure(kDeviceIoError, detail);
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      throw Failure(kBadFileName, detail);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      throw Failure(kDiskNotReady, detail);
    // Also receives ELOOP, which a save raises for an endless chain of links.
    default:
      throw Failure(kPathFileAccessError, detail);
  }
}

namespace {

// What stands at path when it is not a regular file: a folder, or another
// kind (a FIFO, a device, a socket); empty for a regular file or nothing.
std::string NonRegularKind(mode_t mode) {
  if (S_ISREG(mode)) return {};
  return S_ISDIR(mode) ? "a folder" : "not a regular file";
}

[[noreturn]] void RefuseNonRegular(const fs::path& path, const std::string& kind) {
  throw Failure(kPathFileAccessError, path.string() + ": " + kind);
}

// Refuses what stands at path, following links, unless it is a regular file
// or nothing at all.
void RequireRegularOrNothing(const fs::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return;
  std::string kind = NonRegularKind(info.st_mode);
  if (!kind.empty()) RefuseNonRegular(path, kind);
}

}  // namespace

// The file is opened without waiting (a FIFO would wait for a writer), kept
// only if it is a regular file (a device may never end), and then read with
// ordinary waiting reads.
std::FILE* OpenForReading(std::string_view name) {
  fs::path path = ResolvePath(name);
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    int error = errno;
    RequireRegularOrNothing(path);  // a socket, or a device without its driver
    ThrowFileError(error, path, FileAccess::kRead);
  }
  struct stat info;
  if (::fstat(descriptor, &info) != 0) info.st_mode = 0;  // of no known kind: refused
  std::string kind = NonRegularKind(info.st_mode);
  if (!kind.empty()) {
    ::close(descriptor);
    RefuseNonRegular(path, kind);
  }
  int flags = ::fcntl(descriptor, F_GETFL);
  if (flags != -1) ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(descriptor, "rb");
  if (!file) {
    int error = errno;
    ::close(descriptor);
    ThrowFileError(error, path, FileAccess::kRead);
  }
  return file;
}

// A longer file is cut at max_bytes without a failure. The full max_bytes are allocated before
// reading, even for a small file.
std::string ReadFileBytes(std::string_view name, std::size_t max_bytes) {
  std::FILE* file = OpenForReading(name);
  std::string bytes(max_bytes, '\0');
  std::size_t got = std::fread(bytes.data(), 1, max_bytes, file);
  // Has to be asked before the stream is closed.
  bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) throw Failure(kDeviceIoError, std::string(name) + ": read error");
  bytes.resize(got);
  return bytes;
}

// ---- saves -----------------------------------------------------------------

SaveCalls& SaveSystemCalls() {
  static SaveCalls calls{::fsync, ::rename};
  return calls;
}

namespace {

constexpr int kMostLinks = 40;  // as the system's own limit on links in a path
constexpr int kMostNameTries = 100;
// The length and the letters below also define what counts as a leftover; after a change,
// temporary files named in the earlier form are no longer recognised.
constexpr std::size_t kRandomPartLength = 6;
constexpr std::string_view kNameLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomPart() {
  // Seeded once and kept, so repeated calls continue one sequence and a retry gets a new name.
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kNameLetters.size() - 1);
  std::string part;
  for (std::size_t i = 0; i < kRandomPartLength; ++i) part += kNameLetters[pick(generator)];
  return part;
}

fs::path FolderOf(const fs::path& path) {
  // A bare file name has an empty parent, which the system calls would not accept as the current
  // folder.
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the descriptor is the file that path names now.
bool StillNamed(int descriptor, const fs::path& path) {
  struct stat open_file, named;
  return ::fstat(descriptor, &open_file) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         SameFile(open_file, named);
}

// A temporary file whose save is still being written is locked by its
// writer, and the lock goes with the writer's process, however it ends: a
// file no one holds is what a killed save left. It is removed while locked,
// so that no writer can take it up in between.
void RemoveIfAbandoned(const fs::path& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat info;
  if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::fstat(descriptor, &info) == 0 &&
      S_ISREG(info.st_mode) && StillNamed(descriptor, path))
    ::unlink(path.c_str());
  ::close(descriptor);
}

void RemoveLeftoversIn(const fs::path& folder, const std::string& target_name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsSaveLeftover(it->path().filename().string(), target_name)) RemoveIfAbandoned(it->path());
  }
}

// Writes every byte, going on after interruptions; the error number, or 0.
int WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t done = ::write(descriptor, bytes.data(), bytes.size());
    if (done < 0 && errno == EINTR) continue;
    // A write that takes nothing would repeat forever, so it counts as an I/O error.
    if (done <= 0) return done < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return 0;
}

// Makes the folder's new entry durable. A folder that cannot be synced
// (a file system without the operation) is left as it is; a failing disk is
// a failure.
void SyncFolder(const fs::path& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  int error = ::fsync(descriptor) == 0 ? 0 : errno;
  ::close(descriptor);
  if (error == EIO) ThrowFileError(error, folder, FileAccess::kWrite);
}

// The bytes of the regular file at path, or nothing when there is no file.
std::optional<std::string> CurrentBytes(const fs::path& path) {
  int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowFileError(errno, path, FileAccess::kRead);
  }
  std::string bytes;
  char chunk[8192];
  ssize_t got;
  while ((got = ::read(descriptor, chunk, sizeof chunk)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      int error = errno;
      ::close(descriptor);
      ThrowFileError(error, path, FileAccess::kRead);
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  return bytes;
}

}  // namespace

// Renaming over a symbolic link would replace the link itself. Following it first keeps the link
// and replaces the file it points to, which need not exist yet.
fs::path SaveTarget(const fs::path& path) {
  fs::path target = path;
  std::error_code ec;
  for (int links = 0; fs::is_symlink(target, ec); ++links) {
    if (links == kMostLinks) ThrowFileError(ELOOP, path, FileAccess::kWrite);
    fs::path link = fs::read_symlink(target, ec);
    if (ec) ThrowFileError(ec.value(), path, FileAccess::kWrite);
    // A relative link counts from the folder that holds it: /a/x pointing to b/y gives /a/b/y.
    target = link.is_absolute() ? link : FolderOf(target) / link;
  }
  return target;
}

bool IsSaveLeftover(std::string_view entry, std::string_view target_name) {
  // The exact length is settled first, which keeps the index and the substr positions below within
  // the entry.
  if (entry.size() != target_name.size() + 1 + kRandomPartLength + kSaveSuffix.size()) return false;
  if (entry.substr(0, target_name.size()) != target_name || entry[target_name.size()] != '.')
    return false;
  if (entry.substr(entry.size() - kSaveSuffix.size()) != kSaveSuffix) return false;
  std::string_view part = entry.substr(target_name.size() + 1, kRandomPartLength);
  return part.find_first_not_of(kNameLetters) == std::string_view::npos;
}

void RemoveSaveLeftovers(std::string_view name) {
  try {
    // Resolved the same way as a save, so the search happens in the folder where the temporary
    // file would have been.
    fs::path target = SaveTarget(ResolvePath(name));
    RemoveLeftoversIn(FolderOf(target), target.filename().string());
  } catch (const Failure&) {
    // a name that cannot be saved has no leftovers to remove
  }
}

// O_EXCL makes the check for an existing name and the creation one step. A taken name is retried
// up to 100 times, so next_name must vary its result; other errors end the loop at once. The
// caller owns the returned descriptor.
NewFile CreateExclusively(const fs::path& folder, const std::function<std::string()>& next_name,
                          unsigned mode) {
  int error = EEXIST;
  fs::path path;
  for (int tries = 0; tries < kMostNameTries && error == EEXIST; ++tries) {
    path = folder / next_name();
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode));
    if (descriptor >= 0) return {descriptor, path};
    error = errno;
  }
  ThrowFileError(error, path, FileAccess::kWrite);
}

AtomicFile::AtomicFile(std::string_view name) : final_path_(SaveTarget(ResolvePath(name))) {
  RequireRegularOrNothing(final_path_);
  // The file lands by renaming, which a read-only file would not stop: refuse
  // it here as writing over it would.
  struct stat old;
  bool replacing = ::stat(final_path_.c_str(), &old) == 0;
  if (replacing && ::access(final_path_.c_str(), W_OK) != 0)
    ThrowFileError(errno, final_path_, FileAccess::kWrite);
  create_locked(replacing ? old.st_mode & 07777 : 0666);
  if (replacing) {
    // The old file's mode, whatever the umask; its owner where allowed.
    ::fchmod(descriptor_, old.st_mode & 07777);
    if (::fchown(descriptor_, old.st_uid, old.st_gid) != 0) {
      // only the owner's own rights apply then
    }
  }
}

// The temporary file, locked for as long as this save lives. A removal of
// leftovers that came between the creation and the lock (and took the new
// file for one) is noticed, and another name is taken. On a file system
// without locks the save goes on unlocked; its leftovers are then never
// removed, since no removal takes a file it cannot lock.
void AtomicFile::create_locked(unsigned mode) {
  fs::path folder = FolderOf(final_path_);
  std::string target_name = final_path_.filename().string();
  for (int tries = 0;; ++tries) {
    NewFile file = CreateExclusively(
        folder, [&] { return target_name + "." + RandomPart() + std::string(kSaveSuffix); }, mode);
    int lock_error = ::flock(file.descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    if (lock_error != EWOULDBLOCK && StillNamed(file.descriptor, file.path)) {
      descriptor_ = file.descriptor;
      temp_path_ = file.path;
      return;
    }
    ::close(file.descriptor);
    if (tries == kMostNameTries) ThrowFileError(EEXIST, file.path, FileAccess::kWrite);
  }
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : final_path_(std::move(other.final_path_)),
      temp_path_(std::move(other.temp_path_)),
      descriptor_(other.descriptor_),
      flushed_(other.flushed_) {
  other.descriptor_ = -1;
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::write(std::string_view bytes) {
  if (descriptor_ < 0) throw Failure(kBadFileNumber, "file not open");
  if (int error = WriteAll(descriptor_, bytes)) fail(error);
}

void AtomicFile::fail(int error) {
  abandon();
  ThrowFileError(error, final_path_, FileAccess::kWrite);
}

void AtomicFile::flush() {
  if (descriptor_ < 0 || flushed_) return;
  if (SaveSystemCalls().flush(descriptor_) != 0) fail(errno);
  flushed_ = true;
}

// The lock is held until the new file has its final name, so that no other
// save can take it for a leftover before then.
void AtomicFile::replace() {
  if (descriptor_ < 0) return;
  flush();
  if (SaveSystemCalls().rename(temp_path_.c_str(), final_path_.c_str()) != 0) fail(errno);
  // Its bytes are on the disk already, so closing it can lose nothing.
  ::close(descriptor_);
  descriptor_ = -1;
}

void AtomicFile::commit() {
  replace();
  SyncFolder(FolderOf(final_path_));
}

void AtomicFile::abandon() {
  if (descriptor_ < 0) return;
  ::unlink(temp_path_.c_str());
  ::close(descriptor_);
  descriptor_ = -1;
}

namespace {

// What puts a target back as it was before its new file replaced it: a
// prepared copy of its old bytes, or nothing for a target that was not there.
struct Undo {
  fs::path target;
  std::optional<AtomicFile> old_file;
  // Never fails: the failure that called for it is the one reported.
  void put_back() {
    try {
      if (old_file) {
        old_file->replace();
      } else {
        ::unlink(target.c_str());
      }
    } catch (const Failure&) {
      // the target keeps its new bytes
    }
  }
};

Undo PrepareUndo(const fs::path& target) {
  Undo undo{target, std::nullopt};
  if (std::optional<std::string> bytes = CurrentBytes(target)) {
    undo.old_file.emplace(target.string());
    undo.old_file->write(*bytes);
    undo.old_file->flush();
  }
  return undo;
}

}  // namespace

void LandTogether(const std::vector<AtomicFile*>& files) {
  for (AtomicFile* file : files) file->flush();
  // Only a file replaced before another one fails is put back: the last
  // needs no copy.
  std::vector<Undo> undos;
  for (std::size_t i = 0; i + 1 < files.size(); ++i)
    undos.push_back(PrepareUndo(files[i]->target()));
  for (std::size_t i = 0; i < files.size(); ++i) {
    try {
      files[i]->replace();
    } catch (const Failure&) {
      for (std::size_t j = 0; j < i; ++j) undos[j].put_back();
      throw;  // the files not yet replaced are abandoned with their owners
    }
  }
  std::vector<fs::path> folders;
  for (AtomicFile* file : files) {
    fs::path folder = FolderOf(file->target());
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(folder);
      SyncFolder(folder);
    }
  }
}

void WriteFileAtomically(std::string_view name, std::string_view bytes) {
  RemoveSaveLeftovers(name);
  AtomicFile file(name);
  file.write(bytes);
  file.commit();
}

}  // namespace con
