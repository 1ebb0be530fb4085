// The group's small lists and their rules: colours, categories and their
// kind views, budget items and their extra values, assignments, payment
// modes, the dictionary and the securities of the member accounts.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/group/lists/ORVUserCategoryKindSets.h"
#include "app/resources/strings/ORVStrings.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// Copies the length byte and then that many characters: "Gaz" becomes four bytes, 3, 'G', 'a',
// 'z'. The scripted dialog answers take their names in this form.
std::vector<unsigned char> Name(const char* text)
{
    PStr name(text);
    return std::vector<unsigned char>(name.bytes, name.bytes + 1 + name.bytes[0]);
}

// The 'RSRC' messages of one set: each code with the short its data points
// to (0 for none).
class ResourceMessagesWithIDs : public CPListener {
public:
    // The defaulted equality lets a test compare a whole vector of messages, order included, in
    // one EXPECT_EQ.
    struct Message {
        unsigned int code;
        short value;
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> heard;
    // Messages of other kinds are dropped. The short is copied out during the call, so the list
    // stays valid whatever becomes of the sender's data. Null data and a short holding 0 both end
    // up as 0.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kCPResourceMessage)
            heard.push_back({code, data ? *static_cast<short*>(data) : short(0)});
    }
};

// Fields other than the kind and the colour keep the record's defaults. A colour ID of 0 means
// that the category has no colour.
Categorie OfKind(TypeOfCategorie type, short colorID = 0)
{
    Categorie record;
    record.type = type;
    record.colorID = colorID;
    return record;
}

class GroupLists : public testing::Test {
protected:
    void SetUp() override
    {
        // The string table goes in before the group is built, so that the group's construction can
        // already draw on it.
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(storage);
    }

    // An ID of 0 asks for a free one from the set. The category goes in directly, without the
    // editor dialog, and its ID is returned either way.
    short AddCategorie(const char* name, TypeOfCategorie type, short id = 0)
    {
        ORVUserCategoriesSet& categories = group->GetCategories();
        if (id == 0)
            id = categories.GetUniqueID();
        categories.AddResource(id, PStr(name), OfKind(type), nullptr);
        return id;
    }
    void AddPoste(short id, const char* name)
    {
        CPArray_T<BudgetItem> months(5);
        group->GetPostes().AddResource(id, PStr(name), Poste(), months, nullptr);
    }
    void AddPosteExtra(short id, const char* name)
    {
        CPArray_T<PosteExtraItem> cells(5);
        group->GetPostesExtra().AddResource(id, PStr(name), PosteExtra(), cells, nullptr);
    }
    // Gives 0 both for a category under budget item 0 and for one the list does not know. A test
    // that has to tell the two apart calls GetSupResourceID itself.
    short PosteOf(short categorie)
    {
        short poste = 0;
        return group->GetPostes().GetSupResourceID(categorie, &poste) ? poste : 0;
    }
    // As with PosteOf, a failed lookup and a parent of 0 look the same to the caller.
    short FamilyOf(short categorie)
    {
        short family = 0;
        return group->GetCatFamilies().GetSupResourceID(categorie, &family) ? family : 0;
    }

    // Declared before the group, which is built on it: members are destroyed in reverse order, so
    // the storage outlives the group.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingDialogs dialogs;
    // Each scope holds a reference to the recorder declared just above it, so the recorder has to
    // come first. Both are in place before SetUp runs.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
};

// Colours

TEST_F(GroupLists, TheColoursOfANewGroupAndTheirLookupByName)
{
    ORVUserColorsSet& colors = group->GetColors();
    EXPECT_EQ(NameOf(colors, 1), "D\x8Epense");
    EXPECT_EQ(NameOf(colors, 12), "Couleur 13");
    // The number in the name runs one ahead of the ID: colour 12 is "Couleur 13".
    RGBColor red;
    colors.GetResource(1, &red);
    EXPECT_EQ(red, (RGBColor{39321, 0, 0}));
    // The lookup ignores case and accents: "depense" finds the entry spelled with a capital and an
    // acute e.
    EXPECT_TRUE(colors.ResourceExists(PStr("depense")));
    EXPECT_EQ(colors.GetResourceID(PStr("depense")), 1);
    // An unknown name gives 0 instead of an error.
    EXPECT_EQ(colors.GetResourceID(PStr("Nulle part")), 0);

    // The exact spelling wins over an earlier entry of the same name.
    colors.SetResourceName(4, PStr("Ciel"));
    colors.SetResourceName(9, PStr("ciel"));
    // Colours 4 and 9 now differ in case alone. "ciel" matches 9 exactly and skips 4; "CIEL"
    // matches neither exactly, so the first loose match, 4, is taken.
    EXPECT_EQ(colors.GetResourceID(PStr("ciel")), 9);
    EXPECT_EQ(colors.GetResourceID(PStr("CIEL")), 4);
}

TEST_F(GroupLists, ARenamedColourKeepsTwentyCharactersAndSaysWhichColourChanged)
{
    ORVUserColorsSet& colors = group->GetColors();
    ResourceMessagesWithIDs messages;
    colors.AddListener(&messages, true);
    // The name has 25 characters. The first 20 are kept, which cuts off the final "s ici".
    colors.SetResourceName(3, PStr("Vingt-cinq caracteres ici"));
    EXPECT_EQ(NameOf(colors, 3), "Vingt-cinq caractere");
    // One rename gives exactly one message, and its data is the ID of the colour, 3.
    EXPECT_EQ(messages.heard, (std::vector<ResourceMessagesWithIDs::Message>{{kCPResourceRenamed, 3}}));

    RGBColor untouched{1, 2, 3};
    // A colour missing from the table itself gives false and leaves the caller's value alone. The
    // record lists differ: there a missing colour still gives true.
    EXPECT_FALSE(colors.GetResourceColor(32, &untouched));
    EXPECT_EQ(untouched, (RGBColor{1, 2, 3}));
}

TEST_F(GroupLists, AColourIsRenamedOnlyWithTheOptionKeyAndImportsAsTheUserSays)
{
    ORVUserColorsSet& colors = group->GetColors();
    // No key counts as held from here on. The previous feedback object is kept and put back below;
    // the checks in between are all EXPECTs, which do not leave the test early, so the restoring
    // line is reached.
    auto before = InstallSystemFeedback(std::make_unique<HeldKeys>(0));
    // An answer is waiting, so a name dialog would succeed if one opened. The false results below
    // therefore show that no dialog was opened.
    dialogs.typed.push_back("Ciel");
    PStr name("Uni");
    RGBColor color{};
    EXPECT_FALSE(colors.EditResource(name, &color));
    EXPECT_TRUE(dialogs.shown.empty()) << "nothing is asked";
    EXPECT_EQ(name.Text(), "Uni");
    EXPECT_FALSE(colors.ModifyResource(5, PStr("x"), nullptr));
    EXPECT_EQ(NameOf(colors, 5), "Point\x8E");
    InstallSystemFeedback(std::move(before));

    // One answer is used per question: the first call gets yes and returns 0, the second gets no
    // and returns 1.
    dialogs.answers = {true, false};
    EXPECT_EQ(colors.GetResourceImportMode(), 0) << "yes: by name";
    EXPECT_EQ(colors.GetResourceImportMode(), 1) << "no: by position";
}

// Categories

TEST_F(GroupLists, CategoriesSortByKindThenName)
{
    // The categories go in out of order, so the expected list can come from the sort alone.
    const short none = AddCategorie("Divers", 0);
    const short expenseZ = AddCategorie("Zoo", kCategorieDepense);
    const short receiptB = AddCategorie("Salaire", kCategorieRecette);
    const short saving = AddCategorie("Livret", 3);
    const short odd = AddCategorie("Transfert", 7);
    const short expenseA = AddCategorie("Alimentation", kCategorieDepense);
    const short receiptA = AddCategorie("Allocations", kCategorieRecette);
    group->GetCategories().SortResources();
    // The kinds do not follow their numbers: 7 comes first, then receipts, expenses and kind 3,
    // with kind 0 last. Names count within one kind, so "Allocations" precedes "Salaire" but
    // "Alimentation" comes after both.
    EXPECT_EQ(Order(group->GetCategories()),
              (std::vector<short>{odd, receiptA, receiptB, expenseA, expenseZ, saving, none}));

    ORVUserCategoriesSet& categories = group->GetCategories();
    // The kind decides before the name: a receipt "Z" still sorts before an expense "A". With
    // equal kinds the names decide.
    EXPECT_LT(categories.CompareResources(PStr("Z"), OfKind(kCategorieRecette), PStr("A"), OfKind(kCategorieDepense)),
              0);
    EXPECT_GT(categories.CompareResources(PStr("B"), OfKind(kCategorieRecette), PStr("A"), OfKind(kCategorieRecette)),
              0);
}

TEST_F(GroupLists, ARemovedCategoryIsClearedFirstAndLeavesItsBudgetItem)
{
    AddPoste(5, "Maison");
    const short loyer = AddCategorie("Loyer", kCategorieDepense);
    const short eau = AddCategorie("Eau", kCategorieDepense);
    EXPECT_EQ(PosteOf(loyer), 0) << "a new category is under no budget item";
    short listed = 0;
    // Having no budget item is not the same as being absent: the category has a place, counted
    // from 1, under item 0.
    EXPECT_TRUE(group->GetPostes().GetSubResourceIndex(loyer, &listed)) << "listed among the unassigned ones";
    EXPECT_GT(listed, 0);
    ASSERT_TRUE(group->GetPostes().SetSupResourceID(loyer, 5));
    ASSERT_TRUE(group->GetPostes().SetSupResourceID(eau, 5));
    EXPECT_EQ(group->GetPostes().GetSubResourcesCount(5), 2);

    group->GetCategories().RemoveResource(loyer);
    ASSERT_EQ(group->integrityCalls.size(), 1u);
    // The group is told of the removal while the record still exists, so it can clear the
    // references to it. Were the record deleted first, recordThere would be false.
    EXPECT_EQ(group->integrityCalls[0].operation, "CategorieToBeDeleted");
    EXPECT_EQ(group->integrityCalls[0].id, loyer);
    EXPECT_TRUE(group->integrityCalls[0].recordThere) << "cleared before it goes";
    EXPECT_FALSE(group->GetCategories().ResourceExists(loyer));
    EXPECT_EQ(group->GetPostes().GetSubResourcesCount(5), 1);
    // The remaining category moves up: the count falls from 2 to 1 and "Eau" is now the first
    // under item 5.
    EXPECT_EQ(group->GetPostes().GetNthSubResource(5, 1), eau);
    short parent = 0;
    // PosteOf would give 0 here and hide the difference between unassigned and gone, so the lookup
    // is called directly.
    EXPECT_FALSE(group->GetPostes().GetSupResourceID(loyer, &parent));
}

TEST_F(GroupLists, ACategoryInUseStays)
{
    const short loyer = AddCategorie("Loyer", kCategorieDepense);
    const short eau = AddCategorie("Eau", kCategorieDepense);
    // The test group reports these IDs as used, and CanRemoveResource goes by that; no operations
    // are needed.
    group->categoriesInUse = {loyer};
    EXPECT_FALSE(group->GetCategories().CanRemoveResource(loyer));
    EXPECT_TRUE(group->GetCategories().CanRemoveResource(eau));
}

TEST_F(GroupLists, TheEditorMovesAnExistingCategoryOnlyWhereTheUserChanged)
{
    AddPoste(5, "Maison");
    AddPoste(6, "Transport");
    const UserCatFamily family;
    // This list takes its record as a pointer and a size, so the two arguments must describe the
    // same object.
    group->GetCatFamilies().AddResource(3, PStr("Courant"), &family, sizeof family, nullptr);
    const short loyer = AddCategorie("Loyer", kCategorieDepense);
    group->GetPostes().SetSupResourceID(loyer, 5);
    group->GetCatFamilies().SetSupResourceID(loyer, 3);

    // The scripted user changes the budget item from 5 to 6 and confirms family 3 as it was. One
    // such answer is used up per dialog.
    recordDialogs.categorieAnswers.push_back(
        ORVRecordingRecordDialogs::CategorieAnswer{Name("Loyer"), OfKind(kCategorieDepense), 6, 3});
    ASSERT_TRUE(group->GetCategories().ModifyResource(loyer, PStr("x"), nullptr));
    ASSERT_EQ(recordDialogs.categorieDialogs.size(), 1u);
    const auto& shown = recordDialogs.categorieDialogs[0];
    EXPECT_TRUE(shown.hasPoste);
    EXPECT_EQ(shown.posteID, 5);
    EXPECT_EQ(shown.familyID, 3);
    // The dialog gets the group's own budget list, the same object and not a copy.
    EXPECT_EQ(shown.postes, &group->GetPostes());
    EXPECT_EQ(PosteOf(loyer), 6);
    EXPECT_EQ(FamilyOf(loyer), 3) << "the family stays";

    // A new category: the dialog's budget item and family change nothing.
    recordDialogs.categorieAnswers.push_back(
        ORVRecordingRecordDialogs::CategorieAnswer{Name("Gaz"), OfKind(kCategorieDepense), 6, 3});
    short id = 0;
    ASSERT_TRUE(group->GetCategories().AddNewResource(&id, PStr("Nouvelle cat\x8Egorie"), nullptr));
    // Index 1 is the second dialog. A new category has no budget item to show, hence false.
    EXPECT_FALSE(recordDialogs.categorieDialogs[1].hasPoste);
    // The name typed in the dialog replaces the proposed one, although the budget item and family
    // from the same answer are ignored.
    EXPECT_EQ(NameOf(group->GetCategories(), id), "Gaz");
    EXPECT_EQ(PosteOf(id), 0);
    EXPECT_EQ(FamilyOf(id), 0);
    // The one entry under item 6 is "Loyer", moved there earlier; "Gaz" did not join it.
    EXPECT_EQ(group->GetPostes().GetSubResourcesCount(6), 1);

    // Cancelled: nothing moves.
    EXPECT_FALSE(group->GetCategories().ModifyResource(loyer, PStr("x"), nullptr));
    // Both queued answers were used up by the dialogs before, so the third dialog counts as
    // cancelled.
    EXPECT_EQ(PosteOf(loyer), 6);
}

TEST_F(GroupLists, KindViewsFollowTheCategoriesEachOnItsOwn)
{
    // Held by pointer because this view is destroyed halfway through, while the other two live
    // until the end of the test.
    auto recettes = std::make_unique<ORVUserRecettesCategoriesSet>(group->GetCategories());
    EXPECT_EQ(recettes->GetResourcesCount(), 0);
    // Room for the longest length-prefixed string: one length byte and 255 characters.
    unsigned char text[256];
    EXPECT_EQ(Bytes(recettes->GetResourceSetName(text)), "Recettes");
    EXPECT_EQ(Bytes(recettes->GetNewResourceName(text)), "Nouvelle recette");

    AddCategorie("Loyer", kCategorieDepense);
    const short cadeau = AddCategorie("Cadeau", kCategorieDepense);
    // This view is made after the two expenses exist, so it has to pick them up at construction;
    // the receipts view was made on an empty list and has to follow messages.
    ORVUserDepensesCategoriesSet depenses(group->GetCategories());
    ORVUserEpargneCategoriesSet epargne(group->GetCategories());
    EXPECT_EQ(Bytes(depenses.GetResourceSetName(text)), "D\x8Epenses");
    EXPECT_EQ(depenses.GetResourcesCount(), 2);
    EXPECT_EQ(depenses.GetResourceIndex(cadeau), 2);

    ResourceMessagesWithIDs expenseMessages, receiptMessages;
    depenses.AddListener(&expenseMessages, true);
    recettes->AddListener(&receiptMessages, true);
    // Changing the kind moves the category from one view to another: the expense view sees a
    // removal and the receipts view an addition, though the underlying list neither lost nor
    // gained a record.
    group->GetCategories().SetResource(cadeau, OfKind(kCategorieRecette));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was heard.
    ASSERT_FALSE(expenseMessages.heard.empty());
    EXPECT_EQ(expenseMessages.heard.back(), (ResourceMessagesWithIDs::Message{kCPResourceRemoved, 2}))
        << "its place in the expense view";
    ASSERT_FALSE(receiptMessages.heard.empty());
    // The addition carries the category's ID, whereas the removal above carries a position in the
    // view. A listener must not read the two values alike.
    EXPECT_EQ(receiptMessages.heard.back(), (ResourceMessagesWithIDs::Message{kCPResourceAdded, cadeau}));
    EXPECT_EQ(depenses.GetResourcesCount(), 1);
    EXPECT_EQ(recettes->GetResourcesCount(), 1);
    EXPECT_EQ(epargne.GetResourcesCount(), 0);

    // One view gone, the others go on.
    recettes.reset();
    AddCategorie("Gaz", kCategorieDepense);
    // "Loyer" and "Gaz" make two. The addition after the reset also shows that the destroyed view
    // no longer listens to the categories.
    EXPECT_EQ(depenses.GetResourcesCount(), 2);
}

// Colours of the records

TEST_F(GroupLists, ARecordsColourIDNamesItsColourAndOneTheTableDroppedLeavesTheCallers)
{
    RGBColor tableColor;
    group->GetColors().GetResource(3, &tableColor);
    const RGBColor marker{1, 2, 3};

    // The three IDs stand for records with colour 0, 3 and 40. Colour 0 gives false and changes
    // nothing, 3 gives true and the table's colour, and 40 gives true but changes nothing.
    auto check = [&](CPResourceSet& set, short noColour, short third, short beyond) {
        RGBColor color = marker;
        EXPECT_FALSE(set.GetResourceColor(noColour, &color)) << NameOf(set, noColour);
        EXPECT_EQ(color, marker);
        EXPECT_TRUE(set.GetResourceColor(third, &color));
        EXPECT_EQ(color, tableColor);
        // A colour the table no longer holds is still a colour: the
        // caller's stays.
        color = marker;
        // The marker was put back first, because the call before had stored the table's colour and
        // an untouched value could not be recognised otherwise.
        EXPECT_TRUE(set.GetResourceColor(beyond, &color)) << "colour 40 is beyond the table";
        EXPECT_EQ(color, marker);
    };

    ORVUserCategoriesSet& categories = group->GetCategories();
    categories.AddResource(1, PStr("A"), OfKind(kCategorieDepense, 0), nullptr);
    categories.AddResource(2, PStr("B"), OfKind(kCategorieDepense, 3), nullptr);
    categories.AddResource(3, PStr("C"), OfKind(kCategorieDepense, 40), nullptr);
    check(categories, 1, 2, 3);

    Affectation affectation;
    ORVUserAffectationsSet& affectations = group->GetAffectations();
    for (short colorID : {0, 3, 40}) {
        affectation.colorID = colorID;
        // The ID is the colour plus one, so that colour 0 does not lead to record ID 0: colours 0,
        // 3 and 40 get IDs 1, 4 and 41.
        affectations.AddResource(static_cast<short>(colorID + 1), PStr(std::to_string(colorID).c_str()), affectation,
                                 nullptr);
    }
    check(affectations, 1, 4, 41);

    Mode mode;
    ORVUserModesSet& modes = group->GetModes();
    for (short colorID : {0, 3, 40}) {
        mode.colorID = colorID;
        modes.AddResource(static_cast<short>(colorID + 1), PStr(std::to_string(colorID).c_str()), mode, nullptr);
    }
    check(modes, 1, 4, 41);

    CPArray_T<BudgetItem> months(5);
    Poste poste;
    ORVUserPostesSet& postes = group->GetPostes();
    for (short colorID : {0, 3, 40}) {
        poste.colorID = colorID;
        // The shift by one matters more here, since budget item 0 is already in the list for the
        // unassigned categories.
        postes.AddResource(static_cast<short>(colorID + 1), PStr(std::to_string(colorID).c_str()), poste, months,
                           nullptr);
    }
    check(postes, 1, 4, 41);
}

// Budget items

TEST_F(GroupLists, BudgetItemZeroStaysAndKeepsItsName)
{
    AddPoste(5, "Maison");
    // Item 0 holds the categories that have no budget item, so it must outlast any clean-up of the
    // list.
    EXPECT_FALSE(group->GetPostes().CanRemoveResource(short(0)));
    EXPECT_TRUE(group->GetPostes().CanRemoveResource(short(5)));
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the "e" of "es" would become part of \x8E.
    EXPECT_EQ(NameOf(group->GetPostes(), 0),
              "Cat\x8Egories non affect\x8E"
              "es");
    EXPECT_EQ(NameOf(group->GetPostes(), 5), "Maison");
}

TEST_F(GroupLists, TheExtraValuesFollowTheirBudgetItems)
{
    AddPoste(4, "Loisirs");
    AddPoste(5, "Maison");
    AddPoste(6, "Transport");
    AddPosteExtra(4, "Loisirs");
    AddPosteExtra(5, "Maison");
    ORVUserPostesExtraSet& extra = group->GetPostesExtra();

    group->GetPostes().RenameResource(5, PStr("Logement"));
    EXPECT_EQ(NameOf(extra, 5), "Logement") << "at once";
    group->GetPostes().RenameResource(6, PStr("Voiture"));
    // Item 6 never had extra values. Its rename is passed on, finds no record with that ID and
    // must not make one.
    EXPECT_FALSE(extra.ResourceExists(short(6))) << "a rename creates nothing";

    ResourceMessagesWithIDs messages;
    // The listener joins after the renames, so the list it keeps covers just the addition and the
    // value change that follow.
    extra.AddListener(&messages, true);
    AddPoste(7, "Sant\x8E");
    CPArray_T<BudgetItem> months(5);
    BudgetItem month;
    month.month = 3;
    month.year = 2024;
    month.montant = 120;
    months.AddItem(month);
    // Real month values replace the old ones, so the silence checked next is not due to an
    // unchanged record.
    group->GetPostes().SetResource(4, Poste(), months);
    EXPECT_TRUE(messages.heard.empty()) << "new items and new values leave the extra values alone";

    group->GetPostes().RemoveResource(5);
    // The removal is passed on by ID: 5 goes from both lists, and 4 keeps its extra values.
    EXPECT_FALSE(extra.ResourceExists(short(5)));
    EXPECT_TRUE(extra.ResourceExists(short(4)));
}

TEST_F(GroupLists, TheCheckGivesTheExtraValuesTheBudgetItemsExactSpelling)
{
    AddPoste(4, "Loisirs");
    // Added directly with another spelling, a mismatch that a rename of the budget item would not
    // leave behind.
    AddPosteExtra(4, "LOISIRS");
    AddPosteExtra(9, "Orphelin");
    // The check pairs the lists by ID. Entry 4 has a partner and takes its spelling even though
    // just the case differs; entry 9 has none and is removed.
    group->GetPostesExtra().CheckResources();
    EXPECT_EQ(NameOf(group->GetPostesExtra(), 4), "Loisirs");
    EXPECT_FALSE(group->GetPostesExtra().ResourceExists(short(9)));
}

TEST_F(GroupLists, TheBudgetItemDialogEditsNameAndHeader)
{
    Poste edited;
    edited.colorID = 4;
    // The answer carries a name and a header but no month values. The name replaces the proposed
    // "Nouveau poste".
    recordDialogs.posteAnswers.push_back(ORVRecordingRecordDialogs::PosteAnswer{Name("Vacances"), edited});
    short id = 0;
    ASSERT_TRUE(group->GetPostes().AddNewResource(&id, PStr("Nouveau poste"), nullptr));
    EXPECT_EQ(NameOf(group->GetPostes(), id), "Vacances");
    Poste stored;
    group->GetPostes().GetResource(id, &stored);
    EXPECT_EQ(stored.colorID, 4);
}

// Assignments, payment modes, dictionary

TEST_F(GroupLists, AnAssignmentOrModeInUseStaysAndAnUnusedOneIsClearedThenRemoved)
{
    group->GetAffectations().AddResource(1, PStr("Projet"), Affectation(), nullptr);
    group->GetAffectations().AddResource(2, PStr("Travaux"), Affectation(), nullptr);
    group->GetModes().AddResource(1, PStr("Carte"), Mode(), nullptr);
    group->GetModes().AddResource(2, PStr("Ch\x8Fque"), Mode(), nullptr);
    // The used IDs are crossed, 1 for assignments and 2 for modes, so asking about the wrong list
    // would give the wrong answer.
    group->affectationsInUse = {1};
    group->modesInUse = {2};

    EXPECT_FALSE(group->GetAffectations().CanRemoveResource(short(1)));
    EXPECT_TRUE(group->GetAffectations().CanRemoveResource(short(2)));
    EXPECT_FALSE(group->GetModes().CanRemoveResource(short(2)));
    EXPECT_TRUE(group->GetModes().CanRemoveResource(short(1)));

    // Drops whatever was recorded so far, so that the two removals below are exactly entries 0 and
    // 1.
    group->integrityCalls.clear();
    group->GetAffectations().RemoveResource(2);
    group->GetModes().RemoveResource(1);
    ASSERT_EQ(group->integrityCalls.size(), 2u);
    EXPECT_EQ(group->integrityCalls[0].operation, "AffectationToBeDeleted");
    EXPECT_EQ(group->integrityCalls[0].id, 2);
    // As with categories, the clearing call comes while the record is still in its list.
    EXPECT_TRUE(group->integrityCalls[0].recordThere);
    EXPECT_EQ(group->integrityCalls[1].operation, "ModeToBeDeleted");
    EXPECT_TRUE(group->integrityCalls[1].recordThere);
    EXPECT_EQ(Order(group->GetAffectations()), (std::vector<short>{1}));
    EXPECT_EQ(Order(group->GetModes()), (std::vector<short>{2}));
}

TEST_F(GroupLists, TheAssignmentDialogHasTheGroupsDecimalsAndGrouping)
{
    // Set before the dialog opens, as the dialog is handed the group's values at that moment.
    group->SetDecimals(3);
    group->SetThousands(true);
    Affectation edited;
    edited.objectif = 1500;
    recordDialogs.affectationAnswers.push_back(ORVRecordingRecordDialogs::AffectationAnswer{Name("Projet"), edited});
    short id = 0;
    ASSERT_TRUE(group->GetAffectations().AddNewResource(&id, PStr("Nouvelle affectation"), nullptr));
    ASSERT_EQ(recordDialogs.affectationDialogs.size(), 1u);
    EXPECT_EQ(recordDialogs.affectationDialogs[0].decimals, 3);
    EXPECT_TRUE(recordDialogs.affectationDialogs[0].thousands);
    Affectation stored;
    group->GetAffectations().GetResource(id, &stored);
    // The unary plus makes a plain value of the field, so EXPECT_EQ does not bind a reference to
    // the field itself.
    EXPECT_EQ(+stored.objectif, 1500);
    // The single queued answer is spent, so this second dialog is cancelled and the count below
    // stays at 1.
    EXPECT_FALSE(group->GetAffectations().AddNewResource(&id, PStr("Nouvelle affectation"), nullptr)) << "cancelled";
    EXPECT_EQ(group->GetAffectations().GetResourcesCount(), 1);
}

TEST_F(GroupLists, TheDictionaryAsksForTheWord)
{
    dialogs.typed.push_back("Boulangerie");
    short id = 0;
    ASSERT_TRUE(group->GetDico().AddNewResource(&id, PStr("Nouveau mot"), nullptr));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The bytes are Mac Roman: \x83 and \x8E are accented capital and small e, and \xCA is the
    // no-break space that French puts before a colon.
    EXPECT_EQ(dialogs.shown[0].message, "\x83l\x8Ement du dictionnaire\xCA:");
    EXPECT_EQ(NameOf(group->GetDico(), id), "Boulangerie");
}

// Securities of the member accounts

class GroupTitres : public TemporaryFolderTest {
protected:
    // The order matters: the base class makes the folder that root names, the group is built with
    // the context, the container needs the group, and the context can point to the container once
    // it exists.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(storage, context);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        container = std::make_unique<MemberContainer>(group.get());
        context.container = container.get();
    }
    // Undoes SetUp from the end. The container goes while the group it points to still exists, the
    // context's pointer is then cleared so that the group's destruction cannot reach the dead
    // container, and the folder goes last.
    void TearDown() override
    {
        container.reset();
        context.container = nullptr;
        group.reset();
        TemporaryFolderTest::TearDown();
    }

    // A member whose account holds securities of these names (IDs 1, 2 …).
    void AddMember(const std::string& file, std::vector<std::string> titres)
    {
        // The file's content is a placeholder; the securities come from the prepared account
        // below.
        Write(root / file, "account");
        CPFileSpec spec(root / file);
        group->AddCompte(spec, 0);
        auto prepared = std::make_unique<FakeMemberCompte>(file, CPFileSpec());
        short id = 1;
        for (const std::string& name : titres)
            FakeResourceLists::AddNamed(prepared->GetTitres(), id++, name);
        // The key is the full path, the same one the group was given for this member. The
        // container becomes the owner of the prepared account.
        container->prepared[(root / file).string()] = std::move(prepared);
    }
    // Positions count from 1 in the order of AddMember. The cast relies on the container's
    // prepared accounts being FakeMemberCompte objects; a null result stays null, so callers check
    // it.
    FakeMemberCompte* Open(short position)
    {
        return static_cast<FakeMemberCompte*>(group->OpenCompte(position, false, false));
    }

    // The group's context: the test's container; the program's answers
    // for the rest.
    ContainerGroupContext context;
    // Stands before the group for the same reason as in GroupLists: it must outlive what is built
    // on it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

TEST_F(GroupTitres, OnlyOpenMembersInThePortfolioGiveEntries)
{
    AddMember("Courant.cpt", {"Total", "Orange"});
    AddMember("PEA.cpt", {"Total"});
    ORVUserTitresSet& titres = group->GetTitres();
    titres.Update();
    EXPECT_EQ(titres.GetResourcesCount(), 0) << "no member is open";
    EXPECT_FALSE(titres.ResourceExists(short(1)));

    FakeMemberCompte* courant = Open(1);
    FakeMemberCompte* pea = Open(2);
    ASSERT_TRUE(courant && pea);
    ResourceMessagesWithIDs messages;
    titres.AddListener(&messages, true);
    titres.Update();
    // A rebuild announces one replacement and then one addition per entry. The values are IDs
    // within each account: 1 and 2 from the first, then 1 again from the second, not 3.
    EXPECT_EQ(messages.heard,
              (std::vector<ResourceMessagesWithIDs::Message>{
                  {kCPResourcesReplaced, 0}, {kCPResourceAdded, 1}, {kCPResourceAdded, 2}, {kCPResourceAdded, 1}}));
    ASSERT_EQ(titres.GetResourcesCount(), 3);
    EXPECT_EQ(NameOf(titres, 1), "Total");
    // The same name in two accounts gives two entries. Positions run through the open members in
    // turn: 1 and 2 are "Total" and "Orange" of the first, 3 is "Total" of the second.
    EXPECT_EQ(NameOf(titres, 3), "Total");
    EXPECT_TRUE(titres.ResourceExists(PStr("Orange")));
    EXPECT_FALSE(titres.ResourceExists(PStr("Air")));
    short position = 0;
    // Turns an account and its own security ID into the position in the group's list: ID 1 gives 3
    // for the second account and 1 for the first.
    ASSERT_TRUE(titres.GetTitreID(*pea, 1, &position));
    EXPECT_EQ(position, 3);
    ASSERT_TRUE(titres.GetTitreID(*courant, 1, &position));
    EXPECT_EQ(position, 1);
    ORVCompteInterface* compte = nullptr;
    short id = 0;
    // The reverse way: position 2 leads back to the first account and its ID 2. Position 4 is past
    // the three entries and fails.
    ASSERT_TRUE(titres.GetTitreInfos(2, &compte, &id));
    EXPECT_EQ(compte, static_cast<ORVCompteInterface*>(courant));
    EXPECT_EQ(id, 2);
    EXPECT_FALSE(titres.GetTitreInfos(4, &compte, &id));
    // A name lookup gives 0 even for a name that is present, since a name may stand for several
    // entries. Test for presence with ResourceExists instead.
    EXPECT_EQ(titres.GetResourceID(PStr("Total")), 0);
    // This list is derived from the accounts and gives out no IDs of its own.
    EXPECT_EQ(titres.GetUniqueID(), 0);

    // Out of the portfolio: no entry at the next rebuild, even open.
    UserCompte entry;
    // The entry is read, changed and written back whole, so its other fields keep their values.
    ASSERT_TRUE(group->GetCompteInfos(1, &entry));
    entry.titres = 0;
    group->SetCompteInfos(1, entry);
    titres.Update();
    // Three entries less the two of the first account leave one, although that account is still
    // open.
    EXPECT_EQ(titres.GetResourcesCount(), 1);
    EXPECT_FALSE(titres.GetTitreID(*courant, 1, &position));
}

TEST_F(GroupTitres, ARemovedSecurityGoesAtTheNextMessageOfItsAccount)
{
    AddMember("Courant.cpt", {"Total", "Orange"});
    FakeMemberCompte* courant = Open(1);
    ASSERT_NE(courant, nullptr);
    ORVUserTitresSet& titres = group->GetTitres();
    // The first build is asked for explicitly; from here on the test leaves the updating to the
    // messages of the account's own list.
    titres.Update();
    ASSERT_EQ(titres.GetResourcesCount(), 2);

    // The set's own removal message rebuilds the list.
    courant->GetTitres().RemoveResource(1);
    EXPECT_EQ(titres.GetResourcesCount(), 1);
    // "Orange" still has ID 2 in its account but moves up to position 1 here, so a position must
    // not be kept across a rebuild.
    EXPECT_EQ(NameOf(titres, 1), "Orange");
    // ID 5 leaves a gap after 2, yet the group's list simply grows to two entries.
    FakeResourceLists::AddNamed(courant->GetTitres(), 5, "Air");
    EXPECT_EQ(titres.GetResourcesCount(), 2) << "an addition too";
}

}  // namespace
