#pragma once
// The accounting lines of one account's operations, for the accountant's
// file and the printed journals: the double-entry lines of an export, and
// the lines of an expense and receipt book.
//
// Which operations: with `infos.exportSelection` and a register, the
// operations shown in the register, in its order, whatever their dates;
// otherwise the account's operations of the period [exportFrom, exportUpto],
// both days included.
//
// Lines are appended to the caller's array, which may gather several
// accounts. The lines made for one operation in one pass share a booking
// number that no other line of the array has. Whatever makes the lines
// unfit for the accountant (a VAT rate without accounting number, an entry
// that does not balance, an operation only partly booked, a reconciliation
// not up to date) is written to `report`, one tab-separated record each,
// opening with the account's name; the answer is true when no such record
// was written. What the export completes on its own is written there too
// and leaves the answer true: a category without number booked on the
// default charge or product account, a third party without number on the
// default customers' or suppliers' account without auxiliary account (an
// anomaly when that account has no number), a category or third party
// without number on which nothing is booked, an operation without category
// or third party whose bank line's counterpart goes to the default
// account, a transfer with an account outside the books booked on the
// owner's. Each pass shows a progress dialog that ends at 100. A
// write error of the report stream is the stream's exception, raised to the
// caller.
//
// The lines of an account kept in another currency than its group's
// reference one carry their amounts in the reference currency
// (CPComptaEcriture::montantReference) at their operation's rate: the rate
// its amount was typed at in the reference currency, else the group's.
// For the FEC, whose amounts are the reference ones rounded to the cent, a
// payment whose third parties' and bank's lines, each rounded, leave a cent
// between them books that cent on the exchange losses ("6660000") or gains
// ("7660000"), a line in the reference currency alone: each third party is
// settled at the amount its invoice booked and the bank keeps the amount
// paid.

#include <functional>
#include <string>

#include "framework/accounting/CPComptaEcritures.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"

class CPHandleStream;
class CPTabCrStream;
class ORVCompte;
class ORVCompteList;
struct ORVExportComptableInfos;

// Two passes, each when its setting asks for it: purchases and sales
// (`exportAchatVente`), each operation an invoice-like entry of third party
// against charge or product and VAT; then bank (`exportBanque`), each
// reconciled operation a payment of bank against third party. A transfer
// of no third party, purchase or sale, on either side (the operation that
// names its target, or the one it made in the other account), is booked
// against the group's internal-transfers account instead, where both sides
// clear (ORVVirementsInternesInfos, "5800000" without a stored one), when
// its other side is in the books (an account of the group taking part in
// what the export takes); otherwise against the owner's account
// ("1080000"). An operation
// whose category is booked without third party, reconciled and without
// split lines, is booked once, straight from charge or product to bank,
// when both passes would take it.
// For the accountant's file (this form and the next), in the FEC format,
// whose every line has a label: the lines of an operation without label
// take the name of its category, else of its third party, else its piece,
// else the account's name, and the report tells it once for the operation.
bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 CPArray_T<CPComptaEcriture>& ecritures, CPTabCrStream& report);
// The same lines appended to a compact holder, as an export gathers them.
bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 CPComptaEcritures& ecritures, CPTabCrStream& report);

// What an export refused for its anomalies can tell the user to mend at
// once: the earliest operation of the period that the bank journal could
// not take because it is not reconciled (its account's name, date, label
// and amount), how many such operations there were, and whether any other
// anomaly was met, one that neither reconciling them nor leaving the bank
// journal out mends. Gathered over every call given it.
struct ORVExportUnreconciled {
    unsigned int count = 0;
    unsigned char compte[256] = {0};
    CPDate date = 0;
    unsigned char libelle[256] = {0};
    double montant = 0;
    bool otherAnomalies = false;
};
bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 CPComptaEcritures& ecritures, CPTabCrStream& report,
                                 ORVExportUnreconciled& unreconciled);
// The same lines handed to `each` one at a time as they are made, in the
// order the array receives them (labelled as the operations are), and none
// kept: for a reader that takes
// what it needs of each line (the printed journals, ledger and trial
// balance). The line handed over lives until `each` returns; the bookings
// of one call are counted from 1.
using ORVEcritureSink = std::function<void(const CPComptaEcriture&)>;
bool ORVExportComptableEcritures(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                 const ORVEcritureSink& each, CPTabCrStream& report);

// One book line per operation and per split line of an expense or receipt
// category, each with its own bank account and reconciliation; nothing,
// and no dialog, without `exportAchatVente`. In the FEC (liberal) format a
// line without label is named as the FEC's entries are.
bool ORVExportComptableDepensesRecettes(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                        CPArray_T<CPComptaDepenseRecette>& lignes, CPTabCrStream& report);

// The same book lines as three accounting lines each: the bank account with
// the amounts and the rate, then the third party and the charge or product
// without amounts. The output is replaced only when nothing was reported;
// otherwise it is left as it was.
bool ORVExportComptableDepensesRecettes(ORVCompte& compte, ORVCompteList* list, const ORVExportComptableInfos& infos,
                                        CPArray_T<CPComptaDepRecEcriture>& ecritures, CPTabCrStream& report);

// The report as a text file of the desktop's, for the user to read in any
// editor: a record a line, each line ended by LF, the Mac Roman text in
// UTF-8.
std::string ORVExportReportText(CPHandleStream& report);
