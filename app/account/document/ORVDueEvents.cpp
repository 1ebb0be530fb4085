// The cycle of the events due at opening: collecting what is waiting up to
// a date, showing it in the due-events dialog and carrying it out in one
// bulk change; and the conversion of a scheduled operation's next
// occurrence into an operation.
//
// Schedules live in their records: listing works on copies and never writes
// a schedule; only applying an occurrence (created or skipped) moves it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/account/document/ORVMadeOperations.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/properties/ORVOpDataStructure.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace {

// "Impossible d'importer ^1 dans ^2 !" of the framework's error list.
constexpr short kImportErrorEntry = 7;

// The month skip of the apply step gives up after twelve months of steps
// (or this many steps, for schedules counted in seconds or minutes).
constexpr int kMonthSkipMonths = 12;
constexpr int kMonthSkipMaxSteps = 10 * ORVCompte::kORVMaxOccurrencesPerCycle;

// No kind of transfer event: the name's letter is none of A, M, C, D.
constexpr OpenEventAction kNoTransferAction = 0xFF;

// Whether a day comes on or before the reference day.
bool IsDue(CPDate date, CPDate reference)
{
    return CPCompareDates(date, reference, false) <= 0;
}

// Whether stepping the schedule moves it forward at all; a stored record
// may hold anything.
bool CanStep(const OperationAuto& schedule)
{
    return schedule.periode > 0 && schedule.periodeUnit <= kUnitYear;
}

// The action and key of a transfer event's name: a letter, then the key in
// decimal (digits up to the first other character).
void ReadTransferEventName(const unsigned char* name, OpenEventAction* action, VirementKey* key)
{
    *action = kNoTransferAction;
    *key = 0;
    if (name[0] == 0)
        return;
    ORVTransferEventAction(name[1], action);
    VirementKey value = 0;
    for (int i = 2; i <= name[0] && name[i] >= '0' && name[i] <= '9'; ++i)
        value = value * 10 + static_cast<VirementKey>(name[i] - '0');
    *key = value;
}

void AlertFormule(const unsigned char* formula)
{
    unsigned char message[256];
    CPStrGet(kCPFrameworkErrorList, kFormuleErrorEntry, message);
    CPStrInsertVar(message, 1, formula);
    CPAlertDialog(message);
}

// The operation of a transfer event's text; false when the text has no
// record or a field of it cannot be read (such an event is listed without a
// date and label of its own, and applied by its key alone).
bool ReadTransferEvent(ORVDueEventsAnswers& account, CPStream& stream, Operation* op)
{
    try {
        return account.ConvertEventToVirement(stream, op);
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}

// Moves `schedule` past the months its filter excludes. False, the schedule
// as it was, when no allowed month comes within twelve months of steps.
bool SkipExcludedMonths(OperationAuto& schedule)
{
    if (schedule.IsValidMonth(CPGetMonth(schedule.next)))
        return true;
    if (!CanStep(schedule) || schedule.monthFilter == 0)
        return false;
    const OperationAuto original = schedule;
    try {
        const ORVCalendarDay limit = ORVCalendarDay::Of(schedule.next).PlusMonths(kMonthSkipMonths);
        for (int step = 0; step < kMonthSkipMaxSteps; ++step) {
            schedule.SetNextDate();
            if (ORVCalendarDay::Of(schedule.next) > limit)
                break;
            if (schedule.IsValidMonth(CPGetMonth(schedule.next)))
                return true;
        }
    } catch (const CPException&) {
        // a step past what a date can hold: give up as well
    }
    schedule = original;
    return false;
}

}  // namespace

// The cycle

ORVDueEvents::ORVDueEvents(ORVCompteStore& store, ORVCompteStoring& storing, ORVCompteContext& context,
                           ORVCompteInterface& records, ORVDueEventsAnswers& answers)
    : mStore(store),
      mStoring(storing),
      mContext(context),
      mRecords(records),
      mAnswers(answers),
      mLists(store),
      mPointingDates(store)
{
}

void ORVDueEvents::HandleOpenEvents(bool atOpening, unsigned int date)
{
    if (atOpening && !mAnswers.GetGenerateOpAuto())
        return;
    CPArray_T<ORVOpenEvent> events(5);
    BuildOpenEventsArray(date, events);
    if (events.GetNumItems() == 0)
        return;
    if (mAnswers.EditOpenEventsArray(events))
        ApplyOpenEventsArray(events);
}

// Listing

void ORVDueEvents::BuildOpenEventsArray(unsigned int date, CPArray_T<ORVOpenEvent>& events)
{
    std::vector<ORVOpenEvent> found;

    // Occurrences of the scheduled operations, each schedule on a copy.
    CPResourceSet& autos = mStore.GetOpAutomatiques();
    const short autoCount = autos.GetResourcesCount();
    for (short n = 1; n <= autoCount; ++n) {
        const short id = autos.GetNthResource(n, true);
        OperationAuto copy;
        if (!autos.ReadResource(id, &copy, sizeof copy))
            continue;
        if (!CanStep(copy) || copy.monthFilter == 0)
            continue;
        ORVOpenEvent event(kOpenEventScheduled, kOpenEventCreatePlanned);
        event.sourceID = id;
        try {
            for (int step = 0; step < ORVCompte::kORVMaxOccurrencesPerCycle && copy.CanBeGenerated(); ++step) {
                const CPDate occurrence = copy.next;
                OpStatus status = kOpPrevue;
                if (IsDue(occurrence, date)) {
                    status = copy.doNotConvert ? kOpPrevue : kOpEngagee;
                } else {
                    if (!copy.createBefore)
                        break;
                    const CPDate window = DateOffset(occurrence, static_cast<short>(-copy.before), copy.beforeUnit);
                    if (!IsDue(window, date))
                        break;
                }
                Operation op(mRecords, false);
                if (!mAnswers.AutoToOperation(copy, id, &op, status, false))
                    break;
                if (copy.IsValidMonth(CPGetMonth(occurrence))) {
                    event.date = occurrence;
                    event.status = status;
                    event.action = status == kOpPrevue ? kOpenEventCreatePlanned : kOpenEventCreateCommitted;
                    event.label = op.libelle;
                    found.push_back(event);
                    // A count limit limits the list too.
                    ++copy.number;
                    event.follows = true;
                }
                copy.SetNextDate();
            }
        } catch (const CPException&) {
            // a step past what a date can hold ends this schedule's lines
        }
    }

    // Planned operations made in advance, now due for confirmation.
    CPResourceSet& generates = mStore.GetOpAutoGenerates();
    const short generateCount = generates.GetResourcesCount();
    for (short n = 1; n <= generateCount; ++n) {
        const short id = generates.GetNthResource(n, true);
        GenerateAuto generate;
        if (!generates.ReadResource(id, &generate, sizeof generate) || generate.toBeDeleted)
            continue;
        Operation op;
        unsigned int position = 0;
        const unsigned int number = static_cast<unsigned short>(generate.dataID);
        if (mAnswers.FindOperation(number, &op, &position) && !op.header.deleted && op.status == kOpPrevue) {
            if (generate.dateEngage != op.date) {
                generate.dateEngage = op.date;
                generates.SetResource(id, &generate, sizeof generate);
            }
            if (IsDue(generate.dateEngage, date)) {
                ORVOpenEvent event(kOpenEventScheduled, kOpenEventCommitGenerated);
                event.sourceID = id;
                event.date = generate.dateEngage;
                event.status = kOpEngagee;
                event.label = generate.libelle;
                found.push_back(event);
            }
        } else {
            // Committed, deleted or gone meanwhile: dropped for good.
            generate.toBeDeleted = 1;
            generates.SetResource(id, &generate, sizeof generate);
        }
    }

    // Transfer events left by other accounts.
    CPResourceSet& transfers = mStore.GetVirementEvts();
    const short transferCount = transfers.GetResourcesCount();
    for (short n = 1; n <= transferCount; ++n) {
        const short id = transfers.GetNthResource(n, true);
        unsigned char name[256];
        transfers.GetResourceName(id, name);
        ORVOpenEvent event(kOpenEventTransfer, kNoTransferAction);
        event.sourceID = id;
        VirementKey key = 0;
        ReadTransferEventName(name, &event.action, &key);
        Handle data = nullptr;
        if (transfers.ReadResource(id, &data)) {
            CPHandleStream stream(data, true);
            Operation op;
            if (ReadTransferEvent(mAnswers, stream, &op)) {
                event.date = op.date;
                event.status = op.status;
                event.label = op.libelle;
            }
        }
        found.push_back(event);
    }

    // The securities update, dated now.
    ORVCompteTitresPrefs titresPrefs;
    mAnswers.GetTitresPrefs(&titresPrefs);
    if (titresPrefs.autoUpdate) {
        ORVOpenEvent event(kOpenEventQuotes, kOpenEventCreatePlanned);
        event.date = CPGetDate();
        found.push_back(event);
    }

    ORVOpeningEvents::Sort(found, events);
}

// Applying

// The split lines of a creation event: records 2 and on of the event text, each read with the first record's
// number of fields into a copy of the new operation, then made a split line
// of it.
void ORVDueEvents::AddTransferredLines(CPStream& stream, unsigned int position, const Operation& stored)
{
    ORVOpDataStructure structure(mRecords);
    CPImExStructure mapping(&structure, true);
    CPTabCrStream records(&stream, true);
    records.SetMarker(0, kCPFromStart);
    const unsigned int recordCount = records.GetNbOfRecords(true);
    if (recordCount < 2 || !records.GoToRecord(1))
        return;
    bool endOfStream = false;
    const unsigned int fieldCount = records.GetNbOfFields(true, &endOfStream);
    ORVUserPreferences* group = mContext.Group();
    const unsigned int reference = group ? group->GetDeviseRef() : mStore.GetCompteDevise();

    // The records are read in one pass from the second on.
    if (!records.GoToRecord(2))
        return;
    for (unsigned int record = 2; record <= recordCount; ++record) {
        Operation fields = stored;
        bool endOfRecord = false;
        bool ended = false;
        for (unsigned int column = 1; column <= fieldCount && !endOfRecord && !ended; ++column) {
            unsigned char text[256];
            ended = records.ReadField(text, &endOfRecord);
            unsigned char name[256];
            bool selected = false;
            CPStrClear(name);
            mapping.GetRubrique(column, name, &selected);
            unsigned int index = 0;
            if (name[0] == 0 || !structure.FindPropertyIndex(name, &index))
                continue;
            bool refused = false;
            unsigned char value[256];
            CPStrCopy(text, value);
            try {
                structure.SetProperty(&fields, static_cast<short>(index), value);
            } catch (const CPException&) {
                refused = true;
            } catch (short) {
                refused = true;
            }
            if (refused) {
                unsigned char message[256];
                CPStrGet(kCPFrameworkErrorList, kImportErrorEntry, message);
                CPStrInsertVar(message, 1, text);
                CPStrInsertVar(message, 2, name);
                CPAlertDialog(message);
            }
        }
        // The rest of a record longer than the first.
        while (!endOfRecord && !ended) {
            unsigned char text[256];
            ended = records.ReadField(text, &endOfRecord);
        }
        SousOperation line(fields);
        mAnswers.ConvertVirementToSousOperation(fields, &line, reference);
        unsigned int linePosition = 0;
        mStoring.AddSousOperation(position, line, &linePosition);
        if (ended)
            break;
    }
}

void ORVDueEvents::ApplyOpenEventsArray(CPArray_T<ORVOpenEvent>& events)
{
    mAnswers.InBulkChange([&] {
        const unsigned int count = events.GetNumItems();
        for (unsigned int i = 1; i <= count; ++i) {
            ORVOpenEvent event;
            events.GetArrayItem(i, &event);
            // A store the account refuses (a locked date, a failing write) is
            // shown and leaves that event undone; the others go on.
            try {
                if (event.kind == kOpenEventScheduled && event.action != kOpenEventCommitGenerated)
                    ApplyScheduledEvent(event);
                else if (event.kind == kOpenEventScheduled)
                    ApplyGeneratedEvent(event);
                else if (event.kind == kOpenEventTransfer)
                    ApplyTransferEvent(event);
                else if (event.kind == kOpenEventQuotes && !event.deleted && !event.postponed) {
                    ORVCompteTitresPrefs prefs;
                    mAnswers.GetTitresPrefs(&prefs);
                    mAnswers.AutoUpdateTitres(prefs);
                }
            } catch (const CPException&) {
                CPReportCurrentException();
            } catch (short) {
                CPReportCurrentException();
            }
        }
    });
}

void ORVDueEvents::ApplyScheduledEvent(const ORVOpenEvent& event)
{
    CPResourceSet& autos = mStore.GetOpAutomatiques();
    const short id = static_cast<short>(event.sourceID);
    OperationAuto schedule;
    if (!autos.ReadResource(id, &schedule, sizeof schedule))
        return;
    if (event.postponed && !event.deleted)
        return;
    if (!SkipExcludedMonths(schedule))
        return;
    if (event.deleted) {
        schedule.SetNextDate();
        autos.SetResource(id, &schedule, sizeof schedule);
        return;
    }

    const OpStatus status = event.action == kOpenEventCreatePlanned ? kOpPrevue : kOpEngagee;
    Operation op(mRecords, false);
    // A formula that fails now (it did not while listing) has been shown:
    // nothing is stored and the schedule stays, so the occurrence comes back.
    if (!mAnswers.AutoToOperation(schedule, id, &op, status, true))
        return;
    unsigned int position = 0;
    mStoring.AddOperation(op, &position, false);

    CPArray_T<short> ids;
    if (mLists.GetOpAutoSousOpsArray(schedule.sousOpsID, ids) && ids.GetNumItems() > 0)
        mAnswers.CreateListOfSousOps(position, ids);
    mStore.GetOperation(position, &op);
    if (op.tva == 0 && std::fabs(op.montantTvaSousOp) >= 0.0001) {
        op.montantTva = op.montantTvaSousOp;
        mStoring.ModifyOperation(position, op);
    }

    if (event.action == kOpenEventCreatePlanned && !schedule.doNotConvert) {
        CPResourceSet& generates = mStore.GetOpAutoGenerates();
        GenerateAuto generate;
        generate.toBeDeleted = 0;
        generate.dateEngage = schedule.next;
        generate.dataID = static_cast<short>(static_cast<unsigned short>(op.header.dataID));
        generate.confirmation = 1;
        CPStrCopy(op.libelle, generate.libelle);
        unsigned char name[256];
        CPStrCopy(op.libelle, name);
        generates.AddResource(generates.GetUniqueID(), name, &generate, sizeof generate, nullptr);
    }

    schedule.SetNextDate();
    ++schedule.number;
    autos.SetResource(id, &schedule, sizeof schedule);

    if (mAnswers.HandleOperationVirement(position, &op, true, false, true, true))
        mStoring.ModifyOperation(position, op);
}

void ORVDueEvents::ApplyGeneratedEvent(const ORVOpenEvent& event)
{
    CPResourceSet& generates = mStore.GetOpAutoGenerates();
    const short id = static_cast<short>(event.sourceID);
    GenerateAuto generate;
    if (!generates.ReadResource(id, &generate, sizeof generate))
        return;
    if (event.postponed && !event.deleted)
        return;
    if (!event.deleted) {
        Operation op;
        unsigned int position = 0;
        const unsigned int number = static_cast<unsigned short>(generate.dataID);
        if (mAnswers.FindOperation(number, &op, &position) && !op.header.deleted && op.status == kOpPrevue) {
            op.status = kOpEngagee;
            mStoring.ModifyOperation(position, op);
            if (mAnswers.HandleOperationVirement(position, &op, true, true, true, true))
                mStoring.ModifyOperation(position, op);
        }
    }
    generates.RemoveResource(id);
}

void ORVDueEvents::ApplyTransferEvent(const ORVOpenEvent& event)
{
    CPResourceSet& transfers = mStore.GetVirementEvts();
    const short id = static_cast<short>(event.sourceID);
    if (!transfers.ResourceExists(id))
        return;
    unsigned char name[256];
    transfers.GetResourceName(id, name);
    if (event.deleted || name[0] == 0) {
        transfers.RemoveResource(id);
        return;
    }
    if (event.postponed)
        return;
    OpenEventAction action = kNoTransferAction;
    VirementKey key = 0;
    ReadTransferEventName(name, &action, &key);
    if (action == kNoTransferAction)
        return;  // not an event this account knows: kept as it is

    Handle data = nullptr;
    transfers.ReadResource(id, &data);
    CPHandleStream stream(data, true);
    Operation op(mRecords, false);
    unsigned int position = 0;
    switch (action) {
        case kOpenEventCreateTransfer:
            if (ReadTransferEvent(mAnswers, stream, &op)) {
                op.virementTargetKey = key;
                mStoring.AddOperation(op, &position, false);
                AddTransferredLines(stream, position, op);
            }
            break;
        case kOpenEventModifyTransfer:
            if (mAnswers.FindTargetOperation(key, &position, &op) && ReadTransferEvent(mAnswers, stream, &op)) {
                op.virementTargetKey = key;
                mStoring.ModifyOperation(position, op);
                if (mAnswers.HandleOperationVirement(position, &op, true, false, true, true))
                    mStoring.ModifyOperation(position, op);
            }
            break;
        case kOpenEventCommitTransfer:
            if (mAnswers.FindTargetOperation(key, &position, &op) && op.status == kOpPrevue) {
                op.status = kOpEngagee;
                mStoring.ModifyOperation(position, op);
                if (mAnswers.HandleOperationVirement(position, &op, true, true, true, true))
                    mStoring.ModifyOperation(position, op);
            }
            break;
        case kOpenEventDeleteTransfer:
            if (mAnswers.FindTargetOperation(key, &position, &op)) {
                mStoring.DeleteOperation(position);
                mAnswers.KillOperationVirement(op, true);
            }
            break;
        default: break;
    }
    transfers.RemoveResource(id);
}

// Conversions

bool ORVDueEvents::AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive)
{
    op->automatique = id;
    op->date = schedule.next;
    op->status = status;
    op->mode = schedule.mode;
    op->categorie = schedule.categorie;
    op->affectation = schedule.affectation;
    op->tiers = schedule.tiers;
    op->affaire = schedule.affaire;
    op->mois = ORVBudgetMonth(schedule.mois, static_cast<CPMonth>(CPGetMonth(schedule.next)));

    op->virementKey = 0;
    if (schedule.virement != 0 && schedule.virementDestID != 0) {
        op->virementId = 0;
    } else if (schedule.virement != 0) {
        op->virementId = schedule.virement;
    } else {
        short target = 0;
        ORVUserPreferences* group = mContext.Group();
        Point where = group ? group->GetOperationPos() : Point{};
        if (mAnswers.GetVirementTarget(schedule.mode, &target, &where, interactive))
            op->virementId = target;
    }

    op->fictive = schedule.fictive;
    double montant = 0;
    if (!schedule.fictive) {
        if (!mAnswers.EvaluateAmount(schedule, *op, &montant)) {
            AlertFormule(schedule.montant);
            op->montant = 0;
            return false;
        }
        if (schedule.debCred == kMontantDebit)
            montant = -montant;
    }
    op->montant = montant;

    op->tva = schedule.tva;
    op->montantTva = mAnswers.CalculateTVA(montant, schedule.tva, false);

    unsigned char libelle[256];
    CPStrCopy(schedule.libelle, libelle);
    mAnswers.ReplaceVariables(libelle, interactive, schedule, *op);
    CPStrCopy(libelle, op->libelle, kLibelleMax);

    unsigned int pointe = op->date;
    mPointingDates.DateToDatePointe(op->date, op->mode, montant > 0 ? kMontantCredit : kMontantDebit, &pointe);
    op->datePointe = pointe;
    std::fill(std::begin(op->releve), std::end(op->releve), 0);
    return true;
}
