// Counts heap allocations made through operator new in this program, so a benchmark can show that a steady
// frame allocates nothing.
#pragma once

#include <cstdint>

namespace zen::bench {

std::uint64_t allocationCount();

} // namespace zen::bench
