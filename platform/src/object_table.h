// The named semaphores and file mappings of an object folder: one table
// file that every process maps once, holding each object's name and
// holders, a semaphore's count and a mapping of one page's bytes, so that
// making, opening and closing one costs no system call but a look at
// whether the processes of its other holders live. A larger
// mapping keeps its bytes in a file of its own beside the table
// (".data-<slot>"), made and opened under the table's mutex.
//
// A process joins the table by taking an exclusive byte lock on its process
// slot, held until it exits: a killed process holds nothing. An object is
// held by the processes whose bits its slot carries; a bit whose process no
// longer holds its lock counts for nothing, so an object that only dead
// processes held is gone (opens fail, creates make a new one). Every change
// is made under the table's robust process-shared mutex. A process that
// dies holding it may leave a slot half made, but only one that no live
// process holds, which the rules above take for gone.
//
// Limits: 1024 live objects in a folder, and 1024 processes using them at a
// time (beyond, creates and opens fail with ENOSPC). A child made by fork
// without exec does not hold its parent's objects; it joins the table anew,
// and the handles it inherited are its parent's.
//
// Internal; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/named_object.h"

namespace platform::detail {

class ObjectTable {
 public:
  // The bytes of a mapping that fit the table.
  static constexpr std::size_t kPageBytes = 4096;

  // A semaphore's count and the threads asleep on it: the words that waits
  // and releases use.
  struct Counts {
    std::uint32_t count;
    std::uint32_t maximum;
    std::uint32_t sleepers;
  };

  using Hold = ObjectHold;

  // What a handle of a mapping reads and writes: the page in the table, or
  // else the descriptor of its own file (the caller's to close).
  struct MappingBytes {
    std::uint64_t size = 0;
    char* page = nullptr;
    int fd = -1;
  };

  // The table of the object folder of the moment (NamedObjectFile::Folder),
  // made and mapped on first use; null (errno set) when unusable. Never
  // freed.
  static ObjectTable* ForCurrentFolder();

  // The table for an object of that kind and name, and the name's key in
  // it; null (errno set) when the name is empty or the folder unusable.
  static ObjectTable* ForName(NamedObjectKind kind, WStringView name, std::string* key);

  // Opens the live semaphore named `key`, else makes one with these counts
  // (with `replace`, always makes one: a live one loses its name). `existed`
  // tells which. False (errno set) on failure.
  bool CreateSemaphore(std::string_view key, std::uint32_t initial, std::uint32_t maximum, bool replace,
                       bool* existed, Hold* hold);

  // As CreateSemaphore for a mapping: a new one has `size` bytes holding
  // `contents` (zeros beyond), and `use` says who finds it by its name.
  bool CreateMapping(std::string_view key, std::uint64_t size, Contents contents, bool replace, NameUse use,
                     bool* existed, Hold* hold, MappingBytes* bytes);

  // Opens the live object named `key`; false (errno ENOENT) when none. With
  // `remove_name`, or for a mapping made for its first opener while its
  // maker's handle is open, the name is freed at once. `bytes` (mappings
  // only) receives what the handle reads and writes.
  bool Open(std::string_view key, bool remove_name, Hold* hold, MappingBytes* bytes = nullptr);

  // True while a live object is named `key`.
  bool IsLive(std::string_view key);

  // Ends a hold: when it was the last in any live process, the name goes.
  void Close(const Hold& hold);

  Counts* CountsOf(const Hold& hold);

  // True while another handle holds the object, in this process or a live
  // other one.
  bool HasOtherHolders(const Hold& hold);

  // Frees the name; false when it was gone already.
  bool RemoveName(const Hold& hold);

 private:
  struct Layout;
  static constexpr std::uint32_t kSlots = 1024;

  ObjectTable(std::string folder, int fd, Layout* layout) : folder_(std::move(folder)), fd_(fd), layout_(layout) {}
  static ObjectTable* Map(const std::string& folder);
  // In a child made by fork: the parent's handles are not the child's, and
  // its lock on the process slot is the parent's.
  void StartAnewInChild();

  // Opens the live object named `key` (unless `replace`) or makes one in a
  // new slot, which `fill(slot)` sets up (false: errno set, the slot is let
  // go). `bytes`, for mappings, receives an opened mapping's.
  template <typename Fill>
  bool Create(std::string_view key, bool replace, bool* existed, Hold* hold, MappingBytes* bytes, Fill fill);
  class Lock;
  bool Join(Lock& lock);
  bool ProcessAlive(std::uint32_t process) const;
  bool HeldByOthers(std::uint32_t slot) const;
  bool Live(std::uint32_t slot) const;
  // The slot of the live object named `key`, -1 when none (a dead one is
  // forgotten on the way).
  int FindLive(std::string_view key);
  // A slot in use for a new object named `key` that nobody holds yet (a
  // live object of that name loses its name first); -1 (errno set) when
  // none is free.
  int MakeSlot(std::string_view key);
  int FreeSlot();
  void Unname(std::uint32_t slot);
  void Forget(std::uint32_t slot);
  void Take(std::uint32_t slot, bool maker, Hold* hold);
  std::string DataFile(std::uint32_t slot) const;
  bool FillMapping(std::uint32_t slot, std::uint64_t size, Contents contents, MappingBytes* bytes);
  bool MappingBytesOf(std::uint32_t slot, MappingBytes* bytes);

  std::string folder_;
  int fd_;
  Layout* layout_;
  int process_ = -1;  // this process's slot, -1 until it joins
  std::uint32_t epoch_ = 0;
  std::uint32_t handles_[kSlots] = {};  // this process's handles of each slot
};

}  // namespace platform::detail
