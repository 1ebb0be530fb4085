// The invoice store through an interrupted process and through write
// errors: each write of an add, of a change from three to five lines and of
// a deletion is stopped or torn in turn; the reopened group must show the
// invoice as it was before or after, whole, without a repair.

#include "tests/app/files/UserInvoiceTestSupport.h"

#include <functional>

#include "app/application/ORVResourceSets.h"
#include "app/files/ORVUserJournal.h"
#include "framework/core/CPException.h"
#include "tests/system/FaultyFileAccess.h"

namespace {

class UserInvoiceCrash : public UserFileTest {
protected:
    // No real sync in these tests, whose runs are many: a fault scope
    // counts them instead.
    FileFaultsScope unsynced;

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
        RemoveTemporariesIn(root);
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
        std::vector<FileFaultCase> cases;
        {
            Restore();
            auto group = Open(groupFile);
            {
                FileFaultsScope counting;
                operation(*group);
                ASSERT_GE(counting.Writes(), 3);
                cases = EveryFileFault(counting);
            }
            EXPECT_EQ(after, Invoices(*group));
        }

        for (const FileFaultCase& c : cases) {
            SCOPED_TRACE(testing::Message() << FileFaultName(c.fault) << " at " << c.at);
            Restore();
            auto group = Open(groupFile);
            const std::vector<std::uint8_t> live = group->GetLiveArea();
            const ORVProUserPrefs header = group->GetHeader();
            {
                FileFaultsScope fault(c.fault, c.at);
                if (KillsTheProcess(c.fault))
                    EXPECT_THROW(operation(*group), SimulatedCrash);
                else
                    EXPECT_THROW(operation(*group), CPException);
            }
            // Memory is as before the run.
            EXPECT_EQ(live, group->GetLiveArea());
            EXPECT_EQ(+header.nbOfFactures, +group->GetHeader().nbOfFactures);
            EXPECT_EQ(+header.autoIncrement, +group->GetHeader().autoIncrement);
            group.reset();
            if (!KillsTheProcess(c.fault)) {
                EXPECT_EQ(TemporariesIn(root), std::vector<std::string>{});
            }

            dialogs.shown.clear();
            group = Open(groupFile);
            const Invoices_t now = Invoices(*group);
            EXPECT_TRUE(now == before || now == after);
            EXPECT_EQ(now.size(), group->GetNbOfFactures());
            EXPECT_TRUE(Shown().empty());  // no repair asked
        }
    }

    // Runs `first` then `second` (two runs, the journal file kept open
    // between them) once to count their writes, then once per write of
    // both and kind of fault. A crash in the first run reopens on `before`
    // or `middle`; in the second, on `middle` or `after`, and memory holds
    // `middle`: the first run's journal, still in the file, is never
    // undone over the second run's writes.
    void EveryWriteOfTwoRuns(const Operation& first, const Operation& second, const Invoices_t& before,
                             const Invoices_t& middle, const Invoices_t& after)
    {
        int firstWrites = 0;
        int writes = 0;
        {
            Restore();
            auto group = Open(groupFile);
            FileFaultsScope counting;
            first(*group);
            firstWrites = counting.Writes();
            second(*group);
            writes = counting.Writes();
            EXPECT_EQ(after, Invoices(*group));
        }
        ASSERT_GE(firstWrites, 3);
        ASSERT_GE(writes - firstWrites, 3);

        for (const FileFault fault : {FileFault::Stop, FileFault::Tear}) {
            for (int write = 1; write <= writes; ++write) {
                const bool inSecond = write > firstWrites;
                Restore();
                auto group = Open(groupFile);
                {
                    FileFaultsScope crash(fault, write);
                    EXPECT_THROW(
                        {
                            first(*group);
                            second(*group);
                        },
                        SimulatedCrash)
                        << write;
                }
                if (inSecond) {
                    EXPECT_EQ(middle, Invoices(*group)) << write;
                }
                group.reset();

                dialogs.shown.clear();
                group = Open(groupFile);
                const Invoices_t now = Invoices(*group);
                if (inSecond) {
                    EXPECT_TRUE(now == middle || now == after) << "write " << write;
                } else {
                    EXPECT_TRUE(now == before || now == middle) << "write " << write;
                }
                EXPECT_EQ(now.size(), group->GetNbOfFactures()) << write;
                EXPECT_TRUE(Shown().empty()) << write;  // no repair asked

                // The group reopened after the crash goes on writing.
                AddTo(*group, MakeFacture(1, false, false, "D"));
                Close(group);
                group = Open(groupFile);
                EXPECT_EQ(now.size() + 1, group->GetNbOfFactures()) << write;
                EXPECT_TRUE(Shown().empty()) << write;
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

// A write of the journal torn after any count of its bytes: the next
// opening finds a journal that fails its check (dropped: the run wrote
// nothing of the fork) or a whole one (undone), and the group opens on the
// invoices as they were.
TEST_F(UserInvoiceCrash, ATornJournalIsDroppedOrUndoneAndTheGroupOpens)
{
    Prepare();
    const std::filesystem::path journal = ORVUserJournal::JournalOf(groupFile).GetPath();
    const Invoices_t before = {{"A", threeLines}, {"B", {"B 1"}}};
    int journalWrites = 0;
    {
        Restore();
        auto group = Open(groupFile);
        FileFaultsScope counting(FileFault::None, 0, journal);
        AddTo(*group, MakeFacture(2, true, true, "C"));
        journalWrites = counting.Writes();
    }
    ASSERT_GE(journalWrites, 2);  // the journal, its retirement
    for (int write = 1; write <= journalWrites; ++write) {
        for (const std::size_t kept : {std::size_t(0), std::size_t(1), std::size_t(15), std::size_t(17)}) {
            SCOPED_TRACE(testing::Message() << "journal write " << write << " torn after " << kept);
            Restore();
            {
                auto group = Open(groupFile);
                FileFaultsScope tear(FileFault::Tear, write, journal);
                tear.TearAfter(kept);
                EXPECT_THROW(AddTo(*group, MakeFacture(2, true, true, "C")), SimulatedCrash);
                EXPECT_TRUE(tear.Crashed());
            }
            ASSERT_TRUE(std::filesystem::exists(journal));
            dialogs.shown.clear();
            auto group = Open(groupFile);
            const Invoices_t now = Invoices(*group);
            const bool added = now.count("C") != 0;
            EXPECT_EQ(added ? 3u : 2u, now.size());
            EXPECT_TRUE(Shown().empty());
            if (write == 1) {
                EXPECT_EQ(before, now);
            }  // the fork was never written
            EXPECT_FALSE(std::filesystem::exists(journal));
        }
    }
}

// Two runs in a row over the journal file kept open: a long journal then a
// short one (whatever the first left behind the second's entries must mean
// nothing), a short one then a long one, and an add that reuses the blocks
// the deletion before it freed (a leftover journal of the deletion would put
// them back over the add).
TEST_F(UserInvoiceCrash, CrashInTheNextRunKeepsTheCommittedOne)
{
    Prepare();
    const std::vector<std::string> fiveLines{"A 1", "A 2", "A 3", "A 4", "A 5"};
    const Invoices_t start{{"A", threeLines}, {"B", {"B 1"}}};
    const Operation changeA = [this](ORV3UserPreferences& group) {
        Facture changed = MakeFacture(5, false, false, "A");
        group.ModifyFacture(a, changed);
    };
    const Operation addC = [](ORV3UserPreferences& group) { AddTo(group, MakeFacture(2, true, true, "C")); };
    const Operation deleteA = [this](ORV3UserPreferences& group) { group.DeleteFacture(a); };
    struct Case {
        const char* name;
        Operation first;
        Operation second;
        Invoices_t middle;
        Invoices_t after;
    };
    const Invoices_t withC{{"A", threeLines}, {"B", {"B 1"}}, {"C", {"C 1", "C 2"}}};
    const Case cases[] = {
        {"change then add",
         changeA,
         addC,
         {{"A", fiveLines}, {"B", {"B 1"}}},
         {{"A", fiveLines}, {"B", {"B 1"}}, {"C", {"C 1", "C 2"}}}},
        {"add then change", addC, changeA, withC, {{"A", fiveLines}, {"B", {"B 1"}}, {"C", {"C 1", "C 2"}}}},
        {"deletion then add over its blocks", deleteA, addC, {{"B", {"B 1"}}}, {{"B", {"B 1"}}, {"C", {"C 1", "C 2"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EveryWriteOfTwoRuns(c.first, c.second, start, c.middle, c.after);
    }
}

// The journal file is made once for the runs of an open group, not again
// for each run, and goes when the group closes.
TEST_F(UserInvoiceCrash, JournalFileStaysOpenBetweenRunsAndGoesAtClosing)
{
    Prepare();
    Restore();
    const std::filesystem::path journal = ORVUserJournal::JournalOf(groupFile).GetPath();
    auto group = Open(groupFile);
    EXPECT_FALSE(std::filesystem::exists(journal));  // nothing kept from the opening
    AddTo(*group, MakeFacture(1, false, false, "C"));
    ASSERT_TRUE(std::filesystem::exists(journal));
    const Fork afterAdd = ReadFile(journal);
    // Rewritten in place: a marker beside the file shows it is not made again.
    const std::filesystem::path sameFile = journal.string() + ".same";
    std::filesystem::create_hard_link(journal, sameFile);
    Facture changed = MakeFacture(5, false, false, "A");
    group->ModifyFacture(a, changed);
    group->DeleteFacture(a);
    EXPECT_TRUE(std::filesystem::equivalent(journal, sameFile));
    EXPECT_NE(afterAdd, ReadFile(journal));
    std::filesystem::remove(sameFile);

    // The journal left by the deletion is retired: found beside the file (as
    // after a crash) it undoes nothing, while the same journal with its mark
    // would put A back.
    const Fork retired = ReadFile(journal);
    Close(group);
    EXPECT_FALSE(std::filesystem::exists(journal));
    Fork marked = retired;
    std::memcpy(marked.data(), "OJN2", 4);
    const Invoices_t left{{"B", {"B 1"}}, {"C", {"C 1"}}};
    const Invoices_t undone{{"A", {"A 1", "A 2", "A 3", "A 4", "A 5"}}, {"B", {"B 1"}}, {"C", {"C 1"}}};
    for (const auto& [found, expected] : {std::pair{retired, left}, std::pair{marked, undone}}) {
        WriteFork(ORVUserJournal::JournalOf(groupFile), found);
        group = Open(groupFile);
        EXPECT_EQ(expected, Invoices(*group));
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(std::filesystem::exists(journal));
        group.reset();
    }
}

// The journal of a run is written over a longer one left by the run before,
// entry for entry alike: the bytes left behind its entries undo nothing when
// it is undone.
TEST_F(UserInvoiceCrash, LeftoverEntriesBehindAShorterJournalUndoNothing)
{
    const CPFileSpec file(root / "fork.bin");
    WriteFork(file, Fork(300, '0'));
    const Fork a(100, 'a');
    const Fork b(100, 'b');
    {
        CPFileStream data(file);
        data.Open(kCPReadWriteAccess);
        ORVUserJournalFile journalFile(file, data);
        {
            ORVUserJournal run(journalFile);
            for (std::uint32_t offset : {0u, 100u, 200u})
                run.Write(offset, a.data(), 100);
            run.Commit();
        }
        FileFaultsScope crash(FileFault::Stop, 2);  // the journal, then the fork
        ORVUserJournal run(journalFile);
        run.Write(0, b.data(), 100);
        EXPECT_THROW(run.Commit(), SimulatedCrash);
    }
    ASSERT_TRUE(std::filesystem::exists(ORVUserJournal::JournalOf(file).GetPath()));
    {
        CPFileStream data(file);
        data.Open(kCPReadWriteAccess);
        EXPECT_TRUE(ORVUserJournal::Recover(file, data));
    }
    EXPECT_EQ(Concat({a, a, a}), ReadFile(file.GetPath()));
}

// A journal of the earlier form ("OJNL", a check for each entry), left by a
// run cut short, is still undone at the opening.
TEST_F(UserInvoiceCrash, EarlierJournalFormIsStillUndone)
{
    Prepare();
    Restore();
    {
        auto group = Open(groupFile);
        AddTo(*group, MakeFacture(1, false, false, "C"));
        Close(group);
    }
    const Fork withC = ReadFile(groupFile.GetPath());
    auto check = [](const std::uint8_t* bytes, std::size_t count, std::uint32_t hash = 2166136261u) {
        for (std::size_t i = 0; i < count; ++i)
            hash = (hash ^ bytes[i]) * 16777619u;
        return hash;
    };
    auto put32 = [](Fork& out, std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(std::uint8_t(value >> shift));
    };
    // The header, then one entry putting back the fork as Prepare left it.
    Fork journal{'O', 'J', 'N', 'L'};
    put32(journal, std::uint32_t(data.size()));
    put32(journal, check(journal.data(), 8));
    put32(journal, 0);
    put32(journal, std::uint32_t(data.size()));
    put32(journal, check(data.data(), data.size(), check(journal.data() + 12, 8)));
    journal.insert(journal.end(), data.begin(), data.end());

    WriteFork(groupFile, withC);
    WriteFork(ORVUserJournal::JournalOf(groupFile), journal);
    auto group = Open(groupFile);
    EXPECT_EQ((Invoices_t{{"A", threeLines}, {"B", {"B 1"}}}), Invoices(*group));
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(std::filesystem::exists(ORVUserJournal::JournalOf(groupFile).GetPath()));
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
    EXPECT_TRUE(announced.heard.empty());
    // A deletion is announced while the invoice is still there; when its
    // blocks cannot go, it is announced back.
    EXPECT_THROW(group->DeleteFacture(a), CPException);
    ASSERT_EQ(2u, announced.heard.size());
    EXPECT_EQ(kORVUserFactureDeleted, announced.heard[0].code);
    EXPECT_EQ(kORVUserFactureAdded, announced.heard[1].code);
    EXPECT_EQ(a, announced.heard[1].number);
    EXPECT_EQ("A", announced.heard[1].facture);
    Facture kept;
    ASSERT_TRUE(group->GetFacture(a, &kept));
    EXPECT_EQ("A", Text(kept.header.libelle));

    EXPECT_EQ(live, group->GetLiveArea());
    EXPECT_EQ(2u, group->GetNbOfFactures());
    EXPECT_EQ(before, ReadFile(groupFile.GetPath()));

    // Once the fault is gone the same add goes through.
    std::filesystem::remove(ORVUserJournal::JournalOf(groupFile).GetPath());
    group->AddFacture(facture, &position, false);
    EXPECT_EQ(kUserHeaderBlocSize + live.size(), position);
    EXPECT_EQ(3u, group->GetNbOfFactures());
}

TEST_F(UserInvoiceCrash, ADeletionThatCannotEraseTheInvoiceGivesItsNoteBack)
{
    Prepare();
    Restore();
    auto group = Open(groupFile);
    Facture facture;
    ASSERT_TRUE(group->GetFacture(a, &facture));
    const short note = group->GetSmallNotesText().GetUniqueID();
    unsigned char name[] = {1, 'A'};
    const char text[] = {'n', 'o', 't', 'e'};
    const char style[] = {0, 1, 0, 0, 0, 12};
    group->GetSmallNotesText().WriteResource(note, name, text, sizeof text);
    group->GetSmallNotesStyle().WriteResource(note, name, style, sizeof style);
    ORVSmallNoteInfos infos;
    infos.color = 5;
    group->GetSmallNotesInfos().WriteResource(note, name, infos);
    facture.header.note = note;
    group->ModifyFacture(a, facture);
    // Reopened: the journal went at the closing.
    Close(group);
    group = Open(groupFile);

    // The journal cannot be made: the erase fails.
    std::filesystem::create_directory(ORVUserJournal::JournalOf(groupFile).GetPath());
    EXPECT_THROW(group->DeleteFacture(a), CPException);

    ASSERT_TRUE(group->GetFacture(a, &facture));
    EXPECT_EQ(note, facture.header.note);
    char back[16] = {0};
    EXPECT_TRUE(group->GetSmallNotesText().ReadResource(note, back, sizeof text));
    EXPECT_EQ(0, std::memcmp(back, text, sizeof text));
    EXPECT_EQ(sizeof style, group->GetSmallNotesStyle().GetResourceSize(note));
    ORVSmallNoteInfos infosBack;
    ASSERT_TRUE(group->GetSmallNotesInfos().ReadResource(note, &infosBack));
    EXPECT_EQ(5, infosBack.color);
    unsigned char nameBack[256] = {0};
    group->GetSmallNotesInfos().GetResourceName(note, nameBack);
    EXPECT_EQ("A", Text(nameBack));
}

}  // namespace
