// The menu descriptions against a directory of every menu of the
// application, kept here on its own: its number, title and number of items.
// The menus not transcribed yet are listed as pending and must give none
// until their turn comes. And the records whose keys the readers depend on.
#include "app/resources/menus/ORVMenuDescriptions.h"

#include "framework/core/CPMenuDescription.h"
#include "system/MacRoman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct DirectoryRow {
    int id;
    const char* title;  // UTF-8
    std::size_t items;
};

const DirectoryRow kDirectory[] = {
    {128, "\x14", 1},
    {129, "Fichier", 28},
    {130, "Édition", 7},
    {131, "Fenêtres", 4},
    {132, "Graphiques", 6},
    {133, "Graphique", 12},
    {139, "Importer", 4},
    {140, "Exporter", 3},
    {149, "", 11},
    {150, "", 1},
    {13, "Affectation de TVA", 1},
    {14, "Mois", 12},
    {15, "Modes", 1},
    {16, "Catégories", 1},
    {17, "Type", 2},
    {18, "Statut", 3},
    {19, "Unités temps", 5},
    {20, "Prédéfinies", 0},
    {21, "Statut", 2},
    {22, "Fonts", 0},
    {23, "Sizes", 5},
    {25, "Classement", 9},
    {26, "Devises", 1},
    {27, "SousPrédéfinies", 0},
    {28, "Automatique panels", 3},
    {29, "Predefinie panels", 2},
    {30, "Type de mode", 3},
    {31, "", 6},
    {32, "Affectations de TVA", 20},
    {41, "Couleurs", 1},
    {44, "", 3},
    {50, "Postes", 1},
    {52, "Prêts & Placements", 4},
    {54, "Comptes de virement", 1},
    {55, "Comptes de virement", 1},
    {56, "Chéquiers", 1},
    {57, "Types de catégories", 3},
    {58, "", 1},
    {59, "Affaires", 1},
    {60, "", 5},
    {61, "Etat facture", 7},
    {62, "Clients", 1},
    {63, "Articles", 1},
    {64, "", 14},
    {65, "Comptes", 0},
    {66, "", 2},
    {67, "", 3},
    {68, "", 1},
    {69, "", 5},
    {70, "Affectations", 1},
    {71, "Affectations", 7},
    {72, "", 1},
    {73, "Famille", 1},
    {33, "Sélection montant", 7},
    {34, "Sélection date", 7},
    {35, "Sélection numéro", 7},
    {36, "Sélection date √", 7},
    {37, "Séléction relevé", 7},
    {38, "Sélection type de montant", 3},
    {39, "Séléction libellé", 2},
    {40, "Sélection mode de sélection", 4},
    {42, "Sélection prédéfinies", 4},
    {45, "Tri colonnes liste", 6},
    {46, "Affichage Soldes", 8},
    {47, "Affichage Totaux", 4},
    {48, "List click mode", 8},
    {53, "", 6},
    {200, "Clients", 4},
    {201, "Fournisseurs", 4},
    {202, "Tiers", 4},
    {203, "Recettes", 6},
    {204, "Dépenses", 6},
    {205, "Epargne", 3},
    {206, "Résultat", 3},
    {207, "Affaires", 6},
    {208, "Affectations", 6},
    {209, "Articles", 4},
    {210, "Activité", 24},
    {211, "Trésorerie", 4},
    {212, "Suivis", 7},
    {213, "Trésorerie", 2},
    {251, "Taille", 8},
    {252, "Style", 10},
    {253, "Couleur", 7},
    {1000, "Groupe", 22},
    {1100, "Comptes", 11},
    {1101, "Édition", 11},
    {1102, "Extras", 2},
    {2000, "Compte", 18},
    {2100, "Liste", 20},
    {2110, "Liste", 20},
    {2150, "Édition", 37},
    {2200, "Portefeuille", 13},
    {2201, "Portefeuille", 21},
    {2202, "Édition", 12},
    {2300, "Trésorerie", 20},
    {2301, "Édition", 8},
    {2400, "Internet", 12},
    {2401, "Édition", 25},
    {2500, "Suivi", 20},
    {2501, "Édition", 10},
    {2600, "Filtres", 21},
    {2601, "Édition", 17},
    {2900, "Suivi", 23},
    {2901, "Édition", 11},
    {3000, "Suivi", 22},
    {3001, "Édition", 11},
    {2700, "Notes", 3},
    {2800, "Relevés", 4},
    {2801, "Édition", 8},
    {3100, "Site web", 13},
    {5000, "Solde global", 1},
    {5100, "Suivi", 20},
    {5101, "Édition", 11},
    {5200, "Filtres globaux", 21},
    {5201, "Édition", 17},
    {5300, "Trésorerie globale", 15},
    {5400, "Portefeuille global", 9},
    {5401, "Édition", 12},
    {5500, "Budget", 18},
    {5501, "Édition", 9},
    {5600, "TVA", 9},
    {5601, "Édition", 9},
    {5700, "Suivi", 23},
    {5701, "Édition", 11},
    {5800, "Suivi", 23},
    {5801, "Édition", 11},
    {5900, "Plan comptable", 8},
    {5901, "Édition", 10},
    {6000, "Tableau de bord", 17},
    {6100, "Factures", 15},
    {6101, "Édition", 30},
    {6300, "Ventes", 15},
    {6400, "Immobilisations", 3},
    {6401, "Édition", 10},
    {9000, "Détail", 4},
    {9001, "Édition", 13},
    {9100, "Aperçu", 13},
    {9101, "Fichier", 14},
    {9200, "Paramètres", 5},
    {9201, "Édition", 16},
    {9202, "Édition", 16},
    {9203, "Édition", 16},
    {9204, "Édition", 23},
    {6500, "Suivi", 23},
    {6501, "Édition", 11},
    {6600, "Suivi", 22},
    {6601, "Édition", 11},
    {6700, "Echéancier", 2},
    {6800, "Déclaration", 7},
};

// Described, but transcribed by a later change.
const std::set<int> kPending = {
    33,   34,   35,   36,   37,   38,   39,   40,   42,   45,   46,   47,   48,   53,   200,  201,  202,  203,  204,
    205,  206,  207,  208,  209,  210,  211,  212,  213,  251,  252,  253,  1000, 1100, 1101, 1102, 2200, 2201, 2202,
    2300, 2301, 2400, 2401, 2500, 2501, 2600, 2601, 2700, 2800, 2801, 2900, 2901, 3000, 3001, 3100, 5000, 5100, 5101,
    5200, 5201, 5300, 5400, 5401, 5500, 5501, 5600, 5601, 5700, 5701, 5800, 5801, 5900, 5901, 6000, 6100, 6101, 6300,
    6400, 6401, 6500, 6501, 6600, 6601, 6700, 6800, 9000, 9001, 9100, 9101, 9200, 9201, 9202, 9203, 9204,
};

bool SameItem(const CPMenuDescriptionItem& a, const CPMenuDescriptionItem& b)
{
    return a.index == b.index && a.type == b.type && a.title == b.title && a.command == b.command &&
           a.shortcut == b.shortcut && a.modifier == b.modifier && a.menu == b.menu;
}

bool Same(const CPMenuDescription& a, const CPMenuDescription& b)
{
    return a.title == b.title && a.id == b.id && a.count == b.count &&
           std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), SameItem);
}

std::vector<std::string> Titles(const CPMenuDescription& menu)
{
    std::vector<std::string> titles;
    for (const CPMenuDescriptionItem& item : menu.items)
        titles.push_back(item.title);
    return titles;
}

TEST(MenuCatalogue, EveryTranscribedMenuMatchesTheDirectoryAndThePendingGiveNone)
{
    ASSERT_EQ(std::size(kDirectory), 150u);
    std::set<int> listed;
    std::size_t transcribed = 0, items = 0;
    for (const DirectoryRow& row : kDirectory) {
        SCOPED_TRACE("menu " + std::to_string(row.id));
        EXPECT_TRUE(listed.insert(row.id).second) << "listed twice";
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(row.id);
        if (kPending.count(row.id)) {
            EXPECT_FALSE(menu) << "transcribed: take it off the pending list";
            continue;
        }
        ASSERT_TRUE(menu);
        ++transcribed;
        items += menu->items.size();
        EXPECT_EQ(menu->title, row.title);
        EXPECT_EQ(menu->items.size(), row.items);
        for (std::size_t i = 0; i < menu->items.size(); ++i)
            EXPECT_EQ(menu->items[i].index, static_cast<long>(i + 1)) << "item " << i + 1;
    }
    EXPECT_EQ(transcribed, 57u);
    EXPECT_EQ(items, 314u);
    for (int pending : kPending)
        EXPECT_TRUE(listed.count(pending)) << pending << " is pending but not in the directory";
    for (int number : ORVMenuNumbers())
        EXPECT_TRUE(listed.count(number)) << number << " is in the tables but not in the directory";
    EXPECT_EQ(ORVMenuNumbers().size(), transcribed);
}

TEST(MenuCatalogue, IdsWithoutDescriptionGiveNoneThroughTheInstalledLookup)
{
    ORVInstallMenuDescriptions();
    for (int id : {0, -1, 12, 24, 43, 49, 51, 74, 127, 134, 151, 250, 9205}) {
        EXPECT_FALSE(ORVMenuDescription(id)) << id;
        EXPECT_EQ(GetCocoaMenuDescription(id), nullptr) << id;
    }
    const CPMenuDescription* file = GetCocoaMenuDescription(129);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title, "Fichier");
    EXPECT_EQ(GetCocoaMenuDescription(129), file);  // kept for the readers that hold it
    CPSetMenuDescriptionProvider(nullptr);
}

TEST(MenuCatalogue, MenusWithoutItemsCountNone)
{
    for (int id : {20, 22, 27, 65}) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
        ASSERT_TRUE(menu) << id;
        EXPECT_EQ(menu->count, 0) << id;
        EXPECT_TRUE(menu->items.empty()) << id;
    }
}

TEST(MenuCatalogue, TwoLookupsGiveEqualButIndependentRecords)
{
    std::optional<CPMenuDescription> first = ORVMenuDescription(2150);
    const std::optional<CPMenuDescription> second = ORVMenuDescription(2150);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(Same(*first, *second));
    first->items[0].title = "Changé";
    first->items.pop_back();
    EXPECT_EQ(ORVMenuDescription(2150)->items[0].title, "Annuler");
    EXPECT_TRUE(Same(*ORVMenuDescription(2150), *second));
}

TEST(MenuCatalogue, KeysAsStoredWhereTheyDepartFromTheRule)
{
    const std::optional<CPMenuDescription> application = ORVMenuDescription(128);
    ASSERT_TRUE(application);
    EXPECT_EQ(application->title, std::string(1, '\x14'));
    EXPECT_EQ(application->id, 128);

    // "count" as stored, while the items are what they are.
    const struct {
        int id;
        long count;
        std::vector<std::string> titles;
    } counted[] = {
        {44, 11, {"Mensuelle", "Trimestrielle", "Annuelle"}},
        {66, 11, {"Linéaire", "Dégressif"}},
    };
    for (const auto& c : counted) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        ASSERT_TRUE(menu) << c.id;
        EXPECT_EQ(menu->id, c.id);
        EXPECT_EQ(menu->count, c.count) << c.id;
        EXPECT_EQ(Titles(*menu), c.titles) << c.id;
        for (const CPMenuDescriptionItem& item : menu->items)
            EXPECT_EQ(item.type, "") << c.id;
    }
    // Everywhere else "id" is the number and "count" the item count.
    for (int id : ORVMenuNumbers()) {
        if (id == 44 || id == 66)
            continue;
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
        EXPECT_EQ(menu->id, id);
        EXPECT_EQ(menu->count, static_cast<long>(menu->items.size())) << id;
    }
}

TEST(MenuCatalogue, ItemsKeepTheirShapes)
{
    const std::optional<CPMenuDescription> state = ORVMenuDescription(61);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->items.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const bool separator = i == 3 || i == 5;
        EXPECT_EQ(state->items[i].type, separator ? "sep" : "") << i + 1;
        EXPECT_EQ(state->items[i].title.empty(), separator) << i + 1;
    }
    EXPECT_EQ(state->items[4].title, "BL");

    const std::optional<CPMenuDescription> invoices = ORVMenuDescription(149);
    ASSERT_TRUE(invoices);
    EXPECT_EQ(Titles(*invoices),
              (std::vector<std::string>{"Tout montrer", "Montrer...", "", "Devis", "Devis en cours", "Devis acceptés",
                                        "Devis refusés", "", "Bons de livraison", "", "Factures"}));

    const std::optional<CPMenuDescription> import = ORVMenuDescription(139);
    ASSERT_TRUE(import);
    EXPECT_EQ(import->items[0].type, "sub");
    EXPECT_EQ(import->items[0].title, "Import texte…");
    EXPECT_EQ(import->items[0].menu, 139);
    EXPECT_EQ(import->items[0].command, 0u);

    const struct {
        int menu;
        std::size_t item;
        const char* title;
        unsigned long command;
        const char* shortcut;
        long modifier;
    } lines[] = {
        {129, 2, "Import de comptes Money™, iBank™, QIF, ORV PC…", 1036, "", 256},
        {129, 8, "Ouvrir un compte…", 3, "O", 256},
        {130, 6, "Effacer", 15, "", 256},
        {2100, 2, "Nouvelles sous-opérations…", 3101, "N", 2304},
        {2100, 6, "Tout montrer", 3103, "+", 256},
        {2100, 9, "Afficher les soldes", 3105, "=", 2304},
        {2110, 3, "Opérations sur liquidités…", 3100, "N", 768},
        {2110, 8, "Afficher les soldes", 3105, "", 256},
        {2150, 28, "Masquer le reste", 3021, "-", 768},
        {2000, 13, "Relevé d'identité…", 1110, "", 256},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(std::to_string(c.menu) + " item " + std::to_string(c.item));
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.menu);
        ASSERT_TRUE(menu && menu->items.size() >= c.item);
        const CPMenuDescriptionItem& item = menu->items[c.item - 1];
        EXPECT_EQ(item.type, "line");
        EXPECT_EQ(item.title, c.title);
        EXPECT_EQ(item.command, c.command);
        EXPECT_EQ(item.shortcut, c.shortcut);
        EXPECT_EQ(item.modifier, c.modifier);
    }
}

// The readers convert titles to length-prefixed Mac Roman; none may lose a
// character or be cut.
TEST(MenuCatalogue, EveryTitleHasAMacRomanFormOfAtMost49Bytes)
{
    for (int id : ORVMenuNumbers()) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
        std::vector<std::string> titles = Titles(*menu);
        titles.push_back(menu->title);
        for (const std::string& title : titles) {
            bool lossless = false;
            const std::string macRoman = Utf8ToMacRoman(title, &lossless);
            EXPECT_TRUE(lossless) << id << ": " << title;
            EXPECT_EQ(macRoman.find('?'), std::string::npos) << id << ": " << title;
            EXPECT_LE(macRoman.size(), 49u) << id << ": " << title;
        }
    }
}

}  // namespace
