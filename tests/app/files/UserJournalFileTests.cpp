// The journal file kept open beside a document: only its explicit close
// removes it and reports a failure; its destructor releases the descriptor
// and writes or syncs nothing, leaving the file for the next opening.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "app/files/ORVUserJournal.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFileStream.h"
#include "system/FileSystem.h"
#include "tests/system/FaultyFileAccess.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// Counts as a fault scope does; a close fails when told, the descriptor
// going all the same.
class ClosingAccess : public FaultyFileAccess {
public:
    int Close(int descriptor) override
    {
        const int closed = FaultyFileAccess::Close(descriptor);
        return failClose ? kFileIOError : closed;
    }

    bool failClose = false;
};

class UserJournalFile : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        document = CPFileSpec(root / "Groupe.grp");
        std::ofstream(document.GetPath(), std::ios::binary) << "0123456789";
        data = std::make_unique<CPFileStream>(document);
        data->Open(kCPReadWriteAccess);
        journalFile = std::make_unique<ORVUserJournalFile>(document, *data);
        // One committed run: the journal is open, retired, beside the file.
        ORVUserJournal run(*journalFile);
        run.Write(2, "ab", 2);
        run.Commit();
    }
    void TearDown() override
    {
        journalFile.reset();
        data.reset();
        TemporaryFolderTest::TearDown();
    }
    bool JournalStays() const { return std::filesystem::exists(ORVUserJournal::JournalOf(document).GetPath()); }

    ClosingAccess access;
    FileAccessScope scope{access};
    CPFileSpec document;
    std::unique_ptr<CPFileStream> data;
    std::unique_ptr<ORVUserJournalFile> journalFile;
};

TEST_F(UserJournalFile, ItsDestructorWritesSyncsAndRemovesNothingWhileItsCloseRemovesTheJournal)
{
    ASSERT_TRUE(JournalStays());
    const int writes = access.Writes();
    const int syncs = access.Syncs();
    journalFile.reset();
    EXPECT_EQ(access.Writes(), writes);
    EXPECT_EQ(access.Syncs(), syncs);
    EXPECT_TRUE(JournalStays()) << "the next opening removes a retired journal";

    // The closing's road: the journal goes with its document.
    journalFile = std::make_unique<ORVUserJournalFile>(document, *data);
    ORVUserJournal run(*journalFile);
    run.Write(0, "z", 1);
    run.Commit();
    journalFile->Close();
    EXPECT_FALSE(JournalStays());
}

// A close that fails reaches the closing, which tells it; the journal stays
// for the next opening and a second close has nothing left to do.
TEST_F(UserJournalFile, AFailedCloseIsThrownAndLeavesTheJournal)
{
    access.failClose = true;
    EXPECT_THROW(journalFile->Close(), CPException);
    access.failClose = false;
    EXPECT_TRUE(JournalStays());
    EXPECT_NO_THROW(journalFile->Close());
}

// A commit that fails part-way (its changes made, the fork's sync refused)
// puts the fork back before its failure goes on, so that the run, let go
// after, has nothing left to write.
TEST_F(UserJournalFile, ACommitThatFailsPartWayPutsTheForkBackBeforeItThrows)
{
    const auto fork = [this] {
        std::ifstream in(document.GetPath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = fork();
    ASSERT_EQ(before, "01ab456789");
    FileFaultsScope faults(FileFault::FailSync, 1, document.GetPath());
    std::optional<ORVUserJournal> run(std::in_place, *journalFile);
    run->Write(0, "zz", 2);
    run->SetLength(4);
    EXPECT_ANY_THROW(run->Commit());
    EXPECT_TRUE(faults.Fired());
    EXPECT_EQ(fork(), before);
    const int writes = faults.Writes();
    run.reset();
    EXPECT_EQ(faults.Writes(), writes) << "the run wrote as it was let go";
    EXPECT_EQ(fork(), before);
}

}  // namespace
