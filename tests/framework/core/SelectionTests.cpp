/*
 * Builds selection blocks, byte strings made of a header and a chain of criteria, then reads,
 * evaluates, edits and damages them. The helpers work from the inside out: a parameter goes into a
 * list, a range or a criterion, and criteria go into a selection. Apply reads the header and runs
 * the evaluation with Callback, which records the questions it gets, so a test can check the
 * result and also what was skipped. One offset walks through the block: a read leaves it after the
 * bytes it consumed, and the next read relies on that.
 */
#include "framework/core/CPSelection.h"

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "system/Calendar.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Bytes of a handle, and a handle that is disposed at the end of the scope.
std::vector<unsigned char> BytesOf(Handle h)
{
    return std::vector<unsigned char>(*h, *h + CPGetHandleSize(h));
}

// Disposes its handle when the scope ends, and converts to a plain Handle for the calls that want
// one. Keep it a local that is not copied, as two copies would both dispose the same handle.
struct Owned {
    Handle h;
    explicit Owned(Handle handle) : h(handle) {}
    ~Owned() { CPDisposeHandle(h); }
    operator Handle() const { return h; }
};

// Parameters whose content the tests write in the block's order.
Handle CentsParam(int64_t cents, const CPDataEncoding& e)
{
    // The high half comes first in both byte orders; the encoding decides just the bytes inside
    // each half. On a little-endian machine 1999, or 0x7CF, becomes 00 00 00 00 CF 07 00 00 for a
    // little-endian block and 00 00 00 00 00 00 07 CF for a big-endian one.
    int32_t halves[2] = {static_cast<int32_t>(cents >> 32), static_cast<int32_t>(cents & 0xFFFFFFFF)};
    if (e.fIntegerEncoding == kCPBigEndianIntegers) {
        halves[0] = CPByteSwap(halves[0]);
        halves[1] = CPByteSwap(halves[1]);
    }
    return NewSelectionParam(kCPSelectionCents, halves, sizeof halves, e);
}

Handle TextParam(const std::string& text, const CPDataEncoding& e)
{
    // The content is a length byte followed by the characters, hence the size plus one: "abc"
    // takes 4 bytes.
    PStr p(text);
    return NewSelectionParam(kCPSelectionText, p.bytes, static_cast<unsigned>(text.size() + 1), e);
}

// A one-byte opaque parameter: the callback succeeds when it is 1.
constexpr CPSelectionParamType kAnswer = static_cast<CPSelectionParamType>(20);
Handle AnswerParam(bool answer, const CPDataEncoding& e)
{
    // One byte of content after a 6-byte parameter header makes 7 bytes in all, a size the
    // expected offsets below build on.
    const unsigned char byte = answer ? 1 : 0;
    return NewSelectionParam(kAnswer, &byte, 1, e);
}

// Takes over `param`.
Handle Criteria(CPSelectionOperator op, short property, Handle param, const CPDataEncoding& e, bool negate = false,
                CPSelectionComparator comparator = static_cast<CPSelectionComparator>(0))
{
    // The parameter is disposed on return, so the criterion has to hold its own copy of the bytes.
    Owned owned(param);
    return NewSelectionCriteria(op, property, negate, comparator, owned, e);
}

// Appends the criteria in the order given and disposes each one once it is added. The returned
// block belongs to the caller.
Handle Selection(std::initializer_list<Handle> criteria, const CPDataEncoding& e)
{
    Handle selection = NewSelection(e);
    for (Handle c : criteria) {
        Owned owned(c);
        AddCriteriaToSelection(selection, e, owned);
    }
    return selection;
}

// What the callback was asked, in order.
struct Call {
    short property;
    // In a range this is 0 for the first bound and 1 for the second, whatever the criterion's own
    // negate says.
    unsigned char flag;
    int comparator;
    int type;
    bool operator==(const Call&) const = default;
};

struct Record {
    double amount = 0;
};

// Answers: kAnswer, its byte (negated by the flag); amounts, the record's
// amount compared with comparators 0 (equal, negated by the flag), 2 (not
// below) or 3 (not above).
bool Callback(void* object, void* context, Handle selection, const CPDataEncoding& e, short property,
              unsigned char flag, CPSelectionComparator comparator, CPSelectionParam* param, int* offset)
{
    static_cast<std::vector<Call>*>(context)->push_back({property, flag, comparator, param->type});
    if (param->type == kAnswer) {
        unsigned char byte = 0;
        GetSelectionParamContent(selection, e, *param, kAnswer, &byte, 1, offset);
        // The flag inverts the answer: byte 1 with flag 1 gives false, byte 0 with flag 1 gives
        // true.
        return (byte == 1) != (flag != 0);
    }
    const double amount = GetSelectionParamMontant(selection, e, *param, offset);
    const double mine = static_cast<Record*>(object)->amount;
    // The flag is ignored for comparators 2 and 3. A range passes 1 with its second bound, and
    // inverting there would make 15 fail against an upper bound of 20.
    if (comparator == 2)
        return mine >= amount;
    if (comparator == 3)
        return mine <= amount;
    return (mine == amount) != (flag != 0);
}

bool Apply(Handle selection, const CPDataEncoding& e, std::vector<Call>& calls, double amount = 0)
{
    Record record{amount};
    CPSelection header;
    // Starting from -1 shows that GetSelection sets the offset and does not add to it. The
    // expected 4 is the size of the header, where the first criterion begins.
    int offset = -1;
    EXPECT_TRUE(GetSelection(selection, e, &header, &offset));
    EXPECT_EQ(offset, 4);
    return ApplySelection(&record, &calls, selection, e, header, offset, Callback);
}

const CPMacIntelEncoding kLittle;
const CPMacPowerPCEncoding kBig;
const CPDataEncoding* const kBothOrders[] = {&kLittle, &kBig};

TEST(Selection, AnEmptySelectionIsItsHeaderAndSelectsEverything)
{
    for (const CPDataEncoding* e : kBothOrders) {
        Owned selection(NewSelection(*e));
        EXPECT_EQ(BytesOf(selection), (std::vector<unsigned char>{0, 0, 0, 0}));
        std::vector<Call> calls;
        EXPECT_TRUE(Apply(selection, *e, calls));
        EXPECT_TRUE(calls.empty());
        // Starts as true so that the false expected below must have been written by the call.
        bool flag = true;
        EXPECT_TRUE(IsValidSelection(selection, *e, &flag));
        EXPECT_FALSE(flag);
    }
    CPSelection header;
    int offset = 0;
    bool flag;
    // A null handle is refused; it does not count as an empty selection that lets everything
    // through.
    EXPECT_FALSE(GetSelection(nullptr, kLittle, &header, &offset));
    EXPECT_FALSE(IsValidSelection(nullptr, kLittle, &flag));
}

TEST(Selection, ABigEndianBlockStoresHighBytesFirstAndReadsBackTheSame)
{
    // The list stays a plain Handle because Criteria takes it over below. The item is only copied
    // into the list, so it remains owned here.
    Handle list = NewSelectionList(kCPSelectionListAny, kBig);
    Owned item(CentsParam(1999, kBig));
    AddSelectionParamToList(list, kBig, item);
    Owned selection(Selection(
        {Criteria(kCPSelectionAnd, 0x0102, list, kBig, true), Criteria(kCPSelectionOr, -2, CentsParam(5, kBig), kBig)},
        kBig));

    const std::vector<unsigned char> bytes = BytesOf(selection);
    // A criterion is a 6-byte head, a 6-byte parameter header and its content. The list's 18 bytes
    // are its own 4-byte header and one 14-byte cents parameter, so the second criterion starts at
    // 4 + 12 + 18 = 34 and the whole block has 54 bytes.
    const std::vector<unsigned char> expected = {
        0, 0, 0,    2,                                          // header: two criteria
        0, 0, 0x01, 0x02, 1, 0,                                 // and, property 0x0102, negated
        0, 1, 0,    0,    0, 18,                                // a list of 18 bytes
        0, 1, 0,    1,                                          // any, one item
        0, 8, 0,    0,    0, 8,  0, 0, 0, 0, 0, 0, 0x07, 0xCF,  // 1999 cents
        0, 1, 0xFF, 0xFE, 0, 0,                                 // or, property -2
        0, 8, 0,    0,    0, 8,  0, 0, 0, 0, 0, 0, 0,    5,
    };
    EXPECT_EQ(bytes, expected);

    bool unused;
    EXPECT_TRUE(IsValidSelection(selection, kBig, &unused));
    CPSelection header;
    int offset = 0;
    ASSERT_TRUE(GetSelection(selection, kBig, &header, &offset));
    EXPECT_EQ(header.count, 2);
    CPSelectionCriteria criteria;
    // The reads must follow the order of the block: criterion, list header, item header, item
    // content. They start at offsets 4, 16, 20 and 26, each taking up where the one before
    // stopped.
    GetSelectionCriteria(selection, kBig, &criteria, &offset);
    EXPECT_EQ(criteria.property, 0x0102);
    EXPECT_EQ(criteria.negate, 1);
    EXPECT_EQ(criteria.param.type, kCPSelectionList);
    EXPECT_EQ(criteria.param.size, 18u);
    CPSelectionListHeader listHeader;
    GetSelectionListHeader(selection, kBig, &listHeader, &offset);
    EXPECT_EQ(listHeader.count, 1);
    CPSelectionParam param;
    GetSelectionParam(selection, kBig, &param, &offset);
    EXPECT_EQ(GetSelectionParamMontant(selection, kBig, param, &offset), 19.99);
    EXPECT_TRUE(FindSelectionCriteria(selection, kBig, -2, &criteria, &offset));
    // A search leaves the offset at the content of the criterion it found, not at its head: 34 +
    // 12.
    EXPECT_EQ(offset, 46);

    // The same selection in the little-endian order decides the same.
    Handle list2 = NewSelectionList(kCPSelectionListAny, kLittle);
    Owned item2(CentsParam(1999, kLittle));
    AddSelectionParamToList(list2, kLittle, item2);
    Owned little(Selection({Criteria(kCPSelectionAnd, 0x0102, list2, kLittle, true),
                            Criteria(kCPSelectionOr, -2, CentsParam(5, kLittle), kLittle)},
                           kLittle));
    EXPECT_EQ(BytesOf(little).size(), bytes.size());
    // The amounts match the list's item, then the 5 cents of the second criterion, then neither.
    // Comparing the recorded calls as well shows that both orders ask the same questions, not just
    // that they agree on the result.
    for (double amount : {19.99, 0.05, 3.0}) {
        std::vector<Call> a, b;
        EXPECT_EQ(Apply(selection, kBig, a, amount), Apply(little, kLittle, b, amount)) << amount;
        EXPECT_EQ(a, b);
    }
}

TEST(Selection, CriteriaCombineFromLeftToRightAndSkipWhatIsDecided)
{
    struct Case {
        std::vector<std::pair<CPSelectionOperator, bool>> criteria;
        bool result;
        std::size_t calls;
    };
    // The eighth row tells left-to-right from precedence: (true or true) and false is false, while
    // binding "and" first would give true. The second row shows that a leading "or" is still
    // asked. In the last row the operator is unknown: its criterion is asked, yet its true answer
    // does not make the result true.
    const Case cases[] = {
        {{{kCPSelectionAnd, true}, {kCPSelectionOr, false}}, true, 1},  // or after true: never asked
        {{{kCPSelectionOr, false}, {kCPSelectionOr, true}}, true, 2},
        {{{kCPSelectionAnd, false}, {kCPSelectionAnd, true}}, false, 1},
        {{{kCPSelectionAnd, true}, {kCPSelectionAndNot, true}}, false, 2},
        {{{kCPSelectionAnd, true}, {kCPSelectionAndNot, false}}, true, 2},
        {{{kCPSelectionAndNot, true}}, false, 1},  // a first and-not negates
        {{{kCPSelectionAndNot, false}}, true, 1},
        {{{kCPSelectionAnd, true}, {kCPSelectionOr, true}, {kCPSelectionAnd, false}}, false, 2},
        {{{kCPSelectionAnd, false}, {kCPSelectionOr, true}, {kCPSelectionAnd, true}}, true, 3},  // no precedence
        {{{kCPSelectionAnd, false}, {static_cast<CPSelectionOperator>(7), true}}, false, 2},
    };
    for (const Case& c : cases) {
        Owned selection(NewSelection(kLittle));
        short property = 1;
        for (auto [op, answer] : c.criteria) {
            Owned criteria(Criteria(op, property++, AnswerParam(answer, kLittle), kLittle));
            AddCriteriaToSelection(selection, kLittle, criteria);
        }
        std::vector<Call> calls;
        // The pointer difference prints the row, counted from zero, when a case fails.
        EXPECT_EQ(Apply(selection, kLittle, calls), c.result) << &c - cases;
        EXPECT_EQ(calls.size(), c.calls) << &c - cases;
    }
}

TEST(Selection, ListsStopAtTheAnswerTheyWaitFor)
{
    struct Case {
        CPSelectionListOperator op;
        std::vector<bool> answers;
        bool result;
        std::size_t calls;
    };
    // "Any" stops at the first true and "all" at the first false. With no items nothing is asked,
    // and "all" gives true while "any" gives false.
    const Case cases[] = {
        {kCPSelectionListAny, {false, true, true, false}, true, 2},
        {kCPSelectionListAny, {false, false}, false, 2},
        {kCPSelectionListAll, {false, true, true}, false, 1},
        {kCPSelectionListAll, {true, true}, true, 2},
        {kCPSelectionListAll, {}, true, 0},
        {kCPSelectionListAny, {}, false, 0},
    };
    for (const Case& c : cases) {
        Handle list = NewSelectionList(c.op, kLittle);
        for (bool answer : c.answers) {
            Owned item(AnswerParam(answer, kLittle));
            AddSelectionParamToList(list, kLittle, item);
        }
        // A last criterion read after the list shows the offset moved past
        // the skipped items.
        Owned selection(Selection({Criteria(kCPSelectionAnd, 4, list, kLittle, false),
                                   Criteria(kCPSelectionOr, 5, AnswerParam(false, kLittle), kLittle)},
                                  kLittle));
        std::vector<Call> calls;
        EXPECT_EQ(Apply(selection, kLittle, calls), c.result) << &c - cases;
        // The last criterion is joined by "or", so it is asked just when the list gave false,
        // which adds one call. Its own answer is false and leaves the result as the list made it.
        ASSERT_EQ(calls.size(), c.calls + (c.result ? 0 : 1)) << &c - cases;
        if (!c.result) {
            // The third row is the telling one: "all" stops at its first item and two items of 7
            // bytes are skipped. If the offset stayed inside the list, their bytes would be taken
            // for a criterion head and property 5 would not turn up here.
            EXPECT_EQ(calls.back(), (Call{5, 0, 0, kAnswer}));
        }
        bool unused;
        EXPECT_TRUE(IsValidSelection(selection, kLittle, &unused));
    }
}

TEST(Selection, RangesAskTheLowerBoundFirstAndNegateTheirResult)
{
    struct Case {
        bool negate;
        bool flag;
        double amount;
        bool result;
        std::vector<Call> calls;
    };
    // The bounds are 10.00 and 20.00. For 25 the lower bound holds and the upper one fails, so
    // both are asked; for 5 the first failure settles it. The criterion's negate turns the final
    // result and does not reach the callback. The range's own flag swaps the comparators: 5 is not
    // above 10, but it is below 20, so the second question fails.
    const Case cases[] = {
        {false, false, 15, true, {{3, 0, 2, kCPSelectionCents}, {3, 1, 3, kCPSelectionCents}}},
        {false, false, 25, false, {{3, 0, 2, kCPSelectionCents}, {3, 1, 3, kCPSelectionCents}}},
        {true, false, 5, true, {{3, 0, 2, kCPSelectionCents}}},  // the lower bound fails
        {true, false, 15, false, {{3, 0, 2, kCPSelectionCents}, {3, 1, 3, kCPSelectionCents}}},
        {false, true, 5, false, {{3, 0, 3, kCPSelectionCents}, {3, 1, 2, kCPSelectionCents}}},
    };
    for (const Case& c : cases) {
        Handle range = NewSelectionRange(c.flag, kLittle);
        for (int64_t cents : {1000, 2000}) {
            Owned bound(CentsParam(cents, kLittle));
            AddSelectionParamToRange(range, kLittle, bound);
        }
        Owned selection(Selection({Criteria(kCPSelectionAnd, 3, range, kLittle, c.negate)}, kLittle));
        std::vector<Call> calls;
        EXPECT_EQ(Apply(selection, kLittle, calls, c.amount), c.result) << &c - cases;
        EXPECT_EQ(calls, c.calls) << &c - cases;
    }
}

TEST(Selection, AmountsReadExactly)
{
    for (const CPDataEncoding* e : kBothOrders) {
        struct Case {
            int64_t cents;
            double amount;
        };
        // EXPECT_EQ compares doubles exactly, so the reading must give the very double of the
        // literal. 123456789012 needs both halves: the high one is 28 and the low one 3197704724,
        // which is negative as a signed 32-bit value and so has to be joined as unsigned.
        for (const Case& c : {Case{1999, 19.99}, Case{-1, -0.01}, Case{10, 0.1}, Case{123456789012, 1234567890.12},
                              Case{-700000000001, -7000000000.01}}) {
            Owned param(CentsParam(c.cents, *e));
            CPSelectionParam header;
            int offset = 0;
            GetSelectionParam(param, *e, &header, &offset);
            EXPECT_EQ(GetSelectionParamMontant(param, *e, header, &offset), c.amount) << c.cents;
            EXPECT_EQ(offset, 14);
        }
        // The sum is not the double 0.3, so the test would notice an amount that was rounded to
        // cents on its way through the block.
        const double stored = 0.1 + 0.2;
        const double written = e->fIntegerEncoding == kCPBigEndianIntegers ? CPByteSwap(stored) : stored;
        Owned param(NewSelectionParam(kCPSelectionAmount, &written, sizeof written, *e));
        CPSelectionParam header;
        int offset = 0;
        GetSelectionParam(param, *e, &header, &offset);
        EXPECT_EQ(GetSelectionParamMontant(param, *e, header, &offset), stored);

        // A type that holds no amount reads as 0, but its content is still passed over: 6 header
        // bytes plus 1.
        Owned other(AnswerParam(true, *e));
        offset = 0;
        GetSelectionParam(other, *e, &header, &offset);
        EXPECT_EQ(GetSelectionParamMontant(other, *e, header, &offset), 0);
        EXPECT_EQ(offset, 7);
    }
}

// Converts foreign texts to upper case, shifts 1970 dates and reads "today".
class FakeService : public CPSelectionService {
public:
    unsigned char* DecodeString(unsigned char* text, const CPDataEncoding&) override
    {
        // The first byte is the length, so the characters start at 1. The text is changed in place
        // and the same pointer goes back.
        for (int i = 1; i <= text[0]; ++i)
            text[i] = static_cast<unsigned char>(std::toupper(text[i]));
        return text;
    }
    // Undoes the subtraction made in the test below: the stored 1710000000 comes back as
    // 3792844800.
    CPDate DecodeDate(CPDate date, const CPDataEncoding&) override { return date + 2082844800u; }
    CPDate EvaluateSelectionDate(const unsigned char* text) override { return Bytes(text) == "today" ? 1234 : 0; }
};

TEST(Selection, DatesAndTextsGoThroughTheEncoding)
{
    const CPDate date = 3792844800u;
    Owned native(NewSelectionParam(kCPSelectionDate, &date, 4, kLittle));
    CPSelectionParam header;
    int offset = 0;
    GetSelectionParam(native, kLittle, &header, &offset);
    EXPECT_EQ(GetSelectionParamDate(native, kLittle, header, &offset), date);

    // A date text needs no service.
    SetCalendarLocaleForTesting("fr_FR");
    Owned text(TextParam("12/03/2024", kLittle));
    offset = 0;
    GetSelectionParam(text, kLittle, &header, &offset);
    // French order puts the day first. Read month first, the same text would give 3 December and
    // the comparison would fail.
    EXPECT_EQ(GetSelectionParamDate(text, kLittle, header, &offset), CPGetDate(12, 3, 2024));

    // Formulas, foreign texts and dates need one.
    const CPWindowsEncoding windows;
    const CPDate unix = date - 2082844800u;
    Owned foreign(NewSelectionParam(kCPSelectionDate, &unix, 4, windows));
    Owned formula(TextParam("today", kLittle));
    Owned word(TextParam("abc", windows));
    for (Handle h : {foreign.h, formula.h}) {
        offset = 0;
        GetSelectionParam(h, kLittle, &header, &offset);
        // This relies on no service being installed yet, so the fake one must not be set before
        // this loop.
        EXPECT_THROW(GetSelectionParamDate(h, windows, header, &offset), std::logic_error);
    }
    FakeService service;
    // The service is a local of this test, so the previous one has to be back before the scope
    // ends. The checks in between are EXPECT, which do not leave the test early.
    CPSelectionService* previous = CPSetSelectionService(&service);
    offset = 0;
    GetSelectionParam(foreign, windows, &header, &offset);
    EXPECT_EQ(GetSelectionParamDate(foreign, windows, header, &offset), date);
    offset = 0;
    GetSelectionParam(formula, kLittle, &header, &offset);
    EXPECT_EQ(GetSelectionParamDate(formula, kLittle, header, &offset), 1234u);
    offset = 0;
    GetSelectionParam(word, windows, &header, &offset);
    unsigned char out[256];
    GetSelectionParamString(word, windows, header, out, sizeof out, &offset);
    EXPECT_EQ(Bytes(out), "ABC");
    // Six header bytes, the length byte and three characters.
    EXPECT_EQ(offset, 10);
    // A buffer too small keeps what fits.
    offset = 0;
    GetSelectionParam(word, windows, &header, &offset);
    // A size of 3 leaves room for the length byte and two characters. The offset still moves by
    // the full stored content, so what follows in a block would be read from the right place.
    GetSelectionParamString(word, windows, header, out, 3, &offset);
    EXPECT_EQ(Bytes(out), "AB");
    EXPECT_EQ(offset, 10);
    CPSetSelectionService(previous);
    SetCalendarLocaleForTesting("");
}

TEST(Selection, RemovingCriteria)
{
    Owned selection(Selection({Criteria(kCPSelectionAnd, 1, AnswerParam(true, kBig), kBig),
                               Criteria(kCPSelectionOr, 2, CentsParam(7, kBig), kBig),
                               Criteria(kCPSelectionAnd, 3, AnswerParam(false, kBig), kBig)},
                              kBig));
    CPSelectionCriteria criteria;
    int offset = 0;
    ASSERT_TRUE(FindSelectionCriteria(selection, kBig, 2, &criteria, &offset));
    // The header takes 4 bytes and the first criterion 12 + 1. The last 12 are the head and
    // parameter header of the second, so the offset points at its content.
    EXPECT_EQ(offset, 4 + 13 + 12);
    // Removal is given the criterion and the offset just as the search left them, with the offset
    // at the content.
    RemoveSelectionCriteria(selection, kBig, criteria, offset);
    EXPECT_FALSE(FindSelectionCriteria(selection, kBig, 2, &criteria, &offset));
    std::vector<Call> calls;
    // The first and third criteria are now neighbours, and true and false gives false. That both
    // are asked under their own property shows the bytes closed up correctly around the gap.
    EXPECT_FALSE(Apply(selection, kBig, calls));
    EXPECT_EQ(calls, (std::vector<Call>{{1, 0, 0, kAnswer}, {3, 0, 0, kAnswer}}));

    for (short property : {1, 3}) {
        ASSERT_TRUE(FindSelectionCriteria(selection, kBig, property, &criteria, &offset));
        RemoveSelectionCriteria(selection, kBig, criteria, offset);
    }
    EXPECT_EQ(BytesOf(selection), (std::vector<unsigned char>{0, 0, 0, 0}));
}

TEST(Selection, ADamagedBlockIsRefusedAndNeverReadPastItsEnd)
{
    Handle list = NewSelectionList(kCPSelectionListAll, kLittle);
    for (bool answer : {true, true}) {
        Owned item(AnswerParam(answer, kLittle));
        AddSelectionParamToList(list, kLittle, item);
    }
    Handle range = NewSelectionRange(false, kLittle);
    // The default record amount of 0 lies within 0.00 and 1.00, and both list items answer true.
    // On the intact block the evaluation therefore runs through to the text criterion and is not
    // cut short before it.
    for (int64_t cents : {0, 100}) {
        Owned bound(CentsParam(cents, kLittle));
        AddSelectionParamToRange(range, kLittle, bound);
    }
    Owned good(Selection({Criteria(kCPSelectionAnd, 1, list, kLittle), Criteria(kCPSelectionAnd, 2, range, kLittle),
                          Criteria(kCPSelectionAnd, 3, TextParam("abc", kLittle), kLittle)},
                         kLittle));
    const std::vector<unsigned char> bytes = BytesOf(good);
    bool unused;
    ASSERT_TRUE(IsValidSelection(good, kLittle, &unused));

    // IsValidSelection must refuse the block in all cases. The evaluation has more freedom:
    // GetSelection may refuse, ApplySelection may throw the damaged-selection error, or it may
    // return normally, and its result is not looked at. An exception of another type escapes and
    // fails the test.
    auto refused = [](std::vector<unsigned char> damaged, const std::string& what) {
        Owned block(CPNewHandle(damaged.data(), static_cast<long>(damaged.size())));
        bool unused;
        EXPECT_FALSE(IsValidSelection(block, kLittle, &unused)) << what;
        CPSelection header;
        int offset = 0;
        if (GetSelection(block, kLittle, &header, &offset)) {
            std::vector<Call> calls;
            Record record;
            try {
                ApplySelection(&record, &calls, block, kLittle, header, offset, Callback);
            } catch (const CPException& e) {
                EXPECT_EQ(e.GetError(), kCPDamagedSelection) << what;
            }
        }
    };
    // Every truncation.
    for (std::size_t size = 0; size < bytes.size(); ++size)
        refused(std::vector<unsigned char>(bytes.begin(), bytes.begin() + size), "cut at " + std::to_string(size));

    // Each case changes one byte of a fresh copy, so a refusal can be traced to that byte alone.
    auto patched = [&](std::size_t at, unsigned char value) {
        std::vector<unsigned char> copy = bytes;
        copy[at] = value;
        return copy;
    };
    // Offsets in the block: header 0 to 3, first criterion head 4 to 9, its parameter header 10 to
    // 15, list header 16 to 19, first item header from 20. Numbers are little-endian, so 2, 12 and
    // 18 are the low bytes of the criterion count, content size and item count.
    refused(patched(0, 1), "version");
    refused(patched(2, 4), "one criterion more than there are");
    refused(patched(4, 1), "reserved byte of a criterion head");
    refused(patched(10, 1), "reserved byte of a parameter header");
    refused(patched(12, 0xFF), "content size past the end");
    // The list really needs 4 + 7 + 7 = 18 bytes. With 10, only 6 remain after its header, one
    // short of the first item.
    refused(patched(12, 10), "list content shorter than its items");
    refused(patched(18, 3), "more list items than the list holds");
    // One item ends after 4 + 7 = 11 bytes, and the 7 left over must not pass unnoticed.
    refused(patched(18, 1), "fewer list items than the list holds");
    refused(patched(16, 1), "reserved byte of a list header");
    // The block ends with the length byte 3 and "abc", so a length of 9 claims six characters that
    // do not exist.
    refused(patched(bytes.size() - 4, 9), "text length beyond its content");

    // A list whose items claim more than the whole block.
    std::vector<unsigned char> huge = bytes;
    // The four bytes make the item size 0x7FFFFFFF, the largest signed 32-bit value. Adding it to
    // an offset before comparing would overflow, so the size has to be compared with the bytes
    // that remain.
    huge[22] = 0xFF;
    huge[23] = 0xFF;
    huge[24] = 0xFF;
    huge[25] = 0x7F;
    refused(huge, "item size");
}

}  // namespace
