// The account choosers and the transfer dialogs run through scripted
// dialog hosts: the rows they offer, what OK and cancel answer, and the
// transfer target made for an account chosen that was none.
#include "app/editors/ORVCompteChoosers.h"
#include "app/editors/ORVVirementDialogs.h"
#include "app/group/document/ORVUserPreferences.h"
#include "tests/app/editors/ScriptedEditorTest.h"

namespace {

// Scripted choosers are run one after the other, and what each showed at opening is kept in the
// fixture's fields for the checks that follow. Next queues one script that notes the dialog and
// then plays the test's step, so it is called before each chooser and its notes describe the
// latest one run. In these list dialogs item 1 is OK, item 2 is cancel and item 3 is the list. The
// transfer tests also fill the account's targets and the group's members, the two sources from
// which destinations are offered.
class ChooserDialogs : public ScriptedEditorTest {
protected:
    // The next chooser's rows and selected rows are noted, then `step` runs.
    void Next(ScriptedHostFactory::Step step)
    {
        // The step is copied into the script because it runs later, inside the dialog. The notes
        // are taken before it, as the step may press a button that closes the dialog.
        factory.scripts.push_back({[this, step](CPRecordingDialogHost& h) {
            // The rows are appended one by one, so those of an earlier dialog have to go first;
            // the other notes are simply overwritten.
            rows.clear();
            for (const std::string& row : h.Item(3)->list->Texts())
                rows.push_back(MacRomanToUtf8(row));
            selected = h.Item(3)->list->SelectedRows();
            title = MacRomanToUtf8(h.WindowTitle());
            cancelTitle = MacRomanToUtf8(h.Item(2)->Title());
            step(h);
        }});
    }
    // A target of `owner` to `file` under `name`; answers its id.
    static short AddTarget(MemoryCompte& owner, const std::string& file, const std::string& name)
    {
        CPFileSpec spec(file);
        CompteTarget target;
        short id = 0;
        // A failure is recorded without stopping the test, and the id is still returned, so a
        // caller may go on with 0.
        EXPECT_TRUE(owner.AddCompteTarget(spec, PStr(name).bytes, &id, &target));
        return id;
    }
    short AddMember(const std::string& fileName)
    {
        // The path is only entered in the group; no file is written by this helper. A test that
        // needs the file makes it first, as the one with Maison.cpt does.
        CPFileSpec file(root / fileName);
        return group->AddCompte(file, 0);
    }

    std::vector<std::string> rows;
    // Row indexes from 0, in contrast with the object arrays, whose items count from 1.
    std::vector<std::int64_t> selected;
    std::string title;
    std::string cancelTitle;
};

// Choosers --------------------------------------------------------------------------

TEST_F(ChooserDialogs, TheExcludedAccountIsLeftOutAndAnEmptyListAnswersFalse)
{
    MemoryCompte* only = Open(MakeCompte("Seul.cpt", "Seul"));
    MemoryCompte* other = Open(MakeCompte("Autre.cpt", "Autre"));
    CPObjectArray_T<ORVCompteDocumentInterface> comptes;
    comptes.AddObject(&only->AsDocument());
    // `chosen` works both ways: going in with the flag true, it names the account to leave out;
    // coming back, it holds the choice. Here the only candidate is the one excluded, so even OK
    // answers false and the pointer stays as it was.
    ORVCompteDocumentInterface* chosen = &only->AsDocument();
    Next(Press(1));
    EXPECT_FALSE(ORVRunChooseCompteDialog(comptes, &chosen, true));
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(chosen, &only->AsDocument());

    // Without the flag the same account is offered and chosen; with two,
    // the other is the first row, selected at opening.
    chosen = nullptr;
    Next(Press(1));
    EXPECT_TRUE(ORVRunChooseCompteDialog(comptes, &chosen, false));
    EXPECT_EQ(rows, (std::vector<std::string>{"Seul"}));
    EXPECT_EQ(title, "Enumération");
    EXPECT_EQ(chosen, &only->AsDocument());

    comptes.AddObject(&other->AsDocument());
    chosen = &only->AsDocument();
    // No row is clicked: OK takes the row selected at opening, which is Autre once Seul is left
    // out.
    Next(Press(1));
    EXPECT_TRUE(ORVRunChooseCompteDialog(comptes, &chosen, true));
    EXPECT_EQ(rows, (std::vector<std::string>{"Autre"}));
    EXPECT_EQ(selected, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(chosen, &other->AsDocument());
}

TEST_F(ChooserDialogs, TheSeveralAccountsChoosersAnswerEveryCandidateInOrderOnOk)
{
    MemoryCompte* b = Open(MakeCompte("B.cpt", "Banque"));
    MemoryCompte* a = Open(MakeCompte("A.cpt", "Argent"));
    CPObjectArray_T<ORVCompteDocumentInterface> comptes;
    comptes.AddObject(&b->AsDocument());
    comptes.AddObject(&a->AsDocument());
    CPObjectArray_T<ORVCompteDocumentInterface> chosen;
    // Only Argent is in the answer beforehand, yet both rows open selected, and OK puts Banque
    // before it. The result follows the candidates' order, not the previous choice.
    chosen.AddObject(&a->AsDocument());
    Next(Press(1));
    ASSERT_TRUE(ORVRunChooseComptesDialog(comptes, chosen));
    EXPECT_EQ(title, "Comptes");
    EXPECT_EQ(rows, (std::vector<std::string>{"Banque", "Argent"}));
    EXPECT_EQ(selected, (std::vector<std::int64_t>{0, 1}));
    ASSERT_EQ(chosen.GetNumItems(), 2u);
    // GetObject counts from 1, so items 1 and 2 match rows 0 and 1.
    EXPECT_EQ(chosen.GetObject(1), &b->AsDocument());
    EXPECT_EQ(chosen.GetObject(2), &a->AsDocument());

    // The overload for files lists them by file name. Z stands before Y so that any sorting would
    // show.
    const CPFileSpecArray files{CPFileSpec(root / "Z.cpt"), CPFileSpec(root / "Y.cpt")};
    // The earlier content is no candidate and must be gone after OK, not merged with the picked
    // files.
    CPFileSpecArray picked{CPFileSpec(root / "old.cpt")};
    Next(Press(1));
    ASSERT_TRUE(ORVRunChooseComptesDialog(files, picked));
    EXPECT_EQ(rows, (std::vector<std::string>{"Z.cpt", "Y.cpt"}));
    EXPECT_EQ(picked, files);

    // Cancel leaves the answer as it was; a row deselected is left out.
    Next(Press(2));
    EXPECT_FALSE(ORVRunChooseComptesDialog(files, picked));
    EXPECT_EQ(picked, files);
    // Rows open selected, so taking out row 0 leaves row 1 alone, which is files[1], Y.cpt.
    Next([](CPRecordingDialogHost& h) {
        h.Item(3)->list->DeselectRow(0);
        h.ButtonClick(*h.Item(1));
    });
    ASSERT_TRUE(ORVRunChooseComptesDialog(files, picked));
    EXPECT_EQ(picked, (CPFileSpecArray{files[1]}));
}

// Transfers -------------------------------------------------------------------------

TEST_F(ChooserDialogs, AnAccountAloneGetsAnEmptyDestinationListAndCancelAnswersFalse)
{
    MemoryCompte* self = Open(MakeCompte("Courant1.cpt", "Courant"));
    // The account is made a group member as well as a target of itself, so it could come in from
    // either source. The list must be empty all the same.
    AddMember("Courant1.cpt");
    // A target to its own file is never offered either.
    AddTarget(*self, (root / "Courant1.cpt").string(), "Courant1.cpt");
    short id = 5;
    Next(Press(2));
    EXPECT_FALSE(ORVRunChooseVirementDialog(self, false, &id, nullptr, nullptr, &where));
    EXPECT_TRUE(rows.empty());
    // The title ends with a no-break space before the colon; a plain space here would not match.
    EXPECT_EQ(title, "Choisissez une destination\u00A0:");
    EXPECT_EQ(cancelTitle, "Annuler");

    Next(Press(2));
    // The only argument changed from the first run is the flag, and with it the cancel button
    // reads "À la saisie".
    EXPECT_FALSE(ORVRunChooseVirementDialog(self, true, &id, nullptr, nullptr, &where));
    EXPECT_EQ(cancelTitle, "À la saisie");
}

TEST_F(ChooserDialogs, ATargetIsListedOnceWithItsIdAndTheAccountItselfNever)
{
    MemoryCompte* self = Open(MakeCompte("Courant1.cpt", "Courant"));
    Open(MakeCompte("Livret.cpt", "Livret"));
    Open(MakeCompte("Epargne.cpt", "Epargne"));
    AddMember("Courant1.cpt");
    AddMember("Epargne.cpt");
    AddMember("Livret.cpt");
    // Livret is now reachable twice, as a target and as a group member. It must appear once, with
    // the target's id.
    const short livret = AddTarget(*self, (root / "Livret.cpt").string(), "Livret");
    // A target whose file cannot be found is offered under its own name.
    CompteTarget lost;
    // The record is added straight to the resources with default contents, so that no file stands
    // behind it.
    const short lostID = self->GetTargets().GetUniqueID();
    self->GetTargets().AddResource(lostID, PStr("Ancien").bytes, &lost, sizeof lost, nullptr);

    // The targets come first in their own order, then the group accounts that have none, with id
    // 0. Livret's row carries its file name although the target was named "Livret"; only the lost
    // target shows its stored name.
    const std::vector<ORVVirementItem> candidates = ORVVirementCandidates(self, group.get());
    std::vector<std::pair<std::string, short>> seen;
    for (const ORVVirementItem& item : candidates)
        seen.emplace_back(Bytes(item.name), item.targetID);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, short>>{
                        {"Livret.cpt", livret}, {"Ancien", lostID}, {"Epargne.cpt", 0}}));

    short id = 0;
    Next([](CPRecordingDialogHost& h) {
        h.Item(3)->UserClickRow(0);
        h.ButtonClick(*h.Item(1));
    });
    // The count is taken before the dialog runs, so a second target made for Livret would raise
    // it.
    const short before = self->GetTargets().GetResourcesCount();
    ASSERT_TRUE(ORVRunChooseVirementDialog(self, false, &id, nullptr, nullptr, &where));
    EXPECT_EQ(rows, (std::vector<std::string>{"Livret.cpt", "Ancien", "Epargne.cpt"}));
    EXPECT_EQ(id, livret);
    EXPECT_EQ(self->GetTargets().GetResourcesCount(), before) << "an existing target is not made again";
}

TEST_F(ChooserDialogs, ChoosingAGroupAccountMakesExactlyOneTargetNamedAfterItsFile)
{
    MemoryCompte* self = Open(MakeCompte("Courant1.cpt", "Courant"));
    AddMember("Courant1.cpt");
    // The file is only written and never opened as an account: being a group member is enough to
    // be offered.
    Write(root / "Maison.cpt", "account");
    AddMember("Maison.cpt");
    short id = 0;
    unsigned char name[256] = {0};
    CompteTarget made;
    Next(Press(1));
    // The id, the name and the record are all filled by the call. The checks below compare them
    // with what the account has stored.
    ASSERT_TRUE(ORVRunChooseVirementDialog(self, false, &id, name, &made, &where));
    CPResourceSet& targets = self->GetTargets();
    ASSERT_EQ(targets.GetResourcesCount(), 1);
    // 0 marks a candidate without a target, so a target just made must answer something else.
    EXPECT_NE(id, 0);
    EXPECT_TRUE(targets.ResourceExists(id));
    unsigned char stored[256];
    EXPECT_EQ(Bytes(targets.GetResourceName(id, stored)), "Maison.cpt");
    EXPECT_EQ(Bytes(name), "Maison.cpt");
    CompteTarget record;
    ASSERT_TRUE(targets.ReadResource(id, &record, sizeof record));
    EXPECT_EQ(record.aliasID, made.aliasID);
    CPFileSpec resolved;
    // Resolving the stored record back to a file shows that the target leads to Maison.cpt, which
    // its name alone would not prove.
    ASSERT_TRUE(self->CompteTargetToCompteID(record, stored, &resolved, false));
    EXPECT_TRUE(CPEqualFileSpec(resolved, CPFileSpec(root / "Maison.cpt")));

    // Chosen again, it is the same target.
    short again = 0;
    // The same row now stands for the target made above, so OK must answer its id and leave the
    // count at 1.
    Next(Press(1));
    ASSERT_TRUE(ORVRunChooseVirementDialog(self, false, &again, nullptr, nullptr, &where));
    EXPECT_EQ(again, id);
    EXPECT_EQ(targets.GetResourcesCount(), 1);
}

TEST_F(ChooserDialogs, TheSameAmountBoxUnticksAndDisablesTheLinkBox)
{
    struct Look {
        bool enabled;
        long value;
    };
    std::vector<Look> looks;
    // The look runs before the step it is paired with, so each entry shows the effect of the
    // previous step: entry 0 is the opening state, 1 follows the tick and 2 follows the untick.
    const auto look = [&](CPRecordingDialogHost& h) {
        looks.push_back({h.Item(kORVVirementKeepLink)->IsEnabled(), h.Item(kORVVirementKeepLink)->GetValue()});
    };
    // The script is pushed directly because Next reads item 3 as a list.
    factory.scripts.push_back({Then(look, Tick(kORVVirementSameSign, true)),
                               Then(look, Tick(kORVVirementSameSign, false)), Then(look, Press(kORVVirementOK))});
    bool sameSign = false;
    // Starting from true makes the box open ticked, so the fall from 1 to 0 is the work of the
    // other box. Unticking that one enables the link box again but does not restore its tick, and
    // OK therefore writes false.
    bool keepLink = true;
    ASSERT_TRUE(ORVRunVirementDialog(&sameSign, &keepLink));
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_TRUE(looks[0].enabled);
    EXPECT_EQ(looks[0].value, 1);
    EXPECT_FALSE(looks[1].enabled);
    EXPECT_EQ(looks[1].value, 0);
    EXPECT_TRUE(looks[2].enabled);
    EXPECT_EQ(looks[2].value, 0) << "left off";
    EXPECT_FALSE(sameSign);
    EXPECT_FALSE(keepLink);

    // Cancel writes nothing.
    factory.scripts.push_back({Tick(kORVVirementSameSign, true), Press(kORVVirementCancel)});
    EXPECT_FALSE(ORVRunVirementDialog(&sameSign, &keepLink));
    EXPECT_FALSE(sameSign);
}

}  // namespace
