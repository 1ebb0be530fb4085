// The events due at opening: which occurrences of scheduled operations are
// listed up to a date and in what order, what applying, skipping and
// postponing them does to the operations and the schedules, the planned
// operations made in advance and their confirmation, the transfer events a
// closed account receives, and the stored schedules that must not hang the
// cycle.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

CPDate Day(int year, int month, int day)
{
    return CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                     static_cast<unsigned short>(year));
}

struct Ymd {
    int year, month, day;
    bool operator==(const Ymd&) const = default;
};

Ymd YmdOf(CPDate date)
{
    return {CPGetYear(date), CPGetMonth(date), CPGetDayOfMonth(date)};
}

void PrintTo(const Ymd& d, std::ostream* os)
{
    *os << d.year << "-" << d.month << "-" << d.day;
}

// A monthly debit of 10 on `next`, committed when due, every month allowed.
OperationAuto Schedule(CPDate next, const char* libelle = "Loyer", const char* montant = "10")
{
    OperationAuto schedule;
    schedule.next = next;
    schedule.periode = 1;
    schedule.periodeUnit = kUnitMonth;
    SetPascal(schedule.libelle, libelle);
    SetPascal(schedule.montant, montant);
    schedule.debCred = kMontantDebit;
    return schedule;
}

class CompteOpenEvents : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        group->SetDecimals(2);
        compte = MakeCompte("Courant.cpt");
    }
    void TearDown() override
    {
        SetClockForTesting(std::nullopt);
        compte.reset();
        CompteFixture::TearDown();
    }

    void AddSchedule(short id, const OperationAuto& schedule)
    {
        compte->GetOpAutomatiques().AddResource(id, PStr("Auto " + std::to_string(id)), &schedule, sizeof schedule,
                                                nullptr);
    }
    OperationAuto ReadSchedule(short id)
    {
        OperationAuto schedule;
        EXPECT_TRUE(compte->GetOpAutomatiques().ReadResource(id, &schedule, sizeof schedule));
        return schedule;
    }
    std::vector<ORVOpenEvent> List(CPDate date)
    {
        CPArray_T<ORVOpenEvent> events(5);
        compte->DueEvents().BuildOpenEventsArray(date, events);
        std::vector<ORVOpenEvent> listed;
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
        recordDialogs.eventsAnswers.push_back(std::move(change));
        compte->DueEvents().HandleOpenEvents(false, date);
    }
    static std::function<void(CPArray_T<ORVOpenEvent>&)> SetFlags(unsigned int line, bool deleted, bool postponed)
    {
        return [=](CPArray_T<ORVOpenEvent>& events) {
            ORVOpenEvent event;
            events.GetArrayItem(line, &event);
            event.deleted = deleted;
            event.postponed = postponed;
            events.SetArrayItem(line, event);
        };
    }
    std::vector<Operation> Operations() const
    {
        std::vector<Operation> ops;
        for (const auto& entry : compte->operations)
            ops.push_back(entry.second);
        return ops;
    }
    std::vector<GenerateAuto> Generated()
    {
        std::vector<GenerateAuto> records;
        CPResourceSet& set = compte->GetOpAutoGenerates();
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
        static Handle empty = CPNewHandle(0L);
        return empty;
    }
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> alerts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                alerts.push_back(shown.message);
        return alerts;
    }

    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    std::unique_ptr<MemoryCompte> compte;
};

// Listing ---------------------------------------------------------------------

struct ListingCase {
    const char* name;
    std::function<void(OperationAuto&)> setUp;  // on a monthly schedule from 31 January 2028
    CPDate reference;
    std::vector<Ymd> dates;
    std::vector<OpenEventAction> actions;
};

TEST_F(CompteOpenEvents, ListsTheOccurrencesThatAreDueOrInsideTheirWindow)
{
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
             s.hasNbrLimit = 1;
             s.numberLimit = 2;
         },
         Day(2028, 6, 30),
         {{2028, 1, 31}, {2028, 2, 29}},
         {1, 1}},
        {"an occurrence after the end date is not listed",
         [](OperationAuto& s) {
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
             s.createBefore = 1;
             s.before = 5;
             s.beforeUnit = kUnitDay;
         },
         Day(2028, 1, 26),
         {{2028, 1, 31}},
         {0}},
        {"six days ahead is outside a five-day window",
         [](OperationAuto& s) {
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
        if (compte->GetOpAutomatiques().ResourceExists(1))
            compte->GetOpAutomatiques().RemoveResource(1);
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
            EXPECT_EQ(event.status, event.action == kOpenEventCreatePlanned ? kOpPrevue : kOpEngagee);
            EXPECT_EQ(event.follows, &event != &listed.front());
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
    schedule.periodeUnit = kUnitSecond;
    AddSchedule(1, schedule);

    const std::vector<ORVOpenEvent> listed = List(Day(2028, 6, 1));
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(ORVCompte::kORVMaxOccurrencesPerCycle));
    EXPECT_EQ(listed.back().date - listed.front().date, static_cast<CPDate>(listed.size() - 1));
}

TEST_F(CompteOpenEvents, SameDayLinesSortSchedulesThenTransfersThenQuotesThenByLabel)
{
    const CPDate today = Day(2028, 5, 10);
    SetClockForTesting(CPDateToUnixSeconds(today));
    AddSchedule(1, Schedule(today, "Zinc"));
    AddSchedule(2, Schedule(today, "Abonnement"));
    AddSchedule(3, Schedule(Day(2028, 5, 9), "Veille"));
    // A transfer event of that day from another account.
    MemoryCompte source("Epargne");
    Operation op;
    op.date = today;
    SetPascal(op.libelle, "Virement");
    op.montant = -50;
    CPHandleStream text(true, false);
    source.ConvertVirementToEvent(0, op, true, text);
    Handle data = text;
    compte->GetVirementEvts().WriteResource(7, PStr("A123"), data);
    CPDisposeHandle(data);
    ORVCompteTitresPrefs prefs;
    compte->GetPrefs(&prefs);
    prefs.autoUpdate = 1;
    compte->SetPrefs(prefs);

    const std::vector<ORVOpenEvent> listed = List(today);
    std::vector<std::string> order;
    for (const ORVOpenEvent& event : listed)
        order.push_back(std::to_string(event.kind) + " " + Bytes(event.label));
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
    const std::vector<Ymd> expected = {{2028, 1, 31}, {2028, 2, 29}, {2028, 3, 31}};
    for (std::size_t i = 0; i < ops.size(); ++i) {
        EXPECT_EQ(YmdOf(ops[i].date), expected[i]);
        EXPECT_EQ(+ops[i].montant, -10);
        EXPECT_EQ(ops[i].status, kOpEngagee);
        EXPECT_EQ(+ops[i].automatique, 1);
        EXPECT_EQ(Bytes(ops[i].libelle), "Loyer");
    }
    const OperationAuto schedule = ReadSchedule(1);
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
    ASSERT_EQ(compte->operations.size(), 1u);
    EXPECT_EQ(Operations()[0].status, kOpPrevue);
    EXPECT_TRUE(Generated().empty());
    EXPECT_TRUE(List(Day(2028, 2, 10)).empty());
}

TEST_F(CompteOpenEvents, AnOccurrenceTakesItsSplitLinesAndTheirVat)
{
    TauxTVA rate;
    rate.taux = 20;
    compte->GetTVAs().AddResource(1, PStr("Normal"), &rate, sizeof rate, nullptr);
    // Half the operation's amount, as a debit, at 20 %.
    SousOpPredefinie half;
    SetPascal(half.libelle, "Moitie");
    SetPascal(half.montant, "MontantOp()/2");
    half.askForMontant = 0;
    half.debCred = kMontantDebit;
    half.opTva = 0;
    half.tva = 1;
    for (short id : {1, 2})
        compte->GetSousOpPredefinies().AddResource(id, PStr("Ligne " + std::to_string(id)), &half, sizeof half,
                                                   nullptr);
    OperationAuto schedule = Schedule(Day(2028, 1, 31), "Loyer", "100");
    AddSchedule(1, schedule);
    ASSERT_EQ(+ReadSchedule(1).sousOpsID, 1);
    CPArray_T<short> ids;
    ids.AddItem(1);
    ids.AddItem(2);
    compte->OpeningEvents().SetOpAutoSousOpsArray(1, PStr("Loyer"), ids);
    CPArray_T<short> read;
    ASSERT_TRUE(compte->OpeningEvents().GetOpAutoSousOpsArray(1, read));
    ASSERT_EQ(read.GetNumItems(), 2u);

    RunCycle(Day(2028, 1, 31));
    ASSERT_EQ(compte->operations.size(), 1u);
    const Operation op = Operations()[0];
    EXPECT_TRUE(Alerts().empty());
    const auto& lines = compte->sousOperations[static_cast<unsigned int>(op.header.dataID)];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(+lines[0].montant, -50);
    EXPECT_EQ(+lines[1].montant, -50);
    EXPECT_NEAR(+lines[0].montantTva, -8.33, 0.001);
    // The operation has no rate of its own: it takes its lines' VAT.
    EXPECT_NEAR(+op.montantTva, -16.66, 0.001);
}

TEST_F(CompteOpenEvents, ASkipAdvancesWithoutCountingAndAPostponeChangesNothing)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    RunCycle(Day(2028, 1, 31), SetFlags(1, true, false));
    OperationAuto schedule = ReadSchedule(1);
    EXPECT_TRUE(compte->operations.empty());
    EXPECT_EQ(YmdOf(schedule.next), (Ymd{2028, 2, 29}));
    EXPECT_EQ(+schedule.number, 0);

    RunCycle(Day(2028, 2, 29), SetFlags(1, false, true));
    EXPECT_TRUE(compte->operations.empty());
    schedule = ReadSchedule(1);
    EXPECT_EQ(YmdOf(schedule.next), (Ymd{2028, 2, 29}));
    EXPECT_EQ(+schedule.number, 0);
    // The postponed occurrence comes back.
    EXPECT_EQ(List(Day(2028, 2, 29)).size(), 1u);
}

TEST_F(CompteOpenEvents, ACancelledDialogAppliesNothing)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    recordDialogs.eventsAnswers.push_back(std::nullopt);
    compte->DueEvents().HandleOpenEvents(false, Day(2028, 1, 31));
    EXPECT_EQ(recordDialogs.eventsDialogs.size(), 1u);
    EXPECT_TRUE(compte->operations.empty());
    EXPECT_EQ(+ReadSchedule(1).next, Day(2028, 1, 31));
}

// The cycle asks the account for each of its steps, so an account that
// answers the list's dialog or the making of an occurrence itself is heard.
TEST_F(CompteOpenEvents, TheCycleGoesThroughTheAccountsOwnSteps)
{
    class OwnSteps : public MemoryCompte {
    public:
        using MemoryCompte::MemoryCompte;
        bool EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events) override
        {
            listed += events.GetNumItems();
            return true;
        }
        bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status,
                             bool interactive) override
        {
            if (!MemoryCompte::AutoToOperation(schedule, id, op, status, interactive))
                return false;
            SetPascal(op->libelle, "Loyer vu");
            return true;
        }
        unsigned int listed = 0;
    };
    Write(root / "Propre.cpt", "account");
    OwnSteps own("Propre", CPFileSpec(root / "Propre.cpt"));
    const OperationAuto schedule = Schedule(Day(2028, 1, 31));
    own.GetOpAutomatiques().AddResource(1, PStr("Auto 1"), &schedule, sizeof schedule, nullptr);

    own.DueEvents().HandleOpenEvents(false, Day(2028, 2, 29));
    EXPECT_EQ(own.listed, 2u);
    EXPECT_TRUE(recordDialogs.eventsDialogs.empty());
    ASSERT_EQ(own.operations.size(), 2u);
    for (const auto& entry : own.operations)
        EXPECT_EQ(Bytes(entry.second.libelle), "Loyer vu");
}

TEST_F(CompteOpenEvents, AtOpeningNothingHappensWhenAutomaticHandlingIsOff)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    compte->SetGenerateOpAuto(false);
    compte->DueEvents().HandleOpenEvents(true, Day(2028, 1, 31));
    EXPECT_TRUE(recordDialogs.eventsDialogs.empty());

    recordDialogs.eventsAnswers.push_back(std::function<void(CPArray_T<ORVOpenEvent>&)>{});
    compte->DueEvents().HandleOpenEvents(false, Day(2028, 1, 31));
    EXPECT_EQ(recordDialogs.eventsDialogs.size(), 1u);
    EXPECT_EQ(compte->operations.size(), 1u);

    // The register's flag: false once, then true.
    EXPECT_FALSE(compte->OpeningEvents().TodayEventsDisplayed(true));
    EXPECT_TRUE(compte->OpeningEvents().TodayEventsDisplayed(false));
}

TEST_F(CompteOpenEvents, AFormulaFailingAtApplyStoresNothingAndKeepsTheSchedule)
{
    AddSchedule(1, Schedule(Day(2028, 1, 31)));
    // Listed with a good formula; the record changes before it is applied.
    RunCycle(Day(2028, 1, 31), [&](CPArray_T<ORVOpenEvent>&) {
        OperationAuto changed = ReadSchedule(1);
        SetPascal(changed.montant, "1/0");
        compte->GetOpAutomatiques().SetResource(1, &changed, sizeof changed);
    });
    EXPECT_TRUE(compte->operations.empty());
    const OperationAuto schedule = ReadSchedule(1);
    EXPECT_EQ(+schedule.next, Day(2028, 1, 31));
    EXPECT_EQ(+schedule.number, 0);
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
        OperationAuto changed = ReadSchedule(1);
        changed.next = Day(2028, 2, 29);
        changed.nextDay = 31;
        changed.SetMonthFilter(2, false);
        compte->GetOpAutomatiques().SetResource(1, &changed, sizeof changed);
    });
    ASSERT_EQ(compte->operations.size(), 1u);
    EXPECT_EQ(YmdOf(Operations()[0].date), (Ymd{2028, 3, 31}));
    EXPECT_EQ(YmdOf(ReadSchedule(1).next), (Ymd{2028, 4, 30}));

    // No month allowed any more: nothing is made and the schedule stays.
    RunCycle(Day(2028, 4, 30), [&](CPArray_T<ORVOpenEvent>&) {
        OperationAuto changed = ReadSchedule(1);
        changed.monthFilter = 0;
        compte->GetOpAutomatiques().SetResource(1, &changed, sizeof changed);
    });
    EXPECT_EQ(compte->operations.size(), 1u);
    EXPECT_EQ(YmdOf(ReadSchedule(1).next), (Ymd{2028, 4, 30}));
}

// Operations made in advance ------------------------------------------------------

class CompteOpenEventsInAdvance : public CompteOpenEvents {
protected:
    // A schedule made five days ahead, listed and applied on 26 January.
    void MakeInAdvance(bool doNotConvert)
    {
        OperationAuto schedule = Schedule(Day(2028, 1, 31));
        schedule.createBefore = 1;
        schedule.before = 5;
        schedule.beforeUnit = kUnitDay;
        schedule.doNotConvert = doNotConvert ? 1 : 0;
        AddSchedule(1, schedule);
        RunCycle(Day(2028, 1, 26));
        ASSERT_EQ(compte->operations.size(), 1u);
        EXPECT_EQ(Operations()[0].status, kOpPrevue);
    }
    unsigned int Position() const { return compte->operations[0].first; }
};

TEST_F(CompteOpenEventsInAdvance, APlannedCreationIsConfirmedWhenItFallsDue)
{
    MakeInAdvance(false);
    const std::vector<GenerateAuto> records = Generated();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(+records[0].dateEngage, Day(2028, 1, 31));
    EXPECT_EQ(+records[0].dataID, static_cast<short>(Operations()[0].header.dataID));
    EXPECT_TRUE(records[0].confirmation);
    EXPECT_EQ(Bytes(records[0].libelle), "Loyer");

    EXPECT_TRUE(List(Day(2028, 1, 30)).empty());
    const std::vector<ORVOpenEvent> due = List(Day(2028, 1, 31));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].action, kOpenEventCommitGenerated);
    EXPECT_EQ(due[0].status, kOpEngagee);

    RunCycle(Day(2028, 1, 31));
    EXPECT_EQ(Operations()[0].status, kOpEngagee);
    EXPECT_TRUE(Generated().empty());
}

TEST_F(CompteOpenEventsInAdvance, WithoutConversionNoRecordWaits)
{
    MakeInAdvance(true);
    EXPECT_TRUE(Generated().empty());
    EXPECT_TRUE(List(Day(2028, 2, 10)).empty());
    EXPECT_EQ(Operations()[0].status, kOpPrevue);
}

TEST_F(CompteOpenEventsInAdvance, MovingThePlannedOperationMovesItsConfirmation)
{
    MakeInAdvance(false);
    Operation op = Operations()[0];
    op.date = Day(2028, 2, 3);
    compte->ModifyOperation(Position(), op);
    EXPECT_TRUE(List(Day(2028, 2, 2)).empty());
    const std::vector<ORVOpenEvent> due = List(Day(2028, 2, 3));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].date, Day(2028, 2, 3));
    EXPECT_EQ(+Generated()[0].dateEngage, Day(2028, 2, 3));
}

TEST_F(CompteOpenEventsInAdvance, AnOperationCommittedOrDeletedMeanwhileDropsTheRecordSilently)
{
    for (const bool deleteIt : {false, true}) {
        SCOPED_TRACE(deleteIt ? "deleted" : "committed");
        compte = MakeCompte("Courant.cpt");
        recordDialogs.eventsDialogs.clear();
        MakeInAdvance(false);
        if (deleteIt) {
            compte->DeleteOperation(Position());
        } else {
            Operation op = Operations()[0];
            op.status = kOpEngagee;
            compte->ModifyOperation(Position(), op);
        }
        EXPECT_TRUE(List(Day(2028, 2, 10)).empty());
        ASSERT_EQ(Generated().size(), 1u);
        EXPECT_TRUE(Generated()[0].toBeDeleted);
        EXPECT_TRUE(Alerts().empty());
    }
}

// An account whose lookups by number go through an index, as the account
// file's do, and that counts the walks over all its operations.
class IndexedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    bool GetFirstOperation(Operation* op, unsigned int* id) override
    {
        ++walks;
        return MemoryCompte::GetFirstOperation(op, id);
    }
    bool FindOperation(unsigned int number, Operation* out, unsigned int* position) override
    {
        const auto found = index.find(number);
        if (found == index.end())
            return false;
        *position = found->second;
        return GetOperation(found->second, out);
    }
    std::map<unsigned int, unsigned int> index;
    int walks = 0;
};

TEST_F(CompteOpenEvents, WaitingRecordsFindTheirOperationsWithoutWalkingTheAccount)
{
    IndexedCompte indexed;
    for (short id = 1; id <= 200; ++id) {
        Operation op;
        op.date = Day(2028, 1, 10);
        op.status = kOpPrevue;
        unsigned int position = 0;
        indexed.AddOperation(op, &position, false);
        indexed.index[static_cast<unsigned int>(op.header.dataID)] = position;
        GenerateAuto record;
        record.dateEngage = op.date;
        record.dataID = static_cast<short>(op.header.dataID);
        indexed.GetOpAutoGenerates().AddResource(id, PStr("Attente " + std::to_string(id)), &record, sizeof record,
                                                 nullptr);
    }
    CPArray_T<ORVOpenEvent> events(5);
    indexed.DueEvents().BuildOpenEventsArray(Day(2028, 1, 10), events);
    EXPECT_EQ(events.GetNumItems(), 200u);
    EXPECT_EQ(indexed.walks, 0);
}

// Transfer events ---------------------------------------------------------------

TEST_F(CompteOpenEvents, ACreationEventMakesTheTransferWithItsSplitLines)
{
    // The source account writes the event text of a split transfer.
    MemoryCompte source("Epargne");
    Operation op;
    op.date = Day(2028, 3, 15);
    SetPascal(op.libelle, "Vers courant");
    op.montant = -100;
    op.status = kOpEngagee;
    unsigned int position = 0;
    source.AddOperation(op, &position, false);
    for (const auto& [libelle, montant] : {std::pair{"Lot A", -60.0}, std::pair{"Lot B", -40.0}}) {
        SousOperation line(op);
        SetPascal(line.libelle, libelle);
        line.montant = montant;
        unsigned int linePosition = 0;
        source.AddSousOperation(position, line, &linePosition);
    }
    source.GetOperation(position, &op);
    CPHandleStream text(true, false);
    ASSERT_TRUE(source.ConvertVirementToEvent(position, op, true, text));
    Handle data = text;
    compte->GetVirementEvts().WriteResource(3, PStr("A4242"), data);
    CPDisposeHandle(data);

    RunCycle(Day(2028, 3, 20));
    ASSERT_EQ(recordDialogs.eventsDialogs.size(), 1u);
    ASSERT_EQ(recordDialogs.eventsDialogs[0].size(), 1u);
    const ORVOpenEvent& listed = recordDialogs.eventsDialogs[0][0];
    EXPECT_EQ(listed.kind, kOpenEventTransfer);
    EXPECT_EQ(listed.action, kOpenEventCreateTransfer);
    EXPECT_EQ(YmdOf(listed.date), (Ymd{2028, 3, 15}));
    EXPECT_EQ(Bytes(listed.label), "Vers courant");

    ASSERT_EQ(compte->operations.size(), 1u);
    const Operation mirror = Operations()[0];
    EXPECT_EQ(+mirror.virementTargetKey, 4242u);
    EXPECT_EQ(+mirror.montant, 100);
    EXPECT_EQ(Bytes(mirror.libelle), "Vers courant");
    const auto& lines = compte->sousOperations[static_cast<unsigned int>(mirror.header.dataID)];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Bytes(lines[0].libelle), "Lot A");
    EXPECT_EQ(+lines[0].montant, 60);
    EXPECT_EQ(Bytes(lines[1].libelle), "Lot B");
    EXPECT_EQ(+lines[1].montant, 40);
    EXPECT_EQ(compte->GetVirementEvts().GetResourcesCount(), 0);
}

TEST_F(CompteOpenEvents, TransferEventsConvertAndDeleteTheirTargetOrAreDroppedWhenItIsGone)
{
    Operation mirror;
    mirror.date = Day(2028, 3, 15);
    SetPascal(mirror.libelle, "Miroir");
    mirror.montant = 25;
    mirror.status = kOpPrevue;
    mirror.virementTargetKey = 77;
    unsigned int position = 0;
    compte->AddOperation(mirror, &position, false);

    // An update brings the mirror to the source's new label and amount.
    MemoryCompte source("Epargne");
    Operation changed = mirror;
    SetPascal(changed.libelle, "Miroir corrige");
    changed.montant = -30;
    CPHandleStream text(true, false);
    source.ConvertVirementToEvent(0, changed, true, text);
    Handle data = text;
    compte->GetVirementEvts().WriteResource(4, PStr("M77"), data);
    CPDisposeHandle(data);
    RunCycle(Day(2028, 3, 20));
    ASSERT_EQ(compte->operations.size(), 1u);
    EXPECT_EQ(Bytes(Operations()[0].libelle), "Miroir corrige");
    EXPECT_EQ(+Operations()[0].montant, 30);
    EXPECT_EQ(+Operations()[0].virementTargetKey, 77u);
    EXPECT_EQ(compte->GetVirementEvts().GetResourcesCount(), 0);

    // An event whose text cannot be read is listed without a date and
    // applied by its key alone.
    compte->GetVirementEvts().WriteResource(1, PStr("C77"), EmptyText());
    RunCycle(Day(2028, 3, 20));
    EXPECT_EQ(Operations()[0].status, kOpEngagee);
    EXPECT_EQ(compte->GetVirementEvts().GetResourcesCount(), 0);

    compte->GetVirementEvts().WriteResource(2, PStr("D78"), EmptyText());
    RunCycle(Day(2028, 3, 20));
    EXPECT_EQ(compte->operations.size(), 1u);
    EXPECT_EQ(compte->GetVirementEvts().GetResourcesCount(), 0);

    compte->GetVirementEvts().WriteResource(3, PStr("D77"), EmptyText());
    RunCycle(Day(2028, 3, 20));
    EXPECT_TRUE(compte->operations.empty());
    EXPECT_EQ(compte->GetVirementEvts().GetResourcesCount(), 0);
}

}  // namespace
