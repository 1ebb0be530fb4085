// The events due at opening, over an account's store in memory with the
// program's cycle, its storing path and a context of the test's own: which
// occurrences of scheduled operations are listed up to a date and in what
// order, what applying, skipping and postponing them does to the operations
// and the schedules, the planned operations made in advance and their
// confirmation, the transfer events a closed account receives, and the
// stored schedules that must not hang the cycle. What needs the account
// itself is in CompteOpenEventsAccountTests.cpp.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"
#include "tests/app/account/document/OpenEventsTestSupport.h"
#include "tests/app/account/document/TransferEndsTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An account's store that counts the walks over all its operations.
class WalkCountingStore final : public TransferStore {
public:
    using TransferStore::TransferStore;
    // A walk is counted when it starts, at the request for the first operation, and the request
    // then goes on to the real store. Looking up an operation directly by its position leaves the
    // count alone, which is how a test can tell an indexed lookup from a scan.
    bool GetFirstOperation(Operation* op, unsigned int* id) override
    {
        ++walks;
        return TransferStore::GetFirstOperation(op, id);
    }
    // Nothing resets this count, so it covers everything done to the store since it was built, the
    // additions of a test's preparation included.
    int walks = 0;
};

// An account's store with the program's cycle over it, its storing path in
// memory, its transfer side (whose other ends are never open) and what the
// account would answer: the due-events dialog through the record dialogs,
// the cycle's own conversion, lookups by number through `index` when given
// (as the account file's go through its index) or else over the store, the
// securities' settings as held here, the formulas and labels over no account's
// functions or variables, no bulk-change bracket of its own, the transfers
// through the side, and a VAT of 0 (the schedules carry no rate).
class DueEventsEnd final : public ORVDueEventsAnswers, public ORVTransferAnswers {
public:
    // The members are initialised in their declaration order, not in the order of this list:
    // `store`, then `storing` from its own default initialiser, then `side` and `cycle`. Both of
    // these receive `*this` while the object is still being built, so their constructors may keep
    // the reference but must not call the answers yet.
    DueEventsEnd(const std::string& name, ORVCompteContext& context)
        : store(name, CPFileSpec(), context),
          side(store, storing, context, store.Records(), *this),
          cycle(store, storing, context, store.Records(), *this)
    {
        store.BuildSets();
    }

    // ORVDueEventsAnswers
    bool GetGenerateOpAuto() override { return generateOpAuto; }
    // The answer comes from the recording dialogs that the fixture installs, so a test decides
    // beforehand whether the list is validated, changed or cancelled.
    bool EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events) override
    {
        return ORVCompteEventsDialog(&store.Records(), events);
    }
    // The call goes back into the cycle that asked: the account's answer is the cycle's own
    // conversion, so no second way of turning a schedule into an operation exists here.
    bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive) override
    {
        return cycle.AutoToOperation(schedule, id, op, status, interactive);
    }
    // There are two routes to an operation by its number. With `index` empty the bookkeeping does
    // the search; with it filled, the map gives the position and the store is read once there. An
    // unknown number returns false and leaves `position` and `out` as they were.
    bool FindOperation(unsigned int number, Operation* out, unsigned int* position) override
    {
        // Tests the optional itself, not the map: an index that is present but holds nothing still
        // takes the second route and finds no operation.
        if (!index)
            return storing.bookkeeping.Find(number, out, position);
        const auto found = index->find(number);
        if (found == index->end())
            return false;
        *position = found->second;
        return store.GetOperation(found->second, out);
    }
    void GetTitresPrefs(ORVCompteTitresPrefs* prefs) override { *prefs = titresPrefs; }
    // Runs the change at once and exactly once, with nothing before or after it. Dropping the call
    // would silently lose whatever the cycle does inside the bracket.
    void InBulkChange(const std::function<void()>& change) override { change(); }
    // The functions are chained: the schedule's stand in front of the operation's, which stand
    // over a null account. A formula here can therefore draw on the schedule and the operation
    // alone. The evaluation's result is returned as it is, so a formula such as 1/0 reaches the
    // cycle as a failure.
    bool EvaluateAmount(OperationAuto& schedule, Operation& op, double* amount) override
    {
        ORVOperationFunctions operationFunctions(nullptr, &op);
        ORVOpAutoFunctions functions(nullptr, &operationFunctions, &schedule);
        return CPEvaluateFormule(schedule.montant, &functions, amount, nullptr, nullptr, nullptr);
    }
    // Uses the same chain as the amount's formula, schedule over operation over no account. The
    // label is handed over as a writable buffer and no result is returned, so a replaced variable
    // has to show in `label` itself.
    void ReplaceVariables(unsigned char* label, bool interactive, OperationAuto& schedule, Operation& op) override
    {
        ORVOperationVariables operationVariables(nullptr, &op);
        ORVOpAutoVariables variables(nullptr, &operationVariables, &schedule);
        CPEvaluateString(label, interactive, variables, kCPVariableOpen, kCPVariableClose);
    }
    double CalculateTVA(double, short, bool) override { return 0; }
    // This answer and the transfer answers below pass straight to the transfer side, so the cycle
    // works with real transfer code over the same store and storing path.
    bool GetVirementTarget(short modeId, short* targetId, Point* where, bool ask) override
    {
        return side.Transfers().GetVirementTarget(modeId, targetId, where, ask);
    }
    bool ConvertEventToVirement(CPStream& stream, Operation* op) override
    {
        return side.Transfers().ConvertEventToVirement(stream, op);
    }
    void ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency) override
    {
        side.Transfers().ConvertVirementToSousOperation(from, to, fromCurrency);
    }
    bool HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                 bool open) override
    {
        return side.Transfers().HandleOperationVirement(position, op, opposite, convert, ask, open);
    }
    bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror) override
    {
        return side.Transfers().FindTargetOperation(key, position, mirror);
    }
    void KillOperationVirement(Operation& op, bool ask) override { side.Transfers().KillOperationVirement(op, ask); }
    // No schedule here has split lines, and no test applies a securities
    // update.
    void CreateListOfSousOps(unsigned int, CPArray_T<short>&) override { ADD_FAILURE() << "split lines made"; }
    // ADD_FAILURE marks the test as failed but lets it run on, so an unexpected call is reported
    // without hiding the later expectations.
    void AutoUpdateTitres(ORVCompteTitresPrefs&) override { ADD_FAILURE() << "securities updated"; }

    // ORVTransferAnswers
    ORVTransferSide* OpenPeer(const CPFileSpec&, bool) override { return nullptr; }
    // Asks again through the overload without a mode, whereas the due-events answer above passes
    // the mode on.
    bool ChooseTarget(short* targetId, Point* where, bool ask) override
    {
        return side.Transfers().GetVirementTarget(targetId, where, ask);
    }
    // The five post functions say that the event was delivered but keep nothing. A test that needs
    // an event in another account writes it there itself, as a resource of GetVirementEvts().
    bool PostCreateEvent(CPFileSpec&, unsigned int, Operation&, bool) override { return true; }
    bool PostUpdateEvent(CPFileSpec&, unsigned int, Operation&, bool) override { return true; }
    bool PostConvertEvent(CPFileSpec&, Operation&, bool) override { return true; }
    bool PostDeleteEvent(CPFileSpec&, Operation&) override { return true; }
    bool PostKillEvent(CPFileSpec&, Operation&) override { return true; }

    // Must stay the first member: `storing`, `side`, `cycle` and `openingEvents` are all built
    // from it, and the reverse order of destruction keeps it alive until they are gone.
    WalkCountingStore store;
    MemoryCompteStoring storing{store};
    ORVTransferSide side;
    ORVDueEvents cycle;
    ORVOpeningEvents openingEvents{store};
    ORVCompteTitresPrefs titresPrefs;
    // Consulted for the run made at opening; a run asked for directly goes ahead even when it is
    // false.
    bool generateOpAuto = true;
    // Empty by default, which sends FindOperation to the bookkeeping. A test that fills it must
    // add an entry for each operation it stores, from the operation's number to its position.
    std::optional<std::map<unsigned int, unsigned int>> index;
};

// Gives each test one account named Courant in a group of its own, with recorded dialogs instead
// of real ones. Tests put schedules or transfer events into the store, then either list what is
// due with List or run the whole cycle with RunCycle, and read the result back through copies.
class CompteOpenEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->SetDecimals(2);
        // The group has to be in the context before the account is built, because the account
        // receives that context in its constructor.
        context.SetGroup(*group);
        compte = std::make_unique<DueEventsEnd>("Courant", context);
    }
    void TearDown() override
    {
        // Gives the clock back, so that a date fixed by one test does not reach the next one in
        // the same process.
        SetClockForTesting(std::nullopt);
        // The account goes first: its context refers to the group, which must still exist while
        // the account is being destroyed.
        compte.reset();
        group.reset();
    }

    void AddSchedule(short id, const OperationAuto& schedule)
    {
        // `id` is the resource's number and comes back as `sourceID` in the listed events. The
        // resource's name, such as "Auto 1", is separate from the label inside the schedule, which
        // is what the lines and operations show.
        compte->store.GetOpAutomatiques().AddResource(id, PStr("Auto " + std::to_string(id)), &schedule,
                                                      sizeof schedule, nullptr);
    }
    OperationAuto ReadSchedule(short id)
    {
        // The caller gets a copy, so a change to it counts only once it is written back with
        // SetResource. The read is checked with EXPECT, since ASSERT cannot be used in a function
        // that returns a value.
        OperationAuto schedule;
        EXPECT_TRUE(compte->store.GetOpAutomatiques().ReadResource(id, &schedule, sizeof schedule));
        return schedule;
    }
    std::vector<ORVOpenEvent> List(CPDate date)
    {
        CPArray_T<ORVOpenEvent> events(5);
        // Builds the list and stops there: no dialog opens and no operation is made. The waiting
        // records are another matter, as a listing may mark one for deletion.
        compte->cycle.BuildOpenEventsArray(date, events);
        std::vector<ORVOpenEvent> listed;
        // These arrays count from 1, so the last index is the number of items itself.
        for (unsigned int i = 1; i <= events.GetNumItems(); ++i) {
            ORVOpenEvent event;
            events.GetArrayItem(i, &event);
            listed.push_back(event);
        }
        return listed;
    }
    // The cycle up to `date`, the dialog validated after `change` (when
    // given) has set the lines' flags.
    void RunCycle(CPDate date, std::function<void(CPArray_T<ORVOpenEvent>&)> change = {})
    {
        // The answer must be queued before the cycle starts, because the dialog is answered in the
        // middle of HandleOpenEvents. An empty function still counts as a validated dialog, with
        // the lines left as proposed; a cancelled one needs std::nullopt.
        recordDialogs.eventsAnswers.push_back(std::move(change));
        // With false this is a run on request rather than the one made at opening, so
        // `generateOpAuto` has no say in it.
        compte->cycle.HandleOpenEvents(false, date);
    }
    // `line` counts from 1, in the order of the list shown.
    static std::function<void(CPArray_T<ORVOpenEvent>&)> SetFlags(unsigned int line, bool deleted, bool postponed)
    {
        // Captures by value because the function is run later, inside the dialog, when the
        // arguments of SetFlags no longer exist.
        return [=](CPArray_T<ORVOpenEvent>& events) {
            ORVOpenEvent event;
            events.GetArrayItem(line, &event);
            event.deleted = deleted;
            event.postponed = postponed;
            // GetArrayItem filled a local copy, so without this write the flags would never reach
            // the array that the cycle applies.
            events.SetArrayItem(line, event);
        };
    }
    std::vector<Operation> Operations() const
    {
        // Returns copies in the store's own order. Editing one changes nothing in the account
        // until it is passed to ModifyOperation.
        std::vector<Operation> ops;
        for (const auto& entry : compte->store.operations)
            ops.push_back(entry.second);
        return ops;
    }
    std::vector<GenerateAuto> Generated()
    {
        std::vector<GenerateAuto> records;
        CPResourceSet& set = compte->store.GetOpAutoGenerates();
        // Goes by rank, from 1 to the count, and asks for the identifier at that rank, since the
        // identifiers need not follow one another. Records marked for deletion but still present
        // are included.
        for (short n = 1; n <= set.GetResourcesCount(); ++n) {
            GenerateAuto record;
            EXPECT_TRUE(set.ReadResource(set.GetNthResource(n, true), &record, sizeof record));
            records.push_back(record);
        }
        return records;
    }
    // An event text with no record in it.
    static Handle EmptyText()
    {
        // One handle serves every call and lives as long as the program. The tests therefore do
        // not dispose of it, unlike the handles they take from a stream.
        static Handle empty = CPNewHandle(0L);
        return empty;
    }
    std::vector<std::string> Alerts() const { return dialogs.Messages(CPRecordingDialogs::Kind::Alert); }

    // Declared ahead of the group and the account so that it is destroyed after them, as both are
    // used through it.
    TestCompteContext context = TestCompteContext::Alone();
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingDialogs dialogs;
    // The scope comes after the recorder it installs and is thus destroyed first, so the recorder
    // is never left installed once it is gone. The record dialogs below follow the same order.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    std::unique_ptr<DueEventsEnd> compte;
};

// Listing ---------------------------------------------------------------------

struct ListingCase {
    const char* name;
    std::function<void(OperationAuto&)> setUp;  // on a monthly schedule from 31 January 2028
    CPDate reference;
    // `dates` and `actions` run in parallel, one entry for each expected line. In `actions`, 0 is
    // a creation as planned and 1 a creation as committed.
    std::vector<Ymd> dates;
    std::vector<OpenEventAction> actions;
};

TEST_F(CompteOpenEvents, ListsTheOccurrencesThatAreDueOrInsideTheirWindow)
{
    // The 31st of January tests the month ends: 2028 is a leap year, so the next occurrences are
    // 29 February, 31 March and 30 April.
    const CPDate start = Day(2028, 1, 31);
    const std::vector<ListingCase> cases = {
        {"a period of 0 never lists", [](OperationAuto& s) { s.periode = 0; }, Day(2028, 12, 31), {}, {}},
        {"the 31st falls on the month's last day and comes back",
         [](OperationAuto&) {},
         Day(2028, 3, 31),
         {{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}},
         {1, 1, 1}},
        {"a count limit of 2 lists two",
         [](OperationAuto& s) {
             // The limit takes both fields, the switch and the number. Without it, the list up to
             // 30 June would hold six occurrences, from 31 January to 30 June; with it, it stops
             // after 29 February.
             s.hasNbrLimit = 1;
             s.numberLimit = 2;
         },
         Day(2028, 6, 30),
         {{2028, 1, 31}, {2028, 2, 29}},
         {1, 1}},
        {"an occurrence after the end date is not listed",
         [](OperationAuto& s) {
             // The second occurrence, 29 February, is later than the limit of 15 February, so 31
             // January stands alone although the listing runs to the end of June.
             s.hasDateLimit = 1;
             s.dateLimit = Day(2028, 2, 15);
         },
         Day(2028, 6, 30),
         {{2028, 1, 31}},
         {1}},
        {"an excluded month is not listed",
         [](OperationAuto& s) { s.SetMonthFilter(2, false); },
         Day(2028, 3, 31),
         {{2028, 1, 31}, {2028, 3, 31}},
         {1, 1}},
        {"five days ahead is inside a five-day window and listed planned",
         [](OperationAuto& s) {
             // The window's edge is included: 26 January plus 5 days is 31 January. The occurrence
             // is still in the future on that day, so it is proposed as planned and not as
             // committed.
             s.createBefore = 1;
             s.before = 5;
             s.beforeUnit = kUnitDay;
         },
         Day(2028, 1, 26),
         {{2028, 1, 31}},
         {0}},
        {"six days ahead is outside a five-day window",
         [](OperationAuto& s) {
             // One day earlier than the case above: 25 January plus 5 days reaches 30 January, one
             // short of the occurrence.
             s.createBefore = 1;
             s.before = 5;
             s.beforeUnit = kUnitDay;
         },
         Day(2028, 1, 25),
         {},
         {}},
        {"without conversion a due occurrence is created planned",
         [](OperationAuto& s) { s.doNotConvert = 1; },
         Day(2028, 1, 31),
         {{2028, 1, 31}},
         {0}},
        {"a unit outside 0 to 7 lists nothing", [](OperationAuto& s) { s.periodeUnit = 9; }, Day(2028, 6, 30), {}, {}},
        {"an empty month filter lists nothing", [](OperationAuto& s) { s.monthFilter = 0; }, Day(2028, 6, 30), {}, {}},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new account for each case, because every case adds its schedule under number 1 and
        // must not list those of the cases before.
        compte = std::make_unique<DueEventsEnd>("Courant", context);
        OperationAuto schedule = Schedule(start);
        c.setUp(schedule);
        AddSchedule(1, schedule);

        const std::vector<ORVOpenEvent> listed = List(c.reference);
        std::vector<Ymd> dates;
        std::vector<OpenEventAction> actions;
        for (const ORVOpenEvent& event : listed) {
            dates.push_back(YmdOf(event.date));
            actions.push_back(event.action);
            EXPECT_EQ(event.kind, kOpenEventScheduled);
            EXPECT_EQ(event.sourceID, 1);
            // The status has to agree with the action: planned for a creation in advance or
            // without conversion, committed otherwise.
            EXPECT_EQ(event.status, event.action == kOpenEventCreatePlanned ? kOpPrevue : kOpEngagee);
            // Just the first line of a schedule does not follow another. Comparing addresses works
            // because the loop takes references to the elements of `listed` and not copies.
            EXPECT_EQ(event.follows, &event != &listed.front());
            // Five is the length of "Loyer", the label that the schedule has when the test gives
            // none.
            EXPECT_EQ(event.label.GetLength(), 5);
        }
        EXPECT_EQ(dates, c.dates);
        EXPECT_EQ(actions, c.actions);
        // Listing never moves the schedule.
        EXPECT_EQ(+ReadSchedule(1).next, start);
    }
}

TEST_F(CompteOpenEvents, AScheduleInSecondsFromAYearAgoGivesABoundedList)
{
    OperationAuto schedule = Schedule(Day(2027, 6, 1));
    // From 1 June 2027 to 1 June 2028 there are 366 days, or 31,622,400 seconds. Listing every
    // occurrence would make as many lines, so the list has to stop at a fixed maximum.
    schedule.periodeUnit = kUnitSecond;
    AddSchedule(1, schedule);

    const std::vector<ORVOpenEvent> listed = List(Day(2028, 6, 1));
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(ORVCompte::kORVMaxOccurrencesPerCycle));
    // Dates are in seconds, so n lines one second apart span n - 1 seconds. A gap or a repeated
    // date in the list would break this equality.
    EXPECT_EQ(listed.back().date - listed.front().date, static_cast<CPDate>(listed.size() - 1));
}

TEST_F(CompteOpenEvents, SameDayLinesSortSchedulesThenTransfersThenQuotesThenByLabel)
{
    const CPDate today = Day(2028, 5, 10);
    // Fixes today on the day of the listing, so that anything dated from the clock falls on the
    // same day as the schedules and the transfer.
    SetClockForTesting(CPDateToUnixSeconds(today));
    // The schedules are added against the expected order: "Zinc" before "Abonnement", and the
    // earlier day last. A list left in the order of insertion would fail.
    AddSchedule(1, Schedule(today, "Zinc"));
    AddSchedule(2, Schedule(today, "Abonnement"));
    AddSchedule(3, Schedule(Day(2028, 5, 9), "Veille"));
    // A transfer event of that day from another account.
    DueEventsEnd source("Epargne", context);
    Operation op;
    op.date = today;
    SetPascal(op.libelle, "Virement");
    op.montant = -50;
    CPHandleStream text(true, false);
    // Position 0 is enough here, since the operation was never stored in the source account and
    // has no split lines to write.
    source.side.Transfers().ConvertVirementToEvent(0, op, true, text);
    Handle data = text;
    // The event's identifier is 7 and its name is "A123". The listing must report the 7 as
    // `sourceID`, not the number in the name.
    compte->store.GetVirementEvts().WriteResource(7, PStr("A123"), data);
    CPDisposeHandle(data);
    // Switches on the update of the quotes, which accounts for the last line of the list, of kind
    // 2 and with an empty label.
    compte->titresPrefs.autoUpdate = 1;

    const std::vector<ORVOpenEvent> listed = List(today);
    std::vector<std::string> order;
    for (const ORVOpenEvent& event : listed)
        order.push_back(std::to_string(event.kind) + " " + Bytes(event.label));
    // The date is compared first, which puts "Veille" of 9 May ahead of "Abonnement" in spite of
    // its label. The kind decides next, 0 then 1 then 2, and the label comes last.
    EXPECT_EQ(order, (std::vector<std::string>{"0 Veille", "0 Abonnement", "0 Zinc", "1 Virement", "2 "}));
    EXPECT_EQ(listed[3].action, kOpenEventCreateTransfer);
    EXPECT_EQ(listed[3].sourceID, 7);
}

// Applying --------------------------------------------------------------------

TEST_F(CompteOpenEvents, ThreeDueOccurrencesAreCreatedAtTheirDatesAndMoveTheSchedule)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    RunCycle(Day(2028, 3, 31));

    ASSERT_EQ(recordDialogs.eventsDialogs.size(), 1u);
    ASSERT_EQ(recordDialogs.eventsDialogs[0].size(), 3u);
    const std::vector<Operation> ops = Operations();
    ASSERT_EQ(ops.size(), 3u);
    // The second date is drawn back to the end of February, yet the third is the 31st again: the
    // wished day of the month is not lost by passing through a short month.
    const std::vector<Ymd> expected = {{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}};
    for (std::size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(YmdOf(ops[i].date), expected[i]);
        EXPECT_EQ(+ops[i].montant, -10);
        EXPECT_EQ(ops[i].status, kOpEngagee);
        // The operation keeps the number of the schedule it came from.
        EXPECT_EQ(+ops[i].automatique, 1);
        EXPECT_EQ(Bytes(ops[i].libelle), "Loyer");
    }
    const OperationAuto schedule = ReadSchedule(1);
    // Three occurrences applied leave the schedule on the fourth, 30 April, and its counter at 3.
    EXPECT_EQ(YmdOf(schedule.next), (Ymd{2028, 4, 30}));
    EXPECT_EQ(+schedule.number, 3);
    EXPECT_TRUE(Generated().empty());
    // Committed when due: nothing waits for confirmation.
    EXPECT_TRUE(List(Day(2028, 3, 31)).empty());
}

TEST_F(CompteOpenEvents, ADueOccurrenceWithoutConversionIsCreatedPlannedWithNothingWaiting)
{
    OperationAuto schedule = Schedule(Day(2028, 1, 31));
    schedule.doNotConvert = 1;
    AddSchedule(1, schedule);
    RunCycle(Day(2028, 1, 31));
    ASSERT_EQ(compte->store.operations.size(), 1u);
    // Without conversion the operation stays planned even on its due day, and no waiting record is
    // made, so nothing will ask for its confirmation later.
    EXPECT_EQ(Operations()[0].status, kOpPrevue);
    EXPECT_TRUE(Generated().empty());
    // On 10 February the schedule's next occurrence, 29 February, is still ahead, so a line here
    // could come only from a waiting confirmation.
    EXPECT_TRUE(List(Day(2028, 2, 10)).empty());
}

TEST_F(CompteOpenEvents, ASkipAdvancesWithoutCountingAndAPostponeChangesNothing)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    RunCycle(Day(2028, 1, 31), SetFlags(1, true, false));
    OperationAuto schedule = ReadSchedule(1);
    EXPECT_TRUE(compte->store.operations.empty());
    EXPECT_EQ(YmdOf(schedule.next), (Ymd{2028, 2, 29}));
    EXPECT_EQ(+schedule.number, 0);

    // A postponed line leaves both the date and the counter alone, so the same occurrence is
    // proposed again at the next listing.
    RunCycle(Day(2028, 2, 29), SetFlags(1, false, true));
    EXPECT_TRUE(compte->store.operations.empty());
    schedule = ReadSchedule(1);
    EXPECT_EQ(YmdOf(schedule.next), (Ymd{2028, 2, 29}));
    EXPECT_EQ(+schedule.number, 0);
    // The postponed occurrence comes back.
    EXPECT_EQ(List(Day(2028, 2, 29)).size(), 1u);
}

TEST_F(CompteOpenEvents, ACancelledDialogAppliesNothing)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    // RunCycle cannot express a cancelled dialog, since it always queues a function, so the test
    // queues the empty optional and calls the cycle itself.
    recordDialogs.eventsAnswers.push_back(std::nullopt);
    compte->cycle.HandleOpenEvents(false, Day(2028, 1, 31));
    EXPECT_EQ(recordDialogs.eventsDialogs.size(), 1u);
    EXPECT_TRUE(compte->store.operations.empty());
    EXPECT_EQ(+ReadSchedule(1).next, Day(2028, 1, 31));
}

TEST_F(CompteOpenEvents, AtOpeningNothingHappensWhenAutomaticHandlingIsOff)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    compte->generateOpAuto = false;
    // True stands for the run made at opening, which obeys the setting: the dialog does not even
    // appear. No answer is queued for this run, as none should be asked for.
    compte->cycle.HandleOpenEvents(true, Day(2028, 1, 31));
    EXPECT_TRUE(recordDialogs.eventsDialogs.empty());

    recordDialogs.eventsAnswers.push_back(std::function<void(CPArray_T<ORVOpenEvent>&)>{});
    // The same date and the same setting, but on request: now the dialog opens and the occurrence
    // is applied.
    compte->cycle.HandleOpenEvents(false, Day(2028, 1, 31));
    EXPECT_EQ(recordDialogs.eventsDialogs.size(), 1u);
    EXPECT_EQ(compte->store.operations.size(), 1u);

    // The register's flag: false once, then true.
    EXPECT_FALSE(compte->openingEvents.TodayEventsDisplayed(true));
    // This call passes false and still gets true, so the answer comes from what the first call
    // left behind and not from the argument.
    EXPECT_TRUE(compte->openingEvents.TodayEventsDisplayed(false));
}

TEST_F(CompteOpenEvents, AFormulaFailingAtApplyStoresNothingAndKeepsTheSchedule)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    // Listed with a good formula; the record changes before it is applied.
    RunCycle(Day(2028, 1, 31), [&](CPArray_T<ORVOpenEvent>&) {
        // Runs inside the dialog, after the lines were made and before they are applied. The
        // failure that follows shows that applying reads the schedule again from the store and
        // does not rely on what was listed.
        OperationAuto changed = ReadSchedule(1);
        SetPascal(changed.montant, "1/0");
        compte->store.GetOpAutomatiques().SetResource(1, &changed, sizeof changed);
    });
    EXPECT_TRUE(compte->store.operations.empty());
    const OperationAuto schedule = ReadSchedule(1);
    EXPECT_EQ(+schedule.next, Day(2028, 1, 31));
    EXPECT_EQ(+schedule.number, 0);
    // One alert for the single line that failed. The operation was not stored and the date and
    // counter did not move, so the occurrence stays due.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0],
              "Impossible d'\x8E"
              "valuer la formule : 1/0\xCA!");

    // While listing, the failing schedule gives no line.
    EXPECT_TRUE(List(Day(2028, 6, 30)).empty());
}

TEST_F(CompteOpenEvents, ApplyingSkipsExcludedMonthsAndGivesUpWithoutAnAllowedOne)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    // February is excluded after the list was made: the occurrence is made
    // in March.
    RunCycle(Day(2028, 1, 31), [&](CPArray_T<ORVOpenEvent>&) {
        // The line on show is dated 31 January, but the stored schedule now stands on 29 February
        // with that month excluded. Applying must step over February by itself.
        OperationAuto changed = ReadSchedule(1);
        changed.next = Day(2028, 2, 29);
        // Keeps the 31st as the wished day while `next` stands on the 29th. That is what makes the
        // occurrence land on 31 March and not on 29 March.
        changed.nextDay = 31;
        changed.SetMonthFilter(2, false);
        compte->store.GetOpAutomatiques().SetResource(1, &changed, sizeof changed);
    });
    ASSERT_EQ(compte->store.operations.size(), 1u);
    EXPECT_EQ(YmdOf(Operations()[0].date), (Ymd{2028, 3, 31}));
    EXPECT_EQ(YmdOf(ReadSchedule(1).next), (Ymd{2028, 4, 30}));

    // No month allowed any more: nothing is made and the schedule stays.
    RunCycle(Day(2028, 4, 30), [&](CPArray_T<ORVOpenEvent>&) {
        OperationAuto changed = ReadSchedule(1);
        // With no month allowed, looking for the next allowed one can never succeed, so the search
        // has to give up. The account keeps its single operation and the schedule stays on 30
        // April.
        changed.monthFilter = 0;
        compte->store.GetOpAutomatiques().SetResource(1, &changed, sizeof changed);
    });
    EXPECT_EQ(compte->store.operations.size(), 1u);
    EXPECT_EQ(YmdOf(ReadSchedule(1).next), (Ymd{2028, 4, 30}));
}

// Operations made in advance ------------------------------------------------------

class CompteOpenEventsInAdvance : public CompteOpenEvents {
protected:
    // A schedule made five days ahead, listed and applied on 26 January.
    void MakeInAdvance(bool doNotConvert)
    {
        // The run on 26 January is exactly five days before the occurrence, the first day on which
        // it may be made. The operation is planned in both variants; `doNotConvert` decides
        // whether a record waits for its confirmation.
        OperationAuto schedule = Schedule(Day(2028, 1, 31));
        schedule.createBefore = 1;
        schedule.before = 5;
        schedule.beforeUnit = kUnitDay;
        schedule.doNotConvert = doNotConvert ? 1 : 0;
        AddSchedule(1, schedule);
        RunCycle(Day(2028, 1, 26));
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its own checks.
        ASSERT_EQ(compte->store.operations.size(), 1u);
        EXPECT_EQ(Operations()[0].status, kOpPrevue);
    }
    // The position of the first stored operation, which is what the storing path takes. It needs
    // at least one operation in the store.
    unsigned int Position() const { return compte->store.operations[0].first; }
};

TEST_F(CompteOpenEventsInAdvance, APlannedCreationIsConfirmedWhenItFallsDue)
{
    MakeInAdvance(false);
    const std::vector<GenerateAuto> records = Generated();
    ASSERT_EQ(records.size(), 1u);
    // The record holds the day of the occurrence, when the operation is to be committed, and not
    // 26 January, when it was made.
    EXPECT_EQ(+records[0].dateEngage, Day(2028, 1, 31));
    // The record keeps the operation's number as a short, so the operation's own number is
    // narrowed the same way before they are compared.
    EXPECT_EQ(+records[0].dataID, static_cast<short>(Operations()[0].header.dataID));
    EXPECT_TRUE(records[0].confirmation);
    EXPECT_EQ(Bytes(records[0].libelle), "Loyer");

    // Nothing is listed the day before. The schedule itself has moved on to 29 February, whose
    // window opens on 24 February, so it cannot add a line to these two listings.
    EXPECT_TRUE(List(Day(2028, 1, 30)).empty());
    const std::vector<ORVOpenEvent> due = List(Day(2028, 1, 31));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].action, kOpenEventCommitGenerated);
    EXPECT_EQ(due[0].status, kOpEngagee);

    // Confirming changes the status of the operation already there, and the waiting record is used
    // up by it.
    RunCycle(Day(2028, 1, 31));
    EXPECT_EQ(Operations()[0].status, kOpEngagee);
    EXPECT_TRUE(Generated().empty());
}

TEST_F(CompteOpenEventsInAdvance, WithoutConversionNoRecordWaits)
{
    MakeInAdvance(true);
    EXPECT_TRUE(Generated().empty());
    // 10 February is past the occurrence and before the next window opens on 24 February, so an
    // empty list means that no confirmation is waiting.
    EXPECT_TRUE(List(Day(2028, 2, 10)).empty());
    EXPECT_EQ(Operations()[0].status, kOpPrevue);
}

TEST_F(CompteOpenEventsInAdvance, MovingThePlannedOperationMovesItsConfirmation)
{
    MakeInAdvance(false);
    Operation op = Operations()[0];
    op.date = Day(2028, 2, 3);
    // The change goes through the storing path, as one made by the user would, and the waiting
    // record is not touched by the test. The due day must follow from 31 January to 3 February.
    compte->storing.ModifyOperation(Position(), op);
    EXPECT_TRUE(List(Day(2028, 2, 2)).empty());
    const std::vector<ORVOpenEvent> due = List(Day(2028, 2, 3));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].date, Day(2028, 2, 3));
    // By this point the stored record carries the new date too, not just the line that was listed.
    EXPECT_EQ(+Generated()[0].dateEngage, Day(2028, 2, 3));
}

TEST_F(CompteOpenEventsInAdvance, AnOperationCommittedOrDeletedMeanwhileDropsTheRecordSilently)
{
    for (const bool deleteIt : {false, true}) {
        SCOPED_TRACE(deleteIt ? "deleted" : "committed");
        // Each pass begins with a new account, but the dialog recorder belongs to the fixture, so
        // the list of dialogs from the first pass is cleared as well.
        compte = std::make_unique<DueEventsEnd>("Courant", context);
        recordDialogs.eventsDialogs.clear();
        MakeInAdvance(false);
        if (deleteIt) {
            compte->storing.DeleteOperation(Position());
        } else {
            Operation op = Operations()[0];
            op.status = kOpEngagee;
            compte->storing.ModifyOperation(Position(), op);
        }
        EXPECT_TRUE(List(Day(2028, 2, 10)).empty());
        // Listing leaves the record in place and marks it for deletion. It gives no line and
        // raises no alert, since an operation committed or deleted by hand needs no confirmation.
        ASSERT_EQ(Generated().size(), 1u);
        EXPECT_TRUE(Generated()[0].toBeDeleted);
        EXPECT_TRUE(Alerts().empty());
    }
}

TEST_F(CompteOpenEvents, WaitingRecordsFindTheirOperationsWithoutWalkingTheAccount)
{
    // Makes the index present, so lookups by number go through the map. It is filled in the loop,
    // one entry for each operation added.
    compte->index.emplace();
    for (short id = 1; id <= 200; ++id) {
        Operation op;
        op.date = Day(2028, 1, 10);
        op.status = kOpPrevue;
        unsigned int position = 0;
        // Adding gives the operation its number and reports its position; both are needed below,
        // for the index entry and the waiting record.
        compte->storing.AddOperation(op, &position, false);
        (*compte->index)[static_cast<unsigned int>(op.header.dataID)] = position;
        GenerateAuto record;
        record.dateEngage = op.date;
        record.dataID = static_cast<short>(op.header.dataID);
        compte->store.GetOpAutoGenerates().AddResource(id, PStr("Attente " + std::to_string(id)), &record,
                                                       sizeof record, nullptr);
    }
    CPArray_T<ORVOpenEvent> events(5);
    compte->cycle.BuildOpenEventsArray(Day(2028, 1, 10), events);
    EXPECT_EQ(events.GetNumItems(), 200u);
    // If each of the 200 records searched the 200 operations from the start, the listing could
    // visit 40,000 of them. The count also covers the additions above, which must not walk the
    // account either.
    EXPECT_EQ(compte->store.walks, 0);
}

// Transfer events ---------------------------------------------------------------

TEST_F(CompteOpenEvents, ACreationEventMakesTheTransferWithItsSplitLines)
{
    // The source account writes the event text of a split transfer.
    DueEventsEnd source("Epargne", context);
    Operation op;
    op.date = Day(2028, 3, 15);
    SetPascal(op.libelle, "Vers courant");
    op.montant = -100;
    op.status = kOpEngagee;
    unsigned int position = 0;
    source.storing.AddOperation(op, &position, false);
    // The two lines add up to the whole transfer: -60 and -40 make -100.
    for (const auto& [libelle, montant] : {std::pair{"Lot A", -60.0}, std::pair{"Lot B", -40.0}}) {
        SousOperation line(op);
        SetPascal(line.libelle, libelle);
        line.montant = montant;
        unsigned int linePosition = 0;
        source.storing.AddSousOperation(position, line, &linePosition);
    }
    // Reads the operation back before writing the event, because the local copy dates from before
    // the two split lines were added.
    source.store.GetOperation(position, &op);
    CPHandleStream text(true, false);
    ASSERT_TRUE(source.side.Transfers().ConvertVirementToEvent(position, op, true, text));
    Handle data = text;
    // In the name, "A" stands for a creation and 4242 is the number by which the new operation
    // will be linked to the source.
    compte->store.GetVirementEvts().WriteResource(3, PStr("A4242"), data);
    CPDisposeHandle(data);

    RunCycle(Day(2028, 3, 20));
    ASSERT_EQ(recordDialogs.eventsDialogs.size(), 1u);
    ASSERT_EQ(recordDialogs.eventsDialogs[0].size(), 1u);
    const ORVOpenEvent& listed = recordDialogs.eventsDialogs[0][0];
    EXPECT_EQ(listed.kind, kOpenEventTransfer);
    EXPECT_EQ(listed.action, kOpenEventCreateTransfer);
    EXPECT_EQ(YmdOf(listed.date), (Ymd{2028, 3, 15}));
    EXPECT_EQ(Bytes(listed.label), "Vers courant");

    ASSERT_EQ(compte->store.operations.size(), 1u);
    const Operation mirror = Operations()[0];
    // The link comes from the event's name, while the label, the amount and the lines come from
    // its text.
    EXPECT_EQ(+mirror.virementTargetKey, 4242u);
    // The mirror takes the opposite sign: the source's -100 arrives as 100, and its lines of -60
    // and -40 as 60 and 40, so the lines still add up to the whole.
    EXPECT_EQ(+mirror.montant, 100);
    EXPECT_EQ(Bytes(mirror.libelle), "Vers courant");
    // Split lines are filed under the operation's number, not under its position in the store.
    const auto& lines = compte->store.sousOperations[static_cast<unsigned int>(mirror.header.dataID)];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Bytes(lines[0].libelle), "Lot A");
    EXPECT_EQ(+lines[0].montant, 60);
    EXPECT_EQ(Bytes(lines[1].libelle), "Lot B");
    EXPECT_EQ(+lines[1].montant, 40);
    // An event that has been applied is removed, otherwise the next run would create the transfer
    // a second time.
    EXPECT_EQ(compte->store.GetVirementEvts().GetResourcesCount(), 0);
}

TEST_F(CompteOpenEvents, TransferEventsConvertAndDeleteTheirTargetOrAreDroppedWhenItIsGone)
{
    Operation mirror;
    mirror.date = Day(2028, 3, 15);
    SetPascal(mirror.libelle, "Miroir");
    mirror.montant = 25;
    mirror.status = kOpPrevue;
    // The events that follow find this operation by the 77 in their names, which matches this key
    // and not the operation's own number.
    mirror.virementTargetKey = 77;
    unsigned int position = 0;
    compte->storing.AddOperation(mirror, &position, false);

    // An update brings the mirror to the source's new label and amount.
    DueEventsEnd source("Epargne", context);
    Operation changed = mirror;
    SetPascal(changed.libelle, "Miroir corrige");
    // The amount is written as the source sees it, so the mirror should end at +30.
    changed.montant = -30;
    CPHandleStream text(true, false);
    source.side.Transfers().ConvertVirementToEvent(0, changed, true, text);
    Handle data = text;
    compte->store.GetVirementEvts().WriteResource(4, PStr("M77"), data);
    CPDisposeHandle(data);
    RunCycle(Day(2028, 3, 20));
    ASSERT_EQ(compte->store.operations.size(), 1u);
    EXPECT_EQ(Bytes(Operations()[0].libelle), "Miroir corrige");
    EXPECT_EQ(+Operations()[0].montant, 30);
    // The update replaces the label and amount but must keep the link, or the later events for 77
    // would no longer find the operation.
    EXPECT_EQ(+Operations()[0].virementTargetKey, 77u);
    EXPECT_EQ(compte->store.GetVirementEvts().GetResourcesCount(), 0);

    // An event whose text cannot be read is listed without a date and
    // applied by its key alone.
    compte->store.GetVirementEvts().WriteResource(1, PStr("C77"), EmptyText());
    // The "C" event turns the planned operation into a committed one without any text to go by.
    RunCycle(Day(2028, 3, 20));
    EXPECT_EQ(Operations()[0].status, kOpEngagee);
    EXPECT_EQ(compte->store.GetVirementEvts().GetResourcesCount(), 0);

    // No operation carries the key 78. The event has nothing to delete, so it is removed and the
    // operation linked to 77 stays.
    compte->store.GetVirementEvts().WriteResource(2, PStr("D78"), EmptyText());
    RunCycle(Day(2028, 3, 20));
    EXPECT_EQ(compte->store.operations.size(), 1u);
    EXPECT_EQ(compte->store.GetVirementEvts().GetResourcesCount(), 0);

    // The same event with the right key removes the operation.
    compte->store.GetVirementEvts().WriteResource(3, PStr("D77"), EmptyText());
    RunCycle(Day(2028, 3, 20));
    EXPECT_TRUE(compte->store.operations.empty());
    EXPECT_EQ(compte->store.GetVirementEvts().GetResourcesCount(), 0);
}

}  // namespace
