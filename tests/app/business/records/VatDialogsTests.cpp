// The VAT rate and VAT declaration dialogs: the assignment that carries a
// rate or shows 0, the codes without an entry, the rate labels and the
// balance as typed, the period limits by frequency, the overseas rows and
// the declaration's name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/business/records/ORVDeclarationTvaDialog.h"
#include "app/business/records/ORVTauxTVARecordDialog.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVProPrefs.h"
#include "tests/app/business/records/BusinessDialogTestSupport.h"

namespace {

// Drives the VAT rate dialog from a script: a test queues its steps with Next, then calls
// EditRate, which runs the dialog through them. Where a step is wrapped in Then, the look runs
// before the action of that step, so the effect of an action is read in the look of the following
// one.
class VatDialogTest : public BusinessDialogTest {
protected:
    // The name enters as MacRoman and is read back from the same buffer whether the dialog was
    // accepted or cancelled, which lets a test check that a cancel left it alone.
    bool EditRate(TauxTVA& taux, std::string& name)
    {
        PStr text(Utf8ToMacRoman(name));
        const bool accepted = ORVRunTauxTVADialog(text.bytes, &taux, false, 2, true, &where);
        name = Utf8(text.bytes);
        return accepted;
    }
};

// A group whose VAT settings the test chooses.
class VatGroup : public BusinessTestGroup {
public:
    // Copies the settings at the time of the call, so a test can change them between two dialogs
    // and the next one sees the new values.
    ORVUserCalculTVAPrefs* GetCalculTVAPrefs(ORVUserCalculTVAPrefs* prefs) const override
    {
        *prefs = settings;
        return prefs;
    }
    // Hands out the address of the member, so a position written through it stays in this group.
    Point* GetOperationDialogPos() override { return &operationPos; }

    ORVUserCalculTVAPrefs settings;
    Point operationPos{-1, -1};
};

TEST_F(VatDialogTest, TheAssignmentChosenDecidesWhetherTheRateIsShownAndStored)
{
    struct Case {
        std::string picked;
        bool rateShown;
        double stored;
        short code;
    };
    // The record starts at 20 in all four rows. With "Exports hors CE" the rate field gives way to
    // the zero text and 20 is stored as 0; with "Achats immobilisés" the field stays and 20 is
    // kept.
    const std::vector<Case> cases = {
        {"Exports hors CE", false, 0, 10},
        {"Acquisitions CE taux normal", true, 20, 16},
        {"Achats immobilisés", true, 20, 13},
        {"Versements de TVA", false, 0, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        TauxTVA taux;
        taux.taux = 20;
        std::string opensOn, zero;
        // Both flags start at the opposite of what the row expects, so a look that never ran fails
        // the test instead of passing by luck.
        bool rateShown = !c.rateShown;
        bool zeroShown = c.rateShown;
        // Two steps are needed: the first look reads the entry the dialog opened on, before the
        // pick, and the second reads which items the pick left visible.
        Next({Then([&](CPRecordingDialogHost& h) { opensOn = Shown(h, kORVTauxTVAAffectation); },
                   PickTitled(kORVTauxTVAAffectation, c.picked)),
              Then(
                  [&](CPRecordingDialogHost& h) {
                      rateShown = Visible(h, kORVTauxTVATaux);
                      zeroShown = Visible(h, kORVTauxTVAZero);
                      zero = TextOf(h, kORVTauxTVAZero);
                  },
                  Click(kORVTauxTVAOK))});
        std::string name = "TVA 20";
        ASSERT_TRUE(EditRate(taux, name));
        EXPECT_EQ(opensOn, "Ventes de biens taux normal");
        EXPECT_EQ(rateShown, c.rateShown);
        EXPECT_EQ(zeroShown, !c.rateShown);
        // The text is the same in every row, including those where the item is hidden.
        EXPECT_EQ(zero, "0,00");
        // The unary plus passes the macro a plain value rather than the field itself.
        EXPECT_EQ(+taux.taux, c.stored);
        EXPECT_EQ(taux.GetAffectation(), c.code);
    }
}

TEST_F(VatDialogTest, ARateWhoseCodeHasNoEntryOpensOnNoneAndKeepsItsAssignment)
{
    for (short code : {20, 21, 23}) {
        SCOPED_TRACE(code);
        TauxTVA taux;
        taux.SetAffectation(code);
        taux.taux = 5.5;
        // Taken after SetAffectation, so it holds the fields as that code left them.
        const TauxTVA before = taux;
        long shown = -1;
        // Typing an account number gives the accepted dialog a real change to store, while the
        // assignment, which has no entry to be read from, must come through untouched.
        Next({Then([&](CPRecordingDialogHost& h) { shown = h.Item(kORVTauxTVAAffectation)->GetValue(); },
                   Type(kORVTauxTVANoCompte, "445660")),
              Click(kORVTauxTVAOK)});
        std::string name = "Prestations CE";
        ASSERT_TRUE(EditRate(taux, name));
        EXPECT_EQ(shown, -1) << "no entry chosen";
        EXPECT_EQ(taux.GetAffectation(), code);
        // The separate fields are compared as well as the code, so a change to one of them that
        // GetAffectation does not reflect is still caught.
        EXPECT_EQ(+taux.affectation, +before.affectation);
        EXPECT_EQ(+taux.typeOfTaux, +before.typeOfTaux);
        EXPECT_EQ(+taux.typeOfTVA, +before.typeOfTVA);
        EXPECT_EQ(+taux.immobilisation, +before.immobilisation);
        EXPECT_EQ(Utf8(taux.noCompte), "445660");
    }
}

TEST_F(VatDialogTest, ARateOutOfBoundsOrAnEmptyNameIsRefusedAndCancelKeepsTheRecord)
{
    TauxTVA taux;
    // A refused OK leaves the dialog open, so the script goes on: 120 is refused for its range,
    // 5,5 replaces it, the emptied name is refused in turn, and Cancel ends the run.
    Next({Type(kORVTauxTVATaux, "120"), Click(kORVTauxTVAOK), Type(kORVTauxTVATaux, "5,5"),
          Type(kORVTauxTVAName, ""), Click(kORVTauxTVAOK), Click(kORVTauxTVACancel)});
    std::string name = "Réduit";
    EXPECT_FALSE(EditRate(taux, name));
    ASSERT_EQ(Messages().size(), 2u);
    // With a start position of 0, rfind is a prefix test; the limits quoted after the prefix are
    // left open.
    EXPECT_EQ(Messages()[0].rfind("Cette valeur doit être comprise entre ", 0), 0u) << Messages()[0];
    EXPECT_EQ(Messages()[1], "Cette zone de texte est obligatoire.");
    EXPECT_EQ(name, "Réduit");
    // 20 is the rate a fresh TauxTVA holds; the valid 5,5 typed before the cancel must not reach
    // the record.
    EXPECT_EQ(+taux.taux, 20);
}

class DeclarationDialogTest : public BusinessDialogTest {
protected:
    bool Edit(DeclarationTVA& declaration, std::string& name)
    {
        PStr text(Utf8ToMacRoman(name));
        const bool accepted = ORVDeclarationTvaDialog(vat, &declaration, text.bytes);
        name = Utf8(text.bytes);
        return accepted;
    }
    VatGroup vat;
};

TEST_F(DeclarationDialogTest, TheRateLabelsAndTheBalanceFollowWhatIsTyped)
{
    // The global points at the same group that Edit passes to the dialog, so both routes give the
    // same settings.
    gUserPrefs = &vat;
    DeclarationTVA declaration;
    declaration.annee = 2024;
    declaration.periode = 3;
    std::string empty, normal, reduced, balance, credit, due;
    // The first look sees an untouched form, the second one a base of 1000 with a tax of 200, and
    // the last one the deduction of 350 as well.
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  empty = TextOf(h, kORVDeclarationTauxN);
                  reduced = TextOf(h, kORVDeclarationTauxR);
                  due = TextOf(h, kORVDeclarationBalance);
              },
              Type(kORVDeclarationBaseN, "1000")),
          Type(kORVDeclarationTvaN, "200"),
          Then(
              [&](CPRecordingDialogHost& h) {
                  normal = TextOf(h, kORVDeclarationTauxN);
                  balance = TextOf(h, kORVDeclarationBalance);
              },
              Type(kORVDeclarationTvaDed, "350")),
          Then([&](CPRecordingDialogHost& h) { credit = TextOf(h, kORVDeclarationBalance); },
               Click(kORVDeclarationOK))});
    std::string name;
    ASSERT_TRUE(Edit(declaration, name));
    EXPECT_EQ(empty, "Taxe taux normal");
    EXPECT_EQ(reduced, "Taxe taux réduit");
    EXPECT_EQ(due, "");
    // The rate is worked out from the two amounts: 200 on 1000 is 20 %.
    EXPECT_EQ(normal, "Taxe 20,00 %");
    EXPECT_EQ(balance, "TVA à reverser : 200");
    // 200 less 350 is -150; the wording changes to a credit and the amount is shown without its
    // sign.
    EXPECT_EQ(credit, "Crédit de TVA : 150");
    // The name went in empty and comes back built from year 2024 and period 3, the period padded
    // to two digits.
    EXPECT_EQ(name, "2024 - 03");
    EXPECT_EQ(+declaration.baseN, 1000);
    EXPECT_EQ(+declaration.tvaDed, 350);
    EXPECT_EQ(+declaration.tvaAcquisitionCEE, 0);
    EXPECT_EQ(+declaration.tvaAchatPrestationCEE, 0);
}

TEST_F(DeclarationDialogTest, ThePeriodFollowsTheFrequencyOfTheDeclarations)
{
    struct Case {
        TypeDeclarationTVA frequence;
        std::string label;
        bool labelEnabled;
        std::string refused;  // typed period refused ("" none)
        short period;
        std::string name;
    };
    // Months run from 1 to 12, so 13 is refused; quarters from 1 to 4, so 5 is refused. The yearly
    // row has no refused value and expects a grey label.
    const std::vector<Case> cases = {
        {0, "Mois", true, "13", 11, "2025 - 11"},
        {1, "Trimestre", true, "5", 4, "2025 - 04"},
        {2, "Année", false, "", 1, "2025 - 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one fixture, so messages of an earlier row would spoil the count checked
        // below.
        alerts.shown.clear();
        vat.settings.frequence = c.frequence;
        DeclarationTVA declaration;
        declaration.annee = 2025;
        std::string label;
        bool enabled = !c.labelEnabled;
        std::vector<DialogStep> steps = {Then(
            [&](CPRecordingDialogHost& h) {
                label = TextOf(h, kORVDeclarationPeriodLabel);
                enabled = !h.Item(kORVDeclarationPeriodLabel)->grey;
            },
            Type(kORVDeclarationPeriode, c.refused.empty() ? "1" : c.refused))};
        // Without a refused value the field already holds a valid 1, and an OK here would close
        // the dialog before the remaining steps.
        if (!c.refused.empty())
            steps.push_back(Click(kORVDeclarationOK));
        // Typing replaces the text of the field: after the refused 13, typing 11 gives period 11.
        steps.push_back(Type(kORVDeclarationPeriode, std::to_string(c.period)));
        steps.push_back(Click(kORVDeclarationOK));
        Next(steps);
        std::string name;
        ASSERT_TRUE(Edit(declaration, name));
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(enabled, c.labelEnabled);
        if (!c.refused.empty()) {
            ASSERT_EQ(Messages().size(), 1u);
            const std::string upper = c.frequence == 1 ? "4" : "12";
            EXPECT_EQ(Messages()[0], "Cette valeur doit être comprise entre 1 et " + upper + ".");
        }
        EXPECT_EQ(name, c.name);
    }
}

TEST_F(DeclarationDialogTest, WithoutOverseasActivityTheDialogIsShorterByThatBlock)
{
    struct Seen {
        bool domShown = false;
        short okTop = 0;
        short balanceTop = 0;
        double height = 0;
    };
    // The returned look writes through a reference, so the Seen given to it must outlive the
    // dialog run.
    auto look = [](Seen& seen) {
        return [&seen](CPRecordingDialogHost& h) {
            seen.domShown = Visible(h, kORVDeclarationBaseNDom);
            seen.okTop = h.Item(kORVDeclarationOK)->GetRect().top;
            seen.balanceTop = h.Item(kORVDeclarationBalance)->GetRect().top;
            seen.height = h.WindowFrame().height;
        };
    };
    Seen with, without;
    vat.settings.dom = 1;
    Next({Then(look(with), Click(kORVDeclarationCancel))});
    DeclarationTVA declaration;
    const DeclarationTVA before = declaration;
    std::string name = "kept";
    EXPECT_FALSE(Edit(declaration, name));
    vat.settings.dom = 0;
    Next({Then(look(without), Click(kORVDeclarationCancel))});
    EXPECT_FALSE(Edit(declaration, name));
    EXPECT_EQ(name, "kept");
    // The byte comparison covers the whole record, after both cancelled runs.
    EXPECT_EQ(std::memcmp(&declaration, &before, sizeof declaration), 0);

    EXPECT_TRUE(with.domShown);
    EXPECT_FALSE(without.domShown);
    // The height of the block is measured from the move of the OK button, not written as a number;
    // the balance and the window must then change by exactly as much.
    const short block = static_cast<short>(with.okTop - without.okTop);
    EXPECT_GT(block, 0);
    EXPECT_EQ(with.balanceTop - without.balanceTop, block);
    EXPECT_EQ(with.height - without.height, block);
}

}  // namespace
