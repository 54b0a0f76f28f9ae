#include "deferred_release.h"

#include <sys/mman.h>
#include <unistd.h>

#include <mutex>
#include <vector>

namespace platform::detail {
namespace {

// Pending at most: beyond, the one who adds gives back what was pending.
constexpr std::size_t kMostPending = 32;
// Given back at once beyond this size.
constexpr std::uint64_t kMostBytes = 1 << 20;

struct Pending {
  int fd;  // -1 for a view
  void* address;
  std::size_t size;
};

class PendingReleases {
 public:
  void Add(const Pending& pending) {
    std::vector<Pending> overflow;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      pending_.push_back(pending);
      if (pending_.size() > kMostPending) overflow.swap(pending_);
    }
    for (const Pending& each : overflow) Release(each);
  }

  bool ReleaseOne() {
    Pending taken{};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (pending_.empty()) return false;
      taken = pending_.back();
      pending_.pop_back();
    }
    Release(taken);
    return true;
  }

 private:
  static void Release(const Pending& pending) {
    if (pending.fd >= 0) {
      ::close(pending.fd);
    } else {
      ::munmap(pending.address, pending.size);
    }
  }

  std::mutex mutex_;
  std::vector<Pending> pending_;
};

PendingReleases& Releases() {
  static PendingReleases* const releases = new PendingReleases();  // used until the process ends
  return *releases;
}

}  // namespace

void CloseLater(int fd, std::uint64_t size) {
  if (size > kMostBytes) {
    ::close(fd);
  } else {
    Releases().Add(Pending{fd, nullptr, 0});
  }
}

void UnmapLater(void* address, std::size_t size) {
  if (size > kMostBytes) {
    ::munmap(address, size);
  } else {
    Releases().Add(Pending{-1, address, size});
  }
}

bool ReleaseOnePending() { return Releases().ReleaseOne(); }

}  // namespace platform::detail
