// Cheque numbering over the account's cheque books ('CHQS').

#include "app/account/document/ORVChequeBooks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVRecordDialogs.h"
#include "app/group/document/ORVMessageLists.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kChequierTermineQuestion = 5;  // "Le chéquier ^1 est terminé, souhaitez-vous ..."
constexpr short kNamesList = 430;
constexpr short kUsedUpNumber = 40;  // "???????"

// The field's first byte is its length, so it holds one character less than its size.
constexpr int kNoChequeLength = sizeof(NoCheque) - 1;      // 7
constexpr int kPrefixLength = sizeof(ChequierPrefix) - 1;  // 6
// Digits a 64-bit value always holds.
constexpr int kMostDigits = std::numeric_limits<std::int64_t>::digits10;

// Id 0 means no book and is refused before the set is asked. After false, `book` may hold nothing
// usable, so the methods below return at once.
bool ReadChequier(CPResourceSet& set, short id, Chequier* book)
{
    return id != 0 && set.ReadResource(id, book, sizeof(Chequier));
}

// The prefix's length as stored, never past its field.
int PrefixLength(const Chequier& book)
{
    return std::min<int>(book.prefix[0], kPrefixLength);
}

// The characters of `no` after the first `skip` ones, as a number: false for
// anything but digits, or for more digits than a 64-bit value holds. No
// characters at all give 0.
bool DigitsValue(const unsigned char* no, int skip, std::int64_t* value)
{
    std::int64_t n = 0;
    int digits = 0;
    // `no[0]` is the length, so the first character after the skipped ones is at skip + 1:
    // "AB00123" with 2 skipped reads "00123" and gives 123.
    for (int i = skip + 1; i <= no[0]; ++i) {
        const unsigned char c = no[i];
        if (c < '0' || c > '9')
            return false;
        // Leading zeros are not counted, so padding cannot use up the 18 digits allowed. The count
        // is tested before the multiplication, so `n` cannot overflow.
        if (n != 0 || c != '0')
            ++digits;
        if (digits > kMostDigits)
            return false;
        n = n * 10 + (c - '0');
    }
    *value = n;
    return true;
}

}  // namespace

// Two steps: find the mode's book, then let the other overload write its next number. `chequierId`
// (may be null) is filled before the second step, so it can be set even when the result is false.
bool ORVChequeBooks::GetNextNoCheque(short modeId, short* chequierId, unsigned char* no, Point* where)
{
    Mode mode;
    if (modeId == 0 || !mStore.GetModes().ReadResource(modeId, &mode, sizeof mode))
        return false;
    short book = mode.chequierID;
    if (book == 0) {
        if (!mode.askForChequier)
            return false;
        unsigned char key[256] = {0};
        short modifiers = 0;
        if (!ORVCompteChooseChequierDialog(&mDialogs, false, &book, key, &modifiers, where))
            return false;
    }
    if (chequierId)
        *chequierId = book;
    return GetNextNoCheque(book, no);
}

// The number is first + next - 1, as `next` is a 1-based place: first 1200 and next 3 give 1202,
// padded to "0001202", and the prefix "AB" then covers the first two characters: "AB01202". The
// stored book is not changed; MarkNoCheque does that.
bool ORVChequeBooks::GetNextNoCheque(short chequierId, unsigned char* no)
{
    Chequier book;
    if (!no || !ReadChequier(mStore.GetChequiers(), chequierId, &book))
        return false;
    const int prefixLength = PrefixLength(book);
    // Computed wide: a first number near the 32-bit limit does not wrap.
    const std::int64_t number = std::int64_t(book.first) + book.next - 1;
    std::string digits = std::to_string(number);
    // A number the characters left after the prefix cannot hold would lose
    // digits under the prefix or the cut: the book counts as used up.
    const bool usedUp = book.next > book.number || number < 0 || int(digits.size()) > kNoChequeLength - prefixLength;
    std::string text;
    if (usedUp) {
        unsigned char marks[256];
        CPStrGet(kNamesList, kUsedUpNumber, marks);
        text.assign(reinterpret_cast<const char*>(marks + 1), marks[0]);
    } else {
        text = std::string(std::size_t(std::max<int>(0, kNoChequeLength - int(digits.size()))), '0') + digits;
    }
    // The prefix is laid over the text, not put in front of it, so the length stays 7. For a real
    // number the digit count was checked above, so only padding zeros are covered.
    for (int i = 0; i < prefixLength && i < int(text.size()); ++i)
        text[std::size_t(i)] = static_cast<char>(book.prefix[i + 1]);
    // Only the marks, whose text comes from a string list, can be longer than the field.
    if (text.size() > std::size_t(kNoChequeLength))
        text.resize(kNoChequeLength);
    no[0] = static_cast<unsigned char>(text.size());
    std::memcpy(no + 1, text.data(), text.size());
    return true;
}

bool ORVChequeBooks::GetNoChequeIndex(short chequierId, unsigned char* no, short* index)
{
    Chequier book;
    if (!no || !ReadChequier(mStore.GetChequiers(), chequierId, &book))
        return false;
    std::int64_t n = 0;
    if (!DigitsValue(no, std::min<int>(PrefixLength(book), no[0]), &n))
        return false;
    // With first 1200 and 25 cheques, 1200 has place 1, 1224 has place 25 and 1225 is out. The
    // 64-bit `first` keeps the sum below from wrapping.
    const std::int64_t first = book.first;
    if (n < first || n >= first + book.number)
        return false;
    if (index)
        *index = static_cast<short>(n - first + 1);
    return true;
}

bool ORVChequeBooks::NoChequeBelongsToChequier(short chequierId, unsigned char* no)
{
    return GetNoChequeIndex(chequierId, no, nullptr);
}

bool ORVChequeBooks::MarkNoCheque(short chequierId, unsigned char* no, bool stayOnIt)
{
    CPResourceSet& set = mStore.GetChequiers();
    Chequier book;
    if (!ReadChequier(set, chequierId, &book))
        return false;
    short index = 0;
    if (!GetNoChequeIndex(chequierId, no, &index))
        return false;
    unsigned char name[256];
    set.GetResourceName(chequierId, name);
    const int next = stayOnIt ? index : index + 1;
    // Place 32767 plus one is 32768, which a short would turn negative; it is cut to 32767
    // instead.
    book.next = static_cast<short>(std::min<int>(next, std::numeric_limits<short>::max()));
    // Past the last cheque: marking the 25th of 25 gives next 26. With `stayOnIt` the place is at
    // most `number`, so the question is not asked.
    if (book.next > book.number) {
        unsigned char question[256];
        CPStrGet(kQuestionsList, kChequierTermineQuestion, question);
        CPStrInsertVar(question, 1, name);
        if (CPYesOrNotDialog(question)) {
            // The user edits copies, so a cancelled editor leaves the marked book to be stored
            // below. An accepted one is stored under the same id, in place of the old book.
            Chequier entered = book;
            unsigned char enteredName[256];
            CPStrCopy(name, enteredName);
            if (set.EditResource(enteredName, &entered, sizeof entered)) {
                book = entered;
                CPStrCopy(enteredName, name);
            }
        }
    }
    set.WriteResource(chequierId, name, &book, sizeof book);
    return true;
}

bool ORVChequeBooks::UpdateChequier(short chequierId, unsigned char* no)
{
    CPResourceSet& set = mStore.GetChequiers();
    Chequier book;
    if (!no || !ReadChequier(set, chequierId, &book))
        return false;
    std::int64_t first = 0;
    // Unlike DigitsValue, this passes over characters other than digits, so "12-34" gives 1234;
    // with no digits the book starts at 0.
    for (int i = std::min<int>(PrefixLength(book), no[0]) + 1; i <= no[0]; ++i)
        if (no[i] >= '0' && no[i] <= '9') {
            first = first * 10 + (no[i] - '0');
            if (first > std::numeric_limits<std::int32_t>::max())
                return false;  // no cheque book starts there
        }
    unsigned char name[256];
    set.GetResourceName(chequierId, name);
    book.first = static_cast<std::int32_t>(first);
    book.next = 2;  // `no` itself is the book's first, already used
    if (!set.EditResource(name, &book, sizeof book))
        return false;
    set.WriteResource(chequierId, name, &book, sizeof book);
    return true;
}

bool ORVChequeBooks::NoChequeIsUsed(unsigned char* no, unsigned int* position, unsigned int exceptPosition)
{
    if (!no || no[0] > kNoChequeLength)
        return false;  // no stored number is that long
    const int length = no[0];
    Operation op;
    unsigned int at = 0;
    // Length and bytes are compared, so "12" and "0000012" are different numbers, and an empty
    // `no` matches the first operation without a number.
    for (bool found = mStore.GetFirstOperation(&op, &at); found; found = mStore.GetNextOperation(&op, &at)) {
        if (exceptPosition != 0 && at == exceptPosition)
            continue;
        if (op.noCheque[0] == length && std::memcmp(op.noCheque + 1, no + 1, std::size_t(length)) == 0) {
            if (position)
                *position = at;
            return true;
        }
    }
    return false;
}
