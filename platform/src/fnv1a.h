// The 64-bit FNV-1a hash of a byte string. Internal.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::detail {

inline std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

}  // namespace platform::detail
