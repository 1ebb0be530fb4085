// The group file through an interrupted process or a failing disk: each
// write of an opening and of a closing is stopped, torn or refused in turn,
// each sync and rename fails in turn; the undo journal must bring
// the data fork back to what it was before or after the run, and the group
// must open again.

#include "tests/app/files/UserFileTestSupport.h"

#include "app/files/ORVUserJournal.h"
#include "framework/core/CPException.h"
#include "tests/system/FaultyFileAccess.h"
#include "system/Calendar.h"

#include <functional>
#include <utility>

namespace {

// The fork without the date of its last header write.
Fork WithoutDate(Fork data)
{
    if (data.size() >= 14)
        std::fill(data.begin() + 10, data.begin() + 14, 0);
    return data;
}

class UserFileCrash : public UserFileTest {
protected:
    // No real sync in these tests, whose runs are many: a fault scope
    // counts them instead.
    FileFaultsScope unsynced;

    // A still clock and one mark: the header's dates and the mark a group
    // of earlier days gets are the same in a run and in its replay.
    void SetUp() override
    {
        UserFileTest::SetUp();
        SetClockForTesting(std::int64_t(1700000000));
        mPreviousMarks = ORV3UserPreferences::sSetMarkSource([] { return 0x4D61726Bu; });
    }
    void TearDown() override
    {
        ORV3UserPreferences::sSetMarkSource(std::move(mPreviousMarks));
        SetClockForTesting(std::nullopt);
        UserFileTest::TearDown();
    }
    // What the next opening does to a file cut short: the journal undone.
    Fork Recovered()
    {
        CPFileStream stream(groupFile);
        stream.Open(kCPReadWriteAccess);
        ORVUserJournal::Recover(groupFile, stream);
        stream.Close();
        return WithoutDate(ReadFile(groupFile.GetPath()));
    }
    // Every run starts from the same forks: the resource fork made afresh
    // too, so that each run writes the same resources.
    void Reset(const Fork& data)
    {
        RemoveTemporariesIn(root);
        std::filesystem::remove(groupFile.GetPath());
        std::filesystem::remove(groupFile.GetPath().string() + ".rsrc");
        std::filesystem::remove(ORV3UserPreferences::CutBackupOf(groupFile).GetPath());
        std::filesystem::remove(ORVUserJournal::JournalOf(groupFile).GetPath());
        WriteGroupFile(groupFile, data);
    }

private:
    std::function<std::uint32_t()> mPreviousMarks;
};

TEST_F(UserFileCrash, OpeningWithRepairAndCutEndsBeforeOrAfter)
{
    ORVProUserPrefs header;
    header.nbOfFactures = 3;
    const Fork original =
        Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1), UserBlock(kFactureHeaderData, 2),
                UserBlock(kUserEndOfData, 0), UserBlock(kFactureHeaderData, 3)});
    Reset(original);
    std::vector<FileFaultCase> cases;
    Fork after;
    {
        std::unique_ptr<ORV3UserPreferences> opened;
        {
            // The opening's writes, not those of the closing.
            FileFaultsScope counting;
            dialogs.answers = {true};
            opened = Open(groupFile);
            ASSERT_GE(counting.Writes(), 3);  // journal, cut, header at least
            cases = EveryFileFault(counting);
        }
        opened.reset();
        after = WithoutDate(ReadFile(groupFile.GetPath()));
    }
    ASSERT_NE(WithoutDate(original), after);

    for (const FileFaultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " at " << c.at);
        Reset(original);
        bool reported = false;
        {
            FileFaultsScope fault(c.fault, c.at);
            dialogs.answers = {true};
            if (KillsTheProcess(c.fault)) {
                EXPECT_THROW(Open(groupFile), SimulatedCrash);
            } else {
                try {
                    Open(groupFile).reset();
                } catch (const CPException&) {
                    reported = true;
                }
            }
        }
        if (!KillsTheProcess(c.fault)) {
            EXPECT_EQ(TemporariesIn(root), std::vector<std::string>{});
        }
        const Fork now = Recovered();
        EXPECT_TRUE(now == WithoutDate(original) || now == after);
        // A failure is reported, unless it left the run whole on disk (the
        // sync of a retired journal about to go).
        if (!KillsTheProcess(c.fault)) {
            EXPECT_TRUE(reported || now == after);
        }
        dialogs.answers = {true};
        auto group = Open(groupFile);
        EXPECT_EQ(2u, +group->GetHeader().nbOfFactures);
        EXPECT_EQ(2u * kUserDataBlocSize, group->GetLiveArea().size());
    }
}

TEST_F(UserFileCrash, ClosingEndsBeforeOrAfter)
{
    Reset(HeaderBlock(ORVProUserPrefs()));
    auto prepare = [&] {
        auto group = Open(groupFile);
        group->SetDecimals(4);
        return group;
    };
    const std::filesystem::path forkPath = groupFile.GetPath().string() + ".rsrc";
    std::vector<FileFaultCase> cases;
    Fork forkBefore;
    {
        auto group = prepare();
        forkBefore = ReadFile(forkPath);
        {
            FileFaultsScope counting;
            ASSERT_TRUE(group->CloseFile());
            ASSERT_GE(counting.Writes(), 2);
            cases = EveryFileFault(counting);
        }
        // The deletion that follows could report no failure: it has
        // nothing left to write.
        FileFaultsScope counting;
        group.reset();
        EXPECT_EQ(0, counting.Writes());
        EXPECT_EQ(0, counting.Renames());
    }
    const Fork original = ReadFile(groupFile.GetPath());
    const Fork forkAfter = ReadFile(forkPath);
    // The closing writes the resource fork too (the sets' order), each
    // write whole: the group opens again whatever write fails.
    ASSERT_NE(forkBefore, forkAfter);

    for (const FileFaultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " at " << c.at);
        Reset(HeaderBlock(ORVProUserPrefs()));
        auto group = prepare();
        const Fork before = WithoutDate(ReadFile(groupFile.GetPath()));
        bool reported = false;
        {
            FileFaultsScope fault(c.fault, c.at);
            if (KillsTheProcess(c.fault)) {
                EXPECT_THROW(group->CloseFile(), SimulatedCrash);
            } else {
                try {
                    group->CloseFile();
                } catch (const CPException&) {
                    reported = true;
                }
            }
            group.reset();
        }
        if (!KillsTheProcess(c.fault)) {
            EXPECT_EQ(TemporariesIn(root), std::vector<std::string>{});
        }
        const Fork now = Recovered();
        EXPECT_TRUE(now == before || now == WithoutDate(original));
        const Fork fork = ReadFile(forkPath);
        // Handed back to the caller, the sets' order records included,
        // unless the closing is whole on disk.
        if (!KillsTheProcess(c.fault)) {
            EXPECT_TRUE(reported || (now == WithoutDate(original) && fork == forkAfter));
        }
        group = Open(groupFile);
        EXPECT_TRUE(group->GetDecimals() == 2 || group->GetDecimals() == 4);
    }
}

}  // namespace
