/*
 * Runs four panes of the account's preferences (user address, register list, bank site with its
 * imports, reminder thresholds) and a month pop-up used by the list pane. Each constructor builds
 * the items, LoadData shows a record in them, and SaveData reads them back into the record and
 * gives it to the account. The address, list and threshold panes read their records at
 * construction; the Internet pane reads its own at each load. The list pane also works with an
 * open register, and the address pane can copy from and to the current group.
 */
#include "app/account/settings/ORVComptePrefsPanes.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/settings/ORVComptePrefsSupport.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormTextItems.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr long kPanesResizing = kORVComptePrefsItemResizing;

// Identity --------------------------------------------------------------------------------

// Label, where the label goes, the field's id, left and width, and the
// record field with its length. The e-mail takes 62 of its 63 characters.
struct IdentityRow {
    const char* label;
    unsigned int labelID;
    short labelLeft;
    short labelTop;
    unsigned int fieldID;
    short fieldLeft;
    short fieldWidth;
    // Gives the place of the text inside whichever address is passed, so one row serves both for
    // showing and for saving. The lambdas in the table capture nothing, which is what lets them
    // convert to this plain pointer.
    unsigned char* (*field)(ORVUserAddress&);
    // The limit passed on when the field is read back; typing itself is limited to 255 characters.
    short length;
};

// The row order counts twice. Rows are laid out in this order, many of them relative to the item
// before, and a row's index is also its index in mFields. A row added or moved shifts the later
// indexes, including the 2 that LoadData uses to choose the selected field, and mFields needs one
// place per row.
const IdentityRow kIdentityRows[] = {
    {"Nom", 401, kCPLeftMargin, kCPTopFirstLineToo, kORVIdentityNom, 120, 280,
     [](ORVUserAddress& a) { return a.lastName; }, 31},
    {"Prénom", 403, kCPLeftAfterPrevious, kCPTopSameLine, kORVIdentityPrenom, kCPLeftAfterPrevious,
     kCPWidthToRightMargin, [](ORVUserAddress& a) { return a.firstName; }, 31},
    {"Nom commercial", 405, kCPLeftMargin, kCPTopNextLine, kORVIdentityCompany, 120, kCPWidthToItemsRight,
     [](ORVUserAddress& a) { return a.company; }, 31},
    {"Adresse", 405, kCPLeftMargin, kCPTopNextLine, kORVIdentityCompany, 120, kCPWidthToItemsRight,
     [](ORVUserAddress& a) { return a.address1; }, 31},
    {"Complément", 407, kCPLeftMargin, kCPTopNextLine, kORVIdentityAddress2, 120, kCPWidthToItemsRight,
     [](ORVUserAddress& a) { return a.address2; }, 31},
    {"CP", 409, kCPLeftMargin, kCPTopNextLine, kORVIdentityCP, 120, 80, [](ORVUserAddress& a) { return a.cp; }, 31},
    {"Ville", 411, kCPLeftAfterPrevious, kCPTopSameLine, kORVIdentityVille, kCPLeftAfterPrevious, 260,
     [](ORVUserAddress& a) { return a.town; }, 31},
    {"Pays", 413, kCPLeftAfterPrevious, kCPTopSameLine, kORVIdentityPays, kCPLeftAfterPrevious,
     kCPWidthToItemsRight, [](ORVUserAddress& a) { return a.country; }, 31},
    {"Téléphone", 415, kCPLeftMargin, kCPTopNextLine, kORVIdentityPhone, 120, 250,
     [](ORVUserAddress& a) { return a.phone; }, 31},
    {"Fax", 417, kCPLeftAfterPrevious, kCPTopSameLine, kORVIdentityFax, kCPLeftAfterPrevious, kCPWidthToItemsRight,
     [](ORVUserAddress& a) { return a.fax; }, 31},
    {"Email", 419, kCPLeftMargin, kCPTopNextLine, kORVIdentityEmail, 120, kCPWidthToItemsRight,
     [](ORVUserAddress& a) { return a.email; }, 62},
};

void ShowPaneText(CPFormViewTextField* field, const unsigned char* text, bool select)
{
    unsigned char shown[256] = {0};
    CPStrCopy(text, shown);
    // The whole field may be typed into; the save cuts it to its record.
    field->SetText(shown, 255, select);
}

// List ------------------------------------------------------------------------------------

constexpr short kMonthsMenu = 14;
constexpr short kModesMenu = 15;
constexpr short kCategoriesMenu = 16;
constexpr short kTypesMenu = 17;
constexpr short kStatusMenu = 18;
constexpr long kListeSetOptions = 30;
constexpr short kMonthEntries = 375;
// Has to equal the number of entries the month pop-up inserts above its menu. The offsets 3 and 4
// in its SetValue and GetValue depend on the same number.
constexpr short kRelativeMonths = 3;

// The second argument decides where the item is laid out: the list pane passes one of its boxes,
// the Internet pane passes the form itself. The same goes for PaneLabel.
CPFormViewCheckBox* PaneCheck(CPFormView& form, CPFormViewItemsArranger* box, const char* title, unsigned int id,
                              long top)
{
    return new CPFormViewCheckBox(&form, box, ORVComptePrefsText(title), false, id, kCPLeftMargin, top,
                                  kCPWidthToRightMargin, kCPSizeDefault, kPanesResizing);
}

CPFormViewStaticText* PaneLabel(CPFormView& form, CPFormViewItemsArranger* box, const char* text, unsigned int id,
                                long left, long top)
{
    return new CPFormViewStaticText(&form, box, ORVComptePrefsText(text), id, left, top, kCPSizeDefault,
                                    kCPSizeDefault, kPanesResizing);
}

// Created with the default height. The caller adds the items and then calls AdjustHeight, before
// it creates anything that is placed below the box.
CPFormViewBox* PaneBox(CPFormView& form, const char* title, unsigned int id, long top)
{
    return new CPFormViewBox(&form, &form, ORVComptePrefsText(title), id, kCPLeftMargin, top, kCPWidthToRightMargin,
                             kCPSizeDefault, kPanesResizing);
}

}  // namespace

// Identity --------------------------------------------------------------------------------

ORVComptePrefsIdentityFormView::ORVComptePrefsIdentityFormView(ORVCompte& account, CPWindow* window,
                                                               CPPane* parentPane, unsigned int paneID, long left,
                                                               long top, long width, long height, long resizing,
                                                               CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(account, window, parentPane, paneID, left, top, width, height, resizing, parentForm),
      mCompte(account)
{
    // Only fills the record. The fields are created without text and show it when LoadData is
    // called.
    account.GetUserAddress(&mData);
    std::size_t line = 0;
    for (const IdentityRow& row : kIdentityRows) {
        // The label goes first, so that a field placed with kCPLeftAfterPrevious stands right
        // after its own label.
        PaneLabel(*this, this, row.label, row.labelID, row.labelLeft, row.labelTop);
        mFields[line++] = new CPFormViewTextField(this, this, nullptr, row.fieldID, row.fieldLeft, kCPTopSameLine,
                                                  row.fieldWidth, kCPSizeDefault, kPanesResizing);
    }
    mFromGroup = new CPFormViewButton(this, this, kCPPushButton, ORVComptePrefsText("Copier à partir du groupe"),
                                      kORVIdentityFromGroup, 120, kCPTopNextLine, 250, kCPSizeDefault, kPanesResizing);
    mToGroup = new CPFormViewButton(this, this, kCPPushButton, ORVComptePrefsText("Copier vers le groupe"),
                                    kORVIdentityToGroup, kCPLeftAfterPrevious, kCPTopSameLine, 250, kCPSizeDefault,
                                    kPanesResizing);
    AdjustSize(true);
}

void ORVComptePrefsIdentityFormView::LoadData(ORVUserAddress& address)
{
    // Works on the address it is given and not on mData, which lets the copy from the group show
    // another address through the same loop. The third row, index 2, is the one whose text is
    // selected.
    for (std::size_t line = 0; line < std::size(kIdentityRows); ++line)
        ShowPaneText(mFields[line], kIdentityRows[line].field(address), line == 2);
}

void ORVComptePrefsIdentityFormView::FieldsInto(ORVUserAddress& address)
{
    // Puts the table's fields over the given address and leaves the rest of it as the caller
    // filled it. Both users pass an address that was read beforehand: mData for the account, a
    // fresh copy for the group.
    for (std::size_t line = 0; line < std::size(kIdentityRows); ++line)
        ORVComptePrefsGetField(*mFields[line], kIdentityRows[line].field(address), kIdentityRows[line].length);
}

void ORVComptePrefsIdentityFormView::SaveData(ORVUserAddress* address)
{
    FieldsInto(*address);
    mCompte.SetUserAddress(*address);
}

void ORVComptePrefsIdentityFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Without a current group the two buttons have no effect here, but the event still goes on to
    // the base class.
    ORVUserPreferences* group = ORVCurrentGroup();
    if (group && event == kCPFormEventButtonClicked) {
        if (item == mFromGroup) {
            // A local copy that goes into the fields only. Neither mData nor the account changes
            // until the pane is saved.
            ORVUserAddress shown;
            group->GetUserAddress(&shown);
            LoadData(shown);
        } else if (item == mToGroup) {
            // The account is written at once, without waiting for the pane's own save, so the
            // account and the group both receive what the fields show now.
            SaveData(&mData);
            ORVUserAddress groupAddress;
            // The group's address is read again before the fields are put over it, so anything in
            // it that the table does not cover goes back unchanged.
            group->GetUserAddress(&groupAddress);
            FieldsInto(groupAddress);
            group->SetUserAddress(groupAddress);
        }
    }
    CPFormViewWithDataOwner_T::HandleItemEvent(form, item, event);
}

// Month pop-up ----------------------------------------------------------------------------

ORVComptePrefsListeMonthPopUpButton::ORVComptePrefsListeMonthPopUpButton(CPFormView* form,
                                                                         CPFormViewItemsArranger* arranger,
                                                                         short menuID, int value, unsigned int paneID,
                                                                         long left, long top, long width, long height,
                                                                         long resizing)
    : CPFormViewPopUpButton(form, arranger, menuID, 0, paneID, left, top, width, height, resizing)
{
    // Each insertion at the top pushes the earlier ones down.
    for (short entry : {short{4}, short{2}, short{1}}) {
        // Entries 4, 2 and 1 each go in at position 1, so from the top they read 1, 2, 4. The
        // menu's own items then start at number 4.
        unsigned char text[256] = {0};
        CPString(kMonthEntries, entry).GetString(text);
        CPPopUpButton::InsertItem(1, text, true, false, false, false, false);
    }
    // Comes after the insertions, because the item numbers SetValue works out count the three
    // added entries.
    SetValue(value);
}

void ORVComptePrefsListeMonthPopUpButton::SetValue(int value)
{
    // 0 has no item of its own and is shown as -2, the second entry.
    if (value == 0)
        value = -2;
    // Negative values are the inserted entries and positive ones the menu's own items, with no gap
    // between them: -3 gives item 1, -1 gives item 3, 1 gives item 4 and 12 gives item 15.
    CPFormViewPopUpButton::SetValue(value < 0 ? value + 4 : value + 3);
}

int ORVComptePrefsListeMonthPopUpButton::GetValue()
{
    const int item = CPFormViewPopUpButton::GetValue();
    // The reverse of SetValue: item 1 gives -3, item 3 gives -1, item 4 gives 1 and item 15 gives
    // 12. No item gives 0, so a 0 that was loaded is read back as -2.
    return item <= kRelativeMonths ? item - 4 : item - 3;
}

// List ------------------------------------------------------------------------------------

ORVComptePrefsListeFormView::ORVComptePrefsListeFormView(ORVCompte& account, CPWindow* window, CPPane* parentPane,
                                                         unsigned int paneID, long left, long top, long width,
                                                         long height, long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm), mCompte(account)
{
    account.GetDefaultValues(&mDefaults);
    // An open register has its own settings, so they are read from it and not from the account.
    // SaveData makes the same test, so the settings go back to where an open register would look
    // for them.
    if (ORVCompteList* list = account.GetCompteList())
        mListPrefs = list->GetPrefs();
    else
        account.GetPrefs(&mListPrefs);

    CPFormViewBox* values = PaneBox(*this, "Valeurs par défaut", 1, kCPTopFirstLineToo);
    PaneLabel(*this, values, "Type", 501, kCPLeftMargin, kCPTopFirstLineToo);
    mType = new CPFormViewPopUpButton(this, values, kTypesMenu, 0, kORVListeType, 120, kCPTopSameLine, 180,
                                      kCPSizeDefault, kPanesResizing);
    PaneLabel(*this, values, "Catégorie", 503, 375, kCPTopSameLine);
    // The pop-up gets the address of the account's own set, as the mode pop-up does below; the
    // pane makes no copy of either.
    mCategorie = new CPFormViewResSetPopUpButton(this, values, &account.GetCategories(), kCategoriesMenu, 0,
                                                 kListeSetOptions, kORVListeCategorie, 495, kCPTopSameLine, 180,
                                                 kCPSizeDefault, kPanesResizing);
    PaneLabel(*this, values, "Statut", 505, kCPLeftMargin, kCPTopNextLine);
    mStatus = new CPFormViewPopUpButton(this, values, kStatusMenu, 0, kORVListeStatus, 120, kCPTopSameLine, 180,
                                        kCPSizeDefault, kPanesResizing);
    PaneLabel(*this, values, "Mois", 507, 375, kCPTopSameLine);
    mMois = new ORVComptePrefsListeMonthPopUpButton(this, values, kMonthsMenu, 1, kORVListeMois, 495, kCPTopSameLine,
                                                    180, kCPSizeDefault, kPanesResizing);
    PaneLabel(*this, values, "Mode", 509, kCPLeftMargin, kCPTopNextLine);
    mMode = new CPFormViewResSetPopUpButton(this, values, &account.GetModes(), kModesMenu, 0, kListeSetOptions,
                                            kORVListeMode, 120, kCPTopSameLine, 180, kCPSizeDefault, kPanesResizing);
    // Done before the next box is created, since that one is placed below this one and needs its
    // final height.
    values->AdjustHeight(true);

    CPFormViewBox* entry = PaneBox(*this, "Saisie", 2, kCPTopBelowPrevious);
    mSaisieRapide = PaneCheck(*this, entry, "Saisie rapide des opérations avec les 3 premiers caractères du libellé",
                              kORVListeSaisieRapide, kCPTopFirstLineToo);
    mDatePassee = PaneCheck(*this, entry,
                            "Mois/année par défaut de la date d'opération toujours antérieurs à la date du jour",
                            kORVListeDatePassee, kCPTopNextLine);
    mControlePointage = PaneCheck(
        *this, entry,
        "Contrôle de la date de pointage estimée (doit être postérieure à la date du dernier relevé)",
        kORVListeControlePointage, kCPTopNextLine);
    entry->AdjustHeight(true);

    CPFormViewBox* printing = PaneBox(*this, "Impression", 3, kCPTopBelowPrevious);
    mPrintTotaux = PaneCheck(*this, printing, "Impression des soldes en première page", kORVListePrintTotaux,
                             kCPTopFirstLineToo);
    mRupture1 = PaneCheck(*this, printing, "Nouvelle page à chaque changement de tri principal des opérations (1)",
                          kORVListeRupture1, kCPTopNextLine);
    mRupture2 = PaneCheck(*this, printing,
                          "Nouvelle page à chaque changement de tri secondaire des opérations (2)", kORVListeRupture2,
                          kCPTopNextLine);
    // A fixed note that neither the load nor the save touches, so no pointer to it is kept.
    new CPFormViewStaticText(this, printing,
                             ORVComptePrefsText("(1)(2) Applicable uniquement au tri par Catégories, Affectations, "
                                                "Mois, Modes, Titres, Tiers et Affaires"),
                             523, kCPLeftMargin, kCPTopNextLine, kCPWidthToRightMargin, kCPSizeDefault,
                             kPanesResizing);
    printing->AdjustHeight(true);
    AdjustSize(true);
}

void ORVComptePrefsListeFormView::LoadData()
{
    // debCred and status count from 0 and menu items from 1, so a stored 0 shows as item 1 and
    // SaveData takes the 1 off again. The month needs no shift here because its pop-up does its
    // own, and category and mode are ids from the account's sets.
    mType->SetValue(mDefaults.debCred + 1);
    mStatus->SetValue(mDefaults.status + 1);
    mMois->SetValue(mDefaults.mois);
    mCategorie->SetValue(mDefaults.categorie);
    mMode->SetValue(mDefaults.mode);
    mSaisieRapide->SetValue(mListPrefs.saisieRapide);
    mDatePassee->SetValue(mListPrefs.dateParDefautPassee);
    mControlePointage->SetValue(mListPrefs.controleDatePointage);
    mPrintTotaux->SetValue(mListPrefs.printTotaux);
    mRupture1->SetValue(mListPrefs.rupture1);
    mRupture2->SetValue(mListPrefs.rupture2);
}

void ORVComptePrefsListeFormView::SaveData()
{
    mDefaults.debCred = static_cast<MontantType>(mType->GetValue() - 1);
    mDefaults.status = static_cast<OpStatus>(mStatus->GetValue() - 1);
    // GetValue has already turned the item number back into a month value, negative for the
    // inserted entries, so nothing is subtracted here.
    mDefaults.mois = static_cast<DefaultMonth>(mMois->GetValue());
    mDefaults.categorie = static_cast<CPResID>(mCategorie->GetValue());
    mDefaults.mode = static_cast<CPResID>(mMode->GetValue());
    mListPrefs.saisieRapide = mSaisieRapide->IsTicked();
    mListPrefs.dateParDefautPassee = mDatePassee->IsTicked();
    mListPrefs.controleDatePointage = mControlePointage->IsTicked();
    mListPrefs.printTotaux = mPrintTotaux->IsTicked();
    mListPrefs.rupture1 = mRupture1->IsTicked();
    mListPrefs.rupture2 = mRupture2->IsTicked();
    // The default values go to the account in both cases; only the list settings depend on whether
    // a register is open.
    mCompte.SetDefaultValues(mDefaults);
    // An open register takes them and shows them at once.
    if (ORVCompteList* list = mCompte.GetCompteList())
        list->SetPrefs(mListPrefs);
    else
        mCompte.SetPrefs(mListPrefs);
}

void ORVComptePrefsListeFormView::LoadDefault()
{
    // The values come from default-constructed records, so a changed default in those types shows
    // up here without an edit. The + 1 for type and status is the same as in LoadData, and
    // mDefaults and mListPrefs keep what they hold until the save.
    const ORVCompteDefaultValues values;
    const ORVCompteListPrefs prefs;
    mType->SetValue(values.debCred + 1);
    mStatus->SetValue(values.status + 1);
    mMois->SetValue(values.mois);
    mCategorie->SetValue(0);
    mMode->SetValue(0);
    mSaisieRapide->SetValue(prefs.saisieRapide);
    mDatePassee->SetValue(prefs.dateParDefautPassee);
    mControlePointage->SetValue(prefs.controleDatePointage);
}

// Internet --------------------------------------------------------------------------------

ORVComptePrefsInternetFormView::ORVComptePrefsInternetFormView(ORVCompte& account, CPWindow* window,
                                                               CPPane* parentPane, unsigned int paneID, long left,
                                                               long top, long width, long height, long resizing,
                                                               CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm), mCompte(account)
{
    PaneLabel(*this, this, "Site web de votre banque", 601, kCPLeftMargin, kCPTopFirstLineToo);
    // This field sets the column for the ones below, which take its left edge, so it has to be
    // created before them.
    mURL = new CPFormViewTextField(this, this, nullptr, kORVInternetURL, kCPLeftAfterPrevious, kCPTopSameLine,
                                   kCPWidthToRightMargin, kCPSizeDefault, kPanesResizing);
    // The three fields line up under the site's.
    PaneLabel(*this, this, "Votre identifiant", 603, kCPLeftMargin, kCPTopNextLine);
    mLogin = new CPFormViewTextField(this, this, nullptr, kORVInternetLogin, mURL->GetLeft(), kCPTopSameLine, 200,
                                     kCPSizeDefault, kPanesResizing);
    PaneLabel(*this, this, "Date de filtrage", 605, kCPLeftMargin, kCPTopNextLine);
    mDate = new CPFormViewDateField(this, this, 0, kORVInternetDate, mURL->GetLeft(), kCPTopSameLine, 70,
                                    kCPSizeDefault, kPanesResizing);
    PaneLabel(*this, this, "(date de l'écriture lue sur Internet la plus récente)", 607, kCPLeftAfterPrevious,
              kCPTopSameLine);
    mAmericanDates = PaneCheck(*this, this, "Relevé internet avec dates américaines", kORVInternetAmericanDates,
                               kCPTopNextLine);
    mAskSolde = PaneCheck(*this, this, "Saisir le solde Internet manuellement après importation du relevé",
                          kORVInternetAskSolde, kCPTopNextLine);
    mDeleteFile = PaneCheck(*this, this, "Supprimer le fichier d'import après importation", kORVInternetDeleteFile,
                            kCPTopNextLine);
    AdjustSize(true);
}

void ORVComptePrefsInternetFormView::LoadData()
{
    // The type of the record picks the overload: the site's settings here, the import settings
    // below. Both are read again at each load, so changes made elsewhere since the last one are
    // shown.
    mCompte.GetPrefs(&mPointage);
    // The site's password stays with the account (its keyring).
    std::fill(std::begin(mPointage.password), std::end(mPointage.password), 0);
    mCompte.GetPrefs(&mInternet);
    // A load cancels an earlier LoadDefault, so the next save carries the stored password over
    // again.
    mDefaulted = false;
    mURL->SetText(mPointage.url, -1, false);
    mLogin->SetText(mPointage.login, -1, false);
    mDate->SetDate(mInternet.importDate);
    mAskSolde->SetValue(mInternet.askImportSolde);
    mDeleteFile->SetValue(mInternet.deleteImportFile);
    mAmericanDates->SetValue(mInternet.americanDates);
}

void ORVComptePrefsInternetFormView::SaveData()
{
    // These three have no item in the pane and are set to 1 at each save, whatever the load found
    // in them.
    mInternet.showPrevu = 1;
    mInternet.defaultActionPointer = 1;
    mInternet.deleteAfterDater = 1;
    mInternet.importDate = mDate->GetDate();
    mInternet.askImportSolde = mAskSolde->IsTicked();
    mInternet.deleteImportFile = mDeleteFile->IsTicked();
    mInternet.americanDates = mAmericanDates->IsTicked();
    ORVComptePrefsGetField(*mURL, mPointage.url, 255);
    ORVComptePrefsGetField(*mLogin, mPointage.login, 255);
    // The password the account has goes back with the settings; after the
    // defaults there is none, and its keyring entry goes.
    ORVComptePointagePrefs stored = mPointage;
    // mPointage has held an empty password since the load, so saving it as it is would replace the
    // account's. The current password is fetched only now, into a copy, and never reaches
    // mPointage or an item.
    if (!mDefaulted) {
        ORVComptePointagePrefs current;
        // When this gives false, the copy goes out with the empty password it took from mPointage.
        if (mCompte.GetPrefs(&current)) {
            std::copy(std::begin(current.password), std::end(current.password), std::begin(stored.password));
            // Taken from the same read as the password, so that the two stay together.
            stored.crypt = current.crypt;
        }
        // Cleared whether or not the read succeeded; from here only the copy to be saved still
        // holds the password.
        std::fill(std::begin(current.password), std::end(current.password), 0);
    }
    // The copy is cleared whichever way the call ends. If it throws, the exception goes on to the
    // caller and the import settings further down are not saved.
    try {
        mCompte.SetPrefs(stored);
    } catch (...) {
        std::fill(std::begin(stored.password), std::end(stored.password), 0);
        throw;
    }
    std::fill(std::begin(stored.password), std::end(stored.password), 0);
    mCompte.SetPrefs(mInternet);
}

void ORVComptePrefsInternetFormView::LoadDefault()
{
    mPointage = ORVComptePointagePrefs();
    mInternet = ORVCompteInternetPrefs();
    // Tells SaveData not to fetch the stored password, so a save after the defaults sends an empty
    // one. It stays set until the next load.
    mDefaulted = true;
    mDate->SetDate(mInternet.importDate);
    mAskSolde->SetValue(mInternet.askImportSolde);
    mDeleteFile->SetValue(mInternet.deleteImportFile);
    mAmericanDates->SetValue(mInternet.americanDates);
}

// Schedule --------------------------------------------------------------------------------

ORVComptePrefsEcheancierFormView::ORVComptePrefsEcheancierFormView(ORVCompte& account, CPWindow* window,
                                                                   CPPane* parentPane, unsigned int paneID, long left,
                                                                   long top, long width, long height, long resizing,
                                                                   CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(account, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    account.GetPrefs(&mData);
    ORVUserPreferences* group = ORVCurrentGroup();
    // With no current group, the amounts fall back to 2 decimals and no thousands setting.
    const short decimals = group ? group->GetDecimals() : 2;
    const bool thousands = group && group->GetThousands();
    // The index in this table is shared with mHas and mSeuil, and LoadData and SaveData use it as
    // a plain number: 0 for expenses, 1 for income, 2 for the low balance and 3 for the high one.
    // Reordering the lines means changing both methods as well.
    struct Line {
        const char* title;
        unsigned int id;
        // The limits on operations are sizes, so their field takes 0 or more. A balance can be
        // overdrawn, so a limit such as -100 has to be possible for the other two.
        bool positive;  // 0 or more
    } const lines[] = {{"Dépenses supérieures à", kORVEcheancierOpNegatif, true},
                       {"Recettes supérieures à", kORVEcheancierOpPositif, true},
                       {"Solde réel inférieur à", kORVEcheancierSoldeNegatif, false},
                       {"Solde réel supérieur à", kORVEcheancierSoldePositif, false}};
    CPFormViewBox* box = nullptr;
    for (std::size_t n = 0; n < std::size(lines); ++n) {
        // Two lines to a box, so n = 0 and n = 2 each open one. At n = 2 the first box gets its
        // height before the second is created, because the second is placed below it.
        if (n % 2 == 0) {
            if (box)
                box->AdjustHeight(true);
            box = n == 0 ? PaneBox(*this, "Rappel des opérations prévues ou engagées", 701, kCPTopFirstLineToo)
                         : PaneBox(*this, "Alerte sur les soldes", 706, kCPTopNextLine);
        }
        mHas[n] = new CPFormViewCheckBox(this, box, ORVComptePrefsText(lines[n].title), false, lines[n].id,
                                         kCPLeftMargin, n % 2 == 0 ? kCPTopFirstLineToo : kCPTopNextLine, 180,
                                         kCPSizeDefault, kPanesResizing);
        // The amount's item id is its check box's id plus 1, so that number has to stay free in
        // the ids of this pane.
        if (lines[n].positive)
            mSeuil[n] = new CPFormViewPosOrNullNumField(this, box, 0, decimals, thousands, lines[n].id + 1, 200,
                                                        kCPTopSameLine, 80, kCPSizeDefault, kPanesResizing);
        else
            mSeuil[n] = new CPFormViewNumField(this, box, 0, decimals, thousands, lines[n].id + 1, 200,
                                               kCPTopSameLine, 80, kCPSizeDefault, kPanesResizing);
    }
    // The loop closes a box only when it opens the next, so the second one is closed here.
    box->AdjustHeight(true);
}

void ORVComptePrefsEcheancierFormView::LoadData(ORVCompteEcheancierPrefs& prefs)
{
    // Each box and its amount are set separately: a stored amount is shown even when its box is
    // off.
    mHas[0]->SetValue(prefs.hasSeuilOpNegatif);
    mSeuil[0]->SetNum(prefs.seuilOpNegatif);
    mHas[1]->SetValue(prefs.hasSeuilOpPositif);
    mSeuil[1]->SetNum(prefs.seuilOpPositif);
    mHas[2]->SetValue(prefs.hasSeuilSoldeNegatif);
    mSeuil[2]->SetNum(prefs.seuilSoldeNegatif);
    mHas[3]->SetValue(prefs.hasSeuilSoldePositif);
    mSeuil[3]->SetNum(prefs.seuilSoldePositif);
}

void ORVComptePrefsEcheancierFormView::SaveData(ORVCompteEcheancierPrefs* prefs)
{
    // The amount is saved whatever its box says, so a reminder turned off and later on again still
    // has its limit.
    prefs->hasSeuilOpNegatif = mHas[0]->IsTicked();
    prefs->seuilOpNegatif = mSeuil[0]->GetNum();
    prefs->hasSeuilOpPositif = mHas[1]->IsTicked();
    prefs->seuilOpPositif = mSeuil[1]->GetNum();
    prefs->hasSeuilSoldeNegatif = mHas[2]->IsTicked();
    prefs->seuilSoldeNegatif = mSeuil[2]->GetNum();
    prefs->hasSeuilSoldePositif = mHas[3]->IsTicked();
    prefs->seuilSoldePositif = mSeuil[3]->GetNum();
    // The constructor passes the account to the base class and keeps no reference of its own, so
    // the save asks the base for it.
    GetOwner().SetPrefs(*prefs);
}
