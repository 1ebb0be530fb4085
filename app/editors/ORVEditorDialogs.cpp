/*
 * Opens the operation, split-line and register dialogs for an account handed in through its
 * interface. The methods turn that interface into the account behind it, ask for the current
 * group, and answer false when either is missing. Past that guard the dialog's own answer is
 * returned unchanged, and results travel through the caller's pointers. Nothing is kept in the
 * service object between calls; what lasts lies outside it, in the current group and the two saved
 * dialog positions.
 */
#include "app/editors/ORVEditorDialogs.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/editors/ORVOperationDialog.h"
#include "app/editors/ORVRegisterDialogs.h"
#include "app/editors/ORVSsOperationDialog.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVDialogPositions.h"

bool ORVEditorDialogs::EditCompteOperation(ORVCompteInterface* compte, bool isNew, bool duplicate,
                                           bool statementMode, short predefined, unsigned int index, Operation* op,
                                           bool* again, bool* splitRequest, short* predefinedList,
                                           ORVOperationTicket* ticket, bool* ticketFlag,
                                           CPArray_T<ORVTVAMultipleItem>* vatList, unsigned char* amountText,
                                           short* step)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!account || !group)
        return false;
    // The dialog object lives for this one call, while its position is a global passed by address
    // and so outlasts it.
    ORVOperationDialog dialog(group, account, false, &gOperationDialogPos);
    return dialog.EditOperation(isNew, duplicate, statementMode, predefined, index, op, again, splitRequest,
                                predefinedList, ticket, ticketFlag, vatList, amountText, step);
}

bool ORVEditorDialogs::EditCompteSousOperation(ORVCompteInterface* compte, bool isNew, bool duplicate,
                                               Operation& op, short predefined, SousOperation* line)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!account || !group)
        return false;
    ORVSsOperationDialog dialog(group, account, &gSousOperationDialogPos);
    return dialog.EditSousOperation(isNew, duplicate, op, predefined, line);
}

bool ORVEditorDialogs::EditComptePointage(ORVCompteInterface* compte, CPDate date, double total, long count,
                                          double* amount, ORVCompteListPrefs* prefs)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    return account && group && ORVRunPointageDialog(group, account, date, total, count, amount, prefs);
}

// The unnamed `long` is the count of the declaration; the dialog is given the total alone.
bool ORVEditorDialogs::EditCompteRemise(ORVCompteInterface* compte, long, double total, RemiseChoices* choices)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    return account && group && ORVRunRemiseDialog(group, account, total, choices);
}

bool ORVEditorDialogs::EditCompteGrouper(ORVCompteInterface* compte, long, double, unsigned char* label,
                                         CPDate* date, short* mode)
{
    auto* account = ORVCompteOf(compte);
    // An open group is a condition here, not an argument: it is tested but not passed on. The
    // count and the total go unused.
    return account && ORVCurrentGroup() && ORVRunGrouperDialog(account, label, date, mode);
}

bool ORVEditorDialogs::EditCompteApplyRecord(ORVCompteInterface* compte, ApplyRecord* record)
{
    auto* account = ORVCompteOf(compte);
    return account && ORVCurrentGroup() && ORVRunApplyDialog(account, record);
}

bool ORVEditorDialogs::EditCompteReglement(ORVCompteInterface* compte, long count, double total,
                                           const CPArray_T<ListDataItem>&, ReglementChoices* choices)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    // Only the count and total describe the lines to the dialog; the list itself is not passed.
    return account && group && ORVRunReglementDialog(group, account, count, total, choices);
}

ORVEditorDialogs& ORVGetEditorDialogs()
{
    // A function-local static is built on the first call, and once only even if threads race for
    // it.
    static ORVEditorDialogs dialogs;
    return dialogs;
}
