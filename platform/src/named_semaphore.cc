#include "platform/named_semaphore.h"

#include <cerrno>
#include <string>

#include "semaphore_count.h"
#include "object_table.h"

namespace platform {

using detail::ObjectTable;

std::unique_ptr<NamedSemaphore> NamedSemaphore::Create(WStringView name, std::uint32_t initial,
                                                       std::uint32_t maximum, NamedCreation how, bool* existed) {
  if (maximum == 0 || initial > maximum) {
    errno = EINVAL;
    return nullptr;
  }
  std::string key;
  ObjectTable* table = ObjectTable::ForName(NamedObjectKind::kSemaphore, name, &key);
  bool opened = false;
  ObjectTable::Hold hold;
  if (table == nullptr ||
      !table->CreateSemaphore(key, initial, maximum, how == NamedCreation::kReplace, &opened, &hold)) {
    return nullptr;
  }
  if (existed != nullptr) *existed = opened;
  return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(table, hold));
}

std::unique_ptr<NamedSemaphore> NamedSemaphore::Open(WStringView name) {
  std::string key;
  ObjectTable* table = ObjectTable::ForName(NamedObjectKind::kSemaphore, name, &key);
  ObjectTable::Hold hold;
  if (table == nullptr || !table->Open(key, false, &hold)) return nullptr;
  return std::unique_ptr<NamedSemaphore>(new NamedSemaphore(table, hold));
}

NamedSemaphore::NamedSemaphore(ObjectTable* table, const detail::ObjectHold& hold) : table_(table), hold_(hold) {
  ObjectTable::Counts* counts = table_->CountsOf(hold_);
  count_ = &counts->count;
  maximum_ = __atomic_load_n(&counts->maximum, __ATOMIC_RELAXED);
  sleepers_ = &counts->sleepers;
}

NamedSemaphore::~NamedSemaphore() { table_->Close(hold_); }

bool NamedSemaphore::Release(std::uint32_t count, std::uint32_t* previous) {
  return detail::AddUnits(count_, maximum_, count, previous, true, sleepers_);
}

bool NamedSemaphore::TryAcquire() { return detail::TakeOneUnit(count_); }

Waitable::Word NamedSemaphore::wait_word() const { return Word{count_, true, sleepers_}; }

bool NamedSemaphore::HasOtherHolders() const { return table_->HasOtherHolders(hold_); }

bool NamedSemaphore::RemoveName() { return table_->RemoveName(hold_); }

}  // namespace platform
