// The named semaphores of an object folder: one table file that every
// process maps once, holding each semaphore's name, count and holders, so
// that making, opening and closing one costs no system call of its own.
//
// A process joins the table by taking an exclusive byte lock on its process
// slot, held until it exits: a killed process holds nothing. A semaphore is
// held by the processes whose bits its slot carries; a bit whose process no
// longer holds its lock counts for nothing, so a semaphore that only dead
// processes held is gone (opens fail, creates make a new one). Every change
// is made under the table's robust process-shared mutex; a process that
// dies holding it leaves each slot as a whole step left it, which the rules
// above read correctly.
//
// Limits: 1024 live named semaphores in a folder, and 1024 processes using
// them at a time (beyond, creates and opens fail with ENOSPC). A child made
// by fork without exec does not hold its parent's semaphores; it joins the
// table anew, and the handles it inherited are its parent's.
//
// Internal; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform::detail {

class SemaphoreTable {
 public:
  // A semaphore's count and the threads asleep on it: the words that waits
  // and releases use.
  struct Counts {
    std::uint32_t count;
    std::uint32_t maximum;
    std::uint32_t sleepers;
  };

  // What a handle holds: the slot, and the table's epoch in this process
  // when it was taken (a forked child's epoch differs: its inherited handles
  // are not its own).
  struct Hold {
    std::uint32_t slot;
    std::uint32_t epoch;
  };

  // The table of the object folder of the moment (NamedObjectFile::Folder),
  // made and mapped on first use; null (errno set) when unusable. Never
  // freed.
  static SemaphoreTable* ForCurrentFolder();

  // Opens the live semaphore named `key`, else makes one with these counts
  // (with `replace`, always makes one: a live one loses its name). `existed`
  // tells which. False (errno set) on failure.
  bool Create(std::string_view key, std::uint32_t initial, std::uint32_t maximum, bool replace, bool* existed,
              Hold* hold);

  // Opens the live semaphore named `key`; false (errno ENOENT) when none.
  bool Open(std::string_view key, Hold* hold);

  // Ends a hold: when it was the last in any live process, the name goes.
  void Close(const Hold& hold);

  Counts* CountsOf(const Hold& hold);

  // True while another handle holds the semaphore, in this process or a
  // live other one.
  bool HasOtherHolders(const Hold& hold);

  // Frees the name; false when it was gone already.
  bool RemoveName(const Hold& hold);

 private:
  struct Layout;
  SemaphoreTable(std::string path, int fd, Layout* layout) : path_(std::move(path)), fd_(fd), layout_(layout) {}
  static SemaphoreTable* Map(const std::string& folder);
  // In a child made by fork: the parent's handles are not the child's, and
  // its lock on the process slot is the parent's.
  void StartAnewInChild();

  class Lock;
  bool Join(Lock& lock);
  bool ProcessAlive(std::uint32_t process) const;
  bool HeldByOthers(std::uint32_t slot) const;
  bool Live(std::uint32_t slot) const;
  int FindNamed(std::string_view key, std::uint64_t hash) const;
  int FreeSlot();
  void Forget(std::uint32_t slot);
  void Take(std::uint32_t slot, Hold* hold);

  static constexpr std::uint32_t kSlots = 1024;

  std::string path_;
  int fd_;
  Layout* layout_;
  int process_ = -1;  // this process's slot, -1 until it joins
  std::uint32_t epoch_ = 0;
  std::uint32_t handles_[kSlots] = {};  // this process's handles of each slot
};

}  // namespace platform::detail
