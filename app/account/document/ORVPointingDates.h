#pragma once
// The pointing dates of one account, compared by calendar day: the day a
// payment mode's rule gives an operation, the last pointing date and
// whether the operations not yet pointed all come after it.

#include "app/records/ORVRecordLayout.h"

struct ModeTypeInfo;
class ORVCompteStore;

class ORVPointingDates {
public:
    // The store is not owned.
    explicit ORVPointingDates(ORVCompteStore& store) : mStore(store) {}
    ORVPointingDates(const ORVPointingDates&) = delete;
    ORVPointingDates& operator=(const ORVPointingDates&) = delete;

    // The date a rule gives an operation of `date` (its Enabled flag is the
    // caller's): unchanged, moved by DeltaDay days, or the deferred debit
    // day MonthDay (-1: the last working day) of the month after the StopDay
    // closing, one month later when StopDay is on or after MonthDay; a day
    // the month lacks becomes its last. A date the rule would take out of
    // range is left.
    static unsigned int DateToDatePointe(unsigned int date, ModeTypeInfo rule);
    // The date through payment mode `modeID`'s rule for `kind` (0 debit, 1
    // credit) when enabled, else the date itself; false, with the date
    // itself, for mode 0 or a mode the account lacks.
    bool DateToDatePointe(unsigned int date, short modeID, MontantType kind, unsigned int* pointingDate);
    // The latest pointing date of a pointed operation (the first met among
    // one day's); false, `date` untouched, when none.
    bool GetLastDatePointe(unsigned int* date);
    // Whether every operation not pointed is dated after the last pointing
    // date (true without pointed operations).
    bool DatesPointageAjustees();
    // Whether the pointing is done up to `date`: the last pointing date is
    // on or after it, or no operation not pointed is dated on or before it.
    bool PointageFaitEnDateDu(unsigned int date);
    // Both answers, DatesPointageAjustees() and PointageFaitEnDateDu(date),
    // from one walk of the operations.
    void GetPointageState(unsigned int date, bool* ajustees, bool* faitEnDateDu);

private:
    ORVCompteStore& mStore;
};
