#pragma once
// An account's cheque books: the editor of one book (dialog description
// 1210), the chooser of one of them, and the editor of a contact at the
// bank (1208).

#include <cstdint>

#include "app/application/ORVRecordDialogs.h"
#include "framework/dialogs/CPDialogTextItems.h"

class ORVCompteStore;
struct ORVCompteBanqueContact;

// The items of description 1210.
enum : short {
    kORVChequierOK = 1,
    kORVChequierCancel = 2,
    kORVChequierName = 4,
    kORVChequierFirst = 6,
    kORVChequierNumber = 8,
    kORVChequierNext = 10,
    kORVChequierPrefix = 12,
};
// The items of description 1208.
enum : short {
    kORVContactName = 4,
    kORVContactFunction = 6,
    kORVContactPhone = 8,
};

// The highest cheque number a book may reach: seven digits.
inline constexpr std::int64_t kORVMaxNoCheque = 9999999;

// A cheque number: written with at least seven digits, "0" in front
// (42 shows as 0000042).
class ORVCompteNoChequieTextItem : public CPDialogMinMaxLongTextItem {
public:
    ORVCompteNoChequieTextItem(CPDialog* dialog, short item, std::int64_t value, std::int64_t minimum,
                               std::int64_t maximum, bool selectAll);
    void SetLong(std::int64_t value) override;
};

// Edits the book and its name. The next cheque must lie in the book, and
// the book's last number within seven digits. True on OK.
bool ORVRunChequierDialog(unsigned char* name, Chequier* record);
// One of the account's books, opened on *chequierID at `position`; the
// cancel button reads "À la saisie" when `atEntry`. True with the chosen
// id written.
bool ORVRunChooseChequierDialog(ORVCompteStore& compte, bool atEntry, short* chequierID, unsigned char* key,
                                short* modifiers, Point* position);
// Edits a contact at the bank; nothing is required. True on OK.
bool ORVCompteContactDialog(ORVCompteBanqueContact* contact);
