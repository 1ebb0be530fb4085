/*
 * Writes archives and extracts them in a temporary folder, checking names, contents and what is
 * left on disk after a refusal. The ordinary path zips a folder flat, extracts it and reads single
 * entries back. The other tests use archives made by StoredZip, so that entries can carry names,
 * links, damage or sizes that must be refused. Results are checked on both sides: the value
 * returned and the files present afterwards.
 */
#include "system/Zip.h"

#include "tests/system/FileSystemTestSupport.h"

namespace fs = std::filesystem;

using ZipTest = TemporaryFolderTest;

TEST_F(ZipTest, AFolderTreeIsZippedFlatAndExtractedWhole)
{
    const fs::path source = root / "Λογαριασμοί";
    fs::create_directories(source / "sous-dossier");
    // The mixed line ending must come back byte for byte, so no text conversion may take place on
    // the way.
    Write(source / "relevé.txt", "ligne 1\r\nligne 2");
    Write(source / ".caché", "hidden");
    Write(source / "sous-dossier" / "Σημειώσεις.csv", std::string(100000, 'x'));

    const fs::path archive = source / "archive.zip";  // inside the folder: left out of itself
    ASSERT_TRUE(ZipFolderFlat(source, archive));
    ASSERT_TRUE(UnzipArchive(archive, root / "out", false));
    // The hidden file is included, the file from the subfolder sits at the top level, and neither
    // the subfolder nor the archive appears.
    EXPECT_EQ(Names(root / "out"), (std::vector<std::string>{".caché", "relevé.txt", "Σημειώσεις.csv"}));
    EXPECT_EQ(Read(root / "out" / "relevé.txt"), "ligne 1\r\nligne 2");
    EXPECT_EQ(Read(root / "out" / "Σημειώσεις.csv"), std::string(100000, 'x'));

    ASSERT_TRUE(ZipOneFile(source / "relevé.txt", root / "one.zip"));
    EXPECT_EQ(ReadZipEntry(root / "one.zip", "relevé.txt"),
              std::optional(std::vector<unsigned char>{'l', 'i', 'g', 'n', 'e', ' ', '1', '\r', '\n', 'l', 'i', 'g',
                                                       'n', 'e', ' ', '2'}));
    EXPECT_FALSE(ReadZipEntry(root / "one.zip", "missing"));
}

TEST_F(ZipTest, TwoFilesOfOneNameCannotBeZippedFlat)
{
    fs::create_directories(root / "src" / "a");
    Write(root / "src" / "x", "1");
    Write(root / "src" / "a" / "x", "2");
    // Flattening drops the folders, so src/x and src/a/x would both become the entry x.
    EXPECT_FALSE(ZipFolderFlat(root / "src", root / "out.zip"));
    EXPECT_FALSE(fs::exists(root / "out.zip"));
    EXPECT_EQ(Names(root), std::vector<std::string>{"src"});  // no temporary archive left
}

TEST_F(ZipTest, EntriesThatClimbOutOrAreAbsoluteRefuseTheWholeArchive)
{
    // "a/../../x" goes down one level and up two, so looking only at the start of a name would
    // miss it. Backslashes and drive letters are refused too, although Linux gives them no special
    // meaning.
    for (const char* bad : {"../x", "a/../../x", "/tmp/orv-absolute", "..\\x", "C:/x"}) {
        const fs::path archive = root / "bad.zip";
        Write(archive, StoredZip({{"good.txt", "fine"}, {bad, "evil"}}));
        EXPECT_FALSE(UnzipArchive(archive, root / "dest", true)) << bad;
        // The good entry comes first, so its absence shows that the names are checked before
        // anything is written.
        EXPECT_FALSE(fs::exists(root / "dest" / "good.txt")) << bad;
        EXPECT_FALSE(fs::exists(root / "x")) << bad;
    }
    EXPECT_FALSE(fs::exists("/tmp/orv-absolute"));
}

TEST_F(ZipTest, ALinkInsideTheDestinationIsNeverFollowed)
{
    fs::create_directories(root / "outside");
    fs::create_directories(root / "dest");
    // The two links test different places: this one is a folder on the way to an entry, the next
    // stands where the entry itself goes.
    fs::create_directory_symlink(root / "outside", root / "dest" / "link");
    Write(root / "outside" / "target", "precious");
    fs::create_symlink(root / "outside" / "target", root / "dest" / "file");

    Write(root / "a.zip", StoredZip({{"link/evil", "evil"}, {"file", "replaced"}}));
    // The result is false because of link/evil, yet the other entry is still extracted, unlike
    // with names that climb out.
    EXPECT_FALSE(UnzipArchive(root / "a.zip", root / "dest", true));
    EXPECT_EQ(Names(root / "outside"), std::vector<std::string>{"target"});
    EXPECT_EQ(Read(root / "outside" / "target"), "precious");
    // The link standing where a file goes is replaced by the file itself.
    EXPECT_FALSE(fs::is_symlink(root / "dest" / "file"));
    EXPECT_EQ(Read(root / "dest" / "file"), "replaced");
}

TEST_F(ZipTest, ExistingFilesAreKeptUnlessReplacingIsAsked)
{
    Write(root / "a.zip", StoredZip({{"dir/", ""}, {"dir/f", "new"}, {"g", "g"}}));
    fs::create_directories(root / "dest" / "dir");
    Write(root / "dest" / "dir" / "f", "old");
    // A file kept back makes the result false, but the remaining entries are still written, as g
    // shows.
    EXPECT_FALSE(UnzipArchive(root / "a.zip", root / "dest", false));
    EXPECT_EQ(Read(root / "dest" / "dir" / "f"), "old");
    EXPECT_EQ(Read(root / "dest" / "g"), "g");
    EXPECT_TRUE(UnzipArchive(root / "a.zip", root / "dest", true));
    EXPECT_EQ(Read(root / "dest" / "dir" / "f"), "new");
}

TEST_F(ZipTest, DamagedOrMissingArchivesAreRefused)
{
    std::string archive = StoredZip({{"f", "content"}});
    // This needs the content to lie uncompressed in the archive, so that it can be found. Only one
    // letter changes, so the length still agrees.
    archive[archive.find("content")] = 'C';  // the CRC no longer matches
    Write(root / "damaged.zip", archive);
    EXPECT_FALSE(ReadZipEntry(root / "damaged.zip", "f"));
    EXPECT_FALSE(UnzipArchive(root / "damaged.zip", root / "dest", true));
    // The failure must not leave the damaged content behind under the entry's name.
    EXPECT_FALSE(fs::exists(root / "dest" / "f"));

    Write(root / "text.zip", "not a zip");
    EXPECT_FALSE(UnzipArchive(root / "text.zip", root / "dest", true));
    EXPECT_FALSE(UnzipArchive(root / "missing.zip", root / "dest", true));
}

TEST_F(ZipTest, AnEntryPastTheLimitIsRefusedAndSaysSo)
{
    Write(root / "a.zip", StoredZip({{"petit.txt", std::string(50, 'p')}, {"grand.txt", std::string(51, 'g')}}));
    const struct {
        const char* entry;
        // The limit is inclusive: 50 bytes pass at 50 and 51 do not. Zero means that no bytes are
        // allowed, not that there is no limit.
        std::size_t limit;
        ZipEntryFailure failure;
        bool read;
    } cases[] = {
        {"petit.txt", 50, ZipEntryFailure::None, true},     {"grand.txt", 50, ZipEntryFailure::TooLarge, false},
        {"grand.txt", 51, ZipEntryFailure::None, true},     {"absent.txt", 50, ZipEntryFailure::Missing, false},
        {"grand.txt", 0, ZipEntryFailure::TooLarge, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " within " << c.limit);
        // Starts at a value no row expects, so the call must set it each time, including to None
        // on success.
        ZipEntryFailure failure = ZipEntryFailure::Unreadable;
        const auto bytes = ReadZipEntry(root / "a.zip", c.entry, &failure, c.limit);
        EXPECT_EQ(bytes.has_value(), c.read);
        EXPECT_EQ(failure, c.failure);
    }
    Write(root / "b.zip", "not an archive");
    // Here the start value is None, so Unreadable can only come from the call.
    ZipEntryFailure failure = ZipEntryFailure::None;
    EXPECT_FALSE(ReadZipEntry(root / "b.zip", "petit.txt", &failure));
    EXPECT_EQ(failure, ZipEntryFailure::Unreadable);
}
