// The editors of the group's reference records: categories with their
// business kinds, assignments and budget items with their colour, the
// currencies and their fixed rates, the group's member entries, and the
// budget formula dialogs.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVGroupRecordDialogs.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserRecords.h"
#include "framework/languages/CPFormule.h"
#include "system/SystemFeedback.h"
#include "tests/app/editors/RecordEditorTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

// Runs the group's record dialogs against scripted hosts and compares what they show with what
// they store. The fixture puts three currencies in the group and replaces the system feedback with
// one that counts beeps. A test queues steps with Next, then calls the dialog function, which
// plays them and returns whether it was accepted. Steps run during that call and capture the
// test's locals by reference, so the queue must be filled first and the locals must outlive the
// call. When one dialog opens another, a second Next holds the steps of the inner one.
class GroupRecordDialog : public RecordEditorTest {
protected:
    void SetUp() override
    {
        RecordEditorTest::SetUp();
        // Installing returns the feedback that was in place. It is kept so that TearDown can put
        // it back, since the counting one works on this fixture's own beeps.
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));
        AddDevise(1, "EUR", "E");
        AddDevise(2, "FRF", "F");
        AddDevise(3, "USD", "$");
    }
    void TearDown() override
    {
        // The feedback is restored before the base class tears down, in the reverse order of
        // SetUp, so nothing keeps counting into a fixture about to be destroyed.
        InstallSystemFeedback(std::move(mPreviousFeedback));
        RecordEditorTest::TearDown();
    }
    // Stores a currency the way the group holds it: the code is the resource's name and the record
    // its bytes. Only the symbol is set, the other fields keep their defaults.
    void AddDevise(short id, const char* code, const char* symbol)
    {
        Devise devise;
        SetPascal(devise.symbol, symbol);
        group->GetDevises().AddResource(id, PStr(code).bytes, &devise, sizeof devise, nullptr);
    }
    // The name of the group's colour `id`, in UTF-8.
    std::string ColorName(short id)
    {
        RGBColor color{};
        unsigned char name[256] = {0};
        // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and cannot be
        // used in a function returning a string. On failure the zeroed buffer gives an empty name.
        EXPECT_TRUE(group->GetColor(id, &color, name));
        return MacRomanToUtf8(Bytes(name));
    }

    int beeps = 0;

private:
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
};

// Categories ----------------------------------------------------------------------

TEST_F(GroupRecordDialog, ACategoryOpensOnItsKindAndStoresTheKindChosen)
{
    struct Case {
        TypeOfCategorie type;
        // A setter called on the record before the dialog opens, or null to leave the kind as the
        // type alone gives it.
        void (Categorie::*kind)();
        std::string opensOn;
        std::string picked;  // empty: OK at once
        TypeOfCategorie storedType;
        std::string storedNumber;
    };
    // The first row leaves a kind numbered 706BNC for one without a number, so the number must be
    // emptied. The last starts as an expense and picks a sale, so the type itself must change to
    // kCategorieRecette along with the number 700VEN.
    const std::vector<Case> cases = {
        {kCategorieRecette, &Categorie::SetPrestationBNC, "Prestation (BNC)", "Autres recettes", kCategorieRecette, ""},
        {kCategorieRecette, &Categorie::SetPrestationBNC, "Prestation (BNC)", "", kCategorieRecette, "706BNC"},
        {kCategorieEpargne, nullptr, "Epargne", "", kCategorieEpargne, ""},
        {kCategorieDepense, nullptr, "Autres dépenses", "Cotisation sociale", kCategorieDepense, "646SOC"},
        {kCategorieDepense, nullptr, "Autres dépenses", "Vente de marchandises", kCategorieRecette, "700VEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opensOn + " -> " + c.picked);
        Categorie record;
        record.type = c.type;
        if (c.kind)
            (record.*c.kind)();
        std::string shown;
        // The first step reads the kind before anything is picked, so shown is what the dialog
        // opened on.
        std::vector<EditorStep> steps = {
            Look([&](CPRecordingDialogHost& h) { shown = Shown(h, kORVCategorieType); }, kORVCategorieName)};
        // With nothing to pick no step is added, and OK falls on the kind the dialog opened with.
        // Row two checks that 706BNC survives this.
        if (!c.picked.empty())
            steps.push_back(PickTitled(kORVCategorieType, c.picked));
        steps.push_back(Press(kORVCategorieOK));
        Next(steps);
        unsigned char name[256];
        SetPascal(name, "Honoraires");
        ASSERT_TRUE(ORVRunCategorieDialog(name, &record, false, 2, true, &where));
        EXPECT_EQ(shown, c.opensOn);
        // The unary plus makes a plain value of the field, so that EXPECT_EQ does not bind a
        // reference to a member of the record. The same is done for the other record fields below.
        EXPECT_EQ(+record.type, +c.storedType);
        EXPECT_EQ(Bytes(record.noCompte), c.storedNumber);
    }
}

TEST_F(GroupRecordDialog, TheObjectiveShowsWithTheGroupsDecimalsAndComesBackUnchanged)
{
    Affectation record;
    record.objectif = 12.34;
    std::string shown;
    Next({Look([&](CPRecordingDialogHost& h) { shown = TextOf(h, kORVAffectationObjectif); }, kORVAffectationName),
          Press(kORVCategorieOK)});
    unsigned char name[256];
    SetPascal(name, "Voiture");
    ASSERT_TRUE(ORVRunAffectationDialog(name, &record, 2, true, &where));
    EXPECT_EQ(shown, "12,34");
    // The comparison is exact on purpose of the rule tested: a value merely shown and accepted
    // must not pick up a rounding difference.
    EXPECT_EQ(+record.objectif, 12.34);
}

TEST_F(GroupRecordDialog, TheColourBoxRemovesTheColourOrChoosesOne)
{
    // Unticked: the colour goes, its name too.
    Categorie categorie;
    categorie.colorID = 3;
    bool boxOn = false;
    std::string nameShown;
    std::string nameAfter;
    // Three passes: the first reads the box and the name as opened, the second unticks, the third
    // reads the name the untick left and accepts.
    Next({Look(
              [&](CPRecordingDialogHost& h) {
                  boxOn = h.Item(kORVCategorieColorBox)->GetValue() != 0;
                  nameShown = MacRomanToUtf8(h.Item(kORVCategorieColorName)->Text());
              },
              kORVCategorieName),
          Tick(kORVCategorieColorBox, false),
          Look([&](CPRecordingDialogHost& h) { nameAfter = TextOf(h, kORVCategorieColorName); }, kORVCategorieOK)});
    unsigned char name[256];
    SetPascal(name, "Loisirs");
    ASSERT_TRUE(ORVRunCategorieDialog(name, &categorie, false, 2, true, &where));
    EXPECT_TRUE(boxOn);
    EXPECT_EQ(nameShown, ColorName(3));
    EXPECT_EQ(nameAfter, "");
    // A colour id of 0 means no colour.
    EXPECT_EQ(+categorie.colorID, 0);

    // Ticked: the group's colours are offered; the one chosen is kept and
    // the box follows at the next pass.
    Poste poste;
    bool boxAfter = false;
    // These steps belong to the budget item's dialog. Ticking the box opens the colour chooser,
    // which plays the steps of the next Next call before the box is read here.
    Next({Tick(kORVPosteColorBox, true),
          Look([&](CPRecordingDialogHost& h) { boxAfter = h.Item(kORVPosteColorBox)->GetValue() != 0; },
               kORVCategorieOK)});
    std::size_t offered = 0;
    Next({[&](CPRecordingDialogHost& h) {
              offered = h.Item(3)->list->Texts().size();
              // List rows count from 0 while GetNthResource counts from 1, so row 5 is the sixth
              // colour, compared below with GetNthResource(6, true).
              h.Item(3)->UserClickRow(5);
          },
          Press(1)});
    SetPascal(name, "Maison");
    ASSERT_TRUE(ORVRunPosteDialog(name, &poste, &where));
    EXPECT_EQ(+poste.colorID, group->GetColors().GetNthResource(6, true));
    EXPECT_TRUE(boxAfter);
    EXPECT_EQ(offered, 32u);
}

TEST_F(GroupRecordDialog, TheRecordDialogsServiceChoosesAmongTheGroupsColours)
{
    short id = 0;
    RGBColor color{1, 1, 1};
    unsigned char name[256] = {0};
    // The chooser is opened directly here, without a record dialog around it, so one Next is
    // enough. Row 5 is again the sixth colour.
    Next({[](CPRecordingDialogHost& h) { h.Item(3)->UserClickRow(5); }, Press(1)});
    ASSERT_TRUE(ORVGetEditorDialogs().ChooseColor(&id, &color, name, &where));
    EXPECT_EQ(id, group->GetColors().GetNthResource(6, true));
    RGBColor expected{};
    ASSERT_TRUE(group->GetColor(id, &expected, nullptr));
    EXPECT_EQ(color.red, expected.red);
    EXPECT_EQ(color.blue, expected.blue);
    // The name must be that of the id returned, so id, colour and name are checked to describe the
    // same resource.
    EXPECT_EQ(MacRomanToUtf8(Bytes(name)), ColorName(id));

    // Item 2 leaves the chooser without a choice: the call returns false and the id keeps the
    // value of the first choice.
    const short chosen = id;
    Next({Press(2)});
    EXPECT_FALSE(ORVGetEditorDialogs().ChooseColor(&id, &color, name, &where));
    EXPECT_EQ(id, chosen);
}

// Currencies ----------------------------------------------------------------------

TEST_F(GroupRecordDialog, FixedRatesAndTheReferenceCurrencyIgnoreWhatIsTyped)
{
    struct Case {
        std::string code;
        std::string rate;
        std::string base;
        double storedRate;
        double storedBase;
    };
    // FRF ignores the 3 and the 7 and stores 1 / 6.55957, about 0.15245, on a base of 1. EUR, the
    // reference, stores 1 and 1. USD has no fixed rate, so the typed 1,1 and 2 are stored as they
    // are.
    const std::vector<Case> cases = {
        {"FRF", "3", "7", 1 / 6.55957, 1},
        {"EUR", "2", "5", 1, 1},
        {"USD", "1,1", "2", 1.1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Devise record;
        Next({Type(kORVDeviseTaux, c.rate), Type(kORVDeviseBase, c.base), Type(kORVDeviseMonnaie, "Monnaie"),
              Press(kORVCategorieOK)});
        unsigned char name[256];
        SetPascal(name, c.code);
        // The record is freshly built in each case, so the code in name is what tells the dialog
        // which currency it edits and whether its rate is fixed.
        ASSERT_TRUE(ORVRunDeviseDialog(*group, name, &record, true));
        EXPECT_NEAR(record.taux, c.storedRate, 1e-12);
        EXPECT_EQ(+record.base, c.storedBase);
        // The currency's wording is stored in all three cases: a fixed rate locks the rate and the
        // base, not the rest of the record.
        EXPECT_EQ(Bytes(record.monnaie), "Monnaie");
        EXPECT_EQ(Bytes(name), c.code);
    }
}

TEST_F(GroupRecordDialog, LeavingTheReferenceRateResetsItBeepingOnlyBeyondATenThousandth)
{
    std::vector<std::string> rates;
    std::string base;
    const auto look = [&](CPRecordingDialogHost& h) { rates.push_back(TextOf(h, kORVDeviseTaux)); };
    // Typing in the symbol leaves the field typed before it, which triggers the check. Then runs
    // its reader before its own step, so each rate is read after the field was left. 1,00005 is
    // off by 0.00005, under a ten-thousandth, and is reset silently; 1,2 is off by 0.2 and beeps;
    // the base of 3 beeps too.
    Next({Type(kORVDeviseTaux, "1,00005"), Type(kORVDeviseSymbol, "E"), Then(look, Type(kORVDeviseTaux, "1,2")),
          Type(kORVDeviseSymbol, "E"), Then(look, Type(kORVDeviseBase, "3")), Type(kORVDeviseSymbol, "E"),
          Then([&](CPRecordingDialogHost& h) { base = TextOf(h, kORVDeviseBase); }, Press(kORVCategorieCancel))});
    Devise record;
    unsigned char name[256];
    SetPascal(name, "EUR");
    EXPECT_FALSE(ORVRunDeviseDialog(*group, name, &record, true));
    EXPECT_EQ(rates, (std::vector<std::string>{"1,00000", "1,00000"}));
    EXPECT_EQ(base, "1");
    EXPECT_EQ(beeps, 2) << "the rate of 1,2 and the base of 3, not 1,00005";
}

TEST_F(GroupRecordDialog, ANewCurrencyOffersDevAndTheLineShowsBothSymbols)
{
    std::string shown;
    std::string reference;
    std::string own;
    // The first step reads the code offered on opening. The symbol is typed next, and the rate
    // line is read one pass later, when it has followed the typing.
    Next({Look([&](CPRecordingDialogHost& h) { shown = TextOf(h, kORVDeviseName); }, kORVDeviseName),
          Type(kORVDeviseSymbol, "Y"),
          Look(
              [&](CPRecordingDialogHost& h) {
                  reference = TextOf(h, kORVDeviseRefSymbol);
                  own = TextOf(h, kORVDeviseOwnSymbol);
              },
              kORVCategorieCancel)});
    Devise record;
    unsigned char name[256];
    SetPascal(name, "Nouvelle devise");
    EXPECT_FALSE(ORVRunDeviseDialog(*group, name, &record, true));
    EXPECT_EQ(shown, "DEV");
    // The E is the symbol SetUp gave to EUR, the reference currency; the Y is the one just typed.
    EXPECT_EQ(reference, " E /");
    EXPECT_EQ(own, "Y");
    EXPECT_EQ(Bytes(name), "Nouvelle devise") << "cancel changes nothing";
}

// Member entries ----------------------------------------------------------------------

class AliasRefusingGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // Refuses each alias and leaves the id untouched, while the rest of the group behaves as a
    // MemoryGroup.
    bool MakeAliasResource(CPFileSpec*, CPFileSpec&, short*) override { return false; }
};

TEST_F(GroupRecordDialog, AMemberEntryTakesItsFileAndModulesOrStaysAsItWas)
{
    CPRecordingFilePanels panels;
    // Declared after panels, so it is destroyed first and the panels outlive their use.
    CPRecordingFilePanels::Scope panelScope(panels);
    Write(root / "Livret.cpt", "account");
    CPFileSpec groupFile = group->groupFile;
    unsigned char name[256];
    UserCompte entry;

    // No file chosen: no dialog.
    SetPascal(name, "Nouveau compte");
    // No answer is queued, so the file panel is shown once and gives no file. The call must then
    // return false before any dialog host is made.
    EXPECT_FALSE(ORVRunUserCompteDialog(*group, name, &groupFile, &entry));
    EXPECT_TRUE(factory.hosts.empty());
    EXPECT_EQ(panels.shown.size(), 1u);

    // A file chosen: titled with it; its alias and name are stored.
    panels.answers.push_back(CPFileSpec(root / "Livret.cpt"));
    std::string title;
    // The title is read on the first pass, then one of the two boxes is unticked. The untouched
    // one must come back as it was.
    Next({Look([&](CPRecordingDialogHost& h) { title = MacRomanToUtf8(h.WindowTitle()); }, kORVUserCompteBilan),
          Tick(kORVUserCompteBilan, false), Press(kORVCategorieOK)});
    ASSERT_TRUE(ORVRunUserCompteDialog(*group, name, &groupFile, &entry));
    EXPECT_EQ(title, "Livret.cpt");
    EXPECT_EQ(Bytes(name), "Livret.cpt");
    EXPECT_NE(entry.alias, 0);
    EXPECT_FALSE(entry.bilan);
    EXPECT_TRUE(entry.solde);
    CPFileSpec resolved;
    // The stored id is followed back to a file, which shows that the alias works and is not just a
    // number other than 0.
    ASSERT_TRUE(group->ResolveAliasResource(entry.alias, false, nullptr, nullptr, 0, &groupFile, &resolved));
    EXPECT_EQ(resolved.GetPath().filename(), "Livret.cpt");

    // A group that cannot refer to the file: told, the entry unchanged.
    CPMemoryResourceStorage own;
    AliasRefusingGroup refusing(own);
    UserCompte fresh;
    panels.answers.push_back(CPFileSpec(root / "Livret.cpt"));
    // The box is unticked although the alias will be refused: bilan still true afterwards shows
    // that nothing is written to the entry before the alias exists.
    Next({Tick(kORVUserCompteBilan, false), Press(kORVCategorieOK)});
    SetPascal(name, "Nouveau compte");
    EXPECT_FALSE(ORVRunUserCompteDialog(refusing, name, &groupFile, &fresh));
    // OK was pressed, yet the call returns false, because the user is told and the entry is left
    // alone.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Impossible de créer la référence au compte « Livret.cpt » !"}));
    EXPECT_EQ(+fresh.alias, 0);
    EXPECT_TRUE(fresh.bilan);
    EXPECT_EQ(Bytes(name), "Nouveau compte");
}

// Budget formulas ----------------------------------------------------------------------

// Two budget functions in front of the chain, as the group's budget adds them.
class BudgetFunctionsDouble : public CPFunctionsProvider {
public:
    // The 2 is the number of functions this provider adds ahead of those of its parent.
    explicit BudgetFunctionsDouble(CPFunctionsProvider* parent) : CPFunctionsProvider(parent, 2) {}
    void GetFunctionsInfos(short n, FunctionInfos* infos) const override
    {
        // Numbers 1 and 2 are its own; a higher number goes unchanged to the base class.
        if (n > 2) {
            CPFunctionsProvider::GetFunctionsInfos(n, infos);
            return;
        }
        const std::string name = Utf8ToMacRoman(n == 1 ? "Réalisé" : "Budgété");
        SetPascal(infos->name, name);
        // Syntax and help are emptied so the caller's structure keeps no text from an earlier
        // function.
        SetPascal(infos->syntax, "");
        SetPascal(infos->help, "");
    }
};

TEST_F(GroupRecordDialog, TheFormulaButtonsInsertAtTheInsertionPoint)
{
    ORVSetBudgetFunctionsFactory(
        [](CPFunctionsProvider* parent) { return std::make_unique<BudgetFunctionsDouble>(parent); });
    std::vector<std::string> rows;
    std::string written;
    // Clearing the field and pressing the first button inserts Réalisé(). Typing then replaces the
    // whole text with "Réalisé()*2+", the second button adds Budgété(), and the functions button
    // opens the list served by the next steps, whose choice is added at the end.
    Next(
        {Type(kORVBudgetApplyFormula, ""), Press(kORVBudgetApplyRealise),
         Type(kORVBudgetApplyFormula, Utf8ToMacRoman("Réalisé()*2+")), Press(kORVBudgetApplyBudgete),
         Look([&](CPRecordingDialogHost& h) { written = TextOf(h, kORVBudgetApplyFormula); }, kORVBudgetApplyFunctions),
         Press(kORVCategorieOK)});
    Next({[&](CPRecordingDialogHost& h) {
              rows = h.Item(3)->list->Texts();
              // Row 0 is Réalisé, since the budget's functions come in front of the standard ones.
              h.Item(3)->UserClickRow(0);
          },
          Press(1)});
    unsigned char formula[256];
    SetPascal(formula, "0");
    const bool accepted = ORVUserBudgetApplyDialog(formula);
    // The factory is shared by the whole program. It is reset before the first ASSERT, which could
    // otherwise leave the test and let the double serve later ones.
    ORVSetBudgetFunctionsFactory(nullptr);
    ASSERT_TRUE(accepted);
    // Read before the function list opened, so it lacks the final Réalisé() that the formula below
    // has.
    EXPECT_EQ(written, "Réalisé()*2+Budgété()");
    EXPECT_EQ(rows.size(), 11u) << "the budget's two and the nine standard functions";
    EXPECT_EQ(MacRomanToUtf8(Bytes(formula)), "Réalisé()*2+Budgété()Réalisé()");
}

}  // namespace
