/*
 * Writes selection criteria into a block, reads them back, and tests single values against a
 * criterion's parameter. The writers encode numbers, dates and texts for the block's
 * CPDataEncoding, wrap them as a single parameter, a list or a range, and hand them to Append. The
 * readers start from a criterion whose head is already read and advance `position` over its
 * content, so the block has to be read in order. ReadRange and ReadItems hold the layout the
 * readers share, and the writers' shapes must stay in step with them. The comparator codes are
 * shared by all kinds of subject; the test functions at the end show what each code means for a
 * type of value.
 */
#include "app/totals/ORVSelectionCriteria.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "app/records/ORVUserInterface.h"
#include "app/totals/ORVAmountTolerance.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Date formulas are kept in fields of this size.
constexpr short kDateTextSize = 32;

// Appends one criterion whose parameter the caller owns.
void Append(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject, bool negative,
            unsigned char comparator, Handle param)
{
    // The stack handle covers the criterion made here; `param` is left to the caller, which keeps
    // it in a CPStackHandle of its own.
    CPStackHandle criteria(
        NewSelectionCriteria(op, subject, negative, CPSelectionComparator(comparator), param, encoding));
    AddCriteriaToSelection(block, encoding, criteria);
}

// A text parameter: the length byte and the characters in the block's set.
Handle NewTextParam(const unsigned char* text, const CPDataEncoding& encoding)
{
    unsigned char converted[256];
    // Works on a copy, because the encoding is done in place and the caller's text must stay as it
    // is.
    std::memcpy(converted, text, std::size_t(text[0]) + 1);
    CPEncodeString(converted, encoding);
    // The size is taken from the length byte after encoding, so it describes the converted text.
    return NewSelectionParam(kCPSelectionText, converted, unsigned(converted[0]) + 1, encoding);
}

template <class T>
Handle NewNumberParam(CPSelectionParamType type, T value, const CPDataEncoding& encoding)
{
    // `value` is a by-value parameter, so encoding it in place does not reach the caller's number.
    value = CPEncodeNumber(value, encoding);
    return NewSelectionParam(type, &value, sizeof value, encoding);
}

// Status and document state: nothing for none or all three kept; one kept
// is selected as itself, two kept as "not the third".
void AddThreeStateCriteria(Handle block, const CPDataEncoding& encoding, short subject, const bool kept[3],
                           const unsigned char values[3])
{
    // For planned and committed kept out of three, count is 2 and negative is true; the loop then
    // picks the one state not kept, value 2, and the criterion reads "not 2". With only planned
    // kept, negative is false and the loop picks value 0.
    const int count = int(kept[0]) + int(kept[1]) + int(kept[2]);
    if (count == 0 || count == 3)
        return;
    const bool negative = count == 2;
    unsigned char value = 0;
    for (int i = 0; i < 3; ++i)
        if (kept[i] != negative)
            value = values[i];
    CPStackHandle param(NewSelectionParam(kORVSelectionEnum, &value, 1, encoding));
    Append(block, encoding, kCPSelectionAnd, subject, negative, kORVCompareEqual, param);
}

bool IsAmountSubject(short subject)
{
    return subject == kORVSubjectMontant || subject == kORVSubjectAbsMontant;
}

// The "at least" / "at most" comparators of a subject.
unsigned char AtLeastComparator(short subject)
{
    // Outside amounts, "at least" is written with the "begins with" code: the integer and date
    // tests read it as greater or equal, while the text test reads it as a prefix match.
    return IsAmountSubject(subject) ? kORVCompareGreaterOrEqual : kORVCompareBeginsWith;
}

// Reads a range criterion's parameter: the choice it stands for, then each
// bound in turn through `bound(param, position, isUpper)`, which reads or
// skips the content. A single value is the lower bound.
template <class Bound>
void ReadRange(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
               short* choice, Bound&& bound)
{
    // A range is recognised by its parameter type, not by its comparator, which the writer sets to
    // kORVCompareNone.
    if (criteria.param.type == kCPSelectionRange) {
        *choice = criteria.negate ? kORVChoiceNotBetween : kORVChoiceBetween;
        CPSelectionRangeHeader header;
        GetSelectionRangeHeader(block, encoding, &header, position);
        // The lower bound comes first, the order in which AddRangeCriteria adds them. `bound` must
        // consume the content of each, or the next GetSelectionParam starts in the wrong place.
        for (bool upper : {false, true}) {
            CPSelectionParam param;
            GetSelectionParam(block, encoding, &param, position);
            bound(param, position, upper);
        }
        return;
    }
    switch (static_cast<unsigned char>(criteria.comparator)) {
        case kORVCompareEqual: *choice = criteria.negate ? kORVChoiceDifferent : kORVChoiceEqual; break;
        // The writer uses "greater" only negated, for "at most" on amounts, so the code alone
        // identifies the choice here and `negate` is not consulted.
        case kORVCompareGreater:
        case kORVCompareEndsWith: *choice = kORVChoiceAtMost; break;
        case kORVCompareGreaterOrEqual:
        case kORVCompareBeginsWith: *choice = kORVChoiceAtLeast; break;
        // An unknown comparator leaves `*choice` as the caller set it, but the value below is
        // still read so that the position moves on.
        default: break;
    }
    bound(criteria.param, position, false);
}

// Walks the items of a list parameter whose head was read (or the single
// parameter itself), each through `item(param, position)`.
template <class Item>
void ReadItems(Handle block, const CPDataEncoding& encoding, const CPSelectionParam& param, int* position, Item&& item)
{
    // The writers store a lone value without a list, so a single parameter is passed on as if it
    // were a list of one.
    if (param.type != kCPSelectionList) {
        item(param, position);
        return;
    }
    CPSelectionListHeader list;
    GetSelectionListHeader(block, encoding, &list, position);
    for (int i = 0; i < list.count; ++i) {
        CPSelectionParam inner;
        GetSelectionParam(block, encoding, &inner, position);
        item(inner, position);
    }
}

// Reads two bytes and decodes them after the read, the reverse of NewNumberParam.
std::int16_t ReadShort(Handle block, const CPDataEncoding& encoding, const CPSelectionParam& param,
                       CPSelectionParamType type, int* position)
{
    std::int16_t value = 0;
    GetSelectionParamContent(block, encoding, param, type, &value, sizeof value, position);
    return CPDecodeNumber(value, encoding);
}

Handle SaveIds(const CPArray_T<short>& ids)
{
    // No ids give a null handle rather than an empty array; AddResListCriteria and
    // AddResNameListCriteria accept null in return.
    if (ids.GetNumItems() == 0)
        return nullptr;
    Handle saved = nullptr;
    ids.SaveToHandle(&saved, kCPArrayLongCount);
    return saved;
}

// Collects record ids from a list or a single parameter. With a set, texts count too and are
// resolved to ids by name; without one, only ids are taken.
Handle ReadIds(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, CPResourceSet* set,
               int* position)
{
    const CPSelectionParam& param = criteria.param;
    if (param.type != kCPSelectionList && param.type != kORVSelectionResID &&
        !(set && param.type == kCPSelectionText)) {
        // A parameter of another kind is still skipped, so that the next criterion is read from
        // the right place.
        JumpSelectionParamContent(block, encoding, param, position);
        return nullptr;
    }
    CPArray_T<short> ids;
    ReadItems(block, encoding, param, position, [&](const CPSelectionParam& item, int* at) {
        if (item.type == kORVSelectionResID) {
            ids.AddItem(ReadShort(block, encoding, item, kORVSelectionResID, at));
        } else if (set && item.type == kCPSelectionText) {
            unsigned char name[256];
            GetSelectionParamString(block, encoding, item, name, sizeof name, at);
            // The empty name stands for id 0, as AddResNameListCriteria writes it. A name the set
            // does not hold is dropped, so the result can be shorter than the list.
            if (name[0] == 0)
                ids.AddItem(0);
            else if (set->ResourceExists(name))
                ids.AddItem(set->GetResourceID(name));
        } else
            JumpSelectionParamContent(block, encoding, item, at);
    });
    return SaveIds(ids);
}

// A date bound as text: empty for no date.
void DateText(CPDate date, unsigned char* text)
{
    if (date == 0)
        text[0] = 0;
    else
        CPDateToStr(date, text);
}

[[noreturn]] void ThrowOutOfRange()
{
    const char message[] = "Valeur hors limites pour un critère de sélection.";
    unsigned char text[256];
    // The length counts the UTF-8 bytes without the closing zero; CPUTF8ToMac then converts the
    // Pascal string for the exception.
    text[0] = static_cast<unsigned char>(sizeof message - 1);
    std::memcpy(text + 1, message, sizeof message - 1);
    throw CPException(CPUTF8ToMac(text));
}

}  // namespace

// --- Writers --------------------------------------------------------------

void AddStatusOpCriteria(Handle block, const CPDataEncoding& encoding, short, bool planned, bool committed,
                         bool reconciled)
{
    const bool kept[3] = {planned, committed, reconciled};
    // The values follow the order of the parameters: 0 planned, 1 committed, 2 reconciled.
    const unsigned char values[3] = {0, 1, 2};
    AddThreeStateCriteria(block, encoding, kORVSubjectStatus, kept, values);
}

void AddEtatFactureCriteria(Handle block, const CPDataEncoding& encoding, short subject, bool first, bool second,
                            bool third)
{
    const bool kept[3] = {first, second, third};
    // These states count from 1, unlike the statuses above, which count from 0.
    const unsigned char values[3] = {1, 2, 3};
    AddThreeStateCriteria(block, encoding, subject, kept, values);
}

void AddEtatDevisFactureCriteria(Handle block, const CPDataEncoding& encoding, short subject, bool first, bool second,
                                 bool third)
{
    AddEtatFactureCriteria(block, encoding, subject, first, second, third);
}

// Writes a text without a separator as one "contains" parameter. With a separator it writes a list
// of words, joined by `listOp`.
void AddStringCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                       const unsigned char* text, CPSelectionListOperator listOp)
{
    if (text[0] == 0)
        return;
    const unsigned char* end = text + 1 + text[0];
    if (std::find(text + 1, end, kORVWordSeparator) == end) {
        CPStackHandle param(NewTextParam(text, encoding));
        Append(block, encoding, op, subject, false, kORVCompareContains, param);
        return;
    }
    CPStackHandle list(NewSelectionList(listOp, encoding));
    unsigned char word[256] = {0};
    // Ends the current word: adds it to the list, then resets its length for the next one.
    auto flush = [&] {
        CPStackHandle item(NewTextParam(word, encoding));
        AddSelectionParamToList(list, encoding, item);
        word[0] = 0;
    };
    for (const unsigned char* c = text + 1; c != end; ++c) {
        // Characters 13 and 3 are dropped, so they do not end up inside a word.
        if (*c == 13 || *c == 3)
            continue;
        // A separator that would leave an empty word is a character of the word.
        if (*c == kORVWordSeparator && word[0] != 0) {
            flush();
            continue;
        }
        // Raises the length byte first and then stores at that index, since the characters of a
        // Pascal string start at 1. A word cannot outgrow the buffer, being no longer than the
        // text.
        word[++word[0]] = *c;
    }
    // A text that ends in a separator has just flushed its last word, and an empty one must not be
    // added. The list still holds at least one word, since the first separator either ends a word
    // or begins one.
    if (word[0] != 0)
        flush();
    Append(block, encoding, op, subject, false, kORVCompareContains, list);
}

// Turns a choice into a criterion. The bounds are `size` bytes each and must already be encoded,
// as they go into the parameters unchanged. `upper` is read only for the two "between" choices.
void AddRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject, short choice,
                      CPSelectionParamType type, const void* lower, const void* upper, unsigned int size)
{
    auto single = [&](unsigned char comparator, bool negative) {
        CPStackHandle param(NewSelectionParam(type, lower, size, encoding));
        Append(block, encoding, op, subject, negative, comparator, param);
    };
    switch (choice) {
        case kORVChoiceEqual: single(kORVCompareEqual, false); break;
        case kORVChoiceDifferent: single(kORVCompareEqual, true); break;
        case kORVChoiceBetween:
        case kORVChoiceNotBetween: {
            // Low is added before high, and ReadRange relies on that order. "Not between" is the
            // same range with the negation set.
            CPStackHandle range(NewSelectionRange(true, encoding));
            CPStackHandle low(NewSelectionParam(type, lower, size, encoding));
            CPStackHandle high(NewSelectionParam(type, upper, size, encoding));
            AddSelectionParamToRange(range, encoding, low);
            AddSelectionParamToRange(range, encoding, high);
            Append(block, encoding, op, subject, choice == kORVChoiceNotBetween, kORVCompareNone, range);
            break;
        }
        case kORVChoiceAtLeast: single(AtLeastComparator(subject), false); break;
        case kORVChoiceAtMost:
            // Amounts: "not greater"; other subjects: "less or equal".
            if (IsAmountSubject(subject))
                single(kORVCompareGreater, true);
            else
                single(kORVCompareEndsWith, false);
            break;
        default: break;  // all, or no choice the masks know
    }
}

void AddShortRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                           short choice, short lower, short upper)
{
    // Both bounds are encoded even if only one is used; the array keeps them alive until
    // AddRangeCriteria has returned.
    const short bounds[2] = {CPEncodeNumber(lower, encoding), CPEncodeNumber(upper, encoding)};
    AddRangeCriteria(block, encoding, op, subject, choice, kORVSelectionShort, &bounds[0], &bounds[1], 2);
}

void AddLongRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                          short choice, std::int64_t lower, std::int64_t upper)
{
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    // Checked before the cast to 32 bits, which would otherwise change the value silently:
    // 2147483648 throws. The upper bound is checked as well when the choice does not use it.
    if (lower < low || lower > high || upper < low || upper > high)
        ThrowOutOfRange();
    const std::int32_t bounds[2] = {CPEncodeNumber(std::int32_t(lower), encoding),
                                    CPEncodeNumber(std::int32_t(upper), encoding)};
    // The integers go out under the 4-byte date type, so a reader has to ask for kCPSelectionDate
    // to get them back.
    AddRangeCriteria(block, encoding, op, subject, choice, kCPSelectionDate, &bounds[0], &bounds[1], 4);
}

void AddStringRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                            short choice, const unsigned char* lower, const unsigned char* upper, short size)
{
    // A field needs at least its length byte and one character, and a Pascal string cannot fill
    // more than 256 bytes.
    if (size < 2 || size > 256)
        ThrowOutOfRange();
    // Builds a field of exactly `size` bytes: length byte, characters, then zeros. For size 32 a
    // text of 40 characters is cut to 31, leaving room for the length byte.
    auto field = [&](const unsigned char* text) {
        std::vector<unsigned char> bytes(std::size_t(size), 0);
        unsigned char converted[256];
        CPStrCopy(text, converted, short(size - 1));
        CPEncodeString(converted, encoding);
        // The length is limited again after encoding, which works on the length byte too; the copy
        // below must not run past the end of `bytes`.
        converted[0] = std::min<unsigned char>(converted[0], static_cast<unsigned char>(size - 1));
        std::memcpy(bytes.data(), converted, std::size_t(converted[0]) + 1);
        return bytes;
    };
    const std::vector<unsigned char> low = field(lower);
    const std::vector<unsigned char> high = field(upper);
    AddRangeCriteria(block, encoding, op, subject, choice, kCPSelectionText, low.data(), high.data(), unsigned(size));
}

void AddDateRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                          short choice, CPDate lower, CPDate upper)
{
    // The date is encoded first and its number second; GetDateRangeCriteria decodes in the
    // opposite order.
    const CPDate bounds[2] = {CPEncodeNumber(CPEncodeDate(lower, encoding), encoding),
                              CPEncodeNumber(CPEncodeDate(upper, encoding), encoding)};
    AddRangeCriteria(block, encoding, op, subject, choice, kCPSelectionDate, &bounds[0], &bounds[1], 4);
}

// Writes real dates in binary form when every bound in use is one, and otherwise all bounds as
// text. A range from a date to a formula is therefore stored as two texts.
void AddDateRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                          short choice, const unsigned char* lower, const unsigned char* upper)
{
    auto asDate = [](const unsigned char* text, CPDate* date) {
        // The validity test comes first, so a formula never reaches CPStrToDate.
        return CPIsValidDateStr(text) && CPStrToDate(text, date, false);
    };
    // A single value writes no upper bound, so only the lower must read.
    const bool withUpper = choice == kORVChoiceBetween || choice == kORVChoiceNotBetween;
    CPDate low = 0;
    CPDate high = 0;
    if (asDate(lower, &low) && (!withUpper || asDate(upper, &high)))
        AddDateRangeCriteria(block, encoding, op, subject, choice, low, high);
    else
        AddStringRangeCriteria(block, encoding, op, subject, choice, lower, upper, kDateTextSize);
}

void AddMontantRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                             short choice, double lower, double upper)
{
    const double bounds[2] = {CPEncodeNumber(lower, encoding), CPEncodeNumber(upper, encoding)};
    AddRangeCriteria(block, encoding, op, subject, choice, kCPSelectionAmount, &bounds[0], &bounds[1], 8);
}

// Maps a choice and a direction onto a comparison of signed amounts in cents. Expense amounts are
// expected to be negative with the lowest first, the form ORVSelMaskDepRecItem::GetMontant
// returns.
void AddMontantAsCompCriteria(Handle block, const CPDataEncoding& encoding, short absSubject, short signedSubject,
                              short choice, short direction, double first, double second)
{
    struct Cents {
        unsigned char bytes[8];
    };
    auto toCents = [&](double amount) {
        const comp value = NumToComp(FrancsToCents(amount));
        Cents cents;
        // The high half goes in before the low half, and the swap for the block's encoding then
        // works on the eight bytes as a whole.
        std::memcpy(cents.bytes, &value.hi, 4);
        std::memcpy(cents.bytes + 4, &value.lo, 4);
        if (CPNeedByteSwapping(encoding))
            EndianComp_Swap(cents.bytes);
        return cents;
    };
    const Cents a = toCents(first);
    const Cents b = toCents(second);
    // Zero closes the ranges that a direction limits on one side, and fills the upper bound where
    // a single value leaves it unread.
    const Cents z = toCents(0);
    auto write = [&](short subject, short written, const Cents& lower, const Cents& upper) {
        AddRangeCriteria(block, encoding, kCPSelectionAnd, subject, written, kCPSelectionCents, lower.bytes,
                         upper.bytes, 8);
    };
    const bool range = choice == kORVChoiceBetween || choice == kORVChoiceNotBetween;
    switch (direction) {
        case kORVDirectionAny:
            // Without a direction the absolute subject is used as long as the amounts in use are
            // not negative, so 50 matches both an expense and a receipt of 50. A negative amount
            // can only be compared with the signed subject.
            if (range)
                write(first >= 0 && second >= 0 ? absSubject : signedSubject, choice, a, b);
            else
                write(first >= 0 ? absSubject : signedSubject, choice, a, z);
            break;
        case kORVDirectionExpenses:
            // Signs reverse the comparison for expenses. "At least 50" spent arrives as -50 and
            // becomes "at most -50"; "at most 50" becomes "between -50 and 0", which keeps
            // receipts out; all expenses become "at most 0".
            if (choice == kORVChoiceAll)
                write(signedSubject, kORVChoiceAtMost, z, b);
            else if (choice == kORVChoiceAtLeast)
                write(signedSubject, kORVChoiceAtMost, a, b);
            else if (choice == kORVChoiceAtMost)
                write(signedSubject, kORVChoiceBetween, a, z);
            else
                write(signedSubject, choice, a, b);
            break;
        case kORVDirectionReceipts:
            // All receipts are "at least 0", and "at most 50" becomes "between 0 and 50", so that
            // expenses do not pass as amounts below 50. The other choices need no change.
            if (choice == kORVChoiceAll)
                write(signedSubject, kORVChoiceAtLeast, z, b);
            else if (choice == kORVChoiceAtMost)
                write(signedSubject, kORVChoiceBetween, z, a);
            else
                write(signedSubject, choice, a, b);
            break;
        default: write(signedSubject, choice, a, b); break;
    }
}

void AddMonthCriteria(Handle block, const CPDataEncoding& encoding, short subject, const bool months[12])
{
    // A full year restricts nothing, so no criterion is added. With no month kept the criterion
    // still goes in, with an empty list.
    if (std::all_of(months, months + 12, [](bool kept) { return kept; }))
        return;
    // A list is used even for one month, because GetMonthCriteria accepts no single parameter.
    CPStackHandle list(NewSelectionList(kCPSelectionListAny, encoding));
    for (short month = 1; month <= 12; ++month) {
        if (!months[month - 1])
            continue;
        CPStackHandle item(NewNumberParam(kORVSelectionShort, month, encoding));
        AddSelectionParamToList(list, encoding, item);
    }
    Append(block, encoding, kCPSelectionAnd, subject, false, kORVCompareEqual, list);
}

void AddResListCriteria(Handle block, const CPDataEncoding& encoding, short subject, Handle ids)
{
    CPArray_T<short> array;
    // A null handle leaves the array empty, and then nothing is added.
    if (ids)
        array.LoadFromHandle(ids);
    const unsigned int count = array.GetNumItems();
    if (count == 0)
        return;
    // ItemAddress counts from 1, hence the index 1 for a single id and the loop that runs up to
    // and including `count`.
    auto item = [&](unsigned int index) {
        return NewNumberParam(kORVSelectionResID, *static_cast<const short*>(array.ItemAddress(index)), encoding);
    };
    if (count == 1) {
        CPStackHandle param(item(1));
        Append(block, encoding, kCPSelectionAnd, subject, false, kORVCompareEqual, param);
        return;
    }
    CPStackHandle list(NewSelectionList(kCPSelectionListAny, encoding));
    for (unsigned int i = 1; i <= count; ++i) {
        CPStackHandle param(item(i));
        AddSelectionParamToList(list, encoding, param);
    }
    Append(block, encoding, kCPSelectionAnd, subject, false, kORVCompareEqual, list);
}

// Stores records by name instead of id, and ReadIds turns the names back into ids with the set it
// is given.
void AddResNameListCriteria(Handle block, const CPDataEncoding& encoding, short subject, CPResourceSet& set, Handle ids)
{
    CPArray_T<short> array;
    if (ids)
        array.LoadFromHandle(ids);
    const unsigned int count = array.GetNumItems();
    if (count == 0)
        return;
    // The name of an id, or false when the set does not hold it.
    auto nameOf = [&](short id, unsigned char* name) {
        // Id 0 is written as an empty name without asking the set.
        if (id == 0) {
            name[0] = 0;
            return true;
        }
        if (!set.ResourceExists(id))
            return false;
        set.GetResourceName(id, name);
        return true;
    };
    unsigned char name[256];
    // A single id that the set no longer holds fails here and falls through to the list below,
    // which then stays empty.
    if (count == 1 && nameOf(*static_cast<const short*>(array.ItemAddress(1)), name)) {
        CPStackHandle param(NewTextParam(name, encoding));
        Append(block, encoding, kCPSelectionAnd, subject, false, kORVCompareEqual, param);
        return;
    }
    // Records no longer held are left out; a list left empty selects nothing.
    CPStackHandle list(NewSelectionList(kCPSelectionListAny, encoding));
    for (unsigned int i = 1; i <= count; ++i) {
        if (!nameOf(*static_cast<const short*>(array.ItemAddress(i)), name))
            continue;
        CPStackHandle param(NewTextParam(name, encoding));
        AddSelectionParamToList(list, encoding, param);
    }
    Append(block, encoding, kCPSelectionAnd, subject, false, kORVCompareEqual, list);
}

void AddBoolCriteria(Handle block, const CPDataEncoding& encoding, short subject, bool yes, bool no)
{
    // Keeping both values restricts nothing, so no criterion is needed. Otherwise the byte is 1
    // when yes is kept and 0 when it is not.
    if (yes && no)
        return;
    const unsigned char value = yes ? 1 : 0;
    CPStackHandle param(NewSelectionParam(kORVSelectionBool, &value, 1, encoding));
    Append(block, encoding, kCPSelectionAnd, subject, false, kORVCompareEqual, param);
}

// Joins a nested criterion by "or". Its parameter is built from the block itself, before the
// criterion is appended, so the criteria it is to carry must have been added earlier.
void AddSousOpCriteria(Handle block, const CPDataEncoding& encoding, bool withSousOperations)
{
    if (!withSousOperations)
        return;
    CPStackHandle param(NewSelectionParam(kORVSelectionBlock, block, encoding));
    Append(block, encoding, kCPSelectionOr, kORVSubjectSousOperations, false, kORVCompareNone, param);
}

// --- Readers --------------------------------------------------------------

void GetStringCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                       unsigned char* text, CPSelectionListOperator* listOp)
{
    // Cleared first, so that a parameter of another kind, or a list without texts, yields an empty
    // string.
    text[0] = 0;
    const CPSelectionParam& param = criteria.param;
    if (param.type == kCPSelectionText) {
        GetSelectionParamString(block, encoding, param, text, 256, position);
        return;
    }
    if (param.type != kCPSelectionList) {
        JumpSelectionParamContent(block, encoding, param, position);
        return;
    }
    if (listOp) {
        // The header is read through a copy of the position, because ReadItems below reads the
        // same header again. For a single text `*listOp` is left untouched.
        int at = *position;
        CPSelectionListHeader list;
        GetSelectionListHeader(block, encoding, &list, &at);
        *listOp = list.op;
    }
    bool first = true;
    ReadItems(block, encoding, param, position, [&](const CPSelectionParam& item, int* at) {
        if (item.type != kCPSelectionText) {
            JumpSelectionParamContent(block, encoding, item, at);
            return;
        }
        unsigned char word[256];
        GetSelectionParamString(block, encoding, item, word, sizeof word, at);
        // The separator goes between words only, so "ab" and "cd" come back in the form
        // AddStringCriteria splits.
        if (!first)
            CPStrConcat(text, kORVWordSeparator);
        CPStrConcat(text, word);
        first = false;
    });
}

// Hands back the content as stored; decoding numbers and dates is up to the caller. With a single
// value `upper` is not written.
void GetRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                      short* choice, CPSelectionParamType type, unsigned int size, void* lower, void* upper)
{
    ReadRange(block, encoding, criteria, position, choice, [&](const CPSelectionParam& param, int* at, bool isUpper) {
        GetSelectionParamContent(block, encoding, param, type, isUpper ? upper : lower, size, at);
    });
}

// Decides for each bound separately whether it is binary or text, and records that in its flag. A
// bound of another type is skipped and leaves its value and its flag alone, so the caller must set
// both beforehand.
void GetRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                      short* choice, CPSelectionParamType type, unsigned int size, short textSize, void* lower,
                      unsigned char* lowerText, bool* lowerIsText, void* upper, unsigned char* upperText,
                      bool* upperIsText)
{
    ReadRange(block, encoding, criteria, position, choice, [&](const CPSelectionParam& param, int* at, bool isUpper) {
        if (param.type == type) {
            GetSelectionParamContent(block, encoding, param, type, isUpper ? upper : lower, size, at);
            *(isUpper ? upperIsText : lowerIsText) = false;
        } else if (param.type == kCPSelectionText) {
            GetSelectionParamString(block, encoding, param, isUpper ? upperText : lowerText, textSize, at);
            *(isUpper ? upperIsText : lowerIsText) = true;
        } else
            JumpSelectionParamContent(block, encoding, param, at);
    });
}

void GetStringRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                            int* position, short* choice, short size, unsigned char* lower, unsigned char* upper)
{
    ReadRange(block, encoding, criteria, position, choice, [&](const CPSelectionParam& param, int* at, bool isUpper) {
        GetSelectionParamString(block, encoding, param, isUpper ? upper : lower, size, at);
    });
}

void GetDateRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                          int* position, short* choice, unsigned char* lower, unsigned char* upper)
{
    // These starting values stand for a bound that is not read, such as the upper one of a single
    // value; it then goes through the date branch below.
    CPDate dates[2] = {0, 0};
    bool isText[2] = {false, false};
    unsigned char texts[2][256] = {{0}, {0}};
    // The whole field the writer keeps a formula in.
    GetRangeCriteria(block, encoding, criteria, position, choice, kCPSelectionDate, 4, kDateTextSize, &dates[0],
                     texts[0], &isText[0], &dates[1], texts[1], &isText[1]);
    unsigned char* out[2] = {lower, upper};
    for (int i = 0; i < 2; ++i) {
        if (isText[i])
            CPStrCopy(texts[i], out[i]);
        else
            DateText(CPDecodeDate(CPDecodeNumber(dates[i], encoding), encoding), out[i]);
    }
}

void GetAbsMontantCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                           int* position, short* choice, short* direction, double* first, double* second)
{
    ReadRange(block, encoding, criteria, position, choice, [&](const CPSelectionParam& param, int* at, bool isUpper) {
        *(isUpper ? second : first) = GetSelectionParamMontant(block, encoding, param, at);
    });
    *direction = kORVDirectionAny;
}

// Reads signed amounts and works out the direction from their signs, which the block does not
// store. `*choice` is tested after the read, so the caller must set it beforehand in case the
// comparator is unknown.
void GetMontantCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                        int* position, short* choice, short* direction, double* first, double* second)
{
    ReadRange(block, encoding, criteria, position, choice, [&](const CPSelectionParam& param, int* at, bool isUpper) {
        *(isUpper ? second : first) = GetSelectionParamMontant(block, encoding, param, at);
    });
    switch (*choice) {
        case kORVChoiceBetween:
        case kORVChoiceNotBetween: {
            // The sign tests below assume that the lower amount is in `first`.
            if (*first > *second)
                std::swap(*first, *second);
            const double a = *first;
            const double b = *second;
            // Two zeros are tested first because the conditions after it would accept them too.
            // "Between 0 and 50" is recognised as the form written for receipts of at most 50, and
            // 50 moves into `first`, where a single bound belongs.
            if (a == 0 && b == 0) {
                *choice = kORVChoiceEqual;
                *direction = kORVDirectionAny;
            } else if (a <= 0 && b == 0) {
                *choice = kORVChoiceAtMost;
                *direction = kORVDirectionExpenses;
            } else if (a == 0 && b >= 0) {
                *choice = kORVChoiceAtMost;
                *direction = kORVDirectionReceipts;
                *first = b;
            } else if (a <= 0 && b <= 0) {
                *direction = kORVDirectionExpenses;
                *first = -b;
                *second = -a;
            } else if (a >= 0 && b >= 0)
                *direction = kORVDirectionReceipts;
            else
                *direction = kORVDirectionAny;
            break;
        }
        case kORVChoiceAtLeast:
            *direction = kORVDirectionReceipts;
            // "At least 0" is how the writer stores all receipts, so it is turned back into that
            // choice.
            if (*first == 0)
                *choice = kORVChoiceAll;
            break;
        case kORVChoiceAtMost:
            // "At most 0" is the form written for all expenses.
            if (*first == 0) {
                *choice = kORVChoiceAll;
                *direction = kORVDirectionExpenses;
            } else
                *direction = kORVDirectionReceipts;
            break;
        default: break;
    }
}

Handle GetResListCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                          int* position)
{
    return ReadIds(block, encoding, criteria, nullptr, position);
}

Handle GetResNameListCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                              CPResourceSet& set, int* position)
{
    return ReadIds(block, encoding, criteria, &set, position);
}

void GetBoolCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                     bool* value)
{
    // Starts at 0, and the type is tested after the read as well, so a parameter that is not a
    // boolean gives false.
    unsigned char byte = 0;
    GetSelectionParamContent(block, encoding, criteria.param, kORVSelectionBool, &byte, 1, position);
    *value = criteria.param.type == kORVSelectionBool && byte != 0;
}

void GetMonthCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                      bool months[12])
{
    // All months are cleared first, so only those found in the list end up true; a parameter that
    // is no list leaves them all false.
    std::fill(months, months + 12, false);
    if (criteria.param.type != kCPSelectionList) {
        JumpSelectionParamContent(block, encoding, criteria.param, position);
        return;
    }
    ReadItems(block, encoding, criteria.param, position, [&](const CPSelectionParam& item, int* at) {
        if (item.type != kORVSelectionShort) {
            JumpSelectionParamContent(block, encoding, item, at);
            return;
        }
        const std::int16_t month = ReadShort(block, encoding, item, kORVSelectionShort, at);
        // The number comes from stored data and becomes an index: month 3 sets months[2], and a
        // value outside 1 to 12 is ignored.
        if (month >= 1 && month <= 12)
            months[month - 1] = true;
    });
}

// --- Comparisons ----------------------------------------------------------

bool ORVSelectionLongTest(std::int64_t value, std::int64_t parameter, unsigned char comparator)
{
    switch (comparator) {
        case kORVCompareEqual: return value == parameter;
        case kORVCompareGreater: return value > parameter;
        case kORVCompareGreaterOrEqual:
        case kORVCompareBeginsWith: return value >= parameter;
        case kORVCompareEndsWith: return value <= parameter;
        default: return false;
    }
}

bool ORVSelectionDateTest(CPDate value, CPDate parameter, unsigned char comparator)
{
    // Reduces the two dates to one signed order, which the cases then compare with 0 under the
    // same codes as the integer test.
    const std::int64_t order = CPCompareDates(value, parameter, false);
    switch (comparator) {
        case kORVCompareEqual: return order == 0;
        case kORVCompareGreater: return order > 0;
        case kORVCompareGreaterOrEqual:
        case kORVCompareBeginsWith: return order >= 0;
        case kORVCompareEndsWith: return order <= 0;
        default: return false;
    }
}

bool ORVSelectionStringTest(const unsigned char* value, const unsigned char* parameter, unsigned char comparator)
{
    switch (comparator) {
        case kORVCompareEqual: return CPStrEqual(value, parameter, false);
        case kORVCompareGreater: return CPStrCompare(value, parameter) > 0;
        case kORVCompareGreaterOrEqual: return CPStrCompare(value, parameter) >= 0;
        case kORVCompareContains: {
            // Spaces are removed from a copy of the word. If nothing is left the test fails, so a
            // blank word does not match every value.
            unsigned char word[256];
            CPStrCopy(parameter, word);
            CPStrRemoveSpaces(word);
            return word[0] != 0 && CPStrFindSubString(value, word, false) > 0;
        }
        case kORVCompareBeginsWith:
        case kORVCompareEndsWith: {
            // A parameter longer than the value cannot match; without this test the start computed
            // for "ends with" would fall below 1.
            if (parameter[0] > value[0])
                return false;
            unsigned char slice[256];
            // Pascal characters count from 1. For a value of 7 characters and a parameter of 3,
            // "ends with" starts at 5 and compares characters 5 to 7.
            const short from = comparator == kORVCompareBeginsWith ? 1 : short(value[0] - parameter[0] + 1);
            CPStrCopy(value, from, slice, parameter[0]);
            return CPStrEqual(slice, parameter, false);
        }
        default: return false;
    }
}

bool ORVSelectionNumTest(double value, double parameter, unsigned char comparator)
{
    // Only the parameter is rounded here; the value is passed on as received.
    return ORVSelectionRoundedNumTest(value, CPArrondi(parameter, ORVSelectionNumDecimals()), comparator);
}
