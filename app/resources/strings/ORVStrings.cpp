// The application's string lists (350 to 665), Mac Roman bytes: one table,
// lists in increasing id order. To add a list, write its entries as an
// array below, in id order, and add its line to kLists.
#include "app/resources/strings/ORVStrings.h"

#include <iterator>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// List 420: default accounting-export settings.
constexpr std::string_view kList420[] = {
    "5120000"sv,
    "Banque"sv,
    "AN"sv,
    "AC"sv,
    "VE"sv,
    "BQ"sv,
    "OD"sv,
    "4110000"sv,
    "Clients"sv,
    "4010000"sv,
    "Fournisseurs"sv,
    "5120000"sv,
    "Banque"sv,
    "6000000"sv,
    "Charges \x88 affecter"sv,
    "7000000"sv,
    "Produits \x88 affecter"sv,
    "4456600"sv,
    "TVA d\x8E""ductible"sv,
    "4457100"sv,
    "TVA r\x8E""cup\x8Er\x8E""e"sv,
    "http://"sv,
};

// List 430: variable labels and names of copy and export items.
constexpr std::string_view kList430[] = {
    "Nombre total d'op\x8Erations"sv,
    "Solde en banque"sv,
    "Solde r\x8E""el"sv,
    "Solde final"sv,
    "Nom de la banque"sv,
    "Nom du compte"sv,
    "No du compte"sv,
    "Montant de l'op\x8Eration"sv,
    "Total des sous-op."sv,
    "Compl\x8Ement de l'op\x8Eration"sv,
    "Nbre de sous-op. de l'op."sv,
    "D\x8Epense ou Recette"sv,
    "Mois op\x8Eration"sv,
    "Intitul\x8E titre"sv,
    "Achat ou Vente de titre"sv,
    "Quantit\x8E de titres"sv,
    "D\x8Epense ou Recette"sv,
    "Mois sous-op\x8Eration"sv,
    "Ni\x8Fme op. g\x8En\x8Er\x8E""e"sv,
    "Date (10/09/91)"sv,
    "Date (Mer 10 Sep 1994)"sv,
    "Ann\x8E""e (94)"sv,
    "Ann\x8E""e (1994)"sv,
    "Ni\x8Fme trimestre"sv,
    "Ni\x8Fme mois (1 \x88 12)"sv,
    "Mois (Ao\x9Et)"sv,
    "Mois pr\x8E""c\x8E""dent"sv,
    "Mois suivant"sv,
    "Ni\x8Fme jour (1 \x88 31)"sv,
    "Jour (Lundi)"sv,
    "Ni\x8Fme op. g\x8En\x8Er\x8E""e"sv,
    "Export comptable"sv,
    "Import comptable"sv,
    "Internet"sv,
    "PalmOS"sv,
    ", "sv,
    ", "sv,
    ", "sv,
    "r"sv,
    "???????"sv,
    " [Temp]"sv,
    "1"sv,
    "2"sv,
    "3"sv,
    ")/"sv,
    ")/"sv,
    ")/"sv,
    "Export du compte termin\x8E."sv,
    "Le contenu ou la version de ce fichier ne correspondent pas \x88 ce qui est attendu."sv,
    "Import du compte termin\x8E."sv,
    "Probl\x8Fme rencontr\x8E lors de l'import du compte."sv,
};

// List 606: numbering patterns, labels, states and messages of sales documents.
constexpr std::string_view kList606[] = {
    "D\xC7""AA\xC8\xC7MM\xC8\xC7NNNN\xC8"sv,
    "BL\xC7""AA\xC8\xC7MM\xC8\xC7NNNN\xC8"sv,
    "F\xC7""AA\xC8\xC7MM\xC8\xC7NNNN\xC8"sv,
    "Libell\x8E 1"sv,
    "Libell\x8E 2"sv,
    "Libell\x8E 3"sv,
    "Libell\x8E 4"sv,
    "D"sv,
    "DA"sv,
    "DR"sv,
    "BL"sv,
    "F"sv,
    "En cours"sv,
    "Accept\x8E"sv,
    "Refus\x8E"sv,
    "Impossible de trouver le compte sur lequel est comptabilis\x8E""e la facture !"sv,
    "Impossible d'ouvrir le compte o\x9D doit \x90tre cr\x8E\x8E""e l'op\x8Eration !"sv,
    "Impossible de trouver l'op\x8Eration sur laquelle est comptabilis\x8E""e la facture !"sv,
    "Impossible de modifier ou de supprimer l'op\x8Eration, elle est point\x8E""e !"sv,
    "Au moins un document n'a pu etre ouvert ou imprim\x8E !"sv,
    "Supprimer le document du devis ?"sv,
    "Supprimer le document du bon de livraison ?"sv,
    "Supprimer le document de la facture ?"sv,
    "Supprimer les documents (fichiers) associ\x8Es ?"sv,
    "Supprimer les factures, BL ou devis s\x8Electionn\x8Es ?"sv,
    "Certains \x8El\x8Ements ne sont pas des factures ou sont des factures sold\x8E""es !"sv,
    "G\x8En\x8Erer ^1 lettre(s) de relance ?"sv,
    "^1 - Relance ^2"sv,
    " (acompte)"sv,
    " (solde)"sv,
    "Remplacer le document de devis pr\x8E""c\x8E""dent ?"sv,
    "Remplacer le document de bon de livraison pr\x8E""c\x8E""dent ?"sv,
    "Remplacer le document de facture pr\x8E""c\x8E""dent ?"sv,
    "Voulez-vous mettre \x88 jour l'historique de ^1 dans ^2 ?"sv,
    "Impossible d'acc\x8E""der \x88 ^1 !"sv,
    "Historique de ^1 dans ^2 mis \x88 jour."sv,
    "Facture no ^1 d'un montant de ^2\xDB, \x8E""ch\x8E""ance au ^3."sv,
    "Facture no ^1 d'un montant de ^2\xDB, \x8E""ch\x8E""ance au ^3, r\x8Egl\x8E""e."sv,
    "Facture no ^1 d'un montant de ^2\xDB, \x8E""ch\x8E""ance au ^3, acompte de ^4\xDB, solde de ^5\xDB."sv,
    "Bon de livraison no ^1."sv,
    "Devis no ^1 d'un montant de ^2\xDB."sv,
    "R\x8Eglement de ^4\xDB de la facture no ^1, solde : ^5\xDB."sv,
    "R\x8Eglement du solde de la facture no ^1 de ^4\xDB."sv,
    "Mettre \x88 jour le solde de la facture ^1 ?"sv,
};

// List 607: numbering patterns of purchases.
constexpr std::string_view kList607[] = {
    "A\xC7""AA\xC8\xC7MM\xC8\xC7NNNN\xC8"sv,
    ""sv,
    ""sv,
};

// List 614: messages of the directory links of third parties.
constexpr std::string_view kList614[] = {
    "Voulez-vous cr\x8E""er le tiers dans ^1 ?"sv,
    "Voulez-vous mettre \x88 jour le tiers dans ^1 ?"sv,
    "Impossible d'acc\x8E""der \x88 ^1 !"sv,
    "Impossible d'ouvrir ^1 !"sv,
    "Le tiers a \x8Et\x8E ajout\x8E dans ^1."sv,
    "Le tiers n'a pu \x90tre ajout\x8E dans ^1."sv,
    "Le tiers a \x8Et\x8E modifi\x8E dans ^1."sv,
    "Le tiers n'a pu \x90tre modifi\x8E dans ^1."sv,
    "Voulez-vous mettre \x88 jour le tiers \x88 partir de ^1 ?"sv,
    "Le tiers n'a pu \x90tre mis \x88 jour !"sv,
    "Ev\x8Enement ajout\x8E au tiers dans ^1."sv,
    "L'\x8Ev\x8Enement n'a pu \x90tre ajout\x8E au tiers dans ^1."sv,
    "Veuillez choisir un r\x8Epertoire"sv,
    "Veuillez choisir un client dans ^1"sv,
};

#define ORV_LIST(id) CPStringList{id, kList##id, static_cast<int>(std::size(kList##id))}

constexpr CPStringList kLists[] = {
    ORV_LIST(420),
    ORV_LIST(430),
    ORV_LIST(606),
    ORV_LIST(607),
    ORV_LIST(614),
};

#undef ORV_LIST

constexpr bool sortedById(const CPStringList* lists, std::size_t count)
{
    for (std::size_t i = 1; i < count; ++i) {
        if (lists[i - 1].id >= lists[i].id)
            return false;
    }
    return true;
}
static_assert(sortedById(kLists, std::size(kLists)));

constexpr CPStringTable kTable{kLists, std::size(kLists)};

}  // namespace

const CPStringTable& ORVApplicationStringTable() { return kTable; }

void ORVInstallApplicationStringTable() { CPSetApplicationStringTable(&kTable); }
