// CollectionPolicy: when the render thread starts a collection between two
// pieces of work.
//
// It reads the engine's heap as the collector counts it (the objects of the
// engine's shared compartment and the memory they own) and keeps the live
// size: the least the heap has been since the last collection ended,
// whoever made that collection. A collection is due once the heap has grown
// by a quarter of the live size, and by at least 1 MB, so that the garbage
// a renderer holds stays in proportion to what its pages keep.
//
// The collector's own triggers (a base of 27 MB of objects and 38 MB of
// owned memory, or 1.5 to 3 times the live heap) come too late for a
// stream of evaluations: each compiles a script that the collector frees
// but counts only in part (little of the memory the JIT keeps for it), so
// a page with tens of megabytes alive grew by hundreds before their turn
// came. The policy only reads the collector's counters and sets none of
// its parameters: changing one makes the collector compute its triggers
// anew, lowering those it had sized to a script that allocates.
//
// Thread safety: the engine's thread only.
#pragma once

#include <jsapi.h>

#include <cstdint>

namespace cefshim::script {

class CollectionPolicy {
 public:
  // Reads the heap of the compartment of `global`, which must outlive the
  // policy; the heap as it is now counts as live. False when the
  // collector's counters cannot be reached.
  bool Attach(JSContext* cx, JS::HandleObject global);
  // Forgets the counters; call before the engine ends.
  void Detach();

  // True when a collection should start now. Call with no collection in
  // progress and the context in a realm of the compartment; false when not
  // attached.
  bool Due(JSContext* cx);

 private:
  // The heap's size in bytes; 0 when a counter cannot be read.
  std::uint64_t HeapBytes(JSContext* cx) const;

  JS::PersistentRootedObject counters_;  // the collector's view of the zone
  std::uint64_t live_bytes_ = 0;
  std::uint32_t collections_seen_ = 0;  // the collector's count of major slices
};

}  // namespace cefshim::script
