#pragma once
// The cycle of the events an account finds waiting up to a reference date
// (what they are: ORVOpeningEvents.h): listing them, offering the list in
// the due-events dialog and carrying it out, and the conversion of a
// schedule's next occurrence into an operation.
//
// Every step goes through the account it was given, so a step that a file
// class or a test overrides (the listing, the dialog, the conversion, the
// stores, the transfers) runs the override; the group comes from the
// context. A stored schedule cannot hang the cycle: a unit outside 0 to 7
// or an empty month filter lists nothing, and one schedule gives at most
// ORVCompte::kORVMaxOccurrencesPerCycle occurrences a cycle (the rest come
// in the next one).
//
// The account's own steps around the cycle: EditOpenEventsArray, the
// due-events dialog over the list, true when validated; GetGenerateOpAuto,
// whether the events are handled when the account is opened (the file
// class keeps it in its file). Its BuildOpenEventsArray does not read
// `atOpening`.

#include "app/application/ORVOpenEvent.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPCollections.h"

class ORVCompte;
class ORVCompteContext;
struct Operation;
struct OperationAuto;

class ORVDueEvents {
public:
    // Neither is owned.
    ORVDueEvents(ORVCompte& account, ORVCompteContext& context);
    ORVDueEvents(const ORVDueEvents&) = delete;
    ORVDueEvents& operator=(const ORVDueEvents&) = delete;

    // The whole cycle for `date`; with `atOpening`, nothing when the
    // account's automatic handling is off.
    void HandleOpenEvents(bool atOpening, unsigned int date);
    // Fills `events` (emptied first), sorted. Schedules are read as copies
    // and never written; a planned operation made in advance that is gone
    // or no longer planned drops its record for good.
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

    ORVCompte& mAccount;
    ORVCompteContext& mContext;
};
