// The group file through an interrupted process: each write of an opening
// and of a closing is stopped or torn in turn; the undo journal must bring
// the data fork back to what it was before or after the run, and the group
// must open again.

#include "tests/app/files/UserFileTestSupport.h"

#include "app/files/ORVUserJournal.h"
#include "framework/persistence/CPStreamFaults.h"
#include "system/Calendar.h"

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
    // A still clock: the header's dates of a run and of its replay are the
    // same whatever second each falls in.
    void SetUp() override
    {
        UserFileTest::SetUp();
        SetClockForTesting(std::int64_t(1700000000));
    }
    void TearDown() override
    {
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
    void Reset(const Fork& data)
    {
        std::filesystem::remove(ORV3UserPreferences::CutBackupOf(groupFile).GetPath());
        std::filesystem::remove(ORVUserJournal::JournalOf(groupFile).GetPath());
        WriteGroupFile(groupFile, data);
    }
};

TEST_F(UserFileCrash, OpeningWithRepairAndCutEndsBeforeOrAfter)
{
    ORVProUserPrefs header;
    header.nbOfFactures = 3;
    const Fork original =
        Concat({HeaderBlock(header), UserBlock(kFactureHeaderData, 1), UserBlock(kFactureHeaderData, 2),
                UserBlock(kUserEndOfData, 0), UserBlock(kFactureHeaderData, 3)});
    Reset(original);
    int writes = 0;
    Fork after;
    {
        CPStreamFaultsScope counting(0, CPStreamFault::Stop);
        dialogs.answers = {true};
        Open(groupFile).reset();
        writes = CPStreamFaults::Writes();
        after = WithoutDate(ReadFile(groupFile.GetPath()));
    }
    ASSERT_GE(writes, 3);  // journal, cut, header at least
    ASSERT_NE(WithoutDate(original), after);

    for (const CPStreamFault fault : {CPStreamFault::Stop, CPStreamFault::Tear}) {
        for (int write = 1; write <= writes; ++write) {
            Reset(original);
            {
                CPStreamFaultsScope crash(write, fault);
                dialogs.answers = {true};
                EXPECT_THROW(Open(groupFile), CPSimulatedCrash) << write;
            }
            const Fork now = Recovered();
            EXPECT_TRUE(now == WithoutDate(original) || now == after) << "write " << write;
            dialogs.answers = {true};
            auto group = Open(groupFile);
            EXPECT_EQ(2u, +group->GetHeader().nbOfFactures) << write;
            EXPECT_EQ(2u * kUserDataBlocSize, group->GetLiveArea().size()) << write;
        }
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
    int writes = 0;
    {
        auto group = prepare();
        CPStreamFaultsScope counting(0, CPStreamFault::Stop);
        Close(group);
        writes = CPStreamFaults::Writes();
    }
    ASSERT_GE(writes, 2);
    const Fork original = ReadFile(groupFile.GetPath());

    for (const CPStreamFault fault : {CPStreamFault::Stop, CPStreamFault::Tear}) {
        for (int write = 1; write <= writes; ++write) {
            Reset(HeaderBlock(ORVProUserPrefs()));
            auto group = prepare();
            const Fork before = WithoutDate(ReadFile(groupFile.GetPath()));
            {
                CPStreamFaultsScope crash(write, fault);
                EXPECT_THROW(group->CloseFile(), CPSimulatedCrash) << write;
                group.reset();
            }
            const Fork now = Recovered();
            EXPECT_TRUE(now == before || now == WithoutDate(original)) << "write " << write;
            group = Open(groupFile);
            EXPECT_TRUE(group->GetDecimals() == 2 || group->GetDecimals() == 4) << write;
        }
    }
}

}  // namespace
