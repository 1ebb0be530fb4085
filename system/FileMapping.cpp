#include "system/FileMapping.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <utility>

namespace {

// The views the bus-error handler answers for. A handler may only read
// what is lock-free: each slot is a range of addresses, published by its
// start (0: the slot holds no view).
struct Slot {
    std::atomic<std::uintptr_t> begin{0};
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> lost{false};
    std::atomic<bool> taken{false};
};

// Views open at once; past that a caller reads the file instead.
constexpr int kSlots = 256;
Slot gSlots[kSlots];

std::size_t gPageSize = 4096;
struct sigaction gPrevious = {};
std::once_flag gInstalled;

void ForwardBusError(int number, siginfo_t* info, void* context)
{
    if ((gPrevious.sa_flags & SA_SIGINFO) && gPrevious.sa_sigaction) {
        gPrevious.sa_sigaction(number, info, context);
        return;
    }
    if (!(gPrevious.sa_flags & SA_SIGINFO) && gPrevious.sa_handler != SIG_DFL && gPrevious.sa_handler != SIG_IGN) {
        gPrevious.sa_handler(number);
        return;
    }
    // Not a view's page: the default action, as if no view had been made.
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
    raise(SIGBUS);
}

void OnBusError(int number, siginfo_t* info, void* context)
{
    const int saved = errno;
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (Slot& slot : gSlots) {
        const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
        if (begin == 0 || address < begin || address >= slot.end.load(std::memory_order_acquire))
            continue;
        // A page past the end of a file cut short: zeros in its place.
        void* page = reinterpret_cast<void*>(address & ~(gPageSize - 1));
        if (mmap(page, gPageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
            MAP_FAILED) {
            slot.lost.store(true, std::memory_order_relaxed);
            errno = saved;
            return;
        }
        break;
    }
    errno = saved;
    ForwardBusError(number, info, context);
}

void InstallHandler()
{
    if (const long size = sysconf(_SC_PAGESIZE); size > 0)
        gPageSize = static_cast<std::size_t>(size);
    struct sigaction action = {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGBUS, &action, &gPrevious);
}

int TakeSlot()
{
    for (int n = 0; n < kSlots; ++n) {
        bool expected = false;
        if (gSlots[n].taken.compare_exchange_strong(expected, true, std::memory_order_acq_rel))
            return n;
    }
    return -1;
}

void GiveSlotBack(int n)
{
    gSlots[n].begin.store(0, std::memory_order_release);
    gSlots[n].end.store(0, std::memory_order_release);
    gSlots[n].lost.store(false, std::memory_order_relaxed);
    gSlots[n].taken.store(false, std::memory_order_release);
}

}  // namespace

FileMapping::FileMapping(FileMapping&& other) noexcept
{
    *this = std::move(other);
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept
{
    if (this != &other) {
        Release();
        std::swap(mBytes, other.mBytes);
        std::swap(mLength, other.mLength);
        std::swap(mBase, other.mBase);
        std::swap(mMapped, other.mMapped);
        std::swap(mSlot, other.mSlot);
    }
    return *this;
}

FileMapping::~FileMapping()
{
    Release();
}

namespace {

// The file's pages mapped writable, each copied at its first change. They
// are not entered ahead: the first reading of a page enters it with its
// neighbours already in the file cache, which costs less than entering the
// whole view at once (that holds the process's address space while it
// runs, for every thread mapping a file beside it).
void* MapPages(int descriptor, std::uint64_t start, std::size_t mapped)
{
    return mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, static_cast<off_t>(start));
}

}  // namespace

bool FileMapping::Map(int descriptor, std::uint64_t offset, std::size_t length)
{
    Release();
    if (descriptor < 0 || length == 0)
        return false;
    std::call_once(gInstalled, InstallHandler);
    const std::uint64_t start = offset & ~std::uint64_t(gPageSize - 1);
    const std::size_t skip = static_cast<std::size_t>(offset - start);
    if (length > SIZE_MAX - skip - gPageSize || start > std::uint64_t(INT64_MAX))
        return false;
    const std::size_t mapped = (skip + length + gPageSize - 1) & ~(gPageSize - 1);
    const int slot = TakeSlot();
    if (slot < 0)
        return false;
    void* base = MapPages(descriptor, start, mapped);
    if (base == MAP_FAILED) {
        GiveSlotBack(slot);
        return false;
    }
    const auto begin = reinterpret_cast<std::uintptr_t>(base);
    gSlots[slot].end.store(begin + mapped, std::memory_order_release);
    gSlots[slot].begin.store(begin, std::memory_order_release);
    mBase = base;
    mMapped = mapped;
    mBytes = static_cast<std::uint8_t*>(base) + skip;
    mLength = length;
    mSlot = slot;
    return true;
}

void FileMapping::Release()
{
    if (mSlot >= 0) {
        // The handler stops answering for the range before it goes.
        gSlots[mSlot].begin.store(0, std::memory_order_release);
        // The pages leave first, under the shared hold of the address
        // space, so that views released together on several threads do not
        // wait on each other; the unmapping then has little left to do.
        madvise(mBase, mMapped, MADV_DONTNEED);
        munmap(mBase, mMapped);
        GiveSlotBack(mSlot);
    }
    mBytes = nullptr;
    mLength = 0;
    mBase = nullptr;
    mMapped = 0;
    mSlot = -1;
}

bool FileMapping::LostBytes() const
{
    return mSlot >= 0 && gSlots[mSlot].lost.load(std::memory_order_relaxed);
}

void FileMapping::LoseBytesFrom(std::size_t at)
{
    if (mSlot < 0 || at >= mLength)
        return;
    std::memset(mBytes + at, 0, mLength - at);
    gSlots[mSlot].lost.store(true, std::memory_order_relaxed);
}
