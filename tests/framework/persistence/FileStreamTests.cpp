/*
 * Drives CPFileStream against real files in a temporary folder and checks both what a call returns
 * or throws and what is then on disk. The usual path is a file spec, Create, Open, the data calls
 * and Close, with CodeOf turning a thrown CPException into a number that can be compared in one
 * line. When Create's third argument is true it starts a replacement, whose content shows under
 * the file's name only once the stream is closed. The later tests put a failing file access or a
 * fault scope beneath the stream, to show which call reports the error and what is left in the
 * folder.
 */
#include "framework/persistence/CPFileStream.h"

#include "framework/core/CPException.h"
#include "system/FileSystem.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

#include <functional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Gives the code of a CPException thrown by the action, or 0 when the action returns normally.
// Exceptions of other types pass through to the test, and an exception carrying code 0 could not
// be told from success.
short CodeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CPException& e) {
        return e.GetError();
    }
    return 0;
}

}  // namespace

using FileStreamTest = TemporaryFolderTest;

TEST_F(FileStreamTest, WritesReadsAndPositions)
{
    CPFileStream stream(CPFileSpec(root / "Σημειώσεις.dat"));
    stream.Create('ttxt', 'TEXT', false, false);
    EXPECT_TRUE(stream.Exists());
    const int ref = stream.Open(kCPReadWriteAccess);
    EXPECT_EQ(ref, stream.GetFileRef());
    EXPECT_NE(ref, -1);
    stream.WriteData("hello world", 11);
    EXPECT_EQ(stream.GetLength(), 11u);
    // An offset from the end counts backwards though it is positive: 11 - 5 = 6, the first letter
    // of "world".
    stream.SetMarker(5, kCPFromEnd);
    EXPECT_EQ(stream.GetMarker(), 6u);
    char word[5];
    stream.ReadData(word, 5);
    EXPECT_EQ(std::string(word, 5), "world");
    // The read left the marker at 11, so -5 takes it back to 6. That is past the coming length of
    // 3, which gives SetLength a marker to pull back.
    stream.SetMarker(-5, kCPFromMarker);
    stream.SetLength(3);
    EXPECT_EQ(stream.GetMarker(), 3u);  // the position follows a shorter end

    // A read past the end reports what it read and throws.
    stream.SetMarker(1, kCPFromStart);
    char buffer[8] = {};
    // The count goes in as the room available, 8, and comes out as the bytes read. From position 1
    // of "hel" only "el" remains, so it comes back as 2 along with the exception.
    unsigned int count = sizeof buffer;
    EXPECT_EQ(CodeOf([&] { stream.ReadData(buffer, &count); }), kCPStreamEndError);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(std::string(buffer, 2), "el");
    stream.Close();
    EXPECT_EQ(stream.GetFileRef(), -1);
    EXPECT_EQ(Read(root / "Σημειώσεις.dat"), "hel");
}

TEST_F(FileStreamTest, FailuresCarryTheirCodes)
{
    CPFileStream missing(CPFileSpec(root / "missing"));
    EXPECT_EQ(CodeOf([&] { missing.Open(kCPReadAccess); }), kFileNotFoundError);
    EXPECT_EQ(missing.GetFileRef(), -1);
    // Delete tells a missing file by its result, where Open throws.
    EXPECT_FALSE(missing.Delete());

    CPFileStream nowhere(CPFileSpec(root / "no-folder" / "f"));
    // The parent folder does not exist, and Create throws rather than succeed without it.
    EXPECT_EQ(CodeOf([&] { nowhere.Create('ttxt', 'TEXT', false, false); }), 12);
    // A stream made without a spec has no file to open; its code is the one Move gives below for a
    // missing folder.
    CPFileStream none;
    EXPECT_EQ(CodeOf([&] { none.Open(kCPReadAccess); }), 11);

    Write(root / "taken.txt", "keep");
    CPFileStream taken(CPFileSpec(root / "taken.txt"));
    // With the third argument false, a name already in use is an error and the file there keeps
    // its content.
    EXPECT_EQ(CodeOf([&] { taken.Create('ttxt', 'TEXT', false, false); }), kFileDuplicateNameError);
    EXPECT_EQ(Read(root / "taken.txt"), "keep");
}

TEST_F(FileStreamTest, AReplacementTakesTheFilesPlaceOnlyWhenClosed)
{
    const fs::path file = root / "Compte";
    Write(file, "old data");
    Write(ResourceForkPath(file), "old fork");
    ASSERT_EQ(SetFileTypeCode(file, 'TEXT'), kFileNoError);

    CPFileStream stream{CPFileSpec(file)};
    // The creator comes first and the type second, then the wish to replace an existing file. The
    // fourth argument asks for a resource fork, which this replacement does without.
    stream.Create('OrvA', 'CPT3', true, false);
    EXPECT_EQ(Read(file), "old data");
    stream.Open(kCPReadWriteAccess);
    // A second stream on the same path sees the pending replacement as an open file, although the
    // path still leads to the old data.
    EXPECT_TRUE(CPFileStream(CPFileSpec(file)).IsOpen());
    EXPECT_EQ(CodeOf([&] { stream.Rename("Autre"); }), kFileBusyError);
    stream.WriteData("new data", 8);
    // Reads through the stream already see the new bytes: position 4 of "new data" is the start of
    // "data". Reads by path still give the old ones until Close.
    stream.SetMarker(4, kCPFromStart);
    char word[4];
    stream.ReadData(word, 4);
    EXPECT_EQ(std::string(word, 4), "data");
    EXPECT_EQ(stream.GetLength(), 8u);
    EXPECT_EQ(Read(file), "old data");
    EXPECT_EQ(Read(ResourceForkPath(file)), "old fork");
    stream.Close();

    // The new file starts afresh: its codes, and no old resource fork.
    EXPECT_EQ(Read(file), "new data");
    // A multi-character literal is an int, so the cast gives both sides of the comparison the same
    // unsigned type.
    EXPECT_EQ(stream.GetFileType(true), uint32_t('CPT3'));
    EXPECT_EQ(stream.GetFileCreator(), uint32_t('OrvA'));
    EXPECT_EQ(Names(root), (std::vector<std::string>{"._Compte", "Compte"}));
    EXPECT_FALSE(stream.IsOpen());

    // Asked for and never written, the replacement is an empty file.
    {
        // This stream is neither opened nor closed. Leaving the block normally runs its
        // destructor, and that is what puts the empty replacement in place.
        CPFileStream unwritten{CPFileSpec(file)};
        unwritten.Create('OrvA', 'CPT3', true, true);
        EXPECT_EQ(Read(file), "new data");
    }
    EXPECT_EQ(Read(file), "");
    EXPECT_EQ(fs::file_size(ResourceForkPath(file)), 286u);
}

TEST_F(FileStreamTest, AReplacementWhoseWriteFailsMidwayLeavesTheOldFileIntact)
{
    const fs::path file = root / "Compte.cpt";
    const std::string old(1000, 'o');
    Write(file, old);
    Write(ResourceForkPath(file), "old fork");

    CPFileStream stream{CPFileSpec(file)};
    stream.Create('OrvA', 'CPT3', true, true);
    stream.Open(kCPWriteAccess);
    const std::string big(64 * 1024, 'n');
    short failure = 0;
    {
        // The limit holds only inside this block, and 65536 bytes cannot fit under 4096. Close is
        // called after it ends, so the failure reported there is not a new one.
        FileFaultsScope fullDisk;
        fullDisk.LimitSize(4096);
        failure = CodeOf([&] { stream.WriteData(big.data(), static_cast<unsigned int>(big.size())); });
    }
    EXPECT_NE(failure, 0);
    stream.WriteData("more", 4);  // the disk has room again, but the data have a hole
    // The stream remembers the first failed write: the later write of 4 bytes succeeded, yet Close
    // throws the earlier code and drops the replacement.
    EXPECT_EQ(CodeOf([&] { stream.Close(); }), failure);
    // A Close that throws still gives up the file reference.
    EXPECT_EQ(stream.GetFileRef(), -1);
    EXPECT_EQ(Read(file), old);
    EXPECT_EQ(Read(ResourceForkPath(file)), "old fork");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"Compte.cpt", "Compte.cpt.rsrc"}));
    EXPECT_FALSE(stream.IsOpen());
}

TEST_F(FileStreamTest, AReplacementLeftByAnErrorKeepsTheOldFile)
{
    const fs::path file = root / "export.txt";
    Write(file, "old lines");
    try {
        // The exception destroys the stream while the stack unwinds, before the handler runs.
        // Unlike a scope left normally, this discards the replacement, so an export cut short
        // cannot overwrite the last complete one.
        CPFileStream stream{CPFileSpec(file)};
        stream.Create('ttxt', 'TEXT', true, false);
        stream.Open(kCPWriteAccess);
        stream.WriteData("half of the", 11);
        throw std::runtime_error("the export stops");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Read(file), "old lines");

    // Likewise when the error comes before the stream was opened.
    try {
        CPFileStream stream{CPFileSpec(file)};
        stream.Create('ttxt', 'TEXT', true, false);
        throw std::runtime_error("nothing to export");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Read(file), "old lines");
    EXPECT_EQ(Names(root), std::vector<std::string>{"export.txt"});
}

TEST_F(FileStreamTest, CreateRecordsCodesOnlyWhereTheNameDoesNotTellThem)
{
    CPFileStream text(CPFileSpec(root / "export.txt"));
    text.Create('ttxt', 'TEXT', false, false);
    EXPECT_EQ(Names(root), std::vector<std::string>{"export.txt"});
    // The .txt extension is enough to tell the type, so no companion file was needed beside the
    // text.
    EXPECT_TRUE(text.IsTextFile());

    CPFileStream account(CPFileSpec(root / "Compte"));
    account.Create('OrvA', 'CPT3', false, true);
    EXPECT_EQ(account.GetFileType(true), uint32_t('CPT3'));
    EXPECT_EQ(account.GetFileCreator(), uint32_t('OrvA'));
    EXPECT_EQ(fs::file_size(root / "Compte.rsrc"), 286u);
    // The explicit length of 16 is needed because the literal contains zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ(Read(root / "Compte.rsrc").substr(0, 16), std::string("\0\0\1\0\0\0\1\0\0\0\0\0\0\0\0\x1e", 16));
    // Deleting the file takes its resource fork along: only export.txt is left in the folder.
    EXPECT_TRUE(account.Delete());
    EXPECT_EQ(Names(root), std::vector<std::string>{"export.txt"});
}

TEST_F(FileStreamTest, ADocumentOpenForWritingIsSeenAsOpen)
{
    Write(root / "Groupe.soc", "data");
    CPFileStream first(CPFileSpec(root / "Groupe.soc"));
    CPFileStream second(CPFileSpec(root / "Groupe.soc"));
    first.Open(kCPReadAccess);
    EXPECT_FALSE(second.IsOpen());  // reading holds nothing
    // Opening again with write access, without a Close in between, is what marks the file as open
    // for other streams.
    first.Open(kCPReadWriteAccess);
    EXPECT_TRUE(second.IsOpen());
    EXPECT_TRUE(first.IsOpen());
    // One writer excludes a second, but not a reader: the same stream can open the file for
    // reading just below.
    EXPECT_EQ(CodeOf([&] { second.Open(kCPWriteAccess); }), kFilePermissionError);
    EXPECT_EQ(second.GetFileRef(), -1);
    second.Open(kCPReadAccess);
    // A replacement is refused as soon as it is asked for while another stream writes, and the
    // final listing shows that it left no temporary file.
    EXPECT_EQ(CodeOf([&] { second.Create('OrvA', 'SOC3', true, false); }), kFileBusyError);
    EXPECT_EQ(Read(root / "Groupe.soc"), "data");
    second.Close();
    first.Close();
    EXPECT_FALSE(second.IsOpen());
    EXPECT_EQ(Names(root), std::vector<std::string>{"Groupe.soc"});
}

TEST_F(FileStreamTest, RenameAndMoveFollowTheFile)
{
    Write(root / "a.b.cpt", "data");
    Write(root / "taken", "");
    fs::create_directory(root / "Αρχείο");
    CPFileStream stream(CPFileSpec(root / "a.b.cpt"));
    stream.Open(kCPReadWriteAccess);
    stream.Rename("Λογαριασμός.cpt");
    CPFileSpec spec;
    stream.GetFileSpec(&spec);
    EXPECT_EQ(spec.GetPath(), root / "Λογαριασμός.cpt");
    EXPECT_TRUE(CPFileStream(spec).IsOpen());  // the lock followed the new name
    // A rename that fails leaves the stream on its current name, as the path after the move below
    // confirms.
    EXPECT_EQ(CodeOf([&] { stream.Rename("taken"); }), kFileDuplicateNameError);
    // The spec cannot be exchanged under an open stream; Rename and Move are the ways to change it
    // then.
    EXPECT_EQ(CodeOf([&] { stream.SetFileSpec(CPFileSpec(root / "x")); }), kFileBusyError);
    // Move takes the target folder, not a full path, and keeps the file's name.
    stream.Move(CPFileSpec(root / "Αρχείο"));
    stream.GetFileSpec(&spec);
    EXPECT_EQ(spec.GetPath(), root / "Αρχείο" / "Λογαριασμός.cpt");
    stream.Close();
    EXPECT_EQ(Read(spec.GetPath()), "data");
    EXPECT_EQ(CodeOf([&] { stream.Move(CPFileSpec(root / "missing")); }), 11);
}

TEST_F(FileStreamTest, DisplayNamesAndKinds)
{
    // Only the last extension is dropped for display, so "a.b.c" gives "a.b", and the extension is
    // recognised in any mix of cases. No file is written here: the answers come from the names
    // alone.
    const struct {
        const char* name;
        const char* display;
        bool text;
        bool xml;
    } cases[] = {
        {"a.b.c", "a.b", false, false},
        {"abc", "abc", false, false},
        {"NOTES.TXT", "NOTES", true, false},
        {"export.Xml", "export", false, true},
    };
    for (const auto& c : cases) {
        CPFileStream stream(CPFileSpec(root / c.name));
        std::string display;
        stream.GetDisplayName(&display);
        EXPECT_EQ(display, c.display);
        EXPECT_EQ(stream.IsTextFile(), c.text) << c.name;
        EXPECT_EQ(stream.IsXMLFile(), c.xml) << c.name;
    }
}

TEST_F(FileStreamTest, AStreamMadeWithAFileReferenceClosesIt)
{
    Write(root / "f", "abc");
    int fd = -1;
    ASSERT_EQ(OpenFileChannel(root / "f", kFileChannelRead, &fd), kFileNoError);
    {
        // The stream takes over the descriptor, and its destructor closes it. The second close
        // after the block must therefore fail, and nothing is opened in between that could reuse
        // the number.
        CPFileStream stream(fd);
        EXPECT_EQ(stream.GetFileRef(), fd);
        EXPECT_EQ(stream.GetLength(), 3u);
    }
    EXPECT_NE(CloseFileChannel(fd, false), kFileNoError);  // already closed
}

namespace {

// Writes the characters alone, with no terminating zero, so lengths on disk match the text.
void PutText(CPFileStream& stream, const std::string& text)
{
    stream.WriteData(text.data(), static_cast<unsigned int>(text.size()));
}

}  // namespace

// A stream in place, through a process that dies at its second write:
// the write reaches nothing (or half of itself), and nothing after it does.
TEST_F(FileStreamTest, AStreamWhoseProcessDiesWritesNothingMore)
{
    const struct {
        FileFault fault;
        std::string expected;
    } cases[] = {{FileFault::Stop, "1111"}, {FileFault::Tear, "111122"}};
    for (const auto& c : cases) {
        const auto path = root / "data";
        // Create is called without replacement and would refuse the file left by the previous
        // case.
        fs::remove(path);
        // Declared outside the inner block, so that it outlives the stream that uses it and can
        // still be asked for its count.
        FaultyFileAccess dying(c.fault, 2);
        {
            CPFileStream stream{CPFileSpec(path)};
            stream.UseFileAccess(dying);
            stream.Create(0, 0, false, false);
            stream.Open(kCPReadWriteAccess);
            // The file access has to be chosen before Open; changing it under an open stream
            // throws.
            EXPECT_THROW(stream.UseFileAccess(SystemFileAccess()), CPException);
            PutText(stream, "1111");
            EXPECT_THROW(PutText(stream, "2222"), SimulatedCrash);
            EXPECT_THROW(PutText(stream, "3333"), SimulatedCrash);
            EXPECT_THROW(stream.SetLength(0), SimulatedCrash);
            EXPECT_THROW(stream.Close(), SimulatedCrash);
            EXPECT_EQ(stream.GetFileRef(), -1);
        }
        // The third PutText is not counted, since the process already died at the second. A torn
        // "2222" leaves "22" after the first "1111", which gives "111122".
        EXPECT_EQ(dying.Writes(), 2);
        EXPECT_EQ(Read(path), c.expected);
    }
}

// A replacement whose sync, rename or write fails reports it at Close and
// leaves the old file and its fork, with no temporary beside them.
TEST_F(FileStreamTest, AReplacementWhoseSyncRenameOrWriteFailsKeepsTheOldFile)
{
    const fs::path file = root / "Compte.cpt";
    for (const FileFault fault : {FileFault::FailSync, FileFault::FailRename, FileFault::NoSpace}) {
        SCOPED_TRACE(FileFaultName(fault));
        Write(file, "old");
        Write(ResourceForkPath(file), "old fork");
        // Set up after the old file and its fork are written, so that these preparations cannot
        // use up the fault.
        FileFaultsScope failing(fault, 1, file);
        CPFileStream stream{CPFileSpec(file)};
        stream.Create('OrvA', 'CPT3', true, true);
        stream.Open(kCPWriteAccess);
        const short written = CodeOf([&] { PutText(stream, "new"); });
        // Only the full disk shows at the write itself. A failing sync or rename happens later, so
        // the write returns 0 and Close is the first to tell.
        EXPECT_EQ(written, fault == FileFault::NoSpace ? kFileDiskFullError : 0);
        EXPECT_NE(CodeOf([&] { stream.Close(); }), 0);
        // Confirms that the planned fault took place, so that Close did not fail for some other
        // reason.
        EXPECT_TRUE(failing.Fired());
        EXPECT_EQ(Read(file), "old");
        EXPECT_EQ(Read(ResourceForkPath(file)), "old fork");
        EXPECT_EQ(Names(root), (std::vector<std::string>{"Compte.cpt", "Compte.cpt.rsrc"}));
    }
}

namespace {

// The real file system, but every write-back it is asked to start fails.
class FailingWriteBack : public FileAccess {
public:
    int StartWriteBack(int) override
    {
        ++started;
        return kFileIOError;
    }
    int started = 0;
};

}  // namespace

// Writing back started early leaves the waiting to the sync; when it fails
// the next sync tells it, once, even if the sync itself goes through, and a
// replacement then keeps the old file. Nothing written, nothing to start.
TEST_F(FileStreamTest, AWriteBackThatFailsIsToldOnceByTheNextSync)
{
    const fs::path file = root / "data";
    {
        // The real file system's: the close syncs as before.
        Write(file, "");
        CPFileStream stream{CPFileSpec(file)};
        stream.Open(kCPReadWriteAccess);
        PutText(stream, "written");
        stream.StartWriteBack();
        EXPECT_EQ(CodeOf([&] { stream.Close(); }), 0);
        EXPECT_EQ(Read(file), "written");
    }
    FailingWriteBack failing;
    for (const bool flush : {false, true}) {
        SCOPED_TRACE(flush);
        Write(file, "");
        CPFileStream stream{CPFileSpec(file)};
        stream.UseFileAccess(failing);
        stream.Open(kCPReadWriteAccess);
        // The same object serves both rounds, so the count starts again at 0 in each.
        failing.started = 0;
        stream.StartWriteBack();
        EXPECT_EQ(failing.started, 0);
        PutText(stream, "written");
        stream.StartWriteBack();
        EXPECT_EQ(failing.started, 1);
        if (flush) {
            EXPECT_EQ(CodeOf([&] { stream.Flush(); }), kFileIOError);
            // The first Flush delivered the error and cleared it, so this one succeeds.
            EXPECT_EQ(CodeOf([&] { stream.Flush(); }), 0);
        } else {
            EXPECT_EQ(CodeOf([&] { stream.Close(); }), kFileIOError);
            // Closing a closed stream is harmless, and opening it again does not bring the old
            // error back.
            EXPECT_EQ(CodeOf([&] { stream.Close(); }), 0);
            EXPECT_EQ(CodeOf([&] { stream.Open(kCPReadWriteAccess); }), 0);
            EXPECT_EQ(CodeOf([&] { stream.Close(); }), 0);
        }
    }
    Write(file, "old");
    {
        CPFileStream stream{CPFileSpec(file)};
        stream.UseFileAccess(failing);
        stream.Create('OrvA', 'CPT3', true, false);
        stream.Open(kCPWriteAccess);
        PutText(stream, "new");
        stream.StartWriteBack();
        EXPECT_EQ(CodeOf([&] { stream.Close(); }), kFileIOError);
    }
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(root), (std::vector<std::string>{"data"}));
}
