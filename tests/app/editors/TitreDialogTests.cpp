// The security editor: one empty split row below the rows in use, splits
// stored by date, the initial balance computed on entering its field, the
// update date set on OK and the sell quote ready for a quote update.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editors/ORVCompteTitreDialog.h"
#include "app/records/ORVTitre.h"
#include "tests/app/editors/RecordEditorTestSupport.h"

namespace {

// Each test queues its user steps with Next before Edit opens the dialog, then checks Edit's
// result, the Titre it was given and whatever the steps captured while the dialog was up. Items of
// a split row are found by arithmetic on their item numbers, with rows counted from 0. A step
// wrapped in Then(look, ...) records the state before its own action, so each capture shows the
// effect of the steps ahead of it.
class TitreDialog : public RecordEditorTest {
protected:
    static short Date(int row) { return static_cast<short>(kORVTitreSplitDate + kORVTitreRowItems * row); }
    static short From(int row) { return static_cast<short>(kORVTitreSplitFrom + kORVTitreRowItems * row); }
    static short To(int row) { return static_cast<short>(kORVTitreSplitTo + kORVTitreRowItems * row); }
    // How many split rows show, and where OK stands.
    static int RowsShown(CPRecordingDialogHost& h)
    {
        // The loop covers every possible row instead of stopping at the first hidden one, so a row
        // shown out of place still counts.
        int shown = 0;
        for (int row = 0; row < Titre::kMaxSplits; ++row)
            shown += Visible(h, Date(row)) ? 1 : 0;
        return shown;
    }
    // Quotes must be above 0 to be accepted.
    static Titre Quoted()
    {
        Titre titre;
        titre.coursAchat = 10;
        titre.coursVente = 11;
        return titre;
    }
    static Titre WithSplits(int count)
    {
        Titre titre = Quoted();
        titre.nbOfSplits = static_cast<short>(count);
        // The month is n + 1, so the dates ascend from 1 January 2020 and count must stay within
        // both twelve and kMaxSplits.
        for (int n = 0; n < count; ++n)
            titre.splits[n] = TitreSplit{CPGetDate(1, static_cast<unsigned short>(n + 1), 2020), 1, 2};
        return titre;
    }
    bool Edit(Titre& titre, bool quoteUpdate = false)
    {
        unsigned char name[256];
        SetPascal(name, "Alpha");
        return ORVRunTitreDialog(*group, name, &titre, quoteUpdate);
    }
};

TEST_F(TitreDialog, OneEmptyRowFollowsTheRowsInUse)
{
    std::vector<int> shown;
    std::vector<short> okTops;
    const auto look = [&](CPRecordingDialogHost& h) {
        shown.push_back(RowsShown(h));
        okTops.push_back(h.Item(kORVTitreOK)->GetRect().top);
    };
    Titre none;
    // The three looks see the untouched dialog (1 row), the state after a date is typed (2) and
    // the state after it is erased (1).
    Next({Then(look, Type(Date(0), "01/02/2024")), Then(look, Type(Date(0), "")), Then(look, Press(kORVTitreCancel))});
    EXPECT_FALSE(Edit(none));
    ASSERT_EQ(shown, (std::vector<int>{1, 2, 1}));
    // OK moves down to make room for the second row and must return to exactly its first position.
    EXPECT_GT(okTops[1], okTops[0]);
    EXPECT_EQ(okTops[2], okTops[0]);

    // Eight splits: eight rows, none empty; clearing the last date makes
    // row 8 the empty row.
    shown.clear();
    Titre full = WithSplits(8);
    Next({Then(look, Type(Date(7), "")), Then(look, Press(kORVTitreOK))});
    ASSERT_TRUE(Edit(full));
    // With every row in use there is no ninth to offer. Once the last date is erased, seven used
    // rows and one empty one still make 8.
    EXPECT_EQ(shown, (std::vector<int>{8, 8}));
    EXPECT_EQ(short{full.nbOfSplits}, 7);
    EXPECT_EQ(CPDate{full.splits[7].date}, 0u);
}

TEST_F(TitreDialog, SplitsAreStoredInDateOrderWithoutTheRowsCleared)
{
    Titre titre = Quoted();
    // Each date typed reveals the next row, so the rows are filled from the top down. Erasing row
    // 2 last leaves a gap between June and September 2024, which storing must close as well as
    // moving January 2023 to the front.
    Next({Type(Date(0), "01/06/2024"), Type(To(0), "3"), Type(Date(1), "01/01/2023"), Type(From(1), "2"),
          Type(Date(2), "01/03/2024"), Type(Date(3), "01/09/2024"), Type(Date(2), ""), Press(kORVTitreOK)});
    ASSERT_TRUE(Edit(titre));
    ASSERT_EQ(titre.nbOfSplits, 3);
    EXPECT_EQ(CPDate{titre.splits[0].date}, CPGetDate(1, 1, 2023));
    // The ratio has to travel with its date: the 2 typed in row 1 is now in split 0, and the 3
    // typed in row 0 is in split 1.
    EXPECT_EQ(short{titre.splits[0].from}, 2);
    EXPECT_EQ(CPDate{titre.splits[1].date}, CPGetDate(1, 6, 2024));
    EXPECT_EQ(short{titre.splits[1].to}, 3);
    EXPECT_EQ(CPDate{titre.splits[2].date}, CPGetDate(1, 9, 2024));
    // The slot after the last stored split must be zero, not a leftover copy of a moved row.
    EXPECT_EQ(CPDate{titre.splits[3].date}, 0u);
    EXPECT_EQ(CPDate{titre.dateMAJ}, CPGetDate(15, 3, 2026)) << "today";
}

TEST_F(TitreDialog, EnteringAnEmptyInitialBalanceComputesIt)
{
    Titre titre = Quoted();
    std::vector<std::string> balances;
    const auto look = [&](CPRecordingDialogHost& h) { balances.push_back(TextOf(h, kORVTitreSolde)); };
    // Entering the empty balance gives 10 x 12,5 = 125,00. The second look comes after focus has
    // gone to the name, and the last press enters the field again, now holding 100, which must
    // survive to OK.
    Next({Type(kORVTitreQuantity, "10"), Type(kORVTitrePAMP, "12,5"), Press(kORVTitreSolde),
          Then(look, Type(kORVTitreSolde, "100")), Press(kORVTitreName), Then(look, Press(kORVTitreSolde)),
          Press(kORVTitreOK)});
    ASSERT_TRUE(Edit(titre));
    EXPECT_EQ(balances, (std::vector<std::string>{"125,00", "100"}));
    EXPECT_EQ(double{titre.initialSolde}, 100);
    EXPECT_EQ(double{titre.initialQuantity}, 10);
}

TEST_F(TitreDialog, AQuoteOfZeroIsRefused)
{
    Titre titre;
    titre.coursVente = 11;
    // The refused OK leaves the dialog open, so a Cancel has to follow to end it; that is why Edit
    // returns false with a single message.
    Next({Press(kORVTitreOK), Press(kORVTitreCancel)});
    EXPECT_FALSE(Edit(titre));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cette valeur doit être strictement positive."});
}

TEST_F(TitreDialog, AQuoteUpdateSelectsTheSellQuoteAndTheTitleGivesTheLastUpdate)
{
    Titre titre;
    titre.dateMAJ = CPGetDate(2, 3, 2026);
    titre.coursVente = 12;
    // Starting at -1 keeps the check for 0 from passing if the look never ran.
    int nameSelected = -1;
    int venteSelected = -1;
    std::string title;
    Next({Look(
        [&](CPRecordingDialogHost& h) {
            nameSelected = h.Item(kORVTitreName)->selectCount;
            venteSelected = h.Item(kORVTitreVente)->selectCount;
            title = MacRomanToUtf8(h.WindowTitle());
        },
        kORVTitreCancel)});
    EXPECT_FALSE(Edit(titre, true));
    EXPECT_EQ(nameSelected, 0);
    EXPECT_GT(venteSelected, 0);
    EXPECT_EQ(title, "Titre (au " + DateText(CPGetDate(2, 3, 2026)) + ")");
    EXPECT_EQ(CPDate{titre.dateMAJ}, CPGetDate(2, 3, 2026)) << "cancel changes nothing";
}

}  // namespace
