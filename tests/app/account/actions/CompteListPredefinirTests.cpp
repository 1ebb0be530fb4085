// The register actions that make records: predefined operations and split
// lines and scheduled operations made from the first selected line,
// cancelled cheques, and the origin amounts of the selected lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/actions/ORVCompteListPredefinirActions.h"
#include "app/records/ORVDateOffset.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/LocaleFormat.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// One record editor: each opening is recorded with the name and the record
// it got; the next answer (none left: cancel) may change both, then
// confirms.
template <class T>
struct ScriptedEditor {
    using Answer = std::function<void(std::string& name, T& record)>;
    // Each entry is a copy taken before the answer runs, so it shows what the action proposed, not
    // what the editor made of it.
    std::vector<std::pair<std::string, T>> shown;
    // An empty queue and a nullopt entry both cancel. An entry holding an empty function confirms
    // without changing anything.
    std::deque<std::optional<Answer>> answers;

    // The name is a Pascal string, a length byte followed by the characters, and it is rewritten
    // in place. The caller's buffer must hold 256 bytes for the longest name.
    bool Edit(unsigned char* name, T* record)
    {
        shown.emplace_back(Bytes(name), *record);
        if (answers.empty())
            return false;
        std::optional<Answer> answer = answers.front();
        // The answer is taken off the queue even when it is a cancel, so one entry serves exactly
        // one opening.
        answers.pop_front();
        if (!answer)
            return false;
        std::string text = Bytes(name);
        // Calling an empty std::function would throw std::bad_function_call, so it is tested first
        // and treated as a plain confirmation.
        if (*answer)
            (*answer)(text, *record);
        // The length is capped before it is narrowed to one byte. Without the cap a text of 300
        // characters would get the length 44. The copy below then uses the stored length, so the
        // two agree.
        name[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
        std::copy_n(text.begin(), name[0], name + 1);
        return true;
    }
};

// The record dialogs with scripted editors of templates.
class TemplateEditors : public ORVRecordingRecordDialogs {
public:
    bool EditCompteOpPredefinie(ORVCompteInterface*, unsigned char* name, OpPredefinie* record,
                                CPArray_T<short>& sousOps) override
    {
        // A cancelled editor returns here, before any split line is added. A test that wants
        // opPredefinieLines delivered must therefore queue a confirming answer.
        if (!opPredefinie.Edit(name, record))
            return false;
        for (const short id : opPredefinieLines)
            sousOps.AddItem(id);
        return true;
    }
    bool EditCompteSousOpPredefinie(ORVCompteInterface*, unsigned char* name, SousOpPredefinie* record) override
    {
        return sousOpPredefinie.Edit(name, record);
    }
    // Only the name and the record are scripted. The split lines, the flag and the loan placement
    // are left as the caller passed them.
    bool EditCompteOpAutomatique(ORVCompteInterface*, unsigned char* name, OperationAuto* record, CPArray_T<short>&,
                                 bool*, PlacementEmprunt*) override
    {
        return opAutomatique.Edit(name, record);
    }

    ScriptedEditor<OpPredefinie> opPredefinie;
    std::vector<short> opPredefinieLines;  // the split lines a confirmed editor gives
    ScriptedEditor<SousOpPredefinie> sousOpPredefinie;
    ScriptedEditor<OperationAuto> opAutomatique;
};

// Answers resource choosers from a script: the next id, 0 or none left
// cancelling; records the prompts and the members offered.
class ScriptedChooser : public CPResourceChooserService {
public:
    // Installs itself as the chooser service on construction and keeps the one it replaces, which
    // the destructor puts back. Choosers must therefore be destroyed in the reverse order of their
    // creation.
    ScriptedChooser() : mPrevious(CPSetResourceChooserService(this)) {}
    ~ScriptedChooser() override { CPSetResourceChooserService(mPrevious); }
    // A copy would hold the same previous service, and its destructor would reinstall that one
    // while the original is still in use.
    ScriptedChooser(const ScriptedChooser&) = delete;
    ScriptedChooser& operator=(const ScriptedChooser&) = delete;

    // The title and the members are recorded before the pick is looked at, so a cancelled choice
    // can be checked too. On a cancel *id is left untouched.
    bool ChooseResource(unsigned char* title, CPResourceSet& set, short* id, bool, Point*, bool) override
    {
        prompts.push_back(Bytes(title));
        std::vector<short> members;
        // Resources are numbered from 1, hence the loop from 1 up to and including the count.
        for (short n = 1; n <= set.GetResourcesCount(); ++n)
            members.push_back(set.GetNthResource(n, false));
        offered.push_back(members);
        if (picks.empty())
            return false;
        const short pick = picks.front();
        picks.pop_front();
        if (pick == 0)
            return false;
        *id = pick;
        return true;
    }

    // These are resource ids, not ranks in the offered list, and they are not checked against the
    // members offered.
    std::deque<short> picks;
    std::vector<std::string> prompts;
    // One list of ids for each opening, in step with the entries of prompts.
    std::vector<std::vector<short>> offered;

private:
    CPResourceChooserService* mPrevious;
};

// Ties the scripted editors, the scripted chooser and a fake register to the account of the base
// fixture. The derived fixtures below add chequebooks or currencies to it.
class CompteListTemplates : public OperationActionsFixture {
protected:
    void SetUp() override
    {
        OperationActionsFixture::SetUp();
        // Fixes the decimal and thousands separators, so that amounts expected as text, such as
        // "45,50", do not depend on the locale of the machine. The reset that follows makes the
        // framework drop the separators it held.
        SetLocaleSeparatorsForTesting({",", "\u00A0"});
        CPResetSystemSeparatorsForTesting();
        // The register takes the account by reference, so it is built after the base SetUp and
        // must go before the account does.
        list = std::make_unique<FakeCompteRegister>(*compte);
    }
    void TearDown() override
    {
        // The order matters: the held action refers to the register and the register to the
        // account, so they are released in that order, before the base fixture takes down the
        // rest.
        handler.ClearLastAction();
        list.reset();
        compte.reset();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        OperationActionsFixture::TearDown();
    }

    // Builds a new action on the register for each call, so it works on the selection of that
    // moment. The result is false when the action did nothing that can be undone.
    template <class Action>
    bool PostAction()
    {
        return Post(std::make_unique<Action>(*list));
    }
    // The name typed in the next name question, and the answer to the
    // amount question that follows it (when one does).
    void Answer(const char* name, std::optional<bool> amountAsked = std::nullopt)
    {
        dialogs.typed.push_back(name);
        dialogs.answers.push_back(true);
        // This tests whether a value is present, not whether it is true. Answer("Loyer", false)
        // queues true then false, while Answer("Loyer") queues only true.
        if (amountAsked)
            dialogs.answers.push_back(*amountAsked);
    }
    template <class T>
    T Record(CPResourceSet& set, short id)
    {
        T record;
        // EXPECT is used because ASSERT cannot appear in a function that returns a value. When the
        // read fails, the test is marked as failed and the record comes back as it is.
        EXPECT_TRUE(set.ReadResource(id, &record, sizeof record)) << id;
        return record;
    }
    std::string Name(CPResourceSet& set, short id)
    {
        // A Pascal string takes up to 255 characters plus its length byte.
        unsigned char name[256];
        return Bytes(set.GetResourceName(id, name));
    }
    ORVCompteListPredefinirAction& PredefinirHeld()
    {
        // The cast to a reference throws std::bad_cast when the held action is of another class.
        // Call this only after a predefine action has been posted with success or redone.
        return dynamic_cast<ORVCompteListPredefinirAction&>(*handler.GetLastAction());
    }

    TemplateEditors editors;
    // The scope refers to the editors, so it is declared after them. Members are destroyed in
    // reverse order, which ends the scope while the editors still exist.
    ORVRecordingRecordDialogs::Scope editorsScope{editors};
    ScriptedChooser chooser;
    std::unique_ptr<FakeCompteRegister> list;
};

// Predefined operations and split lines -------------------------------------------

TEST_F(CompteListTemplates, OnlyTheFirstSelectedLineCountsAndItMustBeAnOperationOrASplitLine)
{
    const unsigned int loyer = Store(MakeOperation("Loyer", -700));
    const unsigned int courses = Store(MakeOperation("Courses", -80));
    list->Load();
    // The lines are named in the opposite order to the register. "Loyer" is still the label
    // expected below, so "first" means first in the register, not first in this call.
    list->Select({FakeCompteRegister::OperationLine(courses), FakeCompteRegister::OperationLine(loyer)});
    Answer("Mon loyer", false);
    ASSERT_TRUE(PostAction<ORVCompteListPredefinirAction>());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 44), Text(353, 45)}));
    EXPECT_EQ(dialogs.shown[0].answer, "Loyer") << "the name is preset with the first line's label";
    CPResourceSet& preds = compte->GetOpPredefinies();
    const short id = PredefinirHeld().GetRecordID();
    EXPECT_EQ(Name(preds, id), "Mon loyer");
    EXPECT_EQ(Bytes(Record<OpPredefinie>(preds, id).libelle), "Loyer");

    // A group title or a remainder line first: nothing asked, nothing held.
    for (const ListDataItem& first : {FakeCompteRegister::GroupLine(1), FakeCompteRegister::RemainderLine(loyer)}) {
        dialogs.shown.clear();
        // List items are numbered from 1 but the selection from 0, so the inserted line is index
        // 0. Index 1 is then a valid operation line, which must not be used in place of the
        // refused one.
        list->lines.InsertItem(1, first);
        list->selection = {0, 1};
        EXPECT_FALSE(PostAction<ORVCompteListPredefinirAction>());
        EXPECT_FALSE(PostAction<ORVCompteListAutomatiserAction>());
        // The predefined operation made above was the last action held. After the refusals there
        // is nothing left to undo, although its record stays in the set.
        EXPECT_FALSE(handler.CanUndo());
        EXPECT_TRUE(dialogs.shown.empty());
        // Takes the inserted line out again, so the next round starts from the same list.
        list->lines.DeleteItem(1);
    }
    list->selection.clear();
    EXPECT_FALSE(PostAction<ORVCompteListPredefinirAction>());
    // Only the record of the first post exists; none of the refused posts has added one.
    EXPECT_EQ(preds.GetResourcesCount(), 1);
}

TEST_F(CompteListTemplates, APredefinedOperationCopiesTheOperationWithItsAmountAsPositiveText)
{
    // One operation and what its template must hold: the sign of the amount moves into debCred and
    // the text keeps only the absolute value.
    struct Case {
        OpStatus status;
        double montant;
        OpStatus expectedStatus;
        MontantType debCred;
        const char* text;
    };
    // A ticked operation gives a template that is merely engaged, while the two other statuses are
    // copied as they are. A zero amount counts as a credit: -45.5 becomes a debit of "45,50" and 0
    // a credit of "0,00".
    const Case cases[] = {
        {kOpPointee, -45.5, kOpEngagee, kMontantDebit, "45,50"},
        {kOpPrevue, 1234.5, kOpPrevue, kMontantCredit, "1 234,50"},
        {kOpEngagee, 0, kOpEngagee, kMontantCredit, "0,00"},
    };
    // Without this setting the amount 1234.5 would be written without a separator between its
    // thousands and hundreds.
    group->SetThousands(true);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        Operation op = MakeOperation("Abonnement", each.montant, 0, each.status);
        op.tva = 3;
        op.mode = 2;
        op.categorie = 4;
        op.affectation = 5;
        op.tiers = 6;
        op.affaire = 7;
        // A month and a mark that must not be carried over: the template is expected to hold
        // kMonthOfDate and a fictive field that is false.
        op.mois = 11;
        op.fictive = 1;
        const unsigned int position = Store(op);
        // The register has to be loaded again in each round, because the operation has just been
        // stored. Earlier ones stay in the account, so the line is selected by its position.
        list->Load();
        list->Select({FakeCompteRegister::OperationLine(position)});
        // Here the amount question is answered yes, which must set askForMontant. The split line
        // test answers no and expects the field to be false.
        Answer("Modèle", true);
        ASSERT_TRUE(PostAction<ORVCompteListPredefinirAction>());

        const OpPredefinie pred = Record<OpPredefinie>(compte->GetOpPredefinies(), PredefinirHeld().GetRecordID());
        // The unary plus hands the macro a promoted copy instead of the field itself. No reference
        // to a record field is bound, and small integers are printed as numbers.
        EXPECT_EQ(+pred.status, +each.expectedStatus);
        EXPECT_EQ(+pred.debCred, +each.debCred);
        EXPECT_EQ(Bytes(pred.montant), each.text);
        EXPECT_TRUE(pred.askForMontant);
        EXPECT_TRUE(pred.askForDate);
        EXPECT_FALSE(pred.fictive);
        // The date is copied even though askForDate is set, so both must hold together.
        EXPECT_EQ(+pred.date, +op.date);
        EXPECT_EQ(+pred.tva, 3);
        EXPECT_EQ(+pred.mode, 2);
        EXPECT_EQ(+pred.categorie, 4);
        EXPECT_EQ(+pred.affectation, 5);
        EXPECT_EQ(+pred.tiers, 6);
        EXPECT_EQ(+pred.affaire, 7);
        EXPECT_EQ(+pred.mois, kMonthOfDate);
        EXPECT_EQ(+pred.virement, 0);
    }
}

TEST_F(CompteListTemplates, APredefinedSplitLineTakesTheOperationsThirdPartyDealAndVatWhenApplied)
{
    // The fields get different values from one another, so a field copied into the wrong place
    // would show.
    SousOperation line = MakeLine("Cantine", -12.3);
    line.tva = 2;
    line.categorie = 8;
    line.affectation = 9;
    line.tiers = 10;
    line.affaire = 11;
    line.mois = 4;
    const unsigned int position = Store(MakeOperation("École", -12.3), {line});
    list->Load();
    // Index 0 is the operation line and index 1 the split line under it.
    list->selection = {1};  // the split line
    Answer("Repas", false);
    ASSERT_TRUE(PostAction<ORVCompteListPredefinirAction>());
    // The same action asks its two questions with other texts when the line is a split line.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 47), Text(353, 48)}));
    EXPECT_EQ(dialogs.shown[0].answer, "Cantine");
    EXPECT_EQ(PredefinirHeld().GetKind(), kListSousOperation);
    // The kind of the line decides which set gets the record. The set of predefined operations
    // must stay empty.
    EXPECT_EQ(compte->GetOpPredefinies().GetResourcesCount(), 0);

    const SousOpPredefinie pred =
        Record<SousOpPredefinie>(compte->GetSousOpPredefinies(), PredefinirHeld().GetRecordID());
    EXPECT_EQ(Bytes(pred.libelle), "Cantine");
    EXPECT_EQ(+pred.debCred, +kMontantDebit);
    EXPECT_EQ(Bytes(pred.montant), "12,30");
    EXPECT_FALSE(pred.askForMontant);
    EXPECT_EQ(+pred.tva, 2);
    // With this flag off, the category stored in the template is the one that counts. The same
    // goes for the affectation below.
    EXPECT_FALSE(pred.opCategorie);
    EXPECT_EQ(+pred.categorie, 8);
    EXPECT_FALSE(pred.opAffectation);
    EXPECT_EQ(+pred.affectation, 9);
    // The third party, deal and VAT of the line are still stored, although the flags checked below
    // make the operation's own values win when the template is applied.
    EXPECT_EQ(+pred.tiers, 10);
    EXPECT_EQ(+pred.affaire, 11);
    // The month of a split line is copied as it is, whereas a predefined operation gets
    // kMonthOfDate.
    EXPECT_EQ(+pred.mois, 4);
    EXPECT_TRUE(pred.opTiers);
    EXPECT_TRUE(pred.opAffaire);
    EXPECT_TRUE(pred.opTva);
    EXPECT_EQ(Lines(position).size(), 1u) << "the account is not changed";
}

TEST_F(CompteListTemplates, ANameLeftEmptyOrCancelledMakesNothing)
{
    const unsigned int position = Store(MakeOperation("Loyer", -700));
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    // First case: the question is confirmed, but with an empty name. Nothing may be made, just as
    // after a cancel.
    dialogs.typed = {""};
    dialogs.answers = {true};
    EXPECT_FALSE(PostAction<ORVCompteListPredefinirAction>());
    // Second case: the name question itself is cancelled, this time for a scheduled operation.
    dialogs.answers = {false};
    EXPECT_FALSE(PostAction<ORVCompteListAutomatiserAction>());
    EXPECT_FALSE(handler.CanUndo());
    EXPECT_EQ(compte->GetOpPredefinies().GetResourcesCount(), 0);
    EXPECT_EQ(compte->GetOpAutomatiques().GetResourcesCount(), 0);
}

TEST_F(CompteListTemplates, TheEditorCancelledKeepsTheRecordAndUndoRedoRemoveAndAddItUnderANewID)
{
    const unsigned int position = Store(MakeOperation("Loyer", -700));
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    Answer("Loyer", false);
    // Cancelling the editor gives up only the changes made in it. The post still succeeds and the
    // record stays in the set.
    ASSERT_TRUE(PostAction<ORVCompteListPredefinirAction>());  // no editor answer: cancelled
    ASSERT_EQ(editors.opPredefinie.shown.size(), 1u);
    EXPECT_EQ(editors.opPredefinie.shown[0].first, "Loyer");
    CPResourceSet& preds = compte->GetOpPredefinies();
    const short first = PredefinirHeld().GetRecordID();
    EXPECT_TRUE(preds.ResourceExists(first));
    ASSERT_TRUE(handler.CanUndo());

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(preds.GetResourcesCount(), 0);
    // Another record takes the id meanwhile: redo picks a free one.
    OpPredefinie other;
    // Taking the freed id forces the redo to choose another one. Without this record, the check
    // that the ids differ would prove nothing.
    preds.AddResource(first, PStr("Autre"), &other, sizeof other, nullptr);
    ASSERT_TRUE(handler.RedoLastAction());
    const short second = PredefinirHeld().GetRecordID();
    EXPECT_NE(second, first);
    EXPECT_EQ(Name(preds, second), "Loyer");
    // The content survives the undo because the action keeps it. It cannot be read back from the
    // set, which was empty by then.
    EXPECT_EQ(Bytes(Record<OpPredefinie>(preds, second).montant), "700,00");
    EXPECT_EQ(editors.opPredefinie.shown.size(), 1u) << "redo opens no editor";
    // This undo must remove the record under the id the redo gave it. Using the first id would
    // delete "Autre".
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_FALSE(preds.ResourceExists(second));
    EXPECT_TRUE(preds.ResourceExists(first));

    // A record the user has removed meanwhile: undo answers false.
    ASSERT_TRUE(handler.RedoLastAction());
    const short third = PredefinirHeld().GetRecordID();
    // Removes the record behind the action's back, so the undo finds nothing to take away and has
    // to report it.
    preds.RemoveResource(third, preds.GetResourceIndex(third));
    EXPECT_FALSE(handler.UndoLastAction());
}

TEST_F(CompteListTemplates, WhatTheEditorChangesIsStoredAndKeptForRedo)
{
    const unsigned int position = Store(MakeOperation("Loyer", -700));
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    Answer("Loyer", false);
    // The answer changes both the name and the amount, since the name is stored beside the record
    // and not in it.
    editors.opPredefinie.answers = {[](std::string& name, OpPredefinie& pred) {
        name = "Loyer mensuel";
        SetPascal(pred.montant, "720,00");
    }};
    ASSERT_TRUE(PostAction<ORVCompteListPredefinirAction>());
    CPResourceSet& preds = compte->GetOpPredefinies();
    const short id = PredefinirHeld().GetRecordID();
    EXPECT_EQ(Name(preds, id), "Loyer mensuel");
    EXPECT_EQ(Bytes(Record<OpPredefinie>(preds, id).montant), "720,00");
    ASSERT_TRUE(handler.UndoLastAction());
    ASSERT_TRUE(handler.RedoLastAction());
    // The id is asked for again because a redo may add the record under another one.
    const short again = PredefinirHeld().GetRecordID();
    EXPECT_EQ(Name(preds, again), "Loyer mensuel");
    EXPECT_EQ(Bytes(Record<OpPredefinie>(preds, again).montant), "720,00");
}

TEST_F(CompteListTemplates, TheSplitLinesGivenInTheEditorStayWithTheRecordThroughUndoAndRedo)
{
    const unsigned int position = Store(MakeOperation("Logement", -450));
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    Answer("Logement", false);
    // An empty function confirms the editor unchanged. With no answer queued the editor would be
    // cancelled and the two split lines would never be handed over.
    editors.opPredefinie.answers = {ScriptedEditor<OpPredefinie>::Answer()};
    editors.opPredefinieLines = {4, 9};
    ASSERT_TRUE(PostAction<ORVCompteListPredefinirAction>());
    // Reads the split line ids stored for a predefined operation into a plain vector, for
    // comparison. The array is numbered from 1 and each item is copied out through a pointer.
    auto sousOps = [this](short id) {
        CPArray_T<short> ids;
        compte->GetOpPredSousOps().LoadArray(id, ids);
        std::vector<short> values;
        for (unsigned int index = 1; index <= ids.GetNumItems(); ++index) {
            short value = 0;
            ids.GetArrayItem(index, &value);
            values.push_back(value);
        }
        return values;
    };
    const short first = PredefinirHeld().GetRecordID();
    EXPECT_EQ(sousOps(first), (std::vector<short>{4, 9}));

    ASSERT_TRUE(handler.UndoLastAction());
    // The split lines sit in a set of their own, so the undo has to clean up there as well as
    // among the predefined operations.
    EXPECT_FALSE(compte->GetOpPredSousOps().ResourceExists(first));
    OpPredefinie other;
    compte->GetOpPredefinies().AddResource(first, PStr("Autre"), &other, sizeof other, nullptr);
    ASSERT_TRUE(handler.RedoLastAction());
    const short second = PredefinirHeld().GetRecordID();
    ASSERT_NE(second, first);
    EXPECT_EQ(sousOps(second), (std::vector<short>{4, 9}));
    // The record names its split lines by an id equal to its own. When the redo changes the
    // record's id, this field must follow, or it would point at the entry of the old one.
    EXPECT_EQ(+Record<OpPredefinie>(compte->GetOpPredefinies(), second).sousOpsID, second);
}

// Scheduled operations ----------------------------------------------------------------

TEST_F(CompteListTemplates, AScheduledOperationStartsAMonthLaterEveryMonthMadeTwoWeeksAhead)
{
    Operation op = MakeOperation("Assurance", -56.7);
    // The 31st is chosen because February has no such day. Adding a plain 31 days would give 3
    // March and skip a month.
    op.date = CPGetDate(31, 1, 2025);
    op.tva = 1;
    op.mode = 2;
    op.categorie = 3;
    op.affectation = 4;
    op.tiers = 5;
    op.affaire = 6;
    op.mois = 7;
    const unsigned int position = Store(op);
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    // No second answer is queued, because this action asks only for the name.
    Answer("Assurance auto");
    ASSERT_TRUE(PostAction<ORVCompteListAutomatiserAction>());
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(353, 46)}) << "no question about the amount";

    auto& action = dynamic_cast<ORVCompteListAutomatiserAction&>(*handler.GetLastAction());
    CPResourceSet& autos = compte->GetOpAutomatiques();
    EXPECT_EQ(Name(autos, action.GetRecordID()), "Assurance auto");
    const OperationAuto scheduled = Record<OperationAuto>(autos, action.GetRecordID());
    EXPECT_EQ(+scheduled.next, DateOffset(op.date, 1, kUnitMonth));
    // The line above compares with the helper's own result. This one checks separately that the
    // date really falls in February.
    EXPECT_EQ(CPGetMonth(scheduled.next), 2);
    EXPECT_EQ(+scheduled.periode, 1);
    EXPECT_EQ(+scheduled.periodeUnit, +kUnitMonth);
    EXPECT_TRUE(scheduled.createBefore);
    EXPECT_EQ(+scheduled.before, 2);
    EXPECT_EQ(+scheduled.beforeUnit, +kUnitWeek);
    EXPECT_EQ(Bytes(scheduled.libelle), "Assurance");
    EXPECT_EQ(+scheduled.debCred, +kMontantDebit);
    EXPECT_EQ(Bytes(scheduled.montant), "56,70");
    // The operation's own month, 7, is not carried into the schedule.
    EXPECT_EQ(+scheduled.mois, -2);
    EXPECT_EQ(+scheduled.tva, 1);
    EXPECT_EQ(+scheduled.mode, 2);
    EXPECT_EQ(+scheduled.categorie, 3);
    EXPECT_EQ(+scheduled.affectation, 4);
    EXPECT_EQ(+scheduled.tiers, 5);
    EXPECT_EQ(+scheduled.affaire, 6);
    EXPECT_EQ(+scheduled.monthFilter, kEveryMonth);
    EXPECT_FALSE(scheduled.hasDateLimit);
    EXPECT_FALSE(scheduled.hasNbrLimit);
    EXPECT_EQ(+scheduled.virement, 0);
    // The editor opened once and, having no answer queued, was cancelled. The record read above
    // was kept all the same.
    EXPECT_EQ(editors.opAutomatique.shown.size(), 1u);

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(autos.GetResourcesCount(), 0);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(autos.GetResourcesCount(), 1);
}

TEST_F(CompteListTemplates, OnlyAnOperationLineCanBeAutomated)
{
    Store(MakeOperation("École", -12), {MakeLine("Cantine", -12)});
    list->Load();
    // The predefine action accepts this same selection, but a schedule can only be made from a
    // whole operation.
    list->selection = {1};  // the split line
    EXPECT_FALSE(PostAction<ORVCompteListAutomatiserAction>());
    // The refusal comes before any question, so the user is not asked for a name in vain.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(compte->GetOpAutomatiques().GetResourcesCount(), 0);
}

// Cancelled cheques -------------------------------------------------------------------------

class CompteListChequeAnnule : public CompteListTemplates {
protected:
    // Makes a book of 50 cheques with none used. The field next is a rank starting at 1, so a book
    // that begins at 2000000 first gives 2000000 + 1 - 1 = 2000000.
    short AddChequier(const char* name, int first)
    {
        Chequier book;
        book.first = first;
        book.number = 50;
        book.next = 1;
        const short id = compte->GetChequiers().GetUniqueID();
        compte->GetChequiers().AddResource(id, PStr(name), &book, sizeof book, nullptr);
        return id;
    }
    // A chequier of 0 links the mode to no chequebook. With ask set, the mode is still offered for
    // a cancelled cheque, even without a book of its own.
    short AddMode(const char* name, short chequier, bool ask = false)
    {
        Mode mode;
        mode.chequierID = chequier;
        mode.askForChequier = ask;
        const short id = compte->GetModes().GetUniqueID();
        compte->GetModes().AddResource(id, PStr(name), &mode, sizeof mode, nullptr);
        return id;
    }
    short NextCheque(short chequier)
    {
        Chequier book;
        // The book is read from the set each time, so the result reflects what the action has
        // written.
        compte->GetChequiers().ReadResource(chequier, &book, sizeof book);
        return book.next;
    }
};

TEST_F(CompteListChequeAnnule, OneChequebookModeBooksTheNextNumberWithoutAQuestion)
{
    // A mode without a chequebook must not count as a candidate. Only one is left, which is why no
    // chooser opens.
    AddMode("Virement", 0);
    const short book = AddChequier("Carnet", 2000000);
    const short cheque = AddMode("Chèque", book);
    ASSERT_TRUE(PostAction<ORVCompteListChequeAnnuleAction>());
    EXPECT_TRUE(chooser.prompts.empty());
    EXPECT_TRUE(dialogs.shown.empty());

    ASSERT_EQ(Labels(), std::vector<std::string>{Text(375, 76)});
    const Operation op = Stored(Find(Text(375, 76)));
    EXPECT_EQ(+op.montant, 0);
    EXPECT_TRUE(op.fictive);
    EXPECT_EQ(+op.status, +kOpPointee);
    // The operation is booked as already ticked, so it needs a tick date, and that is its own
    // date.
    EXPECT_EQ(+op.datePointe, +op.date);
    EXPECT_EQ(+op.mode, cheque);
    EXPECT_EQ(+op.categorie, 0);
    EXPECT_EQ(+op.affectation, 0);
    EXPECT_EQ(Bytes(op.noCheque), "2000000");
    EXPECT_EQ(NextCheque(book), 2);
    unsigned char text[256];
    EXPECT_EQ(Bytes(handler.GetLastAction()->GetUndoText(text)), Text(409, 43));

    ASSERT_TRUE(PostAction<ORVCompteListChequeAnnuleAction>());
    std::vector<std::string> numbers;
    Operation each;
    unsigned int at = 0;
    // The position serves as the cursor: each call moves it on, and the loop ends when a call
    // returns false.
    for (bool more = compte->GetFirstOperation(&each, &at); more; more = compte->GetNextOperation(&each, &at))
        numbers.push_back(Bytes(each.noCheque));
    EXPECT_EQ(numbers, (std::vector<std::string>{"2000000", "2000001"}));

    // Undo takes the operation back; the number stays used.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Labels().size(), 1u);
    // Two cheques were booked, so the rank stands at 3. Undoing the second does not bring it back
    // to 2.
    EXPECT_EQ(NextCheque(book), 3);
}

TEST_F(CompteListChequeAnnule, SeveralChequebookModesAreOfferedAndWithNoneOnlyTheAlertShows)
{
    // At this point no mode exists at all, so the alert appears and no chooser is opened.
    EXPECT_FALSE(PostAction<ORVCompteListChequeAnnuleAction>());
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(437, 14)});
    EXPECT_FALSE(handler.CanUndo());
    EXPECT_TRUE(Labels().empty());

    dialogs.shown.clear();
    AddMode("Espèces", 0);
    const short first = AddMode("Chèque", AddChequier("Carnet 1", 1000000));
    const short second = AddMode("Chèque pro", AddChequier("Carnet 2", 3000000));
    // This mode has no book but asks for one when used, so it belongs among the choices, unlike
    // "Espèces".
    const short asking = AddMode("Chèque au choix", 0, true);
    // A pick of 0 makes the chooser cancel. The offered modes are recorded all the same and
    // checked below.
    chooser.picks = {0};
    EXPECT_FALSE(PostAction<ORVCompteListChequeAnnuleAction>()) << "the choice cancelled";
    ASSERT_EQ(chooser.prompts, std::vector<std::string>{Text(437, 15)});
    EXPECT_EQ(chooser.offered[0], (std::vector<short>{first, second, asking}));

    chooser.picks = {second};
    ASSERT_TRUE(PostAction<ORVCompteListChequeAnnuleAction>());
    // The number comes from the second book, which shows that the chosen mode decides and not the
    // first one offered.
    EXPECT_EQ(Bytes(Stored(Find(Text(375, 76))).noCheque), "3000000");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteListChequeAnnule, ARefusalOfTheLockDateLeavesTheNumberFree)
{
    const short book = AddChequier("Carnet", 1000000);
    AddMode("Chèque", book);
    // Thirty days of 86400 seconds put the lock date in the future, so an operation dated today
    // falls in the locked period.
    compte->SetLockDate(CPGetDate() + 30 * 86400);
    EXPECT_FALSE(PostAction<ORVCompteListChequeAnnuleAction>());
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(351, 35, Text(375, 76).c_str())});
    // The lock has to be checked before a number is taken, since an undo does not give a number
    // back and a refusal would leave a gap.
    EXPECT_EQ(NextCheque(book), 1) << "no number used";
    EXPECT_TRUE(Labels().empty());
    EXPECT_FALSE(handler.CanUndo());
}

TEST_F(CompteListChequeAnnule, AUsedUpChequebookBooksNothing)
{
    Chequier used;
    // The book holds two cheques, 1000000 and 1000001. With next at 3, past its number of cheques,
    // there is none left to book.
    used.first = 1000000;
    used.number = 2;
    used.next = 3;
    compte->GetChequiers().AddResource(1, PStr("Fini"), &used, sizeof used, nullptr);
    AddMode("Chèque", 1);
    EXPECT_FALSE(PostAction<ORVCompteListChequeAnnuleAction>());
    EXPECT_TRUE(Labels().empty());
    EXPECT_FALSE(handler.CanUndo());
}

// Origin amounts ----------------------------------------------------------------------------

class CompteListMontantOrigine : public CompteListTemplates {
protected:
    // The currencies are added to the group, so the base SetUp has to run first.
    void SetUp() override
    {
        CompteListTemplates::SetUp();
        AddDevise(1, "EUR", 1);
        // 100 units make 33.33 euros, which convert back to 99.99 units.
        AddDevise(2, "LOW", 0.33333);
        AddDevise(3, "USD", 1);
    }
    void AddDevise(short id, const char* code, double taux)
    {
        Devise devise;
        devise.taux = taux;
        devise.base = 1;
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    DeviseCode Code(const char* name) const { return group->DeviseNameToCode(PStr(name)); }
};

// An action that finds the operations labelled "Verrouillée" locked.
class LockingFindOriginalMontant : public ORVCompteListFindOriginalMontantAction {
public:
    using ORVCompteListFindOriginalMontantAction::ORVCompteListFindOriginalMontantAction;
    // The label test comes first and shows its alert only when one is wanted, so a silent check
    // stays silent. Operations with another label go through the ordinary rules.
    bool CanModifyOperation(const Operation& stored, const Operation& changed, bool alert) override
    {
        if (Bytes(stored.libelle) == "Verrouillée") {
            if (alert)
                CPAlertDialog(PStr("verrouillée"));
            return false;
        }
        return ORVCompteListFindOriginalMontantAction::CanModifyOperation(stored, changed, alert);
    }
};

TEST_F(CompteListMontantOrigine, AnOperationAndItsSplitLineEachGetTheirOwnRoundestOriginAmount)
{
    const DeviseCode low = Code("LOW");
    const double booked = group->DeviseToMontant(low, 100);
    // 40 units make 13.33, which converts back to 39.99. The split line thus needs the same search
    // as the operation, but from its own amount.
    const double lineBooked = group->DeviseToMontant(low, 40);
    // The direct conversion ends in a 9: a neighbour that converts back
    // exactly and ends in 0 wins.
    ASSERT_NE(group->MontantToDevise(low, booked), 100.0);
    const unsigned int position = Store(MakeOperation("Achat", booked), {MakeLine("Part", lineBooked)});
    const unsigned int other = Store(MakeOperation("Autre", 12.34));
    list->Load();
    list->SelectAllLines(true);
    // The pick is the resource id that SetUp gave to "LOW".
    chooser.picks = {2};
    ASSERT_TRUE(PostAction<ORVCompteListFindOriginalMontantAction>());
    EXPECT_EQ(chooser.prompts, std::vector<std::string>{Text(353, 88)});

    const Operation op = Stored(position);
    EXPECT_EQ(+op.deviseOrigine, low);
    EXPECT_DOUBLE_EQ(+op.montantOrigine, 100.0);
    const auto lines = Lines(position);
    ASSERT_EQ(lines.size(), 1u);
    SousOperation line;
    ASSERT_TRUE(compte->GetSousOperation(LinePositions(position)[0], &line));
    EXPECT_EQ(+line.deviseOrigine, low);
    EXPECT_DOUBLE_EQ(+line.montantOrigine, 40.0);
    // 12.34 converts to 37.02, and 37.01 and 37.03 also convert back to 12.34. The nearest values
    // ending in 0 do not: 37.00 gives 12.33, so nothing is written.
    EXPECT_EQ(+Stored(other).deviseOrigine, 0u) << "12.34 has no round origin in that currency";

    // Emptied so that the check after the undo can tell a restored selection from one that was
    // simply never changed.
    list->selection.clear();
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(+Stored(position).deviseOrigine, 0u);
    ASSERT_TRUE(compte->GetSousOperation(LinePositions(position)[0], &line));
    EXPECT_EQ(+line.deviseOrigine, 0u);
    // The operation, its split line and the other operation, although that last one was left
    // unchanged by the action.
    EXPECT_EQ(list->selection.size(), 3u) << "the captured lines are selected again";
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_DOUBLE_EQ(+Stored(position).montantOrigine, 100.0);
}

TEST_F(CompteListMontantOrigine, ACurrencyThatYieldsNoOriginAmountLeavesNoUndoItem)
{
    const unsigned int position = Store(MakeOperation("Achat", 12.34));
    list->Load();
    list->SelectAllLines(true);
    chooser.picks = {3};  // USD at par: only 12.34 itself converts back
    // When no line gets an origin amount the action reports failure, so the user does not find an
    // undo item that does nothing.
    EXPECT_FALSE(PostAction<ORVCompteListFindOriginalMontantAction>());
    EXPECT_FALSE(handler.CanUndo());
    EXPECT_EQ(+Stored(position).deviseOrigine, 0u);

    chooser.picks = {0};
    EXPECT_FALSE(PostAction<ORVCompteListFindOriginalMontantAction>()) << "the choice cancelled";
}

TEST_F(CompteListMontantOrigine, ALockedOperationKeepsItsRecordAndTheOthersAreWritten)
{
    const DeviseCode low = Code("LOW");
    const double booked = group->DeviseToMontant(low, 100);
    // Both operations carry the same amount, for which 100 is a round origin. The lock is then the
    // only reason for one of them to be left out.
    const unsigned int locked = Store(MakeOperation("Verrouillée", booked));
    const unsigned int free = Store(MakeOperation("Libre", booked));
    list->Load();
    list->SelectAllLines(true);
    chooser.picks = {2};
    // A refused operation does not stop the action or make it fail, as long as another one can be
    // written.
    ASSERT_TRUE(Post(std::make_unique<LockingFindOriginalMontant>(*list)));
    // The alert appears once, for the locked operation alone.
    EXPECT_EQ(Shown(), std::vector<std::string>{"verrouillée"});
    EXPECT_EQ(+Stored(locked).deviseOrigine, 0u);
    EXPECT_EQ(+Stored(free).deviseOrigine, low);
}

}  // namespace
