#include "semaphore_table.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "byte_lock.h"
#include "fnv1a.h"
#include "platform/named_object.h"

namespace platform::detail {
namespace {

constexpr std::uint32_t kProcesses = 1024;
constexpr std::size_t kKeyBytes = 232;
// The layout is in the file's name: a table of another layout is another
// file.
constexpr char kFileName[] = "/.semaphores-1";
constexpr std::uint64_t kMagic = 0x3153454D4150414CULL;
// Byte 0 of the file is locked while the table is set up; byte 1 + k is
// the lock of process slot k.
constexpr off_t kSetupByte = 0;
constexpr off_t kFirstProcessByte = 1;

off_t ProcessByte(std::uint32_t process) { return kFirstProcessByte + static_cast<off_t>(process); }

}  // namespace

struct SemaphoreTable::Layout {
  struct Slot {
    Counts counts;
    std::uint32_t named;  // 1 while the key names this semaphore
    std::uint32_t key_length;
    std::uint64_t holders[kProcesses / 64];  // a bit for each process slot
    char key[kKeyBytes];
  };
  std::uint64_t magic;
  pthread_mutex_t mutex;
  std::uint8_t in_use[kSlots];
  std::uint64_t hashes[kSlots];  // the key's hash while named and in use, else 0
  Slot slots[kSlots];
};

// The table's mutex; a holder that died left every slot as a whole step
// left it, so its successor goes on.
class SemaphoreTable::Lock {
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
std::map<std::string, SemaphoreTable*>& Tables() {
  static auto* tables = new std::map<std::string, SemaphoreTable*>();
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

SemaphoreTable* SemaphoreTable::ForCurrentFolder() {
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
  SemaphoreTable* table = Map(folder);
  if (table != nullptr) tables.emplace(folder, table);
  return table;
}

SemaphoreTable* SemaphoreTable::Map(const std::string& folder) {
  const std::string path = folder + kFileName;
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  // Set up once, by whoever finds it new or half set up by a process that
  // died doing it; nobody uses a table before its mark is there.
  void* address = MAP_FAILED;
  if (LockByte(fd, kSetupByte, F_WRLCK, true)) {
    struct stat info = {};
    if (::fstat(fd, &info) == 0 &&
        (static_cast<std::size_t>(info.st_size) >= sizeof(Layout) || ::ftruncate(fd, sizeof(Layout)) == 0)) {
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
  return new SemaphoreTable(path, fd, static_cast<Layout*>(address));
}

void SemaphoreTable::StartAnewInChild() {
  // The inherited descriptor shares the parent's locks: the child looks
  // for a slot of its own through a descriptor of its own.
  ::close(fd_);
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  process_ = -1;
  ++epoch_;
  std::memset(handles_, 0, sizeof handles_);
}

bool SemaphoreTable::Join(Lock&) {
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

bool SemaphoreTable::ProcessAlive(std::uint32_t process) const {
  // When the kernel cannot tell, the holder is taken as live: a peer's
  // wait then goes on rather than failing a healthy call.
  return static_cast<int>(process) == process_ || ByteLockedByOthers(fd_, ProcessByte(process), true);
}

bool SemaphoreTable::HeldByOthers(std::uint32_t slot) const {
  const std::uint64_t* holders = layout_->slots[slot].holders;
  for (std::uint32_t word = 0; word < kProcesses / 64; ++word) {
    for (std::uint64_t bits = holders[word]; bits != 0; bits &= bits - 1) {
      const std::uint32_t process = word * 64 + static_cast<std::uint32_t>(__builtin_ctzll(bits));
      if (static_cast<int>(process) != process_ && ProcessAlive(process)) return true;
    }
  }
  return false;
}

bool SemaphoreTable::Live(std::uint32_t slot) const { return handles_[slot] != 0 || HeldByOthers(slot); }

int SemaphoreTable::FindNamed(std::string_view key, std::uint64_t hash) const {
  for (std::uint32_t slot = 0; slot < kSlots; ++slot) {
    if (layout_->hashes[slot] != hash || layout_->in_use[slot] == 0) continue;
    const Layout::Slot& found = layout_->slots[slot];
    if (found.named != 0 && found.key_length == key.size() && std::memcmp(found.key, key.data(), key.size()) == 0) {
      return static_cast<int>(slot);
    }
  }
  return -1;
}

int SemaphoreTable::FreeSlot() {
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

void SemaphoreTable::Forget(std::uint32_t slot) {
  layout_->hashes[slot] = 0;
  layout_->slots[slot].named = 0;
  layout_->in_use[slot] = 0;
}

void SemaphoreTable::Take(std::uint32_t slot, Hold* hold) {
  layout_->slots[slot].holders[process_ / 64] |= std::uint64_t{1} << (process_ % 64);
  ++handles_[slot];
  *hold = Hold{slot, epoch_};
}

bool SemaphoreTable::Create(std::string_view key, std::uint32_t initial, std::uint32_t maximum, bool replace,
                            bool* existed, Hold* hold) {
  if (key.size() > kKeyBytes) {
    errno = ENAMETOOLONG;
    return false;
  }
  Lock lock(&layout_->mutex);
  if (!lock.locked() || !Join(lock)) return false;
  const std::uint64_t hash = KeyHash(key);
  const int named = FindNamed(key, hash);
  if (named >= 0) {
    const auto slot = static_cast<std::uint32_t>(named);
    if (!Live(slot)) {
      Forget(slot);
    } else if (replace) {
      layout_->hashes[slot] = 0;
      layout_->slots[slot].named = 0;
    } else {
      Take(slot, hold);
      *existed = true;
      return true;
    }
  }
  const int free = FreeSlot();
  if (free < 0) return false;
  const auto slot = static_cast<std::uint32_t>(free);
  Layout::Slot& made = layout_->slots[slot];
  __atomic_store_n(&made.counts.count, initial, __ATOMIC_RELAXED);
  __atomic_store_n(&made.counts.maximum, maximum, __ATOMIC_RELAXED);
  __atomic_store_n(&made.counts.sleepers, 0, __ATOMIC_RELAXED);
  std::memset(made.holders, 0, sizeof made.holders);
  std::memcpy(made.key, key.data(), key.size());
  made.key_length = static_cast<std::uint32_t>(key.size());
  made.named = 1;
  layout_->hashes[slot] = hash;
  layout_->in_use[slot] = 1;
  Take(slot, hold);
  *existed = false;
  return true;
}

bool SemaphoreTable::Open(std::string_view key, Hold* hold) {
  Lock lock(&layout_->mutex);
  if (!lock.locked() || !Join(lock)) return false;
  const int named = FindNamed(key, KeyHash(key));
  const bool live = named >= 0 && Live(static_cast<std::uint32_t>(named));
  if (!live) {
    if (named >= 0) Forget(static_cast<std::uint32_t>(named));
    errno = ENOENT;
    return false;
  }
  Take(static_cast<std::uint32_t>(named), hold);
  return true;
}

void SemaphoreTable::Close(const Hold& hold) {
  if (hold.epoch != epoch_) return;
  Lock lock(&layout_->mutex);
  if (!lock.locked() || --handles_[hold.slot] != 0) return;
  std::uint64_t* holders = layout_->slots[hold.slot].holders;
  holders[process_ / 64] &= ~(std::uint64_t{1} << (process_ % 64));
  // The last holder takes the name with it. Bits of other processes are
  // left to be judged when the name is next looked up: a dead one's count
  // for nothing then.
  for (std::uint32_t word = 0; word < kProcesses / 64; ++word) {
    if (holders[word] != 0) return;
  }
  Forget(hold.slot);
}

SemaphoreTable::Counts* SemaphoreTable::CountsOf(const Hold& hold) { return &layout_->slots[hold.slot].counts; }

bool SemaphoreTable::HasOtherHolders(const Hold& hold) {
  Lock lock(&layout_->mutex);
  // When the table cannot be locked, the peer is taken as live.
  if (!lock.locked()) return true;
  return handles_[hold.slot] > 1 || HeldByOthers(hold.slot);
}

bool SemaphoreTable::RemoveName(const Hold& hold) {
  Lock lock(&layout_->mutex);
  if (!lock.locked() || layout_->slots[hold.slot].named == 0) return false;
  layout_->hashes[hold.slot] = 0;
  layout_->slots[hold.slot].named = 0;
  return true;
}

}  // namespace platform::detail
