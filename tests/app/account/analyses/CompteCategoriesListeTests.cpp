// The account's categories and assignments lists over an account and a
// group in memory: their columns the first time, the kind names, the
// colour column and the detail a line opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/analyses/ORVCompteAffectationFilters.h"
#include "app/account/analyses/ORVCompteAffectationsListe.h"
#include "app/account/analyses/ORVCompteCategoriesListe.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailListView.h"
#include "framework/core/CPStringUtils.h"
#include "system/MacRoman.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace {

using namespace detail_testing;

// Runs the account's two list viewers over records held in memory and checks their visible
// columns, cell texts, swatches and the detail a selected line opens. The category tests add their
// records first, then call Open, which builds the list and its view; the assignments test builds
// its own pair as locals. Opened details go to a recording window factory instead of the usual
// one, so a test selects a line, runs the open command and reads the filter and lines of the
// detail recorded.
class CompteCategoriesListe : public DetailWindowFixture {
protected:
    void SetUp() override
    {
        DetailWindowFixture::SetUp();
        mPreviousWindows = ORVSetWindowFactory(&recording);
    }
    // Undoes the set-up in reverse. The recorded details are raw pointers that the fixture deletes
    // itself, the view goes before the list it was built over, and the previous factory comes back
    // before the base fixture is torn down.
    void TearDown() override
    {
        for (ORVDetail* detail : recording.details)
            delete detail;
        view.reset();
        liste.reset();
        ORVSetWindowFactory(mPreviousWindows);
        DetailWindowFixture::TearDown();
    }
    short Add(const std::string& name, Categorie categorie)
    {
        CPResourceSet& set = compte->GetCategories();
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name).bytes, &categorie, sizeof categorie, nullptr);
        return id;
    }
    static Categorie OfType(TypeOfCategorie type, CPResID color = 0)
    {
        Categorie categorie;
        categorie.type = type;
        categorie.colorID = color;
        return categorie;
    }
    // The view takes references to the list and a pointer to its header, so the list must exist
    // first. IDataViewer runs last, once both are in place.
    void Open()
    {
        liste = std::make_unique<ORVCompteCategoriesListe>(*compte);
        view = std::make_unique<ORVCompteCategoriesListView>(*group, *compte, *liste, nullptr, nullptr, 1, 0, 0, 800,
                                                             300, 0, &liste->GetListHeader());
        liste->IDataViewer(nullptr);
    }
    // `column` is a column ID, not a position: the kind is ID 2 although it is the third column
    // shown. The text comes back in MacRoman, so accented expectations go through Utf8ToMacRoman.
    std::string Cell(long line, short column)
    {
        unsigned char text[256] = {0};
        view->GetLineString(line, column, text);
        return Bytes(text);
    }
    // The visible columns, in their order.
    static std::vector<unsigned short> Shown(CPDataViewer& viewer)
    {
        std::vector<unsigned short> shown;
        CPListHeader& header = viewer.GetListHeader();
        // Positions count from 1, and the header maps each one to its ID. The font column is left
        // out even when visible, as are hidden columns.
        for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position)
            if (header.ColumnToId(position) != kCPListHeaderFontColumnID && header.ColumnIsVisible(position))
                shown.push_back(static_cast<unsigned short>(header.ColumnToId(position)));
        return shown;
    }
    static void Select(CPDataViewer& viewer, unsigned int line)
    {
        CPArray_T<unsigned int> lines(4);
        lines.AddItem(line);
        viewer.SetUserSelection(lines);
    }

    RecordingDetailWindows recording;
    std::unique_ptr<ORVCompteCategoriesListe> liste;
    // Declared after `liste`, so plain member destruction would also drop the view first.
    std::unique_ptr<ORVCompteCategoriesListView> view;

private:
    ORVWindowFactory* mPreviousWindows = nullptr;
};

TEST_F(CompteCategoriesListe, ItShowsTheNameKindObjectiveColourAndFamilyFirst)
{
    Add("Loyer", OfType(kCategorieDepense));
    Open();
    // IDs 3, 6 and 7 are absent from the first display; 7 is checked below to be a known column
    // that is merely hidden.
    EXPECT_EQ(Shown(*liste), (std::vector<unsigned short>{kORVDataCustomOrderColumn, 1, 2, 4, 5, 8}));
    bool always = false, visible = false;
    short width = 0, min = 0, max = 0, before = 0;
    // Starts with all bits set, so finding the two low bits at 0 after the call shows that
    // GetHeader really wrote a left alignment.
    unsigned short style = 0xFFFF;
    unsigned char title[256] = {0};
    ASSERT_TRUE(liste->GetHeader(2, &always, &visible, &width, &min, &max, title, &style, &before));
    EXPECT_EQ(width, 100);
    EXPECT_EQ(style & 0x0003, 0) << "left";
    ASSERT_TRUE(liste->GetHeader(1, &always, &visible, &width, &min, &max, title, &style, &before));
    EXPECT_EQ(width, 250);
    ASSERT_TRUE(liste->GetHeader(7, &always, &visible, &width, &min, &max, title, &style, &before));
    EXPECT_FALSE(visible);
}

TEST_F(CompteCategoriesListe, TheKindColumnNamesBusinessKindsAndPlainReceiptsExpensesAndSavings)
{
    // Fees and salary share the receipt type, as purchase and rent share the expense type. The
    // business mark alone must change the name shown: the marked receipt reads as a fee, the plain
    // one as "Recette".
    Categorie fees = OfType(kCategorieRecette);
    fees.SetHonoraires();
    Categorie purchase = OfType(kCategorieDepense);
    purchase.SetAchat();
    Add("Honoraires", fees);
    Add("Salaire", OfType(kCategorieRecette));
    Add("Loyer", OfType(kCategorieDepense));
    Add("Marchandises", purchase);
    Add("Livret", OfType(kCategorieEpargne));
    Add("Divers", OfType(0));
    Open();
    EXPECT_EQ(Cell(1, 2), Utf8ToMacRoman("Honoraire (activité libérale)"));
    EXPECT_EQ(Cell(2, 2), "Recette");
    EXPECT_EQ(Cell(3, 2), Utf8ToMacRoman("Autre dépense"));
    EXPECT_EQ(Cell(4, 2), "Achat de marchandises");
    EXPECT_EQ(Cell(5, 2), "Epargne");
    EXPECT_EQ(Cell(6, 2), "0") << "a kind the list does not name: the stored value";
}

TEST_F(CompteCategoriesListe, AKnownColourShowsItsNameAfterASwatchAndAnUnknownOneItsBareNumber)
{
    // Colour 2 is one the group knows, 40 one it does not; the second must fall back to its number
    // as text.
    Add("Loyer", OfType(kCategorieDepense, 2));
    Add("Salaire", OfType(kCategorieRecette, 40));
    Open();
    RGBColor expected{};
    unsigned char name[256] = {0};
    // The name and RGB value are asked of the group, so the test does not depend on what colour 2
    // looks like.
    ASSERT_TRUE(group->GetColor(2, &expected, name));
    EXPECT_EQ(Cell(1, 5), Bytes(name));
    EXPECT_EQ(Cell(2, 5), "40");

    // Given as top, left, bottom, right. The swatch expected below starts 1 below the top and 2 in
    // from the left, ends 3 above the bottom and is 25 wide: 10+1, 100+2, 30-3, 102+25.
    const Rect cell{10, 100, 30, 180};
    CPRecordingGraphicEnv env;
    view->DrawLineItem(&env, 1, 5, cell, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect"}), (std::vector<std::string>{"PaintRoundRect(11,102,27,127,4)"}));
    EXPECT_EQ(env.GetForeColor().red, expected.red);
    // Without this the first line's swatch would still be in the log and the check for no swatch
    // would fail.
    env.ClearLog();
    view->DrawLineItem(&env, 2, 5, cell, 0, false);
    EXPECT_TRUE(env.Calls({"PaintRoundRect"}).empty());
}

TEST_F(CompteCategoriesListe, OpeningALineOpensItsCategorysDetailWithABalanceAndEveryLineOfItsOperations)
{
    const short loyer = Add("Loyer", OfType(kCategorieDepense));
    const short unused = Add("Cadeaux", OfType(kCategorieDepense));
    Operation rent = MakeOp(-800, 0, kOpPrevue);
    rent.categorie = loyer;
    AddOp(*compte, rent);
    // The operation itself is not given the category; one of its two split lines is. Only that -60
    // part should reach the detail, not the whole -100 nor the other -40.
    Operation split = MakeOp(-100);
    SousOperation part = MakeSousOp(-60, 0);
    part.categorie = loyer;
    AddOp(*compte, split, {part, MakeSousOp(-40, 0)});
    Open();

    Select(*liste, 2);
    ASSERT_TRUE(liste->DoCommand(kORVDataOpenDetailCommand));
    ASSERT_EQ(recording.details.size(), 1u);
    ORVDetail& empty = *recording.details[0];
    auto* filter = dynamic_cast<ORVCompteCategorieDetailFilter*>(&empty.GetFilter());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->categorieID, unused);
    EXPECT_EQ(filter->filterKind, kORVCompteCategorieFilterKind);
    EXPECT_EQ(filter->sortColumn, 2);
    EXPECT_TRUE(filter->sousOpsSeparees);
    EXPECT_FALSE(filter->ht);
    EXPECT_EQ(filter->statusMask, 7);
    EXPECT_EQ(filter->tvaFilter, kTvaFilterTTC);
    EXPECT_TRUE(empty.GetShowSolde());
    EXPECT_EQ(empty.GetNbOfItems(), 0u);

    Select(*liste, 1);
    ASSERT_TRUE(liste->DoCommand(kORVDataOpenDetailCommand));
    // The first detail stays recorded, so the new one is the second entry.
    ASSERT_EQ(recording.details.size(), 2u);
    std::vector<long> amounts;
    for (const auto& line : LinesOf(*recording.details[1]))
        amounts.push_back(line.second);
    // Sorted so the check does not depend on the order of the detail's lines. Amounts are in
    // hundredths: -800 reads as -80000 and the -60 split line as -6000.
    std::sort(amounts.begin(), amounts.end());
    EXPECT_EQ(amounts, (std::vector<long>{-80000, -6000})) << "a planned operation and a split line of another one";
}

// The assignments list ----------------------------------------------------------------

TEST_F(CompteCategoriesListe, TheAssignmentsListShowsNameObjectiveAndColourWithASwatchAndOpensItsDetail)
{
    Affectation painted;
    painted.colorID = 2;
    Affectation unknown;
    unknown.colorID = 40;
    CPResourceSet& set = compte->GetAffectations();
    set.AddResource(1, PStr("Vacances").bytes, &painted, sizeof painted, nullptr);
    set.AddResource(2, PStr("Travaux").bytes, &unknown, sizeof unknown, nullptr);
    ORVCompteAffectationsListe affectations(*compte);
    // Declared after the list it shows, so it is destroyed first when the test ends.
    ORVCompteAffectationsListView shown(*group, affectations, nullptr, nullptr, 1, 0, 0, 800, 300, 0,
                                        &affectations.GetListHeader());
    affectations.IDataViewer(nullptr);
    EXPECT_EQ(Shown(affectations), (std::vector<unsigned short>{1, 2, 3}));

    unsigned char name[256] = {0};
    RGBColor expected{};
    ASSERT_TRUE(group->GetColor(2, &expected, name));
    unsigned char text[256] = {0};
    // Colour is column 3 here, against 5 in the categories list.
    shown.GetLineString(1, 3, text);
    EXPECT_EQ(Bytes(text), Bytes(name));
    shown.GetLineString(2, 3, text);
    EXPECT_EQ(Bytes(text), "40");
    CPRecordingGraphicEnv env;
    // Same cell as in the categories test, and the same swatch is expected from it.
    shown.DrawLineItem(&env, 1, 3, Rect{10, 100, 30, 180}, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect"}), (std::vector<std::string>{"PaintRoundRect(11,102,27,127,4)"}));
    env.ClearLog();
    shown.DrawLineItem(&env, 2, 3, Rect{10, 100, 30, 180}, 0, false);
    EXPECT_TRUE(env.Calls({"PaintRoundRect"}).empty());

    // An unused assignment: an empty detail with its balance column.
    Select(affectations, 2);
    ASSERT_TRUE(affectations.DoCommand(kORVDataOpenDetailCommand));
    ASSERT_EQ(recording.details.size(), 1u);
    auto* filter = dynamic_cast<ORVCompteAffectationDetailFilter*>(&recording.details[0]->GetFilter());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->affectationID, 2);
    EXPECT_EQ(filter->filterKind, kORVCompteAffectationFilterKind);
    EXPECT_EQ(filter->statusMask, kORVStatusAll);
    EXPECT_EQ(filter->tvaFilter, kTvaFilterTTC);
    EXPECT_FALSE(filter->ht);
    EXPECT_TRUE(recording.details[0]->GetShowSolde());
    EXPECT_EQ(recording.details[0]->GetNbOfItems(), 0u);
}

}  // namespace
