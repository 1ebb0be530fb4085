// The deal, article, category-family and fixed-asset dialogs: what each
// writes back, the article's category and quantity decimals, the asset's
// duration in years and months, and the colour they share.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/business/records/ORVProReferenceDialogs.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVUserRecords.h"
#include "tests/app/business/records/BusinessDialogTestSupport.h"

namespace {

// Scripts each dialog's user actions, opens the dialog on a record and checks what came back. A
// test queues its steps with Next before the call, because the dialog consumes them while it runs.
// A step wrapped in Then first hands the open dialog to a callback, so texts and states are read
// into locals at that moment and compared once the dialog has closed. Run carries the name in and
// out, while the records are changed in place. Several tests open the same record again, so a
// later pass starts from what the earlier one stored.
class ReferenceDialogTest : public BusinessDialogTest {
protected:
    void SetUp() override
    {
        // The entries below are added on top of whatever the base fixture prepares, so its SetUp
        // goes first.
        BusinessDialogTest::SetUp();
        BusinessTestGroup::Add(group.categories, 4, "Ventes");
        // Two rates are listed so that an article holding 8 would show a fall back to the first
        // one, 7.
        BusinessTestGroup::Add(group.tvas, 7, "TVA 20");
        BusinessTestGroup::Add(group.tvas, 8, "TVA 5,5");
        group.colors[3] = {RGBColor{0, 65535, 0}, "Vert"};
    }
    // Takes the name as UTF-8, lets the dialog edit it as a MacRoman Pascal string in place, and
    // converts it back. The conversion back also happens when the dialog is refused, so a test can
    // check that Cancel left the name alone.
    template <class Dialog>
    bool Run(std::string& name, Dialog dialog)
    {
        PStr text(Utf8ToMacRoman(name));
        const bool accepted = dialog(text.bytes);
        name = Utf8(text.bytes);
        return accepted;
    }
};

// Two passes over one deal: the first accepts new values and drops the colour, the second starts
// uncoloured and is cancelled. The objective is read as "1 200" before the step that types "1
// 500", which must be parsed back to 1500 despite its space.
TEST_F(ReferenceDialogTest, ADealKeepsItsObjectiveWithoutDecimalsAndItsColourBoxRemovesTheColour)
{
    UserAffaire deal;
    deal.objectif = 1200;
    deal.colorID = 3;
    std::string objective, colourName;
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  objective = TextOf(h, kORVAffaireObjectif);
                  colourName = TextOf(h, kORVAffaireColorName);
              },
              Tick(kORVAffaireColorBox, false)),
          Type(kORVAffaireObjectif, "1 500"), Type(kORVAffaireName, "Chantier Nord"), Click(1)});
    std::string name = "Chantier";
    ASSERT_TRUE(Run(name, [&](unsigned char* n) { return ORVAffaireDialog(n, &deal, 2, true, &where); }));
    EXPECT_EQ(objective, "1 200");
    EXPECT_EQ(colourName, "Vert");
    EXPECT_EQ(name, "Chantier Nord");
    // The unary plus hands the macro a promoted copy of the value instead of a reference to the
    // record's field.
    EXPECT_EQ(+deal.objectif, 1500);
    EXPECT_EQ(+deal.colorID, 0);

    // Cancelling the chooser after ticking an uncoloured deal leaves it
    // unticked; Cancel leaves record and name as they were.
    recordDialogs.colorAnswers = {std::nullopt};
    // Starts at the opposite of the expected value, so the check fails if the callback is not
    // reached.
    bool ticked = true;
    Next({Tick(kORVAffaireColorBox, true),
          Then([&](CPRecordingDialogHost& h) { ticked = h.Item(kORVAffaireColorBox)->GetValue() != 0; },
               Type(kORVAffaireName, "Autre")),
          Click(2)});
    EXPECT_FALSE(Run(name, [&](unsigned char* n) { return ORVAffaireDialog(n, &deal, 2, true, &where); }));
    EXPECT_FALSE(ticked);
    // One chooser over both passes, opened on colour 0: unticking the box in the first pass opened
    // none, ticking it in the second did.
    EXPECT_EQ(recordDialogs.colorChoosers, std::vector<short>{0});
    EXPECT_EQ(name, "Chantier Nord");
    EXPECT_EQ(+deal.objectif, 1500);
}

// The rate pop-up is hidden here, yet rate 8 must come through OK unchanged. The three passes
// share one article: category 4 stored by the first is what lets the later ones click OK without
// picking a category.
TEST_F(ReferenceDialogTest, AnArticleNeedsACategoryAndKeepsItsHiddenRate)
{
    Article article;
    article.tva = 8;
    article.decimalesQte = -1;
    SetPascal(article.reference, "REF-1");
    // Each flag starts at the value the test does not expect, so a callback that did not run would
    // be noticed.
    bool okBefore = true, okAfter = false, rateHidden = false;
    std::string quantity = "?";
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  okBefore = h.Item(1)->IsEnabled();
                  rateHidden = !Visible(h, kORVArticleTVA) && !Visible(h, 11);
                  quantity = TextOf(h, kORVArticleDecimalesQte);
              },
              PickTitled(kORVArticleCategorie, "Ventes")),
          Then([&](CPRecordingDialogHost& h) { okAfter = h.Item(1)->IsEnabled(); }, Type(kORVArticlePU, "12,5")),
          Type(kORVArticleCodeBarre, "3760001"), Tick(kORVArticleCatalogue, false), Click(1)});
    std::string name = "Vis";
    ASSERT_TRUE(Run(name, [&](unsigned char* n) { return ORVArticleDialog(group, n, &article, 3, false, &where); }));
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    EXPECT_TRUE(rateHidden);
    // A stored -1 is shown as an empty field, and the same -1 comes back when the field is left
    // alone.
    EXPECT_EQ(quantity, "");
    EXPECT_EQ(+article.categorie, 4);
    EXPECT_EQ(+article.tva, 8);
    EXPECT_EQ(+article.pu, 12.5);
    EXPECT_EQ(+article.decimalesQte, -1);
    EXPECT_EQ(Utf8(article.codeBarre), "3760001");
    EXPECT_EQ(Utf8(article.reference), "REF-1");
    EXPECT_FALSE(+article.catalogue);

    // Quantity decimals: a number is kept, an empty field stores -1 and
    // reopens empty, beyond 6 is refused.
    Next({Type(kORVArticleDecimalesQte, "7"), Click(1), Type(kORVArticleDecimalesQte, "2"), Click(1)});
    ASSERT_TRUE(Run(name, [&](unsigned char* n) { return ORVArticleDialog(group, n, &article, 3, false, &where); }));
    EXPECT_EQ(+article.decimalesQte, 2);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Cette valeur doit être comprise entre 0 et 6.");
    // The field is read before it is emptied: it shows the 2 stored by the pass above, and the
    // empty text then turns into -1.
    Next({Then([&](CPRecordingDialogHost& h) { quantity = TextOf(h, kORVArticleDecimalesQte); },
               Type(kORVArticleDecimalesQte, "")),
          Click(1)});
    ASSERT_TRUE(Run(name, [&](unsigned char* n) { return ORVArticleDialog(group, n, &article, 3, false, &where); }));
    EXPECT_EQ(quantity, "2");
    EXPECT_EQ(+article.decimalesQte, -1);
}

// The number field is checked for selection before the first click, so the selection seen is the
// one made at opening. The colour name then opens the chooser, and the ID in its prepared answer,
// 3, is what the record must hold.
TEST_F(ReferenceDialogTest, AFamilyWritesItsNameAccountNumberAndColour)
{
    UserCatFamily family;
    recordDialogs.colorAnswers = {ORVRecordingRecordDialogs::ColorAnswer{3, RGBColor{0, 65535, 0}, "Vert"}};
    int numberSelected = -1;
    Next({Then([&](CPRecordingDialogHost& h) { numberSelected = h.Item(kORVCatFamilyNoCompte)->selectCount; },
               Click(kORVCatFamilyColorName)),
          Type(kORVCatFamilyNoCompte, "706"), Click(1)});
    std::string name = "Ventes";
    ASSERT_TRUE(Run(name, [&](unsigned char* n) { return ORVUserCatFamilyDialog(n, &family, true, &where); }));
    EXPECT_GT(numberSelected, 0);
    EXPECT_EQ(Utf8(family.noCompte), "706");
    EXPECT_EQ(+family.colorID, 3);
}

// The duration is stored in months and split for display: 30 gives 2 years and 6 months. On the
// way back years and months are joined, so 0 years and 11 months store 11.
TEST_F(ReferenceDialogTest, AFixedAssetShowsItsDurationInYearsAndMonths)
{
    Immobilisation asset;
    asset.duree = 30;
    asset.type = kImmobilisationLineaire;
    asset.calcul360 = 1;
    asset.dateAchat = CPGetDate(10, 1, 2024);
    std::string years, months;
    bool on360 = false;
    // Typing 12 months makes the first OK fail, and the script goes on in the same dialog with 11.
    // The 365 button is the counterpart of the 360 one: clicking it must clear calcul360, which
    // the record held as 1.
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  years = TextOf(h, kORVImmobilisationYears);
                  months = TextOf(h, kORVImmobilisationMonths);
                  on360 = h.Item(kORVImmobilisationCalcul360)->GetValue() != 0;
              },
              Type(kORVImmobilisationYears, "0")),
          Type(kORVImmobilisationMonths, "12"), Click(1), Type(kORVImmobilisationMonths, "11"),
          Pick(kORVImmobilisationType, 2), Click(kORVImmobilisationCalcul365), Tick(kORVImmobilisationSortie, true),
          Type(kORVImmobilisationDateSortie, "01/07/2025"), Type(kORVImmobilisationMontantCession, "800"), Click(1)});
    std::string name = "Camion";
    ASSERT_TRUE(
        Run(name, [&](unsigned char* n) { return ORVImmobilisationDialog(group, n, &asset, 2, true, &where); }));
    EXPECT_EQ(years, "2");
    EXPECT_EQ(months, "6");
    EXPECT_TRUE(on360);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Cette valeur doit être comprise entre 0 et 11.");
    EXPECT_EQ(+asset.duree, 11);
    EXPECT_EQ(+asset.type, +kImmobilisationDegressif);
    EXPECT_FALSE(+asset.calcul360);
    EXPECT_TRUE(+asset.sortie);
    // The date typed as "01/07/2025" is read day first, giving 1 July.
    EXPECT_EQ(+asset.dateSortie, CPGetDate(1, 7, 2025));
    EXPECT_EQ(+asset.montantCession, 800);
    // The purchase date is not touched by the script and must survive the write-back.
    EXPECT_EQ(+asset.dateAchat, CPGetDate(10, 1, 2024));
}

}  // namespace
