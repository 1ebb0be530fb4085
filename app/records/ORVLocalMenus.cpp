/*
 * Answers what text stands at a given position of a given local menu, from tables fixed at compile
 * time. Each array of French labels holds the items of a menu in order, and kLocalMenus ties menu
 * ids to those arrays, several ids often sharing one. A lookup finds the id by binary search,
 * checks the item number against the length of the array, then converts that one label for the
 * caller. Nothing here is modified at run time, so calls may come in any order. The position of a
 * label is its item number, so inserting or reordering labels renumbers the items after them.
 */
#include "app/records/ORVLocalMenus.h"

#include <algorithm>
#include <span>

#include "framework/core/CPBridge.h"

namespace {

// Texts in UTF-8, converted to Mac Roman when asked for; every character
// here has a Mac Roman form. Most items end with three ASCII dots, only
// "Supprimer…" has the ellipsis character.
constexpr const char* const kNonDefinie[] = {"Non définie"};
// January comes first, so the item number is the calendar month: item 2 of menu 14 gives
// "Février". A month index counted from 0 needs 1 added before the lookup.
constexpr const char* const kMonths[] = {"Janvier", "Février", "Mars",      "Avril",   "Mai",      "Juin",
                                         "Juillet", "Août",    "Septembre", "Octobre", "Novembre", "Décembre"};
// Masculine form of kNonDefinie; the two differ only in the agreement with the noun being chosen.
// Six menus show this one (15, 55, 58, 62, 63 and 72), so a change of wording reaches all of them.
constexpr const char* const kNonDefini[] = {"Non défini"};
constexpr const char* const kAmountKinds[] = {"Dépense", "Recette"};
// Follows the order of the OpStatus values 0, 1 and 2, so the item number is the status plus one:
// a committed operation, status 1, is item 2.
constexpr const char* const kStatuses[] = {"Prévu", "Engagé", "poinTé"};
constexpr const char* const kTimeUnits[] = {"Jour(s)", "Semaines(s)", "Mois", "Trimestre(s)", "Année(s)"};
// The first two labels of kStatuses in the same order, so an item number means the same status in
// menus 18 and 21. Only the reconciled status is left out.
constexpr const char* const kPlannedOrCommitted[] = {"Prévu", "Engagé"};
// The item number is a position, not the size itself: item 4 is "12". Menus 23 and 251 share the
// list, so a size added here appears in both.
constexpr const char* const kTextSizes[] = {"9", "10", "11", "12", "14", "16", "18"};
constexpr const char* const kOperationFieldNames[] = {"Date engagé", "Date pointé", "Numéro",  "Libellé", "Catégorie",
                                                      "Mode",        "Mois",        "Montant", "Etat"};
constexpr const char* const kGenerationOrLines[] = {"Génération", "Opération", "Sous-opérations"};
// Lacks the leading "Génération" of kGenerationOrLines, which shifts the numbers by one:
// "Opération" is item 1 here but item 2 in menu 28.
constexpr const char* const kOperationOrLines[] = {"Opération", "Sous-opérations"};
constexpr const char* const kDebitTypes[] = {"Immédiat", "Relatif", "Différé"};
constexpr const char* const kModeKinds[] = {"Autres",        "Chèque",   "Carte de crédit",
                                            "Carte magasin", "Virement", "Remise"};
// Twenty kinds. The first eight are sales, in which each DOM kind stands four places after its
// counterpart: item 1 is goods at the normal rate and item 5 the same for the DOM. Purchases take
// items 9 to 12, and the rest covers trade inside and outside the CE, then VAT payments.
constexpr const char* const kVATKinds[] = {"Ventes de biens taux normal",
                                           "Ventes de biens taux réduit",
                                           "Ventes prestations taux normal",
                                           "Ventes prestations taux réduit",
                                           "Ventes de biens taux normal (DOM)",
                                           "Ventes de biens taux réduit (DOM)",
                                           "Ventes prestations taux normal (DOM)",
                                           "Ventes prestations taux réduit (DOM)",
                                           "Achats",
                                           "Achats immobilisés",
                                           "Achats prestations",
                                           "Achats prestations immobilisées",
                                           "Livraisons CE",
                                           "Acquisitions CE taux normal",
                                           "Acquisitions CE taux normal immobilisée",
                                           "Acquisitions CE taux réduit",
                                           "Acquisitions CE taux réduit immobilisée",
                                           "Exports hors CE",
                                           "Imports hors CE",
                                           "Versements de TVA"};
// The amount, date and text comparisons run in parallel for their first five items: everything,
// equal, different, between, not between. Items 6 and 7 depend on the kind of value; for amounts
// they are the inclusive lower and upper bounds.
constexpr const char* const kAmountComparisons[] = {"tout(e)",
                                                    "égal(e) à",
                                                    "différent(e) de",
                                                    "compris(e) entre",
                                                    "pas compris(e) entre",
                                                    "supérieur(e) ou égal(e) à",
                                                    "inférieur(e) ou égal(e) à"};
// Feminine wording, to agree with a date. Items 6 and 7 are "from" and "until". Menus 34 and 36
// share these labels.
constexpr const char* const kDateComparisons[] = {
    "toute", "égale à", "différente de", "comprise entre", "pas comprise entre", "à partir de", "jusqu'au"};
// Items 6 and 7 test the beginning and the end of the text, so they can't be handled as the bounds
// that the same numbers mean for amounts and dates. Menus 35 and 37 share these labels.
constexpr const char* const kTextComparisons[] = {
    "tout", "égal à", "différent de", "comprise entre", "pas comprise entre", "commence par", "finit par"};
// Starts with the neutral "Montant", so "Dépense" is item 2 here against item 1 in kAmountKinds.
// Item numbers of menus 17 and 38 are not interchangeable.
constexpr const char* const kAmountOrKind[] = {"Montant", "Dépense", "Recette"};
constexpr const char* const kCriteriaLinks[] = {"et", "ou"};
constexpr const char* const kListScopes[] = {"dans le compte", "dans la liste", "ajouter à la liste",
                                             "retirer de la liste"};
constexpr const char* const kSelectionChoices[] = {"Tout", "Personnalisée", "Supprimer…"};
// Items 1, 2, 5 and 6 carry the same labels as in kInvoiceColorings; items 3 and 4 differ, and
// item 7 exists only here.
constexpr const char* const kOperationColorings[] = {"Unie",
                                                     "Selon dépense/recette",
                                                     "Selon prévu/engagé/pointé",
                                                     "Selon la catégorie",
                                                     "Selon l'affaire",
                                                     "Selon l'affectation",
                                                     "Selon le mode"};
constexpr const char* const kPeriodicities[] = {"Mensuelle", "Trimestrielle", "Annuelle"};
constexpr const char* const kDisplayFilters[] = {"Tout montrer", "Montrer...", "Détail..."};
constexpr const char* const kNonAffecte[] = {"Non affecté"};
constexpr const char* const kPlacementKinds[] = {"Placement simple", "Placement mensuel",
                                                 "Placement à revenus mensuels", "Emprunt"};
constexpr const char* const kInvoiceColorings[] = {"Unie",
                                                   "Selon dépense/recette",
                                                   "Selon devis/BL/facture",
                                                   "Selon le client",
                                                   "Selon l'affaire",
                                                   "Selon l'affectation"};
// Menus 54 and 56 both consist of this single label, so asking either for item 2 already returns
// false.
constexpr const char* const kChosenAtEntry[] = {"choisi lors de la saisie"};
constexpr const char* const kCategoryKinds[] = {"Dépense (achat)", "Dépense (autre)", "Recette", "Epargne"};
constexpr const char* const kPartyKinds[] = {"Client", "Fournisseur", "Employé", "Autres tiers", "Associé"};
// Grouped by stage: quotes are items 1 to 3, delivery notes 4 and 5, the invoice 6.
constexpr const char* const kDocumentStates[] = {"Devis en cours", "Devis accepté", "Devis refusé",
                                                 "BL (à livrer)",  "BL (livré)",    "Facture"};
// The delays form three blocks of three, for 30, 60 and 90 days, at items 3 to 5, 6 to 8 and 9 to
// 11. Within a block the order is plain delay, end of month, then the 10th: item 7 is 60 days, end
// of month.
constexpr const char* const kPaymentTerms[] = {"En date du",
                                               "A réception de facture",
                                               "A 30 jours",
                                               "A 30 jours fin de mois",
                                               "A 30 jours le 10",
                                               "A 60 jours",
                                               "A 60 jours fin de mois",
                                               "A 60 jours le 10",
                                               "A 90 jours",
                                               "A 90 jours fin de mois",
                                               "A 90 jours le 10",
                                               "Solde à la livraison",
                                               "Solde à l'installation",
                                               "Soldée"};
constexpr const char* const kDepreciationMethods[] = {"Linéaire", "Dégressif"};
constexpr const char* const kContactFormats[] = {"Outlook", "InfoContacts II/InfoBusiness", "Base 4D (2003 ou plus)"};
constexpr const char* const kDirectories[] = {"Répertoires"};
constexpr const char* const kAddressFieldNames[] = {"Société", "Nom", "Prénom", "Code postal", "Ville"};
constexpr const char* const kAccountTypes[] = {
    "Chèque", "Caisse", "Epargne", "Crédit", "Placement", "Patrimoine", "Opérations non bancaires"};
constexpr const char* const kNonAffectee[] = {"Non affectée"};
constexpr const char* const kAccountOrderings[] = {"Classement personnel", "Classement par type de compte",
                                                   "Classement par devise", "Classement par titulaire",
                                                   "Classement par banque"};
constexpr const char* const kFileActions[] = {"Informations...", "Voir où se trouve le fichier"};
constexpr const char* const kDateAdjustments[] = {"Ajuster les dates de pointage", "Ajuster les dates prévues"};
constexpr const char* const kFilterActions[] = {"Ajouter un filtre", "Modifier un filtre", "Renommer un filtre",
                                                "Supprimer un filtre"};
constexpr const char* const kNewOperation[] = {"Nouvelle opération..."};
constexpr const char* const kNewSplitLine[] = {"Nouvelle sous-opération..."};
constexpr const char* const kNoteActions[] = {"Afficher la note", "Supprimer la note"};
constexpr const char* const kAttachmentActions[] = {"Associer une pièce jointe...", "Afficher la pièce jointe",
                                                    "Ouvrir la pièce jointe", "Supprimer la pièce jointe"};
constexpr const char* const kFilterSheetActions[] = {
    "Nouvelle feuille de filtres...", "Supprimer la feuille de filtres...", "Renommer la feuille de filtres..."};
constexpr const char* const kNoteListActions[] = {"Nouvelle note...", "Supprimer la note...", "Renommer la note..."};
constexpr const char* const kPdfStatementActions[] = {"Charger un relevé PDF...", "Afficher le relevé PDF",
                                                      "Ouvrir le relevé PDF", "Supprimer le relevé PDF"};
// The entries between the sections take item numbers too: "Devis" is item 4 and "Factures" item
// 11. They must stay in the array, or the numbers after them would shift.
constexpr const char* const kDocumentsShown[] = {
    "Tout montrer",      "Montrer...", "",        "Devis", "Devis en cours", "Devis acceptés", "Devis refusés", "",
    "Bons de livraison", "",           "Factures"};
constexpr const char* const kCustomerChoice[] = {"Tous clients"};

// Pairs a menu id with a view of its labels. The span owns nothing; it stays valid because the
// arrays have static storage, and it takes its length from the array, so adding a label needs no
// count to be updated.
struct LocalMenu {
    short id;
    std::span<const char* const> items;  // item 1 first
};

// Sorted by id.
constexpr LocalMenu kLocalMenus[] = {
    {13, kNonDefinie},            // unset choice
    {14, kMonths},                // months
    {15, kNonDefini},             // unset choice
    {16, kNonDefinie},            // unset choice
    {17, kAmountKinds},           // amount kind
    {18, kStatuses},              // operation status
    {19, kTimeUnits},             // time units
    {21, kPlannedOrCommitted},    // planned or committed
    {23, kTextSizes},             // text sizes
    {25, kOperationFieldNames},   // operation fields
    {26, kNonDefinie},            // unset choice
    {28, kGenerationOrLines},     // generation, operation or split lines
    {29, kOperationOrLines},      // operation or split lines
    {30, kDebitTypes},            // debit type of a payment mode
    {31, kModeKinds},             // kind of payment mode
    {32, kVATKinds},              // VAT kinds
    {33, kAmountComparisons},     // amount comparison
    {34, kDateComparisons},       // date comparison
    {35, kTextComparisons},       // text comparison
    {36, kDateComparisons},       // date comparison
    {37, kTextComparisons},       // text comparison
    {38, kAmountOrKind},          // amount kind
    {39, kCriteriaLinks},         // criteria link
    {40, kListScopes},            // list scope
    {42, kSelectionChoices},      // selection choice
    {43, kOperationColorings},    // operation colouring
    {44, kPeriodicities},         // periodicity
    {49, kDisplayFilters},        // display filter
    {50, kNonAffecte},            // unset choice
    {52, kPlacementKinds},        // investment or loan kind
    {53, kInvoiceColorings},      // invoice colouring
    {54, kChosenAtEntry},         // choice deferred to entry
    {55, kNonDefini},             // unset choice
    {56, kChosenAtEntry},         // choice deferred to entry
    {57, kCategoryKinds},         // category kind
    {58, kNonDefini},             // unset choice
    {59, kNonDefinie},            // unset choice
    {60, kPartyKinds},            // party kind
    {61, kDocumentStates},        // business-document state
    {62, kNonDefini},             // unset choice
    {63, kNonDefini},             // unset choice
    {64, kPaymentTerms},          // payment terms
    {66, kDepreciationMethods},   // depreciation method
    {67, kContactFormats},        // contact file formats
    {68, kDirectories},           // directories
    {69, kAddressFieldNames},     // address fields
    {70, kNonDefinie},            // unset choice
    {71, kAccountTypes},          // account type
    {72, kNonDefini},             // unset choice
    {73, kNonAffectee},           // unset choice
    {74, kAccountOrderings},      // account ordering
    {75, kFileActions},           // file actions
    {76, kDateAdjustments},       // date adjustment
    {77, kDateAdjustments},       // date adjustment
    {78, kFilterActions},         // filter actions
    {136, kNewOperation},         // new operation
    {137, kNewSplitLine},         // new split line
    {141, kNoteActions},          // note actions
    {142, kAttachmentActions},    // attachment actions
    {144, kFilterSheetActions},   // filter sheet actions
    {147, kNoteListActions},      // note list actions
    {148, kPdfStatementActions},  // PDF statement actions
    {149, kDocumentsShown},       // business documents shown
    {150, kCustomerChoice},       // customer choice
    {251, kTextSizes},            // text sizes
};
// The binary search below relies on this order, so an entry put in the wrong place stops the
// build. Equal neighbours still pass: of two entries with one id, the search would reach only the
// first.
static_assert(std::ranges::is_sorted(kLocalMenus, std::ranges::less(), &LocalMenu::id));

}  // namespace

// Menu 14 with item 12 gives "Décembre"; item 13 returns false, which is how a caller counting
// upward learns that the menu is complete.
bool gGetLocalMenuDefaultItem(short menu, short item, unsigned char* text)
{
    // Yields the first entry whose id is not below `menu`, which may belong to another menu: for
    // 20, which has no entry, it lands on 21.
    const LocalMenu* found = std::ranges::lower_bound(kLocalMenus, menu, std::ranges::less(), &LocalMenu::id);
    // The end test must come first, since an id above 251 leaves `found` past the table. Item 0
    // has to be refused by its own test: it would pass the size comparison and then index before
    // the first label.
    if (found == std::end(kLocalMenus) || found->id != menu || item < 1 ||
        static_cast<std::size_t>(item) > found->items.size())
        return false;
    // Items count from 1 and the array from 0. The length byte counts Mac Roman characters, not
    // UTF-8 bytes: "Février" takes 8 bytes in the table but has length 7 in `text`.
    CPUtf8ToPString(found->items[item - 1], text);
    return true;
}
