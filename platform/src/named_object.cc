#include "platform/named_object.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "byte_lock.h"
#include "deferred_release.h"
#include "fnv1a.h"
#include "platform/unicode.h"

namespace platform {

// An object folder, opened once in the process and never closed: its path,
// a descriptor that every name is looked up from, and the lock file of its
// names (-1 when it cannot be opened).
struct detail::ObjectFolder {
  std::string path;
  int dir;
  int names;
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
// The creator of an object made for its first opener holds a shared lock on
// this byte, taken before anyone else can join the object.
constexpr off_t kFirstOpenerByte = 1;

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

// When the kernel cannot tell, the name stays, as Windows would keep it.
bool MadeForFirstOpener(int fd) { return detail::ByteLockedByOthers(fd, kFirstOpenerByte, false); }

std::uint64_t ContentsSize(Contents contents) {
  std::uint64_t size = 0;
  for (const std::string_view piece : contents) size += piece.size();
  return size;
}

// Writes the pieces one after another from the start of the file, in one
// system call unless it writes short; retries EINTR.
bool WriteAll(int fd, std::vector<iovec> pieces) {
  std::size_t first = 0;
  off_t offset = 0;
  while (first < pieces.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, IOV_MAX));
    const ssize_t n = ::pwritev(fd, &pieces[first], count, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    offset += n;
    for (std::size_t left = static_cast<std::size_t>(n); left > 0;) {
      const std::size_t taken = std::min(left, pieces[first].iov_len);
      pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + taken;
      pieces[first].iov_len -= taken;
      left -= taken;
      if (pieces[first].iov_len == 0) ++first;
    }
    while (first < pieces.size() && pieces[first].iov_len == 0) ++first;
  }
  return true;
}

bool Initialise(int fd, FileState* state, std::uint64_t size, Contents initial) {
  // Zeros written after the contents up to this many bytes, in the same
  // call; beyond, the file is extended instead (its new bytes read as zeros).
  static const char kZeros[4096] = {};
  // A file left by a dead process is emptied first, so that it reads as
  // zeros like a new one.
  if (state->size != 0 && ::ftruncate(fd, 0) != 0) return false;
  std::vector<iovec> pieces;
  pieces.reserve(initial.size() + 1);
  for (const std::string_view piece : initial) {
    if (!piece.empty()) pieces.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
  }
  const std::uint64_t padding = size - ContentsSize(initial);
  if (padding > sizeof kZeros) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return false;
  } else if (padding > 0) {
    pieces.push_back(iovec{const_cast<char*>(kZeros), static_cast<std::size_t>(padding)});
  }
  if (!WriteAll(fd, std::move(pieces))) return false;
  state->size = size;
  return true;
}

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

// Serialises the changes of one name: "is this still my file? then unlink
// it" and "unlink, then create anew" must not interleave, or a closing
// holder could remove the name of an object created a moment before. A
// one-byte lock, at the name's hash, in the lock file of the folder. Nothing
// blocks on an object's own lock while holding it.
class NameLock {
 public:
  explicit NameLock(const ObjectName& name) : process_lock_(ProcessMutex()), fd_(name.folder->names) {
    if (fd_ < 0) return;  // then unguarded: the rare race is back, nothing worse
    byte_ = static_cast<off_t>(detail::Fnv1a(name.file) & 0x3FFFFFFF);
    Set(F_WRLCK);
  }
  ~NameLock() {
    if (fd_ >= 0) Set(F_UNLCK);
  }
  NameLock(const NameLock&) = delete;
  NameLock& operator=(const NameLock&) = delete;

 private:
  // The threads of this process share the lock file's description, whose
  // locks do not exclude one another: a mutex orders them instead.
  static std::mutex& ProcessMutex() {
    static std::mutex mutex;
    return mutex;
  }

  void Set(short type) {
    const int saved = errno;
    detail::LockByte(fd_, byte_, type, true);
    errno = saved;
  }

  std::lock_guard<std::mutex> process_lock_;
  const int fd_;
  off_t byte_ = 0;
};

int OpenAt(const ObjectName& name, int flags) {
  return ::openat(name.folder->dir, name.file.c_str(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool Unlink(const ObjectName& name) { return ::unlinkat(name.folder->dir, name.file.c_str(), 0) == 0; }

// Unlinks the name if it still names the file open as `fd`.
void UnlinkIfNamed(int fd, const ObjectName& name) {
  const NameLock guard(name);
  if (IsNamedFile(fd)) Unlink(name);
}

enum class Fresh { kMade, kRetry, kFailed };

// With the creator's lock held on an unheld file: makes it a new object of
// `size` bytes holding `initial`, unless its name has gone meanwhile. The
// mark of `use` is set as the creator's lock turns shared and lets others
// in, in the same call.
Fresh MakeFresh(int fd, std::uint64_t size, Contents initial, NameUse use, FileState* state) {
  if (!Inspect(fd, state)) return Fresh::kFailed;
  if (!state->named) return Fresh::kRetry;
  if (!Initialise(fd, state, size, initial)) return Fresh::kFailed;
  static_assert(kFirstOpenerByte == kLivenessByte + 1, "the mark follows the liveness byte");
  const off_t locked = use == NameUse::kFirstOpener ? 2 : 1;
  if (!detail::LockBytes(fd, kLivenessByte, locked, F_RDLCK, false)) return Fresh::kFailed;
  return Fresh::kMade;
}

enum class Join { kJoined, kRetry, kFailed };

// What a handle that joins a live object does with its name.
enum class TakeName {
  kNo,
  kYes,
  kIfMadeForFirstOpener,
};

// Takes a shared lock on a file that another handle held a moment ago (its
// exclusive probe failed), then checks that it is still named. When it
// takes the name, it unlinks it, checked and unlinked under the name's lock
// (taken only once the object's lock is held).
//
// Taken at once, the lock joins an object that was live when the probe
// failed: anyone who found the file unheld meanwhile held the exclusive
// lock, and leaves it only with the file unnamed (swept, or taken with its
// last handle) or made live again; so a named file is that object, kept
// alive by this handle even if its other holders have gone since. Taken
// after a wait (a creator was making the object, or its last holder was
// closing it), the object must still be held by another handle too.
Join JoinLiveObject(int fd, const ObjectName& name, TakeName take, FileState* state) {
  bool waited = false;
  if (!SetLivenessLock(fd, F_RDLCK, false)) {
    if (errno != EAGAIN && errno != EACCES) return Join::kFailed;
    if (!SetLivenessLock(fd, F_RDLCK, true)) return Join::kFailed;
    waited = true;
  }
  // The creator's mark is there once its lock has let this handle in.
  const bool remove_name =
      take == TakeName::kYes || (take == TakeName::kIfMadeForFirstOpener && MadeForFirstOpener(fd));
  std::optional<NameLock> guard;
  if (remove_name) guard.emplace(name);
  if (!Inspect(fd, state)) return Join::kFailed;
  if (!state->named || (waited && !OthersHold(fd))) return Join::kRetry;
  if (remove_name && Unlink(name)) state->named = false;
  return Join::kJoined;
}

// Makes a new file under the name and a new object in it; kRetry when the
// name is taken, or when someone who opened the new file by name holds it
// already (then it is theirs). A half-made file is unlinked again: directly
// when the caller holds the name's lock, else under it.
Fresh MakeExclusive(const ObjectName& name, std::uint64_t size, Contents initial, NameUse use, bool name_locked,
                    int* made_fd, FileState* state) {
  const int fd = OpenAt(name, O_CREAT | O_EXCL);
  if (fd < 0) return errno == EEXIST ? Fresh::kRetry : Fresh::kFailed;
  const Fresh made = LockAsCreator(fd) ? MakeFresh(fd, size, initial, use, state) : Fresh::kRetry;
  if (made == Fresh::kMade) {
    *made_fd = fd;
    return made;
  }
  if (made == Fresh::kFailed) {
    if (name_locked) {
      Unlink(name);
    } else {
      UnlinkIfNamed(fd, name);
    }
  }
  CloseKeepingErrno(fd);
  return made;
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
  const int names = ::openat(dir, ".names", O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  return ready.emplace(wanted, std::make_unique<const ObjectFolder>(ObjectFolder{path, dir, names}))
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
                                                         NamedCreation how, std::uint64_t size, Contents initial,
                                                         bool* existed, NameUse use) {
  if (name.empty() || size == 0 || ContentsSize(initial) > size ||
      (use == NameUse::kFirstOpener && kind != NamedObjectKind::kFileMapping)) {
    errno = EINVAL;
    return nullptr;
  }
  ObjectName object = NameOf(kind, name);
  if (object.folder == nullptr) return nullptr;
  if (existed != nullptr) *existed = false;
  if (how == NamedCreation::kReplace) return CreateAnew(std::move(object), size, initial, use);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = OpenAt(object, O_CREAT);
    if (fd < 0) return nullptr;
    FileState state;
    if (LockAsCreator(fd)) {
      // Nobody holds this file: it is new or left by a dead process.
      const Fresh made = MakeFresh(fd, size, initial, use, &state);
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
    const Join joined = JoinLiveObject(fd, object, TakeName::kNo, &state);
    if (joined == Join::kJoined) {
      if (existed != nullptr) *existed = true;
      return std::unique_ptr<NamedObjectFile>(new NamedObjectFile(fd, std::move(object), state.size));
    }
    CloseKeepingErrno(fd);
    if (joined == Join::kFailed) return nullptr;
  }
  errno = EAGAIN;
  return nullptr;
}

std::unique_ptr<NamedObjectFile> NamedObjectFile::CreateAnew(ObjectName object, std::uint64_t size,
                                                            Contents initial, NameUse use) {
  int fd = -1;
  FileState state;
  // Usually nothing has the name (its last user removed it). Then it is taken
  // without the name's lock: making a file where there was none cannot undo
  // anyone's "still my file? then unlink" under that lock.
  Fresh made = MakeExclusive(object, size, initial, use, false, &fd, &state);
  if (made == Fresh::kRetry) {
    const NameLock guard(object);
    for (int attempt = 0; made == Fresh::kRetry && attempt < kAttempts; ++attempt) {
      Unlink(object);
      made = MakeExclusive(object, size, initial, use, true, &fd, &state);
    }
  }
  if (made == Fresh::kMade) {
    return std::unique_ptr<NamedObjectFile>(new NamedObjectFile(fd, std::move(object), size));
  }
  if (made == Fresh::kRetry) errno = EAGAIN;
  return nullptr;
}

std::unique_ptr<NamedObjectFile> NamedObjectFile::Open(NamedObjectKind kind, WStringView name, bool remove_name) {
  if (name.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  ObjectName object = NameOf(kind, name);
  if (object.folder == nullptr) return nullptr;
  // Only a mapping is ever made for its first opener.
  const TakeName take = remove_name                                 ? TakeName::kYes
                        : kind == NamedObjectKind::kFileMapping ? TakeName::kIfMadeForFirstOpener
                                                                : TakeName::kNo;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const int fd = OpenAt(object, 0);
    if (fd < 0) return nullptr;
    // Not live (a file left by a dead process, or one that a creator has
    // made but not yet locked): swept away. An exclusive lock, never a
    // shared one, so that a creator never takes an unmade object for a live
    // one.
    if (SetLivenessLock(fd, F_WRLCK, false)) {
      UnlinkIfNamed(fd, object);
      ::close(fd);
      errno = ENOENT;
      return nullptr;
    }
    FileState state;
    const Join joined = JoinLiveObject(fd, object, take, &state);
    if (joined == Join::kJoined) {
      return std::unique_ptr<NamedObjectFile>(
          new NamedObjectFile(fd, std::move(object), state.size, state.named));
    }
    CloseKeepingErrno(fd);
    if (joined == Join::kFailed) return nullptr;
  }
  errno = EAGAIN;
  return nullptr;
}

NamedObjectFile::~NamedObjectFile() {
  // An exclusive lock succeeds only for the last holder, who takes the name
  // with the object, as Windows does when the last handle closes. A handle
  // known to have lost its name has nothing to take; one that is not the
  // last holder need not ask.
  if (named_.load(std::memory_order_relaxed) && SetLivenessLock(fd_, F_WRLCK, false) && IsNamed()) {
    UnlinkIfNamed(fd_, name_);
  }
  detail::LockBytes(fd_, 0, 0, F_UNLCK, false);
  detail::CloseLater(fd_, size_);
}

bool NamedObjectFile::HasOtherHolders() const { return OthersHold(fd_); }

bool NamedObjectFile::IsNamed() const {
  // A name, once gone, never comes back: a handle stops asking then.
  if (named_.load(std::memory_order_relaxed) && !IsNamedFile(fd_)) named_.store(false, std::memory_order_relaxed);
  return named_.load(std::memory_order_relaxed);
}

bool NamedObjectFile::RemoveName() {
  if (!named_.load(std::memory_order_relaxed)) return false;
  const NameLock guard(name_);
  if (!IsNamed() || !Unlink(name_)) return false;
  named_.store(false, std::memory_order_relaxed);
  return true;
}

}  // namespace platform
