#include "script/collection_policy.h"

#include <js/GCAPI.h>
#include <js/PropertyAndElement.h>
#include <jsfriendapi.h>

#include <algorithm>

namespace cefshim::script {
namespace {

// The least growth that makes a collection due, over a small heap.
constexpr std::uint64_t kMinGrowthBytes = std::uint64_t{1} << 20;
// The growth, as a share of the live size, that makes one due over a larger
// heap. The garbage the collector counts comes with two or three times as
// much that it does not (what the JIT keeps for each evaluation's script),
// so the renderer holds about as much garbage as it keeps alive.
constexpr std::uint64_t kGrowthDivisor = 4;

// A counter of the collector's view of the zone, in bytes; 0 when it cannot
// be read.
std::uint64_t ReadCounter(JSContext* cx, JS::HandleObject counters, const char* name) {
  JS::RootedValue value(cx);
  if (!JS_GetProperty(cx, counters, name, &value) || !value.isNumber()) {
    JS_ClearPendingException(cx);
    return 0;
  }
  return static_cast<std::uint64_t>(std::max(0.0, value.toNumber()));
}

}  // namespace

bool CollectionPolicy::Attach(JSContext* cx, JS::HandleObject global) {
  JSAutoRealm realm(cx, global);
  JS::RootedObject memory(cx, js::gc::NewMemoryInfoObject(cx));
  JS::RootedValue zone(cx);
  if (!memory || !JS_GetProperty(cx, memory, "zone", &zone) || !zone.isObject()) {
    JS_ClearPendingException(cx);
    return false;
  }
  counters_.init(cx, &zone.toObject());
  live_bytes_ = HeapBytes(cx);
  collections_seen_ = JS_GetGCParameter(cx, JSGC_MAJOR_GC_NUMBER);
  return true;
}

void CollectionPolicy::Detach() {
  counters_.reset();
}

bool CollectionPolicy::Due(JSContext* cx) {
  if (!counters_.initialized()) return false;
  const std::uint64_t heap = HeapBytes(cx);
  const std::uint32_t collections = JS_GetGCParameter(cx, JSGC_MAJOR_GC_NUMBER);
  // The heap shrinks after a collection as the collector's helpers finish
  // sweeping, and grows again with new garbage: its least since then bounds
  // the live size from above.
  if (collections != collections_seen_) {
    collections_seen_ = collections;
    live_bytes_ = heap;
  } else {
    live_bytes_ = std::min(live_bytes_, heap);
  }
  return heap - live_bytes_ >= std::max(kMinGrowthBytes, live_bytes_ / kGrowthDivisor);
}

std::uint64_t CollectionPolicy::HeapBytes(JSContext* cx) const {
  return ReadCounter(cx, counters_, "gcBytes") + ReadCounter(cx, counters_, "mallocBytes");
}

}  // namespace cefshim::script
