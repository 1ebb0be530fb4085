// The scheduled and predefined operations carry their split-line lists,
// loans, generated operations and transfer mirrors along.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/datasets/CompteAccountTestSupport.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"

namespace {

// Reads list `id` back as plain values in stored order, so a test can compare it with a braced
// vector. CPArray_T numbers its items from 1, hence a loop that runs from 1 through GetNumItems().
std::vector<short> IDs(CPResourceSet& set, short id)
{
    CPArray_T<short> list;
    set.LoadArray(id, list);
    std::vector<short> ids;
    for (unsigned int i = 1; i <= list.GetNumItems(); ++i) {
        short value = 0;
        list.GetArrayItem(i, &value);
        ids.push_back(value);
    }
    return ids;
}

// Stores `ids` as resource `id` under `name`. The tests pass the operation's own ID, since that
// shared number is what ties a split-line list to its operation.
void SaveIDs(CPResourceSet& set, short id, const char* name, const std::vector<short>& ids)
{
    CPArray_T<short> list;
    for (short value : ids)
        list.AddItem(value);
    PStr text(name);
    set.SaveArray(id, text, list);
}

// The operation editors answer from a script: an edit applied to the record
// (and the split-line list), or none to cancel.
class OperationDialogs : public ORVRecordingRecordDialogs {
public:
    // An accepted edit. An empty `change` leaves the record as it came, and an absent `sousOps`
    // leaves the caller's list alone, whereas a present but empty vector clears it.
    struct AutoAnswer {
        std::function<void(OperationAuto&)> change;
        std::optional<std::vector<short>> sousOps;
    };
    // Consumed from the front, one answer for each editor call. A nullopt entry is a cancel, and
    // so is an exhausted queue: a test that expects an accepted edit must queue an answer first.
    std::deque<std::optional<AutoAnswer>> autoAnswers;
    std::deque<std::optional<std::vector<short>>> predAnswers;
    // Counts cancelled calls too, so it tells whether the editor was opened rather than whether it
    // was accepted.
    int autoShown = 0;
    std::vector<short> lastSousOpsShown;

    bool EditCompteOpAutomatique(ORVCompteInterface*, unsigned char*, OperationAuto* operation,
                                 CPArray_T<short>& sousOps, bool*, PlacementEmprunt*) override
    {
        ++autoShown;
        // A scripted cancel is popped as well, so the next call meets the next answer. The inner
        // test is needed because pop_front on an empty deque is undefined.
        if (autoAnswers.empty() || !autoAnswers.front()) {
            if (!autoAnswers.empty())
                autoAnswers.pop_front();
            return false;
        }
        // Copied before the pop, which destroys the element that front() refers to.
        AutoAnswer answer = *autoAnswers.front();
        autoAnswers.pop_front();
        if (answer.change)
            answer.change(*operation);
        // Replaces the list instead of appending to it: a script of {4} over a list holding 3 and
        // 5 hands back 4 alone.
        if (answer.sousOps) {
            sousOps.Clear();
            for (short id : *answer.sousOps)
                sousOps.AddItem(id);
        }
        return true;
    }
    // Leaves the record untouched, so an answer here is just the IDs that the list should end up
    // with.
    bool EditCompteOpPredefinie(ORVCompteInterface*, unsigned char*, OpPredefinie*, CPArray_T<short>& sousOps) override
    {
        if (predAnswers.empty())
            return false;
        std::optional<std::vector<short>> answer = predAnswers.front();
        predAnswers.pop_front();
        if (!answer)
            return false;
        sousOps.Clear();
        for (short id : *answer)
            sousOps.AddItem(id);
        return true;
    }
};

// Each test gets a fresh account over its own in-memory file, so IDs, counts and recorded mirrors
// start clean.
class CompteOpSets : public ::testing::Test {
protected:
    // GoogleTest calls SetUp after the members are built and TearDown before they are destroyed,
    // so this table covers the test body but not the construction or destruction of the account.
    void SetUp() override { ORVInstallApplicationStringTable(); }
    void TearDown() override { CPSetApplicationStringTable(nullptr); }

    // Scheduled operation `id` named `name`, with a split-line list and a
    // loan of the same name, going to target `virement` with mirror `destID`.
    void AddScheduled(short id, const char* name, short loanID, short virement, short destID)
    {
        OperationAuto record(id);
        record.placementEmpruntID = loanID;
        record.virement = virement;
        record.virementDestID = destID;
        PStr text(name);
        compte.sets.mOpAutomatiques->AddResource(id, text, record, nullptr);
        // Each list holds 3 and 5. A test that finds {3, 5} under another ID has therefore found a
        // copy of this content.
        SaveIDs(*compte.sets.mOpAutoSousOps, id, name, {3, 5});
        // A loan ID of 0 stands for no loan. The amount of 1200 lets a test tell a copied loan
        // from a default one.
        if (loanID != 0) {
            PlacementEmprunt loan;
            loan.montant = 1200;
            compte.emprunts->AddResource(loanID, text, loan, nullptr);
        }
    }

    // The declaration order matters: the account is built over `file` and the scope over
    // `dialogs`, so each of those two must be constructed earlier and destroyed later than its
    // user.
    CPMemoryResourceStorage file;
    AccountCompte compte{file};
    OperationDialogs dialogs;
    ORVRecordingRecordDialogs::Scope dialogsScope{dialogs};
};

// The link comes from the ID asked for, not from the value in the file, so a record stored with
// link 0 still leads to its list.
TEST_F(CompteOpSets, ReadingSetsTheSplitLineLinkToTheRecordsOwnID)
{
    ORVCompteOpAutosSet& autos = *compte.sets.mOpAutomatiques;
    OperationAuto stored(0);  // stored with no link
    PStr name("Loyer");
    // The qualified call goes straight to the base class and bypasses whatever the account's set
    // does on adding, so the link of 0 is what gets stored.
    autos.CPResourceSet_T<OperationAuto>::AddResource(4, name, stored, nullptr);
    // Starts at 9 so that a result of 4 can only have come from GetResource.
    OperationAuto read(9);
    autos.GetResource(4, &read);
    EXPECT_EQ(read.sousOpsID, 4);
    // Resource 6 is never added. A default record is linked to the ID passed in, ahead of any
    // storing.
    autos.GetDefaultResource(6, &read);
    EXPECT_EQ(read.sousOpsID, 6);

    OpPredefinie pred(0);
    compte.sets.mOpPredefinies->CPResourceSet_T<OpPredefinie>::AddResource(8, name, pred, nullptr);
    compte.sets.mOpPredefinies->GetResource(8, &pred);
    EXPECT_EQ(pred.sousOpsID, 8);
}

// The list is found by the operation's own ID, the loan through placementEmpruntID. Here operation
// 1 has list 1 but loan 40, so the rename has to follow two different numbers.
TEST_F(CompteOpSets, RenamingRenamesTheListAndTheLoanAndSkipsMissingCompanions)
{
    AddScheduled(1, "Loyer", 40, 0, 0);
    PStr renamed("Loyer maison");
    compte.sets.mOpAutomatiques->SetResourceName(1, renamed);
    EXPECT_EQ(NameOf(*compte.sets.mOpAutomatiques, 1), "Loyer maison");
    EXPECT_EQ(NameOf(*compte.sets.mOpAutoSousOps, 1), "Loyer maison");
    EXPECT_EQ(NameOf(*compte.emprunts, 40), "Loyer maison");

    // A loan and a list the sets do not hold.
    AddScheduled(2, "Assurance", 0, 0, 0);
    // The record is rewritten to point at loan 41, which was never added, and list 2 is removed,
    // so both companions are missing at once.
    OperationAuto record;
    compte.sets.mOpAutomatiques->GetResource(2, &record);
    record.placementEmpruntID = 41;
    compte.sets.mOpAutomatiques->SetResource(2, record);
    compte.sets.mOpAutoSousOps->RemoveResource(2);
    PStr other("Assurance auto");
    // The operation itself still takes its new name, and the checks below show that the rename
    // does not create the missing list or loan.
    EXPECT_NO_THROW(compte.sets.mOpAutomatiques->SetResourceName(2, other));
    EXPECT_EQ(NameOf(*compte.sets.mOpAutomatiques, 2), "Assurance auto");
    EXPECT_FALSE(compte.sets.mOpAutoSousOps->ResourceExists(2));
    EXPECT_FALSE(compte.emprunts->ResourceExists(41));
}

// A plain duplicate gets a list and a loan of its own, because removing an operation takes its
// list and loan with it: a shared loan 40 would vanish along with whichever operation went first.
TEST_F(CompteOpSets, DuplicateOwnsItsListAndLoanAndWaitsForItsOwnMirror)
{
    AddScheduled(1, "Virement epargne", 40, 2, 9);
    ORVCompteOpAutosSet& autos = *compte.sets.mOpAutomatiques;
    PStr name("Virement epargne 2");
    short newID = 0, position = 0;
    // With false as third argument the editor is not consulted. No answer is queued, so an editor
    // call would cancel and the duplicate would answer false.
    ASSERT_TRUE(autos.DuplicateResource(1, name, false, &newID, &position));
    ASSERT_NE(newID, 1);

    OperationAuto copy;
    autos.GetResource(newID, &copy);
    EXPECT_EQ(IDs(*compte.sets.mOpAutoSousOps, newID), (std::vector<short>{3, 5}));
    EXPECT_EQ(NameOf(*compte.sets.mOpAutoSousOps, newID), Bytes(name));
    ASSERT_NE(copy.placementEmpruntID, 40);
    ASSERT_TRUE(compte.emprunts->ResourceExists(copy.placementEmpruntID));
    EXPECT_EQ(NameOf(*compte.emprunts, copy.placementEmpruntID), Bytes(name));
    PlacementEmprunt loan;
    compte.emprunts->GetResource(copy.placementEmpruntID, &loan);
    // The EXPECT macros take their arguments by reference, which cannot bind to a packed field,
    // hence the local copy.
    const double montant = loan.montant;  // a packed field
    EXPECT_EQ(montant, 1200);
    EXPECT_TRUE(compte.emprunts->ResourceExists(40));
    // The account got the copy without a mirror and gave it its own.
    ASSERT_EQ(compte.destIDsHandled, (std::vector<short>{0}));
    EXPECT_EQ(copy.virementDestID, compte.nextMirrorID);
    // Clearing the mirror on the copy must not reach the source, whose transfer still belongs to
    // mirror 9.
    OperationAuto source;
    autos.GetResource(1, &source);
    EXPECT_EQ(source.virementDestID, 9);
}

// After a cancel the account must look as it did before: the same next free ID, one operation, one
// list, one loan and no mirror request.
TEST_F(CompteOpSets, CancelledDuplicateAnswersFalseAndTakesNoID)
{
    AddScheduled(1, "Loyer", 40, 2, 9);
    ORVCompteOpAutosSet& autos = *compte.sets.mOpAutomatiques;
    const short nextID = autos.GetUniqueID();
    dialogs.autoAnswers.push_back(std::nullopt);
    PStr name("Loyer 2");
    // The -1 is a marker. Finding it afterwards shows that a cancelled call does not write the ID
    // it was given to fill.
    short newID = -1, position = 0;
    EXPECT_FALSE(autos.DuplicateResource(1, name, true, &newID, &position));
    EXPECT_EQ(dialogs.autoShown, 1);
    EXPECT_EQ(newID, -1);
    EXPECT_EQ(autos.GetResourcesCount(), 1);
    EXPECT_EQ(autos.GetUniqueID(), nextID);
    EXPECT_EQ(compte.sets.mOpAutoSousOps->GetResourcesCount(), 1);
    EXPECT_EQ(compte.emprunts->GetResourcesCount(), 1);
    EXPECT_TRUE(compte.handledMirrors.empty());
}

// In this overload the caller supplies both the new ID and the record, and the companions are
// looked up through the links in that record.
TEST_F(CompteOpSets, TypedCopyCarriesTheListAndLoanAndClearsMissingLinks)
{
    AddScheduled(1, "Loyer", 40, 2, 9);
    ORVCompteOpAutosSet& autos = *compte.sets.mOpAutomatiques;
    OperationAuto record;
    autos.GetResource(1, &record);
    PStr name("Copie");
    autos.DuplicateResource(1, 7, name, &record, nullptr);
    OperationAuto copy;
    // The base class read matters here: the account's own GetResource sets sousOpsID to the ID
    // asked for, and would answer 7 whatever had been stored.
    autos.CPResourceSet_T<OperationAuto>::GetResource(7, &copy);  // as stored
    EXPECT_EQ(copy.sousOpsID, 7);
    EXPECT_EQ(IDs(*compte.sets.mOpAutoSousOps, 7), (std::vector<short>{3, 5}));
    EXPECT_NE(copy.placementEmpruntID, 40);
    EXPECT_TRUE(compte.emprunts->ResourceExists(copy.placementEmpruntID));
    // The source's mirror 9 is dropped and the copy stays at 0, whereas the overload that picks
    // its own ID ends with a mirror given by the account.
    EXPECT_EQ(copy.virementDestID, 0);

    record.placementEmpruntID = 55;  // no such loan
    record.sousOpsID = 30;           // no such list
    // Source 1 does have a list and a loan, but the record names 30 and 55 instead. Neither
    // exists, so both links are stored as 0 rather than left pointing at nothing.
    autos.DuplicateResource(1, 8, name, &record, nullptr);
    autos.CPResourceSet_T<OperationAuto>::GetResource(8, &copy);
    EXPECT_EQ(copy.sousOpsID, 0);
    EXPECT_EQ(copy.placementEmpruntID, 0);
}

// An operation generated from a schedule keeps the schedule's ID in `automatique`. Removing the
// schedule resets that field to 0 where it can, then drops the record, its list, its loan and its
// mirror.
TEST_F(CompteOpSets, RemovalClearsGeneratedReferencesExceptLockedOnesThenRemovesEverything)
{
    AddScheduled(1, "Virement epargne", 40, 2, 9);
    // Operations 10, 11 and 12 come from schedule 1, and 13 comes from schedule 3 to show that
    // other schedules' operations are left alone.
    for (DataID id : {10u, 11u, 12u, 13u}) {
        Operation operation;
        operation.header.dataID = id;
        operation.automatique = id == 13 ? 3 : 1;
        compte.AddOperation(operation);
    }
    compte.locked.insert(11);

    // A locked operation is passed over and does not stop the removal. Operation 11 therefore
    // keeps a 1 that no longer leads to any scheduled operation.
    ASSERT_NO_THROW(compte.sets.mOpAutomatiques->RemoveResource(1));
    EXPECT_EQ(compte.OperationOf(10).automatique, 0);
    EXPECT_EQ(compte.OperationOf(11).automatique, 1);
    EXPECT_EQ(compte.OperationOf(12).automatique, 0);
    EXPECT_EQ(compte.OperationOf(13).automatique, 3);
    EXPECT_FALSE(compte.sets.mOpAutomatiques->ResourceExists(1));
    EXPECT_FALSE(compte.sets.mOpAutoSousOps->ResourceExists(1));
    EXPECT_FALSE(compte.emprunts->ResourceExists(40));
    // An ASSERT, since indexing [0] in an empty vector is undefined. The entry carries the name,
    // target and mirror that the operation had before it was removed.
    ASSERT_EQ(compte.deletedMirrors.size(), 1u);
    EXPECT_EQ(compte.deletedMirrors[0].name, "Virement epargne");
    EXPECT_EQ(compte.deletedMirrors[0].virement, 2);
    EXPECT_EQ(compte.deletedMirrors[0].virementDestID, 9);
}

// The references are cleared before anything is removed. An exception at that stage therefore
// leaves the schedule, its list, its loan and its mirror all in place.
TEST_F(CompteOpSets, RemovalStopsBeforeRemovingWhenAnOperationCannotBeStored)
{
    AddScheduled(1, "Loyer", 40, 2, 9);
    Operation operation;
    operation.header.dataID = 10;
    operation.automatique = 1;
    compte.AddOperation(operation);
    // Makes the account fail on the operation with dataID 10, the only one that refers to schedule
    // 1.
    compte.failing = 10;

    EXPECT_THROW(compte.sets.mOpAutomatiques->RemoveResource(1), CPException);
    EXPECT_TRUE(compte.sets.mOpAutomatiques->ResourceExists(1));
    EXPECT_TRUE(compte.sets.mOpAutoSousOps->ResourceExists(1));
    EXPECT_TRUE(compte.emprunts->ResourceExists(40));
    EXPECT_TRUE(compte.deletedMirrors.empty());
}

TEST_F(CompteOpSets, EditingATransferToNoAccountRemovesTheOldMirror)
{
    AddScheduled(1, "Virement", 0, 2, 9);
    // The script turns the transfer off and replaces the list {3, 5} with {4}, so one edit
    // exercises both the mirror and the list.
    dialogs.autoAnswers.push_back(OperationDialogs::AutoAnswer{[](OperationAuto& op) { op.virement = 0; }, {{4}}});
    PStr name("Virement");
    short position = 0;
    ASSERT_TRUE(compte.sets.mOpAutomatiques->ModifyResource(1, name, &position));
    OperationAuto record;
    compte.sets.mOpAutomatiques->GetResource(1, &record);
    EXPECT_EQ(record.virement, 0);
    EXPECT_EQ(record.virementDestID, 0);
    ASSERT_EQ(compte.deletedMirrors.size(), 1u);
    // The mirror is deleted by its old target 2 and old ID 9, although the stored record already
    // reads 0 for both. The values from before the edit have to be kept until the deletion is
    // done.
    EXPECT_EQ(compte.deletedMirrors[0].virement, 2);
    EXPECT_EQ(compte.deletedMirrors[0].virementDestID, 9);
    EXPECT_TRUE(compte.handledMirrors.empty());
    EXPECT_EQ(IDs(*compte.sets.mOpAutoSousOps, 1), (std::vector<short>{4}));
}

TEST_F(CompteOpSets, EditingATransferToAnotherTargetReplacesTheMirror)
{
    AddScheduled(1, "Virement", 0, 2, 9);
    // The second member is left without a value, so the dialog changes the target and does not
    // touch the list.
    dialogs.autoAnswers.push_back(OperationDialogs::AutoAnswer{[](OperationAuto& op) { op.virement = 3; }, {}});
    PStr name("Virement");
    ASSERT_TRUE(compte.sets.mOpAutomatiques->ModifyResource(1, name, nullptr));
    ASSERT_EQ(compte.deletedMirrors.size(), 1u);
    // The account receives the record with mirror 0, not 9. The old mirror belonged to target 2,
    // and the new one for target 3 gets its own ID.
    ASSERT_EQ(compte.destIDsHandled, (std::vector<short>{0}));
    OperationAuto record;
    compte.sets.mOpAutomatiques->GetResource(1, &record);
    EXPECT_EQ(record.virementDestID, compte.nextMirrorID);
}

TEST_F(CompteOpSets, CancelledEditWritesNoListLoanOrMirror)
{
    ORVCompteOpAutosSet& autos = *compte.sets.mOpAutomatiques;
    OperationAuto record;
    // Record 5 is only a default in memory and is never added to the set, so a list found under 5
    // could only come from the edit.
    autos.GetDefaultResource(5, &record);
    record.virement = 2;
    record.virementDestID = 9;
    PStr name("Nouvelle");
    // No answer is queued, which the dialog treats as a cancel.
    EXPECT_FALSE(autos.EditResource(name, &record));
    EXPECT_FALSE(compte.sets.mOpAutoSousOps->ResourceExists(5));
    EXPECT_EQ(compte.emprunts->GetResourcesCount(), 0);
    EXPECT_TRUE(compte.deletedMirrors.empty());
    EXPECT_TRUE(compte.handledMirrors.empty());
    EXPECT_EQ(record.virementDestID, 9);
}

TEST_F(CompteOpSets, PredefinedOperationsCarryTheirListButNotItsLines)
{
    ORVCompteOpPredsSet& preds = *compte.sets.mOpPredefinies;
    ORVCompteSsOpPredsSet& lines = *compte.sets.mSousOpPredefinies;
    PStr lineName("Ligne");
    // Split lines are records in a set of their own, and an operation's list holds just their IDs.
    for (short id : {3, 5})
        lines.AddResource(id, lineName, SousOpPredefinie(), nullptr);
    PStr name("Courses");
    preds.AddResource(1, name, OpPredefinie(1), nullptr);
    SaveIDs(*compte.sets.mOpPredSousOps, 1, "Courses", {3, 5});

    PStr renamed("Courses semaine");
    preds.SetResourceName(1, renamed);
    EXPECT_EQ(NameOf(*compte.sets.mOpPredSousOps, 1), "Courses semaine");

    PStr copyName("Courses mois");
    short newID = 0;
    ASSERT_TRUE(preds.DuplicateResource(1, copyName, false, &newID, nullptr));
    EXPECT_EQ(IDs(*compte.sets.mOpPredSousOps, newID), (std::vector<short>{3, 5}));
    EXPECT_EQ(NameOf(*compte.sets.mOpPredSousOps, newID), "Courses mois");

    // Removal takes the operation and its list but must spare the lines: the copy still refers to
    // 3 and 5 and would otherwise be left with IDs that lead nowhere.
    preds.RemoveResource(1);
    EXPECT_FALSE(preds.ResourceExists(1));
    EXPECT_FALSE(compte.sets.mOpPredSousOps->ResourceExists(1));
    EXPECT_TRUE(lines.ResourceExists(3));
    EXPECT_TRUE(lines.ResourceExists(5));
    EXPECT_EQ(IDs(*compte.sets.mOpPredSousOps, newID), (std::vector<short>{3, 5}));
}

TEST_F(CompteOpSets, PredefinedEditWritesTheListOnlyWhenAccepted)
{
    ORVCompteOpPredsSet& preds = *compte.sets.mOpPredefinies;
    OpPredefinie record;
    // The default record is linked to list 2, and that link decides where an accepted edit writes.
    preds.GetDefaultResource(2, &record);
    PStr name("Essence");
    // The same record goes through a cancel and then an acceptance, so the list that appears under
    // 2 can only come from the second call.
    dialogs.predAnswers.push_back(std::nullopt);
    EXPECT_FALSE(preds.EditResource(name, &record));
    EXPECT_FALSE(compte.sets.mOpPredSousOps->ResourceExists(2));
    dialogs.predAnswers.push_back(std::vector<short>{6});
    EXPECT_TRUE(preds.EditResource(name, &record));
    EXPECT_EQ(IDs(*compte.sets.mOpPredSousOps, 2), (std::vector<short>{6}));
}

}  // namespace
