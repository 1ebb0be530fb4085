/*
 * Downloads the shop's orders page after page and books each one in the group, either as an
 * invoice or as an operation in one of two accounts. DownloadDIVUData drives the loop: it finds or
 * makes the records that bookings refer to, builds a request from settings->divuIndex, has the
 * page read by ORVReadDIVUPage and books its orders. divuIndex is the shared state that holds it
 * together: it is the number of the next order wanted, moves on with each booking and makes the
 * next request start after what is already stored. Texts that hold the service key are overwritten
 * after use.
 */
#include "app/business/invoicing/ORVProSitesMarchands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/business/invoicing/ORVProDIVUOrders.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/records/ORVFactureDialogAction.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserSiteMarchand.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPDownload.h"

namespace {

// The longest text a Pascal string can hold, which is the form CPDownloadURL is given.
constexpr std::size_t kDivuAddressLength = 255;
constexpr ModaliteReglement kDivuSoldee = 14;       // "Soldée"
constexpr ModaliteReglement kDivuAReception = 2;    // "À réception de facture"
constexpr DeviseCode kDivuUSD = ORVDeviseCode("USD");
// Amounts are floating-point numbers, so anything nearer to zero than this counts as zero and gets
// no line.
constexpr double kDivuZero = 0.0001;

void DivuAlert(const char* utf8)
{
    // For messages written in this source, which are UTF-8 and must be converted before they are
    // shown.
    unsigned char text[256];
    CPAlertDialog(CPUtf8ToPString(utf8, text));
}

void DivuAlertBytes(const std::string& macRoman)
{
    // For texts that are Mac Roman already, such as a page's fault; passing them through DivuAlert
    // would convert them a second time and spoil the accents.
    unsigned char text[256];
    CPAlertDialog(CPSetPascalBytes(text, macRoman));
}

void DivuDownloadFailed()
{
    DivuAlert("Impossible de télécharger les dernières ventes du site DIVU.");
}

// A text cut to the `Field`'s capacity.
template <std::size_t N>
void DivuSet(unsigned char (&field)[N], const std::string& bytes)
{
    // The first byte of the field is the length, which leaves N - 1 for the text.
    CPSetPascalBytes(field, bytes, N - 1);
}

// The first record of `names` found in the set, else one made as `made`
// under `madeName`, with a new id of the set.
template <class T>
short DivuFindOrMake(CPResourceSet& set, std::initializer_list<const char*> names, const char* madeName,
                     const T& made)
{
    // ReadResource needs a place for the record, but only the id is wanted; a record that is found
    // is used as it stands, and `made` plays no part.
    auto buffer = std::make_unique<T>();
    unsigned char name[256];
    // The order of `names` is the order of preference: a later name is tried only when the earlier
    // ones are not in the set.
    for (const char* candidate : names) {
        short id = 0;
        // Id 0 stands for "no record" throughout this code, so it is never returned as a find.
        if (set.ReadResource(CPUtf8ToPString(candidate, name), &id, buffer.get(), sizeof(T)) && id != 0)
            return id;
    }
    const short id = set.GetUniqueID();
    set.AddResource(id, CPUtf8ToPString(madeName, name), &made, sizeof(T), nullptr);
    return id;
}

// The key as a query value: every byte of its UTF-8 but the unreserved
// characters written %XX, so that "&", "=", "#" or a space in it cannot
// change the request.
std::string DivuQueryValue(const unsigned char* key)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string utf8 = CPPStringToUtf8(key);
    std::string encoded;
    for (const char c : utf8) {
        // The unsigned value is needed by std::isalnum, which is undefined for negative arguments,
        // and by the shift. The byte 0xC3 gives the digits C and 3, hence "%C3"; a key "a&b c"
        // becomes "a%26b%20c".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    // This copy of the key is overwritten here; the encoded one is left to the caller to wipe.
    std::fill(utf8.begin(), utf8.end(), '\0');
    return encoded;
}

// Wipes a text that held the key once it is no longer needed.
void DivuWipe(std::string& text)
{
    // The bytes are overwritten first because clear() alone only sets the length to zero.
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// The request of the page from `divuIndex` on; false, nothing built, for
// an address that is not https or would pass 255 characters.
bool DivuRequest(const ORVUserSiteMarchandPrefs& settings, std::string* request)
{
    std::string site = CPPascalBytes(settings.divuWebSite);
    std::string scheme = site.substr(0, 6);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "https:")
        return false;
    // The default address ends with its "/"; the path brings its own.
    if (!site.empty() && site.back() == '/')
        site.pop_back();
    std::string key = DivuQueryValue(settings.divuKey);
    std::string address = site + "/x/orders/list.xml?auth=" + key;
    DivuWipe(key);
    // With an index of 0 no start is sent; with 42 the request ends in "&start=42".
    if (settings.divuIndex > 0)
        address += "&start=" + std::to_string(settings.divuIndex);
    // Checked on the finished address, since the encoding can make the key up to three times as
    // long as its UTF-8 bytes. Cutting the address to fit would send a damaged request.
    if (address.size() > kDivuAddressLength) {
        // On this path the caller gets nothing to wipe. On success the key is in `request`, and
        // wiping it is the caller's job.
        DivuWipe(address);
        return false;
    }
    *request = std::move(address);
    return true;
}

// The booking records of the group, found by name or made.
struct DivuRecords {
    // An id of 0 means not looked up: the three article ids keep it when orders are booked as
    // operations.
    short tiers = 0;
    short ventes = 0;
    short venteArticle = 0;
    short port = 0;
    short portArticle = 0;
    short remise = 0;
    short remiseArticle = 0;
    short paypal = 0;
    short ogone = 0;
};

Categorie DivuCategorie(TypeOfCategorie type)
{
    Categorie categorie;
    categorie.type = type;
    return categorie;
}

Article DivuArticle(const char* reference, short categorie)
{
    Article article;
    unsigned char text[256];
    CPStrCopy(CPUtf8ToPString(reference, text), article.reference, sizeof article.reference - 1);
    // The price stays 0 on the article, as the amount comes from each order.
    article.pu = 0;
    article.categorie = categorie;
    return article;
}

DivuRecords DivuFindRecords(ORVUserPreferences& group, bool factures)
{
    DivuRecords records;
    auto tiers = std::make_unique<UserTiers>();
    // These settings matter only if the customer has to be made; an existing one keeps its own.
    tiers->type = kTiersClient;
    tiers->generique = 1;
    records.tiers = DivuFindOrMake(group.GetTiers(),
                                   {"DIVU", "ÜGAL", "Clients DIVU", "Clients ÜGAL", "Client DIVU", "Client ÜGAL",
                                    "Clients web", "Client web", "Clients site web", "Client site web", "Clients",
                                    "Client", "Clients divers", "Client divers"},
                                   "Clients ÜGAL", *tiers);
    // The categories come before the articles because a new article is given the id of its
    // category.
    records.ventes = DivuFindOrMake(group.GetCategories(),
                                    {"Ventes DIVU", "Ventes web", "Ventes Internet", "Ventes site", "Ventes site web",
                                     "Ventes en ligne", "Ventes", "Vente DIVU", "Vente web", "Vente Internet",
                                     "Vente site", "Vente site web", "Vente en ligne", "Vente"},
                                    "Ventes", DivuCategorie(kCategorieRecette));
    // Articles are used by invoice lines only, so none is made in a group that books operations.
    if (factures)
        records.venteArticle =
            DivuFindOrMake(group.GetArticles(), {"Ventes DIVU", "Vente DIVU", "Ventes ÜGAL", "Vente ÜGAL", "Ventes", "Vente"},
                           "Ventes", DivuArticle("DIVU", records.ventes));
    // One list of names serves both the category and the article, which are looked up in separate
    // sets.
    const std::initializer_list<const char*> port = {"Frais de port", "Frais d'expédition", "Port",
                                                     "Port et emballage", "Port & emballage"};
    records.port = DivuFindOrMake(group.GetCategories(), port, "Frais de port", DivuCategorie(kCategorieDepense));
    if (factures)
        records.portArticle =
            DivuFindOrMake(group.GetArticles(), port, "Frais de port", DivuArticle("PORT", records.port));
    const std::initializer_list<const char*> remise = {"Remise client", "Remise financière", "Remise exceptionnelle",
                                                       "Remise"};
    records.remise = DivuFindOrMake(group.GetCategories(), remise, "Remise", DivuCategorie(kCategorieRecette));
    if (factures)
        records.remiseArticle =
            DivuFindOrMake(group.GetArticles(), remise, "Remise", DivuArticle("REM", records.remise));
    records.paypal = DivuFindOrMake(group.GetModes(), {"Paypal"}, "Paypal", Mode());
    records.ogone = DivuFindOrMake(group.GetModes(), {"Ogone", "TPE", "TPE Virtual"}, "Ogone", Mode());
    return records;
}

short DivuMode(const ORVDIVUOrder& order, const DivuRecords& records)
{
    switch (order.payment) {
        case ORVDIVUPayment::kPaypal: return records.paypal;
        case ORVDIVUPayment::kOgone: return records.ogone;
        // Other payment types get no mode, and 0 is left as it is by the callers.
        default: return 0;
    }
}

void DivuFillAddress(const ORVDIVUAddress& from, FactureAddress& to)
{
    DivuSet(to.prenom, from.firstname);
    DivuSet(to.nom, from.lastname);
    DivuSet(to.adresse1, from.address);
    // The state has no field of its own here and goes into the second address line.
    DivuSet(to.adresse2, from.state);
    DivuSet(to.cp, from.zip);
    DivuSet(to.ville, from.city);
    DivuSet(to.pays, from.country);
}

// The article of a line's reference: the first of the catalogue with that
// reference (renamed after the line when its name differs), else a new
// one; without a reference, the sales article.
short DivuLineArticle(ORVUserPreferences& group, const DivuRecords& records, const LigneFacture& line)
{
    CPResourceSet& articles = group.GetArticles();
    // Stops before the search, as an empty reference would otherwise match the first article that
    // has none.
    if (line.reference[0] == 0)
        return records.venteArticle;
    // Positions count from 1. Nothing is added inside the loop, so the count holds until it ends.
    const short count = articles.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = articles.GetNthResource(n, false);
        Article article;
        if (!articles.ReadResource(id, &article, sizeof article))
            continue;
        unsigned char reference[256];
        if (!CPStrEqual(ORVReadTextField(article.reference, reference), line.reference, false))
            continue;
        // Starts as an empty string, so that there is a valid name to compare even if none is
        // filled in.
        unsigned char name[256] = {0};
        articles.GetResourceName(id, name);
        // A line without a label leaves the article's name alone.
        if (line.libelle[0] != 0 && !CPStrEqual(name, line.libelle, true)) {
            unsigned char label[256];
            articles.SetResourceName(id, CPStrCopy(line.libelle, label));
        }
        return id;
    }
    // The new article takes the line's price and the sales category. A later line with the same
    // reference finds it in the search above, so one reference does not give two new articles.
    Article article;
    CPStrCopy(line.reference, article.reference, sizeof article.reference - 1);
    article.pu = line.pu;
    article.categorie = records.ventes;
    unsigned char name[256];
    // An article needs a name to be listed under; the reference, known not to be empty here,
    // serves when the line has no label.
    CPStrCopy(line.libelle[0] != 0 ? line.libelle : line.reference, name);
    const short id = articles.GetUniqueID();
    articles.AddResource(id, name, &article, sizeof article, nullptr);
    return id;
}

LigneFacture DivuLigne(const std::string& label, const unsigned char* reference, double quantity, double pu,
                       short article)
{
    LigneFacture line;
    DivuSet(line.libelle, label);
    CPStrCopy(reference, line.reference, sizeof line.reference - 1);
    line.quantity = quantity;
    line.pu = pu;
    // Lines carry no VAT rate; the VAT amounts of the page are not kept by the reader either.
    line.tauxTVA = 0;
    line.article = article;
    return line;
}

std::string DivuUtf8ToBytes(const char* utf8)
{
    unsigned char text[256];
    return CPPascalBytes(CPUtf8ToPString(utf8, text));
}

// The order as an invoice; the next order moves on once it is stored, so
// that an invoice whose payment could not be booked is not imported twice.
void DivuBookFacture(ORVUserPreferences& group, const DivuRecords& records, ORVUserFactures* window,
                     ORVUserSiteMarchandPrefs& settings, const ORVDIVUOrder& order)
{
    // The invoice is filled completely, with its lines, header and totals, before AddFacture
    // stores it; the payment is booked afterwards on the stored invoice.
    Facture facture(&group.AsUserDocument());
    FactureHeader& header = facture.header;
    DivuFillAddress(order.billto, facture.facturation);
    if (order.hasShipto) {
        DivuFillAddress(order.shipto, facture.livraison);
        header.hasLivraison = 1;
    }
    for (const ORVDIVULine& read : order.lines) {
        // A line without a price is left out, and no article is looked up or made for it.
        if (std::abs(read.unitPrice) < kDivuZero)
            continue;
        unsigned char reference[256];
        // Cut to the length an article's reference can hold, so that a long one is compared with
        // the catalogue in the same form in which it would be stored.
        CPSetPascalBytes(reference, read.reference, sizeof(ReferenceArticle) - 1);
        // The article is 0 for now: DivuLineArticle needs the line's reference, label and price to
        // find or make the right one.
        LigneFacture line = DivuLigne(read.name, reference, read.quantity, read.unitPrice, 0);
        line.article = DivuLineArticle(group, records, line);
        // A line that came without a reference takes over the one of the sales article.
        if (line.article == records.venteArticle && reference[0] == 0) {
            Article article;
            if (group.GetArticles().ReadResource(line.article, &article, sizeof article))
                CPStrCopy(article.reference, line.reference, sizeof line.reference - 1);
        }
        facture.lignes.AddItem(line);
    }
    // Adds shipping or discount as an ordinary line of quantity 1. If its article cannot be read,
    // the line still goes in, with an empty reference.
    const auto special = [&](const char* label, double pu, short id) {
        Article article;
        unsigned char reference[256] = {0};
        if (group.GetArticles().ReadResource(id, &article, sizeof article))
            ORVReadTextField(article.reference, reference);
        facture.lignes.AddItem(DivuLigne(DivuUtf8ToBytes(label), reference, 1, pu, id));
    };
    if (std::abs(order.ship) >= kDivuZero)
        special("Frais de port", order.ship, records.portArticle);
    if (std::abs(order.discount) >= kDivuZero)
        special("Remise", -order.discount, records.remiseArticle);

    DivuSet(header.libelle, DivuUtf8ToBytes("Facture DIVU -") + order.Buyer());
    header.date = order.date;
    header.mois = CPGetMonth(order.date);
    header.client = records.tiers;
    header.etat = kEtatFacture;
    header.modalite = order.paid ? kDivuSoldee : kDivuAReception;
    header.echeance = order.date;
    // The whole total is entered as due even for a paid order; the payment is asked for below
    // through addReglement.
    header.solde = order.Total();
    header.soldee = 0;
    header.compte = 0;
    header.mode = DivuMode(order, records);
    DivuSet(header.numero, order.Numero());
    CPArray_T<FactureTVATotal> totals(5);
    double ht = 0, tva = 0, ttc = 0, eco = 0, cost = 0;
    // Needs all lines in place, shipping and discount included, and must come before AddFacture,
    // since the header is stored with these totals.
    facture.CalculateTotal(&group.AsUserDocument(), group.GetArticles(), group.GetTVAs(), totals, false, &ht, &tva,
                           &ttc, &eco, &cost, group.GetDecimals());
    header.total_ht = ht;
    header.total_tva = tva;
    header.total_ttc = ttc;

    unsigned int position = 0;
    group.AddFacture(facture, &position, false);
    // Moved here and not only in the caller, because an exception from the payment below skips the
    // caller's own update. After order 41 the next one wanted is 42.
    settings.divuIndex = order.id + 1;
    // Without a position there is no stored invoice to update, and without a window nothing to
    // carry out the payment; the invoice then stays as stored.
    if (position == 0 || !window)
        return;
    ORVFactureDialogAction action(facture);
    action.bookOperation = true;
    // Anything that is not Paypal goes to the Ogone account, unknown payment types included.
    action.compte = order.payment == ORVDIVUPayment::kPaypal ? settings.divuComptePaypal : settings.divuCompteOgone;
    action.opPrevu = true;
    action.addReglement = order.paid;
    action.payBalance = true;
    action.reglementAmount = 0;
    try {
        // Works on `facture` in memory, so the stored copy has to be replaced afterwards, whether
        // the action succeeds or throws.
        window->HandleFactureAction(action, facture, true);
    } catch (...) {
        // What was booked before the refusal is kept with the invoice.
        group.ModifyFacture(position, facture);
        throw;
    }
    group.ModifyFacture(position, facture);
}

// A split line of `op` of `amount` (in the order's currency).
void DivuAddSousOperation(ORVUserPreferences& group, ORVCompte& compte, unsigned int position, const Operation& op,
                          const ORVDIVUOrder& order, const std::string& label, double amount, short categorie)
{
    // Starts from the parent operation; only the fields set below differ from what the constructor
    // takes over.
    SousOperation line(op);
    DivuSet(line.libelle, label);
    line.montant = amount;
    // `amount` is in dollars here: it is kept as the original amount, while `montant` gets its
    // conversion by the group.
    if (order.usd) {
        line.deviseOrigine = kDivuUSD;
        line.montantOrigine = amount;
        line.montant = group.DeviseToMontant(kDivuUSD, amount);
    }
    line.tva = 0;
    line.montantTva = 0;
    // Categories of the group and of the account have separate ids, so the id is translated first.
    // With 0 the line keeps the category it was constructed with.
    if (categorie != 0)
        line.categorie = compte.UserToCompteCategorie(group, categorie, nullptr, true, false);
    unsigned int linePosition = 0;
    compte.AddSousOperation(position, line, &linePosition);
}

void DivuBookOperation(ORVUserPreferences& group, const DivuRecords& records, ORVCompte& compte,
                       const ORVDIVUOrder& order)
{
    // The operation carries the whole total; shipping, discount and articles are then added to it
    // as split lines.
    const double total = order.Total();
    Operation op(compte.AsCompteInterface(), false);
    DivuSet(op.libelle, DivuUtf8ToBytes("Vente DIVU -") + order.Buyer());
    op.date = order.date;
    op.mois = CPGetMonth(order.date);
    op.montant = total;
    if (order.usd) {
        op.deviseOrigine = kDivuUSD;
        op.montantOrigine = total;
        op.montant = group.DeviseToMontant(kDivuUSD, total);
    }
    op.tva = 0;
    op.montantTva = 0;
    // A paid order counts as engaged, an unpaid one only as expected.
    op.status = order.paid ? kOpEngagee : kOpPrevue;
    op.categorie = compte.UserToCompteCategorie(group, records.ventes, nullptr, true, false);
    op.tiers = compte.UserToCompteTiers(group, records.tiers, nullptr, true, false);
    // No mode is set for other payment types, as there is no id to translate.
    if (const short mode = DivuMode(order, records); mode != 0)
        op.mode = compte.UserToCompteMode(group, mode, nullptr, true);
    // Starts as the operation's own date. The mode is an input of the calculation, so this has to
    // come after op.mode is set.
    unsigned int pointe = op.date;
    compte.PointingDates().DateToDatePointe(op.date, op.mode, kMontantCredit, &pointe);
    op.datePointe = pointe;
    DivuSet(op.noPiece, order.Numero());

    unsigned int position = 0;
    // The position received here ties the split lines to the operation and is what the undo below
    // deletes.
    compte.AddOperation(op, &position, false);
    try {
        if (std::abs(order.ship) >= kDivuZero)
            DivuAddSousOperation(group, compte, position, op, order, DivuUtf8ToBytes("Frais de port"), order.ship,
                                 records.port);
        if (std::abs(order.discount) >= kDivuZero)
            DivuAddSousOperation(group, compte, position, op, order, DivuUtf8ToBytes("Remise"), -order.discount,
                                 records.remise);
        // Lines without a price are skipped, as in an invoice. The amount is that of the whole
        // line: 3 at 12.50 gives 37.50. The category 0 leaves it to the parent operation.
        for (const ORVDIVULine& line : order.lines)
            if (std::abs(line.unitPrice) >= kDivuZero)
                DivuAddSousOperation(group, compte, position, op, order, line.name, line.quantity * line.unitPrice, 0);
    } catch (...) {
        // The order goes whole or not at all.
        try {
            // A failure of the deletion is swallowed so that the `throw` after it passes on the
            // first exception, the one that explains why the booking failed.
            compte.DeleteOperation(position);
        } catch (...) {
        }
        throw;
    }
}

// The member account of id `id`, opened when it is not.
ORVCompte* DivuOpenCompte(ORVUserPreferences& group, short id)
{
    // OpenCompte works with the account's position in the group, not its id, hence the
    // translation. Null means that no account is set or that the group does not know it; callers
    // must test for it.
    short position = 0;
    if (id == 0 || !group.GetCompteIndex(id, &position))
        return nullptr;
    return ORVCompteOf(group.OpenCompte(position, false, false));
}

class DivuHandle {
public:
    // Frees the downloaded data on every way out of the loop's turn, returns and exceptions
    // included. An object of this class must not be copied, as both copies would dispose of the
    // same handle.
    ~DivuHandle()
    {
        if (handle)
            CPDisposeHandle(handle);
    }
    // Public because the download writes the handle through its address.
    Handle handle = nullptr;
};

}  // namespace

// Returns true once a page has been booked in full or the service has no orders to give, and false
// when the import is off, cannot start or stops on a bad answer or a failed booking. Orders booked
// before a stop stay booked, with divuIndex moved past them, so calling again goes on from there.
// With `keyTest` it only tries the key: no record is made, no account opened, no order booked and
// no setting changed.
bool ORVProDIVUImport::DownloadDIVUData(ORVUserPreferences& group, ORVUserSiteMarchandPrefs* settings,
                                        ORVUserFactures* window, bool keyTest)
{
    if (!settings || settings->divu == 0)
        return false;
    const bool factures = settings->divuFactures != 0;
    ORVCompte* paypal = nullptr;
    ORVCompte* ogone = nullptr;
    // Accounts are needed only for booking operations. Both must open before anything is
    // downloaded, even if the orders turn out to use just one, so that the import does not stop
    // halfway for want of an account.
    if (!factures && !keyTest) {
        paypal = DivuOpenCompte(group, settings->divuComptePaypal);
        if (!paypal) {
            DivuAlert("Impossible d'ouvrir le compte pour les règlements Paypal.");
            return false;
        }
        ogone = DivuOpenCompte(group, settings->divuCompteOgone);
        if (!ogone) {
            DivuAlert("Impossible d'ouvrir le compte pour les règlements Ogone.");
            return false;
        }
    }
    DivuRecords records;
    if (!keyTest) {
        try {
            // Runs before the download, so missing records are added to the group even when no
            // order follows.
            records = DivuFindRecords(group, factures);
        } catch (...) {
            CPReportCurrentException();
            return false;
        }
    }

    // Becomes true after the first page booked in full. A download that fails on a later page
    // still shows its alert, but the import then answers true for what it has done.
    bool answer = false;
    // Each turn asks for one page from divuIndex on. Starting at 0, a page with orders 5, 6 and 7
    // leaves the index at 8, the next request asks for "start=8", and an empty list ends the loop.
    for (;;) {
        std::string request;
        if (!DivuRequest(*settings, &request)) {
            DivuDownloadFailed();
            return answer;
        }
        unsigned char address[256];
        CPSetPascalBytes(address, request);
        // The key now lives on in `address` alone, which is cleared right after the download.
        DivuWipe(request);
        DivuHandle data;
        const bool fetched = CPDownloadURL(address, &data.handle);
        // Comes before the test of `fetched`, so the key is cleared after a failed download too.
        std::memset(address, 0, sizeof address);
        if (!fetched) {
            DivuDownloadFailed();
            return answer;
        }
        const long size = data.handle ? CPGetHandleSize(data.handle) : 0;
        if (size <= 0)
            return answer;
        ORVDIVUPage page;
        {
            // Keeps the block in place while it is read through a plain pointer. The page holds
            // its own copies of the texts, so the lock can end with this block.
            CPStackHandleLock lock(data.handle);
            page = ORVReadDIVUPage(reinterpret_cast<const unsigned char*>(*data.handle), static_cast<std::size_t>(size),
                                   group.GetDecimals());
        }
        // Covers an unreadable page and an error reported by the service; the reader has set the
        // text to show in both cases.
        if (page.answer != ORVDIVUPage::Answer::kOrders) {
            DivuAlertBytes(page.fault);
            return false;
        }
        // A success status is enough to prove the key, so faults in the page's orders do not
        // matter here.
        if (keyTest)
            return true;
        if (!page.hasOrders)
            return true;
        for (const ORVDIVUOrder& order : page.orders) {
            // Orders already imported are never booked again: a service
            // that repeats itself ends the import.
            if (order.id < settings->divuIndex) {
                DivuAlert(kORVDIVUServiceError);
                return false;
            }
            try {
                if (factures)
                    DivuBookFacture(group, records, window, *settings, order);
                else
                    DivuBookOperation(group, records, order.payment == ORVDIVUPayment::kPaypal ? *paypal : *ogone,
                                      order);
            } catch (...) {
                // The index still points at this order if it was an operation, which is undone, so
                // the next import fetches it again. An invoice that was stored has already moved
                // it on.
                CPReportCurrentException();
                return false;
            }
            // For operations this is the only place where the index moves, and only after the
            // booking is complete; for invoices it repeats the value already set.
            settings->divuIndex = order.id + 1;
        }
        // Looked at only after the loop, so that the good orders before the bad one are booked
        // first. The next import then asks again from the bad one on.
        if (!page.fault.empty()) {
            DivuAlertBytes(page.fault);
            return false;
        }
        answer = true;
        // An `orders` element without any order is the normal end, once all pages have been taken.
        if (page.orderCount == 0)
            return answer;
    }
}

ORVProDIVUImport& ORVTheProDIVUImport()
{
    // Made at the first call and shared by all callers afterwards.
    static ORVProDIVUImport theImport;
    return theImport;
}

// The invoices window's command: the import into the module's group, whose
// settings keep the next order whatever the import answered.
void ORVUserFactures::DoUserDIVU()
{
    ORVUserDoDIVU(GetUserPrefs(), this);
}
