#include "console/files.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <system_error>

#include "console/failure.h"

namespace con {
namespace fs = std::filesystem;
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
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
  if (ec) return {};
  for (const auto& entry : it) {
    std::string candidate = entry.path().filename().string();
    if (SameIgnoringCase(candidate, name)) return dir / candidate;
  }
  return {};
}

void CheckName(std::string_view name) {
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
  fs::path resolved = wanted.is_absolute() ? wanted.root_path() : fs::path();
  for (const auto& part : wanted.relative_path()) {
    fs::path exact = resolved / part;
    if (part == "." || part == ".." || fs::exists(exact, ec)) {
      resolved = exact;
      continue;
    }
    fs::path found = FindIgnoringCase(resolved, part.string());
    resolved = found.empty() ? exact : found;
  }
  return resolved;
}

void ThrowFileError(int error_number, const fs::path& path) {
  std::string detail = path.string() + ": " + std::generic_category().message(error_number);
  switch (error_number) {
    case ENOENT: {
      std::error_code ec;
      fs::path parent = path.parent_path();
      bool dir_there = parent.empty() || fs::is_directory(parent, ec);
      throw Failure(dir_there ? kFileNotFound : kPathNotFound, detail);
    }
    case ENOTDIR:
      throw Failure(kPathNotFound, detail);
    case EACCES:
    case EPERM:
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
    default:
      throw Failure(kPathFileAccessError, detail);
  }
}

std::FILE* OpenForReading(std::string_view name) {
  fs::path path = ResolvePath(name);
  std::error_code ec;
  if (fs::is_directory(path, ec)) throw Failure(kPathFileAccessError, path.string() + ": a folder");
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) ThrowFileError(errno, path);
  return file;
}

std::string ReadFileBytes(std::string_view name, std::size_t max_bytes) {
  std::FILE* file = OpenForReading(name);
  std::string bytes(max_bytes, '\0');
  std::size_t got = std::fread(bytes.data(), 1, max_bytes, file);
  bool failed = std::ferror(file);
  std::fclose(file);
  if (failed) throw Failure(kDeviceIoError, std::string(name) + ": read error");
  bytes.resize(got);
  return bytes;
}

AtomicFile::AtomicFile(std::string_view name) : final_path_(ResolvePath(name)) {
  std::error_code ec;
  if (fs::is_directory(final_path_, ec))
    throw Failure(kPathFileAccessError, final_path_.string() + ": a folder");
  // The file lands by renaming, which a read-only file would not stop: refuse
  // it here as writing over it would.
  if (fs::exists(final_path_, ec) && access(final_path_.c_str(), W_OK) != 0)
    ThrowFileError(errno, final_path_);
  temp_path_ = final_path_;
  temp_path_ += ".new";
  file_ = std::fopen(temp_path_.c_str(), "wb");
  if (!file_) ThrowFileError(errno, temp_path_);
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : final_path_(std::move(other.final_path_)),
      temp_path_(std::move(other.temp_path_)),
      file_(other.file_) {
  other.file_ = nullptr;
}

AtomicFile::~AtomicFile() { abandon(); }

void AtomicFile::write(std::string_view bytes) {
  if (!file_) throw Failure(kBadFileNumber, "file not open");
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    int error = errno;
    abandon();
    ThrowFileError(error, final_path_);
  }
}

void AtomicFile::commit() {
  if (!file_) return;
  std::FILE* file = file_;
  file_ = nullptr;
  // The error of whichever step failed first (a stale errno is not one).
  bool ok = true;
  int error = 0;
  if (std::fflush(file) != 0) {
    ok = false;
    error = errno;
  }
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(temp_path_, ec);
    ThrowFileError(error ? error : EIO, final_path_);
  }
  if (std::rename(temp_path_.c_str(), final_path_.c_str()) != 0) {
    error = errno;
    std::error_code ec;
    fs::remove(temp_path_, ec);
    ThrowFileError(error, final_path_);
  }
}

void AtomicFile::abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  fs::remove(temp_path_, ec);
}

void WriteFileAtomically(std::string_view name, std::string_view bytes) {
  AtomicFile file(name);
  file.write(bytes);
  file.commit();
}

}  // namespace con
