// What the group's list windows show: their columns, the kind of each
// category, and the colour swatches of their lists.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/group/lists/ORVUserAffectationsListe.h"
#include "app/group/lists/ORVUserCategoriesListe.h"
#include "app/group/lists/ORVUserColorsListe.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/group/lists/ORVUserModesListe.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/lists/ListsTestGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace liststest {
namespace {

// Opens the group's list windows one at a time and compares what they show with the records a test
// has put in the group. Open builds an editor over the group and a view over that editor. The
// checks then go three ways: through the editor's header for columns, through the view for a
// cell's text, and through a recording environment for what a cell draws. The group, hosts and
// dialogs are members declared before the editor and view, so they outlive them. Records are added
// before Open, and the view is released before its editor.
class UserListViews : public testing::Test {
protected:
    // The recording factory is in place before a test body opens a window; the one it replaces is
    // kept for TearDown to put back.
    void SetUp() override { previousHosts = CPSetHostFactory(&hosts); }
    // The windows go while the recording factory is still installed. The factory is a member of
    // this fixture, so the global pointer has to leave it before the fixture is destroyed.
    void TearDown() override
    {
        list.reset();
        editor.reset();
        CPSetHostFactory(previousHosts);
    }

    // Replaces the window opened before, so one test can show several in turn. The returned
    // reference holds only until the next Open or the end of the test.
    template <class Editor, class View>
    Editor& Open()
    {
        // The view was built on the editor and on its header, so it is released first.
        list.reset();
        editor.reset();
        auto made = std::make_unique<Editor>(group);
        // Taken before the move: `editor` keeps only the base type, and `made` is empty
        // afterwards.
        Editor& shown = *made;
        editor = std::move(made);
        list = std::make_unique<View>(group, *editor, nullptr, nullptr, 1, 0, 0, 800, 300, 0, &editor->GetListHeader());
        shown.IDataViewer(nullptr);
        return shown;
    }
    // The id comes from the set itself. The tests ignore it and find their records by line, in the
    // order they were added.
    short AddCategorie(const std::string& name, Categorie categorie)
    {
        ORVUserCategoriesSet& set = group.GetCategories();
        const short id = set.GetUniqueID();
        set.AddResource(id, P(name).data(), categorie, nullptr);
        return id;
    }
    // Lines count from 1. The buffer has room for a Pascal string's length byte and 255
    // characters.
    std::string Cell(long line, short column)
    {
        unsigned char text[256] = {0};
        list->GetLineString(line, column, text);
        return Text(text);
    }
    // The list's columns, the header's font record left out.
    std::vector<unsigned short> ColumnIDs()
    {
        std::vector<unsigned short> ids;
        CPListHeader& header = editor->GetListHeader();
        // Positions run from 1 to the count inclusive, so the ids come back in the header's order
        // and comparing them also checks that order.
        for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position)
            if (header.ColumnToId(position) != kCPListHeaderFontColumnID)
                ids.push_back(static_cast<unsigned short>(header.ColumnToId(position)));
        return ids;
    }
    // Reads the expected name from the group's own colour table, so the tests do not repeat its
    // wording. An id the table lacks fails here.
    std::string ColorName(short id)
    {
        RGBColor color{};
        unsigned char name[256] = {0};
        EXPECT_TRUE(group.GetColor(id, &color, name));
        return Text(name);
    }

    // Declared first so that its constructor installs the strings before the group and the other
    // members are built.
    struct StringLists {
        StringLists() { ORVInstallApplicationStringTable(); }
    } stringLists;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    CPRecordingDialogs dialogs;
    // Comes after `dialogs`, so it ends before the recorder it refers to is destroyed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ListsGroup group;
    std::unique_ptr<ORVUserDataViewer> editor;
    std::unique_ptr<CPDataViewerListView> list;
};

// One expected column. A width of 0 means that the width is not compared.
struct ColumnDefaults {
    unsigned short id;
    bool visible;
    short width;
    bool left;  // false: the description's alignment kept
};

void ExpectColumns(ORVUserDataViewer& editor, const std::vector<ColumnDefaults>& columns)
{
    for (const ColumnDefaults& c : columns) {
        SCOPED_TRACE(c.id);
        // Starts as the opposite of the expected value, so a call that left it unwritten would
        // fail the comparison.
        bool always = false, visible = !c.visible;
        short width = 0, min = 0, max = 0, before = 0;
        unsigned char title[256] = {0};
        // All bits set, so the alignment check below cannot pass on an unwritten style.
        unsigned short style = 0xFFFF;
        // A failed ASSERT leaves this helper only: the remaining columns are skipped, but the
        // calling test goes on.
        ASSERT_TRUE(editor.GetHeader(c.id, &always, &visible, &width, &min, &max, title, &style, &before));
        EXPECT_EQ(visible, c.visible);
        if (c.width != 0) {
            EXPECT_EQ(width, c.width);
        }
        if (c.left) {
            // The low two bits hold the alignment: 0 is left, and the colour window's swatch
            // column expects 2 for centred.
            EXPECT_EQ(style & 0x3, 0);
        }
    }
}

TEST_F(UserListViews, CategoryAndAssignmentColumnsTakeTheirDefaults)
{
    Open<ORVUserListeAllCategories, ORVUserCategoriesListView>();
    ExpectColumns(*editor, {{1, true, 250, false},
                            {2, true, 100, true},
                            {3, false, 200, true},
                            {4, true, 120, false},
                            {5, true, 80, true},
                            {6, false, 0, false}});

    Open<ORVUserAffectationsListe, ORVUserAffectationsListView>();
    ExpectColumns(*editor, {{1, true, 250, false}, {2, false, 0, false}, {3, true, 100, true}});
}

TEST_F(UserListViews, TheTypeColumnNamesEachKindOfCategory)
{
    struct Case {
        std::string name;
        // Null when the case is described by its bare type value instead of a setter.
        void (Categorie::*set)();
        TypeOfCategorie type;
        std::string shown;
    };
    // The byte 0x8E is é in Mac Roman. It can be followed directly by p, which is not a
    // hexadecimal digit and so does not extend the escape.
    const std::vector<Case> cases = {
        {"Conseil", &Categorie::SetPrestationBNC, 0, "Prestation (BNC)"},
        {"Ventes", &Categorie::SetVente, 0, "Vente de marchandises"},
        {"Divers", nullptr, kCategorieRecette, "Recette"},
        {"Livret", nullptr, 3, "Epargne"},
        {"Stock", &Categorie::SetAchat, 0, "Achat de marchandises"},
        {"Loyer", nullptr, kCategorieDepense, "Autre d\x8Epense"},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so nothing a setter changed carries over to the next one.
        Categorie categorie;
        if (c.set)
            (categorie.*c.set)();
        else
            categorie.type = c.type;
        AddCategorie(c.name, categorie);
    }
    Open<ORVUserListeAllCategories, ORVUserCategoriesListView>();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].name);
        EXPECT_EQ(Cell(static_cast<long>(k + 1), 1), cases[k].name);
        EXPECT_EQ(Cell(static_cast<long>(k + 1), 2), cases[k].shown);
    }
}

TEST_F(UserListViews, TheReceiptsWindowShowsOnlyReceipts)
{
    Categorie receipt;
    receipt.type = kCategorieRecette;
    Categorie expense;
    AddCategorie("Loyer", expense);
    AddCategorie("Salaire", receipt);
    Categorie savings;
    savings.type = 3;
    AddCategorie("Livret", savings);

    Open<ORVUserListeRecettes, ORVUserCategoriesListView>();
    ASSERT_EQ(editor->GetLines().GetNumItems(), 1u);
    EXPECT_EQ(Cell(1, 1), "Salaire");
}

// Three cases: a colour the table knows, an id it lacks (40), which is shown as its number, and 0,
// which is also shown as a number.
TEST_F(UserListViews, AColourCellShowsASwatchThenTheColoursName)
{
    Categorie coloured;
    coloured.colorID = 2;
    Categorie unknown;
    unknown.colorID = 40;
    AddCategorie("Loyer", coloured);
    AddCategorie("Voyages", unknown);
    AddCategorie("Divers", Categorie{});  // colour 0: none, though the table has an entry 0
    Open<ORVUserListeAllCategories, ORVUserCategoriesListView>();

    EXPECT_EQ(Cell(1, 5), ColorName(2));
    EXPECT_EQ(Cell(2, 5), "40");
    EXPECT_EQ(Cell(3, 5), "0");

    // Top, left, bottom, right. The swatch is inset to (11,102) and measures 16 by 25, ending at
    // (27,127); the name starts 4 further right, at 131, with its baseline 4 above the bottom, at
    // 26.
    const Rect cell{10, 100, 30, 180};
    CPRecordingGraphicEnv env;
    list->DrawLineItem(&env, 1, 5, cell, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect", "DrawLeftString"}),
              (std::vector<std::string>{"PaintRoundRect(11,102,27,127,4)",
                                        "DrawLeftString(131,26,\"" + ColorName(2) + "\")"}));
    RGBColor expected{};
    group.GetColor(2, &expected, nullptr);
    EXPECT_EQ(env.GetForeColor().red, expected.red);
    EXPECT_EQ(env.GetForeColor().blue, expected.blue);

    // Empties the log so that the next comparison holds the two cells without a swatch only; their
    // text starts at 104, 4 from the left edge.
    env.ClearLog();
    list->DrawLineItem(&env, 2, 5, cell, 0, false);
    list->DrawLineItem(&env, 3, 5, cell, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect", "DrawLeftString"}),
              (std::vector<std::string>{"DrawLeftString(104,26,\"40\")", "DrawLeftString(104,26,\"0\")"}));
}

// The same swatch as in a category's colour column: a cell at the origin gives (1,2,17,27), the
// same insets from its top left corner.
TEST_F(UserListViews, AnAssignmentColourCellIsItsThirdColumn)
{
    Affectation affectation;
    affectation.colorID = 3;
    group.GetAffectations().AddResource(1, P("Maison").data(), affectation, nullptr);
    Open<ORVUserAffectationsListe, ORVUserAffectationsListView>();

    EXPECT_EQ(Cell(1, 3), ColorName(3));
    CPRecordingGraphicEnv env;
    list->DrawLineItem(&env, 1, 3, Rect{0, 0, 20, 100}, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect"}), (std::vector<std::string>{"PaintRoundRect(1,2,17,27,4)"}));
}

TEST_F(UserListViews, TheColourWindowHasTwoColumnsAndACentredSwatch)
{
    Open<ORVUserColorsListe, ORVUserColorsListView>();
    ASSERT_EQ(editor->GetDataProvider()->GetNbOfHeaders(), 2);
    EXPECT_EQ(ColumnIDs(), (std::vector<unsigned short>{1, 2}));
    unsigned char title[256] = {0};
    // GetColumn takes a position, so the id is converted first.
    ASSERT_TRUE(editor->GetListHeader().GetColumn(editor->GetListHeader().IdToColumn(2), title));
    EXPECT_EQ(Text(title), "Couleur");
    ExpectColumns(*editor, {{1, true, 0, true}, {2, true, 40, false}});
    bool always = false, visible = false;
    short width = 0, min = 0, max = 0, before = 0;
    unsigned short style = 0;
    // Read again because ExpectColumns compares the alignment only where left is expected.
    editor->GetHeader(2, &always, &visible, &width, &min, &max, title, &style, &before);
    EXPECT_EQ(style & 0x3, 2);

    CPRecordingGraphicEnv env;
    // The 16 by 25 swatch is centred in a cell of 20 by 40: (20-16)/2 = 2 from the top, and
    // (40-25)/2, cut down to 7, from the left. The text calls are in the filter to show that no
    // name is drawn.
    list->DrawLineItem(&env, 1, 2, Rect{0, 200, 20, 240}, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect", "DrawLeftString", "DrawCenterString", "DrawRightString"}),
              (std::vector<std::string>{"PaintRoundRect(2,207,18,232,4)"}));
}

TEST_F(UserListViews, ThePaymentModeWindowShowsOnlyTheName)
{
    Open<ORVUserModesListe, ORVUserModesListView>();
    // The name, and the position column of a list the user orders.
    EXPECT_EQ(ColumnIDs(), (std::vector<unsigned short>{kCPPositionColumnID, 1}));
}

// A list window its group deletes keeps its columns and sort as the group
// ends it (the group's closing does so while it is whole); deleted without
// that ending (a teardown), it writes nothing.
TEST_F(UserListViews, AListWindowKeepsItsColumnsAsItsGroupEndsItAndNotAsItIsDeleted)
{
    // The order matters: both turns share one group, and the ended turn writes the settings that
    // the ASSERT_FALSE below requires to be absent.
    for (const bool ended : {false, true}) {
        Open<ORVUserColorsListe, ORVUserColorsListView>();
        // The set and both ids are fetched now because they are used after the editor is gone.
        CPResourceSet& prefs = editor->GetPrefsSet();
        const short columns = editor->GetColumnsID();
        const short sort = editor->GetPrefsID();
        ASSERT_FALSE(prefs.ResourceExists(columns));
        // Gives the window a changed width, so there is something to keep.
        editor->GetListHeader().ResizeColumn(editor->GetListHeader().IdToColumn(1), 150);
        if (ended)
            group.EndAllDependants();
        list.reset();
        editor.reset();
        EXPECT_EQ(prefs.ResourceExists(columns), ended) << ended;
        EXPECT_EQ(prefs.ResourceExists(sort), ended) << ended;
    }
}

}  // namespace
}  // namespace liststest
