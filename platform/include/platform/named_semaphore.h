// A named semaphore shared between processes, with Windows lifetimes (see
// named_object.h) and Windows' counting rules: a release that would pass the
// maximum fails and leaves the count. Wait for it with WaitForObject.
// The semaphores of an object folder live in its table of objects, which
// each process maps once (object_table.h in the sources): making, opening
// and closing one takes a mutex and no system call, but for the liveness of
// the other processes that hold it.
// Thread safety: any thread; the handle must outlive its waits.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/named_object.h"
#include "platform/wait.h"

namespace platform {

class NamedSemaphore final : public Waitable {
 public:
  // CreateSemaphore: opens the live semaphore of that name (its count and
  // maximum stay; `existed` is set) or makes one. Null (errno set) on
  // failure or invalid counts (maximum 0, initial above maximum); ENOSPC
  // when the folder holds as many as it can.
  static std::unique_ptr<NamedSemaphore> Create(WStringView name, std::uint32_t initial, std::uint32_t maximum,
                                                NamedCreation how = NamedCreation::kCreateOrOpen,
                                                bool* existed = nullptr);

  // OpenSemaphore: null (errno ENOENT) unless a semaphore of that name is live.
  static std::unique_ptr<NamedSemaphore> Open(WStringView name);

  ~NamedSemaphore() override;

  // Adds `count` units (at least 1); false, count unchanged, when that would
  // pass the maximum.
  bool Release(std::uint32_t count = 1, std::uint32_t* previous = nullptr);

  bool TryAcquire() override;
  Word wait_word() const override;

  // True while another handle (any process) is open on this semaphore.
  bool HasOtherHolders() const;

  // Frees the name now: later creates make a new semaphore and later opens
  // fail, while the open handles keep this one. False when it was gone.
  bool RemoveName();

 private:
  NamedSemaphore(detail::ObjectTable* table, const detail::ObjectHold& hold);

  detail::ObjectTable* table_;
  detail::ObjectHold hold_;
  std::uint32_t* count_;
  std::uint32_t maximum_;
  std::uint32_t* sleepers_;
};

}  // namespace platform
