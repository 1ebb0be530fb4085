/*
 * Builds the purchase, invoice, VAT and web shop panes of a group's settings and moves their
 * values between items and records. The constructors lay out the items, LoadData shows a record in
 * them, and SaveData reads them back into a record. The first three panes then store that record
 * in the group's preference blocks themselves. The shop is split in two: an inner form owns the
 * items and fills the record, while the pane around it does the storing, which lets the key test
 * reuse the inner SaveData without changing the group.
 */
#include "app/group/assistants/ORVProUserPrefsPanes.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/group/assistants/ORVUserPrefsPanes.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormViewItems.h"
#include "framework/internet/CPWebBrowser.h"

#include <algorithm>
#include <string>
#include <iterator>

namespace {

constexpr long kProPaneResizing = 12;
// What a format or label of the records holds.
constexpr short kProTextCharacters = 31;
// The most a Pascal string can hold, since its length is a single byte; with that byte it fills a
// 256-byte buffer exactly.
constexpr short kShopTextCharacters = 255;
// The pop-up menu of the VAT pane, whose entries 1 to 3 stand for the stored frequencies 0 to 2.
constexpr short kFrequenceMenu = 44;

// A copy of the shop's settings whose key is wiped when it goes.
struct WipedShopPrefs {
    ORVUserSiteMarchandPrefs prefs;
    // Done in the destructor so that it also runs when an exception leaves the scope holding the
    // copy.
    ~WipedShopPrefs() { std::fill(std::begin(prefs.divuKey), std::end(prefs.divuKey), 0); }
};

// The left edge of the item just placed by `arranger`, for the items
// aligned with it.
long LeftOfLast(const CPFormViewItemsArranger& arranger)
{
    // Has to be asked before another item is placed, as the arranger answers for its latest one.
    return arranger.GetLastItemRect().left;
}

CPFormViewStaticText* Label(CPFormView& form, CPFormViewItemsArranger* arranger, const char* text, unsigned int id,
                            long left, long top, long width)
{
    // The label is made on the form but placed by the arranger, which is either the form itself or
    // one of its boxes.
    return new CPFormViewStaticText(&form, arranger, ORVUserPrefsText(text), id, left, top, width, kCPSizeDefault,
                                    kProPaneResizing);
}

// A text field of a record's 31 characters: typing stops there.
CPFormViewTextField* ProText(CPFormView& form, CPFormViewItemsArranger* arranger, unsigned int id, long left,
                             long top, long width)
{
    auto* field = new CPFormViewTextField(&form, arranger, nullptr, id, left, top, width, kCPSizeDefault,
                                          kProPaneResizing);
    // The same limit is used by ShowText and ReadText for these fields, so a format or label that
    // can be typed also fits its record.
    field->SetMaxLength(kProTextCharacters);
    return field;
}

CPFormViewPosLongField* Counter(CPFormView& form, CPFormViewItemsArranger* arranger, unsigned int id, long left,
                                long top)
{
    return new CPFormViewPosLongField(&form, arranger, 1, id, left, top, 100, kCPSizeDefault, kProPaneResizing);
}

void ShowText(CPFormViewTextField& field, const unsigned char* text, short characters)
{
    // Room for the length byte and 255 characters, so characters must not exceed 255. Both limits
    // used in this code, 31 and 255, fit.
    unsigned char shown[256] = {0};
    CPStrCopy(text, shown, characters);
    field.SetText(shown, characters, false);
}

void ReadText(CPFormViewTextField& field, unsigned char* text, short characters)
{
    unsigned char typed[256] = {0};
    // The qualified name calls the GetText of CPTextField itself, with no virtual dispatch and
    // whatever GetText the form's field class declares.
    field.CPTextField::GetText(typed, characters);
    // The destination needs one byte more than characters for the length: 32 bytes for a format of
    // 31 characters.
    CPStrCopy(typed, text, characters);
}

void ShowCounter(CPFormViewLongField& field, std::int32_t value)
{
    field.SetLong(static_cast<long>(value));
}

std::int32_t ReadCounter(CPFormViewLongField& field)
{
    // The records keep 32 bits, so a number has to stay within 2147483647 to be stored as typed.
    return static_cast<std::int32_t>(field.GetLong());
}

// Hands an address of the shop's settings or of the pane to the browser,
// which takes only http and https addresses.
void OpenInBrowser(const unsigned char* address)
{
    CPDisplayWebBrowser(address);
}

}  // namespace

// Purchases ------------------------------------------------------------------------------

ORVUserPrefsAchatFormView::ORVUserPrefsAchatFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                                     unsigned int paneID, long left, long top, long width, long height,
                                                     long resizing, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    // Takes the group's stored block as the form's own copy; the items get their values later, in
    // LoadData.
    ORVGroupPreferenceBlocksOf(group).Get(&mData);
    long counterLeft = 0;
    long formatLeft = 0;
    for (int n = 0; n < 3; ++n) {
        // Four ids a row, for label, counter, format label and format: 501 to 504, then 505 to
        // 508, then 509 to 512.
        const auto base = static_cast<unsigned int>(501 + 4 * n);
        const std::string number = std::to_string(n + 1);
        Label(*this, this, ("Compteur " + number).c_str(), base, kCPLeftMargin, n == 0 ? kCPTopFirstLine : kCPTopNextLine,
              210);
        // The first counter follows its label and its left edge is noted; the next two rows reuse
        // that edge, so the column stays straight even if the label texts differ in width. The
        // braces give both branches of the choice the type long.
        mNext[n] = Counter(*this, this, base + 1, n == 0 ? long{kCPLeftAfterPrevious} : counterLeft, kCPTopSameLine);
        if (n == 0)
            counterLeft = LeftOfLast(*this);
        Label(*this, this, ("Format " + number).c_str(), base + 2, kCPLeftTabAfterPrevious, kCPTopSameLine, 210);
        // Same method as the counters: row one sets the edge, rows two and three follow it.
        mFormat[n] = ProText(*this, this, base + 3, n == 0 ? long{kCPLeftAfterPrevious} : formatLeft, kCPTopSameLine, 200);
        if (n == 0)
            formatLeft = LeftOfLast(*this);
    }
    JumpNextLine(1);
    Label(*this, this,
          "Les formats des compteurs doivent commencer par une lettre à saisir dans le champ \"No de pièce\" pour "
          "afficher\nle prochain numéro. N'oubliez pas de cocher \"Saisie no de pièce\" dans les préférences Compte du "
          "compte.",
          kORVAchatsNote, kCPLeftMargin, kCPTopNextLine, 400);
    // Called after the last item, so that the size can take them all into account.
    AdjustSize(true);
}

void ORVUserPrefsAchatFormView::LoadData(ORVUserAchatsPrefs& prefs)
{
    // The numbers are copied into an array rather than reached through pointers, because the
    // fields of a packed record may be misaligned for a 32-bit access.
    const std::int32_t next[] = {prefs.next1, prefs.next2, prefs.next3};
    // Pointers are fine here: the formats are byte strings, and bytes have no alignment to
    // respect.
    const unsigned char* formats[] = {prefs.format1, prefs.format2, prefs.format3};
    for (int n = 0; n < 3; ++n) {
        ShowCounter(*mNext[n], next[n]);
        ShowText(*mFormat[n], formats[n], kProTextCharacters);
    }
}

void ORVUserPrefsAchatFormView::SaveData(ORVUserAchatsPrefs* prefs)
{
    // The record is packed: its counters are assigned, never pointed at.
    prefs->next1 = ReadCounter(*mNext[0]);
    prefs->next2 = ReadCounter(*mNext[1]);
    prefs->next3 = ReadCounter(*mNext[2]);
    unsigned char* formats[] = {prefs->format1, prefs->format2, prefs->format3};
    for (int n = 0; n < 3; ++n)
        ReadText(*mFormat[n], formats[n], kProTextCharacters);
    // The whole record is stored, so a field with no item on this pane goes back as the caller
    // passed it in.
    ORVGroupPreferenceBlocksOf(GetOwner()).Set(*prefs);
}

// Invoices -------------------------------------------------------------------------------

ORVUserPrefsFacturesFormView::ORVUserPrefsFacturesFormView(ORVUserPreferences& group, CPWindow* window,
                                                           CPPane* parentPane, unsigned int paneID, long left,
                                                           long top, long width, long height, long resizing,
                                                           CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    ORVGroupPreferenceBlocksOf(group).Get(&mData);
    const long r = kProPaneResizing;

    // The label widths keep the spaces the texts end with, so the fields
    // of the first line stand where the others align.
    mNumbers = new CPFormViewBox(this, this, ORVUserPrefsText("Numérotation"), kORVFacturesNumbersBox, 20,
                                 kCPTopFirstLine, 710, 100, r);
    // The order quote, delivery note, invoice is shared with the arrays of LoadData and SaveData.
    // Index n ties a row to its counter and format, so a row moved here must be moved in both
    // methods too.
    struct NumberLine {
        const char* next;
        const char* format;
    } const lines[] = {{"Prochain devis         ", "Format n° devis        "},
                       {"Prochain BL", "Format n° BL"},
                       {"Prochaine facture", "Format n° facture"}};
    long nextLeft = 0;
    long formatLeft = 0;
    for (int n = 0; n < 3; ++n) {
        // Ids run from 601 to 612, four to a row as on the purchase pane.
        const auto base = static_cast<unsigned int>(601 + 4 * n);
        Label(*this, mNumbers, lines[n].next, base, kCPLeftMargin, n == 0 ? kCPTopFirstLine : kCPTopNextLine, 210);
        mNext[n] = Counter(*this, mNumbers, base + 1, n == 0 ? long{kCPLeftAfterPrevious} : nextLeft, kCPTopSameLine);
        // This edge serves twice: for the counters of the next rows and for the first column of
        // the label box further down.
        if (n == 0)
            nextLeft = LeftOfLast(*mNumbers);
        Label(*this, mNumbers, lines[n].format, base + 2, kCPLeftTabAfterPrevious, kCPTopSameLine, 210);
        mFormat[n] = ProText(*this, mNumbers, base + 3, n == 0 ? long{kCPLeftAfterPrevious} : formatLeft, kCPTopSameLine, 200);
        if (n == 0)
            formatLeft = LeftOfLast(*mNumbers);
    }
    // The box gets its height once its rows are in, and before the next box is placed below it.
    mNumbers->AdjustHeight(true);

    mLabels = new CPFormViewBox(this, this, ORVUserPrefsText("Libellés"), kORVFacturesLabelsBox, 20,
                                kCPTopBelowPrevious, 710, 100, r);
    // An edge measured in the numbers box can be used in this one because both start at 20 and are
    // 710 wide. Moving one box alone would break the alignment.
    long firstLabelLeft = nextLeft;
    long secondLabelLeft = 450;
    for (int n = 0; n < 4; ++n) {
        // Two ids per label, text then field: 614 and 615 for the first, up to 620 and 621 for the
        // fourth.
        const auto base = static_cast<unsigned int>(614 + 2 * n);
        const std::string title = "Libellé " + std::to_string(n + 1);
        // Even indexes open a line and odd ones continue it: n = 0 and 1 give labels 1 and 2 side
        // by side, n = 2 and 3 give labels 3 and 4 below them.
        const bool first = n % 2 == 0;
        Label(*this, mLabels, title.c_str(), base, first ? kCPLeftMargin : kCPLeftTabAfterPrevious,
              n == 0 ? kCPTopFirstLine : (first ? kCPTopNextLine : kCPTopSameLine), 210);
        mLibelle[n] = ProText(*this, mLabels, base + 1, first ? firstLabelLeft : secondLabelLeft, kCPTopSameLine, 150);
    }
    mLabels->AdjustHeight(true);

    mOperations = new CPFormViewBox(this, this, ORVUserPrefsText("Création des opérations"),
                                    kORVFacturesOperationsBox, 20, kCPTopBelowPrevious, 710, 100, r);
    mOpPrevuSiBL = new CPFormViewCheckBox(this, mOperations, ORVUserPrefsText("Opération prévue sur BL"), false,
                                          kORVFacturesOpPrevuSiBL, kCPLeftMargin, kCPTopFirstLine, 200,
                                          kCPSizeDefault, r);
    // The last box is sized before the form, whose own size comes from what it contains.
    mOperations->AdjustHeight(true);
    AdjustSize(true);
}

void ORVUserPrefsFacturesFormView::LoadData(ORVUserFacturesPrefs& prefs)
{
    // Same order as the rows laid out in the constructor: quote, delivery note, invoice.
    const std::int32_t next[] = {prefs.nextNoDevis, prefs.nextNoBL, prefs.nextNoFacture};
    const unsigned char* formats[] = {prefs.formatNoDevis, prefs.formatNoBL, prefs.formatNoFacture};
    for (int n = 0; n < 3; ++n) {
        ShowCounter(*mNext[n], next[n]);
        ShowText(*mFormat[n], formats[n], kProTextCharacters);
    }
    const unsigned char* labels[] = {prefs.libelle1, prefs.libelle2, prefs.libelle3, prefs.libelle4};
    for (int n = 0; n < 4; ++n)
        ShowText(*mLibelle[n], labels[n], kProTextCharacters);
    // Any nonzero value ticks the box, while SaveData writes back exactly 1 or 0.
    mOpPrevuSiBL->SetValue(prefs.createOpPrevuSiBL != 0);
}

void ORVUserPrefsFacturesFormView::SaveData(ORVUserFacturesPrefs* prefs)
{
    // The numbers are read as they stand in the fields; nothing here compares them with the stored
    // ones, so a counter can be set back as well as forward.
    prefs->nextNoDevis = ReadCounter(*mNext[0]);
    prefs->nextNoBL = ReadCounter(*mNext[1]);
    prefs->nextNoFacture = ReadCounter(*mNext[2]);
    unsigned char* formats[] = {prefs->formatNoDevis, prefs->formatNoBL, prefs->formatNoFacture};
    for (int n = 0; n < 3; ++n)
        ReadText(*mFormat[n], formats[n], kProTextCharacters);
    unsigned char* labels[] = {prefs->libelle1, prefs->libelle2, prefs->libelle3, prefs->libelle4};
    for (int n = 0; n < 4; ++n)
        ReadText(*mLibelle[n], labels[n], kProTextCharacters);
    prefs->createOpPrevuSiBL = mOpPrevuSiBL->IsTicked() ? 1 : 0;
    // Stored in one go after the items have been read, so the group does not see a half-filled
    // record.
    ORVGroupPreferenceBlocksOf(GetOwner()).Set(*prefs);
}

// VAT computation ------------------------------------------------------------------------

ORVUserPrefsTVAFormView::ORVUserPrefsTVAFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                                 unsigned int paneID, long left, long top, long width, long height,
                                                 long resizing, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    ORVGroupPreferenceBlocksOf(group).Get(&mData);
    const long r = kProPaneResizing;
    Label(*this, this, "Fréquence des déclarations", 700, kCPLeftMargin, kCPTopFirstLine, 210);
    mFrequence = new CPFormViewPopUpButton(this, this, kFrequenceMenu, 1, kORVTVAFrequence, kCPLeftAfterPrevious,
                                           kCPTopSameLine, 150, kCPSizeDefault, r);
    // Taken right after the pop-up is placed, so that the amount on the next line starts at the
    // same edge.
    const long frequenceLeft = LeftOfLast(*this);
    Label(*this, this, "Encours de TVA", 702, kCPLeftMargin, kCPTopNextLine, 200);
    // The amount field follows the group's own number of decimals and thousands setting, read when
    // the pane is built.
    const ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    mEncours = new CPFormViewNumField(this, this, 0, document.GetDecimals(), document.GetThousands(), kORVTVAEncours,
                                      frequenceLeft, kCPTopSameLine, 100, kCPSizeDefault, r);
    mSurDebits = new CPFormViewCheckBox(this, this, ORVUserPrefsText("TVA sur les débits"), false, kORVTVASurDebits,
                                        kCPLeftMargin, kCPTopNextLine, 300, kCPSizeDefault, r);
    mDom = new CPFormViewCheckBox(this, this, ORVUserPrefsText("Opérations réalisées dans les DOM"), false, kORVTVADom,
                                  kCPLeftMargin, kCPTopNextLine, 300, kCPSizeDefault, r);
    AdjustSize(true);
}

void ORVUserPrefsTVAFormView::LoadData(ORVUserCalculTVAPrefs& prefs)
{
    // Stored frequencies count from 0 and menu entries from 1, so a stored 0 selects entry 1 and a
    // stored 2 selects entry 3.
    mFrequence->SetValue(prefs.frequence + 1);
    mEncours->SetNum(prefs.encours);
    mSurDebits->SetValue(prefs.tvaSurDebits != 0);
    mDom->SetValue(prefs.dom != 0);
}

void ORVUserPrefsTVAFormView::SaveData(ORVUserCalculTVAPrefs* prefs)
{
    // A pop-up showing no entry keeps the stored frequency.
    const int item = mFrequence->GetValue();
    // Entries 1 to 3 become 0 to 2; entry 2, for example, is stored as 1. A frequency added to the
    // menu needs this upper bound raised, or choosing it would change nothing.
    if (item >= 1 && item <= 3)
        prefs->frequence = static_cast<TypeDeclarationTVA>(item - 1);
    prefs->encours = mEncours->GetNum();
    prefs->tvaSurDebits = mSurDebits->IsTicked() ? 1 : 0;
    prefs->dom = mDom->IsTicked() ? 1 : 0;
    ORVGroupPreferenceBlocksOf(GetOwner()).Set(*prefs);
}

// The web shop ---------------------------------------------------------------------------

ORVUserPrefsDIVUFormView::ORVUserPrefsDIVUFormView(ORVUserPreferences& group, CPWindow* window, CPPane* parentPane,
                                                   unsigned int paneID, long left, long top, long width, long height,
                                                   long resizing, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    const long r = kProPaneResizing;
    new CPFormViewStaticText(
        this, this,
        ORVUserPrefsText("ÜGAL est un service en ligne permettant de créer rapidement votre site web avec boutique."),
        900, kCPLeftMargin, kCPTopFirstLine, kCPSizeDefault, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Pour créer votre site web, cliquez ici :"), 901,
                             kCPLeftMargin, kCPTopNextLine, kCPSizeDefault, kCPSizeDefault, r);
    mCreate = new CPFormViewButton(this, this, kCPPushButton, ORVUserPrefsText("Créer mon site DIVU"), kORVDIVUCreate,
                                   kCPLeftAfterPrevious, kCPTopSameLine, 180, kCPSizeDefault, r);
    mSwitch = new CPFormViewCheckBox(
        this, this, ORVUserPrefsText("Activer la récupération des ventes réalisées sur votre site ÜGAL"), false,
        kORVDIVUSwitch, kCPLeftMargin, kCPTopNextLine, kCPWidthToRightMargin, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Adresse de votre site"), 905, kCPLeftMargin,
                             kCPTopNextLine, kCPSizeDefault, kCPSizeDefault, r);
    // The fields of this form start at a fixed 170 instead of a measured edge, so a longer label
    // in front of them needs that number changed throughout.
    mWebSite = new CPFormViewTextField(this, this, nullptr, kORVDIVUWebSite, 170, kCPTopSameLine, 250, kCPSizeDefault,
                                       r);
    mWebSite->SetMaxLength(kShopTextCharacters);
    // Shares its id with the key test button, so the event handler has to tell the two apart by
    // pointer.
    mVerify = new CPFormViewButton(this, this, kCPPushButton, ORVUserPrefsText("Vérifier l'adresse du site"),
                                   kORVDIVUButtons, kCPLeftAfterPrevious, kCPTopSameLine, 180, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Clé fournie par le site"), 908, kCPLeftMargin,
                             kCPTopNextLine, kCPSizeDefault, kCPSizeDefault, r);
    mKey = new CPFormViewSecureTextField(this, this, nullptr, kORVDIVUKey, 170, kCPTopSameLine, 250, kCPSizeDefault, r);
    mKey->SetMaxLength(kShopTextCharacters);
    mTest = new CPFormViewButton(this, this, kCPPushButton, ORVUserPrefsText("Tester la clé"), kORVDIVUButtons,
                                 kCPLeftAfterPrevious, kCPTopSameLine, 180, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("No prochaine facture"), 910, kCPLeftMargin, kCPTopNextLine,
                             kCPSizeDefault, kCPSizeDefault, r);
    mIndex = new CPFormViewLongField(this, this, 0, kORVDIVUIndex, 170, kCPTopSameLine, 80, kCPSizeDefault, r);
    new CPFormViewStaticText(this, this, ORVUserPrefsText("Comptes bancaires"), kORVDIVUTexts, kCPLeftMargin,
                             kCPTopNextLine, kCPSizeDefault, kCPSizeDefault, r);
    Label(*this, this, "PayPal", 916, 170, kCPTopSameLine, 80);
    // Both pop-ups list the group's own set of accounts, and the values they give back are stored
    // as account ids.
    CPResourceSet* comptes = &ORVUserStoreOf(group).GetComptes();
    mPaypal = new CPFormViewResSetPopUpButton(this, this, comptes, 0, 0, 0, kORVDIVUComptePaypal, kCPLeftAfterPrevious,
                                              kCPTopSameLine, 150, kCPSizeDefault, r);
    Label(*this, this, "Autre", 918, 400, kCPTopSameLine, 80);
    mOgone = new CPFormViewResSetPopUpButton(this, this, comptes, 0, 0, 0, kORVDIVUCompteOgone, kCPLeftAfterPrevious,
                                             kCPTopSameLine, 150, kCPSizeDefault, r);
    Label(*this, this, "Importer les ventes", 912, kCPLeftMargin, kCPTopNextLine, 200);
    // The two radio buttons show a single flag, divuFactures: this one when it is nonzero, the
    // other when it is zero.
    mFactures = new CPFormViewRadioButton(this, this, 1, ORVUserPrefsText("comme factures et opérations"), true,
                                          kORVDIVUFactures, 170, kCPTopSameLine, 200, kCPSizeDefault, r);
    mOperations = new CPFormViewRadioButton(this, this, 1, ORVUserPrefsText("comme opérations seulement"), false,
                                            kORVDIVUOperations, 400, kCPTopSameLine, 200, kCPSizeDefault, r);
    // The text comes from ShowImportMessage, on the initial event and again on events of the two
    // radio buttons.
    mMessage = new CPFormViewStaticText(this, this, ORVUserPrefsText(""), kORVDIVUTexts, kCPLeftMargin,
                                        kCPTopNextLine, kCPWidthToRightMargin, kCPSizeDefault, r);
    AdjustSize(true);
}

ORVUserPrefsDIVUFormView::~ORVUserPrefsDIVUFormView()
{
    // The form's copy of the record contains the shop key, so its bytes are overwritten before the
    // form goes.
    std::fill(std::begin(mData.divuKey), std::end(mData.divuKey), 0);
}

void ORVUserPrefsDIVUFormView::LoadData(ORVUserSiteMarchandPrefs& prefs)
{
    CPResourceSet& comptes = ORVUserStoreOf(GetOwner()).GetComptes();
    // Accounts are numbered from 1 here. With an empty set the first account is taken as 0, which
    // leaves both choices below at 0.
    const short first = comptes.GetResourcesCount() > 0 ? comptes.GetNthResource(1, true) : 0;
    // The default is written into the caller's record as well as shown, so it is part of the data
    // from then on. An account already chosen is left alone.
    if (prefs.divuComptePaypal == 0)
        prefs.divuComptePaypal = first;
    if (prefs.divuCompteOgone == 0)
        prefs.divuCompteOgone = first;

    mSwitch->SetValue(prefs.divu != 0);
    ShowText(*mWebSite, prefs.divuWebSite, kShopTextCharacters);
    // Handed over directly from the record; going through ShowText would put the key in one more
    // local buffer.
    mKey->SetText(prefs.divuKey, kShopTextCharacters, false);
    ShowCounter(*mIndex, prefs.divuIndex);
    mFactures->SetValue(prefs.divuFactures != 0);
    // Set from the same flag as the button above, so exactly one of the two is on after loading.
    mOperations->SetValue(prefs.divuFactures == 0);
    mPaypal->SetValue(prefs.divuComptePaypal);
    mOgone->SetValue(prefs.divuCompteOgone);
    // Raises the initial event by hand so that the import message matches the radio buttons. It
    // has to come after both are set, and the null item keeps the button branches out of it.
    HandleItemEvent(this, nullptr, kCPFormEventInit);
}

// Fills the record and stops there. Storing is left to the surrounding pane, and TestKey depends
// on that: a Set added here would save the settings on a mere test.
void ORVUserPrefsDIVUFormView::SaveData(ORVUserSiteMarchandPrefs* prefs)
{
    prefs->divu = mSwitch->IsTicked() ? 1 : 0;
    ReadText(*mWebSite, prefs->divuWebSite, kShopTextCharacters);
    // Read straight into the record, without the intermediate buffer that ReadText uses for
    // ordinary fields.
    mKey->CPSecureTextField::GetText(prefs->divuKey, kShopTextCharacters);
    prefs->divuIndex = ReadCounter(*mIndex);
    // Reading one button is enough, since the other shows the opposite of the same flag.
    prefs->divuFactures = mFactures->GetValue() != 0 ? 1 : 0;
    prefs->divuComptePaypal = static_cast<CPResID>(mPaypal->GetValue());
    prefs->divuCompteOgone = static_cast<CPResID>(mOgone->GetValue());
}

void ORVUserPrefsDIVUFormView::ShowImportMessage()
{
    // Depends on the radio buttons alone, not on the activation box. If neither button is on, the
    // message keeps its former text.
    if (mFactures->GetValue() != 0)
        mMessage->SetText(ORVUserPrefsText("Pour récupérer les ventes, allez dans les factures et cliquez sur l'icône "
                                           "ÜGAL au dessus des factures."));
    else if (mOperations->GetValue() != 0)
        mMessage->SetText(ORVUserPrefsText("Pour récupérer les ventes, allez dans la liste des comptes et cliquez sur "
                                           "l'icône ÜGAL au dessus des comptes."));
}

void ORVUserPrefsDIVUFormView::TestKey()
{
    // The items as they stand, tested on a copy: nothing reaches the group.
    WipedShopPrefs copy;
    // The base values come first and the items are read over them, so fields that have no item are
    // filled too.
    copy.prefs = mData;
    SaveData(&copy.prefs);
    unsigned char valid[256];
    // A true result is confirmed to the user; on a false one this method shows nothing itself.
    if (ORVProDownloadDIVUData(GetOwner(), &copy.prefs, nullptr, true))
        CPAlertDialog(CPUtf8ToPString("Clé valide.", valid));
}

void ORVUserPrefsDIVUFormView::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Reacts to whatever event comes from the two radio buttons, not just a click, as setting the
    // same message again does no harm.
    if (event == kCPFormEventInit || (item && (item == mFactures || item == mOperations)))
        ShowImportMessage();
    if (event == kCPFormEventButtonClicked && item) {
        // Items are compared by pointer because the ids are not unique on this form.
        if (item == mCreate) {
            unsigned char key[256], fallback[256], address[256];
            CPUtf8ToPString(kORVSiteMarchandCreationPageKey, key);
            CPUtf8ToPString(kORVSiteMarchandCreationPage, fallback);
            // The page address is looked up in the preferences under this key, with the built-in
            // page passed along as the fallback.
            CPPreferences(key).ReadPreference(key, fallback, address);
            OpenInBrowser(address);
        } else if (item == mVerify) {
            unsigned char address[256] = {0};
            // Takes the address as it is in the field now, so it can be tried before the settings
            // are saved.
            ReadText(*mWebSite, address, kShopTextCharacters);
            OpenInBrowser(address);
        } else if (item == mTest) {
            TestKey();
        }
    }
    // The base sees all events, including those already acted on above.
    CPFormView::HandleItemEvent(form, item, event);
}

ORVUserPrefsSiteMarchandFormView::ORVUserPrefsSiteMarchandFormView(ORVUserPreferences& group, CPWindow* window,
                                                                   CPPane* parentPane, unsigned int paneID,
                                                                   long left, long top, long width, long height,
                                                                   long resizing, CPFormView* parentForm)
    : CPFormViewWithDataOwner_T(group, window, parentPane, paneID, left, top, width, height, resizing, parentForm)
{
    // This pane, not the inner form, reads the stored block; the values reach the items through
    // LoadData.
    ORVGroupPreferenceBlocksOf(group).Get(&mData);
    mTab = new CPFormViewTab(this, this, 1, kCPLeftMargin, kCPTopFirstLine, 710, 100, kProPaneResizing);
    // Placed under item 1 of the tab, the same number that receives the title below.
    mSubForm = new ORVUserPrefsDIVUSubForm(group, this, mTab, 1, 0, 0, -1, -1, kProPaneResizing);
    unsigned char title[256];
    mTab->SetTabItemTitle(1, CPUtf8ToPString("DIVU", title));
    // Sizes are settled from the inside out: the sub-form exists first, then the tab is adjusted,
    // then this form.
    mTab->AdjustSize(false);
    AdjustSize(true);
}

ORVUserPrefsSiteMarchandFormView::~ORVUserPrefsSiteMarchandFormView()
{
    // The pane has its own copy of the record besides that of the inner form, so the key is
    // overwritten here as well.
    std::fill(std::begin(mData.divuKey), std::end(mData.divuKey), 0);
}

void ORVUserPrefsSiteMarchandFormView::LoadData(ORVUserSiteMarchandPrefs& prefs)
{
    // The inner form may put default accounts into prefs, and as it is passed by reference the
    // caller gets them too.
    GetDIVUForm().LoadData(prefs);
}

void ORVUserPrefsSiteMarchandFormView::SaveData(ORVUserSiteMarchandPrefs* prefs)
{
    // The items have to be read before the block is stored, or the group would get the former
    // values.
    GetDIVUForm().SaveData(prefs);
    try {
        // Only a CPException is caught; any other exception goes on to the caller.
        ORVGroupPreferenceBlocksOf(GetOwner()).Set(*prefs);
    } catch (const CPException& refused) {
        // A key the keyring refuses is told here; the shop's other settings
        // and the other panes are saved all the same.
        CPAlertDialog(refused.GetErrorStr());
    }
}
