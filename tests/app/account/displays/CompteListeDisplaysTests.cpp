// The account's reference-list displays in a main window on the recording
// hosts: the lower pane following the one selected record, the menus, the
// single pane lists with their status bar and no sub-view, the operation
// lists coloured by their record's category and the destinations' repair.

#include "app/account/displays/ORVMainWindowCompteBilanAffectationsDisplay.h"
#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"
#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVOperationAuto.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/core/StringTestSupport.h"

#include <string>
#include <vector>

namespace {

// A group whose colour 3 is a known red.
class ColouredGroup : public MemberGroup {
public:
    // Knows colour 3 and no other. For the rest it returns false and leaves the caller's colour as
    // it was, which is how a category with an unknown colour is produced.
    bool GetColor(short id, RGBColor* color, unsigned char*) override
    {
        if (id != 3)
            return false;
        *color = kRed;
        return true;
    }
    static constexpr RGBColor kRed{0xFFFF, 0, 0};
};

// Registers the real list displays over the base fixture's window, and fills the first account
// through small helpers. The tests then select lines in a list and look at what the lower pane has
// become.
class CompteListeDisplaysTest : public CompteDisplaysFixture {
protected:
    void SetUp() override
    {
        CompteDisplaysFixture::SetUp();
        ORVRegisterCompteListeDisplays(registry);
    }
    short AddCategorie(const char* name, short colour = 0)
    {
        Categorie categorie;
        categorie.colorID = colour;
        CPResourceSet& set = first.GetCategories();
        // The id is drawn from the set before the record is added, and returned so that operations
        // can refer to the category. Colour 0, the default, stands for a category without a colour
        // of its own.
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
        return id;
    }
    void AddOperation(short categorie, double montant)
    {
        Operation op;
        op.date = CPGetDate(3, 3, 2024);
        op.montant = montant;
        op.categorie = categorie;
        op.status = kOpEngagee;
        first.AddMemoryOperation(op);
    }
    // The list's lines selected, as a click does, then the display told.
    template <class D>
    static ORVMainWindowDisplay* Select(D& display, std::vector<long> rows)
    {
        display.GetListView()->SetSelection(rows);
        display.UserSelectionChanged();
        // Read after the display was told, since a changed selection can replace the sub-display.
        // A pointer returned by an earlier call should not be used after the next one.
        return display.GetSubDisplay();
    }
};

TEST_F(CompteListeDisplaysTest, TheCategoriesPaneShowsTheOneSelectedCategorysOperationsOrTheHint)
{
    const short loyer = AddCategorie("Loyer");
    AddCategorie("Courses");
    AddOperation(loyer, -700);
    AddOperation(loyer, -20);
    auto* display = Show<ORVMainWindowCompteCategoriesDisplay>(2902);
    ASSERT_NE(display, nullptr);
    // No record: the list over two thirds, the hint below.
    const CPHostRect split = FrameOf(display->GetSplitView());
    // The product is divided and then cut to a whole number: a split view 400 high puts the
    // divider at 800 / 3 = 266.
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), static_cast<short>(2 * split.height / 3));
    auto* hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(hint, nullptr);

    // One category: its two operations, with their running balance.
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {0}));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(display->GetSelectedRecord(), loyer);
    EXPECT_EQ(detail->GetNbOfItems(), 2u);
    EXPECT_TRUE(detail->GetShowSolde());
    // The same line again rebuilds nothing.
    display->UserSelectionChanged();
    // The same pointer, not just the same kind of pane: telling the display again about an
    // unchanged selection must keep the existing detail.
    EXPECT_EQ(display->GetSubDisplay(), detail);
    // A second line too: the hint; the first alone again: a new detail.
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(Select(*display, {0, 1})), nullptr);
    // Several selected lines count as no single record, so the selected record falls back to 0,
    // just as with an empty selection.
    EXPECT_EQ(display->GetSelectedRecord(), 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {0})), nullptr);
    // Nothing selected: the hint.
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(Select(*display, {})), nullptr);
}

TEST_F(CompteListeDisplaysTest, EachEntryListShowsTheOperationsOfItsSelectedRecordBelow)
{
    // Ties a list display to the account's set that it lists and to the operation field that
    // refers to that set, through member pointers, so one loop body can run for all five lists.
    struct Case {
        short display;
        CPResourceSet& (ORVCompte::*set)() const;
        CPResID Operation::*field;
    };
    const Case cases[] = {
        {2903, &ORVCompte::GetAffectations, &Operation::affectation},
        {2905, &ORVCompte::GetModes, &Operation::mode},
        {2920, &ORVCompte::GetAffaires, &Operation::affaire},
        {2921, &ORVCompte::GetTVAs, &Operation::tva},
        {2922, &ORVCompte::GetTiers, &Operation::tiers},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        CPResourceSet& set = (first.*c.set)();
        std::vector<unsigned char> blank(1024, 0);
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr("Entry " + std::to_string(c.display)), blank.data(), 0, nullptr);
        ASSERT_TRUE(set.ResourceExists(id));
        for (int n = 0; n < 3; ++n) {
            Operation op;
            op.date = CPGetDate(3, 3, 2024);
            op.montant = -10;
            // Two operations refer to the entry and the third has 0 in the field, so a detail that
            // ignored the record would show three. Operations pile up in the account over the
            // passes, but a pass sets its own field alone, and the expected count stays 2.
            op.*c.field = n < 2 ? id : 0;
            first.AddMemoryOperation(op);
        }
        // Selected after the entry and its operations were added, so the list is opened with them
        // already in the account.
        window->SelectDocumentItem(1001, false, true);
        window->SelectDisplay(c.display, false);
        auto* display = dynamic_cast<ORVMainWindowDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ASSERT_NE(display->GetSplitView(), nullptr);
        // A cast across to the list side of the display, which the five classes have in common;
        // the test needs no knowledge of the concrete class.
        auto* list = dynamic_cast<CPDataViewer*>(display);
        ASSERT_NE(list, nullptr);
        // The entry's line, alone.
        long row = -1;
        // The list may hold other entries and may order its lines differently from the set, so the
        // line is found by translating each one to its data index. Lines count from 1 and the
        // view's rows from 0, hence line - 1. If no line matches, row stays -1 and the assertion
        // below stops the test.
        for (long line = 1; line <= static_cast<long>(list->GetLines().GetNumItems()); ++line)
            if (set.GetNthResource(static_cast<short>(list->ListToDataIndex(line)), true) == id)
                row = line - 1;
        ASSERT_GE(row, 0);
        list->GetDataListView()->SetSelection({row});
        list->UserSelectionChanged();
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->GetNbOfItems(), 2u);
        window->SelectDisplay(2001, false);
    }
}

TEST_F(CompteListeDisplaysTest, TheTablesListCommandsShowTheAccountsCategoriesOrAssignments)
{
    ORVRegisterCompteBilanDisplays(registry);
    ORVRegisterCompteAffectationsDisplays(registry);
    struct Case {
        short table;
        // Captureless lambdas convert to this plain function pointer. Their casts are to
        // references, so a display of the wrong class throws and does not pass unnoticed. Table
        // 2106 appears twice because it has both commands.
        void (*command)(ORVMainWindowDisplay&);
        short list;
    };
    const Case cases[] = {
        {2101, [](ORVMainWindowDisplay& d) { dynamic_cast<ORVMainWindowCompteBilanDisplay&>(d).DoCmdCategories(); },
         2902},
        {2105,
         [](ORVMainWindowDisplay& d) { dynamic_cast<ORVMainWindowCompteBilanAffectationsDisplay&>(d).DoCmdAffectations(); },
         2903},
        {2106, [](ORVMainWindowDisplay& d) { dynamic_cast<ORVMainWindowCompteBilanCroiseDisplay&>(d).DoCmdCategories(); },
         2902},
        {2106,
         [](ORVMainWindowDisplay& d) { dynamic_cast<ORVMainWindowCompteBilanCroiseDisplay&>(d).DoCmdAffectations(); },
         2903},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        window->SelectDocumentItem(1001, false, true);
        window->SelectDisplay(c.table, false);
        ORVMainWindowDisplay* table = window->GetCurrentDisplay();
        ASSERT_NE(table, nullptr);
        // Fatal, so that the command is not sent to some other display when the table could not be
        // shown.
        ASSERT_EQ(table->GetDisplayID(), c.table);
        c.command(*table);
        ASSERT_NE(window->GetCurrentDisplay(), nullptr);
        EXPECT_EQ(window->GetCurrentDisplay()->GetDisplayID(), c.list);
        EXPECT_EQ(window->GetCompte(), &first.AsDocument()) << "the same account";
    }
}

TEST_F(CompteListeDisplaysTest, TheListsMenuStandsBeforeMenuThreeWithItsTitleAndGoesWhenTheDisplayIsLeft)
{
    // In place before the displays are selected, so that the menus they install land in the
    // recording host.
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    struct Case {
        short display;
        const char* title;
    };
    for (const Case& c : {Case{2902, "Cat\x8Egories"}, Case{2905, "Modes"}, Case{2910, "Libell\x8Es bancaires"}}) {
        SCOPED_TRACE(c.display);
        window->SelectDocumentItem(1001, false, true);
        window->SelectDisplay(c.display, false);
        const std::vector<long> ids = scope.menus.MenuIds();
        // The index below subtracts 3 from an unsigned size, which would wrap round to a huge
        // value on a shorter list.
        ASSERT_GE(ids.size(), 3u);
        EXPECT_EQ(ids[ids.size() - 3], 9200) << "just before menus 3 and 4";
        const auto* menu = scope.menus.Find(scope.menus.GetMenuRef(9200));
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title, c.title);
        const std::vector<unsigned long> edit = scope.menus.Commands(scope.menus.GetMenuRef(2));
        EXPECT_NE(std::find(edit.begin(), edit.end(), 9050ul), edit.end()) << "9201's \"Détail\"";
        // Leaving: no menu 9200, the plain "Édition".
        window->SelectDisplay(2001, false);
        // A ref of 0 means that the bar holds no menu of that id.
        EXPECT_EQ(scope.menus.GetMenuRef(9200), 0);
        const std::vector<unsigned long> plain = scope.menus.Commands(scope.menus.GetMenuRef(2));
        EXPECT_EQ(std::find(plain.begin(), plain.end(), 9050ul), plain.end());
    }
}

TEST_F(CompteListeDisplaysTest, ASinglePaneListOpensNothingAndItsStatusBarStandsInTheWindowsBottomBand)
{
    // Three rules give the list the three lines that the status text counts.
    for (const char* word : {"LOYER", "EDF", "SALAIRE"}) {
        LibelleTelematique rule;
        first.GetLibelles().AddResource(first.GetLibelles().GetUniqueID(), PStr(word), &rule, sizeof rule, nullptr);
    }
    auto* display = Show<ORVMainWindowCompteLibellesBancairesDisplay>(2910);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetSplitView(), nullptr);
    EXPECT_FALSE(display->HasSubView());
    // Asking for the sub-view explicitly has no effect on a list that has none: no pane is made.
    display->ShowSubView(true);
    EXPECT_EQ(display->GetSubDisplay(), nullptr);
    ASSERT_NE(display->GetStatusBar(), nullptr);
    EXPECT_EQ(display->GetStatusBar()->GetParent(), static_cast<CPPaneContainer*>(window->GetBottomView()));
    // One line, two lines that do not touch, then none. The last case also shows the count going
    // back to 0; the second reads "3 lignes, 2 sélectionnée(s)".
    for (const std::vector<long>& rows : {std::vector<long>{0}, std::vector<long>{0, 2}, std::vector<long>{}}) {
        EXPECT_EQ(Select(*display, rows), nullptr);
        unsigned char text[256] = {0};
        display->GetStatusBar()->GetStatusText(text);
        EXPECT_EQ(CPPStringToUtf8(text), "3 lignes, " + std::to_string(rows.size()) + " sélectionnée(s)");
    }
    // Its state keeps the list's place.
    display->GetListView()->SetSelection({2});
    // Leaving the list and showing it again passes its selection through the saved state. The old
    // display pointer is not used after this; it is replaced by the one shown next.
    window->SelectDisplay(2001, false);
    display = Show<ORVMainWindowCompteLibellesBancairesDisplay>(2910);
    ASSERT_NE(display, nullptr);
    std::vector<long> rows;
    display->GetListView()->GetSelection(rows);
    EXPECT_EQ(rows, (std::vector<long>{2}));
}

TEST_F(CompteListeDisplaysTest, AnOperationListsLinesTakeTheirOwnCategorysColourOrTheNormalOne)
{
    ColouredGroup coloured;
    // The same members as the fixture's group, so that standing in for it changes the colours and
    // nothing else the window reads from the members.
    coloured.members = group.members;
    gUserPrefs = &coloured;
    const short red = AddCategorie("Loyer", 3);
    // Colour 9 is one that the group does not know, so this category exists but yields no colour.
    const short lost = AddCategorie("Perdue", 9);
    const short deleted = AddCategorie("Partie");
    CPResourceSet& autos = first.GetOpAutomatiques();
    // The automatic operations are added in this order, which fixes their positions: 1 has no
    // category, 2 the red one, 3 the one with the unknown colour, 4 the one removed below.
    for (short categorie : {short{0}, red, lost, deleted}) {
        OperationAuto op;
        op.categorie = categorie;
        autos.AddResource(autos.GetUniqueID(), PStr("Op " + std::to_string(categorie)), &op, sizeof op, nullptr);
    }
    // Removed after an operation already refers to it, leaving that operation with a category id
    // that no longer resolves.
    first.GetCategories().RemoveResource(deleted);
    auto* display = Show<ORVMainWindowCompteOpAutomatiquesDisplay>(2906);
    ASSERT_NE(display, nullptr);
    // By the provider's position: the record's own colour, whatever the
    // order of the lines.
    for (unsigned int index = 1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        // A new environment for each position, so the calls counted belong to that line alone.
        CPRecordingGraphicEnv env;
        display->SetStyle(&env, index);
        const auto calls = env.Calls({"SetForeColor"});
        // Position 2 sets the colour once. The other three set none at all and so keep the normal
        // one, whether the category is absent, has an unknown colour or was deleted.
        EXPECT_EQ(calls.size(), index == 2 ? 1u : 0u);
    }
    // The global pointer goes back to the fixture's group before the local one is destroyed at the
    // end of the test.
    gUserPrefs = &group;
}

TEST_F(CompteListeDisplaysTest, RepairIsEnabledOnAnEmptyDestinationListAndLeavesTheMarkAlone)
{
    auto* display = Show<ORVMainWindowCompteDestinationsDisplay>(2909);
    ASSERT_NE(display, nullptr);
    bool enabled = false;
    bool marked = true;
    // The class has two bases that answer this call, and the cast picks which one is asked. The
    // mark starts as true here and as false in the second call; keeping its value both times shows
    // that neither path writes to it.
    ASSERT_TRUE(static_cast<ORVMainWindowDisplay*>(display)->GetCommandState(959, &enabled, &marked));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(marked);
    enabled = false;
    marked = false;
    ASSERT_TRUE(static_cast<CPDataViewer*>(display)->GetCommandState(959, &enabled, &marked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(marked);
    EXPECT_TRUE(static_cast<ORVMainWindowDisplay*>(display)->DoCommand(959));
}

TEST_F(CompteListeDisplaysTest, TheSecuritiesGoToTheRegisterWhenTheAccountStopsHoldingAny)
{
    first.hasTitres = true;
    auto* display = Show<ORVMainWindowCompteTitresDisplay>(2401);
    ASSERT_NE(display, nullptr);
    // Still holding some: the list stays.
    first.SetHasTitres(true, true);
    ASSERT_NE(window->GetCurrentDisplay(), nullptr);
    EXPECT_EQ(window->GetCurrentDisplay()->GetDisplayID(), 2401);
    first.hasTitres = false;
    // The field is set first, so that the account already answers that it holds none when the
    // displays are told. The window then moves to 2001, the register, since the securities list no
    // longer applies to this account.
    first.SetHasTitres(false, true);
    ASSERT_NE(window->GetCurrentDisplay(), nullptr);
    EXPECT_EQ(window->GetCurrentDisplay()->GetDisplayID(), 2001);
}

}  // namespace
