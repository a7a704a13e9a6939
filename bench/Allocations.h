#pragma once
#include <cstdint>

namespace bench {

// Heap allocations made by the benchmark program so far (every operator new), for counters of
// allocations per frame.
std::uint64_t Allocations();

}  // namespace bench
