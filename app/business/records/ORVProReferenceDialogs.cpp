/*
 * Runs four modal editors that share one event loop. Each editor builds its dialog items from the
 * record's current values, then hands RunRecordDialog a step that copies the items back, so the
 * caller's name and record stay untouched until a valid OK. The items, the colour choice and the
 * step are locals captured by reference; this holds because the loop finishes before the editor
 * returns. A colour click is offered to the colour choice first, then OK is tested, and other hits
 * go to the dialog's default handling.
 */
#include "app/business/records/ORVProReferenceDialogs.h"

#include <functional>

#include "app/business/records/ORVProColorChoice.h"
#include "app/records/ORVImmobilisation.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserInterface.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"

namespace {

constexpr short kRecordOK = 1;
constexpr short kRecordCancel = 2;
constexpr short kAffaireDialogID = 1503;
constexpr short kArticleDialogID = 1505;
constexpr short kCatFamilyDialogID = 1103;
constexpr short kImmobilisationDialogID = 1507;
constexpr short kNoTVAMenu = 13;
constexpr short kNoCategorieMenu = 16;
constexpr short kImmobilisationTypesMenu = 66;
// The range 11 to 13 has to keep taking in the rate combo, kORVArticleTVA being 12, since the
// editor hides the whole span with one call.
constexpr short kArticleTVALabel = 11;
constexpr short kArticleTVALast = 13;
constexpr short kCatFamilyNoCompteLabel = 7;
// Upper bound of the quantity decimals; the lower one is 0, so a negative record value cannot be
// typed and is shown as an empty field instead.
constexpr short kMaxQuantityDecimals = 6;

// The loop the record editors share: before each wait `refresh` runs and
// the colour box follows the colour; a click on the colour items is the
// colour's; OK writes through `accept` once every item is valid.
bool RunRecordDialog(CPDialog& dialog, ORVProColorChoice& color, const std::function<void()>& refresh,
                     const std::function<void()>& accept)
{
    dialog.Show();
    for (;;) {
        // Editors with nothing to refresh pass nullptr, and calling an empty std::function would
        // throw.
        if (refresh)
            refresh();
        color.Update();
        const short hit = dialog.WaitForAction();
        // A hit of zero or less names no item, and a hit the colour choice takes is finished with.
        // Both go back to the top, so the refresh and the colour box are brought up to date before
        // the next wait.
        if (hit <= 0 || color.Handle(hit))
            continue;
        if (hit == kRecordOK) {
            // OK with an invalid item keeps the dialog open and writes nothing; the user can
            // correct it and try again.
            if (!dialog.IsValidDialog())
                continue;
            accept();
            return true;
        }
        // Any hit that ends the dialog here answers false, and accept has not run.
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}

}  // namespace

bool ORVAffaireDialog(unsigned char* name, UserAffaire* affaire, short /*decimals*/, bool thousands, Point* position)
{
    // A null name or record answers false before any dialog is made, as a cancel would.
    if (!name || !affaire)
        return false;
    CPDialog dialog(kAffaireDialogID, nullptr, nullptr, kRecordOK, kRecordCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVAffaireName, name, true, true, 255);
    CPDialogNumTextItem objectif(&dialog, kORVAffaireObjectif, affaire->objectif, 0, thousands, false);
    ORVProColorChoice color(dialog, kORVAffaireColorBox, kORVAffaireColorName, affaire->colorID, position);
    return RunRecordDialog(dialog, color, nullptr, [&] {
        unsigned char text[256];
        CPStrCopy(nameItem.GetText(text), name, 255);
        affaire->objectif = objectif.GetNum();
        affaire->colorID = color.GetColorID();
    });
}

bool ORVArticleDialog(ORVUserInterface& group, unsigned char* name, Article* article, short decimals, bool thousands,
                      Point* position)
{
    if (!name || !article)
        return false;
    CPDialog dialog(kArticleDialogID, nullptr, nullptr, kRecordOK, kRecordCancel, 0, 0, 0);
    // One scratch buffer serves both field reads below and every text copied back on OK, so its
    // content holds only until the next use.
    unsigned char text[256];
    CPDialogTextItem nameItem(&dialog, kORVArticleName, name, true, true, 255);
    // The limit of 12 here and the one in the copy on OK belong together, as do the two 31s of the
    // bar code; change them in pairs and with the record's fields.
    CPDialogTextItem reference(&dialog, kORVArticleReference, ORVReadTextField(article->reference, text), false, true,
                               12);
    CPDialogTextItem codeBarre(&dialog, kORVArticleCodeBarre, ORVReadTextField(article->codeBarre, text), false,
                               false, 31);
    CPDialogNumTextItem pu(&dialog, kORVArticlePU, article->pu, decimals, thousands, false);
    CPDialogNumTextItem prixAchat(&dialog, kORVArticlePrixAchat, article->prixAchat, decimals, thousands, false);
    CPDialogNumTextItem eco(&dialog, kORVArticleEcoParticipation, article->ecoParticipation, decimals, thousands,
                            false);
    // The rate is not edited here: the combo stays hidden and the record's
    // rate is kept as it is.
    CPResourceSetComboItem tva(&dialog, kORVArticleTVA, 0, kNoTVAMenu, &group.GetTVAs(), article->tva, false, false,
                               false, false, position, false);
    CPResourceSetComboItem categorie(&dialog, kORVArticleCategorie, 0, kNoCategorieMenu, &group.GetCategories(),
                                     article->categorie, false, false, false, false, position, false);
    CPDialogMinMaxLongTextItem quantity(&dialog, kORVArticleDecimalesQte, 0, 0, kMaxQuantityDecimals, false);
    // A negative count opens as an empty field and an empty field is stored as -1: -1 shows
    // nothing and comes back as -1, while 2 shows 2 and comes back as 2. Zero is a real value,
    // distinct from empty.
    if (article->decimalesQte < 0) {
        const unsigned char empty[1] = {0};
        quantity.SetText(empty);
    } else {
        quantity.SetLong(article->decimalesQte);
    }
    CPDialogCheckBox catalogue(&dialog, kORVArticleCatalogue, article->catalogue != 0);
    ORVProColorChoice color(dialog, kORVArticleColorBox, kORVArticleColorName, article->colorID, position);
    dialog.ShowHideItems(kArticleTVALabel, kArticleTVALast, false);
    // Taken before the loop and written back on OK, so nothing the hidden combo holds can reach
    // the record.
    const short keptTVA = article->tva;

    // The refresh runs before every wait, so OK follows the category at once: an article whose
    // category is 0 opens with OK disabled, and choosing one enables it.
    return RunRecordDialog(
        dialog, color, [&] { dialog.SetButtonState(kRecordOK, categorie.GetValue() != 0); },
        [&] {
            CPStrCopy(nameItem.GetText(text), name, 255);
            CPStrCopy(reference.GetText(text), article->reference, 12);
            CPStrCopy(codeBarre.GetText(text), article->codeBarre, 31);
            article->pu = pu.GetNum();
            article->ecoParticipation = eco.GetNum();
            article->prixAchat = prixAchat.GetNum();
            article->decimalesQte =
                quantity.GetText(text)[0] == 0 ? short(-1) : static_cast<short>(quantity.GetLong());
            article->tva = keptTVA;
            article->categorie = categorie.GetValue();
            article->catalogue = catalogue.GetValue();
            article->colorID = color.GetColorID();
        });
}

bool ORVUserCatFamilyDialog(unsigned char* name, UserCatFamily* family, bool selectNoCompte, Point* position)
{
    if (!name || !family)
        return false;
    CPDialog dialog(kCatFamilyDialogID, nullptr, nullptr, kRecordOK, kRecordCancel, 0, 0, 0);
    unsigned char text[256];
    // The two selection flags are opposites, so exactly one of the name and the number asks to be
    // selected at opening.
    CPDialogTextItem nameItem(&dialog, kORVCatFamilyName, name, !selectNoCompte, true, 255);
    CPDialogTextItem noCompte(&dialog, kORVCatFamilyNoCompte, ORVReadTextField(family->noCompte, text),
                              selectNoCompte, false, 14);
    // Shows items 7 and 8, the label and the number, whichever of the two texts is selected.
    dialog.ShowHideItems(kCatFamilyNoCompteLabel, kORVCatFamilyNoCompte, true);
    ORVProColorChoice color(dialog, kORVCatFamilyColorBox, kORVCatFamilyColorName, family->colorID, position);
    return RunRecordDialog(dialog, color, nullptr, [&] {
        CPStrCopy(nameItem.GetText(text), name, 255);
        CPStrCopy(noCompte.GetText(text), family->noCompte, 14);
        family->colorID = color.GetColorID();
    });
}

bool ORVImmobilisationDialog(ORVUserInterface& /*group*/, unsigned char* name, Immobilisation* immobilisation,
                             short decimals, bool thousands, Point* position)
{
    if (!name || !immobilisation)
        return false;
    // A reference to the caller's record, not a copy: assignments to it belong in the accept step
    // alone, or a cancel would leave changes behind.
    Immobilisation& asset = *immobilisation;
    CPDialog dialog(kImmobilisationDialogID, nullptr, nullptr, kRecordOK, kRecordCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVImmobilisationName, name, true, true, 255);
    CPDialogDateTextItem dateAchat(&dialog, kORVImmobilisationDateAchat, asset.dateAchat, false, false);
    CPDialogNumTextItem montantAchat(&dialog, kORVImmobilisationMontantAchat, asset.montantAchat, decimals, thousands,
                                     false);
    CPDialogPopUpItem type(&dialog, kORVImmobilisationType, kImmobilisationTypesMenu, asset.type);
    // A negative duration is shown as 0, since its remainder by 12 could be negative and fall
    // outside the months item's 0 to 11. OK then stores what is shown, so the negative value is
    // not kept.
    const std::int32_t months = asset.duree < 0 ? 0 : asset.duree;
    // 30 months open as 2 years and 6 months.
    CPDialogMinMaxLongTextItem years(&dialog, kORVImmobilisationYears, months / 12, 0, 99, false);
    CPDialogMinMaxLongTextItem remaining(&dialog, kORVImmobilisationMonths, months % 12, 0, 11, false);
    CPDialogMinMaxNumTextItem pro(&dialog, kORVImmobilisationPourcentagePro, asset.pourcentagePro, decimals, thousands,
                                  0, 100, false);
    // Both buttons name the same pair of items, 19 and 20, and start from opposite tests of
    // calcul360, so one of them is set at opening. Reading the first alone on OK is enough.
    CPDialogRadioButton days360(&dialog, kORVImmobilisationCalcul360, kORVImmobilisationCalcul360,
                                kORVImmobilisationCalcul365, asset.calcul360 != 0);
    CPDialogRadioButton days365(&dialog, kORVImmobilisationCalcul365, kORVImmobilisationCalcul360,
                                kORVImmobilisationCalcul365, asset.calcul360 == 0);
    CPDialogCheckBox sortie(&dialog, kORVImmobilisationSortie, asset.sortie != 0);
    CPDialogDateTextItem dateSortie(&dialog, kORVImmobilisationDateSortie, asset.dateSortie, false, false);
    CPDialogNumTextItem cession(&dialog, kORVImmobilisationMontantCession, asset.montantCession, decimals, thousands,
                                false);
    CPDialogLineItem line(&dialog, 27, true);
    ORVProColorChoice color(dialog, kORVImmobilisationColorBox, kORVImmobilisationColorName, asset.colorID, position);
    return RunRecordDialog(dialog, color, nullptr, [&] {
        unsigned char text[256];
        CPStrCopy(nameItem.GetText(text), name, 255);
        asset.dateAchat = dateAchat.GetDate(false);
        asset.montantAchat = montantAchat.GetNum();
        // A stored kind outside the menu shows no entry and is kept.
        if (type.GetValue() >= 1)
            asset.type = static_cast<ImmobilisationType>(type.GetValue());
        // The reverse of the split at opening: 2 years and 6 months give 2 * 12 + 6 = 30. The
        // items' limits cap the result at 99 * 12 + 11 = 1199.
        asset.duree = static_cast<std::int32_t>(years.GetLong() * 12 + remaining.GetLong());
        asset.pourcentagePro = pro.GetNum();
        asset.calcul360 = days360.GetValue();
        asset.sortie = sortie.GetValue();
        // The date and the amount below are stored whatever the state of the sortie box, so
        // clearing the box does not clear them.
        asset.dateSortie = dateSortie.GetDate(false);
        asset.montantCession = cession.GetNum();
        asset.colorID = color.GetColorID();
    });
}
