// The framework's own string lists (257 to 285), Mac Roman bytes.
// French punctuation is preceded by a no-break space (0xCA) where the
// texts have one.
#include "framework/core/CPStringTables.h"

#include <iterator>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// Entries are numbered from 1 by their place: "OK" is entry 3, as the dialogs ask for it.
// Inserting or reordering entries in this or a later list changes what the callers' numbers show,
// so new entries go at the end.
constexpr std::string_view kList257[] = {
    "Oui"sv,
    "Non"sv,
    "OK"sv,
    "Annuler"sv,
    "Chemin d'acc\x8F"
    "s"sv,
};

// kCPGenericErrorMessage (1), kCPMemoryErrorMessage (2) and kCPResourceErrorMessage (4) are places
// in this list. A literal is cut after a hex escape because the escape takes in every hex digit
// that follows: in "cr\x8E" "er", the uncut \x8Ee would be one value too large for a char.
constexpr std::string_view kList258[] = {
    "Une erreur est intervenue\xCA"
    "!"sv,
    "Une erreur de m\x8E"
    "moire est intervenue\xCA"
    "!"sv,
    "Une erreur de fichier est intervenue\xCA"
    "!"sv,
    "Une erreur de ressource est intervenue\xCA"
    "!"sv,
    "Impossible de cr\x8E"
    "er un objet\xCA"
    "!"sv,
    "Impossible de supprimer ^1\xCA"
    "!"sv,
    "Impossible d'importer ^1 dans ^2\xCA"
    "!"sv,
    "Vous devez obligatoirement importer la rubrique ^1\xCA"
    "!"sv,
    "Date incorrecte !"sv,
    "Impossible d'\x8E"
    "valuer la formule : ^1\xCA"
    "!"sv,
    "Montant incorrect !"sv,
    "Ce fichier est d\x8E"
    "j\x88"
    " ouvert par une autre application !"sv,
    "Erreur durant l'impression d'une resource\xCA"
    "!"sv,
    "Erreur durant l'impression\xCA"
    "!"sv,
    "Pas assez de place pour imprimer les donn\x8E"
    "es\xCA"
    "!"sv,
    "Nombre de colonnes du fichiers de donn\x8E"
    "es non constant\xCA"
    "!"sv,
    "Aucune colonne de donn\x8E"
    "es dans le fichier \x88"
    " importer\xCA"
    "!"sv,
    "Probl\x8F"
    "me d'importation\xCA"
    "!"sv,
    "Librairie ^1 non charg\x8E"
    "e ou non install\x8E"
    "e\xCA"
    "!"sv,
    "Impossible d'importer ce fichier\xCA"
    "!"sv,
    "Impossible de supprimer le fichier existant\xCA"
    "!"sv,
    "Impossible de supprimer le dossier existant\xCA"
    "!"sv,
    "Impossible de cr\x8E"
    "er le dossier ^1\xCA"
    "!"sv,
};

constexpr std::string_view kList259[] = {
    "Format d'exportation"sv,
    "Exporter"sv,
    "Format de copie"sv,
    "Copier"sv,
};

// Some messages are pieces to be joined around values, hence their outer spaces: bounds 1 and 10
// with entries 8 to 10 give "Cette valeur doit être comprise entre 1 et 10." Entries 14 to 16
// repeat those texts and still count as places of their own.
constexpr std::string_view kList260[] = {
    "Cette zone de texte est obligatoire."sv,
    "La date doit \x90"
    "tre saisie."sv,
    "La date est incorrecte."sv,
    "La date ne peut \x90"
    "tre nulle."sv,
    "La date doit \x90"
    "tre sup\x8E"
    "rieure ou \x8E"
    "gale au "sv,
    "La date doit \x90"
    "tre inf\x8E"
    "rieure ou \x8E"
    "gale au "sv,
    "Cette valeur ne peut \x90"
    "tre nulle."sv,
    "Cette valeur doit \x90"
    "tre comprise entre "sv,
    " et "sv,
    "."sv,
    "Cette valeur doit \x90"
    "tre strictement positive."sv,
    "Cette valeur doit \x90"
    "tre positive ou nulle."sv,
    "Cette valeur doit \x90"
    "tre sup\x8E"
    "rieure \x88"
    " "sv,
    "Cette valeur doit \x90"
    "tre comprise entre "sv,
    " et "sv,
    "."sv,
    "\xA5"
    ""sv,
};

constexpr std::string_view kList261[] = {
    "Impossible de charger le format !"sv,
    "Format d'import/export"sv,
    "Impossible d'enregistrer le format !"sv,
    "Impossible d'enregistrer le format !"sv,
    "O"sv,
    "0"sv,
    "0"sv,
};

// Joining pieces, with their spaces inside the text. The alert of CPErrorDialog uses entries 3 and
// 4: code 12 with text T reads "Erreur : 12, T".
constexpr std::string_view kList262[] = {
    " :"sv, " :"sv, "Erreur : "sv, ", "sv, "Oui"sv, "Non"sv, " : "sv, "("sv, ") : "sv, "("sv, ")"sv,
};

constexpr std::string_view kList263[] = {
    "Suite"sv,
    "Fin"sv,
};

// Three fields split by "|": name, parameters, description. The middle one stays, empty, when
// there are no parameters, as in "ANNEE||". Brackets mark optional parameters and nest:
// "[j;[m;[a]]]" lets a month be given only after a day. "JOUR" and "Jour" are separate entries
// whose names differ only in case.
constexpr std::string_view kList264[] = {
    "ABS|val|Valeur absolue"sv,
    "MIN|val1;val2..valn|Valeur mini"sv,
    "MAX|val1;val2..valn|Valeur maxi"sv,
    "ENT|val|Partie enti\x8F"
    "re"sv,
    "ANNEE||Ann\x8E"
    "e courante"sv,
    "MOIS||Mois courant/ann\x8E"
    "e"sv,
    "JOUR||Jour courant/mois"sv,
    "TVA|ttc;taux%|Partie TVA de ttc"sv,
    "HT|ttc;taux%|Partie HT de ttc"sv,
    "Jour|[date]|Jour (courant) : j"sv,
    "Mois|[date]|Mois (courant) : m"sv,
    "An|[date]|Ann\x8E"
    "e (courante) : a"sv,
    "Date|[j;[m;[a]]]|Date (courante) : date"sv,
    "DebM|[m;[a]]|Prem. jr/mois : date"sv,
    "FinM|[m;[a]]|Dern. jr/mois : date"sv,
    "DebA|[a]|Prem. jr/ann\x8E"
    "e : date"sv,
    "FinA|[a]|Dern. jr/ann\x8E"
    "e : date"sv,
};

// Two fields here, name and description, with no parameter field between them as there is in list
// 264.
constexpr std::string_view kList265[] = {
    "Date|Date courante"sv,
    "Mois|Mois courant"sv,
    "Ann\x8E"
    "e|Ann\x8E"
    "e courante"sv,
    "\xC0"
    "Question?|Question ?"sv,
};

constexpr std::string_view kList266[] = {
    "Pas assez de m\x8E"
    "moire !"sv,
    "Pile satur\x8E"
    "e !"sv,
    "Caract\x8F"
    "re incorrect\xCA"
    "!"sv,
    "Erreur de calcul\xCA"
    "!"sv,
    "Erreur de parenth\x8F"
    "ses\xCA"
    "!"sv,
    "Fonction inconnue\xCA"
    "!"sv,
    "Erreur d'appel de fonction\xCA"
    "!"sv,
    "Trop de param\x8F"
    "tres\xCA"
    "!"sv,
    "Erreur de param\x8F"
    "tres\xCA"
    "!"sv,
    "Mauvais param\x8F"
    "tres\xCA"
    "!"sv,
};

// The week starts on Monday, entry 1. A day number d that counts from Sunday as 1 maps to (d + 5)
// % 7 + 1: Sunday gives 7, Monday 1.
constexpr std::string_view kList267[] = {
    "Lundi"sv, "Mardi"sv, "Mercredi"sv, "Jeudi"sv, "Vendredi"sv, "Samedi"sv, "Dimanche"sv,
};

constexpr std::string_view kList268[] = {
    "Janvier"sv,
    "F\x8E"
    "vrier"sv,
    "Mars"sv,
    "Avril"sv,
    "Mai"sv,
    "Juin"sv,
    "Juillet"sv,
    "Ao\x9E"
    "t"sv,
    "Septembre"sv,
    "Octobre"sv,
    "Novembre"sv,
    "D\x8E"
    "cembre"sv,
};

// Singular and plural alternate: unit u, counted from 0, has them at entries 2u + 1 and 2u + 2, so
// "Trimestre" (u = 6) is at 13 and 14. "Mois" is there twice, being the same in the plural, to
// keep the pairs in step.
constexpr std::string_view kList269[] = {
    "Seconde"sv, "Secondes"sv, "Minute"sv, "Minutes"sv, "Heure"sv,     "Heures"sv,     "Jour"sv, "Jours"sv,
    "Semaine"sv, "Semaines"sv, "Mois"sv,   "Mois"sv,    "Trimestre"sv, "Trimestres"sv, "An"sv,   "Ans"sv,
};

// ^1 stays in the text until a caller fills it; the dialogs that take a list and an index would
// show it as it is. 0xD2 and 0xD3 are the curly quotes around a name.
constexpr std::string_view kList270[] = {
    "Exportation en cours des ^1..."sv,
    "Importation en cours de ^1..."sv,
    "Impression en cours des ^1..."sv,
    "Des donn\x8E"
    "es identiques existent d\x8E"
    "j\x88"
    ", les remplacer\xCA"
    "?"sv,
    "Fichier de ^1 \x88"
    " importer\xCA"
    ":"sv,
    "Veuillez indiquer le nom\xCA"
    ":"sv,
    "Etes-vous s\x9E"
    "r de vouloir supprimer les \x8E"
    "l\x8E"
    "ments s\x8E"
    "lectionn\x8E"
    "s\xCA"
    "?"sv,
    "Etes-vous s\x9E"
    "r de vouloir supprimer \xD2"
    "^1\xD3"
    "\xCA"
    "?"sv,
    "Etes-vous s\x9E"
    "r de vouloir modifier \xD2"
    "^1\xD3"
    "\xCA"
    "?"sv,
    "Renommer \xD2"
    "^1\xD3"
    " sous quel nom\xCA"
    "?"sv,
    "Traitement en cours..."sv,
    "S\x8E"
    "lectionnez une fonction"sv,
    "S\x8E"
    "lectionnez une variable"sv,
    "S\x8E"
    "lectionnez un fichier"sv,
    "Indiquez o\x9D"
    " se trouve \xD2"
    "^1\xD3"
    ""sv,
    "Souhaitez-vous effacer la ou les lignes s\x8E"
    "lectionn\x8E"
    "es ?"sv,
    "Fichier d'exportation ?"sv,
};

// The first eight follow a pattern: 1 to 4 undo, 5 to 8 redo, each in the order possible,
// impossible, possible with a name, impossible with a name. "Impossible de refaire ^1" is thus 4 +
// 2 + 1 + 1 = 8.
constexpr std::string_view kList271[] = {
    "Annuler"sv,
    "Impossible d'annuler"sv,
    "Annuler ^1"sv,
    "Impossible d'annuler ^1"sv,
    "Refaire"sv,
    "Impossible de refaire"sv,
    "Refaire ^1"sv,
    "Impossible de refaire ^1"sv,
    "Supprimer"sv,
    "Effacer"sv,
    "Modifier..."sv,
    "Renommer..."sv,
    "M\x8E"
    "moriser..."sv,
    "Atteindre..."sv,
    "Suivant"sv,
    "Montrer..."sv,
    "Ouvrir..."sv,
    "Fermer"sv,
    "Montrer le fichier"sv,
    "R\x8E"
    "parer"sv,
    "Purger"sv,
    "Retirer"sv,
    "Retirer de la liste"sv,
    "Tous s\x8E"
    "lectionner"sv,
    "Tous d\x8E"
    "s\x8E"
    "lectionner"sv,
};

constexpr std::string_view kList272[] = {
    "Sans-nom"sv,
    "Non d\x8E"
    "fini"sv,
    "Ressources"sv,
};

constexpr std::string_view kList273[] = {
    "^1..."sv,
    "Modifier..."sv,
    "Modifier ^1..."sv,
    "^1..."sv,
    "Trier..."sv,
    "Vous ne pourrez pas revenir au tri pr\x8E"
    "c\x8E"
    "dent, continuer ?"sv,
};

constexpr std::string_view kList274[] = {
    "Nom"sv,
};

// Entries 1 to 3 concern the card number, 4 to 7 the RIB, which may hold letters too and has a
// separate message for the length of its key.
constexpr std::string_view kList275[] = {
    "Le n\xA1"
    " de carte de cr\x8E"
    "dit ne doit contenir que des chiffres\xCA"
    "!"sv,
    "Nombre de chiffres du n\xA1"
    " de carte de cr\x8E"
    "dit incorrect\xCA"
    "!"sv,
    "N\xA1"
    " de carte de cr\x8E"
    "dit incorrect\xCA"
    "!"sv,
    "Le n\xA1"
    " de RIB ne doit contenir que des chiffres et des lettres entre A et Z\xCA"
    "!"sv,
    "Nombre de caract\x8F"
    "res du n\xA1"
    " de RIB incorrect\xCA"
    "!"sv,
    "Nombre de caract\x8F"
    "res de la cl\x8E"
    " RIB incorrect\xCA"
    "!"sv,
    "RIB incorrect\xCA"
    "!"sv,
};

constexpr std::string_view kList276[] = {
    "Total"sv,
    "Cumul"sv,
    "Tout s\x8E"
    "lectionner"sv,
    "Police"sv,
    "Taille"sv,
    "Largeurs et hauteurs par d\x8E"
    "faut"sv,
    "Ajuster rang\x8E"
    "es et colonnes"sv,
    "Ajuster les colonnes"sv,
    "Ajuster les rang\x8E"
    "es"sv,
    "Afficher les s\x8E"
    "parateurs"sv,
    "Afficher les symboles des lignes"sv,
    "Permuter rang\x8E"
    "es et colonnes"sv,
    "G\x8E"
    "n\x8E"
    "rer un graphique"sv,
    "Copier la ligne ^1"sv,
    "Exporter la ligne ^1"sv,
};

constexpr std::string_view kList277[] = {
    "France"sv, "Belgique"sv, "Suisse"sv, "Canada"sv, "Etats-Unis"sv,
};

// Lists 278, 279 and 280 run in parallel: entry 3 is BEF, "Franc belge" and "FB". The countries of
// list 277 follow the same order without the euro, so a country's currency is one entry further:
// Suisse is 3, CHF 4.
constexpr std::string_view kList278[] = {
    "EUR"sv, "FRF"sv, "BEF"sv, "CHF"sv, "CAD"sv, "USD"sv,
};

constexpr std::string_view kList279[] = {
    "Euro"sv, "Franc"sv, "Franc belge"sv, "Franc suisse"sv, "Dollar canadien"sv, "Dollar US"sv,
};

// The last two symbols are equal, so a symbol alone does not tell CAD from USD.
constexpr std::string_view kList280[] = {
    "\xDB"
    ""sv,
    "F"sv,
    "FB"sv,
    "FS"sv,
    "$"sv,
    "$"sv,
};

// An empty last literal, as in "Intitul\x8E" "", only carries the sv suffix, which applies to the
// whole joined text; it adds no character.
constexpr std::string_view kList281[] = {
    "Date"sv,
    "Journal"sv,
    "Compte"sv,
    "Intitul\x8E"
    ""sv,
    "Libell\x8E"
    ""sv,
    "D\x8E"
    "bit"sv,
    "Cr\x8E"
    "dit"sv,
    "Devise"sv,
    "Montant en Euros"sv,
    "No pi\x8F"
    "ce"sv,
    "Mouvement"sv,
    "Centralisateur"sv,
    "Auxiliaire"sv,
};

constexpr std::string_view kList282[] = {
    "No"sv,
    "Intitul\x8E"
    ""sv,
};

constexpr std::string_view kList283[] = {
    "S\x8E"
    "lectionnez un fichier du dossier :"sv,
    "Fichier pack :"sv,
    "Erreur sur GetGraphicsImporterForFile !"sv,
    "Erreur sur GraphicsImporterGetAsPicture !"sv,
    "Erreur de lecture d'image !"sv,
    "Erreur sur GraphicsImportGetDataReference !"sv,
    "Erreur sur GraphicsImportGetDataHandle !"sv,
    "Type de fichier inconnu !"sv,
};

constexpr std::string_view kList284[] = {
    "Pr\x8E"
    "sentation d'origine"sv,
};

// Entry 1 is worded for one row, entry 2 for several: ^1 = 5 and ^2 = 2 give "5 lignes, 2
// sélectionnée(s)".
constexpr std::string_view kList285[] = {
    "^1 ligne, ^2 s\x8E"
    "lectionn\x8E"
    "e"sv,
    "^1 lignes, ^2 s\x8E"
    "lectionn\x8E"
    "e(s)"sv,
};

// Takes the array's name and size from the id, so the count cannot drift from the entries; the
// array must be named kList followed by that id.
#define ORV_LIST(id)                                          \
    CPStringList                                              \
    {                                                         \
        id, kList##id, static_cast<int>(std::size(kList##id)) \
    }
// A new list needs a row here besides its array, or the table does not hold it.
constexpr CPStringList kLists[] = {
    ORV_LIST(257), ORV_LIST(258), ORV_LIST(259), ORV_LIST(260), ORV_LIST(261), ORV_LIST(262),
    ORV_LIST(263), ORV_LIST(264), ORV_LIST(265), ORV_LIST(266), ORV_LIST(267), ORV_LIST(268),
    ORV_LIST(269), ORV_LIST(270), ORV_LIST(271), ORV_LIST(272), ORV_LIST(273), ORV_LIST(274),
    ORV_LIST(275), ORV_LIST(276), ORV_LIST(277), ORV_LIST(278), ORV_LIST(279), ORV_LIST(280),
    ORV_LIST(281), ORV_LIST(282), ORV_LIST(283), ORV_LIST(284), ORV_LIST(285),
};
#undef ORV_LIST

constexpr CPStringTable kFrameworkTable{kLists, std::size(kLists)};

}  // namespace

// The table is a constant with static storage, built at compile time: the reference stays valid
// for the whole run and can be used even by other files' static initialisers.
const CPStringTable& CPFrameworkStringTable()
{
    return kFrameworkTable;
}
