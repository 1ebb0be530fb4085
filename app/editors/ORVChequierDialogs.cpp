/*
 * Builds each dialog's items from the caller's data and copies the fields back only on OK, so a
 * cancel leaves that data as it was. The cheque book editor has three numbers that depend on one
 * another: the count's limit is worked out again from the first number before each wait, the next
 * number is corrected when the first is left, and OK checks all three together. The record keeps
 * the next cheque as a rank within the book, while the dialog shows the cheque's own number.
 */
#include "app/editors/ORVChequierDialogs.h"

#include <algorithm>
#include <cstdio>

#include "app/account/document/ORVCompteStore.h"
#include "app/editors/ORVEditorSupport.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kChequierDialogID = 1210;
constexpr short kContactDialogID = 1208;
constexpr short kChequierOK = 1;
constexpr short kChequierCancel = 2;
constexpr short kMaxCheques = 32000;
constexpr short kChequierTexts = 353;
constexpr short kOutOfBookEntry = 13;
constexpr short kChooseChequierEntry = 30;
constexpr short kAtEntryList = 375;
constexpr short kAtEntryEntry = 40;
constexpr int kNoChequeDigits = 7;

// The largest count of cheques a book starting at `first` may hold.
std::int64_t MaxChequesFrom(std::int64_t first)
{
    // From 9999990 only 10 cheques are left (9999999 - 9999990 + 1); from 1 the cap of 32000
    // applies, which still fits the record's short. The floor of 1 keeps the range usable whatever
    // is typed as the first number.
    return std::clamp<std::int64_t>(kORVMaxNoCheque - first + 1, 1, kMaxCheques);
}

bool InBook(std::int64_t next, std::int64_t first, std::int64_t count)
{
    // Both ends belong to the book: 25 cheques from 101 run to 125, so 126 is outside.
    return next >= first && next <= first + count - 1;
}

}  // namespace

ORVCompteNoChequieTextItem::ORVCompteNoChequieTextItem(CPDialog* dialog, short item, std::int64_t value,
                                                       std::int64_t minimum, std::int64_t maximum, bool selectAll)
    : CPDialogMinMaxLongTextItem(dialog, item, value, minimum, maximum, selectAll)
{
    // Virtual calls made while the base is being constructed do not reach this override, so the
    // padded text has to be set here, and the selection is made after it.
    ORVCompteNoChequieTextItem::SetLong(value);
    if (selectAll)
        SelectAllText();
}

void ORVCompteNoChequieTextItem::SetLong(std::int64_t value)
{
    char digits[32];
    // The width is a minimum, so a number of more than seven digits is written whole and not cut.
    std::snprintf(digits, sizeof digits, "%0*lld", kNoChequeDigits, static_cast<long long>(value));
    unsigned char text[256];
    SetText(CPStrCopy(CPString(digits), text));
}

bool ORVRunChequierDialog(unsigned char* name, Chequier* record)
{
    CPDialog dialog(kChequierDialogID, nullptr, nullptr, kChequierOK, kChequierCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVChequierName, name, true, true, 255);
    ORVCompteNoChequieTextItem first(&dialog, kORVChequierFirst, record->first, 0, kORVMaxNoCheque, false);
    CPDialogMinMaxLongTextItem number(&dialog, kORVChequierNumber, record->number, 1, kMaxCheques, false);
    // Rank to number: with first 101 and a stored rank of 5 the field shows 105. The sum is made
    // in 64 bits so that it cannot overflow the 32-bit first number.
    ORVCompteNoChequieTextItem next(&dialog, kORVChequierNext,
                                    static_cast<std::int64_t>(record->first) + record->next - 1, 0, kORVMaxNoCheque,
                                    false);
    CPDialogTextItem prefix(&dialog, kORVChequierPrefix, record->prefix, false, sizeof(ChequierPrefix) - 1);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();

    short previous = 0;
    for (;;) {
        // The book's last number stays within seven digits.
        number.SetLimits(1, MaxChequesFrom(first.GetLong()));
        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        // The item the user has just moved away from, or 0 while hits stay on the same item, so a
        // number is not rewritten under the user's typing.
        const short left = previous != hit ? previous : short{0};
        previous = hit;
        if (left == kORVChequierFirst) {
            // Reads the typed number and writes it back padded, so 42 turns into 0000042.
            first.SetLong(first.GetLong());
            const std::int64_t from = first.GetLong();
            // Changing the first number from 101 to 201 leaves a next number of 105 outside the
            // book, so it restarts at 201. A next number still inside the book is kept.
            if ((from != 0 && next.GetLong() == 0) || !InBook(next.GetLong(), from, number.GetLong()))
                next.SetLong(from);
        } else if (left == kORVChequierNext) {
            next.SetLong(next.GetLong());
        }
        if (hit == kChequierOK) {
            // The first number may have been typed since the limits were set at the top of the
            // loop, so they are renewed before the validity check relies on them.
            number.SetLimits(1, MaxChequesFrom(first.GetLong()));
            if (!dialog.IsValidDialog())
                continue;
            // The limits test each field alone. This test covers their relation, for example a
            // count reduced below the next cheque's rank, which nothing corrects earlier.
            if (!InBook(next.GetLong(), first.GetLong(), number.GetLong())) {
                CPAlertDialog(kChequierTexts, kOutOfBookEntry);
                next.SelectAllText();
                continue;
            }
            unsigned char text[256];
            CPStrCopy(nameItem.GetText(text), name, 255);
            record->first = static_cast<std::int32_t>(first.GetLong());
            record->number = static_cast<short>(number.GetLong());
            // Number back to rank: 105 - 101 + 1 = 5. The check above has put it between 1 and the
            // count, so it fits a short.
            record->next = static_cast<short>(next.GetLong() - first.GetLong() + 1);
            CPStrCopy(prefix.GetText(text), record->prefix, sizeof(ChequierPrefix) - 1);
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}

bool ORVRunChooseChequierDialog(ORVCompteStore& compte, bool atEntry, short* chequierID, unsigned char* key,
                                short* modifiers, Point* position)
{
    unsigned char title[256];
    unsigned char cancel[256];
    CPStrGet(kChequierTexts, kChooseChequierEntry, title);
    // The text is loaded only when it is used; otherwise the chooser is given null in its place.
    if (atEntry)
        CPStrGet(kAtEntryList, kAtEntryEntry, cancel);
    unsigned char noKey = 0;
    short noModifiers = 0;
    // The chooser works on a local ID, so the caller's value stays as it was on cancel. In the
    // same way the two locals above take the place of a null `key` or `modifiers`.
    short id = *chequierID;
    CPChooseResourceSetDialog chooser(title, atEntry ? cancel : nullptr, &compte.GetChequiers(), false, nullptr, false);
    if (!chooser.ChooseOneItem(&id, key ? key : &noKey, modifiers ? modifiers : &noModifiers, position))
        return false;
    *chequierID = id;
    return true;
}

bool ORVCompteContactDialog(ORVCompteBanqueContact* contact)
{
    CPDialog dialog(kContactDialogID, nullptr, nullptr, kChequierOK, kChequierCancel, 0, 0, 0);
    CPDialogTextItem name(&dialog, kORVContactName, contact->Name, false, sizeof contact->Name - 1);
    CPDialogTextItem function(&dialog, kORVContactFunction, contact->Function, true, sizeof contact->Function - 1);
    CPDialogTextItem phone(&dialog, kORVContactPhone, contact->Phone, false, sizeof contact->Phone - 1);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    // The loop is handed the write-back as a lambda that refers to the items and the contact, so
    // both must outlive the call.
    return ORVRunEditorLoop(dialog, nullptr, [&] {
        unsigned char text[256];
        CPStrCopy(function.GetText(text), contact->Function, sizeof contact->Function - 1);
        CPStrCopy(name.GetText(text), contact->Name, sizeof contact->Name - 1);
        CPStrCopy(phone.GetText(text), contact->Phone, sizeof contact->Phone - 1);
    });
}
