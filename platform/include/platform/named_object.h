// Named kernel objects with Windows lifetimes: what file mappings,
// semaphores and mutexes share.
//
// Objects live in the object folder: $LUMARINE_IPC_DIR when set and
// non-empty (created when missing), else /dev/shm/lumarine-<uid> (created
// with mode 0700; refused when another user owns it or others may write to
// it). An object's name there is a kind prefix and the object name, UTF-8,
// percent-escaped outside [A-Za-z0-9._-], very long names shortened with a
// hash. A leading "Local\" is dropped: on Windows "Local\X" and "X" name the
// same object of a session. Names are case-sensitive.
//
// Lifetime: an object is live while any handle to it is open, in any
// process, and a killed process holds nothing. Create opens the live object
// of that name or makes a new one (nothing of a dead process's bytes shows
// in it); Open fails unless the object is live; the last handle to close
// removes the name. Semaphores and mappings live in the folder's table of
// objects (object_table.h in the sources); a mutex is a file of its own
// (NamedObjectFile below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text_types.h"

namespace platform {

enum class NamedObjectKind : char { kFileMapping = 'm', kSemaphore = 's', kMutex = 'x' };

enum class NamedCreation {
  // Windows' create: opens the live object of that name, else makes one.
  kCreateOrOpen,
  // Always makes a new object. A live object of that name loses its name
  // (its holders keep it) so that nobody opens it by accident any more.
  kReplace,
};

// Who finds a new object by its name.
enum class NameUse {
  // Windows' rule: every create and open of the name finds the object until
  // its last handle closes.
  kShared,
  // The first Open through a handle other than the creator's (in this
  // process or another), while the creator's handle is open, takes the name
  // with it, as Open with `remove_name` does: from then on opens fail and
  // creates make a new object, while the handles keep this one. A create
  // that finds the object before that opens it as usual and leaves the
  // name. For a text meant for one reader: what anyone creates under the
  // name once the reader has opened it is a new object, never this one,
  // whatever the order of their steps. File mappings only.
  kFirstOpener,
};

namespace detail {
class ObjectTable;
// What a handle of a semaphore or mapping holds in the folder's table of
// objects: the slot, the table's epoch in this process when it was taken,
// and whether it made the object.
struct ObjectHold {
  std::uint32_t slot = 0;
  std::uint32_t epoch = 0;
  bool maker = false;
};
struct ObjectFolder;
// Where an object's name lives: a file of an object folder.
struct ObjectName {
  const ObjectFolder* folder = nullptr;
  std::string file;
};
}  // namespace detail

// The initial contents of a new object: pieces written one after another
// from its start.
using Contents = std::initializer_list<std::string_view>;

// A mutex's file: every handle holds a shared open-file-description lock on
// it, so the file is live while any handle is open, and the last handle to
// close unlinks it.
// Thread safety: creating and closing handles is safe from any thread.
class NamedObjectFile {
 public:
  // Opens the live object of that kind and name or makes one of `size`
  // zero bytes. Null on failure (errno set); an empty name or a size of 0
  // are invalid (EINVAL).
  static std::unique_ptr<NamedObjectFile> Create(NamedObjectKind kind, WStringView name, std::uint64_t size);

  // Closes the handle; when it was the last one, the name goes too. The
  // handle's locks go at once, so the object is no longer held by it; its
  // descriptor is closed by a later wait (deferred_release.h).
  ~NamedObjectFile();
  NamedObjectFile(const NamedObjectFile&) = delete;
  NamedObjectFile& operator=(const NamedObjectFile&) = delete;

  int fd() const { return fd_; }

  // The object folder, made, checked and opened on first use in the process
  // (once for each value of LUMARINE_IPC_DIR); "" (errno set) when unusable.
  static std::string Folder();

  // The name (without folder) of an object: its file's, or its key in the
  // folder's table.
  static std::string FileName(NamedObjectKind kind, WStringView name);

 private:
  NamedObjectFile(int fd, detail::ObjectName name, std::uint64_t size)
      : fd_(fd), name_(std::move(name)), size_(size) {}
  int fd_;
  detail::ObjectName name_;
  std::uint64_t size_;
};

}  // namespace platform
