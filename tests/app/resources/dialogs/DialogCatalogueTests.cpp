// The dialog descriptions against a catalogue of every dialog of the
// application, kept here on its own: its number, title, window size, entries
// and the other dialog keys. The settlement and instalment dialogs are laid
// out by us and checked against what their openers address.
#include "app/resources/dialogs/ORVDialogDescriptions.h"

#include "framework/core/CPBridge.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct CatalogueRow {
    int id;
    const char* title;
    short width, height;
    std::size_t entries;
    short left, top;
    float hScale, vScale;
    bool convert;
    short count;
};

const CatalogueRow kCatalogue[] = {
    {900, "Alerte", 400, 113, 3, 41, 45, 1.1f, 1.2f, true, 3},
    {901, "Demander", 435, 157, 5, 43, 47, 1.1f, 1.2f, true, 5},
    {902, "Confirmer", 400, 106, 4, 30, 110, 1.1f, 1.2f, true, 4},
    {903, "Information", 400, 90, 2, 48, 54, 1.1f, 1.2f, true, 2},
    {904, "Message", 399, 113, 3, 41, 45, 1.1f, 1.2f, true, 3},
    {905, "Mot de passe", 435, 157, 5, 43, 47, 1.1f, 1.2f, true, 5},
    {906, "Progression", 309, 71, 2, 114, 98, 1.1f, 1.2f, true, 2},
    {907, "Enumération", 273, 397, 3, 134, 71, 1.1f, 1.2f, true, 3},
    {908, "Enumération/Edition", 385, 270, 8, 90, 93, 1.1f, 1.2f, true, 8},
    {909, "Picture", 327, 124, 2, 50, 67, 1.1f, 1.2f, true, 2},
    {910, "Picture Yes Or Not", 382, 140, 3, 30, 110, 1.1f, 1.2f, true, 3},
    {960, "Export", 551, 361, 13, 16, 51, 1.1f, 1.2f, true, 13},
    {961, "Import", 547, 414, 14, 115, 89, 1.1f, 1.2f, true, 15},
    {962, "Impression", 505, 254, 14, 60, 89, 1.1f, 1.2f, true, 14},
    {1000, "Placement et emprunt", 474, 280, 47, 11, 52, 1.1f, 1.2f, false, 47},
    {1001, "Sélection", 650, 465, 37, 41, 64, 1.1f, 1.2f, true, 40},
    {1002, "Catégorie", 440, 280, 18, 189, 135, 1.1f, 1.2f, true, 18},
    {1003, "Affectation", 421, 150, 8, 66, 130, 1.1f, 1.2f, true, 8},
    {1041, "Groupe:Factures:Print", 470, 156, 2, 76, 33, 1.1f, 1.2f, true, 1},
    {1042, "Groupe:Immobilisations", 423, 207, 27, 47, 97, 1.1f, 1.2f, true, 27},
    {1100, "Groupe:Compte", 359, 185, 12, 688, 51, 1.1f, 1.2f, false, 12},
    {1101, "Devise", 337, 188, 14, 494, 49, 1.1f, 1.2f, false, 14},
    {1102, "Poste budgétaire", 291, 157, 6, 106, 86, 1.1f, 1.2f, false, 6},
    {1103, "Groupe:Famille", 418, 157, 8, 76, 119, 1.1f, 1.2f, true, 8},
    {1104, "Appliquer budget", 451, 76, 7, 41, 85, 1.1f, 1.2f, false, 7},
    {1200, "Evénements", 677, 360, 6, 57, 73, 1.1f, 1.2f, false, 6},
    {1201, "Opération", 883, 402, 64, 104, 107, 1.1f, 1.2f, true, 64},
    {1202, "Sous-opération", 476, 305, 36, 64, 89, 1.1f, 1.2f, true, 36},
    {1203, "Pointage", 340, 186, 12, 72, 91, 1.1f, 1.2f, true, 12},
    {1204, "Opération automatique", 567, 380, 78, 73, 71, 1.1f, 1.2f, true, 74},
    {1205, "Compte:Simulation", 464, 200, 32, 85, 74, 1.1f, 1.2f, true, 32},
    {1206, "Opération prédéfinie", 543, 395, 54, 89, 106, 1.1f, 1.2f, true, 51},
    {1207, "Compte:SousPrédéfinie", 538, 342, 43, 17, 70, 1.1f, 1.2f, true, 41},
    {1208, "Contact bancaire", 362, 135, 8, 78, 74, 1.1f, 1.2f, true, 8},
    {1209, "Titre", 404, 551, 69, 129, 60, 1.1f, 1.2f, true, 69},
    {1210, "Chéquier", 261, 265, 12, 132, 79, 1.1f, 1.2f, true, 12},
    {1211, "Mode de paiement", 483, 364, 42, 56, 63, 1.1f, 1.2f, true, 39},
    {1212, "Libellé bancaire", 436, 239, 30, 46, 70, 1.1f, 1.2f, true, 30},
    {1213, "Virement", 415, 143, 4, 58, 93, 1.1f, 1.2f, true, 4},
    {1304, "Appliquer à", 532, 340, 40, 112, 97, 1.1f, 1.2f, true, 40},
    {1305, "Grouper des opérations", 369, 160, 9, 503, 49, 1.1f, 1.2f, true, 9},
    {1307, "Remise", 382, 300, 17, 150, 99, 1.1f, 1.2f, true, 17},
    {1500, "Général:Affectation TVA", 357, 188, 12, 74, 103, 1.1f, 1.2f, true, 11},
    {1501, "Groupe:DéclarationTVA", 522, 420, 49, 129, 60, 1.1f, 1.2f, true, 49},
    {1502, "Général:Tiers", 539, 393, 108, 206, 98, 1.1f, 1.2f, true, 103},
    {1503, "Général:Affaire", 419, 152, 8, 189, 135, 1.1f, 1.2f, true, 8},
    {1504, "Général:Facture", 656, 562, 87, 656, 503, 1.1f, 1.2f, true, 88},
    {1505, "Général:Article", 466, 282, 24, 189, 135, 1.1f, 1.2f, true, 25},
    {1508, "Groupe:Répertoire", 401, 219, 14, 74, 103, 1.1f, 1.2f, true, 14},
    {1509, "Général:Choix contact", 536, 273, 7, 57, 73, 1.1f, 1.2f, true, 7},
    {1510, "Général:TVAMultiple", 521, 403, 53, 57, 73, 1.1f, 1.2f, true, 53},
};

// Our own layouts, which the openers ask for.
const CatalogueRow kOwnLayouts[] = {
    {1300, "Règlement", 430, 345, 19, 80, 80, 1.1f, 1.2f, true, 19},
    {1301, "Échelonnement", 345, 190, 9, 80, 80, 1.1f, 1.2f, true, 9},
    {1306, "Options d'impression", 380, 190, 5, 80, 80, 1.1f, 1.2f, true, 5},
};

// The fixed-asset editor asks for its description under a number of its own.
constexpr int kFixedAssets = 1042;
constexpr int kFixedAssetsAsked = 1507;

// Every number the tables answer, ascending.
std::vector<int> Held()
{
    std::vector<int> numbers;
    for (const CatalogueRow& row : kCatalogue)
        numbers.push_back(row.id);
    for (const CatalogueRow& row : kOwnLayouts)
        numbers.push_back(row.id);
    numbers.push_back(kFixedAssetsAsked);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

CPDialogDescription Lookup(int id)
{
    const std::optional<CPDialogDescription> found = GetCocoaDialogDescription(id);
    if (!found)
        throw std::runtime_error("no description " + std::to_string(id));
    return *found;
}

const CPDialogItemDescription& Entry(const CPDialogDescription& d, short index)
{
    for (const CPDialogItemDescription& item : d.items)
        if (item.index == index)
            return item;
    throw std::runtime_error("no entry " + std::to_string(index));
}

std::string MacRoman(const std::string& utf8)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    return Bytes(text);
}

class DialogCatalogue : public ::testing::Test {
protected:
    DialogCatalogue() { mPrevious = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider()); }
    ~DialogCatalogue() override { CPSetDialogDescriptionProvider(mPrevious); }

private:
    CPDialogDescriptionProvider* mPrevious;
};

TEST_F(DialogCatalogue, EveryDialogHasTheKeysOfItsCatalogueLine)
{
    ASSERT_EQ(std::size(kCatalogue), 51u);
    std::size_t entries = 0;
    for (const CatalogueRow& row : kCatalogue)
        entries += row.entries;
    EXPECT_EQ(entries, 1185u);
    std::vector<CatalogueRow> rows(std::begin(kCatalogue), std::end(kCatalogue));
    rows.insert(rows.end(), std::begin(kOwnLayouts), std::end(kOwnLayouts));
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE("dialog " + std::to_string(row.id));
        const std::optional<CPDialogDescription> d = GetCocoaDialogDescription(row.id);
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->title, row.title);
        EXPECT_EQ(d->count, row.count);
        EXPECT_EQ(d->left, row.left);
        EXPECT_EQ(d->top, row.top);
        EXPECT_EQ(d->width, row.width);
        EXPECT_EQ(d->height, row.height);
        EXPECT_EQ(d->hScale, row.hScale);
        EXPECT_EQ(d->vScale, row.vScale);
        EXPECT_EQ(d->convert, row.convert);
        EXPECT_EQ(d->items.size(), row.entries);
    }
    // Nothing beyond the catalogue, and the tables in ascending order.
    EXPECT_EQ(ORVDialogNumbers(), Held());
    // 54 descriptions: the catalogue's and our three layouts, one of them
    // answering under a second number too.
    EXPECT_EQ(Held().size(), 55u);
    std::vector<CPDialogDescription> distinct;
    for (int id : Held()) {
        const CPDialogDescription d = Lookup(id);
        if (std::find(distinct.begin(), distinct.end(), d) == distinct.end())
            distinct.push_back(d);
    }
    EXPECT_EQ(distinct.size(), 54u);
}

TEST_F(DialogCatalogue, EveryNumberBesideTheCatalogueGivesNone)
{
    const std::vector<int> held = Held();
    std::size_t answered = 0;
    for (int id = -1; id <= 2000; ++id) {
        const bool inCatalogue = std::binary_search(held.begin(), held.end(), id);
        EXPECT_EQ(GetCocoaDialogDescription(id).has_value(), inCatalogue) << id;
        EXPECT_EQ(ORVDialogDescription(id).has_value(), inCatalogue) << id;
        answered += inCatalogue ? 1 : 0;
    }
    EXPECT_EQ(answered, held.size());
    for (int id : {INT_MIN, -1000, 2001, 32767, 65536 + 1201, INT_MAX})
        EXPECT_FALSE(GetCocoaDialogDescription(id).has_value()) << id;
}

TEST_F(DialogCatalogue, TheFixedAssetEditorsNumberAnswersWithTheFixedAssetDescription)
{
    const CPDialogDescription asked = Lookup(kFixedAssetsAsked);
    EXPECT_EQ(asked, Lookup(kFixedAssets));
    EXPECT_EQ(asked.title, "Groupe:Immobilisations");
    EXPECT_EQ(asked.count, 27);
    EXPECT_EQ(asked.items.size(), 27u);
}

TEST_F(DialogCatalogue, EqualNumbersGiveEqualDescriptionsThatNothingElseChanges)
{
    CPDialogDescription first = Lookup(1201);
    const CPDialogDescription second = Lookup(1201);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first.items.size(), second.items.size());
    for (std::size_t i = 0; i < first.items.size(); ++i)
        EXPECT_EQ(first.items[i], second.items[i]) << "entry " << i;

    first.title = "Changée";
    first.items[0].width = 1;
    first.items.pop_back();
    EXPECT_EQ(Lookup(1201), second);
}

// The dialogs without pages or boxes number their entries 1 to N in array
// order, with N the item count, and every entry holds a rectangle.
TEST_F(DialogCatalogue, DialogsWithoutPagesNumberTheirEntriesFromOneInArrayOrder)
{
    const int plain[] = {900,  901,  902,  903,  904,  905,  906,  907,  908,  909,  910,  960,  962,  1000,
                         1002, 1003, 1042, 1100, 1101, 1102, 1103, 1104, 1200, 1201, 1202, 1203, 1205, 1208,
                         1209, 1210, 1212, 1213, 1300, 1301, 1304, 1305, 1306, 1307, 1501, 1503, 1508, 1509, 1510};
    for (int id : plain) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const CPDialogDescription d = Lookup(id);
        ASSERT_EQ(static_cast<std::size_t>(d.count), d.items.size());
        for (std::size_t i = 0; i < d.items.size(); ++i) {
            const CPDialogItemDescription& item = d.items[i];
            EXPECT_EQ(item.index, static_cast<short>(i + 1));
            EXPECT_GE(item.type, kItemTypeDefaultButton);
            EXPECT_LE(item.type, kItemTypePasswordText);
            EXPECT_GT(item.width, 0);
            EXPECT_GT(item.height, 0);
            EXPECT_EQ(item.tab, 0);
            EXPECT_EQ(item.offset, 0);
            EXPECT_FALSE(item.marks);
        }
    }
}

TEST_F(DialogCatalogue, EntriesKeepTheirStoredKindsTitlesAndRectangles)
{
    struct Case {
        int dialog;
        short item, type;
        const char* title;
        short left, top, width, height;
    };
    const Case cases[] = {
        {900, 1, kItemTypeDefaultButton, "OK", 287, 82, 100, 20},
        {900, 2, kItemTypeStaticText, "^0", 78, 13, 310, 64},
        {900, 3, kItemTypeIcon, "", 23, 13, 32, 32},
        {901, 4, kItemTypeEditText, "", 83, 41, 294, 16},
        {902, 4, kItemTypeStaticText, "^0", 65, 10, 322, 50},
        {903, 1, kItemTypeStaticText, "^0", 78, 13, 311, 64},
        {904, 1, kItemTypeDefaultButton, "OK", 287, 81, 100, 20},
        {905, 4, kItemTypePasswordText, "", 83, 41, 294, 16},
        {906, 2, kItemTypeProgressBar, "", 10, 45, 290, 14},
        {907, 3, kItemTypeList, "", 14, 14, 220, 257},
        {908, 7, kItemTypeButton, "Supprimer", 252, 101, 90, 20},
        {908, 8, kItemTypeUserItem, "", 259, 131, 77, 1},
        {910, 1, kItemTypeDefaultButton, "Oui", 290, 110, 80, 20},
        {910, 3, kItemTypePicture, "", 5, 5, 372, 85},
        {1201, 2, kItemTypeCancelButton, "Annuler", 293, 283, 90, 20},
        {1201, 13, kItemTypeEditText, "", 148, 45, 60, 16},
        {1201, 14, kItemTypeUserItem, "", 212, 42, 18, 22},
        {1201, 18, kItemTypeCheckBox, "Op. nulle", 408, 45, 80, 16},
        {1201, 53, kItemTypeStaticText, "Date de pointage banque", 15, 249, 170, 16},
        {1201, 58, kItemTypePopUpItem, "", 51, 285, 25, 20},
        {1201, 64, kItemTypeUserItem, "", 494, 126, 22, 187},
        {1202, 2, kItemTypeButton, "Annuler", 216, 205, 100, 20},
        {1202, 12, kItemTypeButton, "Compl.", 353, 38, 73, 20},
        {1202, 36, kItemTypePopUpItem, "", 110, 205, 20, 20},
        {1213, 3, kItemTypeCheckBox, "Transférer les écritures sans changer le montant", 10, 10, 370, 16},
        {1213, 4, kItemTypeCheckBox, "Conserver un lien avec l'opération d'origine", 10, 35, 370, 16},
        {1305, 8, kItemTypeEditText, "", 185, 40, 110, 16},
        {1305, 9, kItemTypeUserItem, "", 299, 37, 19, 22},
        {1002, 6, kItemTypePopUpItem, "", 65, 40, 125, 22},
        {1203, 7, kItemTypeStaticText, "Montant pointé au débit", 10, 44, 160, 16},
        {1206, 11, kItemTypeUserItem, "", 96, 111, 73, 24},
        {1207, 18, kItemTypeUserItem, "", 114, 132, 264, 24},
        {1209, 5, kItemTypeStaticText, "Code ISIN", 14, 47, 78, 15},
        {1304, 12, kItemTypeEditText, "", 82, 73, 74, 16},
        {1304, 13, kItemTypeUserItem, "", 160, 70, 18, 22},
        {1307, 14, kItemTypeUserItem, "", 319, 92, 19, 22},
        {1502, 64, kItemTypeCheckBox, "Adresse de livraison différente de l'adresse du facturation", 468, 10, 410, 16},
        // The corrected places: each list under the label that names it, the
        // print dialog's moving buttons and page set-up as buttons between
        // and under its lists, the scheduled operation's loan button on the
        // button row, the fixed asset's depreciation on its label's row.
        {960, 4, kItemTypeList, "", 275, 30, 210, 180},
        {960, 10, kItemTypeList, "", 16, 30, 210, 180},
        {962, 4, kItemTypeList, "¿\x03", 247, 25, 210, 168},
        {962, 5, kItemTypeButton, "<", 222, 65, 23, 16},
        {962, 8, kItemTypeButton, ">>", 222, 140, 23, 16},
        {962, 13, kItemTypeButton, "Format d'impression…", 10, 197, 150, 20},
        {962, 14, kItemTypeUserItem, "\x01", 0, 0, 20, 20},
        {1204, 61, kItemTypeButton, "Placement ou emprunt…", 10, 264, 180, 20},
        {1042, 10, kItemTypePopUpItem, "", 121, 66, 103, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog) + ", item " + std::to_string(c.item));
        const CPDialogDescription d = Lookup(c.dialog);
        const CPDialogItemDescription& e = Entry(d, c.item);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.title, c.title);
        EXPECT_EQ(e.left, c.left);
        EXPECT_EQ(e.top, c.top);
        EXPECT_EQ(e.width, c.width);
        EXPECT_EQ(e.height, c.height);
    }
}

TEST_F(DialogCatalogue, TheOperationDialogsCancelButtonIsTheOnlyOneOfItsKind)
{
    std::vector<std::pair<int, short>> cancelButtons;
    for (int id : Held())
        for (const CPDialogItemDescription& item : Lookup(id).items)
            if (item.type == kItemTypeCancelButton)
                cancelButtons.emplace_back(id, item.index);
    EXPECT_EQ(cancelButtons, (std::vector<std::pair<int, short>>{{1201, 2}}));
}

// The entries that share one rectangle, of which the opener shows one.
TEST_F(DialogCatalogue, OnlyTheAlternativeEntriesShareARectangle)
{
    const std::pair<int, std::vector<std::pair<short, short>>> cases[] = {
        {1000, {{41, 43}}},
        {1001, {{3, 4}, {13, 33}}},
        {1201, {{10, 19}, {16, 17}, {24, 25}, {53, 54}}},
        {1202, {{17, 18}}},
        {1203, {{7, 8}, {9, 10}}},
        {1213, {}},
        {1300, {{13, 14}}},
        {1301, {}},
        {1305, {}},
        {1500, {{7, 8}}},
        {1501, {}},
        {1505, {{25, 26}}},
        {1508, {}},
        {1509, {}},
        {1510, {}},
    };
    for (const auto& [id, expected] : cases) {
        const CPDialogDescription d = Lookup(id);
        std::vector<std::pair<short, short>> shared;
        for (std::size_t i = 0; i < d.items.size(); ++i)
            for (std::size_t j = i + 1; j < d.items.size(); ++j) {
                const CPDialogItemDescription& a = d.items[i];
                const CPDialogItemDescription& b = d.items[j];
                if (a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height)
                    shared.emplace_back(a.index, b.index);
            }
        EXPECT_EQ(shared, expected) << "dialog " << id;
    }
}

TEST_F(DialogCatalogue, EveryTitleHasAMacRomanFormOfAtMostFiftyNineBytes)
{
    for (int id : Held()) {
        const CPDialogDescription d = Lookup(id);
        std::vector<std::string> titles{d.title};
        for (const CPDialogItemDescription& item : d.items)
            titles.push_back(item.title);
        for (const std::string& title : titles) {
            const std::string bytes = MacRoman(title);
            EXPECT_EQ(bytes.find('?'), std::string::npos) << id << ": " << title;
            EXPECT_LE(bytes.size(), 59u) << id << ": " << title;
        }
    }
    // The picture's title holds a number as two Mac Roman characters.
    EXPECT_EQ(MacRoman(Entry(Lookup(909), 2).title), std::string("\x97\x05", 2));
    EXPECT_EQ(MacRoman(Lookup(907).title), "Enum\x8Eration");
}

// The numbers of the entries in array order, 0 for a tab begin.
std::vector<short> Numbers(const CPDialogDescription& d)
{
    std::vector<short> numbers;
    for (const CPDialogItemDescription& item : d.items)
        numbers.push_back(item.index);
    return numbers;
}

std::vector<short> Kinds(const CPDialogDescription& d, short index)
{
    std::vector<short> kinds;
    for (const CPDialogItemDescription& item : d.items)
        if (item.index == index)
            kinds.push_back(item.type);
    return kinds;
}

// The entries that come right after the tab view, and the tab ends in array
// order with the number of the tab view they join.
struct Pages {
    std::vector<std::string> titles;
    std::vector<short> hOffsets, vOffsets, ends;
    std::size_t firstBegin = 0;
};

Pages PagesOf(const CPDialogDescription& d, short tabView = 5)
{
    Pages pages;
    for (std::size_t i = 0; i < d.items.size(); ++i) {
        const CPDialogItemDescription& item = d.items[i];
        if (item.type == kItemTypeTabItemBegin) {
            if (pages.titles.empty())
                pages.firstBegin = i;
            pages.titles.push_back(item.title);
            pages.hOffsets.push_back(item.hOffset);
            pages.vOffsets.push_back(item.vOffset);
            EXPECT_EQ(item.tab, tabView) << "page " << item.title;
            EXPECT_EQ(item.index, 0) << "page " << item.title;
        } else if (item.type == kItemTypeTabItemEnd) {
            pages.ends.push_back(item.index);
            EXPECT_EQ(item.tab, tabView) << "page end " << item.index;
        }
    }
    return pages;
}

TEST_F(DialogCatalogue, TabbedDialogsOpenTheirFirstPageRightAfterTheTabView)
{
    const struct {
        int id;
        short tabView;
        std::vector<std::string> titles;
        std::vector<short> hOffsets, vOffsets, ends;
    } cases[] = {
        {1204,
         5,
         {"Génération", "Opération", "Pro", "Sous-opérations"},
         {0, 0, -469, 0},
         {-62, -277, -60, 0},
         {35, 60, 71, 73}},
        {1502,
         5,
         {"Tiers", "Contact", "Facturation", "Livraison", "Banque"},
         {0, -445, -445, -445, 0},
         {0, 0, 0, 0, 0},
         {24, 41, 63, 81, 102}},
        {1504,
         15,
         {"Client", "Articles", "Extras", "Opération & Règlement"},
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {34, 46, 60, 88}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        const CPDialogDescription d = Lookup(c.id);
        const Pages pages = PagesOf(d, c.tabView);
        EXPECT_EQ(pages.titles, c.titles);
        EXPECT_EQ(pages.hOffsets, c.hOffsets);
        EXPECT_EQ(pages.vOffsets, c.vOffsets);
        EXPECT_EQ(pages.ends, c.ends);
        ASSERT_GT(pages.firstBegin, 0u);
        EXPECT_EQ(d.items[pages.firstBegin - 1].index, c.tabView);
        EXPECT_EQ(d.items[pages.firstBegin - 1].type, kItemTypeTabView);
    }
    for (int id : {1206, 1207, 1211}) {
        const CPDialogDescription d = Lookup(id);
        const Pages pages = PagesOf(d);
        ASSERT_GT(pages.firstBegin, 0u) << id;
        EXPECT_EQ(d.items[pages.firstBegin - 1].type, kItemTypeTabView) << id;
    }
}

// Where the count differs from the entries: the numbers held, in array
// order, and the numbers without any entry.
TEST_F(DialogCatalogue, NumbersRepeatedOrMissingAreThoseOfTheStoredTables)
{
    // 1001: the box's begin and end share their numbers with a real item.
    const CPDialogDescription selection = Lookup(1001);
    EXPECT_EQ(Kinds(selection, 8), (std::vector<short>{kItemTypeBoxItemBegin, kItemTypeStaticText}));
    EXPECT_EQ(Kinds(selection, 39), (std::vector<short>{kItemTypeCheckBox, kItemTypeBoxItemEnd}));
    EXPECT_EQ(Entry(selection, 8).title, "");
    for (const CPDialogItemDescription& item : selection.items)
        if (item.type == kItemTypeStaticText && item.index == 8) {
            EXPECT_EQ(item.title, "Libellé");
        } else if (item.type == kItemTypeCheckBox && item.index == 39) {
            EXPECT_EQ(item.title, "Pointé");
        }
    for (short missing : {15, 25, 27, 29, 35})
        EXPECT_TRUE(Kinds(selection, missing).empty()) << missing;
    EXPECT_EQ(Entry(selection, 6).offset, 100);
    EXPECT_EQ(Entry(selection, 10).offset, 0);
    EXPECT_EQ(Entry(selection, 10).title, "Et/Ou");

    // 1211: the page "Carte" ends under the number of the user item that
    // covers the card fields.
    const CPDialogDescription mode = Lookup(1211);
    EXPECT_EQ(Kinds(mode, 37), (std::vector<short>{kItemTypeUserItem, kItemTypeTabItemEnd}));
    EXPECT_EQ(mode.items.size(), 42u);

    // 1502: 1 to 103 once each in array order, besides the five tab begins.
    std::vector<short> numbers = Numbers(Lookup(1502));
    numbers.erase(std::remove(numbers.begin(), numbers.end(), 0), numbers.end());
    std::vector<short> expected(103);
    for (short n = 1; n <= 103; ++n)
        expected[n - 1] = n;
    EXPECT_EQ(numbers, expected);

    // 1204 and 1206: every number once, ascending, the last entry the
    // highest number.
    for (int id : {1204, 1206, 1207}) {
        std::vector<short> held = Numbers(Lookup(id));
        held.erase(std::remove(held.begin(), held.end(), 0), held.end());
        EXPECT_TRUE(std::is_sorted(held.begin(), held.end())) << id;
        EXPECT_EQ(std::adjacent_find(held.begin(), held.end()), held.end()) << id;
        EXPECT_EQ(held.back(), Lookup(id).count) << id;
    }
}

TEST_F(DialogCatalogue, TitlesKeepTheirTrailingBlanksAndTheirNumbers)
{
    const CPDialogDescription print = Lookup(1041);
    ASSERT_EQ(print.items.size(), 2u);
    for (const CPDialogItemDescription& item : print.items) {
        EXPECT_EQ(item.type, kItemTypeCheckBox);
        EXPECT_EQ(item.title, "Nouvelle page à chaque changement de ");
    }
    EXPECT_EQ(Entry(Lookup(1204), 24).title, "Créer l'opération prévue associée ");
    EXPECT_EQ(MacRoman(Entry(Lookup(1204), 72).title), std::string("\x03", 1));
    EXPECT_TRUE(Entry(Lookup(1204), 72).marks);
    EXPECT_FALSE(Entry(Lookup(1200), 3).marks);
    EXPECT_EQ(Entry(Lookup(1200), 3).type, kItemTypeList);
}

TEST_F(DialogCatalogue, RowsOfButtonsAndLabelsKeepTheirStoredSpacing)
{
    // The budget formula's buttons run right to left from item 1 to item 7
    // (3 and 4 are the formula's label and field).
    const CPDialogDescription budget = Lookup(1104);
    const short buttons[] = {1, 2, 5, 6, 7};
    for (std::size_t i = 1; i < std::size(buttons); ++i) {
        const CPDialogItemDescription& right = Entry(budget, buttons[i - 1]);
        const CPDialogItemDescription& left = Entry(budget, buttons[i]);
        EXPECT_EQ(left.top, right.top) << buttons[i];
        EXPECT_LE(left.left + left.width, right.left) << buttons[i];
    }

    // The security's split rows: "Le" every 30 units from 272 to 482.
    std::vector<short> tops;
    for (const CPDialogItemDescription& item : Lookup(1209).items)
        if (item.title == "Le")
            tops.push_back(item.top);
    EXPECT_EQ(tops, (std::vector<short>{272, 302, 332, 362, 392, 422, 452, 482}));
    for (short n : {5, 7, 10})
        EXPECT_EQ(Entry(Lookup(1209), n).height, 15) << n;

    // The apply-to dialog's combo rows lie within the joining tolerances.
    const CPDialogDescription apply = Lookup(1304);
    const CPDialogItemDescription& edit = Entry(apply, 12);
    const CPDialogItemDescription& arrow = Entry(apply, 13);
    EXPECT_EQ(edit.top - arrow.top, 3);
    EXPECT_EQ(arrow.top + arrow.height - (edit.top + edit.height), 3);
    EXPECT_EQ(arrow.left - (edit.left + edit.width), 4);
    EXPECT_EQ(Entry(Lookup(1307), 14).width, 19);
}

// The column dialogs' lists under the labels that name them, ">" pointing
// at the used columns (item 4).
TEST_F(DialogCatalogue, TheColumnDialogsListsStandUnderTheLabelsThatNameThem)
{
    const struct {
        int id;
        short usedLabel, otherLabel;
        const char* used;
    } cases[] = {
        {960, 9, 3, "Rubriques exportées :"},
        {962, 3, 9, "Rubriques imprimées :"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dialog " + std::to_string(c.id));
        const CPDialogDescription d = Lookup(c.id);
        const auto under = [&](short label, short list) {
            const CPDialogItemDescription& l = Entry(d, label);
            const CPDialogItemDescription& r = Entry(d, list);
            return l.top < r.top && r.left - 10 <= l.left && l.left < r.left + r.width;
        };
        EXPECT_EQ(Entry(d, c.usedLabel).title, c.used);
        EXPECT_TRUE(under(c.usedLabel, 4));
        EXPECT_TRUE(under(c.otherLabel, 10));
        EXPECT_FALSE(under(c.otherLabel, 4));
        EXPECT_EQ(Entry(d, 7).title, ">");
        EXPECT_LT(Entry(d, 10).left + Entry(d, 10).width, Entry(d, 7).left);
        EXPECT_LT(Entry(d, 7).left + Entry(d, 7).width, Entry(d, 4).left);
    }
}

// Our own layouts and the corrected ones: no two controls overlap, but for
// the entries of which the opener shows one.
TEST_F(DialogCatalogue, LaidOutDialogsPlaceNoControlOverAnother)
{
    const std::pair<int, std::set<std::pair<short, short>>> cases[] = {
        {960, {}},
        // The labels stored reaching 2 units into the list under them.
        {962, {{3, 4}, {9, 10}}},
        {1042, {}},
        {1300, {{13, 14}}},
        {1301, {}},
        {1509, {}},
    };
    for (const auto& [id, allowed] : cases) {
        const CPDialogDescription d = Lookup(id);
        for (std::size_t i = 0; i < d.items.size(); ++i)
            for (std::size_t j = i + 1; j < d.items.size(); ++j) {
                const CPDialogItemDescription& a = d.items[i];
                const CPDialogItemDescription& b = d.items[j];
                if (a.type == kItemTypeUserItem || b.type == kItemTypeUserItem)
                    continue;
                if (allowed.count({a.index, b.index}) != 0)
                    continue;
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                   a.top + a.height <= b.top || b.top + b.height <= a.top;
                EXPECT_TRUE(apart) << "dialog " << id << ": " << a.index << " and " << b.index;
            }
    }
}

// The kinds that the settlement and instalment openers expect under each
// number they address.
TEST_F(DialogCatalogue, TheSettlementAndInstalmentLayoutsGiveTheirOpenersKinds)
{
    const std::pair<int, std::vector<std::pair<short, short>>> cases[] = {
        {1300,
         {{1, kItemTypeDefaultButton},
          {2, kItemTypeButton},
          {4, kItemTypeEditText},
          {5, kItemTypeCheckBox},
          {7, kItemTypeEditText},
          {8, kItemTypeUserItem},
          {10, kItemTypeEditText},
          {11, kItemTypeRadioButton},
          {12, kItemTypeRadioButton},
          {13, kItemTypeEditText},
          {14, kItemTypeStaticText},
          {16, kItemTypeEditText},
          {17, kItemTypeCheckBox},
          {18, kItemTypeCheckBox}}},
        {1301,
         {{1, kItemTypeDefaultButton},
          {2, kItemTypeButton},
          {4, kItemTypeEditText},
          {6, kItemTypeEditText},
          {7, kItemTypePopUpItem},
          {9, kItemTypeEditText}}},
    };
    for (const auto& [id, kinds] : cases) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        const CPDialogDescription d = Lookup(id);
        for (const auto& [number, kind] : kinds)
            EXPECT_EQ(Kinds(d, number), std::vector<short>{kind}) << number;
        short highest = 0;
        for (const CPDialogItemDescription& item : d.items) {
            highest = std::max(highest, item.index);
            // The other numbers are labels.
            const bool addressed =
                std::any_of(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == item.index; });
            if (!addressed) {
                EXPECT_EQ(item.type, kItemTypeStaticText) << item.index;
                EXPECT_FALSE(item.title.empty()) << item.index;
            }
        }
        EXPECT_GE(d.count, highest);
        EXPECT_TRUE(d.convert);
        EXPECT_EQ(d.hScale, 1.1f);
        EXPECT_EQ(d.vScale, 1.2f);
    }
    // The settlement's amount: a field for one operation, a text for
    // several, in one place.
    const CPDialogDescription settlement = Lookup(1300);
    EXPECT_EQ(Entry(settlement, 13).left, Entry(settlement, 14).left);
    EXPECT_EQ(Entry(settlement, 13).top, Entry(settlement, 14).top);
}

// The invoice: four pages on the tab view 15, whose every entry lies inside
// the tab view, the VAT-exemption reference on its label's row among them.
TEST_F(DialogCatalogue, TheInvoicesPagesHoldEveryEntryOfThem)
{
    const CPDialogDescription d = Lookup(1504);
    EXPECT_EQ(d.count, 88);
    EXPECT_EQ(d.items.size(), 87u);
    EXPECT_EQ(Kinds(d, 9), std::vector<short>{kItemTypeComboItem});
    for (short missing : {10, 74, 77, 80, 84})
        EXPECT_TRUE(Kinds(d, missing).empty()) << missing;

    const CPDialogItemDescription& tabs = Entry(d, 15);
    ASSERT_EQ(tabs.type, kItemTypeTabView);
    bool onPage = false;
    std::string page;
    for (const CPDialogItemDescription& item : d.items) {
        if (item.type == kItemTypeTabItemBegin) {
            onPage = true;
            page = item.title;
        } else if (item.type == kItemTypeTabItemEnd) {
            onPage = false;
        } else if (onPage) {
            EXPECT_GE(item.left, 0) << page << ": " << item.index;
            EXPECT_LE(item.left + item.width, tabs.width) << page << ": " << item.index;
            EXPECT_LE(item.top + item.height, tabs.height) << page << ": " << item.index;
        }
    }
    const CPDialogItemDescription& label = Entry(d, 58);
    const CPDialogItemDescription& field = Entry(d, 59);
    EXPECT_EQ(label.title, "Exonération de TVA (N.I.I. ou référence export)");
    EXPECT_EQ(field.type, kItemTypeEditText);
    EXPECT_EQ(label.top, field.top);
    EXPECT_LE(label.left + label.width, field.left);
    // Clear of the comments above them.
    for (short n = 50; n <= 57; ++n) {
        const CPDialogItemDescription& comment = Entry(d, n);
        EXPECT_LE(comment.top + comment.height, label.top) << n;
    }
}

// The VAT rate: the label of the treatment stands fifth in the array, above
// the count; the rate and the zero rate share one place.
TEST_F(DialogCatalogue, TheVatRatesTreatmentLabelComesOutOfOrderAboveTheCount)
{
    const CPDialogDescription d = Lookup(1500);
    EXPECT_EQ(d.count, 11);
    EXPECT_EQ(Numbers(d), (std::vector<short>{1, 2, 3, 4, 12, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(d.items[4].type, kItemTypeStaticText);
    EXPECT_EQ(d.items[4].title, "Affectation");
    EXPECT_EQ(Entry(d, 7).type, kItemTypeEditText);
    EXPECT_EQ(Entry(d, 8).type, kItemTypeStaticText);
}

// Where an edit text is followed by a user item, the two stay apart: too far
// below (the declaration's separator lines) to make one combo box.
TEST_F(DialogCatalogue, TheDeclarationsSeparatorsLieTooFarBelowTheirFieldsToJoinThem)
{
    const CPDialogDescription d = Lookup(1501);
    std::vector<short> followed;
    for (std::size_t i = 0; i + 1 < d.items.size(); ++i) {
        const CPDialogItemDescription& edit = d.items[i];
        const CPDialogItemDescription& next = d.items[i + 1];
        if (edit.type != kItemTypeEditText || next.type != kItemTypeUserItem)
            continue;
        followed.push_back(edit.index);
        EXPECT_EQ(next.height, 1) << edit.index;
        const int below = next.top - edit.top;
        EXPECT_TRUE(below == 29 || below == 30) << edit.index << ": " << below;
    }
    EXPECT_EQ(followed, (std::vector<short>{7, 20, 29, 38, 43}));
}

TEST_F(DialogCatalogue, TheMultipleVatRowsAreThirtyUnitsApart)
{
    const CPDialogDescription d = Lookup(1510);
    EXPECT_EQ(d.count, 53);
    for (short k = 1; k <= 10; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const CPDialogItemDescription& rate = Entry(d, static_cast<short>(4 * k + 2));
        EXPECT_EQ(rate.type, kItemTypePopUpItem);
        EXPECT_EQ(std::make_pair(rate.left, rate.top), std::make_pair(short(7), short(37 + 30 * (k - 1))));
        EXPECT_EQ(std::make_pair(rate.width, rate.height), std::make_pair(short(143), short(22)));
        const short lefts[] = {174, 289, 404};
        for (short column = 0; column < 3; ++column) {
            const CPDialogItemDescription& amount = Entry(d, static_cast<short>(4 * k + 3 + column));
            EXPECT_EQ(amount.type, kItemTypeEditText);
            EXPECT_EQ(amount.left, lefts[column]);
            EXPECT_EQ(amount.top, 34 + 30 * (k - 1));
            EXPECT_EQ(std::make_pair(amount.width, amount.height), std::make_pair(short(100), short(16)));
        }
    }
    EXPECT_EQ(Entry(d, 53).title, "Ajuster");
}

// The loan calculator: its panels are user items gathering the items the
// opener moves onto the group area, the results texts it fills, no combo
// rule.
TEST_F(DialogCatalogue, TheLoanCalculatorsPanelsAreUserItemsAndItsResultsStaticTexts)
{
    const CPDialogDescription d = Lookup(1000);
    EXPECT_EQ(d.count, 47);
    EXPECT_EQ(d.items.size(), 47u);
    EXPECT_FALSE(d.convert);
    for (short n : {20, 38, 39, 40, 45}) {
        EXPECT_EQ(Entry(d, n).type, kItemTypeStaticText) << n;
        EXPECT_EQ(Entry(d, n).title, "") << n;
    }
    EXPECT_EQ(Entry(d, 47).type, kItemTypeList);
    for (short n : {4, 5, 21, 44, 46})
        EXPECT_EQ(Entry(d, n).type, kItemTypeUserItem) << n;
    const CPDialogItemDescription& calculation = Entry(d, 3);
    EXPECT_EQ(calculation.type, kItemTypePopUpItem);
    EXPECT_EQ(calculation.title, "");
    EXPECT_EQ(calculation.offset, 0);
    for (short n : {41, 43})
        EXPECT_EQ(std::make_pair(Entry(d, n).left, Entry(d, n).top), std::make_pair(short(10), short(250))) << n;
    // The group area and the three panels, each the same size.
    const CPDialogItemDescription& group = Entry(d, 4);
    for (short n : {5, 21, 44}) {
        EXPECT_EQ(Entry(d, n).width, group.width) << n;
        EXPECT_EQ(Entry(d, n).height, group.height) << n;
    }
}

TEST_F(DialogCatalogue, TheArticleDirectoryAndContactDialogsKeepTheirNumbersAndKinds)
{
    const CPDialogDescription article = Lookup(1505);
    EXPECT_EQ(article.count, 25);
    std::vector<short> expected;
    for (short n = 1; n <= 26; ++n)
        if (n != 13 && n != 18)
            expected.push_back(n);
    EXPECT_EQ(Numbers(article), expected);
    for (short n : {12, 17})
        EXPECT_EQ(Entry(article, n).type, kItemTypeComboItem) << n;
    for (const CPDialogItemDescription& item : article.items)
        EXPECT_NE(item.type, kItemTypeUserItem) << item.index;

    // The directory: four rows of a label and its field, numbered the
    // label's plus one, on one line.
    const CPDialogDescription directory = Lookup(1508);
    EXPECT_EQ(directory.items.size(), 14u);
    for (short label : {7, 9, 11, 13}) {
        const CPDialogItemDescription& l = Entry(directory, label);
        const CPDialogItemDescription& f = Entry(directory, static_cast<short>(label + 1));
        EXPECT_EQ(l.type, kItemTypeStaticText) << label;
        EXPECT_EQ(l.title, "") << label;
        EXPECT_EQ(f.type, kItemTypeEditText) << label;
        EXPECT_EQ(f.top, l.top) << label;
        EXPECT_LE(l.left + l.width, f.left) << label;
    }

    // The contact choice: the list between the search controls and the
    // contact shown under it.
    const CPDialogDescription contact = Lookup(1509);
    EXPECT_EQ(contact.count, 7);
    EXPECT_EQ(contact.items.size(), 7u);
    const CPDialogItemDescription& list = Entry(contact, 6);
    EXPECT_EQ(list.type, kItemTypeList);
    EXPECT_FALSE(list.marks);
    EXPECT_EQ(list.title, "");
    EXPECT_EQ(Entry(contact, 7).type, kItemTypeUserItem);
    EXPECT_EQ(Entry(contact, 7).title, "");
    for (short n : {3, 4, 5}) {
        const CPDialogItemDescription& search = Entry(contact, n);
        EXPECT_LE(search.top + search.height, list.top) << n;
    }
    EXPECT_LE(list.top + list.height, Entry(contact, 7).top);
}

}  // namespace
