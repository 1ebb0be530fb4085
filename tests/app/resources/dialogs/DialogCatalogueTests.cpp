// The dialog descriptions against a catalogue of every dialog of the
// application, kept here on its own: its number, title, window size, entries
// and the other dialog keys. The dialogs not transcribed yet are listed as
// pending and must give none until their turn comes.
#include "app/resources/dialogs/ORVDialogDescriptions.h"

#include "framework/core/CPBridge.h"
#include "framework/dialogs/CPDialogDescription.h"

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

// Dialogs whose entries are not transcribed yet; 1507 is to answer as 1042.
const std::set<int> kPending = {960,  961,  962,  1000, 1001, 1002, 1003, 1041, 1042, 1100, 1101, 1102, 1103,
                                1104, 1200, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1304,
                                1307, 1500, 1501, 1502, 1503, 1504, 1505, 1507, 1508, 1509, 1510};

std::vector<int> Transcribed()
{
    std::vector<int> numbers;
    for (const CatalogueRow& row : kCatalogue)
        if (kPending.count(row.id) == 0)
            numbers.push_back(row.id);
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
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class DialogCatalogue : public ::testing::Test {
protected:
    DialogCatalogue() { mPrevious = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider()); }
    ~DialogCatalogue() override { CPSetDialogDescriptionProvider(mPrevious); }

private:
    CPDialogDescriptionProvider* mPrevious;
};

TEST_F(DialogCatalogue, EveryTranscribedDialogHasTheKeysOfItsCatalogueLine)
{
    ASSERT_EQ(std::size(kCatalogue), 51u);
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE("dialog " + std::to_string(row.id));
        const std::optional<CPDialogDescription> d = GetCocoaDialogDescription(row.id);
        if (kPending.count(row.id) != 0) {
            EXPECT_FALSE(d.has_value()) << "transcribed now: take it off the pending list";
            continue;
        }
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
    EXPECT_EQ(ORVDialogNumbers(), Transcribed());
}

TEST_F(DialogCatalogue, NumbersNotHeldGiveNone)
{
    for (int id : {0, -1, INT_MIN, INT_MAX, 899, 911, 1300, 1301, 1506})
        EXPECT_FALSE(GetCocoaDialogDescription(id).has_value()) << id;
    EXPECT_FALSE(ORVDialogDescription(1300).has_value());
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

// The standard dialogs and this set of record editors number their entries
// 1 to N in array order, with N the item count, and every entry holds a
// rectangle.
TEST_F(DialogCatalogue, TranscribedDialogsNumberTheirEntriesFromOneInArrayOrder)
{
    for (int id : Transcribed()) {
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
    for (int id : Transcribed())
        for (const CPDialogItemDescription& item : Lookup(id).items)
            if (item.type == kItemTypeCancelButton)
                cancelButtons.emplace_back(id, item.index);
    EXPECT_EQ(cancelButtons, (std::vector<std::pair<int, short>>{{1201, 2}}));
}

// The entries that share one rectangle, of which the opener shows one.
TEST_F(DialogCatalogue, OnlyTheAlternativeEntriesShareARectangle)
{
    const std::pair<int, std::vector<std::pair<short, short>>> cases[] = {
        {1201, {{10, 19}, {16, 17}, {24, 25}, {53, 54}}},
        {1202, {{17, 18}}},
        {1213, {}},
        {1305, {}},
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
    for (int id : Transcribed()) {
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

}  // namespace
