// The invoice store through an interrupted process and through write
// errors: each write of an add, of a change from three to five lines and of
// a deletion is stopped or torn in turn; the reopened group must show the
// invoice as it was before or after, whole, without a repair.

#include "tests/app/files/UserInvoiceTestSupport.h"

#include <functional>

#include "app/files/ORVUserJournal.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPStreamFaults.h"

namespace {

class UserInvoiceCrash : public UserFileTest {
protected:
    // A closed group holding A (three lines) then B (one line); its two
    // forks are kept to start every run from them.
    void Prepare()
    {
        auto group = Open(groupFile, true);
        a = AddTo(*group, MakeFacture(3, false, true, "A"));
        AddTo(*group, MakeFacture(1, false, false, "B"));
        Close(group);
        data = ReadFile(groupFile.GetPath());
        resources = ReadFile(ResourcePath());
    }
    std::filesystem::path ResourcePath() const { return groupFile.GetPath().string() + ".rsrc"; }
    void Restore()
    {
        std::filesystem::remove(ORVUserJournal::JournalOf(groupFile).GetPath());
        WriteFork(groupFile, data);
        WriteFork(CPFileSpec(ResourcePath()), resources);
    }
    static unsigned AddTo(ORV3UserPreferences& group, Facture facture)
    {
        unsigned position = 0;
        group.AddFacture(facture, &position, false);
        return position;
    }
    // The lines of each live invoice by label, as the group shows them.
    static std::map<std::string, std::vector<std::string>> Invoices(ORV3UserPreferences& group)
    {
        std::map<std::string, std::vector<std::string>> all;
        FactureHeader header;
        unsigned position = 0;
        for (bool more = group.GetFirstFacture(&header, &position); more;
             more = group.GetNextFacture(&header, &position)) {
            Facture facture;
            EXPECT_TRUE(group.GetFacture(position, &facture));
            all[Text(facture.header.libelle)] = Lines(facture);
        }
        return all;
    }

    using Operation = std::function<void(ORV3UserPreferences&)>;
    using Invoices_t = std::map<std::string, std::vector<std::string>>;

    // Runs `operation` once to count its writes, then once per write and
    // kind of fault; the reopened group must show `before` or `after`.
    void EveryWrite(const Operation& operation, const Invoices_t& before, const Invoices_t& after)
    {
        int writes = 0;
        {
            Restore();
            auto group = Open(groupFile);
            {
                CPStreamFaultsScope counting(0, CPStreamFault::Stop);
                operation(*group);
                writes = CPStreamFaults::Writes();
            }
            EXPECT_EQ(after, Invoices(*group));
        }
        ASSERT_GE(writes, 3);

        for (const CPStreamFault fault : {CPStreamFault::Stop, CPStreamFault::Tear}) {
            for (int write = 1; write <= writes; ++write) {
                Restore();
                auto group = Open(groupFile);
                const std::vector<std::uint8_t> live = group->GetLiveArea();
                const ORVProUserPrefs header = group->GetHeader();
                {
                    CPStreamFaultsScope crash(write, fault);
                    EXPECT_THROW(operation(*group), CPSimulatedCrash) << write;
                }
                // Memory is as before the run.
                EXPECT_EQ(live, group->GetLiveArea()) << write;
                EXPECT_EQ(+header.nbOfFactures, +group->GetHeader().nbOfFactures) << write;
                EXPECT_EQ(+header.autoIncrement, +group->GetHeader().autoIncrement) << write;
                group.reset();

                dialogs.shown.clear();
                group = Open(groupFile);
                const Invoices_t now = Invoices(*group);
                EXPECT_TRUE(now == before || now == after) << "write " << write;
                EXPECT_EQ(now.size(), group->GetNbOfFactures()) << write;
                EXPECT_TRUE(Shown().empty()) << write;  // no repair asked
            }
        }
    }

    unsigned a = 0;
    Fork data;
    Fork resources;
    const std::vector<std::string> threeLines{"A 1", "A 2", "A 3"};
};

TEST_F(UserInvoiceCrash, AddEndsBeforeOrAfter)
{
    Prepare();
    EveryWrite([](ORV3UserPreferences& group) { AddTo(group, MakeFacture(2, true, true, "C")); },
               {{"A", threeLines}, {"B", {"B 1"}}}, {{"A", threeLines}, {"B", {"B 1"}}, {"C", {"C 1", "C 2"}}});
}

TEST_F(UserInvoiceCrash, ChangeFromThreeToFiveLinesEndsBeforeOrAfter)
{
    Prepare();
    EveryWrite(
        [this](ORV3UserPreferences& group) {
            Facture changed = MakeFacture(5, false, false, "A");
            group.ModifyFacture(a, changed);
        },
        {{"A", threeLines}, {"B", {"B 1"}}}, {{"A", {"A 1", "A 2", "A 3", "A 4", "A 5"}}, {"B", {"B 1"}}});
}

TEST_F(UserInvoiceCrash, DeletionEndsBeforeOrAfter)
{
    Prepare();
    EveryWrite([this](ORV3UserPreferences& group) { group.DeleteFacture(a); }, {{"A", threeLines}, {"B", {"B 1"}}},
               {{"B", {"B 1"}}});
}

TEST_F(UserInvoiceCrash, WriteErrorIsReportedAndLeavesNothing)
{
    Prepare();
    Restore();
    auto group = Open(groupFile);
    const Fork before = ReadFile(groupFile.GetPath());
    const std::vector<std::uint8_t> live = group->GetLiveArea();
    // The journal cannot be made: the first write of the run fails.
    std::filesystem::create_directory(ORVUserJournal::JournalOf(groupFile).GetPath());

    FactureAnnouncements announced;
    group->AddListener(&announced, false);
    Facture facture = MakeFacture(2, false, false, "C");
    const DataID givenId = facture.header.header.dataID;
    unsigned position = 99;
    EXPECT_THROW(group->AddFacture(facture, &position, false), CPException);
    EXPECT_EQ(0u, position);
    EXPECT_EQ(givenId, +facture.header.header.dataID);
    Facture changed = MakeFacture(5, false, false, "A");
    EXPECT_THROW(group->ModifyFacture(a, changed), CPException);
    EXPECT_THROW(group->DeleteFacture(a), CPException);

    EXPECT_TRUE(announced.heard.empty());
    EXPECT_EQ(live, group->GetLiveArea());
    EXPECT_EQ(2u, group->GetNbOfFactures());
    EXPECT_EQ(before, ReadFile(groupFile.GetPath()));

    // Once the fault is gone the same add goes through.
    std::filesystem::remove(ORVUserJournal::JournalOf(groupFile).GetPath());
    group->AddFacture(facture, &position, false);
    EXPECT_EQ(kUserHeaderBlocSize + live.size(), position);
    EXPECT_EQ(3u, group->GetNbOfFactures());
}

}  // namespace
