#pragma once
// The cycle of the events an account finds waiting up to a reference date
// (what they are: ORVOpeningEvents.h): listing them, offering the list in
// the due-events dialog and carrying it out, and the conversion of a
// schedule's next occurrence into an operation.
//
// The cycle is built over what it needs: the account's store, where it
// reads; its storing path, through which the occurrences and the mirrors
// of transfer events are stored (so the file class's lock rule, the sums
// and the messages apply); the accounts' context, for the group; the
// record dialogs; and what only the account answers (ORVDueEventsAnswers),
// so that a step that a file class or a test overrides (the listing, the
// dialog, the conversion, the lookup by number, the transfers) runs the
// override. A stored schedule cannot hang the cycle: a unit outside 0 to 7
// or an empty month filter lists nothing, and one schedule gives at most
// ORVCompte::kORVMaxOccurrencesPerCycle occurrences a cycle (the rest come
// in the next one).

#include <functional>

#include "app/account/document/ORVOpeningEvents.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/application/ORVOpenEvent.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPCollections.h"

class CPStream;
class ORVCompteContext;
class ORVCompteInterface;
class ORVCompteStore;
class ORVCompteStoring;
struct ORVCompteTitresPrefs;
struct Operation;
struct OperationAuto;
struct Point;
struct SousOperation;

// What the account answers in its own name, which its file class or a
// test may answer otherwise (as ORVCompte.h describes each).
class ORVDueEventsAnswers {
public:
    virtual ~ORVDueEventsAnswers() = default;

    // The account's own steps around the cycle: whether the events are
    // handled when the account is opened (the file class keeps it in its
    // file); the due-events dialog over the list, true when validated; the
    // next occurrence of a schedule (by default the cycle's AutoToOperation).
    virtual bool GetGenerateOpAuto() = 0;
    virtual bool EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events) = 0;
    virtual bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status,
                                 bool interactive) = 0;
    // The operation numbered `number` (the file class goes through its
    // index), and the securities' settings.
    virtual bool FindOperation(unsigned int number, Operation* out, unsigned int* position) = 0;
    virtual void GetTitresPrefs(ORVCompteTitresPrefs* prefs) = 0;
    // Runs `change` inside the account's bulk-change bracket.
    virtual void InBulkChange(const std::function<void()>& change) = 0;
    // A schedule's amount formula and label variables, over the account's
    // functions and variables; false when the formula fails (not shown).
    virtual bool EvaluateAmount(OperationAuto& schedule, Operation& op, double* amount) = 0;
    virtual void ReplaceVariables(unsigned char* label, bool interactive, OperationAuto& schedule, Operation& op) = 0;
    virtual double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) = 0;
    // The transfers.
    virtual bool GetVirementTarget(short modeId, short* targetId, Point* where, bool ask) = 0;
    virtual bool ConvertEventToVirement(CPStream& stream, Operation* op) = 0;
    virtual void ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency) = 0;
    virtual bool HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                         bool open) = 0;
    virtual bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror) = 0;
    virtual void KillOperationVirement(Operation& op, bool ask) = 0;
    // The split lines of predefined lines `ids` added to the operation at
    // `position`, and the securities update.
    virtual void CreateListOfSousOps(unsigned int position, CPArray_T<short>& ids) = 0;
    virtual void AutoUpdateTitres(ORVCompteTitresPrefs& prefs) = 0;
};

class ORVDueEvents {
public:
    // None is owned.
    ORVDueEvents(ORVCompteStore& store, ORVCompteStoring& storing, ORVCompteContext& context,
                 ORVCompteInterface& records, ORVDueEventsAnswers& answers);
    ORVDueEvents(const ORVDueEvents&) = delete;
    ORVDueEvents& operator=(const ORVDueEvents&) = delete;

    // The whole cycle for `date`; with `atOpening`, nothing when the
    // account's automatic handling is off.
    void HandleOpenEvents(bool atOpening, unsigned int date);
    // Fills `events` (emptied first), sorted. Schedules are read as copies
    // and never written; a planned operation made in advance that is gone
    // or no longer planned drops its record for good. Does not depend on
    // whether the account is being opened.
    void BuildOpenEventsArray(unsigned int date, CPArray_T<ORVOpenEvent>& events);
    // Carries out the active lines and the skips, in list order, inside one
    // bulk-change bracket. A store the account refuses is shown and leaves
    // that line undone; the others go on.
    void ApplyOpenEventsArray(CPArray_T<ORVOpenEvent>& events);
    // Fills `op` from the schedule's next occurrence (schedule `id`): date,
    // status, references, budget month, transfer target, amount from the
    // formula, VAT, label with variables replaced, pointing date. False when
    // the formula fails (shown in an alert; `op` then has amount 0).
    bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive);

private:
    // The three kinds of line of ApplyOpenEventsArray.
    void ApplyScheduledEvent(const ORVOpenEvent& event);
    void ApplyGeneratedEvent(const ORVOpenEvent& event);
    void ApplyTransferEvent(const ORVOpenEvent& event);
    // The split lines of a creation event.
    void AddTransferredLines(CPStream& stream, unsigned int position, const Operation& stored);

    ORVCompteStore& mStore;
    ORVCompteStoring& mStoring;
    ORVCompteContext& mContext;
    ORVCompteInterface& mRecords;
    ORVDueEventsAnswers& mAnswers;
    // Over the store alone: the split-line lists and the pointing dates.
    ORVOpeningEvents mLists;
    ORVPointingDates mPointingDates;
};
