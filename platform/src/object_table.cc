#include "object_table.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "byte_lock.h"
#include "fnv1a.h"
#include "platform/named_object.h"

namespace platform::detail {
namespace {

constexpr std::uint32_t kProcesses = 1024;
constexpr std::size_t kKeyBytes = 232;
// The layout is in the file's name: a table of another layout is another
// file.
constexpr char kFileName[] = "/.objects-1";
constexpr std::uint64_t kMagic = 0x3153454D4150414CULL;
// Byte 0 of the file is locked while the table is set up; byte 1 + k is
// the lock of process slot k.
constexpr off_t kSetupByte = 0;
constexpr off_t kFirstProcessByte = 1;

off_t ProcessByte(std::uint32_t process) { return kFirstProcessByte + static_cast<off_t>(process); }

}  // namespace

struct ObjectTable::Layout {
  struct Slot {
    Counts counts;          // a semaphore's
    std::uint32_t named;    // 1 while the key names this object
    std::uint32_t key_length;
    std::uint32_t first_opener;  // a mapping's: 1 until its first open while its maker's handle is open
    std::uint32_t maker;         // the maker's process slot
    std::uint64_t size;          // a mapping's bytes; 0 for a semaphore
    std::uint64_t holders[kProcesses / 64];  // a bit for each process slot
    char key[kKeyBytes];
  };
  std::uint64_t magic;
  pthread_mutex_t mutex;
  std::uint8_t in_use[kSlots];
  std::uint64_t hashes[kSlots];  // the key's hash while named and in use, else 0
  Slot slots[kSlots];
  // The bytes of the mappings that fit a page, one page each.
  alignas(kPageBytes) char pages[kSlots][kPageBytes];
};

// The table's mutex; a holder that died left every slot as a whole step
// left it, so its successor goes on.
class ObjectTable::Lock {
 public:
  explicit Lock(pthread_mutex_t* mutex) : mutex_(mutex) {
    int error = ::pthread_mutex_lock(mutex_);
    if (error == EOWNERDEAD) error = ::pthread_mutex_consistent(mutex_);
    locked_ = error == 0;
    if (!locked_) errno = error;
  }
  ~Lock() {
    if (locked_) ::pthread_mutex_unlock(mutex_);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  bool locked() const { return locked_; }

 private:
  pthread_mutex_t* mutex_;
  bool locked_;
};

namespace {

std::mutex& TablesMutex() {
  static std::mutex mutex;
  return mutex;
}

// Every table this process mapped, by folder.
std::map<std::string, ObjectTable*>& Tables() {
  static auto* tables = new std::map<std::string, ObjectTable*>();
  return *tables;
}

bool InitialiseMutex(pthread_mutex_t* mutex) {
  pthread_mutexattr_t attributes;
  if (::pthread_mutexattr_init(&attributes) != 0) return false;
  const bool made = ::pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED) == 0 &&
                    ::pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST) == 0 &&
                    ::pthread_mutex_init(mutex, &attributes) == 0;
  ::pthread_mutexattr_destroy(&attributes);
  return made;
}

std::uint64_t KeyHash(std::string_view key) { return Fnv1a(key) | 1; }

}  // namespace

ObjectTable* ObjectTable::ForCurrentFolder() {
  const std::string folder = NamedObjectFile::Folder();
  if (folder.empty()) return nullptr;
  std::lock_guard<std::mutex> lock(TablesMutex());
  static const bool fork_handled = ::pthread_atfork(nullptr, nullptr, [] {
    for (auto& [path, table] : Tables()) table->StartAnewInChild();
  }) == 0;
  if (!fork_handled) return nullptr;
  auto& tables = Tables();
  const auto found = tables.find(folder);
  if (found != tables.end()) return found->second;
  ObjectTable* table = Map(folder);
  if (table != nullptr) tables.emplace(folder, table);
  return table;
}

ObjectTable* ObjectTable::ForName(NamedObjectKind kind, WStringView name, std::string* key) {
  if (name.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  ObjectTable* table = ForCurrentFolder();
  if (table != nullptr) *key = NamedObjectFile::FileName(kind, name);
  return table;
}

ObjectTable* ObjectTable::Map(const std::string& folder) {
  const std::string path = folder + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  // Set up once, by whoever finds it new or half set up by a process that
  // died doing it; nobody uses a table before its mark is there.
  void* address = MAP_FAILED;
  if (LockByte(fd, kSetupByte, F_WRLCK, true)) {
    struct stat info = {};
    // Its memory is taken at once, so that touching a page of it later
    // cannot fault on a full file system.
    if (::fstat(fd, &info) == 0 && (static_cast<std::size_t>(info.st_size) >= sizeof(Layout) ||
                                    (errno = ::posix_fallocate(fd, 0, sizeof(Layout))) == 0)) {
      address = ::mmap(nullptr, sizeof(Layout), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    auto* layout = static_cast<Layout*>(address);
    if (address != MAP_FAILED && __atomic_load_n(&layout->magic, __ATOMIC_ACQUIRE) != kMagic) {
      if (InitialiseMutex(&layout->mutex)) {
        __atomic_store_n(&layout->magic, kMagic, __ATOMIC_RELEASE);
      } else {
        ::munmap(address, sizeof(Layout));
        address = MAP_FAILED;
      }
    }
    LockByte(fd, kSetupByte, F_UNLCK, true);
  }
  if (address == MAP_FAILED) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return nullptr;
  }
  return new ObjectTable(folder, fd, static_cast<Layout*>(address));
}

void ObjectTable::StartAnewInChild() {
  // The inherited descriptor shares the parent's locks: the child looks
  // for a slot of its own through a descriptor of its own.
  ::close(fd_);
  fd_ = ::open((folder_ + kFileName).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  process_ = -1;
  ++epoch_;
  std::memset(handles_, 0, sizeof handles_);
}

bool ObjectTable::Join(Lock&) {
  if (process_ >= 0) return true;
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  // The lowest free place, so that a dead process's place is soon taken
  // again and what it held let go.
  for (std::uint32_t process = 0; process < kProcesses; ++process) {
    if (!LockByte(fd_, ProcessByte(process), F_WRLCK, false)) {
      if (errno == EAGAIN || errno == EACCES) continue;
      return false;
    }
    // What a dead process of this slot held is let go.
    const std::uint64_t bit = std::uint64_t{1} << (process % 64);
    for (std::uint32_t slot = 0; slot < kSlots; ++slot) {
      if (layout_->in_use[slot] != 0) layout_->slots[slot].holders[process / 64] &= ~bit;
    }
    process_ = static_cast<int>(process);
    return true;
  }
  errno = ENOSPC;
  return false;
}

bool ObjectTable::ProcessAlive(std::uint32_t process) const {
  // When the kernel cannot tell, the holder is taken as live: a peer's
  // wait then goes on rather than failing a healthy call.
  return static_cast<int>(process) == process_ || ByteLockedByOthers(fd_, ProcessByte(process), true);
}

bool ObjectTable::HeldByOthers(std::uint32_t slot) const {
  const std::uint64_t* holders = layout_->slots[slot].holders;
  for (std::uint32_t word = 0; word < kProcesses / 64; ++word) {
    for (std::uint64_t bits = holders[word]; bits != 0; bits &= bits - 1) {
      const std::uint32_t process = word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(bits));
      if (static_cast<int>(process) != process_ && ProcessAlive(process)) return true;
    }
  }
  return false;
}

bool ObjectTable::Live(std::uint32_t slot) const { return handles_[slot] != 0 || HeldByOthers(slot); }

int ObjectTable::FindLive(std::string_view key) {
  const std::uint64_t hash = KeyHash(key);
  for (std::uint32_t slot = 0; slot < kSlots; ++slot) {
    if (layout_->hashes[slot] != hash || layout_->in_use[slot] == 0) continue;
    const Layout::Slot& found = layout_->slots[slot];
    if (found.named == 0 || found.key_length != key.size() || std::memcmp(found.key, key.data(), key.size()) != 0) {
      continue;
    }
    if (Live(slot)) return static_cast<int>(slot);
    Forget(slot);
  }
  return -1;
}

int ObjectTable::MakeSlot(std::string_view key) {
  const int named = FindLive(key);
  if (named >= 0) Unname(static_cast<std::uint32_t>(named));
  const int free = FreeSlot();
  if (free < 0) return -1;
  const auto slot = static_cast<std::uint32_t>(free);
  Layout::Slot& made = layout_->slots[slot];
  std::memset(made.holders, 0, sizeof made.holders);
  std::memcpy(made.key, key.data(), key.size());
  made.key_length = static_cast<std::uint32_t>(key.size());
  made.first_opener = 0;
  made.maker = static_cast<std::uint32_t>(process_);
  made.size = 0;
  made.named = 1;
  layout_->hashes[slot] = KeyHash(key);
  layout_->in_use[slot] = 1;
  return free;
}

int ObjectTable::FreeSlot() {
  for (std::uint32_t slot = 0; slot < kSlots; ++slot) {
    if (layout_->in_use[slot] == 0) return static_cast<int>(slot);
  }
  // Then those that only dead processes held.
  for (std::uint32_t slot = 0; slot < kSlots; ++slot) {
    if (!Live(slot)) {
      Forget(slot);
      return static_cast<int>(slot);
    }
  }
  errno = ENOSPC;
  return -1;
}

void ObjectTable::Unname(std::uint32_t slot) {
  layout_->hashes[slot] = 0;
  layout_->slots[slot].named = 0;
  layout_->slots[slot].first_opener = 0;
}

void ObjectTable::Forget(std::uint32_t slot) {
  // A larger mapping's file goes with it (its size is set before the file
  // is made, so that this holds for one half made by a process that died).
  if (layout_->slots[slot].size > kPageBytes) ::unlink(DataFile(slot).c_str());
  Unname(slot);
  layout_->in_use[slot] = 0;
}

void ObjectTable::Take(std::uint32_t slot, bool maker, Hold* hold) {
  layout_->slots[slot].holders[process_ / 64] |= std::uint64_t{1} << (process_ % 64);
  ++handles_[slot];
  *hold = Hold{slot, epoch_, maker};
}

std::string ObjectTable::DataFile(std::uint32_t slot) const {
  return folder_ + "/.data-" + std::to_string(slot);
}

namespace {

// Writes the pieces one after another from the start of the file, in one
// system call unless it writes short; retries EINTR.
bool WriteAll(int fd, Contents contents) {
  std::vector<iovec> pieces;
  pieces.reserve(contents.size());
  for (const std::string_view piece : contents) {
    if (!piece.empty()) pieces.push_back(iovec{const_cast<char*>(piece.data()), piece.size()});
  }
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

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

}  // namespace

bool ObjectTable::FillMapping(std::uint32_t slot, std::uint64_t size, Contents contents, MappingBytes* bytes) {
  layout_->slots[slot].size = size;
  if (size <= kPageBytes) {
    char* page = layout_->pages[slot];
    std::size_t written = 0;
    for (const std::string_view piece : contents) {
      if (piece.empty()) continue;  // its data may be null
      std::memcpy(page + written, piece.data(), piece.size());
      written += piece.size();
    }
    std::memset(page + written, 0, kPageBytes - written);
    *bytes = MappingBytes{size, page, -1};
    return true;
  }
  // A file that a dead maker left under the slot's name goes first.
  const std::string path = DataFile(slot);
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (!WriteAll(fd, contents) || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
    CloseKeepingErrno(fd);
    return false;
  }
  *bytes = MappingBytes{size, nullptr, fd};
  return true;
}

bool ObjectTable::MappingBytesOf(std::uint32_t slot, MappingBytes* bytes) {
  const std::uint64_t size = layout_->slots[slot].size;
  if (size <= kPageBytes) {
    *bytes = MappingBytes{size, layout_->pages[slot], -1};
    return true;
  }
  const int fd = ::open(DataFile(slot).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  *bytes = MappingBytes{size, nullptr, fd};
  return true;
}

template <typename Fill>
bool ObjectTable::Create(std::string_view key, bool replace, bool* existed, Hold* hold, MappingBytes* bytes,
                         Fill fill) {
  if (key.size() > kKeyBytes) {
    errno = ENAMETOOLONG;
    return false;
  }
  Lock lock(&layout_->mutex);
  if (!lock.locked() || !Join(lock)) return false;
  *existed = false;
  if (!replace) {
    const int live = FindLive(key);
    if (live >= 0) {
      const auto slot = static_cast<std::uint32_t>(live);
      if (bytes != nullptr && !MappingBytesOf(slot, bytes)) return false;
      Take(slot, false, hold);
      *existed = true;
      return true;
    }
  }
  const int made = MakeSlot(key);
  if (made < 0) return false;
  const auto slot = static_cast<std::uint32_t>(made);
  if (!fill(slot)) {
    const int saved = errno;
    Forget(slot);
    errno = saved;
    return false;
  }
  Take(slot, true, hold);
  return true;
}

bool ObjectTable::CreateSemaphore(std::string_view key, std::uint32_t initial, std::uint32_t maximum, bool replace,
                                  bool* existed, Hold* hold) {
  return Create(key, replace, existed, hold, nullptr, [&](std::uint32_t slot) {
    Counts& counts = layout_->slots[slot].counts;
    __atomic_store_n(&counts.count, initial, __ATOMIC_RELAXED);
    __atomic_store_n(&counts.maximum, maximum, __ATOMIC_RELAXED);
    __atomic_store_n(&counts.sleepers, 0, __ATOMIC_RELAXED);
    return true;
  });
}

bool ObjectTable::CreateMapping(std::string_view key, std::uint64_t size, Contents contents, bool replace,
                                NameUse use, bool* existed, Hold* hold, MappingBytes* bytes) {
  return Create(key, replace, existed, hold, bytes, [&](std::uint32_t slot) {
    if (!FillMapping(slot, size, contents, bytes)) return false;
    layout_->slots[slot].first_opener = use == NameUse::kFirstOpener ? 1 : 0;
    return true;
  });
}

bool ObjectTable::Open(std::string_view key, bool remove_name, Hold* hold, MappingBytes* bytes) {
  Lock lock(&layout_->mutex);
  if (!lock.locked() || !Join(lock)) return false;
  const int live = FindLive(key);
  if (live < 0) {
    errno = ENOENT;
    return false;
  }
  const auto slot = static_cast<std::uint32_t>(live);
  if (bytes != nullptr && !MappingBytesOf(slot, bytes)) return false;
  const Layout::Slot& opened = layout_->slots[slot];
  if (remove_name || (opened.first_opener != 0 && ProcessAlive(opened.maker))) Unname(slot);
  Take(slot, false, hold);
  return true;
}

bool ObjectTable::IsLive(std::string_view key) {
  Lock lock(&layout_->mutex);
  return lock.locked() && FindLive(key) >= 0;
}

void ObjectTable::Close(const Hold& hold) {
  if (hold.epoch != epoch_) return;
  Lock lock(&layout_->mutex);
  if (!lock.locked()) return;
  Layout::Slot& closed = layout_->slots[hold.slot];
  // Made for its first opener, a mapping keeps its name once its maker's
  // handle has gone.
  if (hold.maker) closed.first_opener = 0;
  if (--handles_[hold.slot] != 0) return;
  closed.holders[process_ / 64] &= ~(std::uint64_t{1} << (process_ % 64));
  // The last holder takes the name with it. Bits of other processes are
  // left to be judged when the name is next looked up: a dead one's count
  // for nothing then.
  for (std::uint32_t word = 0; word < kProcesses / 64; ++word) {
    if (closed.holders[word] != 0) return;
  }
  Forget(hold.slot);
}

ObjectTable::Counts* ObjectTable::CountsOf(const Hold& hold) { return &layout_->slots[hold.slot].counts; }

bool ObjectTable::HasOtherHolders(const Hold& hold) {
  Lock lock(&layout_->mutex);
  // When the table cannot be locked, the peer is taken as live.
  if (!lock.locked()) return true;
  return handles_[hold.slot] > 1 || HeldByOthers(hold.slot);
}

bool ObjectTable::RemoveName(const Hold& hold) {
  Lock lock(&layout_->mutex);
  if (!lock.locked() || layout_->slots[hold.slot].named == 0) return false;
  Unname(hold.slot);
  return true;
}

}  // namespace platform::detail
