#pragma once
// The booking of a business document of the group (quote, delivery note,
// invoice or credit note) into a member account: one operation carrying
// the largest pair of category and VAT rate of the document's lines, one
// split line for each other pair, the whole amount booked on the operation.
// The same booking serves the payment of an invoice, in full or in part:
// what was paid before comes off the largest pairs first, and a part
// payment keeps only as much of the pairs as the amount covers.

#include "app/records/ORVRecordLayout.h"

class Facture;
class ORVCompte;
class ORVUserPreferences;

// Books `facture` of `group` into `compte` with `status`: with `payment`
// the operation takes the invoice's payment mode, with `partial` it books
// `amount` (signed as the invoice's total) rather than the balance. Gives
// the operation's data id in `operation` and answers true once booked. The
// account's refusals (its lock date, a split line it cannot add) are
// thrown; the booking is then undone, so no half-booked operation stays.
bool ORVFactureToOperation(ORVUserPreferences& group, Facture& facture, ORVCompte& compte, unsigned* operation,
                           OpStatus status, bool payment, bool partial, double amount);

// The voucher number of a document number: its last 12 characters.
unsigned char* ORVNoPieceFromNumero(const unsigned char* numero, unsigned char* noPiece);
