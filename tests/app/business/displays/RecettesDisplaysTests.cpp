// The group's receipt and expense categories, its deals and its
// directories as displays of a main window of recording hosts, over a
// group in memory whose members hold the operations (some closed until a
// detail needs them): the lower pane following the one selected entry,
// which members a detail opens, the divider kept in the group, the menus,
// the copy of the detail's lines, and the directories' buttons and state;
// the outstanding receipts following the planned lines of the open
// business members, their commands, state and register jump.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeEncoursDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeRecettesDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeRepertoiresDisplay.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVExternLink.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "system/Clipboard.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/NotingRegister.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the members a test left closed, as the program opens a member's
// file, and notes which.
class ClosedMembersContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    // Members not opened yet, by the UTF-8 path of their file, the same key AddMember uses. The
    // map owns them until they are opened. One that is never opened is destroyed with the
    // container.
    std::map<std::string, std::unique_ptr<MemoryCompte>> waiting;
    std::vector<std::string> opened;

    // A path that is not waiting goes to the base class. A waiting member is taken out of the map
    // before it is initialised, so it is opened from here once and a later call for the same path
    // goes to the base class.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool flag) override
    {
        auto found = waiting.find(spec.GetUtf8Path());
        if (found == waiting.end())
            return MemberContainer::OpenCompte(spec, compte, show, flag);
        MemoryCompte* member = found->second.release();
        waiting.erase(found);
        // The file name alone is noted, so the tests can compare without knowing the temporary
        // folder.
        opened.push_back(spec.GetPath().filename().string());
        member->ICompte(false, true, false, false);  // the container's from here on
        *compte = &member->AsDocument();
        return true;
    }
};

// Titles, tool tips and messages are held as Pascal strings in the program's own encoding.
// Expected texts with accents are converted the same way before they are compared. The 256 bytes
// hold the length byte and up to 255 characters.
std::string MacText(const char* utf8)
{
    unsigned char text[256];
    return Bytes(CPUtf8ToPString(utf8, text));
}

constexpr short kHonoraires = 1;  // receipts
constexpr short kVentes = 2;
constexpr short kLoyer = 3;  // expense
// A deal's number in the set of deals, which is separate from the set of categories, so it need
// not differ from the category numbers.
constexpr short kChantier = 5;
// The number under which the group's display preferences keep the divider of the receipts display.
constexpr short kReceiptsRecord = 1046;
// The number looked up among the same preferences to show that the directories leave no record
// there.
constexpr short kDirectoriesRecord = 1075;

class RecettesListes : public MainWindowFixture {
protected:
    // The order matters: the container is built on the group and reports to it, and the window
    // comes after the displays are registered. The services and the clipboard that are replaced
    // here are kept, so that TearDown can put them back.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        // The euro is put in as currency 1 before any member or operation exists.
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        members = std::make_unique<ClosedMembersContainer>(group.get());
        members->AddListener(group.get(), true);
        gUserPrefs = &group->AsUserDocument();
        for (const auto& [id, name, type] : kCategories) {
            // The group's categories carry the type, receipt or expense. Those AddMember gives a
            // member have the same numbers and names but a default record.
            Categorie categorie;
            categorie.type = type;
            group->GetCategories().AddResource(id, PStr(name), categorie, nullptr);
        }
        UserAffaire deal;
        group->GetAffaires().AddResource(kChantier, PStr("Chantier"), &deal, sizeof deal, nullptr);
        previousDetails = ORVSetDisplayDetailService(&details);
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        previousClipboard = InstallClipboard(MakeMemoryClipboard());
        // Plain recorded displays. 1001 is the one Leave goes to, so that a display under test is
        // left and later made again.
        RecordDisplays(1001, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        ORVRegisterGroupeRepertoiresDisplay(registry);
        window = new NotingWindow(container, supervisor);
        window->SetUserPreferences(&group->AsUserDocument(), false);
        EXPECT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
    }
    // Undoes the set-up from the outside in. The window lets go of the preferences, which live in
    // the group, before it is deleted. The container, which points to the group, goes before the
    // group does.
    void TearDown() override
    {
        window->SetUserPreferences(nullptr, false);
        delete window;
        gUserPrefs = nullptr;
        members.reset();
        group.reset();
        InstallClipboard(std::move(previousClipboard));
        ORVSetDisplayDetailService(previousDetails);
        MainWindowFixture::TearDown();
    }

    // A business member holding the categories and the deal, open or left
    // for the container to open; in the deals module when asked.
    MemoryCompte* AddMember(const std::string& fileName, bool open, bool deals = false, bool pro = true)
    {
        Write(root / fileName, "account");
        auto made = std::make_unique<MemoryCompte>(fileName, CPFileSpec(root / fileName));
        for (const auto& [id, name, type] : kCategories) {
            Categorie categorie;
            made->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
        }
        UserAffaire deal;
        made->GetAffaires().AddResource(kChantier, PStr("Chantier"), &deal, sizeof deal, nullptr);
        // AddCompte returns an identifier, while CheckModule wants a position in the group's list,
        // so the one is turned into the other first.
        const short id = group->AddCompte(made->file, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        // Ticks or unticks the member in each module. Business is on and deals are off unless the
        // test asks otherwise, and the displays choose their members by these marks.
        group->CheckModule(position, kORVUserProComptesModule, pro);
        group->CheckModule(position, kORVUserAffairesModule, deals);
        // Taken before ownership moves on. The pointer names the same object whether the member is
        // opened now or left in the waiting map, so a test can add operations to a member that is
        // still closed.
        MemoryCompte* compte = made.get();
        if (open)
            made.release()->ICompte(false, true, false, false);
        else
            members->waiting[made->file.GetUtf8Path()] = std::move(made);
        return compte;
    }
    // Adds one operation and returns its number, with which a test can later modify it or show it.
    // The sign of the amount tells a receipt from an expense, and a deal of 0 means none.
    static unsigned int Add(MemoryCompte& compte, double montant, short categorie, OpStatus status = kOpEngagee,
                            short affaire = 0, const char* libelle = "")
    {
        Operation op = detail_testing::MakeOp(montant, 0, status);
        op.categorie = categorie;
        op.affaire = affaire;
        SetPascal(op.libelle, libelle);
        return detail_testing::AddOp(compte, op);
    }
    template <class D>
    D* Show(short displayID)
    {
        window->SelectDisplay(displayID, false);
        return dynamic_cast<D*>(window->GetCurrentDisplay());
    }
    void Leave() { window->SelectDisplay(1001, false); }
    // Sets the rows, counted from 0, then calls the display's handler itself, since no real list
    // is there to report the click. The result is the lower pane after the change, either the hint
    // or a detail, and the display may replace it at the next selection.
    template <class D>
    static ORVMainWindowDisplay* Select(D& display, std::vector<long> rows)
    {
        display.GetListView()->SetSelection(rows);
        display.UserSelectionChanged();
        return display.GetSubDisplay();
    }
    // The list's line (from 0) of record `id`.
    template <class D>
    static long LineOf(D& display, short id)
    {
        CPResourceSet& set = static_cast<CPDataViewerResourceProvider&>(display).GetResourceSet();
        for (unsigned int line = 1; line <= display.GetLines().GetNumItems(); ++line)
            if (set.GetNthResource(static_cast<short>(display.ListToDataIndex(line)), true) == id)
                return static_cast<long>(line) - 1;
        return -1;
    }
    // True only if the lower pane is a message pane and its text is the hint. With a detail shown,
    // the cast gives null and the answer is false.
    static bool ShowsTheHint(ORVMainWindowDisplay& display)
    {
        auto* hint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display.GetSubDisplay());
        return hint && Bytes(hint->GetMessageView()->GetMessage()) ==
                           MacText("Cliquez sur une ligne pour voir les opérations associées.");
    }
    // The detail's amounts in cents, sorted.
    static std::vector<long> Amounts(ORVMainWindowDetailSubDisplay& detail)
    {
        std::vector<long> amounts;
        for (unsigned int n = 1; n <= detail.GetNbOfItems(); ++n) {
            DetailItem line;
            detail.GetDetailItem(n, &line);
            double amount = 0;
            bool positive = false, vat = false;
            detail.GetDetailItemInfos(line, &amount, &positive, &vat);
            amounts.push_back(std::lround(amount * 100));
        }
        std::sort(amounts.begin(), amounts.end());
        return amounts;
    }
    // The copied text: the list's under its scrap type, the detail's as
    // plain text.
    static std::string ClipboardText()
    {
        // The list's type is tried first, then plain text. When the clipboard holds neither, the
        // result is an empty string.
        auto bytes = GeneralClipboard().Get("TEXT");
        if (!bytes)
            bytes = GeneralClipboard().Get("text/plain");
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    // The tool tips and enabled states of a strip's buttons.
    static std::vector<std::pair<std::string, bool>> Buttons(CPViewToolbarView& strip)
    {
        std::vector<std::pair<std::string, bool>> buttons;
        for (unsigned int n = 1; n <= strip.GetNbOfItems(); ++n) {
            CPViewToolbarViewItem item;
            strip.GetItem(n, &item);
            // The tool tip and the state are read from the recording host, that is, from what the
            // control was really given to show.
            CPRecordingButtonHost* host = CPRecordingButtonHostOf(*item.control);
            buttons.emplace_back(host->ToolTip(), host->IsEnabled());
        }
        return buttons;
    }
    // Both flags start false, so a command the display leaves untouched counts as disabled. The
    // mark is not looked at.
    static bool Enabled(ORVMainWindowDisplay& display, unsigned long command)
    {
        bool enabled = false, marked = false;
        display.GetCommandState(command, &enabled, &marked);
        return enabled;
    }

    struct Kind {
        short id;
        const char* name;
        TypeOfCategorie type;
    };
    // Shared by the group and the members, so that a number means the same category in both. Two
    // receipts and one expense give the lists of 2 lines and 1 line that the tests expect.
    static constexpr Kind kCategories[] = {
        {kHonoraires, "Honoraires", kCategorieRecette},
        {kVentes, "Ventes", kCategorieRecette},
        {kLoyer, "Loyer", kCategorieDepense}};

    // Declared before the group, which is built over it, so that it is destroyed after the group.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<ClosedMembersContainer> members;  // before the group goes
    NotingWindow* window = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
    std::unique_ptr<::Clipboard> previousClipboard;
};

TEST_F(RecettesListes, TheReceiptCategoriesFollowTheOneSelectedCategoryInEveryMember)
{
    MemoryCompte* pro = AddMember("Pro.cpt", true);
    MemoryCompte* closed = AddMember("Ferme.cpt", false);
    Add(*pro, 700, kHonoraires);
    Add(*pro, 40, kVentes);
    Add(*pro, -90, kLoyer);
    // Added while the member is still closed, so this amount can appear in a detail only once the
    // container has opened the member.
    Add(*closed, 60, kHonoraires);

    auto* display = Show<ORVMainWindowGroupeRecettesDisplay>(3081);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetLines().GetNumItems(), 2u) << "the receipt categories alone";
    Rect frame{};
    display->GetSplitView()->GetFrame(&frame);
    // With no layout stored in the group, the divider stands at a third of the split view's
    // height.
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), static_cast<short>((frame.bottom - frame.top) / 3));
    EXPECT_TRUE(ShowsTheHint(*display));
    // Showing the list opens no member. The closed one is opened further down, when a category is
    // chosen and its detail needs the operations.
    EXPECT_TRUE(members->opened.empty());

    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {LineOf(*display, kHonoraires)}));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(members->opened, std::vector<std::string>{"Ferme.cpt"});
    EXPECT_TRUE(detail->GetShowSolde());
    // The 60 of the member just opened and the 700 of the one already open. The 40 belongs to
    // another category and the 90 to an expense.
    EXPECT_EQ(Amounts(*detail), (std::vector<long>{6000, 70000}));
    // The same line again builds nothing; another builds its own.
    display->UserSelectionChanged();
    EXPECT_EQ(display->GetSubDisplay(), detail);
    auto* ventes = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {LineOf(*display, kVentes)}));
    ASSERT_NE(ventes, nullptr);
    EXPECT_EQ(Amounts(*ventes), std::vector<long>{4000});
    // Two lines: the hint, the category forgotten.
    Select(*display, {0, 1});
    EXPECT_TRUE(ShowsTheHint(*display));
    EXPECT_EQ(display->GetSelectedRecord(), 0);

    auto* depenses = Show<ORVMainWindowGroupeDepensesDisplay>(3091);
    ASSERT_NE(depenses, nullptr);
    EXPECT_EQ(depenses->GetLines().GetNumItems(), 1u);
    auto* loyer = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*depenses, {0}));
    ASSERT_NE(loyer, nullptr);
    // The expense keeps its sign in the detail: -90 shows as -9000 cents.
    EXPECT_EQ(Amounts(*loyer), std::vector<long>{-9000});
}

TEST_F(RecettesListes, TheStoredDividerIsPlacedAtFiftyAtLeast)
{
    // Pairs of stored and placed positions. -1, 0 and 49 are all raised to 50, while 51 is kept as
    // it is. This floor concerns a stored position, not the default third used when nothing is
    // stored.
    for (const auto& [stored, placed] : {std::pair<std::int32_t, short>{-1, 50}, {0, 50}, {49, 50}, {51, 51}}) {
        SCOPED_TRACE(stored);
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = 1;
        prefs.dividerPos = stored;
        unsigned char noName[1] = {0};
        // Written before the display is shown, because the display takes its divider from the
        // record when it is made. Each round writes over whatever the last one left there.
        group->GetModuleDisplayPrefs().WriteResource(kReceiptsRecord, noName, &prefs, sizeof prefs);
        auto* display = Show<ORVMainWindowGroupeRecettesDisplay>(3081);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), placed);
        Leave();
    }
}

TEST_F(RecettesListes, ADealsDetailOpensTheMembersOfTheDealsAloneAndTheListsMenusAreNamed)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    MemoryCompte* suivi = AddMember("Suivi.cpt", false, true);
    MemoryCompte* autre = AddMember("Autre.cpt", false, false);
    // Both members hold an operation on the same deal, but only the first is in the deals module.
    // The second must stay closed and its -45 must not appear, which shows that members are chosen
    // by module and not by what they contain.
    Add(*suivi, -30, kLoyer, kOpEngagee, kChantier);
    Add(*autre, -45, kLoyer, kOpEngagee, kChantier);

    auto* display = Show<ORVMainWindowGroupeAffairesDisplay>(3061);
    ASSERT_NE(display, nullptr);
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(Select(*display, {LineOf(*display, kChantier)}));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(members->opened, std::vector<std::string>{"Suivi.cpt"});
    EXPECT_EQ(Amounts(*detail), std::vector<long>{-3000});
    EXPECT_EQ(Buttons(*display->GetToolbar()),
              (std::vector<std::pair<std::string, bool>>{{MacText("Ajouter une nouvelle affaire"), true},
                                                         {MacText("Supprimer une affaire"), true},
                                                         {MacText("Modifier une affaire"), true},
                                                         {MacText("Trier par ordre alphabétique"), true},
                                                         {MacText("Présentation d'origine"), true}}));
    // The deals number their buttons in turn, the categories share theirs.
    EXPECT_EQ(StripIDs(*display->GetToolbar()), (std::vector<std::string>{"1", "2", "3", "4", "|", "5"}));
    // The receipts and the expenses must both show this same sequence, unlike the deals, whose
    // buttons run from 1 to 5.
    const std::vector<std::string> categoryPanes = {"1", "1", "1", "4", "|", "4"};
    auto* recettes = Show<ORVMainWindowGroupeRecettesDisplay>(3081);
    ASSERT_NE(recettes, nullptr);
    EXPECT_EQ(StripIDs(*recettes->GetToolbar()), categoryPanes);
    auto* depenses = Show<ORVMainWindowGroupeDepensesDisplay>(3091);
    ASSERT_NE(depenses, nullptr);
    EXPECT_EQ(StripIDs(*depenses->GetToolbar()), categoryPanes);

    for (const auto& [id, title] :
         {std::pair<short, const char*>{3081, "Recettes"}, {3091, "Dépenses"}, {3061, "Affaires"}}) {
        SCOPED_TRACE(id);
        window->SelectDisplay(id, false);
        const std::vector<long> ids = scope.menus.MenuIds();
        // After "Groupe", "Activité" and "Comptabilité".
        const auto groupe = std::find(ids.begin(), ids.end(), 1103);
        // Both checks have to stop the test, since the next line reads the entry after the one
        // found and neither may be the end of the list.
        ASSERT_NE(groupe, ids.end());
        ASSERT_NE(groupe + 1, ids.end());
        EXPECT_EQ(*(groupe + 1), 9200);
        EXPECT_EQ(scope.menus.Find(scope.menus.GetMenuRef(9200))->title, MacText(title));
        // While one of these lists is shown, menu 2 ends with command 9050. Once the list is left,
        // menu 2 is back to 7 commands and menu 9200 is gone.
        EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(2)).back(), 9050ul);
        Leave();
        EXPECT_EQ(scope.menus.GetMenuRef(9200), 0);
        EXPECT_EQ(scope.menus.Commands(scope.menus.GetMenuRef(2)).size(), 7u);
    }
}

TEST_F(RecettesListes, TheEditCommandsGoToTheDetailWhileOneShowsAndToTheListUnderTheHint)
{
    MemoryCompte* pro = AddMember("Pro.cpt", true);
    Add(*pro, 700, kHonoraires, kOpEngagee, 0, "Facture Durand");
    Add(*pro, 80, kHonoraires, kOpEngagee, 0, "Facture Martin");
    auto* display = Show<ORVMainWindowGroupeRecettesDisplay>(3081);
    ASSERT_NE(display, nullptr);
    const auto listSelection = [&] {
        std::vector<long> rows;
        display->GetListView()->GetSelection(rows);
        return rows;
    };

    // Kept in a variable because the test checks later that the list still has this very line
    // selected.
    const long honoraires = LineOf(*display, kHonoraires);
    Select(*display, {honoraires});
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    // The chosen category does not count here: while a detail is shown, the copy command looks at
    // the detail's own selection, which is still empty.
    EXPECT_FALSE(Enabled(*display, 13)) << "no line of the detail chosen yet";
    // Command 16 selects everything, and it goes to the detail: both of its lines become selected
    // and the list keeps its single line.
    ASSERT_TRUE(display->DoCommand(16));
    EXPECT_EQ(detail->GetUserSelectionNbr(), 2u);
    EXPECT_EQ(listSelection(), std::vector<long>{honoraires});
    ASSERT_TRUE(Enabled(*display, 13));
    ASSERT_TRUE(display->DoCommand(13));
    const std::string copied = ClipboardText();
    // Both labels are in the copied text, which shows that it comes from the detail, since the
    // list holds categories and not operations.
    EXPECT_NE(copied.find("Facture Durand"), std::string::npos) << copied;
    EXPECT_NE(copied.find("Facture Martin"), std::string::npos) << copied;

    // Under the hint, "Copier" is the list's: enabled by its chosen lines.
    Select(*display, {0, 1});
    ASSERT_TRUE(ShowsTheHint(*display));
    EXPECT_TRUE(Enabled(*display, 13));
    Select(*display, {});
    EXPECT_FALSE(Enabled(*display, 13));
}

TEST_F(RecettesListes, TheDirectoriesShowTheirMenusButtonsAndPlaceWithoutDetailNorLayoutRecord)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    for (short id = 1; id <= 3; ++id) {
        // Three blank links numbered 1 to 3, of which only the names differ. The name is found at
        // the number less one.
        ORVExternLink link;
        const char* names[] = {"Annuaire", "Carnet", "Serveur"};
        group->GetExternLinks().AddResource(id, PStr(names[id - 1]), &link, sizeof link, nullptr);
    }
    auto* display = Show<ORVMainWindowGroupeRepertoiresDisplay>(1910);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetLines().GetNumItems(), 3u);
    const std::vector<long> ids = scope.menus.MenuIds();
    const auto groupe = std::find(ids.begin(), ids.end(), 1103);  // after the group's menus
    ASSERT_NE(groupe, ids.end());
    ASSERT_NE(groupe + 1, ids.end());
    EXPECT_EQ(*(groupe + 1), 9200);
    EXPECT_EQ(scope.menus.Find(scope.menus.GetMenuRef(9200))->title, MacText("Répertoires"));
    EXPECT_EQ(ItemsOf(scope.bar, 2).size(), 16u);

    // Nothing chosen: only adding and the original columns; one line: the
    // rest too. Neither "Détail" nor the copy into the members.
    Select(*display, {});
    std::vector<std::pair<std::string, bool>> buttons = Buttons(*display->GetToolbar());
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0], std::make_pair(MacText("Ajouter un nouveau répertoire"), true));
    EXPECT_FALSE(buttons[1].second);
    EXPECT_FALSE(buttons[2].second);
    EXPECT_EQ(buttons[4], std::make_pair(MacText("Présentation d'origine"), true));
    // Row 1 counts from 0, so this is the second directory. The same row has to be selected again
    // when the display comes back.
    Select(*display, {1});
    buttons = Buttons(*display->GetToolbar());
    EXPECT_EQ(buttons[1], std::make_pair(MacText("Supprimer un répertoire"), true));
    EXPECT_EQ(buttons[2], std::make_pair(MacText("Modifier un répertoire"), true));
    EXPECT_TRUE(buttons[4].second);
    // Checked with a line selected, so these commands are off for directories as such and not for
    // want of a selection.
    EXPECT_FALSE(Enabled(*display, ORVMainWindowGroupeRepertoiresDisplay::kDetailCommand));
    EXPECT_FALSE(Enabled(*display, 9051));

    // Coming back: the same line chosen; the group holds no layout of it.
    Leave();
    EXPECT_EQ(scope.menus.GetMenuRef(9200), 0);
    // This is a new display, the earlier one having been left. The old pointer must not be used
    // past Leave, so the variable is set again.
    display = Show<ORVMainWindowGroupeRepertoiresDisplay>(1910);
    ASSERT_NE(display, nullptr);
    std::vector<long> selection;
    display->GetListView()->GetSelection(selection);
    EXPECT_EQ(selection, std::vector<long>{1});
    ORVModuleDisplayPrefs prefs;
    // The selection came back although the group has no record for this display, nor for any
    // other, so the selection is not kept in these preferences.
    EXPECT_FALSE(group->GetModuleDisplayPrefs().ReadResource(kDirectoriesRecord, &prefs, sizeof prefs));
    EXPECT_EQ(group->GetModuleDisplayPrefs().GetResourcesCount(), 0);
}

// The outstanding receipts' lines as (account, cents).
std::vector<std::pair<std::string, long>> Listed(ORVDetail& detail)
{
    // Pairs are sorted by account name and then by amount, so the tests don't depend on the order
    // of the list. A line without an account keeps the empty name the buffer starts with.
    std::vector<std::pair<std::string, long>> lines;
    for (unsigned int n = 1; n <= detail.GetNbOfItems(); ++n) {
        DetailItem line;
        detail.GetDetailItem(n, &line);
        unsigned char name[256] = {0};
        if (line.compte)
            line.compte->GetName(name);
        double amount = 0;
        bool positive = false, vat = false;
        detail.GetDetailItemInfos(line, &amount, &positive, &vat);
        lines.emplace_back(Bytes(name), std::lround(amount * 100));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

using Lines = std::vector<std::pair<std::string, long>>;

TEST_F(RecettesListes, TheOutstandingReceiptsAreThePlannedReceiptsOfTheOpenBusinessMembersLive)
{
    MemoryCompte* pro = AddMember("Pro.cpt", true);
    AddMember("Plus.cpt", false);
    // The first entry is Plus because it is the only member waiting: Pro was opened when it was
    // added. The pointer stays good after the container opens the member, as ownership moves but
    // the object does not.
    MemoryCompte* plus = members->waiting.begin()->second.get();
    MemoryCompte* perso = AddMember("Perso.cpt", true, false, false);
    const unsigned int facture = Add(*pro, 700, kHonoraires, kOpPrevue);
    // Each of these fails one condition of the list: an expense, a receipt without category, one
    // already committed, one in a member outside the business module, and one in a member still
    // closed. Only the 700 of Pro remains.
    Add(*pro, -90, kLoyer, kOpPrevue);
    Add(*pro, 20, 0, kOpPrevue);
    Add(*pro, 55, kVentes, kOpEngagee);
    Add(*perso, 300, kHonoraires, kOpPrevue);
    Add(*plus, 60, kVentes, kOpPrevue);

    auto* display = Show<ORVMainWindowGroupeEncoursDisplay>(3086);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(Listed(*display), (Lines{{"Pro.cpt", 70000}}));
    ExtMontantSet totals;
    display->GetTotaux(&totals);
    EXPECT_DOUBLE_EQ(totals.recette.Total(), 700);
    // The currency pop-up comes before the detail's first currency update,
    // the list's buttons once the list is made: notes and enclosures on
    // the left, the pop-up then the original columns from the right, in
    // the panes of the outstanding strip.
    EXPECT_EQ(StripIDs(*display->GetToolbar()), (std::vector<std::string>{"|", "1", "3", "4", "4"}));

    // Nothing chosen.
    for (const auto& [command, enabled] : {std::pair<unsigned long, bool>{9011, false}, {9012, false}, {9001, false},
                                           {16, true}, {9002, true}, {4400, false}, {4401, false}}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Enabled(*display, command), enabled);
    }

    // Committed, it leaves the list and the totals.
    Operation op;
    // The operation is read back, changed and stored through the member, with no call to the
    // display. The list and the totals must follow from the member's own notice.
    ASSERT_TRUE(pro->GetOperation(facture, &op));
    op.status = kOpEngagee;
    pro->ModifyOperation(facture, op);
    EXPECT_TRUE(Listed(*display).empty());
    display->GetTotaux(&totals);
    EXPECT_TRUE(totals.IsNull());

    // A business member opened brings its planned receipts, closed takes
    // them away.
    group->OpenAllComptes(kORVUserProComptesModule, false);
    ASSERT_EQ(members->opened, std::vector<std::string>{"Plus.cpt"});
    EXPECT_EQ(Listed(*display), (Lines{{"Plus.cpt", 6000}}));
    // Deleting the member stands for closing it. The waiting map gave it up when it was opened, so
    // this is not a second deletion, and the list must drop its lines while the member goes.
    delete plus;
    EXPECT_TRUE(Listed(*display).empty());

    // The expenses' twin lists the planned expense alone.
    auto* depenses = Show<ORVMainWindowGroupeEncoursDisplay>(3096);
    // The same class serves both numbers, 3086 for receipts and 3096 for expenses. The -90 that
    // the receipts left out is the one line here.
    ASSERT_NE(depenses, nullptr);
    EXPECT_EQ(Listed(*depenses), (Lines{{"Pro.cpt", -9000}}));
}

TEST_F(RecettesListes, ComingBackToTheOutstandingReceiptsRestoresColumnsSelectionAndSearch)
{
    MemoryCompte* pro = AddMember("Pro.cpt", true);
    // Forty receipts, from 10 to 49, give enough lines for rows 3 and 5 to exist both before
    // leaving and after coming back.
    for (int n = 0; n < 40; ++n)
        Add(*pro, 10 + n, kHonoraires, kOpPrevue);
    auto* display = Show<ORVMainWindowGroupeEncoursDisplay>(3086);
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->GetNbOfItems(), 40u);
    ORVDetailListHeader& header = display->GetListHeader();
    unsigned int hidden = 0;
    // A shown column other than the category's, which the filter shows.
    for (unsigned int position = 2; position <= header.GetColumns().GetNumItems() && hidden == 0; ++position)
        if (header.ColumnToId(position) != display->GetFilter().showColumn && header.ColumnIsVisible(position) &&
            header.ShowColumn(position, false) && !header.ColumnIsVisible(position))
            hidden = position;
    ASSERT_NE(hidden, 0u);
    display->GetListView()->SetSelection({3, 5});

    Leave();
    display = Show<ORVMainWindowGroupeEncoursDisplay>(3086);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->GetListHeader().ColumnIsVisible(hidden));
    std::vector<long> selection;
    display->GetListView()->GetSelection(selection);
    EXPECT_EQ(selection, (std::vector<long>{3, 5}));
    EXPECT_FALSE(display->HasOwnSearch());

    // "Présentation d'origine" is the list's, made after the strip: the
    // default columns come back.
    CPViewToolbarView& strip = *display->GetToolbar();
    // The button is taken as the last item of the strip, so this relies on the original columns
    // button being placed at the end.
    CPViewToolbarViewItem columnsButton;
    strip.GetItem(strip.GetNbOfItems(), &columnsButton);
    CPRecordingButtonHostOf(*columnsButton.control)->Click();
    EXPECT_TRUE(display->GetListHeader().ColumnIsVisible(hidden));

    // A search shown when leaving is run again on coming back.
    display->DoNewDetail(ORVSelectionMask());
    ASSERT_TRUE(display->HasOwnSearch());
    Leave();
    display = Show<ORVMainWindowGroupeEncoursDisplay>(3086);
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->HasOwnSearch());
    // Command 4400 was disabled in the previous test, where no search had been made. Here it is
    // enabled, so the restored search also shows in the commands.
    EXPECT_TRUE(Enabled(*display, 4400));
}

TEST_F(RecettesListes, ShowingAnOutstandingLineGoesToItsMembersRegisterOrBeeps)
{
    // 2001 is the display expected once a line is shown in its member's register. It is recorded
    // like the others, so the jump can be seen from the display number alone.
    RecordDisplays(2001, 2001);
    registry.RegisterDocumentItem(ORVDocumentItemKind::kCompteItem,
                                  [this](ORVMainWindow& shown, ORVMainWindowDisplayView& displays) {
                                      return new RecordingDocumentItem(shown, displays, log, "compte");
                                  });
    MemoryCompte* pro = AddMember("Pro.cpt", true);
    const unsigned int facture = Add(*pro, 700, kHonoraires, kOpPrevue);
    // The window lists the members it finds on choosing the group.
    window->SetUserPreferences(&group->AsUserDocument(), false);
    ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
    int beeps = 0;
    // The counter is a local variable that the installed feedback counts into. The previous
    // feedback is therefore kept and put back at the end of the test.
    std::unique_ptr<SystemFeedback> feedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));

    // An account that was never added to the group. Asking for one of its lines must leave the
    // window where it is.
    MemoryCompte outsider("Autre.cpt", CPFileSpec(root / "Autre.cpt"));
    auto* display = Show<ORVMainWindowGroupeEncoursDisplay>(3086);
    ASSERT_NE(display, nullptr);
    display->DoUserShowLine(outsider, 1);
    EXPECT_EQ(window->GetDisplayID(), 3086) << "not a member: nothing";

    NotingRegister list;
    // Gives the member a register that notes what it is asked to show. The jump has to reach it
    // with the operation's number, after the window has changed to the member's display.
    pro->SetOperationView(&list);
    display->DoUserShowLine(*pro, facture);
    EXPECT_EQ(window->GetDisplayID(), 2001);
    EXPECT_NE(window->GetSelectedDocumentItem(), ORVMainWindow::kGroupDocument);
    EXPECT_EQ(list.shown, (std::vector<std::pair<unsigned int, bool>>{{facture, true}}));
    EXPECT_EQ(beeps, 0);
    // Takes the register away for the second half, and so the member does not keep a pointer to a
    // local object.
    pro->SetOperationView(nullptr);

    // Without its register: the register display, then a beep.
    ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
    // The jump left the group for the member, so the group has to be chosen again and the display
    // made anew before the second try.
    display = Show<ORVMainWindowGroupeEncoursDisplay>(3086);
    ASSERT_NE(display, nullptr);
    display->DoUserShowLine(*pro, facture);
    EXPECT_EQ(window->GetDisplayID(), 2001);
    // The window still goes to the member's display. The single beep tells that the line itself
    // could not be shown, and the first half, with a register, had none.
    EXPECT_EQ(beeps, 1);
    InstallSystemFeedback(std::move(feedback));
}

}  // namespace
