// What closed handles leave to give back to the system: descriptors whose
// locks are given up already, and views that nobody uses. Giving one back
// costs a few microseconds (a closed file's lock list and inode, an
// unmapped view's page tables), so a handle hands it over as it closes, and
// the next wait that has to wait gives it back, one at a time between its
// looks at what it waits for: a call's handles are given back while its
// peer works, not while the caller waits for the call to return. Nothing
// handed over keeps an object live (its handles do, not their descriptors). More
// than a few pending are given back by the one who adds the next, and what
// holds more than a megabyte is given back at once: held until a wait, its
// memory would stay used the longer, and the next call's wait would pay for
// it while the peer works on a text as large.
// Internal; any thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::detail {

// Closes `fd`, a file of `size` bytes, later. Its locks must be given up
// already.
void CloseLater(int fd, std::uint64_t size);

// Unmaps the view of `size` bytes at `address` later.
void UnmapLater(void* address, std::size_t size);

// Gives back one pending descriptor or view; false when none was pending.
bool ReleaseOnePending();

}  // namespace platform::detail
