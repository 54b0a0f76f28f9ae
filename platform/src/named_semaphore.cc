#include "platform/named_semaphore.h"

#include <cerrno>
#include <string>

#include "semaphore_count.h"
#include "semaphore_table.h"

namespace platform {

using detail::SemaphoreTable;

namespace {

// The table and the key of a name; null (errno set) when the name is empty
// or the folder unusable.
SemaphoreTable* TableFor(WStringView name, std::string* key) {
  if (name.empty()) {
    errno = EINVAL;
    return nullptr;
  }
  SemaphoreTable* table = SemaphoreTable::ForCurrentFolder();
  if (table != nullptr) *key = NamedObjectFile::FileName(NamedObjectKind::kSemaphore, name);
  return table;
}

}  // namespace

std::unique_ptr<NamedSemaphore> NamedSemaphore::Create(WStringView name, std::uint32_t initial,
                                                       std::uint32_t maximum, NamedCreation how, bool* existed) {
  if (maximum == 0 || initial > maximum) {
    errno = EINVAL;
    return nullptr;
  }
  std::string key;
  SemaphoreTable* table = TableFor(name, &key);
  bool opened = false;
  SemaphoreTable::Hold hold;
  if (table == nullptr ||
      !table->Create(key, initial, maximum, how == NamedCreation::kReplace, &opened, &hold)) {
    return nullptr;
  }
  if (existed != nullptr) *existed = opened;
  return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(table, hold.slot, hold.epoch));
}

std::unique_ptr<NamedSemaphore> NamedSemaphore::Open(WStringView name) {
  std::string key;
  SemaphoreTable* table = TableFor(name, &key);
  SemaphoreTable::Hold hold;
  if (table == nullptr || !table->Open(key, &hold)) return nullptr;
  return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(table, hold.slot, hold.epoch));
}

NamedSemaphore::NamedSemaphore(SemaphoreTable* table, std::uint32_t slot, std::uint32_t epoch)
    : table_(table), slot_(slot), epoch_(epoch) {
  SemaphoreTable::Counts* counts = table_->CountsOf(SemaphoreTable::Hold{slot_, epoch_});
  count_ = &counts->count;
  maximum_ = __atomic_load_n(&counts->maximum, __ATOMIC_RELAXED);
  sleepers_ = &counts->sleepers;
}

NamedSemaphore::~NamedSemaphore() { table_->Close(SemaphoreTable::Hold{slot_, epoch_}); }

bool NamedSemaphore::Release(std::uint32_t count, std::uint32_t* previous) {
  return detail::AddUnits(count_, maximum_, count, previous, true, sleepers_);
}

bool NamedSemaphore::TryAcquire() { return detail::TakeOneUnit(count_); }

Waitable::Word NamedSemaphore::wait_word() const { return Word{count_, true, sleepers_}; }

bool NamedSemaphore::HasOtherHolders() const { return table_->HasOtherHolders(SemaphoreTable::Hold{slot_, epoch_}); }

bool NamedSemaphore::RemoveName() { return table_->RemoveName(SemaphoreTable::Hold{slot_, epoch_}); }

}  // namespace platform
