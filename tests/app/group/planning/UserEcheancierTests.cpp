// The group's schedule over member accounts whose alerts the tests script:
// where each account's alerts come from, their order and comments, the day
// cells they are drawn in, their tooltips, the month commands and the
// export to the group's calendar in the calendar store.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/planning/ORVUserEcheancier.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/drawing/CPPrint.h"
#include "platform/services/CalendarStore.h"
#include "platform/services/MemoryCalendarStore.h"
#include "system/Calendar.h"
#include "system/MacRoman.h"
#include "system/RunLoopTimer.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/CalendarTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace {

// Takes a Pascal string: text[0] is the length and the characters start at text + 1, in MacRoman.
// Expected strings in the tests are UTF-8, so accented ones match only after this conversion.
std::string Utf8(const unsigned char* text)
{
    return MacRomanToUtf8(std::string(reinterpret_cast<const char*>(text + 1), text[0]));
}

// Fields without a parameter stay zero, compteID and position among them, so a nonzero account ID
// seen later was filled in by the module. In the tests type 1 is an operation and type 2 a balance
// alert, whose extra is 1 or -1 for the positive or negative threshold.
ORVUserEcheancierItem Alert(ORVUserEcheancierType type, CPDate date, double montant, OpStatus status,
                            const char* label, std::int32_t extra = 0, DataID dataID = 0)
{
    ORVUserEcheancierItem item{};
    item.type = type;
    item.date = date;
    item.montant = montant;
    item.status = status;
    item.extra = extra;
    item.dataID = dataID;
    const std::string text = Utf8ToMacRoman(label);
    // The cut is made after the conversion, so it counts MacRoman bytes, one per character: a
    // label of 40 characters is stored with length 31 and its first 31 characters.
    item.libelle[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 31));
    std::copy_n(text.begin(), item.libelle[0], item.libelle + 1);
    return item;
}

// Each test makes its members first, then the module with Make, and gives it back through Destroy
// before it ends. The view lives in the fixture while the module belongs to the test, so a module
// left to its own unique_ptr would go before the view that refers to it.
class UserEcheancier : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        environment.emplace();
        mPreviousHosts = CPSetHostFactory(&hosts);
        auto made = std::make_unique<MemoryCalendarStore>();
        // The pointer is taken before ownership moves into the installed store; after the move,
        // made is null.
        store = made.get();
        mPreviousStore = InstallCalendarStore(std::move(made));
        ORVInstallApplicationStringTable();
        // The group is built with the context while the context has no container yet: the
        // container needs the group's address, so it is made last and then hooked into the
        // context.
        group = std::make_unique<MemoryGroup>(storage, context);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        Write(root / "Groupe.grp", "group");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        context.container = container.get();
    }
    // Undoes SetUp from the dependents down: gUserPrefs points into the group and the container
    // was built on it, so both let go before the group is destroyed. Putting the previous store
    // back destroys the test's memory store, and the fixture's store pointer must not be used from
    // there on.
    void TearDown() override
    {
        gUserPrefs = nullptr;
        container.reset();
        context.container = nullptr;
        group.reset();
        InstallCalendarStore(std::move(mPreviousStore));
        CPSetHostFactory(mPreviousHosts);
        environment.reset();
        TemporaryFolderTest::TearDown();
    }

    // The defaults are the month of the environment's clock, so Day(15) is today, Day(14)
    // yesterday and Day(20) still to come.
    static CPDate Day(unsigned short day, unsigned short month = 6, unsigned short year = 2024)
    {
        return CPGetDate(day, month, year);
    }
    // A member taking part in the schedule, its account prepared with its
    // alerts; its member ID.
    short AddMember(const std::string& name, std::vector<ORVUserEcheancierItem> alerts)
    {
        Write(root / name, "account");
        CPFileSpec file(root / name);
        const short id = group->AddCompte(file, 0);
        // GetResource fills a local copy, so switching the schedule on for this member takes
        // effect only when SetResource writes the entry back.
        UserCompte entry;
        group->GetComptes().GetResource(id, &entry);
        entry.echeancier = 1;
        group->GetComptes().SetResource(id, entry);
        auto account = std::make_unique<FakeMemberCompte>(name, file);
        account->schedule = std::move(alerts);
        // The raw pointer is kept before the account moves into the container, which files it by
        // path. Names must therefore differ within a test: a second member of the same name would
        // replace the first account and leave its pointer dangling.
        prepared[id] = account.get();
        container->prepared[file.GetUtf8Path()] = std::move(account);
        return id;
    }
    // The member's alerts in the group's cache.
    void Cache(short id, const std::vector<ORVUserEcheancierItem>& alerts)
    {
        CPArray_T<ORVUserEcheancierItem> items;
        for (const ORVUserEcheancierItem& item : alerts)
            items.AddItem(item);
        unsigned char name[256] = {0};
        // The entry is filed under the member's own ID, which is how the module finds the cached
        // alerts of an account.
        group->GetComptesEvents().AddResource(id, name, ORVUserEcheancierHeader(), items, nullptr);
    }
    // OpenCompte and CheckModule take a position in the list of accounts, whereas the tests hold
    // member IDs.
    short Position(short id)
    {
        short position = 0;
        group->GetCompteIndex(id, &position);
        return position;
    }
    // The view is built on the module before IUserEcheancier runs, and the alerts are loaded by
    // the time Make returns. Members, caches, preferences and replaced stores or timers must
    // therefore be in place before the call. There is one view for the fixture, so a second module
    // needs the first destroyed beforehand.
    std::unique_ptr<ORVUserEcheancier> Make()
    {
        auto module = std::make_unique<ORVUserEcheancier>(*group, true);
        view = std::make_unique<ORVUserEcheancierView>(*module, nullptr, nullptr, 2, 0, 0, 700, 622, 0);
        module->IUserEcheancier(window);
        return module;
    }
    // The view goes first because it was built on a reference to the module. The caller's pointer
    // is null afterwards.
    void Destroy(std::unique_ptr<ORVUserEcheancier>& module)
    {
        view.reset();
        module.reset();
    }
    std::vector<std::string> Labels(ORVUserEcheancier& module)
    {
        std::vector<std::string> labels;
        for (const ORVUserEcheancierItem& item : module.GetItems())
            labels.push_back(Utf8(item.libelle));
        return labels;
    }
    std::string Comment(ORVUserEcheancier& module, const ORVUserEcheancierItem& item)
    {
        // The buffer is local, and Utf8 copies it into a string before it goes out of scope.
        unsigned char text[256] = {0};
        return Utf8(module.GetItemComment(item, text));
    }

    // The group's context: the test's container; the program's answers
    // for the rest.
    ContainerGroupContext context;
    // Declared ahead of the group, which is built on it, so that it is destroyed after the group.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::unique_ptr<ORVUserEcheancierView> view;
    std::map<short, FakeMemberCompte*> prepared;  // the container's
    CPRecordingHostFactory hosts;
    MemoryCalendarStore* store = nullptr;  // installed
    CPWindow* window = nullptr;
    std::optional<PeriodTableEnvironment> environment;  // 15 June 2024 in Paris, the module windows

private:
    CPHostFactory* mPreviousHosts = nullptr;
    std::unique_ptr<CalendarStore> mPreviousStore;
};

// Three members cover the three sources. The cached one has a different label in its account ("Pas
// lu") and in its cache ("Assurance"), so the label listed shows which was read.
TEST_F(UserEcheancier, ThePreloadTakesTheOpenTheCachedAndOpensTheOthersButALaterReloadNeverOpens)
{
    const short open = AddMember("Ouvert", {Alert(1, Day(20), -50, 1, "Loyer")});
    const short cached = AddMember("Cache", {Alert(1, Day(21), -60, 1, "Pas lu")});
    const short closed = AddMember("Ferme", {Alert(1, Day(22), 70, 1, "Salaire")});
    Cache(cached, {Alert(1, Day(21), -60, 1, "Assurance")});
    group->OpenCompte(Position(open), false, false);
    // Forgets the opening asked for just above, so that the list holds only what Make opens.
    container->opened.clear();

    auto module = Make();
    EXPECT_EQ(group->GetModuleRegistry().echeancier, module.get());
    EXPECT_EQ(container->opened, std::vector<std::string>{"open Ferme"});
    EXPECT_EQ(Labels(*module), (std::vector<std::string>{"Loyer", "Assurance", "Salaire"}));
    for (const ORVUserEcheancierItem& item : module->GetItems())
        EXPECT_NE(item.compteID, 0);

    // The opened account closes and changes are reloaded at the next
    // drawing: it is not opened again, and without a cache it shows nothing.
    FakeMemberCompte* account = prepared[closed];
    ASSERT_NE(account, nullptr);
    // Taking the member out of the schedule drops its alerts at once. The account is closed while
    // it is out, so putting it back finds it neither open nor cached, and a reload must leave it
    // empty instead of opening it.
    group->CheckModule(Position(closed), kORVUserEcheancierKind, false);
    EXPECT_EQ(Labels(*module), (std::vector<std::string>{"Loyer", "Assurance"}));
    MemberContainer::Close(account);
    container->opened.clear();
    group->CheckModule(Position(closed), kORVUserEcheancierKind, true);
    EXPECT_TRUE(container->opened.empty());
    EXPECT_EQ(Labels(*module), (std::vector<std::string>{"Loyer", "Assurance"}));
    Destroy(module);
    EXPECT_EQ(group->GetModuleRegistry().echeancier, nullptr);
}

TEST_F(UserEcheancier, AChangedAccountIsReloadedAtTheNextTurnOfTheLoopAndNeverByADrawing)
{
    auto timers = std::make_unique<ManualRunLoopTimers>();
    ManualRunLoopTimers& loop = *timers;
    // The manual timers must be installed before Make, so that the module's reload is scheduled on
    // them and waits until the test advances the loop.
    auto previous = InstallRunLoopTimerFactory(std::move(timers));
    const short id = AddMember("Courant", {Alert(1, Day(20), -50, 1, "Loyer")});
    group->OpenCompte(Position(id), false, false);
    auto module = Make();
    ASSERT_EQ(Labels(*module), std::vector<std::string>{"Loyer"});

    FakeMemberCompte* account = prepared[id];
    account->schedule = {Alert(1, Day(20), -50, 1, "Loyer"), Alert(1, Day(25), -20, 1, "Gaz")};
    // Changing the schedule alone tells nobody; the module learns of it from the account's
    // broadcast. Three messages in one turn still lead to a single list of two alerts, with no
    // duplicates.
    for (int change = 0; change < 3; ++change)
        account->GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationAdded, nullptr);
    CPRecordingGraphicEnv env;
    view->DrawContents(&env, Rect{0, 0, 622, 700}, Rect{0, 0, 622, 700});
    EXPECT_EQ(Labels(*module), std::vector<std::string>{"Loyer"}) << "the drawing shows what the list holds";
    loop.Advance(0);
    EXPECT_EQ(Labels(*module), (std::vector<std::string>{"Loyer", "Gaz"}));
    Destroy(module);
    // A reload still pending when the module goes would call into a deleted object, so none may
    // remain. The check comes before the previous factory is put back, since loop refers to the
    // one being replaced.
    EXPECT_EQ(loop.ActiveTimers(), 0);
    InstallRunLoopTimerFactory(std::move(previous));
}

TEST_F(UserEcheancier, ADamagedCacheEntryIsPassedOverAndTheAccountOpened)
{
    const short id = AddMember("Courant", {Alert(1, Day(20), -50, 1, "Loyer")});
    // A record claiming more items than it holds.
    std::vector<unsigned char> record(sizeof(ORVUserEcheancierHeader) + 2 + 10, 0);
    record[0] = 1;  // version 1, in the storage's order below
    // The two bytes after the header are the item count, high byte first: 0 and 9 make nine items.
    // Only ten bytes follow, while the label of a single item already takes 32, so reading by the
    // count would run past the record.
    record[sizeof(ORVUserEcheancierHeader)] = 0;
    record[sizeof(ORVUserEcheancierHeader) + 1] = 9;
    unsigned char name[256] = {0};
    group->GetComptesEvents().AddWholeResource(id, name, record.data(), unsigned(record.size()));
    auto module = Make();
    EXPECT_EQ(container->opened, std::vector<std::string>{"open Courant"});
    EXPECT_EQ(Labels(*module), std::vector<std::string>{"Loyer"});
    Destroy(module);
}

// Solde B falls on the 25th yet precedes Veille on the 19th, because balance alerts come before
// any operation. On the 20th, 500 precedes -30. Petite and Autre tie on day and amount, and Petite
// comes first although its operation number is higher (4 against 2), because the account is
// compared before the operation.
TEST_F(UserEcheancier, ItemsAreOrderedBalanceAlertsFirstThenDayAmountAccountAndOperation)
{
    const short a = AddMember("A", {Alert(1, Day(20), -30, 1, "Petite", 0, 4), Alert(2, Day(20), 900, 1, "Solde A", 1),
                                    Alert(1, Day(20), 500, 1, "Grande", 0, 9), Alert(1, Day(19), -1, 1, "Veille")});
    const short b = AddMember("B", {Alert(2, Day(25), -10, 0, "Solde B", -1), Alert(1, Day(20), -30, 1, "Autre", 0, 2)});
    // The expected order of Petite and Autre rests on the first member having the lower ID.
    ASSERT_LT(a, b);
    auto module = Make();
    EXPECT_EQ(Labels(*module),
              (std::vector<std::string>{"Solde A", "Solde B", "Veille", "Grande", "Petite", "Autre"}));
    // Same day, amount and account: the operation decides.
    ORVUserEcheancierItem first = Alert(1, Day(20), -30, 1, "x", 0, 2);
    ORVUserEcheancierItem second = first;
    second.dataID = 3;
    EXPECT_LT(ORVUserEcheancier::sSortItems(first, second), 0);
    EXPECT_GT(ORVUserEcheancier::sSortItems(second, first), 0);
    EXPECT_EQ(ORVUserEcheancier::sSortItems(first, first), 0);
    // Hours do not count within one day.
    second = first;
    // An hour later on the same day still compares as equal, so the time of day can't push an item
    // past one with a larger amount.
    second.date = first.date + 3600;
    EXPECT_EQ(ORVUserEcheancier::sSortItems(first, second), 0);
    Destroy(module);
}

TEST_F(UserEcheancier, EachAlertSaysWhatItIsAndAnOverdueOneIsShownToday)
{
    auto module = Make();
    struct Case {
        ORVUserEcheancierItem item;
        const char* comment;
    };
    // Status 0 is planned, 1 committed, and 2 gets an empty comment for both types. Today is the
    // 15th, so the planned operation of the 14th is overdue, while the committed one of the 14th
    // keeps its ordinary comment. An amount of zero counts as income ("Recette"). Rows 5 and 8 are
    // used again by index below, so a row inserted above them shifts those checks.
    const Case cases[] = {
        {Alert(2, Day(20), 5000, 0, "", 1), "Le solde final a dépassé le seuil positif"},
        {Alert(2, Day(20), 5000, 1, "", 1), "Le solde réel a dépassé le seuil positif"},
        {Alert(2, Day(20), -5, 0, "", -1), "Le solde final a dépassé le seuil négatif"},
        {Alert(2, Day(20), -5, 1, "", -1), "Le solde réel a dépassé le seuil négatif"},
        {Alert(2, Day(20), -5, 2, "", -1), ""},
        {Alert(1, Day(14), -80, 0, ""), "Opération prévue avec date de règlement passée"},
        {Alert(1, Day(20), 0, 0, ""), "Recette prévue"},
        {Alert(1, Day(20), -80, 0, ""), "Dépense prévue"},
        {Alert(1, Day(14), 80, 1, ""), "Recette engagée"},
        {Alert(1, Day(20), -80, 1, ""), "Dépense engagée"},
        {Alert(1, Day(20), -80, 2, ""), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Comment(*module, c.item), c.comment) << int(c.item.type) << " " << int(c.item.status);
    // Yesterday's planned operation is shown on today; a committed one on
    // its day.
    EXPECT_TRUE(CPAreSameDates(module->GetDisplayDate(cases[5].item), Day(15), false));
    EXPECT_TRUE(CPAreSameDates(module->GetDisplayDate(cases[8].item), Day(14), false));
    Destroy(module);
}

TEST_F(UserEcheancier, ADayDrawsItsItemsWithTheirIconsAndKeepsTheExtraOnesUndrawn)
{
    AddMember("Courant", {Alert(1, Day(14), -80, 0, "En retard"), Alert(1, Day(15), 0, 1, "Rien"),
                          Alert(1, Day(15), -20, 1, "Un"), Alert(1, Day(15), 10, 1, "Deux")});
    auto module = Make();
    CPRecordingGraphicEnv env;
    // A cell with room for two lines (30 and 45 below its top).
    const Rect cell{100, 200, 160, 300};
    view->DrawDay(&env, Rect{0, 0, 622, 700}, cell, Day(15), false, false);
    const std::vector<std::string> pictures = env.Calls({"DrawPicture"});
    EXPECT_NE(std::find_if(pictures.begin(), pictures.end(),
                           [](const std::string& call) {
                               return call.rfind("DrawPicture(\"icon_echeancier_alert.tiff\"", 0) == 0;
                           }),
              pictures.end());
    // In the list's order: the overdue alert (ordered on its own day), then
    // today's by amount, "Un", "Deux", "Rien"; two lines fit.
    std::vector<short> positions;
    // DrawDay writes each item's position, so it has to run before the positions are read or a
    // tooltip is asked for. The value is the top of the line within the cell, its baseline less
    // 15, or -1 for an item that found no room. Among today's items the size of the amount counts
    // and not its sign: -20, then 10, then 0.
    for (const ORVUserEcheancierItem& item : module->GetItems())
        positions.push_back(item.position);
    ASSERT_EQ(positions.size(), 4u);
    EXPECT_EQ(positions[0], 30 - 15);
    EXPECT_EQ(positions[1], 45 - 15);
    EXPECT_EQ(positions[2], -1);
    EXPECT_EQ(positions[3], -1);
    // The tooltip of a drawn line; none below the lines drawn.
    unsigned char text[256] = {0};
    Rect tag{};
    // A point 16 below the top falls in the first line, which spans 15 to 30, and the tag is that
    // line's band. The second line ends at 45, so the point at 58 further down meets no item.
    EXPECT_TRUE(view->GetDayHelpTag(Point{short(cell.top + 16), short(cell.left + 20)}, Day(15), cell, text, &tag,
                                    false));
    EXPECT_EQ(Utf8(text), "Courant, En retard : Opération prévue avec date de règlement passée.");
    EXPECT_EQ(tag.top, cell.top + 15);
    EXPECT_EQ(tag.bottom, cell.top + 30);
    EXPECT_FALSE(view->GetDayHelpTag(Point{short(cell.top + 58), short(cell.left + 20)}, Day(15), cell, text, &tag,
                                     false));
    Destroy(module);
}

TEST_F(UserEcheancier, AnAlertOfNoAmountHasNoIconAndItsTextIsNotShifted)
{
    AddMember("Courant", {Alert(1, Day(15), 0, 1, "Rien")});
    auto module = Make();
    CPRecordingGraphicEnv env;
    const Rect cell{100, 200, 200, 300};
    view->DrawDay(&env, Rect{0, 0, 622, 700}, cell, Day(15), false, false);
    // Other pictures may be drawn in the cell; only the schedule's own icons are refused.
    for (const std::string& call : env.Calls({"DrawPicture"}))
        EXPECT_EQ(call.find("icon_echeancier"), std::string::npos) << call;
    EXPECT_FALSE(env.Calls({"MoveTo"}).empty());
    const std::vector<std::string> moves = env.Calls({"MoveTo"});
    // The text starts 5 to the right of the cell's left edge (200) and 30 below its top (100), the
    // place it has when no icon takes room before it.
    EXPECT_NE(std::find(moves.begin(), moves.end(), "MoveTo(205,130)"), moves.end());
    Destroy(module);
}

TEST_F(UserEcheancier, TheMonthCommandsStepAcrossTheYearAndComeBackToToday)
{
    auto module = Make();
    // January makes both steps cross a year: back to December 2023, then forward twice through
    // January to February 2024. The current month is then June 2024, from the environment's clock
    // and not from the date set here.
    view->SetDate(Day(10, 1, 2024));
    module->DoCommand(kEcheancierPreviousMonthCommand);
    EXPECT_EQ(CPGetMonth(view->GetDate()), 12);
    EXPECT_EQ(CPGetYear(view->GetDate()), 2023);
    module->DoCommand(kEcheancierNextMonthCommand);
    module->DoCommand(kEcheancierNextMonthCommand);
    EXPECT_EQ(CPGetMonth(view->GetDate()), 2);
    module->DoCommand(kEcheancierCurrentMonthCommand);
    EXPECT_EQ(CPGetMonth(view->GetDate()), 6);
    EXPECT_EQ(CPGetYear(view->GetDate()), 2024);
    bool enabled = false;
    bool checked = true;
    EXPECT_TRUE(module->GetCommandState(kEcheancierNextMonthCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    Destroy(module);
}

// The group's calendar is found by its title, the group file's name without its extension. The
// event already in it lies in March, outside the month shown, and is removed all the same: the
// whole calendar is replaced, not just one month.
TEST_F(UserEcheancier, SynchronisingReplacesTheGroupCalendarsEventsWithOnePerItem)
{
    AddMember("Courant", {Alert(1, Day(14), -80.5, 0, "Loyer"), Alert(2, Day(20), -10, 1, "Courant", -1)});
    store->calendars.push_back({"cal-1", "Groupe"});
    store->calendars.push_back({"cal-2", "Autre"});
    store->events.push_back({"old", "cal-1", std::string("A la main"), std::nullopt, {2024, 3, 1}, {2024, 3, 1}, true});
    store->events.push_back({"keep", "cal-2", std::string("Ailleurs"), std::nullopt, {2024, 3, 1}, {2024, 3, 1}, true});
    auto module = Make();
    module->DoCommand(kEcheancierSynchronizeCommand);

    std::vector<CalendarStoreEvent> mine;
    for (const CalendarStoreEvent& event : store->events)
        if (event.calendarUid == "cal-1")
            mine.push_back(event);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(store->events.size(), 3u);  // the other calendar's event stays
    // The balance alert first.
    EXPECT_EQ(mine[0].title, std::optional<std::string>("Courant"));
    // Note lines end in a carriage return and amounts have two decimals. A balance alert gives
    // "Solde" and no label line; an operation gives "Libellé" and "Montant".
    EXPECT_EQ(mine[0].notes,
              std::optional<std::string>("Compte : Courant\rSolde : -10.00\r\rLe solde réel a dépassé le seuil négatif.\r"));
    EXPECT_EQ(mine[0].start.day, 20);
    // The overdue operation on today.
    EXPECT_EQ(mine[1].title, std::optional<std::string>("Loyer"));
    EXPECT_EQ(mine[1].notes, std::optional<std::string>("Compte : Courant\rLibellé : Loyer\rMontant : -80.50\r\r"
                                                        "Opération prévue avec date de règlement passée.\r"));
    EXPECT_EQ(mine[1].start.day, 15);
    EXPECT_GE(store->commits, 1);
    Destroy(module);
}

TEST_F(UserEcheancier, ACalendarThatDoesNotOpenGetsNothing)
{
    AddMember("Courant", {Alert(1, Day(20), -80, 1, "Loyer")});
    store->refuseCalendarSaves = true;  // no "Groupe" calendar, and none can be made
    auto module = Make();
    // The refusal is quiet: the call returns without throwing, and neither an event nor a commit
    // is attempted.
    module->DoUserSynchronize();
    EXPECT_TRUE(store->events.empty());
    EXPECT_EQ(store->eventSaves, 0);
    EXPECT_EQ(store->commits, 0);
    Destroy(module);
}

// A store whose second saved event fails with an error.
class FailingStore : public MemoryCalendarStore {
public:
    bool SaveEvent(const CalendarStoreEvent& event, CalendarStoreSpan span, std::string* error) override
    {
        // Counts attempts, the failing one included. Only the second throws; a third would be
        // stored as usual, so the count tells whether the export went on after the error.
        if (++saves == 2)
            throw CPException(-1);
        return MemoryCalendarStore::SaveEvent(event, span, error);
    }
    int saves = 0;
};

TEST_F(UserEcheancier, AnErrorInTheMiddleOfTheExportReachesTheCallerAndNothingIsCommitted)
{
    AddMember("Courant", {Alert(1, Day(20), -80, 1, "Loyer"), Alert(1, Day(21), -90, 1, "Gaz"),
                          Alert(1, Day(22), -10, 1, "Eau")});
    auto failing = std::make_unique<FailingStore>();
    // Hides the fixture's store of the same name, which points to the store held in memory during
    // this test.
    FailingStore* store = failing.get();
    std::unique_ptr<CalendarStore> memory = InstallCalendarStore(std::move(failing));
    auto module = Make();
    EXPECT_THROW(module->DoUserSynchronize(), CPException);
    // The bridge went without closing: the store's changes were never
    // committed, so a calendar file keeps what it held.
    EXPECT_EQ(store->commits, 0);
    // Three alerts were due. Two attempts mean that the export stopped at the error and never
    // tried the third.
    EXPECT_EQ(store->saves, 2);
    Destroy(module);
    InstallCalendarStore(std::move(memory));
}

// The automatic synchronisation is the module's ending, done once; a
// module deleted without its ending (a teardown) writes nothing.
TEST_F(UserEcheancier, AutomaticSynchronisationIsStoredShownAndDoneOnceAsTheModuleEnds)
{
    AddMember("Courant", {Alert(1, Day(20), -80, 1, "Loyer")});
    auto module = Make();
    bool enabled = false;
    bool checked = true;
    ASSERT_TRUE(module->GetCommandState(kEcheancierSynchronizeAutoCommand, &enabled, &checked));
    EXPECT_FALSE(checked);
    // Three switches leave the option on, which the ending below depends on. Each round checks
    // both the preference stored in the group and the command's check mark.
    for (bool expected : {true, false, true}) {
        module->DoCommand(kEcheancierSynchronizeAutoCommand);
        ORVUserEcheancierPrefs stored;
        group->GetPrefs(&stored);
        EXPECT_EQ(stored.synchronize != 0, expected);
        module->GetCommandState(kEcheancierSynchronizeAutoCommand, &enabled, &checked);
        EXPECT_EQ(checked, expected);
    }
    EXPECT_TRUE(store->events.empty());
    module->Ending();
    ASSERT_EQ(store->events.size(), 1u);
    EXPECT_EQ(store->events[0].title, std::optional<std::string>("Loyer"));
    const int commits = store->commits;
    EXPECT_EQ(commits, 1);
    module->Ending();
    Destroy(module);
    EXPECT_EQ(store->commits, commits) << "written once";

    // The option is still on in the group's preferences, so the second module starts with it. The
    // events are emptied by hand, and eventSaves stays at 1, the single save of the first module's
    // ending.
    store->events.clear();
    auto deleted = Make();
    Destroy(deleted);
    EXPECT_TRUE(store->events.empty());
    EXPECT_EQ(store->eventSaves, 1);
    EXPECT_EQ(store->commits, commits) << "a deletion without the ending writes nothing";
}

// A store that cannot write its calendar, until told it can.
class UnwritableStore : public MemoryCalendarStore {
public:
    bool Commit(std::string* error) override
    {
        // Fails by returning false with a message, without throwing, and without reaching the base
        // class, whose commits count therefore stays as it was.
        if (full) {
            *error = "Le disque est plein.";
            return false;
        }
        return MemoryCalendarStore::Commit(error);
    }
    bool full = true;
};

// A calendar that cannot be written at the ending goes on to the caller,
// which tells it; the module stays to be ended, and the ending tried again
// writes the calendar.
TEST_F(UserEcheancier, ACalendarThatCannotBeWrittenAtTheEndingReachesTheCaller)
{
    AddMember("Courant", {Alert(1, Day(20), -80, 1, "Loyer")});
    auto unwritable = std::make_unique<UnwritableStore>();
    UnwritableStore* full = unwritable.get();
    std::unique_ptr<CalendarStore> memory = InstallCalendarStore(std::move(unwritable));
    // The preference is stored before Make so that the module starts with automatic
    // synchronisation on and its ending has a calendar to write.
    ORVUserEcheancierPrefs prefs;
    prefs.synchronize = 1;
    group->SetPrefs(prefs);
    auto module = Make();
    EXPECT_THROW(module->Ending(), CPException);
    // A failed ending must not mark the module as ended, or the second call would do nothing and
    // the calendar would never be written.
    EXPECT_FALSE(module->HasEnded());
    EXPECT_EQ(full->commits, 0);
    full->full = false;
    module->Ending();
    EXPECT_TRUE(module->HasEnded());
    EXPECT_EQ(full->commits, 1);
    Destroy(module);
    InstallCalendarStore(std::move(memory));
}

TEST_F(UserEcheancier, ItsOwnWindowIsNamedAfterTheGroupAndTheMonthShownAndPrintsOnOnePage)
{
    AddMember("Courant", {Alert(1, Day(20), -80, 1, "Loyer")});
    auto module = Make();
    ORVWindow* own = environment->windows.made;
    ASSERT_NE(own, nullptr);
    unsigned char title[256] = {0};
    own->GetName(title);
    const std::string june = Utf8(title);
    EXPECT_EQ(june.rfind("Groupe (Echéancier) - ", 0), 0u) << june;
    // June and July 2024 end in the same five characters, so the change of title after the next
    // command comes from the month alone.
    EXPECT_EQ(june.substr(june.size() - 5), " 2024");
    module->DoCommand(kEcheancierNextMonthCommand);
    own->GetName(title);
    EXPECT_NE(Utf8(title), june);

    short across = 0;
    short down = 0;
    bool acrossFirst = false;
    module->Paginate(Rect{0, 0, 800, 600}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);
    // The command above moved the view to July; the alert is on 20 June, and printing draws the
    // month shown.
    module->DoCommand(kEcheancierCurrentMonthCommand);
    CPPrintFormat format;
    CPPrintHandler handler(*module, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage page(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    module->PrintContents(doc, page, &env, Rect{0, 0, 800, 600});
    const std::vector<std::string> bands = env.Calls({"DrawCenterString"});
    ASSERT_FALSE(bands.empty());
    // The recorded call holds MacRoman text, so the accent in the title matches only after
    // conversion. "Loyer" below is plain ASCII and needs none.
    EXPECT_NE(MacRomanToUtf8(bands.front()).find("Groupe (Echéancier)"), std::string::npos) << bands.front();
    // The month's items are drawn in the page's body.
    bool loyer = false;
    for (const std::string& call : env.Calls({"DrawString"}))
        loyer = loyer || call.find("Loyer") != std::string::npos;
    EXPECT_TRUE(loyer);
    Destroy(module);
}

}  // namespace
