/*
 * Packs a small tree of files into one file, reads it back and checks the item table, the cache of
 * loaded bytes, damaged input and the containers built on a pack. Items are numbered from 1, and 0
 * stands for the top level. GetHandle loads an item and locks it, FreeHandle takes one lock away,
 * and unlocked bytes stay in memory until room is needed. Most tests start from MakePack, then
 * open the result with a memory budget in kilobytes.
 */
#include "framework/persistence/CPFilePack.h"

#include "framework/core/CPException.h"
#include "system/SystemFeedback.h"
#include "system/TickCount.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace fs = std::filesystem;

// A folder to pack:
//   Alpha.txt          (5 bytes)
//   scripts/           folder
//     main.scr         (12 bytes)
//     lib/             folder
//       util.scr       (3 bytes)
//   zeta.bin           (800 bytes)
//   zz.bin             (800 bytes)
class FilePackTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        source = root / "source";
        fs::create_directories(source / "scripts" / "lib");
        Write(source / "Alpha.txt", "alpha");
        Write(source / "scripts" / "main.scr", "SET\tNAME=X\r");
        Write(source / "scripts" / "lib" / "util.scr", "REM");
        Write(source / "zeta.bin", std::string(800, 'z'));
        Write(source / "zz.bin", std::string(800, 'y'));
    }

    // Writes to the same path at each call, so a second pack replaces the first. EXPECT is used
    // because ASSERT cannot return from a function that gives a value.
    fs::path MakePack(const CPDataEncoding& encoding = CPDataEncoding())
    {
        const fs::path pack = root / "files.pack";
        EXPECT_TRUE(CPMakeFilesPack(CPFileSpec(source), CPFileSpec(pack), 'ORVL', 'PACK', encoding));
        return pack;
    }

    // Gives 0 when nothing matches. As 0 also means the top level, a nested Find whose folder is
    // missing would search the top level.
    static short Find(const CPFilesPack& pack, short folder, const char* name)
    {
        short index = 0;
        bool isFolder = false;
        return pack.GetSubFile(folder, PStr(name), &index, &isFolder) ? index : 0;
    }

    // Hides the free function of the same name inside the fixture, which is why tests write
    // ::Bytes for Pascal strings.
    static std::string Bytes(Handle handle) { return std::string(*handle, std::size_t(CPGetHandleSize(handle))); }

    fs::path source;
};

TEST_F(FilePackTest, APackWrittenInEitherByteOrderReadsBackTheTree)
{
    const struct {
        CPDataEncoding encoding;
        std::string header;
    } cases[] = {
        {CPDataEncoding(), std::string("\x01\x00\x00\x00", 4)},
        {CPMacPowerPCEncoding(), std::string("\x00\x00\x00\x01", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.encoding.fIntegerEncoding));
        const fs::path file = MakePack(c.encoding);
        // The pack opens with its version, 1, in its own byte order. The reader is not told the
        // order, so it has to recognise it from the file.
        EXPECT_EQ(Read(file).substr(0, 4), c.header);

        CPFilesPack pack(CPFileSpec(file), 64);
        EXPECT_EQ(pack.GetEncoding().fIntegerEncoding, c.encoding.fIntegerEncoding);
        ASSERT_EQ(pack.GetItemCount(), 7);

        // Top level in name order; names match ignoring case.
        unsigned char name[256];
        bool isFolder = true;
        ASSERT_TRUE(pack.GetSubFile(0, short(1), name, &isFolder));
        EXPECT_EQ(::Bytes(name), "Alpha.txt");
        EXPECT_FALSE(isFolder);
        const short scripts = Find(pack, 0, "SCRIPTS");
        ASSERT_GT(scripts, 0);
        EXPECT_TRUE(pack.GetItem(scripts).kind == kCPFilesPackFolder);
        const short lib = Find(pack, scripts, "lib");
        const short util = Find(pack, lib, "util.scr");
        ASSERT_GT(util, 0);
        EXPECT_EQ(Find(pack, 0, "util.scr"), 0);  // only direct children
        // The last of the seven numbers: what lies inside "scripts" is numbered before the files
        // that follow the folder.
        EXPECT_EQ(Find(pack, 0, "zz.bin"), 7);

        // Starts at -1, so that the 0 given for an item of the top level is seen to be written.
        short holder = -1;
        ASSERT_TRUE(pack.GetFolder(util, &holder));
        EXPECT_EQ(holder, lib);
        ASSERT_TRUE(pack.GetFolder(scripts, &holder));
        EXPECT_EQ(holder, 0);

        short index = 0;
        // This form also gives the item's number, which FreeHandle needs to release the right
        // lock.
        Handle main = pack.GetHandle(scripts, PStr("main.scr"), &index);
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(Bytes(main), "SET\tNAME=X\r");
        pack.FreeHandle(index, main);
        EXPECT_EQ(Bytes(pack.GetHandle(util)), "REM");
        EXPECT_EQ(pack.GetType(Find(pack, 0, "Alpha.txt")), 'TEXT');
    }
}

TEST_F(FilePackTest, FilesHaveNoChildrenAndFoldersNoBytes)
{
    CPFilesPack pack(CPFileSpec(MakePack()), 64);
    const short alpha = Find(pack, 0, "Alpha.txt");
    short index = 0;
    bool isFolder = false;
    EXPECT_FALSE(pack.GetSubFile(alpha, short(1), &index, &isFolder));
    // A folder number past the table is answered with false, just like a file asked for its
    // children.
    EXPECT_FALSE(pack.GetSubFile(short(99), short(1), &index, &isFolder));
    EXPECT_EQ(pack.GetHandle(Find(pack, 0, "scripts")), nullptr);
    EXPECT_EQ(pack.GetHandle(short(0)), nullptr);
    EXPECT_FALSE(pack.SubItemExists(0, PStr("nothing")));
}

TEST_F(FilePackTest, GetHandleTwiceLoadsOnceAndLocksTwice)
{
    CPFilesPack pack(CPFileSpec(MakePack()), 64);
    const short alpha = Find(pack, 0, "Alpha.txt");
    Handle first = pack.GetHandle(alpha);
    Handle second = pack.GetHandle(alpha);
    EXPECT_EQ(first, second);
    EXPECT_EQ(pack.GetItem(alpha).lockCount, 2);
    // The five bytes of "alpha" count once, although two locks are held.
    EXPECT_EQ(pack.GetMemoryUsed(), 5u);

    EXPECT_FALSE(pack.FreeMemory(5));  // locked: nothing to release
    pack.FreeHandle(alpha, first);
    pack.FreeHandle(alpha, first);
    pack.FreeHandle(alpha, first);  // not below 0
    EXPECT_EQ(pack.GetItem(alpha).lockCount, 0);
    // Taking away the last lock does not unload the bytes; that happens when FreeMemory asks for
    // room.
    EXPECT_EQ(pack.GetItem(alpha).handle, first);  // still loaded
    EXPECT_TRUE(pack.FreeMemory(5));
    EXPECT_EQ(pack.GetItem(alpha).handle, nullptr);
    EXPECT_EQ(pack.GetMemoryUsed(), 0u);
}

TEST_F(FilePackTest, TheBudgetEvictsTheOldestReleasedItem)
{
    std::uint32_t ticks = 100;
    // Each reading of the clock gives a later tick, so the order of releases is certain however
    // fast the test runs.
    SetTickCountSourceForTesting([&ticks] { return ticks++; });
    CPFilesPack pack(CPFileSpec(MakePack()), 1);  // 1 KB
    const short zeta = Find(pack, 0, "zeta.bin");
    const short zz = Find(pack, 0, "zz.bin");
    const short alpha = Find(pack, 0, "Alpha.txt");

    pack.FreeHandle(alpha, pack.GetHandle(alpha));
    Handle z = pack.GetHandle(zeta);
    pack.FreeHandle(zeta, z);
    Handle y = pack.GetHandle(zz);
    ASSERT_NE(y, nullptr);
    // 805 + 800 would pass 1024: the oldest release (alpha) goes first, then
    // zeta, until 800 bytes are freed.
    EXPECT_EQ(pack.GetItem(alpha).handle, nullptr);
    // Releasing alpha gives back 5 bytes, which is not enough, so zeta goes as well. Memory drops
    // from 805 to 0 before the 800 bytes of zz are counted.
    EXPECT_EQ(pack.GetItem(zeta).handle, nullptr);
    EXPECT_EQ(pack.GetMemoryUsed(), 800u);

    // A locked item is never evicted, even past the budget.
    Handle again = pack.GetHandle(zeta);
    EXPECT_EQ(pack.GetItem(zz).handle, y);
    EXPECT_EQ(Bytes(again), std::string(800, 'z'));
    // zz is still locked, so nothing can be evicted and the new item is loaded all the same: 800 +
    // 800 bytes against a budget of 1024.
    EXPECT_EQ(pack.GetMemoryUsed(), 1600u);
    // The tick source refers to a local variable, so it is withdrawn before that variable goes.
    SetTickCountSourceForTesting(nullptr);
}

TEST_F(FilePackTest, AnotherVersionGivesAnEmptyPack)
{
    const fs::path file = MakePack();
    std::string bytes = Read(file);
    // The low byte of the version, which comes first in this byte order. An unknown version is not
    // an error: the pack opens with no items, and lookups find nothing.
    bytes[0] = 2;
    Write(file, bytes);
    CPFilesPack pack{CPFileSpec(file), 64};
    EXPECT_EQ(pack.GetItemCount(), 0);
    EXPECT_FALSE(pack.SubItemExists(0, PStr("Alpha.txt")));
    short index = 0;
    EXPECT_EQ(pack.GetHandle(short(0), PStr("Alpha.txt"), &index), nullptr);
    EXPECT_FALSE(pack.GetSubFile(0, short(1), &index, nullptr));
}

TEST_F(FilePackTest, ADamagedPackIsRefusedWithItsName)
{
    const fs::path file = MakePack();
    const std::string good = Read(file);
    std::uint32_t table = 0;
    // Bytes 4 to 7 hold the offset of the item table, read here as they lie because the pack was
    // written in the default encoding.
    std::memcpy(&table, good.data() + 4, 4);

    std::string tableTooFar = good;
    const std::uint32_t beyond = std::uint32_t(good.size()) + 10;
    std::memcpy(tableTooFar.data() + 4, &beyond, 4);

    // The first item (Alpha.txt) claiming bytes past the end of the file.
    std::string itemTooLong = good;
    const std::uint32_t huge = 0x7FFFFFF0;
    // The first item begins 8 bytes after the table's offset, and its length lies 268 bytes into
    // the item.
    std::memcpy(itemTooLong.data() + table + 8 + 268, &huge, 4);

    std::string truncated = good.substr(0, good.size() - 100);

    // The last text has two bytes, too few even for the version.
    for (const std::string& bytes : {tableTooFar, itemTooLong, truncated, std::string("\x01\x00", 2)}) {
        Write(file, bytes);
        try {
            CPFilesPack pack{CPFileSpec(file), 64};
            // Reached only when the constructor returns. An exception of another type would pass
            // the catch and fail the test as well.
            ADD_FAILURE() << "a damaged pack was opened";
        } catch (const CPException& e) {
            EXPECT_NE(e.GetError(), 0);
        }
    }
}

TEST_F(FilePackTest, ItemsRoundTripInBothByteOrders)
{
    CPFilesPackItem item;
    std::memcpy(item.name,
                "\x05\x8E"
                "t"
                "\x8E"
                "!x",
                6);  // "été!x" in Mac Roman
    item.kind = kCPFilesPackFile;
    item.level = 3;
    item.type = 'TEXT';
    // Four different bytes, so a swap cannot go unnoticed: 0x01020304 becomes 0x04030201.
    item.offset = 0x01020304;
    item.length = 0x0A0B0C0D;
    item.lastUse = 1000;
    item.lockCount = -2;

    // The conversion gives both elements of the list the same type.
    for (const CPDataEncoding& encoding : {CPDataEncoding(), CPDataEncoding(CPMacPowerPCEncoding())}) {
        CPFilesPackItem copy = item;
        copy.Encode(encoding);
        // True just for the byte order that is not the machine's own; in the other case Encode
        // leaves the numbers as they are.
        if (CPNeedByteSwapping(encoding)) {
            EXPECT_EQ(copy.offset, 0x04030201u);
            EXPECT_EQ(copy.type, std::uint32_t('TEXT'));  // codes are never swapped
        }
        copy.Decode(encoding);
        EXPECT_EQ(std::memcmp(copy.name, item.name, 6), 0);
        EXPECT_EQ(copy.level, 3);
        EXPECT_EQ(copy.offset, item.offset);
        EXPECT_EQ(copy.length, item.length);
        EXPECT_EQ(copy.lockCount, -2);
        EXPECT_EQ(copy.lastUse, item.lastUse);
    }
}

TEST_F(FilePackTest, LooseCopiesBesideThePackAreFound)
{
    // The pack lies beside a loose copy of its tree.
    const fs::path file = root / "source" / "copy.pack";
    ASSERT_TRUE(CPMakeFilesPack(CPFileSpec(source), CPFileSpec(file), 0, 0));
    CPFilesPack pack(CPFileSpec(file), 64);
    const short lib = Find(pack, Find(pack, 0, "scripts"), "lib");
    CPFileSpec out;
    ASSERT_TRUE(pack.GetFileSpec(Find(pack, lib, "util.scr"), &out));
    // The path is put together from the pack's own folder and the names of the folders that hold
    // the item, so item 0 is the pack's folder.
    EXPECT_EQ(out.GetPath(), source / "scripts" / "lib" / "util.scr");
    ASSERT_TRUE(pack.GetFileSpec(0, &out));
    EXPECT_EQ(out.GetPath(), source);

    fs::remove(source / "scripts" / "lib" / "util.scr");
    // The item is still in the pack, but the answer depends on a loose file being on disk.
    EXPECT_FALSE(pack.GetFileSpec(Find(pack, lib, "util.scr"), &out));
}

// Counts alert sounds in the caller's variable, which it holds by reference and which must
// therefore outlive it.
class CountingFeedback : public SystemFeedback {
public:
    explicit CountingFeedback(int& beeps) : mBeeps(beeps) {}
    void AlertSound() override { ++mBeeps; }
    unsigned short KeyModifiers() override { return 0; }

private:
    int& mBeeps;
};

TEST_F(FilePackTest, ContainersAnswerForTheirKind)
{
    // Beside the loose files, so that pack items have their file references.
    const fs::path file = source / "copy.pack";
    ASSERT_TRUE(CPMakeFilesPack(CPFileSpec(source), CPFileSpec(file), 0, 0));
    CPFilesPack pack(CPFileSpec(file), 64);
    // Braces are needed: with parentheses this line would declare a function.
    const CPFileContainer folder{CPFileSpec(source)};
    const CPFileContainer packTop(&pack, 0);
    const CPFileContainer address(PStr("https://example.org/scripts/"));

    // The same questions go to a folder on disk and to the top level of a pack, and both must give
    // the same answers, down to the path of the loose file.
    for (const CPFileContainer* container : {&folder, &packTop}) {
        const CPFileContainer scripts(container, PStr("scripts"));
        const CPFileContainer lib(&scripts, PStr("lib"));
        EXPECT_TRUE(lib.SubItemExists(PStr("util.scr")));
        EXPECT_TRUE(lib.SubItemIsVisible(PStr("util.scr")));
        EXPECT_FALSE(scripts.SubItemExists(PStr("util.scr")));
        CPFileSpec spec;
        EXPECT_TRUE(container->GetSubFileSpec(PStr("Alpha.txt"), &spec));
        EXPECT_EQ(spec.GetPath(), source / "Alpha.txt");
    }
    unsigned char name[256];
    bool isFolder = false;
    // Positions start at 1 and follow name order, so "lib" comes before "main.scr".
    ASSERT_TRUE(CPFileContainer(&packTop, PStr("scripts")).GetSubFileName(1, name, &isFolder));
    EXPECT_EQ(::Bytes(name), "lib");
    EXPECT_TRUE(isFolder);

    // The two texts are simply joined, so the slashes at their ends have to be there already.
    const CPFileContainer sub(&address, PStr("bank/"));
    EXPECT_EQ(::Bytes(sub.GetAddress()), "https://example.org/scripts/bank/");
    int beeps = 0;
    auto previous = InstallSystemFeedback(std::make_unique<CountingFeedback>(beeps));
    // The content of an address cannot be looked up: the answer is false, with one alert sound.
    EXPECT_FALSE(address.SubItemExists(PStr("x")));
    // The former feedback goes back before the check, so later tests do not count into this
    // variable.
    InstallSystemFeedback(std::move(previous));
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(CPFileContainer().SubItemExists(PStr("x")));
}

}  // namespace
