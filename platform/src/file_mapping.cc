#include "platform/file_mapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "deferred_release.h"
#include "object_table.h"

namespace platform {
namespace {

// `size` rounded up to whole pages; 0 for 0 and for sizes that no page
// count can hold (both are refused).
std::size_t WholePages(std::size_t size) {
  static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  if (size > SIZE_MAX - page) return 0;
  return (size + page - 1) / page * page;
}

}  // namespace

std::unique_ptr<FileMapping> FileMapping::Create(WStringView name, std::size_t size, NamedCreation how,
                                                 bool* existed) {
  return CreateHolding(name, size, {}, how, NameUse::kShared, existed);
}

std::unique_ptr<FileMapping> FileMapping::CreateHolding(WStringView name, std::size_t size, Contents contents,
                                                        NamedCreation how, NameUse use, bool* existed) {
  const std::size_t pages = WholePages(size);
  std::size_t held = 0;
  for (const std::string_view piece : contents) held += piece.size();
  if (pages == 0 || held > pages) {
    errno = EINVAL;
    return nullptr;
  }
  std::string key;
  detail::ObjectTable* table = detail::ObjectTable::ForName(NamedObjectKind::kFileMapping, name, &key);
  detail::ObjectHold hold;
  detail::ObjectTable::MappingBytes bytes;
  bool opened = false;
  if (table == nullptr ||
      !table->CreateMapping(key, pages, contents, how == NamedCreation::kReplace, use, &opened, &hold, &bytes)) {
    return nullptr;
  }
  if (existed != nullptr) *existed = opened;
  return std::unique_ptr<FileMapping>(
      new FileMapping(table, hold, static_cast<std::size_t>(bytes.size), bytes.page, bytes.fd));
}

std::unique_ptr<FileMapping> FileMapping::Open(WStringView name) { return OpenByName(name, false); }

std::unique_ptr<FileMapping> FileMapping::OpenAndRemoveName(WStringView name) { return OpenByName(name, true); }

bool FileMapping::IsLive(WStringView name) {
  std::string key;
  detail::ObjectTable* table = detail::ObjectTable::ForName(NamedObjectKind::kFileMapping, name, &key);
  return table != nullptr && table->IsLive(key);
}

std::unique_ptr<FileMapping> FileMapping::OpenByName(WStringView name, bool remove_name) {
  std::string key;
  detail::ObjectTable* table = detail::ObjectTable::ForName(NamedObjectKind::kFileMapping, name, &key);
  detail::ObjectHold hold;
  detail::ObjectTable::MappingBytes bytes;
  if (table == nullptr || !table->Open(key, remove_name, &hold, &bytes)) return nullptr;
  return std::unique_ptr<FileMapping>(
      new FileMapping(table, hold, static_cast<std::size_t>(bytes.size), bytes.page, bytes.fd));
}

FileMapping::~FileMapping() {
  if (page_ == nullptr) {
    if (view_ != nullptr) detail::UnmapLater(view_, size_);
    detail::CloseLater(fd_, size_);
  }
  table_->Close(hold_);
}

bool FileMapping::RemoveName() { return table_->RemoveName(hold_); }

bool FileMapping::HasOtherHolders() const { return table_->HasOtherHolders(hold_); }

void* FileMapping::MapView() {
  if (page_ != nullptr) return page_;
  if (view_ != nullptr) return view_;
  void* view = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
  if (view == MAP_FAILED) return nullptr;
  view_ = view;
  return view_;
}

std::ptrdiff_t FileMapping::ReadAt(std::uint64_t offset, void* out, std::size_t length) const {
  if (page_ != nullptr) {
    const std::size_t copied = offset < size_ ? std::min<std::size_t>(length, size_ - offset) : 0;
    if (copied != 0) std::memcpy(out, page_ + offset, copied);
    return static_cast<std::ptrdiff_t>(copied);
  }
  auto* bytes = static_cast<char*>(out);
  std::size_t copied = 0;
  while (copied < length) {
    const ssize_t n = ::pread(fd_, bytes + copied, length - copied, static_cast<off_t>(offset + copied));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    copied += static_cast<std::size_t>(n);
  }
  return static_cast<std::ptrdiff_t>(copied);
}

bool FileMapping::ZeroFill(std::size_t length) {
  static const char kZeros[4096] = {};
  if (length > size_) {
    errno = EINVAL;
    return false;
  }
  if (page_ != nullptr) {
    std::memset(page_, 0, length);
    return true;
  }
  std::size_t written = 0;
  while (written < length) {
    const std::size_t piece = std::min(length - written, sizeof kZeros);
    const ssize_t n = ::pwrite(fd_, kZeros, piece, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace platform
