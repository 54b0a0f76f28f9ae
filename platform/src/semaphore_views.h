// Views of the named semaphores that a process opens again and again, such
// as a channel's server semaphores, which every call of its clients opens.
// A view whose handle closes while its semaphore is still named stays
// mapped, and the next handle of the same file in this process takes it
// instead of mapping the count anew. A kept view keeps the file, never the
// object (only handles keep an object live), until it is unmapped: the
// least recently used first once more than a few are kept. Internal; any
// thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/named_object.h"

namespace platform::detail {

class SemaphoreViews {
 public:
  static SemaphoreViews& Instance();

  // A view of `size` bytes of the file that `file` has open: a kept one, or
  // else one mapped from its descriptor (which the handle's locks do not
  // outlive: see NamedObjectFile's destructor). Null (errno set) when none
  // can be mapped. In use until Give.
  void* Take(const NamedObjectFile& file, std::size_t size);

  // Ends a use of `view`. A view that nobody uses any more stays mapped when
  // `keep`, else it is unmapped (later: deferred_release.h).
  void Give(void* view, bool keep);

 private:
  struct View {
    NamedObjectFile::Identity file;
    void* address;
    std::size_t size;
    int users;
    std::uint64_t last_use;
  };

  // Unmaps the least recently used views that nobody uses, beyond the few
  // kept. Under the mutex.
  void Trim();

  std::mutex mutex_;
  std::vector<View> views_;
  std::uint64_t uses_ = 0;
};

}  // namespace platform::detail
