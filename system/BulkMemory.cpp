#include "system/BulkMemory.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

// The large page of x86-64 and arm64 kernels; the advice is ignored where
// the system has none.
constexpr std::size_t kLargePage = std::size_t(2) << 20;

std::size_t MappedLength(std::size_t size)
{
    return (size + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

void* AllocateBulkMemory(std::size_t size)
{
    if (size == 0 || size > SIZE_MAX - 2 * kLargePage)
        return nullptr;
    const std::size_t length = MappedLength(size);
    // One large page more, so that the block can start on a boundary where
    // the kernel can back it with large pages.
    const std::size_t reserved = length + kLargePage;
    void* raw = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = start + reserved;
    if (aligned > start)
        munmap(raw, aligned - start);
    if (end > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
    // Advice only: without large pages the block still works. The last,
    // partly used large page stays in small pages, so that the memory a
    // block takes stays close to its size.
    if (const std::size_t whole = size / kLargePage * kLargePage; whole != 0)
        madvise(reinterpret_cast<void*>(aligned), whole, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void ReleaseBulkMemory(void* block, std::size_t size)
{
    if (block && size != 0)
        munmap(block, MappedLength(size));
}
