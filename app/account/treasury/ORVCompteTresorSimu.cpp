// The simulation half of the treasury module: the items of the simulation
// list, how their amounts enter and leave the simulation curve, how their
// states are kept in the account's simulations set, how the list follows
// the three sets it is made from, its sort and its commands.
//
// The rule everything here keeps: an item's amounts are in the simulation
// curve exactly while the item is enabled.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOperationProviders.h"
#include "app/account/treasury/ORVCompteTresor.h"
#include "app/account/treasury/ORVCompteTresorSimuViews.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kSimuTexts = 438;
constexpr short kSimuEnabledText = 10;
// The item's type is added to this base to get the text's index, so the three kind texts must stay
// in the order of the type values.
constexpr short kSimuKindTexts = 11;  // 11 to 13, by kind
constexpr short kSimuTodayText = 14;
constexpr short kSimuUnitTexts = 15;  // 15 to 19: days to years
constexpr short kSimuDeleteQuestion = 20;
constexpr short kSimuProgressList = 353;
constexpr short kSimuProgressText = 87;
constexpr short kSimuFormulaError = 10;  // of the framework's error list

// 1825 days after the day the list is built.
constexpr std::int64_t kSimuHorizonSeconds = 157680000;
// A monthly objective spread over the weeks: 12 months for 52 weeks.
constexpr double kSimuMonthToWeek = 12.0 / 52;

// A record of `set`; false when it is not there.
template <class Record>
bool ReadSimuRecord(CPResourceSet& set, short id, Record* record)
{
    // Id 0 stands for "no record" and is refused before the set is asked. On false the record is
    // left untouched; ModifySimulationItem relies on this to keep an item's former data when its
    // source can't be read.
    if (id == 0 || !set.ResourceExists(id))
        return false;
    set.GetResource(id, record, sizeof(Record));
    return true;
}

unsigned char* SimuRecordName(CPResourceSet& set, short id, unsigned char* name)
{
    // The name is emptied first, so an id of 0 or a missing record gives an empty text rather than
    // whatever the buffer held.
    name[0] = 0;
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
    return name;
}

// Each record of `set` in the set's order, with its name, the progress bar
// going from `low` to `high` over them.
template <class Record, class Visit>
void ForEachSimuSource(CPResourceSet& set, CPDialDialog& progress, short low, short high, Visit visit)
{
    progress.SetLimits(low, high);
    unsigned char name[256];
    // The count is read once and records are then fetched by position, so a visitor must not add
    // to or remove from the set during the walk.
    const short count = set.GetResourcesCount();
    for (short n = 1; n <= count; ++n) {
        const short id = set.GetNthResource(n, true);
        Record record;
        if (ReadSimuRecord(set, id, &record))
            visit(id, SimuRecordName(set, id, name), record);
        // The value is a percentage of this set alone: record 2 of 3 gives 200 / 3 = 66. An empty
        // set never enters the loop, so the division never meets a count of 0.
        progress.SetValue(static_cast<short>(n * 100 / count));
    }
}

// Moves a recurring record to its next date. False when the date stands
// still (a period of 0, a unit that does not move dates) or would leave
// what a date holds: the walk over the horizon then ends there.
template <class Record>
bool StepToNextDate(Record& record)
{
    const CPDate before = record.next;
    try {
        record.SetNextDate();
    } catch (const CPDateOutOfRange&) {
        return false;
    }
    // The comparison is strict because the loops in LoadSimulationItem end on it: a date that
    // stays put or moves back would keep them below the horizon for ever.
    return record.next > before;
}

// The date a category objective's next amount falls on; false past what a
// date holds or when the unit does not move dates.
bool StepDate(CPDate* date, TimeUnit unit)
{
    try {
        // The next date is worked out in a local, so the caller's date keeps its value when the
        // step fails.
        const CPDate next = DateOffset(*date, 1, unit);
        if (next <= *date)
            return false;
        *date = next;
        return true;
    } catch (const CPDateOutOfRange&) {
        return false;
    }
}

// The set record an item stands for: its own line, its scheduled operation
// or its category.
CPResID SourceIDOf(const TresorSimuDataItem& item)
{
    // An item can carry two ids. A scheduled operation with autoID 5 whose state is kept in
    // simulations record 12 has 5 as its source; 12 is merely where its state is stored. Only an
    // own line has simulationID as its source.
    switch (item.type) {
        case kTresorSimuAuto: return item.autoID;
        case kTresorSimuCategorie: return item.categorieID;
        default: return item.simulationID;
    }
}

// State and data are left out of the comparison, so an item still matches itself after being
// switched or reloaded.
bool SameItem(const TresorSimuDataItem& a, const TresorSimuDataItem& b)
{
    return a.type == b.type && SourceIDOf(a) == SourceIDOf(b);
}

void AlertFormulaFailure(const unsigned char* formula)
{
    unsigned char message[256];
    CPStrGet(kCPFrameworkErrorList, kSimuFormulaError, message);
    CPStrInsertVar(message, 1, formula);
    CPAlertDialog(message);
}

// "3 mois", "semaines": the count when above 1, then the unit's word.
unsigned char* RecurrenceText(short count, TimeUnit unit, unsigned char* text)
{
    // A count of 1 or less shows the unit word alone. A unit outside the day to year range adds no
    // word, so the index can't leave texts 15 to 19.
    text[0] = 0;
    if (count > 1) {
        NumToString(count, text);
        CPStrConcat(text, ' ');
    }
    if (unit >= kUnitDay && unit <= kUnitYear) {
        unsigned char word[256];
        CPStrConcat(text, CPStrGet(kSimuTexts, static_cast<short>(kSimuUnitTexts + unit - kUnitDay), word));
    }
    return text;
}

// A record's amount text, "-" in front for a debit.
unsigned char* AmountText(const unsigned char* montant, MontantType debCred, unsigned char* text)
{
    // The amount is shown as typed, without evaluating it: a debit whose formula is 50+10 reads
    // "-50+10".
    text[0] = 0;
    if (debCred == kMontantDebit)
        CPStrConcat(text, '-');
    return CPStrConcat(text, montant);
}

}  // namespace

// Building ------------------------------------------------------------------------------------

void ORVCompteTresor::InitSimulation()
{
    CPDialDialog progress(kSimuProgressList, kSimuProgressText, 0, 2);
    const CPDate today = CPGetDate();
    // The sum is made in 64 bits and then capped at the largest date, so a late start day can't
    // wrap round to an end before the beginning.
    const std::int64_t last =
        std::min<std::int64_t>(std::int64_t(today) + kSimuHorizonSeconds, std::numeric_limits<CPDate>::max());
    // The period must be set before the first item is added: an enabled item is loaded into the
    // curve at once, and LoadSimulationItem reads both ends of the period.
    mSimuPeriod.SetBeginDate(today);
    mSimuPeriod.SetEndDate(CPDate(last));

    CPResourceSet& simulations = mCompte->GetSimulations();
    // Ids are collected here and removed after the walk, because ForEachSimuSource counts on the
    // set keeping its size and positions.
    std::vector<short> orphans;
    {
        CPStackArrayLoad load(mSimuItems);
        // Scheduled operations and categories enter switched off, and the simulations set comes
        // last. Its override records look up an item already in the list and switch it, so in
        // another order they would find nothing and be taken for orphans.
        ForEachSimuSource<OperationAuto>(mCompte->GetOpAutomatiques(), progress, 0, 33,
                                         [&](short id, const unsigned char* name, const OperationAuto& record) {
                                             AddSimulationItem(id, name, record, false);
                                         });
        ForEachSimuSource<Categorie>(mCompte->GetCategories(), progress, 34, 66,
                                     [&](short id, const unsigned char* name, const Categorie& record) {
                                         AddSimulationItem(id, name, record, false);
                                     });
        ForEachSimuSource<Simulation>(simulations, progress, 67, 100,
                                      [&](short id, const unsigned char* name, const Simulation& record) {
                                          if (AddSimulationItem(id, name, record) == 0)
                                              orphans.push_back(id);
                                      });
    }
    // Override records whose scheduled operation or category has gone.
    for (const short id : orphans)
        simulations.RemoveResource(id, simulations.GetResourceIndex(id));
    // Set last, so that while the list is being built, removal of the orphans included, ListenTo
    // drops the sets' messages.
    mSimuBuilt = true;
}

void ORVCompteTresor::ShowSimulation(bool show)
{
    // Hiding clears the flag alone: the items and their amounts stay, and showing the list again
    // doesn't build it a second time.
    if (show && !mSimuBuilt)
        InitSimulation();
    mPrefs.showSimulation = show ? 1 : 0;
}

// Items -----------------------------------------------------------------------------------------

short ORVCompteTresor::AppendSimulationItem(const TresorSimuDataItem& item)
{
    // The index comes back from the array and is the item's number, counted from 1. Every new line
    // passes through here, which ties being listed as enabled to being loaded.
    unsigned int index = 0;
    mSimuItems.AddItem(item, &index);
    if (item.enabled)
        LoadSimulationItem(item, true);
    return static_cast<short>(index);
}

// The name isn't stored in the item. GetSimuItemText reads it from the set when a cell is drawn or
// sorted, so a rename needs no change to the items.
short ORVCompteTresor::AddSimulationItem(short id, const unsigned char*, const OperationAuto& record, bool enabled)
{
    TresorSimuDataItem item;
    item.type = kTresorSimuAuto;
    item.enabled = enabled;
    item.autoID = id;
    item.opAuto = record;
    return AppendSimulationItem(item);
}

short ORVCompteTresor::AddSimulationItem(short id, const unsigned char*, const Categorie& record, bool enabled)
{
    TresorSimuDataItem item;
    item.type = kTresorSimuCategorie;
    item.enabled = enabled;
    item.categorieID = id;
    // The objective is copied as the monthly figure. The weekly share is derived from it when the
    // amounts are loaded or shown, so it must not be converted here as well.
    item.objectif = record.objectif;
    item.unit = kUnitWeek;
    return AppendSimulationItem(item);
}

short ORVCompteTresor::AddSimulationItem(short id, const unsigned char*, const Simulation& record)
{
    // A simulations record of these two types is no line of its own: it holds the on or off state
    // of the item whose source id is resID. An answer of 0 tells InitSimulation that the record is
    // an orphan.
    if (record.type == kTresorSimuAuto || record.type == kTresorSimuCategorie) {
        short index = 0;
        if (!FindSimulation(record.type, record.resID, &index))
            return 0;
        TresorSimuDataItem item;
        mSimuItems.GetArrayItem(static_cast<unsigned int>(index), &item);
        const bool wasEnabled = item.enabled;
        // The item remembers its record even when the state doesn't change, so that later switches
        // rewrite this record instead of adding another.
        item.simulationID = id;
        item.enabled = record.enabled != 0;
        // The new state is stored before the amounts move. Only a real change of state touches the
        // curve: off to off or on to on moves nothing.
        mSimuItems.SetArrayItem(static_cast<unsigned int>(index), item);
        // An item already counted (a scheduled operation added while the
        // list was open) is not counted twice, and one switched off leaves.
        if (item.enabled != wasEnabled)
            LoadSimulationItem(item, item.enabled);
        return index;
    }
    // Any other type is a line of its own, and its state comes from the record itself.
    TresorSimuDataItem item;
    item.type = record.type;
    item.enabled = record.enabled != 0;
    item.simulationID = id;
    item.simulation = record;
    return AppendSimulationItem(item);
}

short ORVCompteTresor::AddSimulationItem(TresorSimuDataType kind, short id, bool enabled)
{
    unsigned char name[256];
    switch (kind) {
        case kTresorSimuAuto: {
            CPResourceSet& set = mCompte->GetOpAutomatiques();
            OperationAuto record;
            return ReadSimuRecord(set, id, &record)
                       ? AddSimulationItem(id, SimuRecordName(set, id, name), record, enabled)
                       : 0;
        }
        case kTresorSimuCategorie: {
            CPResourceSet& set = mCompte->GetCategories();
            Categorie record;
            return ReadSimuRecord(set, id, &record)
                       ? AddSimulationItem(id, SimuRecordName(set, id, name), record, enabled)
                       : 0;
        }
        default: {
            CPResourceSet& set = mCompte->GetSimulations();
            Simulation record;
            // The enabled argument has no effect for this kind, since the record holds the state.
            // SaveSimulationItem also ends here when it adds an override: the set's message brings
            // the new id, and the form called switches the item already listed.
            return ReadSimuRecord(set, id, &record) ? AddSimulationItem(id, SimuRecordName(set, id, name), record) : 0;
        }
    }
}

void ORVCompteTresor::ModifySimulationItem(TresorSimuDataType kind, short id)
{
    short index = 0;
    if (!FindSimulation(kind, id, &index)) {
        // A category leaves the list when its objective drops to 0, so a later change can concern
        // one that isn't listed; it then comes back switched off. An unlisted scheduled operation
        // or simulation is ignored.
        if (kind == kTresorSimuCategorie)
            AddSimulationItem(kTresorSimuCategorie, id, false);
        return;
    }
    TresorSimuDataItem item;
    mSimuItems.GetArrayItem(static_cast<unsigned int>(index), &item);
    // The amounts leave while the item still holds its old data. LoadSimulationItem works them out
    // again from the item, so after the new record is read it would take out different dates and
    // amounts from those put in.
    if (item.enabled)
        LoadSimulationItem(item, false);
    CPResourceSet& simulations = mCompte->GetSimulations();
    switch (item.type) {
        case kTresorSimuAuto: ReadSimuRecord(mCompte->GetOpAutomatiques(), item.autoID, &item.opAuto); break;
        case kTresorSimuCategorie: {
            const double former = item.objectif;
            Categorie record;
            if (ReadSimuRecord(mCompte->GetCategories(), item.categorieID, &record))
                item.objectif = record.objectif;
            // A category whose objective has just become 0 leaves the list;
            // one that stays at 0 (its state switched, say) stays listed.
            if (item.objectif == 0 && former != 0) {
                mSimuItems.DeleteItem(static_cast<unsigned int>(index));
                return;
            }
            break;
        }
        default: ReadSimuRecord(simulations, id, &item.simulation); break;
    }
    // The stored state wins over the item's. This is how a switch written by SaveSimulationItem to
    // an existing record reaches the list: the item is unloaded in its old state and loaded again
    // only if the record says enabled.
    Simulation stored;
    if (item.simulationID != 0 && ReadSimuRecord(simulations, item.simulationID, &stored))
        item.enabled = stored.enabled != 0;
    mSimuItems.SetArrayItem(static_cast<unsigned int>(index), item);
    if (item.enabled)
        LoadSimulationItem(item, true);
}

// Amounts ---------------------------------------------------------------------------------------

void ORVCompteTresor::LoadSimulationItem(const TresorSimuDataItem& item, bool add)
{
    // Adding and removing walk the same schedule, so a removal must be given the item as it was
    // when added. The item's enabled flag is neither tested nor changed here: the caller must keep
    // it in step and must not load an item twice.
    const CPDate first = GetBeginDate();
    const CPDate last = GetEndDate();
    auto apply = [&](const Operation& op) {
        if (add)
            mSimuCumul.AddOperation(op, false);
        else
            mSimuCumul.RemoveOperation(op);
    };
    const Operation blank;
    switch (item.type) {
        case kTresorSimuAuto: {
            // The walk advances the date and number of a copy, so the item keeps its starting
            // point for the removal. Dates are checked against the end of the horizon but not its
            // beginning, so an overdue record is walked from its own next date.
            OperationAuto record = item.opAuto;
            while (record.CanBeGenerated() && record.next <= last) {
                const CPDate date = record.next;
                Operation op = blank;
                mCompte->AutoToOperation(record, 0, &op, kOpPrevue, false);
                // A month the record excludes still moves the date but doesn't use up a number. If
                // July is occurrence 4 and August is excluded, September is occurrence 5.
                if (record.IsValidMonth(static_cast<unsigned short>(CPGetMonth(date)))) {
                    apply(op);
                    ++record.number;
                }
                if (!StepToNextDate(record))
                    break;
            }
            break;
        }
        case kTresorSimuCategorie: {
            double amount = item.objectif;
            // A monthly objective of 520 gives 520 × 12 / 52 = 120 a week; one of 300 gives 300 /
            // 30 = 10 a day. A unit other than these three puts nothing in the curve.
            switch (item.unit) {
                case kUnitDay: amount /= 30; break;
                case kUnitWeek: amount *= kSimuMonthToWeek; break;
                case kUnitMonth: break;
                default: return;
            }
            // The first amount falls on the first day of the period itself. By weeks, a full
            // horizon of 1825 days gives 261 amounts, on days 0, 7 and so on up to 1820.
            for (CPDate date = first; date <= last;) {
                if (add)
                    mSimuCumul.AddMontant(date, amount, false);
                else
                    mSimuCumul.RemoveMontant(date, amount);
                if (!StepDate(&date, item.unit))
                    break;
            }
            break;
        }
        default: {
            Simulation record = item.simulation;
            // A next date of 0 means no start was given, so the recurrence begins on the first day
            // of the period, again in the copy only.
            if (record.next == 0)
                record.next = first;
            while (record.CanBeGenerated() && record.next <= last) {
                const CPDate date = record.next;
                Operation op = blank;
                // The answer isn't needed here: when the formula fails the amount is 0, and the
                // walk goes on to the next date.
                SimulationToOperation(record, &op, kOpPrevue);
                if (record.IsValidMonth(static_cast<unsigned short>(CPGetMonth(date)))) {
                    apply(op);
                    ++record.number;
                }
                if (!StepToNextDate(record))
                    break;
            }
            break;
        }
    }
    // This only asks for a redraw. The geometry of the graph isn't recomputed, which is why the
    // commands that switch or delete items finish with Calibrate.
    if (mMainView)
        mMainView->Refresh();
}

bool ORVCompteTresor::SimulationToOperation(Simulation& record, Operation* operation, OpStatus status)
{
    // The dates and status are filled in before the formula is evaluated, because the function
    // provider is built over this operation.
    operation->date = record.next;
    operation->datePointe = record.next;
    operation->status = status;
    ORVOperationFunctions operationFunctions(mCompte, operation);
    ORVSimulationFunctions functions(mCompte, &operationFunctions, &record);
    ORVOperationVariables variables(mCompte, operation);
    double result = 0;
    if (!CPEvaluateFormule(record.montant, &functions, &result, nullptr, nullptr, nullptr)) {
        AlertFormulaFailure(record.montant);
        operation->montant = 0;
        return false;
    }
    // The sign is applied to the result, not to the formula: a debit of 50 gives -50, and a debit
    // whose formula yields -20 gives 20. Whatever isn't a debit keeps its sign.
    operation->montant = record.debCred != kMontantDebit ? result : -result;
    return true;
}

// States ----------------------------------------------------------------------------------------

void ORVCompteTresor::SaveSimulationItem(TresorSimuDataItem* item)
{
    CPResourceSet& simulations = mCompte->GetSimulations();
    Simulation record;
    // The record is read whole and written back with one field changed, so the recurrence and
    // amount of an own line survive a switch. The curve isn't touched here; that follows from the
    // set's message or from SetSimulationItemState.
    if (item->simulationID != 0 && ReadSimuRecord(simulations, item->simulationID, &record)) {
        record.enabled = item->enabled ? 1 : 0;
        simulations.SetResource(item->simulationID, &record, sizeof record);
        return;
    }
    if (item->type != kTresorSimuAuto && item->type != kTresorSimuCategorie)
        return;  // an own line whose record has gone keeps no state
    // Reached when a scheduled operation or category has no override yet, and also when its
    // override has been removed from the set: the stale id is then replaced by a new one.
    record = Simulation();
    record.type = item->type;
    record.enabled = item->enabled ? 1 : 0;
    record.resID = SourceIDOf(*item);
    // The new id goes into the caller's item, which is a copy; SetSimulationItemState carries it
    // over to the listed item.
    item->simulationID = simulations.GetUniqueID();
    unsigned char name[256] = {0};
    simulations.AddResource(item->simulationID, name, &record, sizeof record, nullptr);
}

bool ORVCompteTresor::SetSimulationItemState(short index, bool enabled)
{
    // An index outside the list changes nothing and answers false, the same answer as for an item
    // that was off.
    if (index < 1 || static_cast<unsigned int>(index) > mSimuItems.GetNumItems())
        return false;
    TresorSimuDataItem item;
    mSimuItems.GetArrayItem(static_cast<unsigned int>(index), &item);
    const bool former = item.enabled;
    // Asking for the current state writes no record and doesn't recalibrate.
    if (former == enabled)
        return former;
    item.enabled = enabled;
    SaveSimulationItem(&item);
    // The set's message has normally brought the stored item to its new
    // state through the listener; where it did not, the item is switched
    // here so that its amounts still follow its state.
    TresorSimuDataItem stored;
    // The messages sent while saving can change the list, so the index is checked again and the
    // item there compared with the one saved before it is touched.
    if (static_cast<unsigned int>(index) <= mSimuItems.GetNumItems()) {
        mSimuItems.GetArrayItem(static_cast<unsigned int>(index), &stored);
        if (SameItem(stored, item)) {
            // Tests the listed state, not the former one. Switching on an item whose message was
            // handled finds it already on, and loading it again would count its amounts twice.
            if (stored.enabled != enabled)
                LoadSimulationItem(stored, enabled);
            stored.enabled = enabled;
            stored.simulationID = item.simulationID;
            mSimuItems.SetArrayItem(static_cast<unsigned int>(index), stored);
        }
    }
    Calibrate();
    return former;
}

bool ORVCompteTresor::FindSimulation(TresorSimuDataType kind, short id, short* index)
{
    // For this kind the id is that of a simulations record, which may be an own line or the
    // override of a scheduled operation or category. For the other two kinds it is the id of the
    // source record.
    if (kind == kTresorSimuSimulation)
        return FindSimulation(id, index);
    const unsigned int count = mSimuItems.GetNumItems();
    TresorSimuDataItem item;
    for (unsigned int i = 1; i <= count; ++i) {
        mSimuItems.GetArrayItem(i, &item);
        if (item.type == kind && SourceIDOf(item) == id) {
            *index = static_cast<short>(i);
            return true;
        }
    }
    return false;
}

bool ORVCompteTresor::FindSimulation(short id, short* index)
{
    const unsigned int count = mSimuItems.GetNumItems();
    TresorSimuDataItem item;
    for (unsigned int i = 1; i <= count; ++i) {
        mSimuItems.GetArrayItem(i, &item);
        // The type isn't tested, so a change to an override record leads to the scheduled
        // operation or category it switches.
        if (item.simulationID == id) {
            *index = static_cast<short>(i);
            return true;
        }
    }
    return false;
}

void ORVCompteTresor::CheckSimulationItems()
{
    CPResourceSet& simulations = mCompte->GetSimulations();
    CPResourceSet& autos = mCompte->GetOpAutomatiques();
    CPResourceSet& categories = mCompte->GetCategories();
    TresorSimuDataItem item;
    // The index moves on only when an item is kept. After item 3 of 5 is deleted, the former item
    // 4 is number 3 and must be looked at next; the count is read again at each turn for the same
    // reason.
    for (unsigned int i = 1; i <= mSimuItems.GetNumItems();) {
        mSimuItems.GetArrayItem(i, &item);
        CPResourceSet& set = item.type == kTresorSimuAuto        ? autos
                             : item.type == kTresorSimuCategorie ? categories
                                                                 : simulations;
        // The test is on the source, so losing an override record doesn't remove the scheduled
        // operation or category it belonged to.
        const CPResID id = SourceIDOf(item);
        if (id != 0 && set.ResourceExists(id)) {
            ++i;
            continue;
        }
        // The item still holds what it put in: that leaves with it.
        if (item.enabled)
            LoadSimulationItem(item, false);
        mSimuItems.DeleteItem(i);
    }
}

// Sets' messages ----------------------------------------------------------------------------------

void ORVCompteTresor::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kCPResourceMessage) {
        TresorSimuDataType kind = 0;
        if (from == static_cast<CPBroadcaster*>(&mCompte->GetSimulations()))
            kind = kTresorSimuSimulation;
        else if (from == static_cast<CPBroadcaster*>(&mCompte->GetOpAutomatiques()))
            kind = kTresorSimuAuto;
        else if (from == static_cast<CPBroadcaster*>(&mCompte->GetCategories()))
            kind = kTresorSimuCategorie;
        else {
            ORVCompteModule::ListenTo(from, message, code, data);
            return;
        }
        // Before the first build the list is made from the sets as they
        // are then; earlier messages would give a record two items.
        if (!mSimuBuilt)
            return;
        // The message's data points to the id of the record concerned.
        const short id = data ? *static_cast<const short*>(data) : 0;
        switch (code) {
            // A scheduled operation or category added while the list exists enters switched on,
            // unlike those found when the list is built. A simulations record follows its own
            // state.
            case kCPResourceAdded: AddSimulationItem(kind, id, true); break;
            case kCPResourceChanged: ModifySimulationItem(kind, id); break;
            case kCPResourceRenamed: RefreshSimuList(); break;
            // The id isn't used: the whole list is compared with the sets, which drops the lines
            // whose source has gone.
            case kCPResourceRemoved: CheckSimulationItems(); break;
            default: break;
        }
        return;
    }
    ORVCompteModule::ListenTo(from, message, code, data);
}

void ORVCompteTresor::RefreshSimuList()
{
    if (mSimuListView)
        mSimuListView->Refresh();
}

// Sort ------------------------------------------------------------------------------------------

unsigned char* ORVCompteTresor::GetSimuItemText(const TresorSimuDataItem& item, short column, unsigned char* text)
{
    // Own lines and scheduled operations have dates, a recurrence and an amount text of their own.
    // A category has none of these, so its columns show today, the end of the horizon, one unit
    // and a computed amount.
    const bool record = item.type == kTresorSimuSimulation || item.type == kTresorSimuAuto;
    const Simulation& simulation = item.simulation;
    const OperationAuto& opAuto = item.opAuto;
    const bool isAuto = item.type == kTresorSimuAuto;
    switch (column) {
        case kSimuColumnEnabled:
            text[0] = 0;
            if (item.enabled)
                CPStrGet(kSimuTexts, kSimuEnabledText, text);
            break;
        case kSimuColumnType:
            text[0] = 0;
            if (item.type <= kTresorSimuCategorie)
                CPStrGet(kSimuTexts, static_cast<short>(kSimuKindTexts + item.type), text);
            break;
        case kSimuColumnLibelle:
            switch (item.type) {
                case kTresorSimuAuto: SimuRecordName(mCompte->GetOpAutomatiques(), item.autoID, text); break;
                case kTresorSimuCategorie: SimuRecordName(mCompte->GetCategories(), item.categorieID, text); break;
                default: SimuRecordName(mCompte->GetSimulations(), item.simulationID, text); break;
            }
            break;
        case kSimuColumnFrom:
            if (record)
                CPDateToStr(isAuto ? opAuto.next : simulation.next, text);
            else
                CPStrGet(kSimuTexts, kSimuTodayText, text);
            break;
        case kSimuColumnUntil: {
            // Without a date limit the column shows the end of the horizon, the last day for which
            // amounts are loaded.
            const bool limited = record && (isAuto ? opAuto.hasDateLimit : simulation.hasDateLimit) != 0;
            CPDateToStr(limited ? (isAuto ? opAuto.dateLimit : simulation.dateLimit) : GetEndDate(), text);
            break;
        }
        case kSimuColumnEvery:
            if (record)
                RecurrenceText(isAuto ? opAuto.periode : simulation.periode,
                               isAuto ? opAuto.periodeUnit : simulation.periodeUnit, text);
            else
                RecurrenceText(1, item.unit, text);
            break;
        case kSimuColumnMontant:
            if (record)
                AmountText(isAuto ? opAuto.montant : simulation.montant, isAuto ? opAuto.debCred : simulation.debCred,
                           text);
            else
                MacNumToStr(item.objectif * 12 / 52, text, mCompte->GetDecimals(), mCompte->GetThousands());
            break;
        // An unknown column leaves the buffer as it was, so the caller must pass one of the
        // columns above or fill the text beforehand.
        default: break;
    }
    return text;
}

std::int64_t ORVCompteTresor::CompareSimuItems(const TresorSimuDataItem& a, const TresorSimuDataItem& b, short column)
{
    switch (column) {
        // Both sides are widened to signed 64 bits so that the difference can be negative. In
        // ascending order, off (0) comes before on (1).
        case kSimuColumnEnabled: return std::int64_t(a.enabled) - std::int64_t(b.enabled);
        case kSimuColumnType: return std::int64_t(a.type) - std::int64_t(b.type);
        case kSimuColumnLibelle:
        case kSimuColumnFrom:
        case kSimuColumnUntil:
        case kSimuColumnEvery:
        case kSimuColumnMontant: {
            unsigned char first[256];
            unsigned char second[256];
            return CPStrCompare(GetSimuItemText(a, column, first), GetSimuItemText(b, column, second));
        }
        default: return 0;
    }
}

std::int64_t ORVCompteTresor::sCompareSimuItems(const TresorSimuDataItem& a, const TresorSimuDataItem& b, unsigned int,
                                                void* module)
{
    // The module arrives as an untyped pointer because the array's sort takes a plain function.
    // Without it all items compare as equal.
    if (!module)
        return 0;
    auto& tresor = *static_cast<ORVCompteTresor*>(module);
    std::int64_t c = tresor.CompareSimuItems(a, b, tresor.mSortPrimary);
    // Each key has its own direction, applied to its own result. Two lines of the same kind give 0
    // on the type column, whatever its direction, and the secondary column then decides.
    if (!tresor.mSortAscending)
        c = -c;
    if (c != 0)
        return c;
    c = tresor.CompareSimuItems(a, b, tresor.mSortSecondary);
    return tresor.mSortAscending2 ? c : -c;
}

void ORVCompteTresor::GetSimuSort(short* primary, bool* ascending, short* secondary, bool* ascending2) const
{
    *primary = mSortPrimary;
    *ascending = mSortAscending;
    *secondary = mSortSecondary;
    *ascending2 = mSortAscending2;
}

void ORVCompteTresor::SetSimuSort(short primary, bool ascending, short secondary, bool ascending2)
{
    // The settings are only stored; sorting the items and redrawing the list are left to the
    // caller.
    mSortPrimary = primary;
    mSortAscending = ascending;
    mSortSecondary = secondary;
    mSortAscending2 = ascending2;
}

// Commands --------------------------------------------------------------------------------------

void ORVCompteTresor::DoNewSimulation()
{
    // Only the record is created here. Its line in the list comes from the set's message, through
    // ListenTo and AddSimulationItem; adding it here too would list it twice.
    CPResourceSet& simulations = mCompte->GetSimulations();
    unsigned char name[256] = {0};
    simulations.GetNewResourceName(name);
    short id = 0;
    short position = 0;
    simulations.AddNewResource(&id, name, &position);
}

void ORVCompteTresor::DoDeleteSimulation()
{
    // The chosen items are copied before anything is removed, because row numbers shift with each
    // deletion while the copies keep their record ids.
    std::vector<TresorSimuDataItem> chosen;
    if (mSimuListView) {
        std::vector<long> rows;
        mSimuListView->GetSelection(rows);
        TresorSimuDataItem item;
        for (const long row : rows) {
            // Rows count from 0 and items from 1, so row 0 is item 1. A row past the end of the
            // list is ignored.
            if (row >= 0 && static_cast<unsigned long>(row) < mSimuItems.GetNumItems()) {
                mSimuItems.GetArrayItem(static_cast<unsigned int>(row + 1), &item);
                chosen.push_back(item);
            }
        }
    }
    if (!chosen.empty() && CPConfirmDialog(kSimuTexts, kSimuDeleteQuestion)) {
        CPResourceSet& simulations = mCompte->GetSimulations();
        for (const TresorSimuDataItem& item : chosen) {
            // Only own lines can be deleted. A scheduled operation or category in the selection
            // gives a beep, and the rest of the selection is still handled.
            if (item.type != kTresorSimuSimulation || !simulations.ResourceExists(item.simulationID)) {
                CPBeep();
                continue;
            }
            short index = 0;
            // The position is looked up by id each time, since earlier removals in this loop may
            // have moved the item.
            if (item.enabled && FindSimulation(item.simulationID, &index)) {
                // Out of the curve here, so that the removal's message finds
                // the item switched off and takes nothing out twice.
                TresorSimuDataItem stored;
                mSimuItems.GetArrayItem(static_cast<unsigned int>(index), &stored);
                if (stored.enabled)
                    LoadSimulationItem(stored, false);
                stored.enabled = false;
                mSimuItems.SetArrayItem(static_cast<unsigned int>(index), stored);
            }
            simulations.RemoveResource(item.simulationID, simulations.GetResourceIndex(item.simulationID));
        }
    }
    // Runs on every path, including an empty selection or a refused question.
    Calibrate();
}
