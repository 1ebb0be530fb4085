// The group's reference lists in a main window on recording hosts, over a
// group in memory whose two member accounts hold operations (one of them
// closed until a detail needs it): the lower pane following the one
// selected entry, the divider and lower pane kept in the group, the place
// of the list kept by the window, the strips and menus of the six lists and
// the currencies' rate-update button.

#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Opens the accounts a test prepared for a file, as the program opens a
// member's file.
class OpeningContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    // Prepared accounts, owned here and keyed by the UTF-8 path of their file. One that no test
    // opens is destroyed with the container.
    std::map<std::string, std::unique_ptr<MemoryCompte>> closed;
    // File names without their folder, in the order of opening. Only accounts taken from the
    // prepared map are noted, so an empty vector means that none of those has been opened.
    std::vector<std::string> openings;

    // A path that was not prepared goes to the base class. A prepared one leaves the map as it
    // opens, so a second call for the same path also ends in the base class and adds no second
    // entry to the openings.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) override
    {
        const auto found = closed.find(spec.GetUtf8Path());
        if (found == closed.end())
            return MemberContainer::OpenCompte(spec, compte, show, flag);
        // Released before the erase: the erase destroys the map's pointer, and the account with it
        // if the pointer still held it.
        MemoryCompte* made = found->second.release();
        closed.erase(found);
        openings.push_back(spec.GetPath().filename().string());
        // The container owns it from here on.
        made->ICompte(false, true, false, false);
        *compte = &made->AsDocument();
        return true;
    }
};

// The strip and the list of any of the six displays, null for another.
template <class D, class... Others>
CPViewToolbarView* ToolbarOf(ORVMainWindowDisplay* display)
{
    // Tries the types of the list one after the other and stops at the first that the display
    // really is. A null display fails every cast and so also ends in null.
    if (auto* liste = dynamic_cast<D*>(display))
        return liste->GetToolbar();
    // The test must be made at compile time: with no type left, the recursive call would have no
    // argument for D and would not compile, so that branch has to be discarded.
    if constexpr (sizeof...(Others) > 0)
        return ToolbarOf<Others...>(display);
    else
        return nullptr;
}
// The same recursion as for the strip, giving the list view instead.
template <class D, class... Others>
CPDataViewerListView* ListOf(ORVMainWindowDisplay* display)
{
    if (auto* liste = dynamic_cast<D*>(display))
        return liste->GetListView();
    if constexpr (sizeof...(Others) > 0)
        return ListOf<Others...>(display);
    else
        return nullptr;
}
CPViewToolbarView* Toolbar(ORVMainWindowDisplay* display)
{
    return ToolbarOf<ORVMainWindowGroupeDevisesDisplay, ORVMainWindowGroupeModesDisplay, ORVMainWindowGroupeCategoriesDisplay,
                     ORVMainWindowGroupePostesDisplay, ORVMainWindowGroupeAffectationsDisplay,
                     ORVMainWindowGroupeColorsDisplay>(display);
}
CPDataViewerListView* List(ORVMainWindowDisplay* display)
{
    return ListOf<ORVMainWindowGroupeDevisesDisplay, ORVMainWindowGroupeModesDisplay, ORVMainWindowGroupeCategoriesDisplay,
                     ORVMainWindowGroupePostesDisplay, ORVMainWindowGroupeAffectationsDisplay,
                     ORVMainWindowGroupeColorsDisplay>(display);
}

// These ids serve in the group and in every member, so an operation filed under one of them in an
// account belongs to the group category with the same id. They start at 1, as a selected record of
// 0 stands for no entry.
constexpr short kLoyer = 1;
constexpr short kCourses = 2;

// Holds one group, its container of members and one window on the group, all rebuilt for each
// test. The tests drive the window by display ids and read the result from the views, the
// recording hosts or the group's resources.
class GroupeListeDisplays : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        // The group's only currency at the start. Tests that need more lines add their own under
        // unique ids.
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        members = std::make_unique<OpeningContainer>(group.get());
        gUserPrefs = &group->AsUserDocument();
        for (const auto& [id, name] : {std::pair<short, const char*>{kLoyer, "Loyer"}, {kCourses, "Courses"}}) {
            Categorie categorie;
            group->GetCategories().AddResource(id, PStr(name), categorie, nullptr);
        }
        // The former service is kept so that TearDown can put it back: this one is a member of the
        // fixture and ends with it.
        previousDetails = ORVSetDisplayDetailService(&details);
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // Display 1001 is the place the tests go to in order to leave a list, which is what makes
        // a list write its record and take down its menus. Display 1909 is the target of the
        // rate-update button.
        RecordDisplays(1001, 1003);
        RecordDisplays(1909, 1909, "rates");
        ORVRegisterGroupeItem(registry);
        ORVRegisterGroupeListeDisplays(registry);
        window = new NotingWindow(container, supervisor);
        window->SetUserPreferences(&group->AsUserDocument(), false);
        EXPECT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
    }
    // The order matters: the window lets go of the group's preferences before it is deleted, and
    // both it and the global pointer are done with before the group they refer to goes. The
    // container was built on the group, so it goes first as well.
    void TearDown() override
    {
        window->SetUserPreferences(nullptr, false);
        delete window;
        gUserPrefs = nullptr;
        members.reset();
        group.reset();
        ORVSetDisplayDetailService(previousDetails);
        MainWindowFixture::TearDown();
    }

    // A business member with both categories: open, or prepared for the
    // container to open.
    MemoryCompte* AddMember(const std::string& fileName, bool open)
    {
        Write(root / fileName, "account");
        auto made = std::make_unique<MemoryCompte>(fileName, CPFileSpec(root / fileName));
        for (short id : {kLoyer, kCourses}) {
            Categorie categorie;
            made->GetCategories().AddResource(id, PStr(id == kLoyer ? "Loyer" : "Courses"), &categorie,
                                              sizeof categorie, nullptr);
        }
        // The group returns an id, while the module is switched on by position, hence the lookup
        // between the two.
        const short id = group->AddCompte(made->file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kORVUserProComptesModule, true);
        // Taken before the ownership moves. The object itself stays where it is in either branch,
        // so a test can go on adding operations to an account that is still closed.
        MemoryCompte* compte = made.get();
        // An open account is released from the fixture and initialised at once. A closed one waits
        // uninitialised in the map, under the same form of path that OpenCompte looks up; with
        // another form the lookup would miss it.
        if (open)
            made.release()->ICompte(false, true, false, false);
        else
            members->closed[made->file.GetUtf8Path()] = std::move(made);
        return compte;
    }
    static void Add(MemoryCompte& compte, double montant, short categorie)
    {
        Operation op = MakeOp(montant);
        op.categorie = categorie;
        AddOp(compte, op);
    }
    template <class D>
    D* Show(short displayID)
    {
        // The cast below gives null when the display shown is not a D, so callers assert on the
        // result before they use it.
        window->SelectDisplay(displayID, false);
        return dynamic_cast<D*>(window->GetCurrentDisplay());
    }
    // The list's lines selected, as a click does, then the display told.
    template <class D>
    static ORVMainWindowDisplay* Select(D& display, std::vector<long> rows)
    {
        display.GetListView()->SetSelection(rows);
        display.UserSelectionChanged();
        return display.GetSubDisplay();
    }
    static std::string Hint(ORVMainWindowDisplay& display)
    {
        // A detail, or no lower pane at all, gives the marker text instead of a null pointer, so a
        // comparison with the expected hint fails with something readable.
        auto* hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display.GetSubDisplay());
        return hint ? Bytes(hint->GetMessageView()->GetMessage()) : "(no hint)";
    }
    void StorePrefs(short id, std::uint8_t shown, std::int32_t divider)
    {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[1] = {0};
        // Writes straight into the group's resources, as if an earlier visit had left the record.
        // It has to be done before the display is shown to have an effect on it.
        group->GetModuleDisplayPrefs().WriteResource(id, noName, &prefs, sizeof prefs);
    }
    bool HasPrefs(short id)
    {
        ORVModuleDisplayPrefs prefs;
        // The values read are dropped; only whether the record exists counts.
        return group->GetModuleDisplayPrefs().ReadResource(id, &prefs, sizeof prefs);
    }
    ORVModuleDisplayPrefs StoredPrefs(short id)
    {
        ORVModuleDisplayPrefs prefs;
        // A missing record fails the test here but does not stop it: the caller then receives a
        // record with its default values.
        EXPECT_TRUE(group->GetModuleDisplayPrefs().ReadResource(id, &prefs, sizeof prefs));
        return prefs;
    }

    // Declared before the group that is built on it, since members are destroyed in reverse order.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<OpeningContainer> members;  // deleted before the group
    // Owned by the fixture through a plain pointer, because TearDown must delete it at a fixed
    // point, before the group.
    NotingWindow* window = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
};

// A text as the program keeps it (Mac Roman).
std::string KeptText(const char* utf8)
{
    // Room for a Pascal string of full size: one length byte and 255 characters.
    unsigned char text[256];
    return Bytes(CPUtf8ToPString(utf8, text));
}

// Converted once so that it compares byte for byte with what the message view returns. An "é" is
// two bytes in the UTF-8 source but a single one in Mac Roman, so the plain literal would never
// match.
const std::string kHint = KeptText("Cliquez sur une ligne pour voir les opérations associées.");

TEST_F(GroupeListeDisplays, ACategorysOperationsShowBelowInEveryMemberOnceTheClosedOnesAreOpen)
{
    // Three of the four operations below are filed under kLoyer, two in Courant.cpt and one in
    // Livret.cpt. The one of -50 is under kCourses and must not appear in the first detail.
    MemoryCompte* courant = AddMember("Courant.cpt", true);
    MemoryCompte* livret = AddMember("Livret.cpt", false);
    Add(*courant, -700, kLoyer);
    Add(*courant, -20, kLoyer);
    Add(*courant, -50, kCourses);
    Add(*livret, -5, kLoyer);

    auto* display = Show<ORVMainWindowGroupeCategoriesDisplay>(1903);
    ASSERT_NE(display, nullptr);
    // First visit: the list over a third, the hint below; nothing opened.
    const CPHostRect split = FrameOf(display->GetSplitView());
    // The division is between integers and drops the remainder: a height of 400 gives 133.
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), static_cast<short>(split.height / 3));
    EXPECT_EQ(Hint(*display), kHint);
    EXPECT_TRUE(members->openings.empty());

    // One category: the closed member opens, the lines of both members
    // show with their running balance.
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {0}));
    ASSERT_NE(detail, nullptr);
    // Only Livret.cpt is listed, since AddMember opened the other account without passing through
    // the container.
    EXPECT_EQ(members->openings, std::vector<std::string>{"Livret.cpt"});
    EXPECT_EQ(display->GetSelectedRecord(), kLoyer);
    EXPECT_TRUE(detail->GetShowSolde());
    // A multiset keeps the repeated name, so two lines from Courant.cpt count as two, while the
    // order of the lines in the detail is left free.
    std::multiset<std::string> accounts;
    // The detail numbers its items from 1, so the last one is the count itself.
    for (unsigned int n = 1; n <= detail->GetNbOfItems(); ++n) {
        DetailItem line;
        detail->GetDetailItem(n, &line);
        unsigned char name[256] = {0};
        ASSERT_NE(line.compte, nullptr);
        line.compte->GetName(name);
        accounts.insert(Bytes(name));
    }
    EXPECT_EQ(accounts, (std::multiset<std::string>{"Courant.cpt", "Courant.cpt", "Livret.cpt"}));

    // The same line again rebuilds nothing.
    display->UserSelectionChanged();
    // Comparing the pointers shows that the lower pane is still the same object, not an equal one
    // built anew.
    EXPECT_EQ(display->GetSubDisplay(), detail);
    // Two lines, then none: the hint, the entry forgotten; the first line
    // alone again: a new detail.
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(Select(*display, {0, 1})), nullptr);
    EXPECT_EQ(display->GetSelectedRecord(), 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {0})), nullptr);
    EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(Select(*display, {})), nullptr);
    EXPECT_EQ(display->GetSelectedRecord(), 0);
    // Rows count from 0 and records from 1: row 1 is "Courses", whose id is 2.
    EXPECT_NE(dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {1})), nullptr);
    EXPECT_EQ(display->GetSelectedRecord(), kCourses);
}

// A stored place below 50 comes back as 50 and a larger one unchanged: -1 and 40 give 50, 120
// stays 120 and 200 stays 200. The shown flag is independent of it: 0 collapses the lower pane
// whatever the divider's place.
TEST_F(GroupeListeDisplays, TheStoredRecordPlacesTheDividerAtFiftyAtLeastAndMayCollapseThePane)
{
    struct Case {
        short display;
        short record;
        std::uint8_t shown;
        std::int32_t divider;
        short expected;
    };
    const std::vector<Case> cases = {
        {1903, 1036, 1, -1, 50}, {1903, 1036, 0, 40, 50}, {1905, 1055, 0, 120, 120}, {3071, 1038, 1, 200, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        // Stored after the previous case has left its display. Leaving writes the display's own
        // record, so in the two cases of 1903 the earlier visit would otherwise overwrite the
        // record prepared here.
        StorePrefs(c.record, c.shown, c.divider);
        window->SelectDisplay(c.display, false);
        ORVMainWindowDisplay* display = window->GetCurrentDisplay();
        ASSERT_NE(display, nullptr);
        ASSERT_NE(display->GetSplitView(), nullptr);
        EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), c.expected);
        // Pane 2 is the lower one. The position checked just above still holds the stored place
        // even when this pane is collapsed.
        EXPECT_EQ(display->GetSplitView()->IsSubViewCollapsed(2), c.shown == 0);
        // The next case must show its display afresh, as the record is applied on showing. Two
        // cases in a row use 1903, which would otherwise already be the current display.
        window->SelectDisplay(1001, false);
    }
}

TEST_F(GroupeListeDisplays, ComingBackRestoresTheListsPlaceAndTheLowerPaneThePlainListsKeepNoRecord)
{
    // Enough lines for the list to scroll.
    for (int n = 0; n < 60; ++n) {
        Categorie categorie;
        group->GetCategories().AddResource(group->GetCategories().GetUniqueID(),
                                           PStr("Poste " + std::to_string(n)), categorie, nullptr);
    }
    auto* display = Show<ORVMainWindowGroupeCategoriesDisplay>(1903);
    ASSERT_NE(display, nullptr);
    Select(*display, {2});
    // Placed before the collapse, so that the record can be checked for the place the user chose
    // and not for one that results from collapsing.
    display->GetSplitView()->SetPosition(1, 140);
    display->GetSplitView()->CollapseSubView(2, false);
    display->GetListView()->ScrollTo(300);
    // Read back instead of assuming 300, as the list may settle on another place. The check that
    // it is above 0 keeps the later comparison from passing on a list that never scrolled.
    const long scroll = display->GetListView()->GetScrollPosition();
    ASSERT_GT(scroll, 0);
    window->SelectDisplay(1001, false);
    const ORVModuleDisplayPrefs stored = StoredPrefs(1036);
    EXPECT_EQ(stored.showSecondPane, 0);
    EXPECT_EQ(std::int32_t(stored.dividerPos), 140);

    // The display is fetched again, since the pointer from the first visit belongs to a showing
    // that has ended.
    display = Show<ORVMainWindowGroupeCategoriesDisplay>(1903);
    ASSERT_NE(display, nullptr);
    std::vector<long> rows;
    display->GetListView()->GetSelection(rows);
    EXPECT_EQ(rows, std::vector<long>{2});
    EXPECT_EQ(display->GetListView()->GetScrollPosition(), scroll);
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), 140);
    EXPECT_TRUE(display->GetSplitView()->IsSubViewCollapsed(2));

    // A plain list keeps its selection and writes no record.
    for (short id : {1902, 1907, 1908}) {
        SCOPED_TRACE(id);
        Devise dollar;
        // Runs on each pass, so the currencies grow by one entry every time under a new id. It
        // gives the currency list more than its first line.
        group->GetDevises().AddResource(group->GetDevises().GetUniqueID(), PStr("USD"), dollar, nullptr);
        window->SelectDisplay(id, false);
        auto* plain = window->GetCurrentDisplay();
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->GetSplitView(), nullptr);
        EXPECT_EQ(plain->GetSubDisplay(), nullptr);
        CPDataViewerListView* list = List(plain);
        ASSERT_NE(list, nullptr);
        // A list may have no line to select, as the fixture adds no payment mode. The selection is
        // then read as it is, and the two readings are still compared.
        if (list->GetNbOfLines() > 0)
            list->SetSelection({0});
        std::vector<long> before;
        list->GetSelection(before);
        window->SelectDisplay(1001, false);
        window->SelectDisplay(id, false);
        // Asserted before its use on the next lines, because the list now belongs to a new showing
        // of the display.
        ASSERT_NE(List(window->GetCurrentDisplay()), nullptr);
        std::vector<long> after;
        List(window->GetCurrentDisplay())->GetSelection(after);
        EXPECT_EQ(after, before);
        window->SelectDisplay(1001, false);
    }
    // Checked after all three lists have been shown and left twice, when any record they wrote
    // would be in the group.
    for (short record : {1053, 1054, 1056})
        EXPECT_FALSE(HasPrefs(record)) << record;
}

// The strip of each list: pane ids and tool tips in the order of adding,
// "|" before the right group.
TEST_F(GroupeListeDisplays, EachListsStripHoldsItsButtonsAndTheBudgetItemsHintHasThreeLines)
{
    struct Case {
        short display;
        std::vector<std::string> ids;
        // One tip for each button and none for the "|" mark, so this list is one shorter than the
        // ids: seven ids and six tips for the currencies.
        std::vector<std::string> tips;
    };
    // The ids need not follow each other: the budget items have no sort button and go from 3 to 5,
    // and the colours have a single button with id 4, alone in the right group.
    const std::vector<Case> cases = {
        {1902,
         {"1", "2", "3", "4", "5", "|", "6"},
         {"Ajouter une nouvelle devise", "Supprimer une devise", "Modifier une devise", "Trier par ordre alphabétique",
          "Mettre à jour le cours des devises", "Présentation d'origine"}},
        {1907,
         {"1", "2", "3", "4", "|", "5"},
         {"Ajouter un nouveau mode de paiement", "Supprimer un mode de paiement", "Modifier un mode de paiement",
          "Trier par ordre alphabétique", "Présentation d'origine"}},
        {1903,
         {"1", "2", "3", "4", "|", "5"},
         {"Ajouter une nouvelle catégorie", "Supprimer une catégorie", "Modifier une catégorie",
          "Trier par ordre alphabétique", "Présentation d'origine"}},
        {1905,
         {"1", "2", "3", "|", "5"},
         {"Ajouter un nouveau poste budgétaire", "Supprimer un poste budgétaire", "Modifier un poste budgétaire",
          "Présentation d'origine"}},
        {3071,
         {"1", "2", "3", "4", "|", "5"},
         {"Ajouter une nouvelle affectation", "Supprimer une affectation", "Modifier une affectation",
          "Trier par ordre alphabétique", "Présentation d'origine"}},
        {1908, {"|", "4"}, {"Présentation d'origine"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        window->SelectDisplay(c.display, false);
        ORVMainWindowDisplay* display = window->GetCurrentDisplay();
        ASSERT_NE(display, nullptr);
        CPViewToolbarView* strip = Toolbar(display);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(StripIDs(*strip), c.ids);
        std::vector<std::string> tips;
        // Items are numbered from 1 and come in the order of adding, which is the order of the
        // expected tips.
        for (unsigned int n = 1; n <= strip->GetNbOfItems(); ++n) {
            CPViewToolbarViewItem item;
            strip->GetItem(n, &item);
            tips.push_back(CPRecordingButtonHostOf(*item.control)->ToolTip());
        }
        std::vector<std::string> expected;
        for (const std::string& tip : c.tips)
            expected.push_back(KeptText(tip.c_str()));
        EXPECT_EQ(tips, expected);
        window->SelectDisplay(1001, false);
    }
    window->SelectDisplay(1905, false);
    // The "\r" is the line break inside a message: two of them make the three lines. The first
    // line is the same text as the hint of the categories.
    EXPECT_EQ(Hint(*window->GetCurrentDisplay()),
              KeptText("Cliquez sur une ligne pour voir les opérations associées.\rDouble cliquez dans la colonne "
                       "Catégories pour modifier\rla liste des catégories associées à un poste."));
}

TEST_F(GroupeListeDisplays, TheListsMenuStandsBeforeMenuThreeAndTheColoursOnlyRefillEdition)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    struct Case {
        short display;
        const char* title;  // of menu 9200, null for none
        unsigned long editCommand;  // item 14 of "Édition"
    };
    // The budget items are the one list with another command at item 14, 9052 instead of 9051. The
    // colours have no menu of their own, yet their "Édition" is filled like the others.
    const std::vector<Case> cases = {{1902, "Devises", 9051},         {1907, "Modes", 9051},
                                     {1903, "Catégories", 9051},    {1905, "Postes", 9052},
                                     {3071, "Affectations", 9051},     {1908, nullptr, 9051}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        window->SelectDisplay(c.display, false);
        const std::vector<long> ids = scope.menus.MenuIds();
        // Counted and not just found, so that a group menu inserted a second time by a list would
        // fail.
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 1000), 1) << "the group menu";
        if (c.title) {
            // Guards the index on the next line: the size is unsigned, and with fewer than three
            // menus the subtraction would wrap to a huge number.
            ASSERT_GE(ids.size(), 3u);
            EXPECT_EQ(ids[ids.size() - 3], 9200) << "just before menus 3 and 4";
            // The bar is searched by reference and not by id, hence the two steps. A reference of
            // 0 means that the bar holds no such menu.
            const auto* menu = scope.menus.Find(scope.menus.GetMenuRef(9200));
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(menu->title, KeptText(c.title));
        } else {
            EXPECT_EQ(scope.menus.GetMenuRef(9200), 0);
        }
        const std::vector<unsigned long> edit = scope.menus.Commands(scope.menus.GetMenuRef(2));
        // An assertion that stops the test, as items 14 and 16 are read next at indexes 13 and 15.
        ASSERT_EQ(edit.size(), 16u);
        EXPECT_EQ(edit[13], c.editCommand);
        EXPECT_EQ(edit[15], 9050ul);
        // Leaving: no menu 9200, the plain "Édition".
        window->SelectDisplay(1001, false);
        EXPECT_EQ(scope.menus.GetMenuRef(9200), 0);
        // The count drops from 16 to 7, so the items a list added to "Édition" do not pile up from
        // one case to the next.
        EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(2)).size(), 7u);
    }
}

TEST_F(GroupeListeDisplays, TheCurrenciesUpdateButtonShowsTheRateUpdateDisplay)
{
    auto* display = Show<ORVMainWindowGroupeDevisesDisplay>(1902);
    ASSERT_NE(display, nullptr);
    CPViewToolbarView* strip = display->GetToolbar();
    ASSERT_NE(strip, nullptr);
    CPViewToolbarViewItem item;
    // The fifth item of the strip. Its tool tip is checked before the click, so a change in the
    // order of the buttons fails there and not in the selection.
    strip->GetItem(5, &item);
    CPRecordingButtonHost* button = CPRecordingButtonHostOf(*item.control);
    EXPECT_EQ(button->ToolTip(), KeptText("Mettre à jour le cours des devises"));
    // Showing the currencies may have been noted already. Once this is cleared, the vector can be
    // compared as a whole with the one selection the click makes.
    window->selections.clear();
    button->Click();
    EXPECT_EQ(window->selections, (std::vector<std::pair<short, bool>>{{1909, false}}));
    EXPECT_EQ(window->GetSelectedDisplayItem(), 1909);
}

}  // namespace
