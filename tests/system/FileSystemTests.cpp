/*
 * Checks the file layer against real files in a temporary folder: type and creator codes, side
 * files, copying and moving, listing, atomic writes, stale temporaries, document locks and raw
 * channels. A document's extra data sits beside it, in "name.rsrc", "._name" and ".name.lock", so
 * many tests compare the sorted names of the whole folder, which also exposes a side file or
 * temporary left by mistake. Expected results are mostly error codes together with the bytes on
 * disk, since a refused operation must also leave its files as they were.
 */
#include "system/FileSystem.h"

#include "system/AppleDouble.h"
#include "system/SaveFile.h"
#include "tests/system/AppleDoubleTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

#include <QLockFile>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string EntryText(const std::optional<std::vector<unsigned char>>& bytes)
{
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

}  // namespace

using FileSystemTest = TemporaryFolderTest;

TEST_F(FileSystemTest, TypeCodesComeFromTheExtensionThenTheContent)
{
    // The first five names have empty content, so their extension alone must decide, in either
    // case of letters ("groupe.GRP"). The others have no extension and are judged by their first
    // bytes. The binary sample is given its length of 3 because its leading zero byte would
    // otherwise end the string at once.
    const struct {
        const char* name;
        std::string content;
        uint32_t type;
    } cases[] = {
        {"compte.cpt", "", 'CPT3'},
        {"groupe.GRP", "", 'SOC3'},
        {"groupe.soc", "", 'SOC3'},
        {"releve.qif", "", 'TEXT'},
        {"export.xmd", "", 'XMDF'},
        {"facture", "%PDF-1.4\n", 'PDF '},
        {"notes", "Ligne 1\r\nLigne 2\n", 'TEXT'},
        {"data", "<?xml version=\"1.0\"?>", 'XML '},
        {"binary", std::string("\x00\x01\x02", 3), 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        Write(root / c.name, c.content);
        EXPECT_EQ(FileTypeCode(root / c.name), c.type) << c.name;
        // None of these files has a companion holding a creator, and neither name nor content
        // supplies one, so the code is 0.
        EXPECT_EQ(FileCreatorCode(root / c.name), 0u) << c.name;
    }
    EXPECT_EQ(FileTypeCode(root / "missing.cpt"), 0u);
}

TEST_F(FileSystemTest, FinderInfoIsWrittenBesideTheFileAndKeepsTheOtherEntries)
{
    const fs::path doc = root / "Compte";
    Write(doc, "data");
    // Entry 2 is the resource fork. The image has no Finder info, entry 9, so setting the type has
    // to add that entry while carrying the fork over.
    Write(AppleDoublePath(doc), AppleDoubleImage({{2, "RSRC-FORK"}}));

    ASSERT_EQ(SetFileTypeCode(doc, 'CPT3'), kFileNoError);
    ASSERT_EQ(SetFileCreatorCode(doc, 'OrvA'), kFileNoError);
    // Read after both calls, this also shows that setting the creator did not wipe the type set
    // just before it. The cast is there because a literal such as 'CPT3' is an int while the
    // function returns an unsigned value.
    EXPECT_EQ(FileTypeCode(doc), uint32_t('CPT3'));
    EXPECT_EQ(FileCreatorCode(doc), uint32_t('OrvA'));
    EXPECT_EQ(EntryText(ReadAppleDoubleEntry(AppleDoublePath(doc), 2)), "RSRC-FORK");
    EXPECT_EQ(Read(doc), "data");

    // A Finder info entry longer than 32 bytes is patched where it stands.
    const fs::path other = root / "Autre";
    Write(other, "x");
    Write(AppleDoublePath(other), AppleDoubleImage({{9, std::string(32, '\0') + "TAIL"}, {2, "FORK"}}));
    ASSERT_EQ(SetFileTypeCode(other, 'SOC3'), kFileNoError);
    EXPECT_EQ(FileTypeCode(other), uint32_t('SOC3'));
    EXPECT_EQ(EntryText(ReadAppleDoubleEntry(AppleDoublePath(other), 9)).substr(32), "TAIL");
    EXPECT_EQ(EntryText(ReadAppleDoubleEntry(AppleDoublePath(other), 2)), "FORK");
}

TEST_F(FileSystemTest, ACodeTheNameAlreadyGivesWritesNothing)
{
    Write(root / "export.txt", "a");
    EXPECT_EQ(SetFileTypeCode(root / "export.txt", 'TEXT'), kFileNoError);
    EXPECT_FALSE(fs::exists(AppleDoublePath(root / "export.txt")));
    // A file that does not exist is reported as such, and does not count as a code with nothing to
    // write.
    EXPECT_EQ(SetFileTypeCode(root / "missing", 'TEXT'), kFileNotFoundError);
}

TEST_F(FileSystemTest, AnUnreadableAppleDoubleIsNeverOverwritten)
{
    Write(root / "doc", "x");
    Write(AppleDoublePath(root / "doc"), "not an AppleDouble file");
    // The companion cannot be parsed, so its entries could not be carried into a new one. The call
    // has to fail and leave the bytes alone.
    EXPECT_NE(SetFileTypeCode(root / "doc", 'CPT3'), kFileNoError);
    EXPECT_EQ(Read(AppleDoublePath(root / "doc")), "not an AppleDouble file");
}

TEST_F(FileSystemTest, CompanionsTravelWithTheirDocument)
{
    const fs::path doc = root / "Compte.cpt";
    Write(doc, "data");
    Write(ResourceForkPath(doc), "fork");
    Write(AppleDoublePath(doc), AppleDoubleImage({{2, "mac"}}));

    ASSERT_EQ(CopyItem(doc, root / "Copie.cpt"), kFileNoError);
    EXPECT_EQ(Read(root / "Copie.cpt"), "data");
    EXPECT_EQ(Read(root / "Copie.cpt.rsrc"), "fork");
    EXPECT_TRUE(fs::exists(root / "._Copie.cpt"));

    ASSERT_EQ(MoveItem(root / "Copie.cpt", root / "Déplacé.cpt"), kFileNoError);
    // Both side files follow the move and nothing named "Copie" remains, while the original and
    // its two companions are untouched.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"._Compte.cpt", "._Déplacé.cpt", "Compte.cpt", "Compte.cpt.rsrc",
                                                     "Déplacé.cpt", "Déplacé.cpt.rsrc"}));

    ASSERT_EQ(DeleteItem(root / "Déplacé.cpt"), kFileNoError);
    EXPECT_EQ(Names(root), (std::vector<std::string>{"._Compte.cpt", "Compte.cpt", "Compte.cpt.rsrc"}));
    // The first deletion took the document and its side files together, so a second one finds
    // nothing and says so.
    EXPECT_EQ(DeleteItem(root / "Déplacé.cpt"), kFileNotFoundError);
}

TEST_F(FileSystemTest, ACopyOrMoveNeverReplacesAnythingOfTheTarget)
{
    Write(root / "a", "A");
    Write(root / "b", "B");
    Write(root / "c.rsrc", "stale fork");  // a fork left without its document
    EXPECT_EQ(CopyItem(root / "a", root / "b"), kFileDuplicateNameError);
    // "c" itself does not exist, but "c.rsrc" does. A copy made there would pick up "stale fork"
    // as its own fork, so a side file alone is enough to refuse the target.
    EXPECT_EQ(CopyItem(root / "a", root / "c"), kFileDuplicateNameError);
    EXPECT_EQ(MoveItem(root / "a", root / "b"), kFileDuplicateNameError);
    EXPECT_EQ(Read(root / "a"), "A");
    EXPECT_EQ(Read(root / "b"), "B");
    EXPECT_FALSE(fs::exists(root / "c"));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"a", "b", "c.rsrc"}));  // no temporary file left
}

TEST_F(FileSystemTest, ReplaceTakesTheReplacementsCompanionsAndDropsTheOldOnes)
{
    Write(root / "doc", "old");
    Write(ResourceForkPath(root / "doc"), "old fork");
    Write(AppleDoublePath(root / "doc"), AppleDoubleImage({{2, "old"}}));
    Write(root / "new", "new");
    Write(ResourceForkPath(root / "new"), "new fork");

    ASSERT_EQ(ReplaceItem(root / "doc", root / "new"), kFileNoError);
    // "new" has a fork but no "._new", so the old "._doc" must go and not be left to describe the
    // new content. The replacement is moved, not copied: neither "new" nor "new.rsrc" remains.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"doc", "doc.rsrc"}));
    EXPECT_EQ(Read(root / "doc"), "new");
    EXPECT_EQ(Read(root / "doc.rsrc"), "new fork");
}

TEST_F(FileSystemTest, ListingLeavesOutCompanionsOfPresentItems)
{
    Write(root / "doc", "");
    Write(root / "doc.rsrc", "");
    Write(root / "._doc", "");
    Write(root / ".doc.lock", "");
    // There is no "Tiers" beside it, so the file is listed as an item. The three side files of
    // "doc" are left out because "doc" is there.
    Write(root / "Tiers.rsrc", "");  // a side file of its own
    fs::create_directory(root / "dossier");
    const auto items = ListFolder(root);
    ASSERT_TRUE(items);
    std::vector<std::string> names;
    for (const auto& item : *items)
        names.push_back(item.path.filename().string() + (item.isFolder ? "/" : ""));
    // Sorted by bytes, the capital "T" comes before the small letters; the "/" added above tells
    // folders from files.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Tiers.rsrc", "doc", "dossier/"}));
    // A folder that cannot be read gives no list at all, which a caller can tell from an empty
    // list.
    EXPECT_FALSE(ListFolder(root / "missing"));
}

// A folder lists its items by name, whatever order they were made in and
// whatever order the file system keeps them in (tmpfs gives the newest first).
TEST_F(FileSystemTest, AFolderListsItsItemsInTheOrderOfTheirNames)
{
    std::vector<std::string> made;
    // 7 and 24 share no factor, so the 24 steps give each letter from "a" to "x" once, in the
    // order a, h, o, v, e and so on. The files are thus made in neither rising nor falling order.
    for (int at = 0; at < 24; ++at)
        made.push_back("Compte " + std::string(1, static_cast<char>('a' + (at * 7) % 24)));
    for (const std::string& name : made)
        Write(root / name, "");
    fs::create_directory(root / "Comptes");
    const auto items = ListFolder(root);
    ASSERT_TRUE(items);
    std::vector<std::string> names;
    for (const auto& item : *items)
        names.push_back(item.path.filename().string());
    std::vector<std::string> expected = made;
    // A space sorts before "s", so by bytes "Comptes" follows all the "Compte x" names. An order
    // that ignored spaces would put it among them.
    expected.push_back("Comptes");
    std::sort(expected.begin(), expected.end());
    // The listing is compared as it came: sorting `names` first would hide the very order under
    // test.
    EXPECT_EQ(names, expected);
}

TEST_F(FileSystemTest, HiddenItemsAndPackages)
{
    Write(root / "visible", "");
    Write(root / ".cache", "");
    fs::create_directory(root / "Modèle");

    EXPECT_FALSE(IsHiddenItem(root / "visible"));
    EXPECT_TRUE(IsHiddenItem(root / ".cache"));
    ASSERT_EQ(SetHiddenItem(root / "visible", true), kFileNoError);
    EXPECT_TRUE(IsHiddenItem(root / "visible"));
    // Hiding an item whose name has no leading dot is done by a line in the folder's ".hidden"
    // file, so the item keeps its name.
    EXPECT_EQ(Read(root / ".hidden"), "visible\n");
    ASSERT_EQ(SetHiddenItem(root / "visible", false), kFileNoError);
    EXPECT_FALSE(IsHiddenItem(root / "visible"));
    // Here the name itself hides the item, and no change to ".hidden" could show it again, so the
    // call is refused.
    EXPECT_EQ(SetHiddenItem(root / ".cache", false), kFilePermissionError);

    EXPECT_FALSE(IsPackageFolder(root / "Modèle"));
    ASSERT_EQ(SetPackageFolder(root / "Modèle", true), kFileNoError);
    EXPECT_TRUE(IsPackageFolder(root / "Modèle"));
    ASSERT_EQ(SetPackageFolder(root / "Modèle", false), kFileNoError);
    EXPECT_FALSE(IsPackageFolder(root / "Modèle"));
    // "visible" exists but is a plain file; the call looks for a folder and reports none found.
    EXPECT_EQ(SetPackageFolder(root / "visible", true), kFileNotFoundError);
}

TEST_F(FileSystemTest, AtomicWritesReplaceWholeAndLeaveNothingBehind)
{
    const fs::path file = root / "prefs";
    // The old content is longer than the new on purpose: writing over it in place without cutting
    // it would leave a tail after "new".
    Write(file, "old content that is longer");
    // The replacement is a new file, so the group's read permission survives only if the mode is
    // carried over from the old one.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(WriteFileAtomically(file, "new", 3), kFileNoError);
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(root), std::vector<std::string>{"prefs"});
    EXPECT_NE(WriteFileAtomically(root / "missing" / "x", "a", 1), kFileNoError);
}

// The removal of several files' temporaries at once, one reading of each
// folder, leaves each folder as the removal of each file's alone does.
TEST_F(FileSystemTest, StaleTemporariesOfSeveralFilesGoAsThoseOfEachAlone)
{
    // Of these 12 names 5 must go: the temporaries of A, A.rsrc and B.cut, and those of B.cut's
    // copies 2 and 17. The 7 others are near misses, such as the copy number "02" with its leading
    // zero, a name without the first dot, one with ".bak" after it, or one belonging to a file
    // that was not asked for.
    const std::vector<std::string> planted = {
        ".A.tmp-Ab12Cd",   ".A.rsrc.tmp-x9Y8z7", ".A.2.tmp-Ab12Cd",  ".B.cut.tmp-QQQQQQ", ".B.cut.2.tmp-Ab12Cd",
        ".B.cut.17.tmp-Zz09aB", ".B.cut.02.tmp-Ab12Cd", ".B.tmp-Ab12C", ".C.tmp-Ab12Cd", "A.tmp-Ab12Cd",
        ".A.tmp-Ab12Cd.bak", ".A.cut.2.tmp-Ab12Cd"};
    // The flag asks for the temporaries of numbered copies. A is listed twice to show that a
    // repeated request, with nothing left to remove, is still no error.
    const std::vector<std::pair<std::string, bool>> files = {
        {"A", false}, {"A.rsrc", false}, {"B.cut", false}, {"B.cut", true}, {"A", false}};
    // The same names are planted in two trees: those under "each" are cleared file by file in the
    // loop, those directly under the root by one call afterwards, and the results are then
    // compared.
    const fs::path each = root / "each";
    std::vector<StaleTemporariesOf> together;
    for (const char* folder : {"one", "two"}) {
        fs::create_directories(each / folder);
        fs::create_directories(root / folder);
        for (const std::string& name : planted) {
            Write(each / folder / name, "left");
            Write(root / folder / name, "left");
        }
        for (const auto& [name, numbered] : files) {
            const fs::path alone = each / folder / name;
            ASSERT_EQ(numbered ? RemoveStaleTemporariesOfNumberedCopies(alone) : RemoveStaleTemporaries(alone),
                      kFileNoError);
            together.push_back({root / folder / name, numbered});
        }
    }
    // A folder of a temporary's name is not one.
    fs::create_directories(root / "one" / ".A.tmp-Dir123");
    ASSERT_EQ(RemoveStaleTemporaries(together), kFileNoError);
    EXPECT_TRUE(fs::is_directory(root / "one" / ".A.tmp-Dir123"));
    // The folder was planted in one tree alone, so it has to go before the names are compared.
    fs::remove(root / "one" / ".A.tmp-Dir123");
    for (const char* folder : {"one", "two"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(Names(each / folder), Names(root / folder));
        EXPECT_EQ(7u, Names(root / folder).size());
    }
    const std::vector<StaleTemporariesOf> missing = {{root / "missing" / "A", false}};
    EXPECT_NE(RemoveStaleTemporaries(missing), kFileNoError);
}

TEST_F(FileSystemTest, AWholeFileWriteThatFailsMidwayLeavesTheOldBytes)
{
    const fs::path file = root / "export.csv";
    const std::string old(1000, 'o');
    Write(file, old);
    const std::string big(64 * 1024, 'n');
    {
        // The scope ends before the checks and before the SaveFile blocks below, which need a disk
        // without the limit.
        FileFaultsScope fullDisk;
        fullDisk.LimitSize(4096);
        EXPECT_NE(WriteFileAtomically(file, big.data(), big.size()), kFileNoError);
    }
    EXPECT_EQ(Read(file), old);
    EXPECT_EQ(Names(root), std::vector<std::string>{"export.csv"});

    // The same written piece by piece: nothing moves until Commit, and a
    // discarded content leaves no trace.
    {
        SaveFile save(file);
        ASSERT_EQ(save.Open(), kFileNoError);
        std::size_t moved = 0;
        ASSERT_EQ(WriteFileChannel(save.Descriptor(), "piece", 5, &moved), kFileNoError);
        EXPECT_EQ(Read(file), old);
        save.Discard();
        EXPECT_FALSE(save.IsOpen());
    }
    EXPECT_EQ(Read(file), old);
    EXPECT_EQ(Names(root), std::vector<std::string>{"export.csv"});
    {
        SaveFile save(file);
        ASSERT_EQ(save.Open(), kFileNoError);
        std::size_t moved = 0;
        ASSERT_EQ(WriteFileChannel(save.Descriptor(), "piece", 5, &moved), kFileNoError);
        ASSERT_EQ(save.Commit(), kFileNoError);
    }
    EXPECT_EQ(Read(file), "piece");
    EXPECT_EQ(Names(root), std::vector<std::string>{"export.csv"});
}

// A process killed between making its lock file and writing itself in
// leaves an empty one, which must not keep the document locked for ever.
TEST_F(FileSystemTest, ALockFileThatNamesNoHolderIsTakenOver)
{
    const fs::path doc = root / "Compte";
    Write(doc, "data");
    // The second sample has lines but no process number in them, and must count as naming nobody
    // just like the empty file.
    for (const std::string& left : {std::string(), std::string("\n\n")}) {
        Write(LockFilePath(doc), left);
        DocumentLock lock(doc);
        EXPECT_EQ(lock.TryLock(), DocumentLock::Outcome::Acquired);
        ASSERT_TRUE(lock.CurrentHolder());
        // A positive process number shows that taking the lock also wrote the holder into the
        // file.
        EXPECT_GT(lock.CurrentHolder()->processId, 0);
    }
}

TEST_F(FileSystemTest, ADocumentLockIsExclusiveAndSaysWhoHoldsIt)
{
    const fs::path doc = root / "Groupe.soc";
    Write(doc, "");
    DocumentLock first(doc);
    DocumentLock second(doc);
    ASSERT_EQ(first.TryLock(), DocumentLock::Outcome::Acquired);
    // Both locks belong to this process, so exclusion cannot rest on comparing process numbers: a
    // second lock on the same document is refused even to its own process.
    EXPECT_EQ(second.TryLock(), DocumentLock::Outcome::HeldByOther);
    const auto holder = second.CurrentHolder();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->processId, ::getpid());
    EXPECT_GT(holder->since, 0);
    first.Unlock();
    EXPECT_FALSE(fs::exists(LockFilePath(doc)));
    EXPECT_EQ(second.TryLock(), DocumentLock::Outcome::Acquired);
    // With no folder to put the lock file in, the outcome is Unavailable, distinct from a lock
    // held by someone else.
    EXPECT_EQ(DocumentLock(root / "missing" / "doc").TryLock(), DocumentLock::Outcome::Unavailable);
}

// Any reader of lock files (another instance of the program among them)
// must read a lock this one holds as a live holder's: its file says what
// Qt's lock files say for this process, byte for byte.
TEST_F(FileSystemTest, ADocumentLockFileReadsAsALiveHoldersLockFile)
{
    const fs::path doc = root / "Compte";
    Write(doc, "data");
    // Qt writes the process number and the application and host names into its lock file, so the
    // reference must come from this same process for the bytes to match.
    QLockFile reference(QString::fromStdString((root / "reference.lock").string()));
    ASSERT_TRUE(reference.tryLock(0));
    DocumentLock lock(doc);
    ASSERT_EQ(lock.TryLock(), DocumentLock::Outcome::Acquired);
    EXPECT_EQ(Read(LockFilePath(doc)), Read(root / "reference.lock"));
    QLockFile other(QString::fromStdString(LockFilePath(doc).string()));
    EXPECT_FALSE(other.tryLock(0));
    // LockFailedError is Qt's answer for a lock held by another. Had it judged the file stale, it
    // would have removed it and taken the lock.
    EXPECT_EQ(other.error(), QLockFile::LockFailedError);
    lock.Unlock();
    EXPECT_FALSE(fs::exists(LockFilePath(doc)));
    EXPECT_FALSE(lock.IsLocked());
}

TEST_F(FileSystemTest, FileChannelsReportShortReadsAndErrors)
{
    Write(root / "f", "abc");
    int fd = -1;
    ASSERT_EQ(OpenFileChannel(root / "f", kFileChannelRead, &fd), kFileNoError);
    char buffer[8] = {};
    std::size_t moved = 0;
    // Eight bytes are asked for and three exist. Reaching the end of the file is no error, so a
    // caller has to look at `moved` to learn how much of the buffer was filled.
    EXPECT_EQ(ReadFileChannel(fd, buffer, sizeof buffer, &moved), kFileNoError);
    EXPECT_EQ(moved, 3u);
    // The channel was opened for reading, so the write must be reported as failed.
    EXPECT_NE(WriteFileChannel(fd, "x", 1, &moved), kFileNoError);
    EXPECT_EQ(CloseFileChannel(fd, false), kFileNoError);
    EXPECT_EQ(OpenFileChannel(root / "missing", kFileChannelRead, &fd), kFileNotFoundError);
    // A folder is refused with the same code as a missing file, although the path exists.
    EXPECT_EQ(OpenFileChannel(root, kFileChannelRead, &fd), kFileNotFoundError);
}
