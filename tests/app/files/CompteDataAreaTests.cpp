#include "app/files/ORV3CompteDataArea.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/persistence/CPFileStream.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

std::vector<std::uint8_t> Pattern(std::size_t count, std::uint8_t seed)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
    return bytes;
}

}  // namespace

// The area keeps what a byte vector would through every change the store
// makes, across the move from the heap to large blocks and back.
TEST(CompteDataArea, ChangesKeepTheBytesAsAVectorWould)
{
    ORV3CompteDataArea area;
    std::vector<std::uint8_t> mirror;
    EXPECT_TRUE(area.empty());
    EXPECT_EQ(area, mirror);

    // Appends of one block at a time, past the large-block threshold.
    for (int n = 0; n < 12000; ++n) {
        const std::vector<std::uint8_t> block = Pattern(256, static_cast<std::uint8_t>(n));
        area.Append(block.data(), block.size());
        mirror.insert(mirror.end(), block.begin(), block.end());
    }
    ASSERT_EQ(area.size(), mirror.size());
    EXPECT_EQ(area, mirror);
    EXPECT_EQ(area[256 * 11999 + 3], mirror[256 * 11999 + 3]);

    area.EraseFront(256 * 5);
    mirror.erase(mirror.begin(), mirror.begin() + 256 * 5);
    EXPECT_EQ(area, mirror);
    area.Truncate(256 * 100);
    mirror.resize(256 * 100);
    EXPECT_EQ(area, mirror);
    area.Truncate(1u << 30);  // never grows
    EXPECT_EQ(area.size(), mirror.size());
    area.EraseFront(1u << 30);
    EXPECT_TRUE(area.empty());

    // A fresh fill, large then small, as an opening reads the file.
    for (const std::size_t size : {std::size_t(3) << 20, std::size_t(1000), std::size_t(0)}) {
        const std::vector<std::uint8_t> bytes = Pattern(size, 9);
        std::uint8_t* into = area.Reset(size);
        if (size != 0)
            std::copy(bytes.begin(), bytes.end(), into);
        EXPECT_EQ(area, bytes) << size;
        const std::vector<std::uint8_t> copy = area;
        EXPECT_EQ(copy, bytes) << size;
    }
}

// An area read from a file holds the file's bytes, large (a view of the
// file) or small (read); what the store then does to it behaves as on a
// byte vector and never reaches the file.
using CompteDataAreaFile = TemporaryFolderTest;

TEST_F(CompteDataAreaFile, AnAreaOfAFileHoldsItsBytesAndKeepsItsChangesInMemory)
{
    const CPFileSpec spec(root / "Compte");
    for (const std::size_t size : {std::size_t(600) << 10, std::size_t(3000)}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint8_t> bytes = Pattern(512 + size, 3);
        {
            std::ofstream out(spec.GetPath(), std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        CPFileStream stream(spec);
        stream.Open(kCPReadAccess);
        ORV3CompteDataArea area;
        area.ReadFrom(stream, 512, static_cast<std::uint32_t>(size));
        std::vector<std::uint8_t> mirror(bytes.begin() + 512, bytes.end());
        ASSERT_EQ(area, mirror);
        EXPECT_FALSE(area.LostFileBytes());

        // A rewrite in place, a cut, a removal from the front, appends.
        std::memset(area.data() + 256, 0xAB, 256);
        std::fill(mirror.begin() + 256, mirror.begin() + 512, 0xAB);
        area.Truncate(size - 1000);
        mirror.resize(size - 1000);
        EXPECT_EQ(area, mirror);
        const std::vector<std::uint8_t> block = Pattern(256, 77);
        for (int n = 0; n < 3; ++n) {
            area.Append(block.data(), block.size());
            mirror.insert(mirror.end(), block.begin(), block.end());
        }
        area.EraseFront(512);
        mirror.erase(mirror.begin(), mirror.begin() + 512);
        EXPECT_EQ(area, mirror);

        stream.Close();
        std::ifstream in(spec.GetPath(), std::ios::binary);
        EXPECT_EQ(bytes, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    }
}

// The view goes through the stream's file access: a file cut short under
// it shows as lost bytes, which the account refuses to write over.
TEST_F(CompteDataAreaFile, AViewCutShortUnderTheAreaSaysItLostBytes)
{
    const CPFileSpec spec(root / "Compte");
    const std::size_t size = std::size_t(600) << 10;
    const std::vector<std::uint8_t> bytes = Pattern(512 + size, 5);
    {
        std::ofstream out(spec.GetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    FaultyFileAccess shortMap(FileFault::ShortMap, 1);
    CPFileStream stream(spec);
    stream.UseFileAccess(shortMap);
    stream.Open(kCPReadAccess);
    ORV3CompteDataArea area;
    area.ReadFrom(stream, 512, static_cast<std::uint32_t>(size));
    EXPECT_EQ(shortMap.Maps(), 1);
    EXPECT_TRUE(area.LostFileBytes());
    EXPECT_EQ(area.data()[size - 1], 0);
}
