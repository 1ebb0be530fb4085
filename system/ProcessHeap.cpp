#include "system/ProcessHeap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <mutex>

namespace {

constexpr int kHeapRoom = 2 * 1024 * 1024;

}  // namespace

void SetUpProcessHeap()
{
    static std::once_flag once;
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // The pad is the room a new heap (each thread's first) is made with,
        // and what a heap keeps at its top when it shrinks.
        mallopt(M_TOP_PAD, kHeapRoom);
#endif
    });
}
