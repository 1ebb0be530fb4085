#include "system/FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/system/FileSystemTestSupport.h"

class FileMappingTest : public TemporaryFolderTest {
protected:
    // A file of `size` bytes, each telling its place; open for reading.
    int MakeFile(const std::string& name, std::size_t size)
    {
        path = root / name;
        content.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            content[i] = static_cast<std::uint8_t>(i * 31 + i / 4096);
        Write(path, std::string(content.begin(), content.end()));
        descriptor = ::open(path.c_str(), O_RDONLY);
        return descriptor;
    }
    void TearDown() override
    {
        if (descriptor >= 0)
            ::close(descriptor);
        TemporaryFolderTest::TearDown();
    }

    std::filesystem::path path;
    std::vector<std::uint8_t> content;
    int descriptor = -1;
};

TEST_F(FileMappingTest, AViewHoldsTheFileBytesFromAnyOffsetAndKeepsItsChangesToItself)
{
    const int file = MakeFile("data", 5 * 4096 + 123);
    ASSERT_GE(file, 0);
    for (const std::uint64_t offset : {std::uint64_t(0), std::uint64_t(512), std::uint64_t(4096 + 256)}) {
        SCOPED_TRACE(offset);
        FileMapping view;
        const std::size_t length = content.size() - offset;
        ASSERT_TRUE(view.Map(file, offset, length));
        ASSERT_EQ(view.size(), length);
        EXPECT_EQ(0, std::memcmp(view.data(), content.data() + offset, length));
        view.data()[0] ^= 0xFF;
        view.data()[length - 1] ^= 0xFF;
        EXPECT_FALSE(view.LostBytes());
    }
    EXPECT_EQ(Read(path), std::string(content.begin(), content.end()));
}

TEST_F(FileMappingTest, NothingIsMappedForNothingOrNoFile)
{
    FileMapping view;
    EXPECT_FALSE(view.Map(-1, 0, 100));
    const int file = MakeFile("data", 100);
    EXPECT_FALSE(view.Map(file, 0, 0));
    EXPECT_FALSE(view.IsMapped());
    EXPECT_EQ(view.data(), nullptr);

    // Moved, the view goes with its new owner.
    ASSERT_TRUE(view.Map(file, 0, 100));
    FileMapping moved = std::move(view);
    EXPECT_FALSE(view.IsMapped());
    ASSERT_TRUE(moved.IsMapped());
    EXPECT_EQ(moved.data()[99], content[99]);
}

// The file is cut short by another hand (here another descriptor, as
// another process would): the pages past its new end read as zeros, the view says so, and what lies before the cut is as it was.
TEST_F(FileMappingTest, AFileCutShortUnderAViewReadsAsZerosPastTheCut)
{
    const std::size_t size = 8 * 4096;
    const int second = MakeFile("other", 4096);
    FileMapping other;
    ASSERT_TRUE(other.Map(second, 0, 4096));
    ::close(second);
    const int file = MakeFile("data", size);
    FileMapping view;
    ASSERT_TRUE(view.Map(file, 256, size - 256));

    const int cutter = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(cutter, 0);
    ASSERT_EQ(0, ::ftruncate(cutter, 3 * 4096));
    ::close(cutter);

    std::uint8_t sum = 0;
    for (std::size_t i = 3 * 4096 - 256; i < size - 256; ++i)
        sum |= view.data()[i];
    EXPECT_EQ(sum, 0);
    EXPECT_TRUE(view.LostBytes());
    EXPECT_FALSE(other.LostBytes());
    EXPECT_EQ(0, std::memcmp(view.data(), content.data() + 256, 3 * 4096 - 256));

    // The lost pages can be written like any other.
    view.data()[size - 257] = 7;
    EXPECT_EQ(view.data()[size - 257], 7);
}

// A bus error that is not a view's still stops the process.
TEST_F(FileMappingTest, ABusErrorOutsideAnyViewStillStopsTheProcess)
{
    const int file = MakeFile("data", 2 * 4096);
    FileMapping view;
    ASSERT_TRUE(view.Map(file, 0, 4096));  // the handler is in place
    EXPECT_DEATH(
        {
            void* plain = ::mmap(nullptr, 2 * 4096, PROT_READ, MAP_PRIVATE, file, 0);
            const int cutter = ::open(path.c_str(), O_WRONLY);
            if (plain == MAP_FAILED || cutter < 0 || ::ftruncate(cutter, 0) != 0)
                std::_Exit(0);
            volatile std::uint8_t byte = static_cast<const std::uint8_t*>(plain)[4096 + 1];
            (void)byte;
            std::_Exit(0);
        },
        "");
}
