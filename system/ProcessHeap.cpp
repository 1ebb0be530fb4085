#include "system/ProcessHeap.h"

#include <cstdlib>  // says whether the C library is glibc
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr int kHeapRoom = 2 * 1024 * 1024;
constexpr int kLargestHeapBlock = 32 * 1024 * 1024;
constexpr int kKeptAtTop = 2 * kLargestHeapBlock;

}  // namespace

void SetUpProcessHeap()
{
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // The pad is the room a new heap (each thread's first) is made with,
        // and what a heap keeps at its top when it shrinks.
        mallopt(M_TOP_PAD, kHeapRoom);
        mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
        mallopt(M_TRIM_THRESHOLD, kKeptAtTop);
#endif
    });
}

void ReleaseFreeHeapMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
