#include "platform/named_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "byte_lock.h"
#include "deferred_release.h"
#include "fnv1a.h"
#include "platform/unicode.h"

namespace platform {

// An object folder, opened once in the process and never closed: its path,
// and a descriptor that every name is looked up from.
struct detail::ObjectFolder {
  std::string path;
  int dir;
};

namespace {

using detail::ObjectFolder;
using detail::ObjectName;

// A racing creator, opener or closer makes an attempt start over; a few
// rounds always settle it.
constexpr int kAttempts = 64;
// Escaped names longer than this are cut and completed with a hash, which
// keeps file names well inside NAME_MAX.
constexpr std::size_t kLongName = 200;
constexpr std::size_t kKeptPrefix = 160;
constexpr WStringView kLocalPrefix = u"Local\\";

// Every handle holds a shared lock on this byte; an exclusive lock on it
// means nobody else holds the object. (Byte 2 is a mutex's.)
constexpr off_t kLivenessByte = 0;

bool SetLivenessLock(int fd, short type, bool wait) { return detail::LockByte(fd, kLivenessByte, type, wait); }

// An exclusive lock on the liveness byte: it succeeds only on a file that
// nobody holds, and keeps everyone out while this handle makes the object.
bool LockAsCreator(int fd) { return SetLivenessLock(fd, F_WRLCK, false); }

// What a handle's file is now: its size, and whether its name still refers
// to it. Object files are only ever made at their path and unlinked, never
// linked or renamed, so a file is named exactly while its link count is not
// zero. That needs no walk of the path, unlike a stat of the path.
struct FileState {
  std::uint64_t size = 0;
  bool named = false;
};

bool Inspect(int fd, FileState* state) {
  struct stat info = {};
  if (::fstat(fd, &info) != 0) return false;
  *state = FileState{static_cast<std::uint64_t>(info.st_size), info.st_nlink != 0};
  return true;
}

bool IsNamedFile(int fd) {
  FileState state;
  return Inspect(fd, &state) && state.named;
}

// When the kernel cannot tell, the peer is taken as live: a wait then goes
// on rather than failing a healthy call.
bool OthersHold(int fd) { return detail::ByteLockedByOthers(fd, kLivenessByte, true); }

// A file left by a dead process is emptied first, so that it reads as zeros
// like a new one.
bool Initialise(int fd, FileState* state, std::uint64_t size) {
  if (state->size != 0 && ::ftruncate(fd, 0) != 0) return false;
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return false;
  state->size = size;
  return true;
}

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

int OpenAt(const ObjectName& name, int flags) {
  return ::openat(name.folder->dir, name.file.c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool Unlink(const ObjectName& name) { return ::unlinkat(name.folder->dir, name.file.c_str(), 0) == 0; }

// Unlinks the name if it still names the file open as `fd`, whose exclusive
// lock the caller holds. Every unlink is made so, and files are never
// renamed: while this file is linked nobody else can unlink it, so its name
// cannot come to name another file between the look and the unlink.
void UnlinkIfNamed(int fd, const ObjectName& name) {
  if (IsNamedFile(fd)) Unlink(name);
}

enum class Fresh { kMade, kRetry, kFailed };

// With the creator's lock held on an unheld file: makes it a new object of
// `size` zero bytes, unless its name has gone meanwhile, and lets others in.
Fresh MakeFresh(int fd, std::uint64_t size, FileState* state) {
  if (!Inspect(fd, state)) return Fresh::kFailed;
  if (!state->named) return Fresh::kRetry;
  if (!Initialise(fd, state, size)) return Fresh::kFailed;
  if (!SetLivenessLock(fd, F_RDLCK, false)) return Fresh::kFailed;
  return Fresh::kMade;
}

enum class Join { kJoined, kRetry, kFailed };

// Takes a shared lock on a file that another handle held a moment ago (its
// exclusive probe failed), then checks that it is still named.
//
// Taken at once, the lock joins an object that was live when the probe
// failed: anyone who found the file unheld meanwhile held the exclusive
// lock, and leaves it only with the file unnamed (taken with its last
// handle) or made live again; so a named file is that object, kept alive by
// this handle even if its other holders have gone since. Taken after a wait
// (a creator was making the object, or its last holder was closing it), the
// object must still be held by another handle too.
Join JoinLiveObject(int fd, FileState* state) {
  bool waited = false;
  if (!SetLivenessLock(fd, F_RDLCK, false)) {
    if (errno != EAGAIN && errno != EACCES) return Join::kFailed;
    if (!SetLivenessLock(fd, F_RDLCK, true)) return Join::kFailed;
    waited = true;
  }
  if (!Inspect(fd, state)) return Join::kFailed;
  if (!state->named || (waited && !OthersHold(fd))) return Join::kRetry;
  return Join::kJoined;
}

// Appends the bytes percent-escaped outside [A-Za-z0-9._-].
void AppendEscaped(std::string_view utf8, std::string* out_string) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string& out = *out_string;
  out.reserve(out.size() + utf8.size());
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' || byte == '-';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
}

std::string HashHex(std::string_view bytes) {
  std::uint64_t hash = detail::Fnv1a(bytes);
  static const char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4) out[static_cast<std::size_t>(i)] = kHex[hash & 15];
  return out;
}

// Opens a folder for the lookups of names in it (and nothing else).
int OpenFolder(const char* folder) { return ::open(folder, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }

// The folder that $LUMARINE_IPC_DIR names, made when missing; -1 (errno
// set) when it is not a folder.
int FolderFromEnvironment(const char* folder) {
  if (::mkdir(folder, 0700) != 0 && errno != EEXIST) return -1;
  return ::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// This user's private folder, made when missing; -1 (errno set) when it is
// not ours alone.
int PerUserFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  const int dir = OpenFolder(folder.c_str());
  if (dir < 0) {
    if (errno == ELOOP || errno == ENOTDIR) errno = EACCES;
    return -1;
  }
  // Another user could have made the folder first to watch or spoof our
  // objects: only our own private folder is used. Checked on the folder
  // opened, which every later lookup goes through.
  struct stat info = {};
  if (::fstat(dir, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
      (info.st_mode & 022) != 0) {
    ::close(dir);
    errno = EACCES;
    return -1;
  }
  return dir;
}

// The folder of the moment, made, checked and opened once for each value of
// LUMARINE_IPC_DIR in the life of the process; null (errno set) when
// unusable.
const ObjectFolder* CurrentFolder() {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<const ObjectFolder>> ready;
  const char* variable = std::getenv("LUMARINE_IPC_DIR");
  const std::string wanted = variable != nullptr ? variable : "";
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = ready.find(wanted);
  if (found != ready.end()) return found->second.get();
  const std::string path = wanted.empty() ? "/dev/shm/lumarine-" + std::to_string(::geteuid()) : wanted;
  const int dir = wanted.empty() ? PerUserFolder(path) : FolderFromEnvironment(path.c_str());
  if (dir < 0) return nullptr;
  return ready.emplace(wanted, std::make_unique<const ObjectFolder>(ObjectFolder{path, dir}))
      .first->second.get();
}

// Where the object of that kind and name lives; a null folder (errno set)
// when the folder is unusable.
ObjectName NameOf(NamedObjectKind kind, WStringView name) {
  const ObjectFolder* folder = CurrentFolder();
  return ObjectName{folder, folder != nullptr ? NamedObjectFile::FileName(kind, name) : std::string()};
}

}  // namespace

std::string NamedObjectFile::Folder() {
  const ObjectFolder* folder = CurrentFolder();
  return folder != nullptr ? folder->path : std::string();
}

std::string NamedObjectFile::FileName(NamedObjectKind kind, WStringView name) {
  if (name.substr(0, kLocalPrefix.size()) == kLocalPrefix) name.remove_prefix(kLocalPrefix.size());
  const std::string utf8 = Utf16ToUtf8(name);
  const std::string prefix = {static_cast<char>(kind), '.'};
  std::string file = prefix;
  AppendEscaped(utf8, &file);
  if (file.size() > prefix.size() + kLongName) {
    file.resize(prefix.size() + kKeptPrefix);
    file += "~" + HashHex(utf8);
  }
  return file;
}

std::unique_ptr<NamedObjectFile> NamedObjectFile::Create(NamedObjectKind kind, WStringView name,
                                                         std::uint64_t size) {
  if (name.empty() || size == 0) {
    errno = EINVAL;
    return nullptr;
  }
  ObjectName object = NameOf(kind, name);
  if (object.folder == nullptr) return nullptr;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = OpenAt(object, O_CREAT);
    if (fd < 0) return nullptr;
    FileState state;
    if (LockAsCreator(fd)) {
      // Nobody holds this file: it is new or left by a dead process.
      const Fresh made = MakeFresh(fd, size, &state);
      if (made == Fresh::kMade) {
        return std::unique_ptr<NamedObjectFile>(new NamedObjectFile(fd, std::move(object), size));
      }
      if (made == Fresh::kFailed) UnlinkIfNamed(fd, object);
      CloseKeepingErrno(fd);
      if (made == Fresh::kFailed) return nullptr;
      continue;
    }
    if (errno != EAGAIN && errno != EACCES) {
      CloseKeepingErrno(fd);
      return nullptr;
    }
    const Join joined = JoinLiveObject(fd, &state);
    if (joined == Join::kJoined) {
      return std::unique_ptr<NamedObjectFile>(new NamedObjectFile(fd, std::move(object), state.size));
    }
    CloseKeepingErrno(fd);
    if (joined == Join::kFailed) return nullptr;
  }
  errno = EAGAIN;
  return nullptr;
}

NamedObjectFile::~NamedObjectFile() {
  // An exclusive lock succeeds only for the last holder, who takes the name
  // with the object, as Windows does when the last handle closes.
  if (SetLivenessLock(fd_, F_WRLCK, false)) UnlinkIfNamed(fd_, name_);
  detail::LockBytes(fd_, 0, 0, F_UNLCK, false);
  detail::CloseLater(fd_, size_);
}

}  // namespace platform
