/*
 * Breaks file operations at chosen steps and checks what is left on disk. A FaultyFileAccess is
 * handed straight to a SaveFile or asked for a mapping, while a FileFaultsScope becomes the
 * calling thread's current access for as long as it lives, so functions that take no access
 * argument meet it too. Faults are placed by count, hence the tests depend on how many steps an
 * operation makes.
 */
#include "system/FileAccess.h"

#include "system/AppleDouble.h"
#include "system/FileMapping.h"
#include "system/FileSystem.h"
#include "system/SaveFile.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/system/FileSystemTestSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

namespace fs = std::filesystem;

namespace {

using FileAccessTest = TemporaryFolderTest;

// A whole-file write of "new content" over "old" in two pieces, through a
// SaveFile on `access`: 0 or the code of the first failure.
int ReplaceInPieces(const fs::path& file, FileAccess& access)
{
    // An early return leaves `save` uncommitted, and its end of life then drops the temporary; the
    // cases below where the process survives count on that.
    SaveFile save(file, access);
    if (const int err = save.Open())
        return err;
    std::size_t moved = 0;
    for (const std::string piece : {"new ", "content"})
        if (const int err = access.Write(save.Descriptor(), piece.data(), piece.size(), &moved))
            return err;
    return save.Commit();
}

TEST_F(FileAccessTest, EachFaultOfAReplacementLeavesTheOldFileAndIsReported)
{
    // `at` counts the steps a fault applies to. The pieces are "new " and "content", so stopping
    // at the first write leaves an empty temporary, stopping at the second leaves "new ", and
    // tearing the second after 3 bytes leaves "new " plus "con".
    const struct {
        FileFault fault;
        int at;
        bool dies;
        std::string tornPiece;  // what the temporary holds when the process died
    } cases[] = {
        {FileFault::Stop, 1, true, ""},     {FileFault::Stop, 2, true, "new "},  {FileFault::Tear, 2, true, "new con"},
        {FileFault::NoSpace, 2, false, ""}, {FileFault::FailSync, 1, false, ""}, {FileFault::FailRename, 1, false, ""},
    };
    const fs::path file = root / "prefs";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " " << c.at);
        fs::remove_all(root);
        fs::create_directories(root);
        Write(file, "old");
        FaultyFileAccess access(c.fault, c.at);
        access.TearAfter(3);
        if (c.dies) {
            EXPECT_THROW(ReplaceInPieces(file, access), SimulatedCrash);
            EXPECT_TRUE(access.Crashed());
            // A dead process removes nothing: its temporary stays, beside
            // the untouched file.
            const auto names = Names(root);
            // names[0] is the temporary because Names sorts, and its leading "." comes before the
            // "p" of "prefs".
            ASSERT_EQ(names.size(), 2u);
            EXPECT_EQ(Read(root / names[0]), c.tornPiece);
            // The access stays dead after the crash, so clean-up during unwinding cannot remove
            // the temporary either.
            EXPECT_THROW(access.Remove(root / names[0]), SimulatedCrash);
        } else {
            EXPECT_NE(ReplaceInPieces(file, access), kFileNoError);
            EXPECT_FALSE(access.Crashed());
            EXPECT_EQ(Names(root), std::vector<std::string>{"prefs"});
        }
        EXPECT_TRUE(access.Fired());
        EXPECT_EQ(Read(file), "old");
    }
}

TEST_F(FileAccessTest, TheCompanionWritersGoThroughTheCurrentFileAccess)
{
    const fs::path file = root / "Compte.cpt";
    Write(file, "data");
    {
        FileFaultsScope failing(FileFault::NoSpace, 1);
        EXPECT_EQ(SetFileTypeCode(file, 'TEXT'), kFileDiskFullError);
        EXPECT_EQ(WriteFileAtomically(file, "x", 1), kFileDiskFullError);
        // Each call tries one write and both fail: a disk that fills at write 1 is still full at
        // write 2.
        EXPECT_EQ(failing.Writes(), 2);
    }
    EXPECT_EQ(Names(root), std::vector<std::string>{"Compte.cpt"});
    EXPECT_EQ(Read(file), "data");
    FileFaultsScope counting;
    EXPECT_EQ(
        WriteAppleDoubleEntry(AppleDoublePath(file), kAppleDoubleFinderInfoEntry, std::vector<unsigned char>(32, 1)),
        kFileNoError);
    EXPECT_EQ(counting.Writes(), 1);
    EXPECT_EQ(counting.Renames(), 1);
}

// The companion "._N" through every fault of a type change: it still reads
// as AppleDouble, with the old type or the new one and its resource fork.
TEST_F(FileAccessTest, TheAppleDoubleCompanionThroughEveryFaultHoldsTheOldOrTheNewType)
{
    const fs::path file = root / "Compte";
    const fs::path companion = AppleDoublePath(file);
    const std::vector<unsigned char> fork = {1, 2, 3, 4, 5};
    // Each run must start from the same files, or the step numbers taken from the counting run
    // would point at other steps. It is called outside any FileFaultsScope so that its own writes
    // succeed.
    auto reset = [&] {
        fs::remove(companion);
        Write(file, "data");
        ASSERT_EQ(WriteAppleDoubleEntry(companion, kAppleDoubleResourceForkEntry, fork), kFileNoError);
        ASSERT_EQ(SetFileTypeCode(file, 'TEXT'), kFileNoError);
    };
    reset();
    std::vector<FileFaultCase> cases;
    {
        FileFaultsScope counting;
        ASSERT_EQ(SetFileTypeCode(file, 'CPT3'), kFileNoError);
        cases = EveryFileFault(counting);
    }
    ASSERT_GE(cases.size(), 5u);
    for (const FileFaultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " at " << c.at);
        // A killed run leaves its temporary behind and reset() does not touch it, so the check
        // that ends a later case would find it.
        RemoveTemporariesIn(root);
        reset();
        {
            FileFaultsScope fault(c.fault, c.at);
            if (KillsTheProcess(c.fault))
                EXPECT_THROW(SetFileTypeCode(file, 'CPT3'), SimulatedCrash);
            else
                EXPECT_NE(SetFileTypeCode(file, 'CPT3'), kFileNoError);
        }
        // The scope has ended, so these reads go through the real file system, as those of a newly
        // started process would.
        const uint32_t type = FileTypeCode(file);
        EXPECT_TRUE(type == 'TEXT' || type == 'CPT3') << type;
        EXPECT_EQ(ReadAppleDoubleEntry(companion, kAppleDoubleResourceForkEntry), fork);
        if (!KillsTheProcess(c.fault)) {
            EXPECT_EQ(TemporariesIn(root), std::vector<std::string>{});
        }
    }
}

TEST_F(FileAccessTest, ASizeLimitActsAsAFullDisk)
{
    const fs::path file = root / "export.csv";
    Write(file, "old");
    FileFaultsScope full;
    full.LimitSize(4096);
    const std::string big(64 * 1024, 'n');
    EXPECT_EQ(WriteFileAtomically(file, big.data(), big.size()), kFileDiskFullError);
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(root), std::vector<std::string>{"export.csv"});
    // The limit still holds here: 5 bytes fit under 4096 where 65536 did not.
    EXPECT_EQ(WriteFileAtomically(file, "small", 5), kFileNoError);
    EXPECT_EQ(Read(file), "small");
}

TEST_F(FileAccessTest, OnlyTheChosenFileCountsAndOtherThreadsAreSpared)
{
    const fs::path chosen = root / "chosen", other = root / "other";
    FileFaultsScope faults(FileFault::NoSpace, 1, chosen);
    EXPECT_EQ(WriteFileAtomically(other, "ab", 2), kFileNoError);
    EXPECT_EQ(faults.Writes(), 0);
    EXPECT_EQ(WriteFileAtomically(chosen, "cd", 2), kFileDiskFullError);
    // Another thread has the real file system as its current one.
    int code = -1;
    std::thread([&] { code = WriteFileAtomically(chosen, "ef", 2); }).join();
    EXPECT_EQ(code, kFileNoError);
    EXPECT_EQ(Read(chosen), "ef");
    EXPECT_EQ(&CurrentFileAccess(), static_cast<FileAccess*>(&faults));
}

TEST_F(FileAccessTest, AShortMapLosesTheTailAndSaysSo)
{
    const fs::path file = root / "data";
    Write(file, std::string(3 * 4096, 'x'));
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    FaultyFileAccess access(FileFault::ShortMap, 2);
    FileMapping first, second;
    ASSERT_TRUE(access.Map(&first, fd, 0, 3 * 4096));
    ASSERT_TRUE(access.Map(&second, fd, 0, 3 * 4096));
    EXPECT_FALSE(first.LostBytes());
    EXPECT_TRUE(second.LostBytes());
    // Half of 12288 bytes is 6144, so byte 6143 is the last one kept and byte 6144 the first zero.
    // That falls inside the second 4096-byte page: the loss need not begin on a page boundary.
    EXPECT_EQ(second.data()[3 * 4096 / 2 - 1], 'x');
    EXPECT_EQ(second.data()[3 * 4096 / 2], 0);
    EXPECT_EQ(first.data()[3 * 4096 - 1], 'x');
    ::close(fd);
}

}  // namespace
