// The menu descriptions against a directory of every menu of the
// application, kept here on its own: its number, title and number of items;
// no other number has a description. And the records whose keys the readers
// depend on.
#include "app/resources/menus/ORVMenuDescriptions.h"

#include "framework/core/CPMenuDescription.h"
#include "system/MacRoman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// One expected menu. The first test checks each row against the description found under the same
// number, so a change to a menu's title or length has to be made here too.
struct DirectoryRow {
    int id;
    // Compared byte for byte with the description's title. An empty string means that the title
    // itself is empty, and 128 has a single control byte.
    const char* title;  // UTF-8
    // The number of items really held, not the "count" that the description carries. The two
    // differ for a few menus: 48 has 8 items here but a stored count of 4.
    std::size_t items;
};

// The rows need no numerical order (13 follows 150, and 33 follows 73), because the numbers are
// gathered in a sorted set before they are compared. Adding or removing a menu also means changing
// the totals written out in the first test: 150 rows, 1345 items and the count of numbers without
// a description.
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

// Compares the position as well as the content, so the same command one place further down counts
// as a different item. Where an item may have moved, Shown is used instead, which leaves the
// position out.
bool SameItem(const CPMenuDescriptionItem& a, const CPMenuDescriptionItem& b)
{
    return a.index == b.index && a.type == b.type && a.title == b.title && a.command == b.command &&
           a.shortcut == b.shortcut && a.modifier == b.modifier && a.menu == b.menu;
}

bool Same(const CPMenuDescription& a, const CPMenuDescription& b)
{
    // The stored count is compared on its own because it need not equal the number of items.
    // std::equal is given both ends of both lists, so lists of different lengths compare unequal
    // instead of being read past the shorter end.
    return a.title == b.title && a.id == b.id && a.count == b.count &&
           std::equal(a.items.begin(), a.items.end(), b.items.begin(), b.items.end(), SameItem);
}

std::vector<std::string> Titles(const CPMenuDescription& menu)
{
    // Every item gives one entry, separators included, so entry i belongs to item i + 1. For menu
    // 149 the separators show up as empty strings at positions 3, 8 and 10.
    std::vector<std::string> titles;
    for (const CPMenuDescriptionItem& item : menu.items)
        titles.push_back(item.title);
    return titles;
}

// Works in both directions: each row must have a matching description, and each number outside the
// table must have none. The set of listed numbers built in the first loop serves the later checks.
TEST(MenuCatalogue, EveryMenuMatchesTheDirectoryAndNoOtherNumberHasOne)
{
    // Stops at once when the table has changed in size, since the final count of undescribed
    // numbers relies on 150.
    ASSERT_EQ(std::size(kDirectory), 150u);
    std::set<int> listed;
    std::size_t items = 0;
    for (const DirectoryRow& row : kDirectory) {
        SCOPED_TRACE("menu " + std::to_string(row.id));
        // insert reports false in second when the number is already in the set, which is how a
        // repeated row is noticed.
        EXPECT_TRUE(listed.insert(row.id).second) << "listed twice";
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(row.id);
        // An ASSERT and not an EXPECT, because the lines below dereference the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(menu);
        items += menu->items.size();
        EXPECT_EQ(menu->title, row.title);
        EXPECT_EQ(menu->items.size(), row.items);
        // Positions in the descriptions start at 1, while the vector starts at 0: items[0] must
        // carry index 1. Other tests rely on this when they compare an index with a position or
        // with the size of the list.
        for (std::size_t i = 0; i < menu->items.size(); ++i)
            EXPECT_EQ(menu->items[i].index, static_cast<long>(i + 1)) << "item " << i + 1;
    }
    // The sum over all menus, 1345, guards against a description and its row being changed
    // together without notice.
    EXPECT_EQ(items, 1345u);
    const std::vector<int> numbers = ORVMenuNumbers();
    // Turning the numbers into a set drops their order, so the order is checked separately on the
    // next line.
    EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()), listed);
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    std::size_t none = 0;
    // Runs from -1 to 10000 inclusive, which is 10002 numbers and covers every number in the
    // table.
    for (int id = -1; id <= 10000; ++id) {
        if (listed.count(id))
            continue;
        EXPECT_FALSE(ORVMenuDescription(id)) << id;
        ++none;
    }
    // 10002 numbers less the 150 listed leaves 9852. The sum only comes out when every listed
    // number lies inside the range walked, so a menu numbered above 10000 would need a wider loop.
    EXPECT_EQ(none, 10002u - 150u);
}

// Checks the two ways to a description side by side: the direct one, which gives an optional, and
// the framework's, which gives a pointer and goes through the provider installed here.
TEST(MenuCatalogue, IdsWithoutDescriptionGiveNoneThroughTheInstalledLookup)
{
    ORVInstallMenuDescriptions();
    // Apart from 0 and -1, these lie in gaps or just beside described numbers: 12 comes before 13,
    // 74 after 73, 127 before 128, 134 after 133, 250 before 251 and 9205 after 9204.
    for (int id : {0, -1, 12, 24, 43, 49, 51, 74, 127, 134, 151, 250, 9205}) {
        EXPECT_FALSE(ORVMenuDescription(id)) << id;
        EXPECT_EQ(GetCocoaMenuDescription(id), nullptr) << id;
    }
    // Only a pointer is handed out here, so the record behind it has to outlive the call.
    const CPMenuDescription* file = GetCocoaMenuDescription(129);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title, "Fichier");
    EXPECT_EQ(GetCocoaMenuDescription(129), file);  // kept for the readers that hold it
    // The provider is state shared by the whole process. Setting it back to null keeps the
    // installed lookup from reaching tests that run afterwards.
    CPSetMenuDescriptionProvider(nullptr);
}

// These four are the rows with 0 items in the directory. A menu without items still has a
// description, which is not the same as a number that has none.
TEST(MenuCatalogue, MenusWithoutItemsCountNone)
{
    for (int id : {20, 22, 27, 65}) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
        ASSERT_TRUE(menu) << id;
        EXPECT_EQ(menu->count, 0) << id;
        EXPECT_TRUE(menu->items.empty()) << id;
    }
}

// The direct lookup gives a record of its own each time. If lookups shared their items, the
// changes made to the first record would show up in the second or in a later lookup.
TEST(MenuCatalogue, TwoLookupsGiveEqualButIndependentRecords)
{
    std::optional<CPMenuDescription> first = ORVMenuDescription(2150);
    const std::optional<CPMenuDescription> second = ORVMenuDescription(2150);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(Same(*first, *second));
    first->items[0].title = "Changé";
    first->items.pop_back();
    // A fresh lookup, made after the first record was changed, must still show the original first
    // title.
    EXPECT_EQ(ORVMenuDescription(2150)->items[0].title, "Annuler");
    // The second record was taken before the change, so this catches a change leaking into it as
    // well as one leaking into later lookups.
    EXPECT_TRUE(Same(*ORVMenuDescription(2150), *second));
}

TEST(MenuCatalogue, KeysAsStoredWhereTheyDepartFromTheRule)
{
    // The title is one byte, 0x14. It is built with an explicit length of 1 so that the comparison
    // is with exactly that byte.
    const std::optional<CPMenuDescription> application = ORVMenuDescription(128);
    ASSERT_TRUE(application);
    EXPECT_EQ(application->title, std::string(1, '\x14'));
    EXPECT_EQ(application->id, 128);

    // "id" and "count" as stored, while the items are what they are.
    const struct {
        int id;
        // Differs from the number used for the lookup in one case: 48 carries the id 47.
        long storedId;
        // Not a length to loop by: 44 says 11 but has three items, 66 says 11 but has two, and 48
        // says 4 but has eight. Code that walks a menu has to go by the size of items.
        long count;
        std::vector<std::string> titles;
    } counted[] = {
        {44, 44, 11, {"Mensuelle", "Trimestrielle", "Annuelle"}},
        {66, 66, 11, {"Linéaire", "Dégressif"}},
        {48, 47, 4, {"Édition", "Règlement", "Pointage", "Addition", "Comptage", "-", "Remise à zéro", "Copie"}},
    };
    for (const auto& c : counted) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        ASSERT_TRUE(menu) << c.id;
        EXPECT_EQ(menu->id, c.storedId) << c.id;
        EXPECT_EQ(menu->count, c.count) << c.id;
        EXPECT_EQ(Titles(*menu), c.titles) << c.id;
        // The type is empty even for the "-" in menu 48, so that entry is an ordinary title here
        // and not an item of type "sep".
        for (const CPMenuDescriptionItem& item : menu->items)
            EXPECT_EQ(item.type, "") << c.id;
    }
    // Everywhere else "id" is the number and "count" the item count.
    for (int id : ORVMenuNumbers()) {
        // Exactly the three menus examined above. Another menu whose stored id or count departs
        // from the rule must be added both there and here.
        if (id == 44 || id == 66 || id == 48)
            continue;
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
        EXPECT_EQ(menu->id, id);
        EXPECT_EQ(menu->count, static_cast<long>(menu->items.size())) << id;
    }
}

// Covers the forms an item takes: an empty type for plain entries, "sep" for separators, "sub" for
// an item that names another menu, and "line" for commands.
TEST(MenuCatalogue, ItemsKeepTheirShapes)
{
    const std::optional<CPMenuDescription> state = ORVMenuDescription(61);
    ASSERT_TRUE(state);
    ASSERT_EQ(state->items.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // Zero-based, so the separators are items 4 and 6 of the seven. A separator has an empty
        // title and the other items must not, which the two checks below test together.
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
    // The number in the item is 139, the menu it sits in, so looking it up gives this same
    // description again. The item's command is 0.
    EXPECT_EQ(import->items[0].menu, 139);
    EXPECT_EQ(import->items[0].command, 0u);

    const struct {
        int menu;
        // Counted from 1, like the index of an item, hence the subtraction when the vector is read
        // below.
        std::size_t item;
        const char* title;
        unsigned long command;
        const char* shortcut;
        // Needed beside the shortcut to tell two keys apart: "N" comes with 2304 in menu 2100 and
        // with 768 in menu 2110. An item without a shortcut still carries 256.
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
        // Both conditions have to hold before the item is read: a description must exist and be
        // long enough for the position, or the index below would run past the end.
        ASSERT_TRUE(menu && menu->items.size() >= c.item);
        const CPMenuDescriptionItem& item = menu->items[c.item - 1];
        EXPECT_EQ(item.type, "line");
        EXPECT_EQ(item.title, c.title);
        EXPECT_EQ(item.command, c.command);
        EXPECT_EQ(item.shortcut, c.shortcut);
        EXPECT_EQ(item.modifier, c.modifier);
    }
}

// The item of the menu that carries the command; null when none does.
const CPMenuDescriptionItem* ItemWith(const CPMenuDescription& menu, unsigned long command)
{
    // Only "line" items count, so a search for command 0 does not stop at a separator or a
    // submenu. When a command occurs twice, the first item wins. The pointer leads into the menu's
    // own items and is valid only as long as that description, so one taken from a temporary must
    // be used within the same expression.
    for (const CPMenuDescriptionItem& item : menu.items)
        if (item.type == "line" && item.command == command)
            return &item;
    return nullptr;
}

// Two pairs of menus have equal item titles under different menu titles: 36 repeats 34, and 37
// repeats 35. A change to the items of one has to be made to its partner as well.
TEST(MenuCatalogue, TheReconciliationAndStatementListsRepeatTheDateAndNumberLists)
{
    const struct {
        int id, sameAs;
        const char* title;
    } lists[] = {{36, 34, "Sélection date √"}, {37, 35, "Séléction relevé"}};
    for (const auto& c : lists) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        const std::optional<CPMenuDescription> model = ORVMenuDescription(c.sameAs);
        ASSERT_TRUE(menu && model) << c.id;
        EXPECT_EQ(menu->title, c.title);
        // Keeps the pair distinguishable: only the menu title tells the two lists apart here.
        EXPECT_NE(menu->title, model->title);
        ASSERT_EQ(menu->items.size(), 7u) << c.id;
        EXPECT_EQ(Titles(*menu), Titles(*model)) << c.id;
    }
    // The tick of a reconciled date is one Mac Roman byte.
    bool lossless = false;
    // é becomes 0x8E and √ becomes 0xC3, so the 16 characters of the title take 16 bytes, against
    // 19 in UTF-8.
    EXPECT_EQ(Utf8ToMacRoman(ORVMenuDescription(36)->title, &lossless),
              "S\x8E"
              "lection date \xC3");
    EXPECT_TRUE(lossless);
}

// The Edit descriptions begin with the standard edit items and differ
// after them; what they leave out matters as much as what they hold.
TEST(MenuCatalogue, EditDescriptionsBeginWithTheStandardItems)
{
    const std::optional<CPMenuDescription> standard = ORVMenuDescription(130);
    ASSERT_TRUE(standard);
    const struct {
        int id;
        std::size_t items;
        // How far a menu follows 130, which has seven items; 7 means that it contains all of them
        // in the same order. 1101 leaves after five, and 2401, 5201 and 5601 after six. It must
        // not exceed 7, since it is also used to index 130's items.
        std::size_t sameAsStandard;  // leading items equal to 130's
        // Independent of the number of equal items: 2401 and 1101 leave the standard list early
        // but still hold command 16 somewhere, while 5201 and 5601 do not hold it at all.
        bool selectAll;              // holds command 16
    } edits[] = {
        {9001, 13, 7, true},  {2202, 12, 7, true}, {2401, 25, 6, true}, {2501, 10, 7, true}, {5101, 11, 7, true},
        {5201, 17, 6, false}, {5601, 9, 6, false}, {1101, 11, 5, true}, {5701, 11, 7, true}, {5801, 11, 7, true},
        {5901, 10, 7, true},  {6101, 30, 7, true}, {6401, 10, 7, true}, {9201, 16, 7, true}, {9202, 16, 7, true},
        {9203, 16, 7, true},  {9204, 23, 7, true}, {6501, 11, 7, true}, {6601, 11, 7, true},
    };
    for (const auto& c : edits) {
        SCOPED_TRACE("menu " + std::to_string(c.id));
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->items.size(), c.items);
        for (std::size_t i = 0; i < c.sameAsStandard; ++i) {
            const CPMenuDescriptionItem& a = menu->items[i];
            const CPMenuDescriptionItem& b = standard->items[i];
            // Compares what is shown and sent, and leaves out the position and the menu number of
            // the item. std::tie makes tuples of references, so nothing is copied.
            EXPECT_EQ(std::tie(a.type, a.title, a.command, a.shortcut, a.modifier),
                      std::tie(b.type, b.title, b.command, b.shortcut, b.modifier))
                << "item " << i + 1;
        }
        // Tests presence and absence alike: a menu marked false fails as soon as it gains the
        // command.
        EXPECT_EQ(ItemWith(*menu, 16) != nullptr, c.selectAll);
    }
    // Where they part from the standard items.
    EXPECT_EQ(ORVMenuDescription(2401)->items[6].title, "Tout sélectionner…");
    EXPECT_EQ(ORVMenuDescription(2401)->items[6].shortcut, "A");
    // 130 has command 15 as its sixth item, "Effacer". 1101 leaves it out, so its sixth item is a
    // separator, and that is where the five equal items end.
    EXPECT_EQ(ItemWith(*ORVMenuDescription(1101), 15), nullptr);
    EXPECT_EQ(ORVMenuDescription(1101)->items[5].type, "sep");
}

// Command items as stored, titles and keys, among them the titles kept
// just as they are stored.
TEST(MenuCatalogue, CommandItemsOfTheDisplaysMenus)
{
    const struct {
        int menu;
        std::size_t item;
        // Spellings are compared exactly, so "Editer…" in 2202 and "Éditer…" in 2401 are different
        // titles, as are three full stops and the single character "…" in the first two items of
        // 2600. Making them uniform here alone would fail the test.
        const char* title;
        // A command does not imply a title: 4100 is "Renommer la catégorie…" in 2501, "Renommer…"
        // in 5101 and "Editer…" in 5701. The entry for menu 251 converts -1 to unsigned long,
        // which gives the largest value of that type.
        unsigned long command;
        const char* shortcut;
        long modifier;
    } lines[] = {
        {1000, 1, "Liste des comptes", 2028, "K", 256},
        {1000, 3, "Factures", 2023, "R", 256},
        {1101, 7, "Informations…", 2001, "I", 256},
        {9001, 9, "Éditer…", 9000, "E", 256},
        {9001, 10, "Voir dans la Liste", 9001, "M", 256},
        {9001, 13, "Suivant", 9003, "G", 256},
        {9100, 7, "Zoom avant", 935, "+", 256},
        {9100, 8, "Zoom arrière", 936, "-", 256},
        {9100, 10, "200 %", 937, "2", 256},
        {9100, 11, "100 %", 938, "1", 256},
        {9100, 12, "50 %", 939, "5", 256},
        {9100, 13, "25 %", 940, "4", 256},
        {2202, 9, "Editer…", 3206, "", 256},
        {2401, 9, "Ajouter…", 3400, "N", 256},
        {2401, 10, "Ajouter directement", 3407, "N", 2304},
        {2401, 11, "Mémoriser le libellé…", 3403, "R", 256},
        {2401, 16, "Éditer…", 3406, "E", 256},
        {2400, 11, "Réinitialiser la date de filtrage ()", 3421, "", 256},
        {2300, 7, "Agrandir", 3305, "+", 256},
        {2300, 8, "Réduire", 3306, "-", 256},
        {2300, 10, "Grille", 3300, "G", 256},
        {2200, 1, "Ajouter un titre…", 3250, "", 256},
        {2501, 9, "Renommer la catégorie…", 4100, "", 256},
        {2501, 10, "Supprimer la categorie", 4101, "", 256},
        {5101, 9, "Renommer…", 4100, "", 256},
        {5101, 10, "Supprimer", 4101, "", 256},
        {2600, 1, "Nouvelle feuille de filtres vierge...", 3608, "", 256},
        {2600, 2, "Nouvelle feuille pour le suivi d'une affectation…", 3611, "", 256},
        {3000, 10, "Resources 1…", 4610, "", 256},
        {3000, 11, "Trier les resources 1", 4611, "", 256},
        {3100, 5, "Arréter", 994, "", 256},
        {3100, 12, "Réinitialiser la date de filtrage ()", 3421, "", 256},
        {5500, 6, "Budgété", 3703, "4", 256},
        {5500, 7, "Montants", 9100, "5", 256},
        {205, 3, "Encours de l'épargne", 2031, "", 256},
        {251, 1, "6", static_cast<unsigned long>(-1), "", 256},
        {5701, 9, "Editer…", 4100, "", 256},
        {5801, 9, "Editer…", 4100, "", 256},
        {6501, 9, "Editer…", 4100, "", 256},
        {6601, 9, "Editer…", 4600, "", 256},
        {6101, 9, "Éditer…", 6101, "E", 256},
        {6401, 9, "Éditer…", 8002, "E", 256},
        {5901, 10, "Supprimer", 4007, "", 256},
        {6401, 10, "Supprimer…", 8004, "", 256},
        {6800, 5, "Arréter", 994, "", 256},
        {6600, 10, "Resources 1…", 4610, "", 256},
        {6600, 11, "Trier les resources 1", 4611, "", 256},
        {6600, 13, "Resources 2…", 4612, "", 256},
        {6600, 14, "Trier les resources 2", 4613, "", 256},
        {6101, 14, "Générer l'opération…", 6135, "", 256},
        {6400, 3, "Date d'arrêt des comptes…", 8001, "", 256},
        {5900, 1, "Diffuser tous les numéros de compte", 4001, "", 256},
        {5900, 2, "Diffuser le numéro de compte", 4000, "", 256},
        {9200, 1, "Nouveau…", 950, "N", 256},
        {9200, 3, "Tout montrer", 958, "+", 256},
        {9201, 9, "Modifier…", 951, "E", 256},
        {9202, 14, "Catégories associées", 9052, "", 256},
        {6300, 6, "Montants et quantités", 7002, "6", 256},
        {6000, 5, "Montants et quantités", 9115, "6", 256},
    };
    for (const auto& c : lines) {
        SCOPED_TRACE(std::to_string(c.menu) + " item " + std::to_string(c.item));
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.menu);
        // Guards the index below, as the positions in the table are written by hand and count from
        // 1.
        ASSERT_TRUE(menu && menu->items.size() >= c.item);
        const CPMenuDescriptionItem& item = menu->items[c.item - 1];
        EXPECT_EQ(item.type, "line");
        EXPECT_EQ(item.title, c.title);
        EXPECT_EQ(item.command, c.command);
        EXPECT_EQ(item.shortcut, c.shortcut);
        EXPECT_EQ(item.modifier, c.modifier);
    }
}

// The status items keep their commands and keys whatever they are called.
TEST(MenuCatalogue, StatusItemsKeepTheirCommandsAndKeysUnderEveryTitle)
{
    const std::vector<std::string> statuses = {"Prévu", "Engagé", "Pointé", "Tout"};
    const std::vector<std::string> treasury = {"Final", "Réel", "En banque", "Tout"};
    const struct {
        int id;
        // A reference to one of the two lists above, so those have to be declared first and live
        // as long as the table. Only 2300 and 5300 use the treasury titles.
        const std::vector<std::string>& titles;
    } menus[] = {{2200, statuses}, {2500, statuses}, {2600, statuses}, {2900, statuses}, {3000, statuses},
                 {5100, statuses}, {5200, statuses}, {5500, statuses}, {2300, treasury}, {5300, treasury},
                 {5700, statuses}, {5800, statuses}, {6000, statuses}, {6500, statuses}, {6600, statuses}};
    // Follows the order of the commands: 1900 has "1", 1901 has "2", 1902 has "3", and 1903,
    // titled "Tout", has "0".
    const char* keys[] = {"1", "2", "3", "0"};
    for (const auto& c : menus) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        ASSERT_TRUE(menu) << c.id;
        for (unsigned long k = 0; k < 4; ++k) {
            const CPMenuDescriptionItem* item = ItemWith(*menu, 1900 + k);
            ASSERT_NE(item, nullptr) << c.id << ": " << 1900 + k;
            EXPECT_EQ(item->title, c.titles[k]) << c.id;
            EXPECT_EQ(item->shortcut, keys[k]) << c.id;
            EXPECT_EQ(item->modifier, 256) << c.id;
        }
    }
}

// The tracking menus: the period first, the display modes on 5 to 9, the
// statuses on 1, 2, 3 and 0, and the cell detail and chart last; the
// filter menus have the same frame without the last two.
TEST(MenuCatalogue, TheTrackingMenusShareTheirFrame)
{
    const struct {
        int id;
        const char* mode1;
        const char* mode2;
        // Decides two things at once: whether the menu has the detail and chart items, and where
        // the period commands begin.
        bool cellItems;
    } menus[] = {
        {2500, "Montants", "Recettes, Dépenses", true},
        {2900, "Montants", "Revenus, Dépenses", true},
        {3000, "Montants algébriques", "Revenus, Dépenses", true},
        {5100, "Montants", "Recettes, Dépenses", true},
        {2600, "Montants", "Dépenses, Recettes", false},
        {5200, "Montants", "Dépenses, Recettes", false},
        {5700, "Montants algébriques", "Dépenses, Recettes", true},
        {5800, "Montants algébriques", "Dépenses, Recettes", true},
        {6500, "Montants", "Revenus, Dépenses", true},
        {6600, "Montants", "Revenus, Dépenses", true},
    };
    for (const auto& c : menus) {
        SCOPED_TRACE("menu " + std::to_string(c.id));
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        ASSERT_TRUE(menu);
        const CPMenuDescriptionItem* start = ItemWith(*menu, 9105);
        ASSERT_NE(start, nullptr);
        ASSERT_NE(ItemWith(*menu, 9106), nullptr);
        // With cell items the period command 9105 is the very first item. In 2600 and 5200 six
        // other items come before it, so it is the seventh. Adding an item ahead of it in either
        // kind of menu moves this position.
        EXPECT_EQ(start->index, c.cellItems ? 1 : 7);  // the filter menus begin with their sheets
        EXPECT_EQ(ItemWith(*menu, 9106)->index, start->index + 1);
        for (unsigned long mode = 0; mode < 5; ++mode) {
            const CPMenuDescriptionItem* item = ItemWith(*menu, 9100 + mode);
            ASSERT_NE(item, nullptr) << 9100 + mode;
            // The mode's command and key rise together: 9100 has "5", 9101 has "6", and so on up
            // to 9104 with "9".
            EXPECT_EQ(item->shortcut, std::to_string(5 + mode));
        }
        EXPECT_EQ(ItemWith(*menu, 9100)->title, c.mode1);
        EXPECT_EQ(ItemWith(*menu, 9101)->title, c.mode2);
        const CPMenuDescriptionItem* detail = ItemWith(*menu, 900);
        const CPMenuDescriptionItem* chart = ItemWith(*menu, 903);
        EXPECT_EQ(detail != nullptr, c.cellItems);
        EXPECT_EQ(chart != nullptr, c.cellItems);
        // In the filter menus both pointers are null, as just checked, so the details are only
        // read where both items exist.
        if (detail && chart) {
            EXPECT_EQ(detail->title, "Détail de la cellule");
            EXPECT_EQ(detail->shortcut, "D");
            EXPECT_EQ(chart->shortcut, "");
            // Positions count from 1, so the last item has an index equal to the size: in 2500,
            // with 20 items, the chart must be item 20.
            EXPECT_EQ(chart->index, static_cast<long>(menu->items.size()));
        }
    }
    // 9107 depends on the menu for its title: it names the average in 2600 and the objectives in
    // 2500, and 3000 does not have it. Code that sets or reads this item cannot go by the command
    // alone.
    EXPECT_EQ(ItemWith(*ORVMenuDescription(2600), 9107)->title, "Afficher la moyenne");
    EXPECT_EQ(ItemWith(*ORVMenuDescription(2500), 9107)->title, "Afficher les objectifs");
    EXPECT_EQ(ItemWith(*ORVMenuDescription(2900), 2107)->title, "HT");
    EXPECT_EQ(ItemWith(*ORVMenuDescription(2900), 2108)->title, "TTC");
    EXPECT_EQ(ItemWith(*ORVMenuDescription(3000), 9107), nullptr);
    // 2107 belongs to 2900 in this comparison and must not appear in 2500, although both menus
    // share the same frame.
    EXPECT_EQ(ItemWith(*ORVMenuDescription(2500), 2107), nullptr);
}

TEST(MenuCatalogue, WhichMenusCarryKeys)
{
    const struct {
        int id;
        // A set, so neither the order of the items nor a key used twice with different modifiers
        // shows here. An empty set says that no item of the menu has a shortcut. 6300 lacks 1, 2,
        // 3 and 0, in line with its having none of the status commands 1900 to 1903.
        std::set<std::string> keys;
    } menus[] = {{2700, {}},
                 {3100, {}},
                 {2800, {"D"}},
                 {1102, {}},
                 {5000, {}},
                 {9000, {"="}},
                 {5900, {}},
                 {6400, {"N"}},
                 {6700, {}},
                 {6800, {}},
                 {6100, {"N", "+", "M"}},
                 {9200, {"N", "+"}},
                 {6000, {"5", "6", "8", "9", "1", "2", "3", "0", "D"}},
                 {6300, {"4", "5", "6", "7", "8", "9", "D"}},
                 {6500, {"5", "6", "7", "8", "9", "1", "2", "3", "0", "D"}},
                 {6600, {"5", "6", "7", "8", "9", "1", "2", "3", "0", "D"}}};
    for (const auto& c : menus) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        ASSERT_TRUE(menu) << c.id;
        std::set<std::string> keys;
        // Items without a shortcut are skipped; otherwise the empty string would enter the set as
        // a key of its own.
        for (const CPMenuDescriptionItem& item : menu->items)
            if (!item.shortcut.empty())
                keys.insert(item.shortcut);
        EXPECT_EQ(keys, c.keys) << c.id;
    }
}

// An item without its position: what a reader shows and sends.
std::tuple<std::string, std::string, unsigned long, std::string, long, long> Shown(const CPMenuDescriptionItem& item)
{
    // Used to compare an item that stands at one position in 9201 and at a later one in 9204,
    // where SameItem would fail on the index alone.
    return {item.type, item.title, item.command, item.shortcut, item.modifier, item.menu};
}

// The positions (1-based) at which two menus differ.
std::vector<long> DifferingItems(const CPMenuDescription& a, const CPMenuDescription& b)
{
    std::vector<long> differing;
    // Goes to the end of the longer menu, and a position that only one of them has counts as
    // different. The two size checks come first in the condition so that the items are read only
    // where both exist. Menus of 10 and 12 items that agree in the first 10 give {11, 12}.
    for (std::size_t i = 0; i < std::max(a.items.size(), b.items.size()); ++i)
        if (i >= a.items.size() || i >= b.items.size() || !SameItem(a.items[i], b.items[i]))
            differing.push_back(static_cast<long>(i + 1));
    return differing;
}

// Menus made for displays of the same frame differ only in what names or
// runs the display's own list.
TEST(MenuCatalogue, TwinMenusDifferOnlyWhereTheirListsDo)
{
    const struct {
        int a, b;
        // The complete list of differing positions, counted from 1. An empty list requires equal
        // items throughout, including commands and positions, so an edit to 5701 must be repeated
        // in 5801, and one to 9202 in 9203.
        std::vector<long> differing;
    } twins[] = {
        {5700, 5800, {10, 11}}, {5701, 5801, {}}, {9202, 9203, {}}, {9201, 9202, {14}}, {6501, 6601, {9, 10, 11}},
    };
    for (const auto& c : twins) {
        SCOPED_TRACE(std::to_string(c.a) + " and " + std::to_string(c.b));
        const std::optional<CPMenuDescription> a = ORVMenuDescription(c.a);
        const std::optional<CPMenuDescription> b = ORVMenuDescription(c.b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->title, b->title);
        EXPECT_EQ(DifferingItems(*a, *b), c.differing);
    }
    // The tracked list is named over the same two commands.
    const struct {
        int id;
        const char* list;
        const char* sort;
    } tracked[] = {{5700, "Tiers…", "Trier les tiers"}, {5800, "Affaires…", "Trier les affaires"}};
    for (const auto& c : tracked) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(c.id);
        ASSERT_TRUE(menu && menu->items.size() == 23u) << c.id;
        // Index 9 is item 10, the first of the two positions at which 5700 and 5800 differ; item
        // 11 is checked on the next line. The commands 4110 and 4111 are the same in both menus,
        // so the titles make the difference.
        EXPECT_EQ(std::tie(menu->items[9].title, menu->items[9].command), std::make_tuple(c.list, 4110ul)) << c.id;
        EXPECT_EQ(std::tie(menu->items[10].title, menu->items[10].command), std::make_tuple(c.sort, 4111ul)) << c.id;
    }
    // The cross tracking edits its rows under the same titles with its own
    // commands.
    for (std::size_t i = 8; i < 11; ++i) {
        EXPECT_EQ(ORVMenuDescription(6501)->items[i].title, ORVMenuDescription(6601)->items[i].title);
        // Items 9, 10 and 11 have the commands 4100, 4101 and 4102 here and 4600, 4601 and 4602 in
        // the other menu. With equal titles, it is the command that makes these three positions
        // differ.
        EXPECT_EQ(ORVMenuDescription(6501)->items[i].command, 4100 + (i - 8));
        EXPECT_EQ(ORVMenuDescription(6601)->items[i].command, 4600 + (i - 8));
    }
}

// The lists of third parties put their contact commands between the record
// commands and the carrying into the accounts.
TEST(MenuCatalogue, TheThirdPartiesEditMenuInsertsTheContactCommands)
{
    // The expected menu is built from 9201 and not written out, so a change to that menu has to be
    // carried over to 9204 for this test to hold.
    const std::optional<CPMenuDescription> lists = ORVMenuDescription(9201);
    const std::optional<CPMenuDescription> thirdParties = ORVMenuDescription(9204);
    ASSERT_TRUE(lists && thirdParties);
    // The split after item 13 and the item read just below depend on this length.
    ASSERT_EQ(lists->items.size(), 16u);
    ASSERT_EQ(lists->items[11].title, "Supprimer");
    CPMenuDescription contacts;
    for (auto [title, command] :
         std::initializer_list<std::pair<const char*, unsigned long>>{{"Envoyer un email…", 603},
                                                                      {"", 0},
                                                                      {"Nouvel email", 604},
                                                                      {"Site web", 605},
                                                                      {"Appeler fixe", 606},
                                                                      {"Appeler portable", 607},
                                                                      {"", 0}}) {
        CPMenuDescriptionItem item;
        // A command of 0 in the list above marks a separator, so the type, and further down the
        // modifier, follow from the command alone.
        item.type = command ? "line" : "sep";
        item.title = title;
        item.command = command;
        item.modifier = command ? 256 : 0;
        // Neither the index nor the shortcut is filled in. The index does not matter because the
        // comparison goes through Shown, and the empty shortcut is part of what is expected.
        contacts.items.push_back(item);
    }
    // Items 1 to 13 of 9201, then the seven contact items, then items 14 to 16: 13 + 7 + 3 = 23,
    // the length of 9204.
    std::vector<CPMenuDescriptionItem> expected(lists->items.begin(), lists->items.begin() + 13);
    expected.insert(expected.end(), contacts.items.begin(), contacts.items.end());
    expected.insert(expected.end(), lists->items.begin() + 13, lists->items.end());
    ASSERT_EQ(thirdParties->items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Separators are compared by type alone, so whatever else they carry does not matter,
        // while command items have to agree in everything except their position.
        if (expected[i].type == "sep")
            EXPECT_EQ(thirdParties->items[i].type, "sep") << "item " << i + 1;
        else
            EXPECT_EQ(Shown(thirdParties->items[i]), Shown(expected[i])) << "item " << i + 1;
    }
    // Index 13 in 9201 moves by the seven inserted items to index 20, and the last item moves from
    // index 15 to 22.
    EXPECT_EQ(thirdParties->items[20].title, "Mettre à jour les comptes…");
    EXPECT_EQ(thirdParties->items[22].title, "Détail");
}

TEST(MenuCatalogue, TheInvoiceDashboardAndSalesMenusKeepTheirOrderAndNames)
{
    const std::optional<CPMenuDescription> invoices = ORVMenuDescription(6100);
    ASSERT_TRUE(invoices && invoices->items.size() == 15u);
    std::vector<unsigned long> filters;
    // Takes items 6 to 9. Their commands do not rise evenly: 6124 stands before 6123, and the
    // titles checked below belong to that order, so sorting the commands would swap the two kinds
    // of overdue invoices.
    for (std::size_t i = 5; i < 9; ++i)
        filters.push_back(invoices->items[i].command);
    EXPECT_EQ(filters, (std::vector<unsigned long>{6121, 6122, 6124, 6123}));
    EXPECT_EQ(invoices->items[7].title, "Factures non réglées échues sans relance");
    EXPECT_EQ(invoices->items[8].title, "Factures non réglées échues avec relance");
    const CPMenuDescriptionItem* all = ItemWith(*invoices, 6113);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(std::tie(all->title, all->shortcut, all->modifier), std::make_tuple("Tout montrer", "+", 256L));

    // One command, two names.
    const std::optional<CPMenuDescription> dashboard = ORVMenuDescription(6000);
    const std::optional<CPMenuDescription> sales = ORVMenuDescription(6300);
    ASSERT_TRUE(dashboard && sales);
    // Because 9100 is named differently in each of the two menus, a title for it has to come from
    // the menu and not from the command.
    EXPECT_EQ(ItemWith(*dashboard, 9100)->title, "Montants algébriques");
    EXPECT_EQ(ItemWith(*sales, 9100)->title, "Période N");
    // Both ends are included, so all four status commands must be missing from the sales menu.
    for (unsigned long status = 1900; status <= 1903; ++status)
        EXPECT_EQ(ItemWith(*sales, status), nullptr) << status;
    // The dashboard's four modes leave out the tracking's second and third.
    EXPECT_EQ(ItemWith(*dashboard, 9101), nullptr);
    EXPECT_EQ(ItemWith(*dashboard, 9102), nullptr);
}

TEST(MenuCatalogue, TheScheduleMenuHoldsTwoPlainItemsWithTheTradeMarkSign)
{
    const std::optional<CPMenuDescription> schedule = ORVMenuDescription(6700);
    ASSERT_TRUE(schedule);
    ASSERT_EQ(schedule->items.size(), 2u);
    for (const CPMenuDescriptionItem& item : schedule->items) {
        EXPECT_EQ(item.type, "line");
        EXPECT_EQ(item.shortcut, "");
    }
    bool lossless = false;
    const std::string macRoman = Utf8ToMacRoman(schedule->items[0].title, &lossless);
    EXPECT_TRUE(lossless);
    // The trade mark sign takes three bytes in UTF-8 and the single byte 0xAA in Mac Roman.
    EXPECT_EQ(macRoman, "Synchroniser avec iCal\xAA");
}

// The readers convert titles to length-prefixed Mac Roman; none may lose a
// character or be cut.
TEST(MenuCatalogue, EveryTitleHasAMacRomanFormOfAtMost49Bytes)
{
    for (int id : ORVMenuNumbers()) {
        const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
        std::vector<std::string> titles = Titles(*menu);
        // The menu's own title is added to the item titles so that it goes through the same
        // checks.
        titles.push_back(menu->title);
        for (const std::string& title : titles) {
            // Set back to false for each title, so that a success reported for the previous one
            // cannot hide a failure.
            bool lossless = false;
            const std::string macRoman = Utf8ToMacRoman(title, &lossless);
            EXPECT_TRUE(lossless) << id << ": " << title;
            // A second check beside the flag: a question mark must not stand in the converted
            // text. It also means that no title can contain a real question mark without this test
            // being changed.
            EXPECT_EQ(macRoman.find('?'), std::string::npos) << id << ": " << title;
            // The limit counts Mac Roman bytes, not UTF-8 ones. "Nouvelle feuille pour le suivi
            // d'une affectation…" in menu 2600 reaches it exactly: 49 characters give 49 bytes,
            // though the same text takes 51 in UTF-8. One more letter there would fail.
            EXPECT_LE(macRoman.size(), 49u) << id << ": " << title;
        }
    }
}

}  // namespace
