// The sized delete that lets the web engine's mismatched deletes through
// lets no other one through: a block freed with a size it was not made with
// still stops a sanitized program with the checker's report.

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ORV_TEST_ADDRESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_TEST_ADDRESS_CHECKED 1
#endif
#endif

// Declared by <new> only where the compiler makes sized deletes itself.
void operator delete(void* block, std::size_t size) noexcept;

namespace {

TEST(WebEngineSizedDelete, AMismatchOutsideTheWebEngineStillStopsTheProgram)
{
#ifndef ORV_TEST_ADDRESS_CHECKED
    GTEST_SKIP() << "only a sanitized build checks the sizes of deletes";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A block freed with the size it was made with goes as ever.
    ::operator delete(::operator new(88), 88);
    EXPECT_DEATH(::operator delete(::operator new(88), 24), "new-delete-type-mismatch");
#endif
}

}  // namespace
