// QtWebEngine's Chromium frees some of its objects through a base of another
// size (88 bytes made, 24 told at the delete, inside libQt6WebEngineCore and
// not in our code), which the address checker reports as a new/delete type
// mismatch and aborts on, at the latest when a session that showed a web page
// ends. The checker's suppressions cannot name a library for that report, so
// the sized delete of a sanitized program is this one: a delete called from
// the web engine's library is freed without its size, every other one goes
// to the checker's own sized delete, and every other check stays on.

#if defined(__SANITIZE_ADDRESS__)
#define ORV_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_ADDRESS_CHECKED 1
#endif
#endif

#ifdef ORV_ADDRESS_CHECKED

#include "system/Visibility.h"

#include <sanitizer/allocator_interface.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <new>

namespace {

constexpr char kWebEngineLibrary[] = "libQt6WebEngineCore.so";

bool InWebEngineLibrary(void* code)
{
    Dl_info info{};
    if (dladdr(code, &info) == 0 || info.dli_fname == nullptr)
        return false;
    const char* slash = std::strrchr(info.dli_fname, '/');
    const char* name = slash ? slash + 1 : info.dli_fname;
    return std::strncmp(name, kWebEngineLibrary, sizeof kWebEngineLibrary - 1) == 0;
}

}  // namespace

// Declared by <new> only where the compiler makes sized deletes itself.
void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

ORV_EXPORTED void operator delete(void* block, std::size_t size) noexcept
{
    // Only a size that disagrees asks where the call comes from.
    if (block != nullptr && __sanitizer_get_ownership(block) != 0 && __sanitizer_get_allocated_size(block) != size &&
        InWebEngineLibrary(__builtin_return_address(0))) {
        ::operator delete(block);
        return;
    }
    // The checker's sized delete; an alignment of one byte is that of a
    // plain new to it, so only the size is compared.
    ::operator delete(block, size, std::align_val_t(1));
}

#endif
