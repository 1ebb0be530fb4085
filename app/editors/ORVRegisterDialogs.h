#pragma once
// The modal dialogs through which the register's list actions ask their
// values before they change the selected operations: reconciling, cheque
// deposits, grouping, applying values to several lines and settling. Each
// writes its answers through its arguments and answers true on OK; none
// changes an operation. All open at the group's saved operation-dialog
// position and save their last position there, whatever the outcome.

#include "app/application/ORVRecordDialogs.h"
#include "app/editors/ORVEditorSupport.h"

class ORVCompte;
class ORVUserPreferences;

// Reconciliation of `count` operations totalling `total`, `date` proposed.
// On OK: `amount` gets the amount typed (its sign the total's), and the
// register's reconciliation settings (`prefs`, and the account's open
// register when there is one) get the date, the statement and both boxes.
bool ORVRunPointageDialog(ORVUserPreferences* group, ORVCompte* compte, CPDate date, double total, long count,
                          double* amount, ORVCompteListPrefs* prefs);

// A cheque deposit totalling `total`: its number and options. The grouping
// choice is never offered, so `group` always comes back false.
bool ORVRunRemiseDialog(ORVUserPreferences* group, ORVCompte* compte, double total,
                        ORVRecordDialogs::RemiseChoices* choices);

// The label (at most 99 characters), date and mode of the operation that
// groups the selected ones; the label is the dialog's title.
bool ORVRunGrouperDialog(ORVCompte* compte, unsigned char* label, CPDate* date, short* mode);

// The values to set on several selected lines: every box starts unticked,
// the values shared by all the lines are shown. On OK each flag of `record`
// is its box and each value the item's.
bool ORVRunApplyDialog(ORVCompte* compte, ApplyRecord* record);

// Settling `count` operations totalling `total`: the payment date (kept in
// the register when asked), the mode (in: the first operation's), the cheque
// number, the amount paid and the down-payment choice (one operation), and
// the estimated pointing date the settled operations take (`date`). The
// payment-file and e-mail boxes stay disabled.
bool ORVRunReglementDialog(ORVUserPreferences* group, ORVCompte* compte, long count, double total,
                           ORVRecordDialogs::ReglementChoices* choices);
