// Counts the heap allocations of this program: the benchmark replaces the global operator new.
#pragma once

#include <cstddef>

namespace allocations {

std::size_t count();

} // namespace allocations
