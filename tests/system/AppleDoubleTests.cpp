/*
 * Checks that single entries of an AppleDouble file can be read and replaced, by writing exact
 * bytes to a temporary folder and comparing what comes back. AppleDoubleImage builds those bytes:
 * a 26-byte header, 12 bytes per descriptor (id, offset and length, big-endian), then the data.
 * The tests patch and predict bytes with that arithmetic, so adding or reordering entries in an
 * image moves the indices used further down.
 */
#include "system/AppleDouble.h"

#include "system/FileSystem.h"
#include "tests/system/AppleDoubleTestSupport.h"
#include "tests/system/ByteVectorTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/PeakResidentSupport.h"

namespace fs = std::filesystem;

namespace {

// Gives the ids in descriptor order. An image that ParseAppleDouble refuses yields an empty list,
// just like one without entries.
std::vector<uint32_t> EntryIds(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this line from being parsed as a
    // function declaration.
    const ByteVector image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> ids;
    if (const auto descriptors = ParseAppleDouble(image))
        for (const auto& d : *descriptors)
            ids.push_back(d.id);
    return ids;
}

}  // namespace

using AppleDoubleTest = TemporaryFolderTest;

TEST_F(AppleDoubleTest, ReadingRefusesEntriesOutsideTheFile)
{
    const std::string good = AppleDoubleImage({{9, std::string(32, 'F')}, {2, "fork"}});
    // The good image has 86 bytes: the data starts at 50 and the fork takes 82 to 85. With a
    // length of 100 the fork would end at 182.
    std::string pastTheEnd = good;
    pastTheEnd[26 + 12 + 11] = 100;  // the fork's length runs past the end
    std::string tooManyEntries = good;
    // Byte 25 is the low byte of the entry count; 40 descriptors would need 26 + 480 = 506 bytes.
    tooManyEntries[25] = 40;
    std::string wrongMagic = good;
    wrongMagic[3] = 0;

    const struct {
        const char* what;
        std::string image;
        bool readable;
    } cases[] = {
        {"good", good, true},
        {"entry past the end", pastTheEnd, false},
        {"more descriptors than bytes", tooManyEntries, false},
        {"wrong magic", wrongMagic, false},
        {"cut header", good.substr(0, 20), false},
    };
    for (const auto& c : cases) {
        Write(root / "._doc", c.image);
        EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 2).has_value(), c.readable) << c.what;
    }
    Write(root / "._doc", good);
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 2), ByteVectorOf("fork"));
    // An absent entry and an absent file both give nullopt, as the refused images do, so the
    // result alone does not tell which it was.
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 3), std::nullopt);
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._missing", 2), std::nullopt);
}

TEST_F(AppleDoubleTest, ReadingAnEntryReadsThatEntryAloneWhateverTheFilesSize)
{
    // The Finder info first, then a resource fork declared as 3 GB of which
    // nothing is written (a sparse file).
    std::string image = AppleDoubleImage({{9, std::string(32, 'F')}, {2, ""}});
    const std::uint32_t fork = std::uint32_t(3) << 30;
    // Puts C0 00 00 00 in bytes 46 to 49, the second descriptor's length, to match the size the
    // file is extended to.
    for (int i = 0; i < 4; ++i)
        image[26 + 12 + 8 + i] = static_cast<char>((fork >> (24 - 8 * i)) & 0xFF);
    Write(root / "._doc", image);
    fs::resize_file(root / "._doc", image.size() + fork);

    // Without the reset, a higher peak left by earlier work could hide a large read made here.
    ResetPeakResident();
    const std::size_t start = PeakResidentBytes();
    ASSERT_GT(start, 0u);
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 9), ByteVectorOf(std::string(32, 'F')));
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 3), std::nullopt);
    EXPECT_LT(PeakResidentBytes(), start + (std::size_t(100) << 20));
}

TEST_F(AppleDoubleTest, AnEntryOfTheSameLengthIsPatchedWhereItStands)
{
    // A comment entry (4) before the Finder info: nothing may move, since the
    // Finder info's tail may give absolute offsets.
    const std::string tail = "xattr data at fixed offsets";
    const std::string before = AppleDoubleImage({{4, "note"}, {9, std::string(32, '\0') + tail}, {2, "fork"}});
    Write(root / "._doc", before);
    ByteVector info = *ReadAppleDoubleEntry(root / "._doc", 9);
    info[0] = 'C';
    ASSERT_EQ(WriteAppleDoubleEntry(root / "._doc", 9, info), kFileNoError);
    std::string expected = before;
    // Three descriptors end at 62 and the note takes 4 bytes, so the Finder info starts at 66.
    // Comparing the whole file also shows that the order 4, 9, 2 was kept.
    expected[26 + 3 * 12 + 4] = 'C';
    EXPECT_EQ(Read(root / "._doc"), expected);
}

TEST_F(AppleDoubleTest, OtherChangesLayTheEntriesOutAgainKeepingEveryOther)
{
    Write(root / "._doc", AppleDoubleImage({{2, "old fork"}, {4, "note"}, {9, std::string(32, 'F')}}));
    ASSERT_EQ(WriteAppleDoubleEntry(root / "._doc", 2, ByteVectorOf("a longer fork")), kFileNoError);
    // The new layout puts the Finder info first and the fork last, whatever the order before.
    EXPECT_EQ(EntryIds(root / "._doc"), (std::vector<uint32_t>{9, 4, 2}));
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 2), ByteVectorOf("a longer fork"));
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 4), ByteVectorOf("note"));
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 9), ByteVectorOf(std::string(32, 'F')));

    // An emptied fork stays as an empty entry beside the Finder info.
    ASSERT_EQ(WriteAppleDoubleEntry(root / "._doc", 2, {}), kFileNoError);
    // The entry must be present with no bytes; nullopt would not compare equal.
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 2), ByteVector{});
    EXPECT_EQ(ReadAppleDoubleEntry(root / "._doc", 4), ByteVectorOf("note"));
}

TEST_F(AppleDoubleTest, AFileLeftWithNothingIsRemovedAndAnUnreadableOneIsNeverWrittenOver)
{
    ASSERT_EQ(WriteAppleDoubleEntry(root / "._new", 2, {}), kFileNoError);
    EXPECT_FALSE(fs::exists(root / "._new"));
    ASSERT_EQ(WriteAppleDoubleEntry(root / "._new", 2, ByteVectorOf("fork")), kFileNoError);
    EXPECT_EQ(EntryIds(root / "._new"), std::vector<uint32_t>{2});
    // Here the fork is the only entry, so emptying it removes the file.
    ASSERT_EQ(WriteAppleDoubleEntry(root / "._new", 2, {}), kFileNoError);
    EXPECT_FALSE(fs::exists(root / "._new"));

    Write(root / "._odd", "not an AppleDouble file");
    EXPECT_EQ(WriteAppleDoubleEntry(root / "._odd", 2, ByteVectorOf("fork")), kFileIOError);
    EXPECT_EQ(Read(root / "._odd"), "not an AppleDouble file");
    // The refused write must leave no additional file behind either.
    EXPECT_EQ(Names(root), std::vector<std::string>{"._odd"});
}
