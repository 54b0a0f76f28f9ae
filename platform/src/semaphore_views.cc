#include "semaphore_views.h"

#include <sys/mman.h>

#include <algorithm>

#include "deferred_release.h"

namespace platform::detail {
namespace {

// Views that nobody uses kept at most: a process talks over a few channels.
constexpr std::size_t kKeptViews = 8;

}  // namespace

SemaphoreViews& SemaphoreViews::Instance() {
  static SemaphoreViews* const views = new SemaphoreViews();  // used until the process ends
  return *views;
}

void* SemaphoreViews::Take(const NamedObjectFile& file, std::size_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (View& view : views_) {
    if (view.file == file.identity() && view.size >= size) {
      ++view.users;
      return view.address;
    }
  }
  // Mapped at once: the handle is about to release the semaphore or wait.
  void* address = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, file.fd(), 0);
  if (address == MAP_FAILED) return nullptr;
  views_.push_back(View{file.identity(), address, size, 1, 0});
  return address;
}

void SemaphoreViews::Give(void* address, bool keep) {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = std::find_if(views_.begin(), views_.end(), [address](const View& view) {
    return view.address == address;
  });
  if (found == views_.end() || --found->users > 0) return;
  if (!keep) {
    UnmapLater(found->address, found->size);
    views_.erase(found);
    return;
  }
  found->last_use = ++uses_;
  Trim();
}

void SemaphoreViews::Trim() {
  for (;;) {
    const auto unused = [](const View& view) { return view.users == 0; };
    if (static_cast<std::size_t>(std::count_if(views_.begin(), views_.end(), unused)) <= kKeptViews) return;
    auto oldest = views_.end();
    for (auto view = views_.begin(); view != views_.end(); ++view) {
      if (view->users == 0 && (oldest == views_.end() || view->last_use < oldest->last_use)) oldest = view;
    }
    UnmapLater(oldest->address, oldest->size);
    views_.erase(oldest);
  }
}

}  // namespace platform::detail
