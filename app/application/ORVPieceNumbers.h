#pragma once
// The piece-number update for accounts written by older versions, where
// users typed the accounting piece number at the head of the label
// ("FA 2003 - Loyer") or in the cheque-number field: it moves the number
// into the operation's own piece-number field.

struct Operation;
class ORVUserInterface;

// What the update asks of an account: its operations in the account's
// order, and the storing of one changed operation. The account document
// implements it.
class ORVCompteOperations {
public:
    virtual ~ORVCompteOperations() = default;
    // Each call fills the record and its id; false after the last (and for
    // an account without operations).
    virtual bool GetFirstOperation(Operation* out, unsigned int* id) = 0;
    virtual bool GetNextOperation(Operation* out, unsigned int* id) = 0;
    // Replaces the stored operation of that id, with the account's rules
    // and messages of a modification; a storage failure throws.
    virtual void ModifyOperation(unsigned int id, Operation& operation) = 0;
};

// For each operation, in the account's order:
// 1. a label whose first "-" is among its first 12 characters, and whose
//    text before it (spaces around removed) is longer than 3 characters
//    and ends with three digits, gives that text as piece number and keeps
//    what follows the "-" (spaces around removed) as label; a cheque number
//    that ends that text is cleared;
// 2. a cheque number still there that an invoice of the group bears
//    becomes the piece number, for a receipt or an operation linked to an
//    invoice;
// 3. a changed operation is stored back.
// Texts compare exactly (case and accents count). The closing alert shows
// whether or not anything changed. A failure of the account's storage or
// of the group ends the pass: it is reported instead of the closing alert,
// and the operations stored before it keep their change.
void ORVUpdateNoPiece(ORVUserInterface& group, ORVCompteOperations& account);
