// The group's budget items list over a group in memory: its categories
// column, its columns' descriptions and the detail a budget item opens.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/planning/ORVUserPostesListe.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/app/group/document/ORVRecordingUserCommandServices.h"
#include "tests/app/group/planning/PlanningTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/lists/CPDataViewerViews.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace user_postes_testing {

// Each test gets a fresh group with four categories and two budget items whose IDs, 10 and 11, are
// fixed. The list numbers its rows from 1 in item order, so row 1 is item 10 and row 2 is item 11,
// and the tests lean on that mapping. Nothing is attached at the start, so every categories cell
// begins empty.
class UserPostesListe : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The folder has to exist first, because the group is built on its root.
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
        // These categories take whatever ID the group hands out, which is why the tests find them
        // again by name through CategorieID.
        for (const char* name : {"Loyer", "Eau", "Courses", "Cantine"})
            Group().GetCategories().AddResource(Group().GetCategories().GetUniqueID(), PStr(name), ::Categorie(),
                                                nullptr);
        AddPoste(10, "Logement");
        AddPoste(11, "Vie courante");
    }
    void TearDown() override
    {
        // The group goes before the folder it was built on.
        world.reset();
        TemporaryFolderTest::TearDown();
    }
    ORVUserPreferences& Group() { return *world->group; }
    short CategorieID(const char* name) { return Group().GetCategories().GetResourceID(PStr(name)); }
    void AddPoste(short id, const char* name)
    {
        CPArray_T<BudgetItem> months(5);
        Group().GetPostes().AddResource(id, PStr(name), Poste(), months, nullptr);
    }
    // The result is read through the pointer GetNthLine returns. The buffer has room for the
    // longest Pascal string, a length byte and 255 characters.
    static std::string Line(ORVUserPostesListe& list, unsigned int index, unsigned short column)
    {
        unsigned char text[256] = {0};
        return Bytes(list.GetNthLine(index, column, text));
    }

    // Declared before the group so that it is destroyed after it; members are destroyed in reverse
    // order.
    PlanningEnvironment planning;
    std::unique_ptr<EngineGroup> world;
};

TEST_F(UserPostesListe, TheCategoriesColumnListsAnItemsCategoriesAndFollowsOneThatMoves)
{
    ORVUserPostesListe list(Group());
    EXPECT_EQ(Line(list, 1, 3), "");
    // The cell is expected to list the categories in the order they are attached here.
    for (const char* name : {"Loyer", "Eau", "Courses"})
        Group().GetPostes().SetSupResourceID(CategorieID(name), 10);
    EXPECT_EQ(Line(list, 1, 3), "Loyer, Eau, Courses");
    EXPECT_EQ(Line(list, 1, 1), "Logement");

    // A category attached to another item leaves the first.
    Group().GetPostes().SetSupResourceID(CategorieID("Eau"), 11);
    // A category has one item at a time: attaching Eau to item 11 is enough to take it out of row
    // 1, with no explicit removal.
    EXPECT_EQ(Line(list, 1, 3), "Loyer, Courses");
    EXPECT_EQ(Line(list, 2, 3), "Eau");
    EXPECT_EQ(Line(list, 3, 3), "") << "past the items";

    unsigned char name[256] = {0};
    list.GetDataRefAsString(11, name);
    EXPECT_EQ(Bytes(name), "Vie courante");
    // The buffer still holds "Vie courante" here, so an empty result shows that an unknown ID
    // clears the text instead of leaving the old one.
    list.GetDataRefAsString(99, name);
    EXPECT_EQ(Bytes(name), "");
}

TEST_F(UserPostesListe, ItsColumnsAreTheNameTheColourAndTheCategories)
{
    ORVUserPostesListe list(Group());
    ASSERT_EQ(list.GetNbOfHeaders(), 3);
    struct Case {
        unsigned short id;
        short width;
    } const cases[] = {{1, 250}, {2, 80}, {3, 300}};
    for (const Case& c : cases) {
        bool always = false, shown = false;
        short width = 0, min = 0, max = 0, before = 0;
        unsigned short style = 0;
        unsigned char title[256] = {0};
        // A fatal check, since the expectations below read variables that this call fills.
        ASSERT_TRUE(list.GetHeader(c.id, &always, &shown, &width, &min, &max, title, &style, &before)) << c.id;
        EXPECT_TRUE(shown) << c.id;
        EXPECT_EQ(width, c.width) << c.id;
        if (c.id == 3) {
            // Titles are Mac Roman, where 0x8E is é. The escape ends at the g, which is not a
            // hexadecimal digit.
            EXPECT_EQ(Bytes(title), "Cat\x8Egories");
            EXPECT_EQ(max, 1024);
        }
    }
}

TEST_F(UserPostesListe, ABudgetItemOpensTheDetailOfItsOperations)
{
    ORVRecordingUserCommandServices services;
    // The recorder must be in force before the list asks for a detail, so that the request lands
    // in services.details.
    ORVRecordingUserCommandServices::Scope scope(services);
    ORVUserPostesListe list(Group());
    list.DoOpenDetail(2);
    ASSERT_EQ(services.details.size(), 1u);
    EXPECT_EQ(services.details[0].kind, ORVUserDetailKind::Poste);
    EXPECT_EQ(services.details[0].itemID, 11);
    EXPECT_TRUE(services.details[0].showSolde);
    // 7 is 1 + 2 + 4, one bit for each status, so the detail leaves no status out.
    EXPECT_EQ(services.details[0].statusMask, 7);
    // With two items, row 5 has none behind it; the count stays at the one request already
    // recorded.
    list.DoOpenDetail(5);
    EXPECT_EQ(services.details.size(), 1u) << "no budget item there";
}

// The list in its view, with the group's dialogs drawn by scripted hosts.
class UserPostesListView : public UserPostesListe {
protected:
    // The description providers, the log sink and the host factory are global, so each earlier
    // value is kept for the destructor. A fixture's constructor runs before SetUp, so the
    // replacements are in place before the group is made.
    UserPostesListView()
    {
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // The dialog log is discarded.
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&factory);
    }
    // Runs after TearDown, so the replacements outlast the list and its editor. The body also runs
    // before the factory member is destroyed, so the global never points at a dead factory.
    ~UserPostesListView() override
    {
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
    }
    // Called by the test itself and not by SetUp, so that colours and attachments can be set
    // before the list first reads the group.
    void Open()
    {
        editor = std::make_unique<ORVUserPostesListe>(Group());
        // The view is given the editor and the address of the editor's header, so the editor must
        // outlive it. IDataViewer is called once the view exists.
        list = std::make_unique<ORVUserPostesListView>(Group(), *editor, nullptr, nullptr, 1, 0, 0, 800, 300, 0,
                                                       &editor->GetListHeader());
        editor->IDataViewer(nullptr);
    }
    void TearDown() override
    {
        // View, editor, then group: each goes before what it refers to.
        list.reset();
        editor.reset();
        UserPostesListe::TearDown();
    }
    std::string Cell(long line, short column)
    {
        unsigned char text[256] = {0};
        list->GetLineString(line, column, text);
        return Bytes(text);
    }
    // Reads the whole record and changes one field, so that the item's other settings survive the
    // write.
    void SetColor(short poste, short color)
    {
        Poste record;
        Group().GetPostes().GetResource(poste, &record);
        record.colorID = color;
        Group().GetPostes().SetResource(poste, record);
    }

    ScriptedHostFactory factory;
    std::unique_ptr<ORVUserPostesListe> editor;
    std::unique_ptr<ORVUserPostesListView> list;

private:
    CPDialogDescriptionProvider* mPreviousDialogs = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory = nullptr;
};

TEST_F(UserPostesListView, AColourTheGroupHoldsShowsASwatchAndItsNameAnUnknownOneItsNumber)
{
    SetColor(10, 2);
    SetColor(11, 40);
    Open();
    RGBColor color{};
    unsigned char name[256] = {0};
    // The expected text comes from the group's own colour table, so the test does not depend on
    // what colour 2 is called.
    ASSERT_TRUE(Group().GetColor(2, &color, name));
    EXPECT_EQ(Cell(1, 2), Bytes(name));
    EXPECT_EQ(Cell(2, 2), "40");

    const Rect cell{10, 100, 30, 180};
    CPRecordingGraphicEnv env;
    list->DrawLineItem(&env, 1, 2, cell, 0, false);
    EXPECT_EQ(env.Calls({"PaintRoundRect"}).size(), 1u);
    // Without this the swatch of the first row would still be counted for the second.
    env.ClearLog();
    list->DrawLineItem(&env, 2, 2, cell, 0, false);
    EXPECT_TRUE(env.Calls({"PaintRoundRect"}).empty());
}

TEST_F(UserPostesListView, ADoubleClickInTheCategoriesColumnChoosesEachSelectedItemsCategories)
{
    Group().GetPostes().SetSupResourceID(CategorieID("Loyer"), 11);
    Open();
    // The selection counts from 0 while ClickInLineItem counts from 1, so this selects rows 1 and
    // 2.
    list->SetSelection(std::vector<long>{0, 1});
    // The first item's chooser: every category chosen; the second's:
    // cancelled.
    factory.scripts.push_back({[](CPRecordingDialogHost& h) { h.Item(3)->list->SelectAll(); }, Press(1)});
    // Scripts are used in the order they are queued, one for each dialog, so this one answers the
    // second item's chooser.
    factory.scripts.push_back({Press(2)});
    const std::size_t before = factory.hosts.size();
    EXPECT_FALSE(editor->ClickInLineItem(1, 3, Point{}, false, 0)) << "a single click does nothing special";
    EXPECT_EQ(factory.hosts.size(), before);
    // The click names row 1 alone, yet the command covers the whole selection.
    ASSERT_TRUE(editor->ClickInLineItem(1, 3, Point{}, true, 0));
    EXPECT_EQ(factory.hosts.size(), before + 2) << "one dialog per selected item";
    EXPECT_EQ(Line(*editor, 1, 3), "Loyer, Eau, Courses, Cantine");
    // Loyer began on item 11. Choosing all four for item 10 took it away, and the cancelled second
    // dialog attached nothing back.
    EXPECT_EQ(Line(*editor, 2, 3), "") << "Loyer moved to the first item";
}

}  // namespace user_postes_testing
