#include "engine/platform/HeapUse.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AIRSTRIKE_HEAP_FROM_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define AIRSTRIKE_HEAP_FROM_SANITIZER 1
#endif

#if defined(AIRSTRIKE_HEAP_FROM_SANITIZER)
// The sanitizer runtime's own count of live blocks; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

std::size_t HeapBytesInUse() {
#if defined(AIRSTRIKE_HEAP_FROM_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    // Blocks handed out from the arenas plus the large ones glibc maps on their own.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

} // namespace engine
