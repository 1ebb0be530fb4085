// The pointing dates of the account, which ORVPointingDates works out.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/records/ORVCompteRecords.h"

// Works out pointing dates and answers what state the pointing is in. This form needs only a date
// and a rule and uses no account data, while the methods after it ask the account's own
// mPointingDates.
unsigned int ORVCompte::DateToDatePointe(unsigned int date, ModeTypeInfo rule)
{
    return ORVPointingDates::DateToDatePointe(date, rule);
}

// Returns the date through `pointingDate` and uses the result for success, unlike the rule form,
// which returns the date itself.
bool ORVCompte::DateToDatePointe(unsigned int date, short modeID, MontantType kind, unsigned int* pointingDate)
{
    return mPointingDates->DateToDatePointe(date, modeID, kind, pointingDate);
}

bool ORVCompte::GetLastDatePointe(unsigned int* date)
{
    return mPointingDates->GetLastDatePointe(date);
}

bool ORVCompte::DatesPointageAjustees()
{
    return mPointingDates->DatesPointageAjustees();
}

bool ORVCompte::PointageFaitEnDateDu(unsigned int date)
{
    return mPointingDates->PointageFaitEnDateDu(date);
}

void ORVCompte::GetPointageState(unsigned int date, bool* ajustees, bool* faitEnDateDu)
{
    mPointingDates->GetPointageState(date, ajustees, faitEnDateDu);
}
