#include "platform/named_semaphore.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "deferred_release.h"
#include "semaphore_count.h"
#include "semaphore_views.h"

#if defined(__SANITIZE_THREAD__)
#define LUMARINE_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LUMARINE_TSAN 1
#endif
#endif

#ifdef LUMARINE_TSAN
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
#endif

namespace platform {
namespace {

// The size of a semaphore made by an earlier build: count and maximum.
constexpr std::uint64_t kFirstLayoutSize = 8;
// Marks a semaphore whose waits announce their sleep.
constexpr std::uint32_t kCountsSleepers = 0x534C5031;  // "1PLS"

// Two handles of one semaphore in one process map its count at two
// addresses, so ThreadSanitizer cannot see that a release on one orders
// the wait on the other. Under it, a release and a successful take also
// release and acquire a key that all handles of the object share.
void* SyncKey(int fd) {
#ifdef LUMARINE_TSAN
  static char keys[1024];
  struct stat info = {};
  ::fstat(fd, &info);
  return &keys[(info.st_dev * 31 + info.st_ino) % sizeof keys];
#else
  (void)fd;
  return nullptr;
#endif
}

void ReleaseKey([[maybe_unused]] void* key) {
#ifdef LUMARINE_TSAN
  __tsan_release(key);
#endif
}

void AcquireKey([[maybe_unused]] void* key) {
#ifdef LUMARINE_TSAN
  __tsan_acquire(key);
#endif
}

}  // namespace

std::unique_ptr<NamedSemaphore> NamedSemaphore::Create(WStringView name, std::uint32_t initial,
                                                       std::uint32_t maximum, NamedCreation how, bool* existed) {
  if (maximum == 0 || initial > maximum) {
    errno = EINVAL;
    return nullptr;
  }
  const Shared fresh{initial, maximum, 0, kCountsSleepers};
  std::string bytes(sizeof fresh, '\0');
  std::memcpy(bytes.data(), &fresh, sizeof fresh);
  bool opened = false;
  auto file = NamedObjectFile::Create(NamedObjectKind::kSemaphore, name, how, sizeof fresh, {bytes}, &opened);
  if (existed != nullptr) *existed = opened;
  return Map(std::move(file), !opened);
}

std::unique_ptr<NamedSemaphore> NamedSemaphore::Open(WStringView name) {
  return Map(NamedObjectFile::Open(NamedObjectKind::kSemaphore, name), false);
}

std::unique_ptr<NamedSemaphore> NamedSemaphore::Map(std::unique_ptr<NamedObjectFile> file, bool made_here) {
  if (file == nullptr) return nullptr;
  if (file->size() < kFirstLayoutSize) {
    errno = EINVAL;
    return nullptr;
  }
  // The page holds the whole struct, whatever the file's size. A semaphore
  // made here is of this build's layout and has a view of its own, mapped
  // when first touched: its maker usually has other objects to make before
  // it waits. One opened may be opened again, and takes a view that stays
  // (semaphore_views.h).
  const View view = made_here ? View::kOwn : View::kShared;
  void* address = nullptr;
  if (made_here) {
    address = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, file->fd(), 0);
    if (address == MAP_FAILED) return nullptr;
  } else {
    address = detail::SemaphoreViews::Instance().Take(*file, sizeof(Shared));
    if (address == nullptr) return nullptr;
  }
  auto* shared = static_cast<Shared*>(address);
  const bool counts_sleepers =
      made_here ||
      (file->size() >= sizeof(Shared) && __atomic_load_n(&shared->layout, __ATOMIC_RELAXED) == kCountsSleepers);
  void* key = SyncKey(file->fd());
  return std::unique_ptr<NamedSemaphore>(
      new NamedSemaphore(std::move(file), shared, counts_sleepers ? &shared->sleepers : nullptr, view, key));
}

NamedSemaphore::~NamedSemaphore() {
  if (view_ == View::kOwn) {
    detail::UnmapLater(shared_, sizeof(Shared));
  } else {
    // Kept while the semaphore is named: only then can it be opened again.
    detail::SemaphoreViews::Instance().Give(shared_, file_->IsNamed());
  }
}

bool NamedSemaphore::Release(std::uint32_t count, std::uint32_t* previous) {
  const std::uint32_t maximum = __atomic_load_n(&shared_->maximum, __ATOMIC_RELAXED);
  ReleaseKey(sync_key_);
  return detail::AddUnits(&shared_->count, maximum, count, previous, true, sleepers_);
}

bool NamedSemaphore::TryAcquire() {
  if (!detail::TakeOneUnit(&shared_->count)) return false;
  AcquireKey(sync_key_);
  return true;
}

}  // namespace platform
