#pragma once
#include <cstddef>

namespace engine {

// Bytes the program holds in live heap allocations right now, as its allocator counts them. Unlike the
// resident set this leaves out what the allocator keeps for reuse, so it tells a leak or a container that
// keeps growing apart from an allocator that has grown its pools. Under the address sanitizer it also
// leaves out the sanitizer's quarantine of freed blocks, which by itself holds hundreds of megabytes.
std::size_t HeapBytesInUse();

} // namespace engine
