#pragma once
// The cheque numbering of one account over its cheque books ('CHQS'). A
// cheque number is the book's prefix followed by digits (at most 7
// characters). None of these reports an error: a book or mode that does not
// exist gives false and changes nothing.

struct Point;
class ORVCompteInterface;
class ORVCompteStore;

class ORVChequeBooks {
public:
    // Neither is owned; `dialogs` is the account as the record dialogs see it
    // (the book chooser lists its books).
    ORVChequeBooks(ORVCompteStore& store, ORVCompteInterface& dialogs) : mStore(store), mDialogs(dialogs) {}
    ORVChequeBooks(const ORVChequeBooks&) = delete;
    ORVChequeBooks& operator=(const ORVChequeBooks&) = delete;

    // The next number of the book that payment mode `modeId` uses; a mode
    // without a book that asks for one lets the user choose it (a cancel
    // gives false). The stored mode is not changed.
    bool GetNextNoCheque(short modeId, short* chequierId, unsigned char* no, Point* where);
    // The next number of a book. A used-up book, or one whose next number
    // has more digits than the characters left after the prefix, gives
    // "???????" under the prefix.
    bool GetNextNoCheque(short chequierId, unsigned char* no);
    // Moves the book's next cheque just past `no` (onto it with `stayOnIt`),
    // even backwards; when that uses the book up, offers to enter a new one.
    // False, asking nothing, when `no` is not in the book.
    bool MarkNoCheque(short chequierId, unsigned char* no, bool stayOnIt);
    // Whether the digits after the prefix's length (the prefix characters
    // are not compared) are a number of the book; `index` (may be null)
    // gets its 1-based place.
    bool GetNoChequeIndex(short chequierId, unsigned char* no, short* index);
    bool NoChequeBelongsToChequier(short chequierId, unsigned char* no);
    // Restarts the book at `no` (which counts as used) through the book's
    // editor; a cancel leaves the stored book as it was.
    bool UpdateChequier(short chequierId, unsigned char* no);
    // Whether an operation other than the one at `exceptPosition` (0: none)
    // carries exactly `no`; `position` (may be null) gets the first one's.
    bool NoChequeIsUsed(unsigned char* no, unsigned int* position, unsigned int exceptPosition);

private:
    ORVCompteStore& mStore;
    ORVCompteInterface& mDialogs;
};
