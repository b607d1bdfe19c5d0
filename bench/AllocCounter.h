#pragma once
// Counts heap allocations made by this process, so benchmarks can report allocations per frame.
#include <cstddef>

namespace bench {
size_t AllocationCount();
}
