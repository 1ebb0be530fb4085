/*
 * Edits one sales document that can be a quote, a delivery note or an invoice, with the three
 * kinds shown through the same items. SetFacture takes a working copy, facture, and fills the
 * items from it; GetFacture reads the items back, reserves the number and hands the copy out. In
 * between, StateAndLivraisonChanged saves the date, number and address under the kind being left,
 * then shows those of the kind entered; curEtat and curHasLivraison tell what the items hold.
 * UpdateClient compares the result with the addresses SetFacture noted, so it belongs after
 * GetFacture.
 */
#include "app/business/invoicing/ORVFactureDialogClass.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "app/business/invoicing/ORVFactureAmounts.h"
#include "app/business/records/ORVFactureDialogAction.h"
#include "app/business/records/ORVProAddressBook.h"
#include "app/group/business/ORVBillingAddress.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVDateOffset.h"
#include "app/records/ORVExternLink.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kFactureDialogID = 1504;
constexpr short kEtatMenu = 61;
constexpr short kClientsMenu = 62;
constexpr short kModalitesMenu = 64;
constexpr short kComptesMenu = 65;
constexpr short kArticlesMenu = 63;
constexpr short kTauxTVAMenu = 13;
constexpr short kMonthsMenu = 14;
constexpr short kModesMenu = 15;

constexpr short kKindNames = 600;
constexpr short kModalitesTexts = 608;
constexpr short kAddressBookTexts = 614;
constexpr short kDialogTexts = 616;

constexpr unsigned char kEmpty[1] = {0};
// One byte of the field is kept back for the length byte of a Pascal string, so the text limit is
// the field size less one.
constexpr short kNumeroLength = sizeof(NumeroFacture) - 1;
constexpr short kLibelleLength = sizeof(Libelle) - 1;

// The payment-terms value of each entry of item 61: "À 45 jours" comes
// sixth, after the terms at 30 days.
constexpr ModaliteReglement kModalites[] = {1, 2, 3, 4, 5, 15, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr short kModalitesCount = sizeof kModalites / sizeof kModalites[0];
// Entries count from 1, so entry 6 reads kModalites[5], which is 15. The constructor inserts the
// text at this entry, which moves the later ones down by one: value 6 is entry 7. Table, entry and
// insertion have to change together.
constexpr short k45JoursEntry = 6;

// The alerts of a number that another document took meanwhile, by kind.
const char* const kNumberChangedAlerts[] = {
    "Attention, le numéro de devis a changé car le précédent a été utilisé !",
    "Attention, le numéro de BL a changé car le précédent a été utilisé !",
    "Attention, le numéro de facture a changé car le précédent a été utilisé !",
};

// The lengths of the eight address fields, in item order.
constexpr short kAddressLengths[8] = {31, 31, 31, 70, 70, 8, 30, 30};

// The eight texts of an address in item order: company, first name, name,
// two address lines, postcode, town, country.
template <class Address, class Field = std::conditional_t<std::is_const_v<Address>, const unsigned char, unsigned char>>
std::array<Field*, 8> AddressFields(Address& a)
{
    // addressItems and kAddressLengths follow this order too, and GetLibelleAuto reads items 0 and
    // 2 as company and name. The pointers lead into the address given, so it has to outlive the
    // array.
    return {a.societe, a.prenom, a.nom, a.adresse1, a.adresse2, a.cp, a.ville, a.pays};
}

CPResourceSet_T<UserTiers>& TiersOf(ORVUserPreferences& group)
{
    // A cast to a reference throws std::bad_cast when the set is of another type, so a wrong set
    // ends the construction instead of being used with the wrong record.
    return dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
}

void CopyText(const unsigned char* text, unsigned char* field, short length)
{
    CPStrCopy(text, field, length);
}

}  // namespace

// Creates the items without a document; SetFacture has to follow. The four comment fields and
// their captions have item numbers two apart, and the amount items take the decimals and thousands
// setting that the group has at this moment.
ORVFactureDialogClass::ORVFactureDialogClass(ORVUserPreferences& group, Point* point)
    : CPDialog(kFactureDialogID, nullptr, nullptr, kORVFactureOK, kORVFactureCancel, 0, 0, 0),
      prefs(group),
      tiersSet(&TiersOf(group)),
      tvaSet(dynamic_cast<CPResourceSet_T<TauxTVA>&>(group.GetTVAs())),
      clientsSet(TiersOf(group)),
      articlesSet(dynamic_cast<CPResourceSet_T<Article>&>(group.GetArticles()), true, false, true, nullptr),
      enumerationPos(group.GetEnumerationPos()),
      etatItem(this, kORVFactureEtat, kEtatMenu, kORVFactureEntryDevisEnCours),
      dateItem(this, kORVFactureDate, 0, false, true),
      numeroItem(this, kORVFactureNumero, kEmpty, false, kNumeroLength),
      clientItem(this, kORVFactureClient, 0, kClientsMenu, &clientsSet, 0, true, true, true, true, point, false),
      libelleItem(this, kORVFactureLibelle, kEmpty, false, false, kLibelleLength),
      referenceItem(this, kORVFactureReference, kEmpty, false, sizeof(ReferenceFacture) - 1),
      tabItem(this, kORVFactureTabs),
      addressTitleItem(this, kORVFactureAddressTitle, true),
      addressItems{std::make_unique<CPDialogTextItem>(this, kORVFactureSociete, kEmpty, false, kAddressLengths[0]),
                   std::make_unique<CPDialogTextItem>(this, kORVFacturePrenom, kEmpty, false, kAddressLengths[1]),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureNom, kEmpty, false, kAddressLengths[2]),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureAdresse1, kEmpty, false, kAddressLengths[3]),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureAdresse2, kEmpty, false, kAddressLengths[4]),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureCP, kEmpty, false, kAddressLengths[5]),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureVille, kEmpty, false, kAddressLengths[6]),
                   std::make_unique<CPDialogTextItem>(this, kORVFacturePays, kEmpty, false, kAddressLengths[7])},
      livraisonItem(this, kORVFactureHasLivraison, false),
      clientTabEnd(this, kORVFactureClientTabEnd),
      ligneReferenceItem(this, kORVFactureLigneReference, dynamic_cast<CPResourceSet_T<Article>&>(group.GetArticles())),
      designationItem(this, kORVFactureLigneDesignation, kEmpty, false, sizeof(LibelleLigneFacture) - 1),
      articleItem(this, kORVFactureLigneArticle, &articlesSet, kArticlesMenu, 0),
      quantiteItem(this, kORVFactureLigneQuantite, 0, -1, false, false),
      puItem(this, kORVFactureLignePU, 0, group.GetArticlesPUDecimals(), group.GetThousands(), false),
      tvaItem(this, kORVFactureLigneTVA, &tvaSet, kTauxTVAMenu),
      remiseItem(this, kORVFactureLigneRemise, 0, false),
      ligneMontantItem(this, kORVFactureLigneMontant, group.GetDecimals(), group.GetThousands()),
      headerItem(this),
      lignesItem(this),
      totauxItem(this),
      articlesTabEnd(this, kORVFactureArticlesTabEnd),
      commentLabels{std::make_unique<CPDialogStaticTextItem>(this, kORVFactureLibelle1, true),
                    std::make_unique<CPDialogStaticTextItem>(this, kORVFactureLibelle1 + 2, true),
                    std::make_unique<CPDialogStaticTextItem>(this, kORVFactureLibelle1 + 4, true),
                    std::make_unique<CPDialogStaticTextItem>(this, kORVFactureLibelle1 + 6, true)},
      commentItems{std::make_unique<CPDialogTextItem>(this, kORVFactureCommentaire1, kEmpty, false, 63),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureCommentaire1 + 2, kEmpty, false, 63),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureCommentaire1 + 4, kEmpty, false, 63),
                   std::make_unique<CPDialogTextItem>(this, kORVFactureCommentaire1 + 6, kEmpty, false, 63)},
      niiItem(this, kORVFactureNII, kEmpty, false, sizeof(CodeNII) - 1),
      extrasTabEnd(this, kORVFactureExtrasTabEnd),
      modaliteItem(this, kORVFactureModalite, kModalitesMenu, 1),
      echeanceItem(this, kORVFactureEcheance, 0, false, false),
      soldeItem(this, kORVFactureSolde, 0, group.GetDecimals(), group.GetThousands(), false),
      relancesItem(this, kORVFactureRelances, 0, 0, 99, false),
      datesRelancesItem(this, kORVFactureDatesRelances, true),
      createOpItem(this, kORVFactureCreateOp, false),
      compteItem(this, kORVFactureCompte, &group.GetComptes(), kComptesMenu, 0, false, false, false, false, true),
      moisItem(this, kORVFactureMois, 0, kMonthsMenu, static_cast<short>(CPGetCurrentMonth()), &enumerationPos, false),
      addReglementItem(this, kORVFactureAddReglement, false),
      modeItem(this, kORVFactureMode, 0, kModesMenu, &group.GetModes(), 0, true, true, true, true, &enumerationPos,
               false),
      reglementSoldeItem(this, kORVFactureReglementSolde, kORVFactureReglementSolde, kORVFactureReglementMontant, true),
      reglementMontantItem(this, kORVFactureReglementMontant, kORVFactureReglementSolde, kORVFactureReglementMontant,
                           false),
      montantItem(this, kORVFactureMontant, 0, group.GetDecimals(), group.GetThousands(), false),
      reglementTabEnd(this, kORVFactureReglementTabEnd)
{
    // Read first because the captions of the third tab, set further down, come from these
    // preferences.
    prefs.GetPrefs(&facturesPrefs);

    // The fifteenth terms, which the menu lacks, in their place.
    unsigned char text[256];
    modaliteItem.InsertItem(k45JoursEntry, CPStrGet(kModalitesTexts, 15, text));
    modaliteItem.SetValue(1);

    Rect header;
    GetItemRect(kORVFactureLignesHeader, &header);
    const short width = static_cast<short>(header.right - header.left);
    columns[0] = 0;
    columns[1] = 63;
    // The columns are placed from the right edge, so the room between columns 1 and 2 absorbs a
    // wider or narrower header. Index 6, the VAT column, stands between 3 and 4. With a width of
    // 500, column 5 is at 425 and 4 at 407; with VAT, 6 is at 375, 3 at 312 and 2 at 276; without
    // VAT, 3 is at 344 and 2 at 308, and columns[6] is not set here.
    columns[5] = static_cast<short>(width - 75);
    columns[4] = static_cast<short>(columns[5] - 18);
    if (HasTVA()) {
        columns[6] = static_cast<short>(columns[4] - 32);
        columns[3] = static_cast<short>(columns[6] - 63);
    } else {
        columns[3] = static_cast<short>(columns[4] - 63);
    }
    columns[2] = static_cast<short>(columns[3] - 36);

    tabItem.SetTabItems(1, kORVFactureAddressTitle, kORVFactureClientTabEnd, 0, 0, 0, 0, 0);
    tabItem.SetTabItems(2, kORVFactureLigneReference, kORVFactureArticlesTabEnd, 0, 0, 0, 0, 0);
    tabItem.SetTabItems(3, kORVFactureLibelle1, kORVFactureExtrasTabEnd, 0, 0, 0, 0, 0);
    tabItem.SetTabItems(4, kORVFactureModalite, kORVFactureReglementTabEnd, 0, 0, 0, 0, 0);
    tabItem.SetValue(1);
    const unsigned char* captions[4] = {facturesPrefs.libelle1, facturesPrefs.libelle2, facturesPrefs.libelle3,
                                        facturesPrefs.libelle4};
    for (int i = 0; i < 4; ++i)
        commentLabels[i]->SetText(captions[i]);

    // Without VAT the designation and the fields after it take the room of
    // the rate pop-up, which stays hidden.
    if (!HasTVA()) {
        // The 32 is also the width of the VAT column above, so the edit fields shift by the same
        // amount as the columns do without VAT.
        ChangeItemSize(kORVFactureLigneDesignation, 32, 0);
        MoveItems(kORVFactureLigneArticle, kORVFactureLignePU, 32, 0);
        HideItem(kORVFactureLigneTVA);
    }
}

ORVFactureDialogClass::~ORVFactureDialogClass() = default;

bool ORVFactureDialogClass::HasTVA() const
{
    return prefs.HasTVA();
}

// Gives UpdateLibelle the text it takes for the automatic label: as long as the label item shows
// this text, it may be replaced. It is cut to the length of the label item, as a longer text could
// not match what the item returns.
void ORVFactureDialogClass::SetLastLibelleAuto(const unsigned char* text)
{
    CopyText(text, lastLibelleAuto, kLibelleLength);
}

// Items and records ------------------------------------------------------------

void ORVFactureDialogClass::ShowAddress(const FactureAddress& address)
{
    const auto fields = AddressFields(address);
    for (int i = 0; i < 8; ++i)
        addressItems[i]->SetText(fields[i]);
}

void ORVFactureDialogClass::ReadAddress(FactureAddress* address)
{
    // The fields point into *address, so the loop writes straight into the caller's record, each
    // text cut to its own field length.
    const auto fields = AddressFields(*address);
    unsigned char text[256];
    for (int i = 0; i < 8; ++i)
        CopyText(addressItems[i]->GetText(text), fields[i], kAddressLengths[i]);
}

bool ORVFactureDialogClass::ReadClient(short id, UserTiers* tiers)
{
    // Id 0 means no customer and is refused before the set is asked. A caller has to check the
    // result before it uses *tiers.
    return id != 0 && tiersSet->ReadResource(id, tiers, sizeof *tiers);
}

// Works out the totals from the lines of the working copy and stores three of them in its header.
// The rates, eco and cost results are required by the call but dropped here. Run it again after a
// change of lines, before total_ttc is relied on.
void ORVFactureDialogClass::ComputeTotals()
{
    CPArray_T<FactureTVATotal> rates;
    double ht = 0, tva = 0, ttc = 0, eco = 0, cost = 0;
    facture.CalculateTotal(&prefs.AsUserDocument(), prefs.GetArticles(), prefs.GetTVAs(), rates, false, &ht, &tva, &ttc,
                           &eco, &cost, prefs.GetDecimals());
    facture.header.total_ht = ht;
    facture.header.total_tva = tva;
    facture.header.total_ttc = ttc;
}

// Document state ---------------------------------------------------------------

void ORVFactureDialogClass::SetEtatAndAvancement(EtatFacture etat, EtatDevis devis)
{
    // The quote states 1 to 3 are themselves the menu entries, so the state is set directly. Kind
    // 0 matches no branch and leaves the menu alone, which lets StateAndLivraisonChanged(0, 0,
    // ...) put the items to rest without losing the kind chosen.
    if (etat == kEtatDevis && devis >= 1 && devis <= 3)
        etatItem.SetValue(devis);
    else if (etat == kEtatBonLivraison)
        etatItem.SetValue(kORVFactureEntryBL);
    else if (etat == kEtatFacture)
        etatItem.SetValue(kORVFactureEntryFacture);
}

void ORVFactureDialogClass::GetEtatAndAvancement(EtatFacture* etat, EtatDevis* devis)
{
    // Both results stay 0 when the menu is on none of the known entries; GetFacture and DateLeft
    // then fall back on curEtat. A delivery note or an invoice reports quote state 1.
    const short entry = etatItem.GetValue();
    *etat = 0;
    *devis = 0;
    if (entry >= kORVFactureEntryDevisEnCours && entry <= kORVFactureEntryDevisRefuse) {
        *etat = kEtatDevis;
        *devis = static_cast<EtatDevis>(entry);
    } else if (entry == kORVFactureEntryBL) {
        *etat = kEtatBonLivraison;
        *devis = 1;
    } else if (entry == kORVFactureEntryFacture) {
        *etat = kEtatFacture;
        *devis = 1;
    }
}

namespace {

// The header's date and number of one kind; null for any other kind. The
// header is packed: its dates are read and written byte-wise.
struct KindFields {
    // A null date marks a kind without fields, so callers test it before they touch either
    // pointer.
    unsigned char* date = nullptr;
    unsigned char* number = nullptr;

    CPDate GetDate() const
    {
        CPDate value = 0;
        std::memcpy(&value, date, sizeof value);
        return value;
    }
    // Const here covers the pointers and not what they point to: this writes into the header that
    // FieldsOf was given.
    void SetDate(CPDate value) const { std::memcpy(date, &value, sizeof value); }
};

KindFields FieldsOf(FactureHeader& header, EtatFacture etat)
{
    // The date is reached by its byte offset because a CPDate pointer to a packed member could be
    // misaligned.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&header);
    switch (etat) {
        case kEtatDevis: return {bytes + offsetof(FactureHeader, date_devis), header.no_devis};
        case kEtatBonLivraison: return {bytes + offsetof(FactureHeader, date_bl), header.no_bl};
        case kEtatFacture: return {bytes + offsetof(FactureHeader, date), header.numero};
        default: return {};
    }
}

}  // namespace

// Asks the counter of the given kind for its next number. With take false the number is a
// proposal, which ShowKind and DateLeft display; with take true, from ReserveNumber, it is taken
// for good. Kinds other than quote and delivery note fall to the invoice counter, so callers
// filter out kind 0 beforehand.
void ORVFactureDialogClass::NextNumber(EtatFacture etat, CPDate date, bool take, long* counter, unsigned char* number)
{
    unsigned char text[256] = {0};
    switch (etat) {
        case kEtatDevis: prefs.GetNextNoDevis(counter, date, text, take); break;
        case kEtatBonLivraison: prefs.GetNextNoBL(counter, date, text, take); break;
        default: prefs.GetNextNoFacture(counter, date, text, take); break;
    }
    CopyText(text, number, kNumeroLength);
}

// Saves the date and number on display into the header fields of the kind being left. It has to
// run while the items still show that kind, before ShowKind overwrites them.
void ORVFactureDialogClass::StoreKind(EtatFacture etat)
{
    const KindFields fields = FieldsOf(facture.header, etat);
    if (!fields.date)
        return;
    fields.SetDate(dateItem.GetDate(false));
    // A number only proposed is never stored.
    unsigned char text[256];
    // Leaving the field empty makes ShowKind ask for a fresh proposal when this kind is shown
    // again.
    CopyText(autoNumero ? kEmpty : numeroItem.GetText(text), fields.number, kNumeroLength);
}

void ORVFactureDialogClass::ShowKind(EtatFacture etat)
{
    const KindFields fields = FieldsOf(facture.header, etat);
    if (!fields.date)
        return;
    // Today's date goes into the header as well as the item, so merely looking at a kind gives it
    // a date. GetFacture clears the dates of the later kinds for that reason.
    if (fields.GetDate() == 0)
        fields.SetDate(CPGetDate());
    unsigned char text[256];
    // The title depends on the kind alone: a delivery note gets text 25 even when it has no
    // delivery address of its own.
    addressTitleItem.SetText(CPStrGet(kDialogTexts, etat == kEtatBonLivraison ? 25 : 24, text));
    dateItem.SetDate(fields.GetDate());
    // Each kind decides for itself: a stored number is shown as it stands,
    // never replaced by a proposal carried over from another kind.
    autoNumero = fields.number[0] == 0;
    if (autoNumero) {
        // reservedNo and autoNumeroText keep the counter and the text of this proposal.
        // ReserveNumber compares both later, to tell a typed number from a proposed one and to
        // notice that the counter has moved on.
        NextNumber(etat, fields.GetDate(), false, &reservedNo, autoNumeroText);
        numeroItem.SetText(autoNumeroText);
    } else {
        numeroItem.SetText(fields.number);
    }
}

// Moves the shared items from one kind or address to another. Kind 0 stands for no document on
// display: entering it saves the items and shows nothing, and leaving it shows the new kind
// without saving. Callers use that pair of calls to change facture in between.
void ORVFactureDialogClass::StateAndLivraisonChanged(EtatFacture etat, EtatDevis devis, bool livraison)
{
    // The old state is kept aside since it decides which address the items hold, while the new
    // state decides which one is shown.
    const EtatFacture cur = curEtat;
    const bool curL = curHasLivraison;
    if (etat != cur) {
        StoreKind(cur);
        ShowKind(etat);
    }
    if (etat != cur || livraison != curL) {
        // The items show the delivery address just for a delivery note that has one, otherwise the
        // billing address. Example: unticking the box on a delivery note reads the items into
        // livraison, then shows facturation. From kind 0 nothing is read, because the items belong
        // to no document.
        if (cur == kEtatBonLivraison && curL)
            ReadAddress(&facture.livraison);
        else if (cur > 0)
            ReadAddress(&facture.facturation);
        if (etat == kEtatBonLivraison && livraison) {
            // An address still empty starts as a copy of the other one, so the user does not face
            // blank fields. The copy goes into facture and is kept.
            if (facture.livraison.IsEmpty() && !facture.facturation.IsEmpty())
                facture.livraison = facture.facturation;
            ShowAddress(facture.livraison);
        } else if (etat > 0) {
            if (facture.facturation.IsEmpty() && !facture.livraison.IsEmpty())
                facture.facturation = facture.livraison;
            ShowAddress(facture.facturation);
        }
    }
    livraisonItem.SetValue(livraison);
    SetEtatAndAvancement(etat, devis);
    // Set last, once the items really show this kind and address; the next call trusts these
    // values to decide where the items are saved.
    curEtat = etat;
    curEtatDevis = devis;
    curHasLivraison = livraison;
}

// Filling and reading ----------------------------------------------------------

void ORVFactureDialogClass::SetFacture(Facture& record, bool isNew)
{
    // Editing happens on this copy, so the caller's record stays as it was until GetFacture hands
    // a result out.
    facture = record;
    FactureHeader& header = facture.header;
    // Has to be settled before ComputeTotals, which works on this same record.
    if (header.regimeTva == 0)
        header.regimeTva = prefs.GetRegimeTVA();
    ComputeTotals();
    lastTotalTTC = header.total_ttc;
    lignesItem.RemoveRows();
    for (unsigned int i = 1; i <= facture.lignes.GetNumItems(); ++i)
        lignesItem.AddRow(nullptr, 0);
    selectedLine = -1;
    ClearEdit();
    libelleItem.SetText(header.libelle);
    referenceItem.SetText(header.reference);

    // Taken from the record itself, before the call below can fill an empty address from the other
    // one. UpdateClient compares with these to find out whether the user changed an address.
    initFacturation = record.facturation;
    initHasLivraison = record.header.hasLivraison != 0;
    initLivraison = record.livraison;

    // Kind 0 keeps the next call from saving what the items still show, perhaps from an earlier
    // document, into the new one.
    curEtat = 0;
    curHasLivraison = false;
    StateAndLivraisonChanged(header.etat, header.etatDevis, header.hasLivraison != 0);

    // A customer the set no longer holds leaves the document without one;
    // its addresses stay as the record gives them.
    clientID = 0;
    client = UserTiers();
    // clientID is set after the card has been read, so a non-zero clientID goes with a filled
    // client.
    if (header.client != 0 && tiersSet->ResourceExists(header.client) && ReadClient(header.client, &client))
        clientID = header.client;
    clientItem.SetValue(clientID);

    const unsigned char* comments[4] = {facture.extra.commentaire1, facture.extra.commentaire2,
                                        facture.extra.commentaire3, facture.extra.commentaire4};
    for (int i = 0; i < 4; ++i)
        commentItems[i]->SetText(comments[i]);
    niiItem.SetText(facture.extra.nii);
    SetModaliteReglement(header.modalite);
    echeanceItem.SetDate(header.echeance);
    soldeItem.SetNum(header.solde);
    relancesItem.SetLong(header.relances);
    createOpItem.SetValue(header.operation != 0);

    moisItem.SetValue(static_cast<short>(isNew ? CPGetCurrentMonth() : header.mois));
    modeItem.SetValue(header.mode);
    // A new document takes the default account, from preferences read afresh. This has to come
    // before the account item is set below from header.compte.
    if (isNew) {
        ORVUserFacturesPrefs current;
        prefs.GetPrefs(&current);
        header.compte = current.defaultCompte;
        header.prevu = true;
    }

    unsigned char dates[256] = {0};
    unsigned char text[256];
    for (CPDate date : {header.relance1, header.relance2, header.relance3}) {
        if (date == 0)
            continue;
        // The separator goes in front of a date when one is already there, so a missing reminder
        // leaves no gap: with the first and third set, the text is two dates with one " - "
        // between them.
        if (dates[0] != 0)
            CPStrConcat(dates, CPUtf8ToPString(" - ", text));
        CPStrConcat(dates, CPDateToStr(date, text));
    }
    datesRelancesItem.SetText(dates);

    short position = 0;
    if (header.compte == 0) {
        compteItem.SetValue(0);
    } else if (prefs.GetCompteIndex(header.compte, &position)) {
        compteItem.SetValue(header.compte);
        if (header.operation != 0)
            createOpItem.SetTitle(CPStrGet(kDialogTexts, 27, text));
    } else if (header.operation != 0) {
        CPAlertDialog(kDialogTexts, 26);
    } else {
        compteItem.SetValue(0);
    }

    addReglementItem.SetValue(false);
    // Runs once the date, the terms and the due date are in their items, as it reads all three.
    UpdateEcheance();
    dateItem.SelectAllText();
}

// Settles the number of the document when it is saved. The header must already hold the date of
// this kind, since the number is asked for that date; GetFacture sees to it by moving to kind 0
// first.
void ORVFactureDialogClass::ReserveNumber(EtatFacture etat)
{
    const KindFields fields = FieldsOf(facture.header, etat);
    if (!fields.date)
        return;
    unsigned char shown[256];
    numeroItem.GetText(shown);
    // A number that differs from the proposal was typed by the user: it is stored as it stands and
    // no counter is moved.
    if (!(autoNumero && CPStrEqual(shown, autoNumeroText, false))) {
        CopyText(shown, fields.number, kNumeroLength);
        return;
    }
    long counter = 0;
    NumeroFacture reserved = {};
    NextNumber(etat, fields.GetDate(), true, &counter, reserved);
    numeroItem.SetText(reserved);
    // Example: the proposal came with counter 12 and the reservation returns 13, so the user is
    // told that the number has changed. With reservedNo at 0 there is nothing to compare. Kinds
    // outside the table returned at the top, so etat - 1 is a valid index.
    if (reservedNo != 0 && counter != reservedNo) {
        unsigned char text[256];
        CPAlertDialog(CPUtf8ToPString(kNumberChangedAlerts[etat - 1], text));
    }
    // From here on the number counts as fixed, so a second save of the same document keeps it
    // instead of taking another.
    autoNumero = false;
    reservedNo = counter;
    CopyText(reserved, fields.number, kNumeroLength);
}

void ORVFactureDialogClass::DateLeft()
{
    // The due date is counted from the date just left, so it is brought up to date first.
    UpdateEcheance();
    EtatFacture etat = 0;
    EtatDevis devis = 0;
    GetEtatAndAvancement(&etat, &devis);
    if (etat == 0)
        etat = curEtat;
    const CPDate date = dateItem.GetDate(false);
    // The number is asked for a given date, so a proposal is asked for again when the date may
    // have changed. A number that is already fixed is left alone.
    if (autoNumero && etat >= kEtatDevis && etat <= kEtatFacture) {
        long counter = 0;
        // The new proposal replaces autoNumeroText as well as the item, otherwise ReserveNumber
        // would take the text shown for a typed number.
        NextNumber(etat, date, false, &counter, autoNumeroText);
        numeroItem.SetText(autoNumeroText);
        if (counter != reservedNo) {
            unsigned char text[256];
            CPAlertDialog(CPUtf8ToPString(kNumberChangedAlerts[etat - 1], text));
            reservedNo = counter;
        }
    }
    // The month follows the date for invoices alone; quotes and delivery notes keep the month
    // chosen.
    if (etat == kEtatFacture && date != 0)
        moisItem.SetValue(static_cast<short>(CPGetMonth(date)));
}

// Reads the items into the working copy, reserves the number and copies the result to out, which
// may be null. With keepEditing the dialog goes on showing the document; without it, the state
// stays at kind 0.
void ORVFactureDialogClass::GetFacture(Facture* out, bool isNew, bool keepEditing)
{
    FactureHeader& header = facture.header;
    EtatFacture etat = 0;
    EtatDevis devis = 0;
    GetEtatAndAvancement(&etat, &devis);
    if (etat == 0) {
        // Item 3 on no kind: the kind shown stands.
        etat = curEtat;
        devis = curEtatDevis;
    } else if (etat != curEtat) {
        // A kind chosen but not shown yet is shown first, so that the number
        // read and reserved is that kind's own.
        StateAndLivraisonChanged(etat, devis, livraisonItem.GetValue());
    }
    unsigned char text[256];
    CopyText(libelleItem.GetText(text), header.libelle, kLibelleLength);
    header.client = clientItem.GetValue();
    CopyText(referenceItem.GetText(text), header.reference, sizeof(ReferenceFacture) - 1);
    header.etat = etat;
    header.etatDevis = devis;
    header.hasLivraison = livraisonItem.GetValue();

    // Moving to kind 0 saves the date and address on display into facture, and the reservation
    // below needs that date. The number item keeps its text, because kind 0 shows nothing, so
    // ReserveNumber can still read it.
    StateAndLivraisonChanged(0, 0, header.hasLivraison != 0);
    try {
        ReserveNumber(etat);
    } catch (...) {
        // Nothing was reserved: the items show the document again as it was.
        StateAndLivraisonChanged(etat, devis, header.hasLivraison != 0);
        throw;
    }
    // A document does not keep the date and number of kinds beyond its own. A quote loses those of
    // the delivery note and the invoice, a delivery note those of the invoice, and an invoice
    // keeps the earlier ones. This also drops dates that ShowKind filled in when the user just
    // looked at a later kind.
    if (etat == kEtatDevis) {
        header.date_bl = 0;
        header.no_bl[0] = 0;
    }
    if (etat == kEtatDevis || etat == kEtatBonLivraison) {
        header.date = 0;
        header.numero[0] = 0;
    }

    unsigned char* comments[4] = {facture.extra.commentaire1, facture.extra.commentaire2, facture.extra.commentaire3,
                                  facture.extra.commentaire4};
    for (int i = 0; i < 4; ++i)
        CopyText(commentItems[i]->GetText(text), comments[i], sizeof(CommentaireFacture) - 1);
    CopyText(niiItem.GetText(text), facture.extra.nii, sizeof(CodeNII) - 1);
    header.modalite = GetModaliteReglement();
    header.echeance = echeanceItem.GetDate(false);
    header.solde = soldeItem.GetNum();
    header.relances = static_cast<short>(relancesItem.GetLong());
    header.mois = static_cast<CPMonth>(moisItem.GetValue());
    header.mode = modeItem.GetValue();
    header.prevu = true;

    // The totals come first, as the next line tests total_ttc.
    ComputeTotals();
    // A negative total, a credit note, counts as settled whatever its balance. Otherwise the
    // balance must lie within the tolerance: 0.00005 is settled, 0.01 is not.
    header.soldee = header.total_ttc < 0 || ORVFactureNearZero(header.solde);

    if (isNew && !keepEditing) {
        // Read again: the reservation above has just moved a counter.
        ORVUserFacturesPrefs current;
        prefs.GetPrefs(&current);
        // The account becomes the new default when an operation is to be booked; otherwise the
        // default stays as just read.
        if (createOpItem.GetValue())
            current.defaultCompte = compteItem.GetValue();
        prefs.SetPrefs(current);
    }
    // The state has been at kind 0 since the saving above. Without this call, later edits would
    // not be saved on a change of kind, and the items would not follow the record.
    if (keepEditing)
        StateAndLivraisonChanged(header.etat, header.etatDevis, header.hasLivraison != 0);
    if (out)
        *out = facture;
}

// Reads the user's choices straight from the items and leaves facture alone. The account and the
// amount are passed on whether or not bookOperation and addReglement are set.
void ORVFactureDialogClass::GetAction(ORVFactureDialogAction* action)
{
    action->bookOperation = createOpItem.GetValue();
    action->compte = compteItem.GetValue();
    action->opPrevu = true;
    action->filled = true;
    action->addReglement = addReglementItem.GetValue();
    action->payBalance = reglementSoldeItem.GetValue();
    action->reglementAmount = montantItem.GetNum();
}

// Label ------------------------------------------------------------------------

unsigned char* ORVFactureDialogClass::GetLibelleAuto(unsigned char* out)
{
    // Builds the label as kind name, " - " and customer name; either part may be missing, and then
    // the separator is too. out needs room for 256 bytes, as the texts are joined up to 255
    // characters.
    EtatFacture etat = 0;
    EtatDevis devis = 0;
    GetEtatAndAvancement(&etat, &devis);
    short entry = 0;
    if (etat == kEtatDevis) {
        entry = 1;
    } else if (etat == kEtatBonLivraison) {
        entry = 9;
    } else if (etat == kEtatFacture) {
        // The balance item decides here, not the total: an invoice with a negative balance is
        // named as a credit note.
        if (soldeItem.GetNum() >= 0) {
            entry = 11;
        } else {
            // A credit note: of goods returned (negative quantities) or of
            // money (negative prices), or both.
            bool returned = false;
            bool refunded = false;
            for (unsigned int i = 1; i <= facture.lignes.GetNumItems(); ++i) {
                LigneFacture line;
                facture.lignes.GetArrayItem(i, &line);
                // A line counts when exactly one of its factors is negative. Minus 2 at 10 is
                // goods returned, 1 at minus 5 is money refunded; minus 2 at minus 5 is neither,
                // and so is a line with a zero factor.
                returned = returned || (line.quantity < 0 && line.pu > 0);
                refunded = refunded || (line.pu < 0 && line.quantity > 0);
            }
            // Returned goods alone give entry 15, refunded money alone 17; both together, or
            // neither, give 13.
            entry = returned && !refunded ? 15 : refunded && !returned ? 17 : 13;
        }
    }
    out[0] = 0;
    if (entry != 0)
        CPStrGet(kKindNames, entry, out);

    const short id = clientItem.GetValue();
    if (id == 0 || !tiersSet->ResourceExists(id))
        return out;
    unsigned char name[256] = {0};
    if (client.generique) {
        unsigned char societe[256];
        unsigned char nom[256];
        // A generic card is no one's name, so the first text that is not empty wins: company then
        // name on the card, then company and name in the address items. If the four are empty, the
        // name of the card in the set is used, as for an ordinary customer.
        const unsigned char* candidates[4] = {client.facturation.societe, client.facturation.nom,
                                              addressItems[0]->GetText(societe), addressItems[2]->GetText(nom)};
        for (const unsigned char* candidate : candidates)
            if (candidate[0] != 0) {
                CPStrCopy(candidate, name);
                break;
            }
    }
    if (name[0] == 0)
        tiersSet->GetResourceName(id, name);
    unsigned char separator[8];
    if (out[0] != 0)
        CPStrConcat(out, CPUtf8ToPString(" - ", separator), 255);
    CPStrConcat(out, name, 255);
    return out;
}

bool ORVFactureDialogClass::UpdateLibelle()
{
    unsigned char shown[256];
    libelleItem.GetText(shown);
    // A label that no longer equals the last automatic one was typed by the user and is left as it
    // is.
    if (!CPStrEqual(shown, lastLibelleAuto, true))
        return false;
    unsigned char fresh[256];
    GetLibelleAuto(fresh);
    if (CPStrEqual(fresh, lastLibelleAuto, true))
        return false;
    CopyText(fresh, lastLibelleAuto, kLibelleLength);
    // The item gets the cut text just kept, so the comparison at the next call finds the two
    // equal. True tells the caller that the label on display has changed.
    libelleItem.SetText(lastLibelleAuto);
    return true;
}

// Payment terms ----------------------------------------------------------------

void ORVFactureDialogClass::SetModaliteReglement(ModaliteReglement modalite)
{
    // Terms never set count as entry 1. A value that is not in the table leaves the menu as it
    // was.
    if (modalite == 0) {
        modaliteItem.SetValue(1);
        return;
    }
    for (short entry = 1; entry <= kModalitesCount; ++entry)
        if (kModalites[entry - 1] == modalite) {
            modaliteItem.SetValue(entry);
            return;
        }
}

ModaliteReglement ORVFactureDialogClass::GetModaliteReglement()
{
    const short entry = modaliteItem.GetValue();
    // The reverse of SetModaliteReglement: entry 6 gives 15 and entry 7 gives 6. An entry outside
    // the table gives 1, the value that accepts a typed due date.
    return entry >= 1 && entry <= kModalitesCount ? kModalites[entry - 1] : 1;
}

void ORVFactureDialogClass::UpdateEcheance()
{
    EtatFacture etat = 0;
    EtatDevis devis = 0;
    GetEtatAndAvancement(&etat, &devis);
    const FactureHeader& header = facture.header;
    // For an invoice the date comes from the item, since the header receives it only when the kind
    // is left or the document saved. Other kinds use the invoice date in the header, then the
    // delivery-note date.
    CPDate base = etat == kEtatFacture ? dateItem.GetDate(false) : header.date;
    if (base == 0)
        base = header.date_bl;
    // A document with neither an invoice nor a delivery-note date counts
    // from its own date.
    if (base == 0)
        base = dateItem.GetDate(false);
    if (base == 0)
        return;

    const ModaliteReglement modalite = GetModaliteReglement();
    short months = 0;
    enum class Rule { kBase, kTyped, kMonths, kEndOfMonth, kTenth, kDays } rule = Rule::kBase;
    // Values 3 to 11 go in threes, for one, two and three months: a plain offset, the end of the
    // month, the tenth. Value 7 gives (7 - 1) / 3 = 2 months, end of month; value 5 gives (5 - 2)
    // / 3 = 1 month, on the tenth. Value 15 is 45 days, 1 leaves the date to the user, and the
    // rest fall due on the base date.
    switch (modalite) {
        case 1: rule = Rule::kTyped; break;
        case 3: case 6: case 9: rule = Rule::kMonths, months = static_cast<short>((modalite) / 3); break;
        case 4: case 7: case 10: rule = Rule::kEndOfMonth, months = static_cast<short>((modalite - 1) / 3); break;
        case 5: case 8: case 11: rule = Rule::kTenth, months = static_cast<short>((modalite - 2) / 3); break;
        case 15: rule = Rule::kDays; break;
        default: rule = Rule::kBase; break;
    }
    CPDate due = base;
    try {
        switch (rule) {
            case Rule::kTyped:
                // A due date the user has given is kept; an empty one starts at the base date.
                if (echeanceItem.GetDate(false) != 0)
                    return;
                break;
            case Rule::kBase: break;
            case Rule::kMonths: due = DateOffset(base, months, kUnitMonth); break;
            case Rule::kDays: due = DateOffset(base, 45, kUnitDay); break;
            case Rule::kEndOfMonth: {
                ORVCalendarDay day = ORVCalendarDay::Of(DateOffset(base, months, kUnitMonth));
                // The last day is found as the day before the first of the next month. From 15
                // January with one month: 15 February, 1 February, 1 March, then the last of
                // February, leap year or not. Going to day 1 first avoids adding a month to a
                // 31st.
                day.day = 1;
                due = day.PlusMonths(1).PlusDays(-1).AtNoon();
                break;
            }
            case Rule::kTenth: {
                ORVCalendarDay day = ORVCalendarDay::Of(DateOffset(base, months, kUnitMonth));
                // The due date is the first tenth on or after the offset date. With one month, 5
                // January leads to 5 February and so to 10 February, while 15 January leads to 15
                // February and so to 10 March. A date on the 10th stays.
                if (day.day > 10) {
                    day.day = 1;
                    day = day.PlusMonths(1);
                }
                day.day = 10;
                due = day.AtNoon();
                break;
            }
        }
    } catch (const CPDateOutOfRange&) {
        // No due date past the dates a record holds: item 63 keeps its own.
        return;
    }
    echeanceItem.SetDate(due);
}

// Customer ---------------------------------------------------------------------

void ORVFactureDialogClass::ClientChanged(short id, bool justCreated)
{
    CPResourceSet& links = prefs.GetExternLinks();
    EtatFacture etat = 0;
    EtatDevis devis = 0;
    // Read before showClient goes through kind 0; both of its runs return to this kind.
    GetEtatAndAvancement(&etat, &devis);
    clientID = id;
    // Choosing no customer leaves the addresses of the document as they are.
    if (id == 0)
        return;
    client = UserTiers();
    if (!ReadClient(id, &client)) {
        clientID = 0;
        return;
    }

    unsigned char name[256];
    unsigned char text[256];
    if (client.generique) {
        // A generic customer stands for the contacts of an address book.
        short linkID = client.directoryID;
        // A generic card may name its address book. If it names none the user chooses one, and a
        // cancelled choice leaves 0, so the card's own addresses are used.
        if (linkID == 0) {
            Point where = prefs.GetEnumerationPos();
            if (!CPChooseResource(CPStrGet(kAddressBookTexts, 13, text), links, &linkID, false, &where))
                linkID = 0;
        }
        ORVExternLink link;
        if (linkID != 0 && links.ResourceExists(linkID) && links.ReadResource(linkID, &link, sizeof link)) {
            links.GetResourceName(linkID, name);
            CPStrInsertVar(CPStrGet(kAddressBookTexts, 14, text), 1, name);
            // The chooser fills a copy, from which just the addresses are taken. The other data of
            // the generic card stay in client, and a cancelled choice changes nothing. The card in
            // the set is not written here.
            UserTiers contact = client;
            CPAddressBookCode kind{};
            unsigned char person[256] = {0};
            unsigned char company[256] = {0};
            if (ORVProChooseTiersInAddressBook(prefs, link, name, text, &kind, person, company, &contact)) {
                client.facturation = contact.facturation;
                client.hasLivraison = contact.hasLivraison;
                client.livraison = contact.livraison;
            }
        }
    }

    auto showClient = [&] {
        // Going to kind 0 first makes the order work: the items' old address is saved now and then
        // overwritten by the customer's. Were the customer's addresses put in first, the next
        // change of state would read the old items over them.
        StateAndLivraisonChanged(0, 0, false);
        facture.header.hasLivraison = client.hasLivraison;
        facture.facturation = ClientBilling();
        facture.livraison = client.livraison;
        StateAndLivraisonChanged(etat, devis, client.hasLivraison != 0);
    };
    showClient();

    ORVExternLink link;
    // A card just created, or one without a readable link to an address book, has nothing to be
    // refreshed from.
    if (justCreated || client.externLinkID == 0 || !links.ResourceExists(client.externLinkID) ||
        !links.ReadResource(client.externLinkID, &link, sizeof link))
        return;
    links.GetResourceName(client.externLinkID, name);
    if (!CPYesOrNotDialog(CPStrInsertVar(CPStrGet(kAddressBookTexts, 9, text), 1, name)))
        return;
    unsigned char person[256] = {0};
    unsigned char company[256] = {0};
    client.GetPersonExternID(prefs.GetExternIDs(), person);
    client.GetCompanyExternID(prefs.GetExternIDs(), company);
    if (ORVProGetTiersFromAddressBook(link, name, person, company, &client)) {
        // The refreshed card is written back to the set, then shown again so that the document
        // takes the new addresses too.
        tiersSet->SetResource(clientID, &client, sizeof client);
        showClient();
    } else {
        CPAlertDialog(kAddressBookTexts, 10);
    }
}

FactureAddress ORVFactureDialogClass::ClientBilling()
{
    unsigned char name[256] = {0};
    // The card's name goes along for the billing address. Without a customer it is empty, and the
    // lookup of a missing id is avoided.
    if (clientID != 0 && tiersSet->ResourceExists(clientID))
        tiersSet->GetResourceName(clientID, name);
    return ORVBillingAddressOf(client, name);
}

void ORVFactureDialogClass::UpdateClient()
{
    // The card is read again so that the comparisons below use what the set holds now, not the
    // addresses ClientChanged may have put in client. A generic card stands for many contacts and
    // does not take over one document's data.
    if (clientID == 0 || !ReadClient(clientID, &client) || client.generique)
        return;
    bool changed = false;
    // A card without an address gave the document its names: taking them
    // as they came is no change of the card's address.
    if (!(facture.facturation == initFacturation) && !(facture.facturation == client.facturation) &&
        !(facture.facturation == ClientBilling()) && CPYesOrNotDialog(kDialogTexts, 28)) {
        client.facturation = facture.facturation;
        changed = true;
    }
    const bool hasLivraison = facture.header.hasLivraison != 0;
    // The question is asked when two things hold: the delivery data differ from those the document
    // opened with, and they differ from the card. The dialog comes last in the condition, so the
    // user is not asked about a change that is already on the card.
    if ((hasLivraison != initHasLivraison || !(facture.livraison == initLivraison)) &&
        ((client.hasLivraison != 0) != hasLivraison || !(client.livraison == facture.livraison)) &&
        CPYesOrNotDialog(kDialogTexts, 29)) {
        client.hasLivraison = facture.header.hasLivraison;
        client.livraison = facture.livraison;
        changed = true;
    }
    // One common discount: every article line carries the same one.
    bool common = false;
    double remise = 0;
    for (unsigned int i = 1; i <= facture.lignes.GetNumItems(); ++i) {
        LigneFacture line;
        facture.lignes.GetArrayItem(i, &line);
        if (line.article == 0)
            continue;
        // The first article line sets the rate to compare with, and lines without an article do
        // not count. Rates of 10 and 10 are common; 10 and 5 end the search with none, as does a
        // document without article lines.
        if (!common) {
            common = true;
            remise = line.remise;
        } else if (std::fabs(line.remise - remise) >= kFactureAmountTolerance) {
            common = false;
            break;
        }
    }
    if (common && std::fabs(remise - client.remise) >= kFactureAmountTolerance && CPYesOrNotDialog(kDialogTexts, 30)) {
        // The card holds a whole number, so the fraction is cut off: 12.5 is stored as 12.
        client.remise = static_cast<short>(std::trunc(remise));
        changed = true;
    }
    // Without an accepted change the card is not written, and the address book below is not
    // offered either.
    if (!changed)
        return;
    tiersSet->SetResource(clientID, &client, sizeof client);

    CPResourceSet& links = prefs.GetExternLinks();
    ORVExternLink link;
    if (client.externLinkID == 0 || !links.ResourceExists(client.externLinkID) ||
        !links.ReadResource(client.externLinkID, &link, sizeof link))
        return;
    unsigned char name[256];
    unsigned char text[256];
    links.GetResourceName(client.externLinkID, name);
    // Updating the linked address book is a question of its own: the card in the set is already
    // saved, whatever the answer.
    if (!CPYesOrNotDialog(CPStrInsertVar(CPStrGet(kAddressBookTexts, 2, text), 1, name)))
        return;
    unsigned char person[256] = {0};
    unsigned char company[256] = {0};
    client.GetPersonExternID(prefs.GetExternIDs(), person);
    client.GetCompanyExternID(prefs.GetExternIDs(), company);
    ORVProModifyTiersInAddressBook(client, link, name, person, company);
}
