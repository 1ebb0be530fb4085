#pragma once
// The history of the group's business documents in the address books of
// its third parties: a quote, delivery note or invoice written as an event
// on the customer's linked entries, and a payment received on an invoice
// written after it. Events go through the third parties' address-book link
// (app/business/parties), only after the user agreed to update that
// customer's history in that directory.

#include "framework/core/CPDate.h"

class Facture;
class ORVUserInterface;
struct ORVExternLink;

// Records the document event of `facture` (`document`) and/or the payment
// of `amount` (`payment`; with `settled` the payment clears the invoice) on
// the entries of its customer in the directory the customer is linked to,
// after asking whether to update the customer's history there. True when
// every event asked for was recorded; false, asking nothing, when the
// document has no customer of the group, the customer no directory, or no
// event is asked for; false too when the user declines or a recording
// fails (the payment is then not tried after a failed document event).
bool ORVFactureToAddressBook(ORVUserInterface& group, Facture& facture, bool document, bool payment,
                             bool settled, double amount);

// What records one event on a directory's entries: the address-book
// link's ORVProAddEventToTiersInAddressBook unless replaced.
using ORVAddressBookEventRecorder = bool (*)(ORVExternLink& link, const unsigned char* bookName,
                                             const unsigned char* tiersName, const unsigned char* personID,
                                             const unsigned char* companyID, CPDate date, const unsigned char* type,
                                             const unsigned char* note, double amount);
// Puts `recorder` in place of the link's for a test (null: the link's
// again) and returns the one in place before.
ORVAddressBookEventRecorder ORVSetAddressBookEventRecorderForTesting(ORVAddressBookEventRecorder recorder);
