/*
 * Helpers the editors share: a modal loop, access to the register settings, date arithmetic and
 * the search for a free cheque number. They hold no state of their own and work on the dialog,
 * account or number passed in.
 */
#include "app/editors/ORVEditorSupport.h"

#include "app/account/document/ORVChequeBooks.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "framework/dialogs/CPDialog.h"

ORVCompteListPrefs ORVReadRegisterPrefs(ORVCompte* compte)
{
    // An open register holds its own settings, so it is asked first; the write below tests the
    // same condition, so both use the same place.
    if (ORVCompteList* list = ORVCompteDocumentOf(*compte).GetCompteList())
        return list->GetPrefs();
    ORVCompteListPrefs prefs;
    ORVViewSettingsOf(*compte).Get(&prefs);
    return prefs;
}

void ORVWriteRegisterPrefs(ORVCompte* compte, const ORVCompteListPrefs& prefs)
{
    if (ORVCompteList* list = ORVCompteDocumentOf(*compte).GetCompteList())
        list->SetPrefs(prefs);
    else
        ORVViewSettingsOf(*compte).Set(prefs);
}

unsigned short ORVRelativeMonth(short rule, unsigned short month)
{
    switch (rule) {
        // The year's ends wrap: January gives 12 here, and December gives 1 under rule -1. No
        // month is 0, so 0 can stand for no result.
        case -3: return month == 1 ? 12 : static_cast<unsigned short>(month - 1);
        case -2: return month;
        case -1: return month == 12 ? 1 : static_cast<unsigned short>(month + 1);
        default: return 0;
    }
}

CPDate ORVNextDay(CPDate date)
{
    const unsigned short day = CPGetDayOfMonth(date);
    if (day < CPGetDayOfMonth(CPGetLastDayOfMonth(date)))
        return CPGetDate(static_cast<unsigned short>(day + 1), CPGetMonth(date), CPGetYear(date));
    unsigned short month = 0;
    unsigned short year = 0;
    // Reached on a month's last day; the helper carries the year, so 31 December gives 1 January
    // of the next.
    CPAddMonthsToMonthYear(CPGetMonth(date), CPGetYear(date), 1, &month, &year);
    return CPGetDate(1, month, year);
}

void ORVSkipUsedNoCheques(ORVCompte* compte, short chequier, unsigned char* number)
{
    ORVChequeBooks& books = ORVChequeBooksOf(*compte);
    for (int skipped = 0; skipped < 501 && books.NoChequeIsUsed(number, nullptr, 0); ++skipped) {
        // The number is marked before moving on, because GetNextNoCheque then replaces it in
        // place.
        if (!books.MarkNoCheque(chequier, number, false) || !books.GetNextNoCheque(chequier, number))
            break;
    }
}

bool ORVRunEditorLoop(CPDialog& dialog, const std::function<bool(short hit)>& handle,
                      const std::function<void()>& accept)
{
    constexpr short kOK = 1;
    for (;;) {
        const short hit = dialog.WaitForAction();
        // `handle` sees the hit before OK is looked at, so returning true for item 1 keeps the
        // dialog open. It may be empty; `accept` may not.
        if (hit <= 0 || (handle && handle(hit)))
            continue;
        if (hit == kOK) {
            if (!dialog.IsValidDialog())
                continue;
            accept();
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}
