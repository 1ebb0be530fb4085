/*
 * Writes selection criteria into memory blocks, reads them back and checks that the choice made by
 * the user survives the trip. A block is a header with a count followed by criteria, each made of
 * a fixed part and a parameter whose content varies in size. Readers share a position that has to
 * move past exactly the content they were given, so many tests check where it ends. Some tests go
 * further and ask a fake account whether an operation is selected, or compare the bytes with
 * hand-built ones. The last tests cover the comparisons themselves, on numbers, texts, dates and
 * whole numbers, and the decision object that must agree with them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "app/totals/ORVPreparedSelection.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPSelection.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/records/FakeUser.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

const CPDataEncoding kLittle;
const CPMacPowerPCEncoding kBig;
constexpr char kSep = char(kORVWordSeparator);

// Texts are length-prefixed: the first byte holds the length. Block calls this function and not
// Bytes, because inside Block that name finds its own member, which takes no text.
std::string Str(const unsigned char* text)
{
    return Bytes(text);
}

// A block owned by the test.
struct Block {
    // Keeps its own copy of the encoding, so the block can be read back later with the encoding it
    // was written in.
    explicit Block(const CPDataEncoding& encoding = kLittle) : encoding(encoding), handle(NewSelection(encoding)) {}
    ~Block() { CPDisposeHandle(handle); }
    // A copy would hold the same handle, and the two destructors would dispose of it twice.
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    // Lets a Block be passed directly to the writers and readers. The block keeps the ownership:
    // code that receives the handle this way must not dispose of it.
    operator Handle() const { return handle; }

    int Count() const
    {
        CPSelection header;
        int offset = 0;
        EXPECT_TRUE(GetSelection(handle, encoding, &header, &offset));
        return header.count;
    }
    long Size() const { return CPGetHandleSize(handle); }
    std::vector<unsigned char> Bytes() const
    {
        // Returns a copy, which stays as it was when later criteria make the block grow or move.
        // The split-line test needs this for its picture of the block before the change.
        return std::vector<unsigned char>(*handle, *handle + CPGetHandleSize(handle));
    }
    // The criterion at `index` (0-based); `position` is left at its content.
    CPSelectionCriteria Criterion(int index, int* position) const
    {
        // Validates the whole block first, so every test that reads a criterion also checks that
        // the writers left a well-formed block. `index` has to be below the count; it is not
        // checked here.
        EXPECT_TRUE(IsValidSelection(handle, encoding, nullptr));
        CPSelection header;
        GetSelection(handle, encoding, &header, position);
        CPSelectionCriteria criteria{};
        // Criteria vary in size, so the one asked for can be reached only by going through those
        // before it. For index 1: read the first, jump over its content, read the second and stop
        // there, at its content.
        for (int i = 0; i <= index; ++i) {
            GetSelectionCriteria(handle, encoding, &criteria, position);
            if (i < index)
                JumpSelectionParamContent(handle, encoding, criteria.param, position);
        }
        return criteria;
    }
    // The texts of the list (or single text) of the first criterion.
    std::vector<std::string> Texts() const
    {
        int at = 0;
        const CPSelectionCriteria criteria = Criterion(0, &at);
        std::vector<std::string> texts;
        // A single text is treated as a list of one. Its parameter description is the criterion's
        // own, while each element of a list has a description in front of its content, which must
        // be read before the text.
        int count = 1;
        if (criteria.param.type == kCPSelectionList) {
            CPSelectionListHeader list;
            GetSelectionListHeader(handle, encoding, &list, &at);
            count = list.count;
        }
        for (int i = 0; i < count; ++i) {
            CPSelectionParam param = criteria.param;
            if (criteria.param.type == kCPSelectionList)
                GetSelectionParam(handle, encoding, &param, &at);
            // Room for the length byte and the 255 characters that it can count at most.
            unsigned char text[256];
            GetSelectionParamString(handle, encoding, param, text, sizeof text, &at);
            texts.push_back(Str(text));
        }
        return texts;
    }

    CPDataEncoding encoding;
    Handle handle;
};

// The caller owns the returned handle. Every test below disposes of it as soon as the writer has
// run, so a block must not depend on it afterwards.
Handle SaveIds(std::vector<short> ids)
{
    CPArray_T<short> array;
    for (short id : ids)
        array.AddItem(id);
    Handle handle = nullptr;
    array.SaveToHandle(&handle, kCPArrayLongCount);
    return handle;
}

// Takes over the handle and disposes of it. A null handle, which a reader returns when it has no
// list to give, counts as no ids. Positions in the array start at 1.
std::vector<short> LoadIds(Handle handle)
{
    std::vector<short> ids;
    if (!handle)
        return ids;
    CPArray_T<short> array;
    array.LoadFromHandle(handle);
    for (unsigned int i = 1; i <= array.GetNumItems(); ++i)
        ids.push_back(*static_cast<const short*>(array.ItemAddress(i)));
    CPDisposeHandle(handle);
    return ids;
}

TEST(SelectionCriteria, StatusAndDocumentStatesWriteTheOneKeptOrTheOneLeftOut)
{
    // a, b and c tell which of three states are kept. `value` is in the numbering of operation
    // statuses; for documents the test adds 1.
    struct Case {
        bool a, b, c;
        bool written;
        unsigned char value;
        bool negative;
    };
    // Operation statuses are 0 to 2, document states 1 to 3.
    const Case cases[] = {
        {true, true, true, false, 0, false},  {false, false, false, false, 0, false},
        {false, true, false, true, 1, false}, {true, false, true, true, 1, true},
        {true, false, false, true, 0, false}, {false, true, true, true, 0, true},
    };
    // One kept state is written as equal to it, two kept states as different from the one left
    // out: keeping a and c gives value 1 negated. Keeping all or none writes no criterion, so both
    // select without regard to the state.
    for (const Case& k : cases) {
        for (bool document : {false, true}) {
            Block block;
            if (document)
                AddEtatFactureCriteria(block, kLittle, 3001, k.a, k.b, k.c);
            else
                AddStatusOpCriteria(block, kLittle, 42, k.a, k.b, k.c);
            SCOPED_TRACE(std::to_string(k.a) + std::to_string(k.b) + std::to_string(k.c) + " document " +
                         std::to_string(document));
            ASSERT_EQ(block.Count(), k.written ? 1 : 0);
            if (!k.written)
                continue;
            // 4 bytes of header, then 12 for the fixed part of the criterion and 1 for the state
            // itself.
            EXPECT_EQ(block.Size(), 4 + 13);
            int at = 0;
            const CPSelectionCriteria criteria = block.Criterion(0, &at);
            EXPECT_EQ(criteria.property, document ? 3001 : kORVSubjectStatus);
            EXPECT_EQ(criteria.op, kCPSelectionAnd);
            EXPECT_EQ(criteria.comparator, kORVCompareEqual);
            EXPECT_EQ(criteria.negate != 0, k.negative);
            EXPECT_EQ(criteria.param.type, kORVSelectionEnum);
            ASSERT_EQ(criteria.param.size, 1u);
            EXPECT_EQ(static_cast<unsigned char>((*block.handle)[at]), k.value + (document ? 1 : 0));
        }
    }
}

TEST(SelectionCriteria, WordsSplitOnTheSeparatorAndReadBackIdentical)
{
    struct Case {
        std::string text;
        std::vector<std::string> words;  // empty: a single text parameter
    };
    const std::string sep(1, kSep);
    // A separator at the start of a word belongs to that word and does not split. Two in a row
    // therefore split once and leave the second on the next word, and joining the words with one
    // separator gives back the exact text.
    const Case cases[] = {
        {"abc", {}},
        {"abc" + sep + "def", {"abc", "def"}},
        {sep + "abc", {sep + "abc"}},
        {"abc" + sep + sep + "def", {"abc", sep + "def"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Block block;
        AddStringCriteria(block, kLittle, kCPSelectionOr, 1003, PStr(k.text), kCPSelectionListAll);
        int at = 0;
        const CPSelectionCriteria criteria = block.Criterion(0, &at);
        EXPECT_EQ(criteria.op, kCPSelectionOr);
        EXPECT_EQ(criteria.comparator, kORVCompareContains);
        if (k.words.empty()) {
            EXPECT_EQ(criteria.param.type, kCPSelectionText);
            // The length byte counts as content: three characters take 4 bytes.
            EXPECT_EQ(criteria.param.size, 4u);
            EXPECT_EQ(block.Texts(), std::vector<std::string>{k.text});
        } else {
            EXPECT_EQ(criteria.param.type, kCPSelectionList);
            EXPECT_EQ(block.Texts(), k.words);
        }
        unsigned char text[256];
        // Starts at the other operator, so finding All afterwards proves that the reader set it.
        // It is checked for lists only, as a single text has no operator to read.
        CPSelectionListOperator listOp = kCPSelectionListAny;
        GetStringCriteria(block, kLittle, criteria, &at, text, &listOp);
        EXPECT_EQ(Str(text), k.text);
        // The block has one criterion, so a reader that consumed all of its content must stand
        // exactly at the end.
        EXPECT_EQ(at, block.Size());
        if (!k.words.empty()) {
            EXPECT_EQ(listOp, kCPSelectionListAll);
        }
    }
    // Line breaks inside words go; an empty text writes nothing.
    Block block;
    // The line break inside the first word disappears, which leaves "ab" and "c". The empty text
    // that follows must leave the count at 1.
    AddStringCriteria(block, kLittle, kCPSelectionAnd, 1003, PStr("a\rb" + sep + "c"), kCPSelectionListAny);
    AddStringCriteria(block, kLittle, kCPSelectionAnd, 1003, PStr(""), kCPSelectionListAny);
    EXPECT_EQ(block.Count(), 1);
    EXPECT_EQ(block.Texts(), (std::vector<std::string>{"ab", "c"}));
}

TEST(SelectionCriteria, RangeChoicesWriteTheirComparatorsAndReadBackTheirChoice)
{
    struct Case {
        short subject;
        short choice;
        bool written;
        bool range;
        unsigned char comparator;
        bool negative;
    };
    // The comparators depend on the subject. "At most 12" on an amount is written as not greater
    // than 12, while on subject 1100 it takes the EndsWith comparator without negation. The reader
    // has to bring both back to the same choice. An unknown choice such as 8 writes nothing, like
    // the choice of all.
    const Case cases[] = {
        {1100, kORVChoiceAll, false, false, 0, false},
        {1100, 8, false, false, 0, false},
        {1100, kORVChoiceEqual, true, false, kORVCompareEqual, false},
        {1100, kORVChoiceDifferent, true, false, kORVCompareEqual, true},
        {1100, kORVChoiceBetween, true, true, kORVCompareNone, false},
        {1100, kORVChoiceNotBetween, true, true, kORVCompareNone, true},
        {kORVSubjectMontant, kORVChoiceAtLeast, true, false, kORVCompareGreaterOrEqual, false},
        {1100, kORVChoiceAtLeast, true, false, kORVCompareBeginsWith, false},
        {kORVSubjectAbsMontant, kORVChoiceAtMost, true, false, kORVCompareGreater, true},
        {1100, kORVChoiceAtMost, true, false, kORVCompareEndsWith, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.subject) + " choice " + std::to_string(k.choice));
        Block block;
        // Both bounds are passed in every case; the second is written only when the choice is a
        // range.
        AddShortRangeCriteria(block, kLittle, kCPSelectionAnd, k.subject, k.choice, 12, 30);
        ASSERT_EQ(block.Count(), k.written ? 1 : 0);
        if (!k.written)
            continue;
        int at = 0;
        const CPSelectionCriteria criteria = block.Criterion(0, &at);
        EXPECT_EQ(criteria.property, k.subject);
        EXPECT_EQ(criteria.comparator, k.comparator);
        EXPECT_EQ(criteria.negate != 0, k.negative);
        EXPECT_EQ(criteria.param.type, k.range ? kCPSelectionRange : kORVSelectionShort);

        short choice = -1;
        // The second bound starts at 0 and must still be 0 for a single value, so the reader
        // leaves alone what the block does not hold.
        short bounds[2] = {0, 0};
        GetRangeCriteria(block, kLittle, criteria, &at, &choice, kORVSelectionShort, 2, &bounds[0], &bounds[1]);
        EXPECT_EQ(at, block.Size());
        EXPECT_EQ(bounds[0], 12);
        EXPECT_EQ(bounds[1], k.range ? 30 : 0);
        EXPECT_EQ(choice, k.choice);
    }

    // A comparator no choice writes leaves the caller's choice.
    Block block;
    AddStringCriteria(block, kLittle, kCPSelectionAnd, 1003, PStr("abc"), kCPSelectionListAny);
    int at = 0;
    const CPSelectionCriteria criteria = block.Criterion(0, &at);
    // 99 is none of the choices, so finding it again shows that the reader did not touch it. The
    // text itself is still read into the lower bound.
    short choice = 99;
    unsigned char low[256];
    unsigned char high[256] = {0};
    GetStringRangeCriteria(block, kLittle, criteria, &at, &choice, 256, low, high);
    EXPECT_EQ(choice, 99);
    EXPECT_EQ(Str(low), "abc");
}

TEST(SelectionCriteria, DateTextsAreDatesWhenTheyReadElseFormulas)
{
    unsigned char first[256];
    unsigned char last[256];
    // The expected texts come from the same function as the input, so the test does not depend on
    // how dates are displayed.
    CPDateToStr(CPGetDate(1, 2, 2024), first);
    CPDateToStr(CPGetDate(28, 2, 2024), last);
    const PStr formula("DEBUT(M)");

    Block dates;
    AddDateRangeCriteria(dates, kLittle, kCPSelectionAnd, 1001, kORVChoiceBetween, first, last);
    Block texts;
    // One bound that is not a date is enough to store both as texts: the first, although it reads
    // as a date, has to come back as it was typed.
    AddDateRangeCriteria(texts, kLittle, kCPSelectionAnd, 1001, kORVChoiceBetween, first, formula);
    Block single;
    AddDateRangeCriteria(single, kLittle, kCPSelectionAnd, 1001, kORVChoiceAtLeast, first, PStr(""));

    struct Case {
        // A reference, since a Block cannot be copied. The blocks above must outlive the table.
        const Block& block;
        unsigned int content;
        std::string lower;
        std::string upper;
        short choice;
    };
    // A range takes 2 bytes, then for each bound 6 bytes of description and its value. Two dates
    // of 4 bytes give 2 + 2 * (6 + 4) = 22; two text fields of 32 bytes give 2 + 2 * (6 + 32) =
    // 78. A single date is its 4 bytes alone.
    const Case cases[] = {
        {dates, 22, Str(first), Str(last), kORVChoiceBetween},
        {texts, 78, Str(first), "DEBUT(M)", kORVChoiceBetween},
        {single, 4, Str(first), "", kORVChoiceAtLeast},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.upper);
        int at = 0;
        const CPSelectionCriteria criteria = k.block.Criterion(0, &at);
        EXPECT_EQ(criteria.param.size, k.content);
        short choice = 0;
        unsigned char lower[256];
        unsigned char upper[256];
        GetDateRangeCriteria(k.block, kLittle, criteria, &at, &choice, lower, upper);
        EXPECT_EQ(choice, k.choice);
        EXPECT_EQ(Str(lower), k.lower);
        EXPECT_EQ(Str(upper), k.upper);
    }

    // A 31-character formula fills its field and comes back whole.
    const std::string longest(31, 'M');
    Block full;
    AddDateRangeCriteria(full, kLittle, kCPSelectionAnd, 1001, kORVChoiceEqual, PStr(longest), PStr(""));
    int at = 0;
    const CPSelectionCriteria criteria = full.Criterion(0, &at);
    short choice = 0;
    unsigned char lower[256];
    unsigned char upper[256];
    GetDateRangeCriteria(full, kLittle, criteria, &at, &choice, lower, upper);
    EXPECT_EQ(Str(lower), longest);
}

TEST(SelectionCriteria, AmountSettingsOfMasksReadBackInTheMasksTerms)
{
    // Holds the settings as the mask gives them, what has to be written, and what the reader has
    // to return, which is not always the same: the reader puts a setting into its simplest terms.
    struct Case {
        const char* what;
        short choice, direction;
        double first, second;
        short subject;  // written
        unsigned char comparator;
        bool negative;
        short readChoice, readDirection;
        double readFirst, readSecond;
    };
    // Expenses are negative, so "every expense" is written as not greater, and a range from -100
    // to -10 reads back as expenses between 10 and 100, with the bounds swapped and made positive.
    // "At most 40" for receipts needs a range: an upper bound alone would let every expense in.
    const Case cases[] = {
        {"every expense", kORVChoiceAll, kORVDirectionExpenses, 0, 0, kORVSubjectMontant, kORVCompareGreater, true,
         kORVChoiceAll, kORVDirectionExpenses, 0, 0},
        {"expenses between 10 and 100", kORVChoiceBetween, kORVDirectionAny, -100, -10, kORVSubjectMontant,
         kORVCompareNone, false, kORVChoiceBetween, kORVDirectionExpenses, 10, 100},
        {"nothing but zero", kORVChoiceBetween, kORVDirectionAny, 0, 0, kORVSubjectAbsMontant, kORVCompareNone, false,
         kORVChoiceEqual, kORVDirectionAny, 0, 0},
        {"every receipt", kORVChoiceAll, kORVDirectionReceipts, 0, 0, kORVSubjectMontant, kORVCompareGreaterOrEqual,
         false, kORVChoiceAll, kORVDirectionReceipts, 0, 0},
        {"receipts of at most 40", kORVChoiceAtMost, kORVDirectionReceipts, 40, 0, kORVSubjectMontant, kORVCompareNone,
         false, kORVChoiceAtMost, kORVDirectionReceipts, 40, 40},
        // The mask holds an expense of at most 25 as -25.
        {"expenses of at most 25", kORVChoiceAtMost, kORVDirectionExpenses, -25, 0, kORVSubjectMontant, kORVCompareNone,
         false, kORVChoiceAtMost, kORVDirectionExpenses, -25, 0},
    };
    for (const CPDataEncoding& encoding : {CPDataEncoding(kLittle), CPDataEncoding(kBig)}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + (CPNeedByteSwapping(encoding) ? " big-endian" : ""));
            Block block(encoding);
            AddMontantAsCompCriteria(block, encoding, kORVSubjectAbsMontant, kORVSubjectMontant, k.choice, k.direction,
                                     k.first, k.second);
            ASSERT_EQ(block.Count(), 1);
            int at = 0;
            const CPSelectionCriteria criteria = block.Criterion(0, &at);
            EXPECT_EQ(criteria.property, k.subject);
            EXPECT_EQ(criteria.comparator, k.comparator);
            EXPECT_EQ(criteria.negate != 0, k.negative);
            short choice = 0;
            short direction = 0;
            // Starts at -1, a value that no case expects, so an amount the reader fails to set
            // shows up. The choice of all must bring the first one to 0 as well.
            double first = -1;
            double second = -1;
            GetMontantCriteria(block, encoding, criteria, &at, &choice, &direction, &first, &second);
            EXPECT_EQ(choice, k.readChoice);
            EXPECT_EQ(direction, k.readDirection);
            EXPECT_DOUBLE_EQ(first, k.readFirst);
            // The second amount means something only for these two choices, so the others are not
            // held to a value.
            if (k.readChoice == kORVChoiceBetween || k.readChoice == kORVChoiceAtMost) {
                EXPECT_DOUBLE_EQ(second, k.readSecond);
            }
        }
    }
    // Either direction with "all" selects everything: nothing written.
    Block block;
    AddMontantAsCompCriteria(block, kLittle, kORVSubjectAbsMontant, kORVSubjectMontant, kORVChoiceAll, kORVDirectionAny,
                             0, 0);
    EXPECT_EQ(block.Count(), 0);
}

TEST(SelectionCriteria, MonthsAreAnAnyListAndNoMonthSelectsNothing)
{
    bool months[12] = {};
    // The array starts at 0 and budget months at 1, so these are months 3 and 10, as the selection
    // at the end of the test confirms.
    months[2] = months[9] = true;
    Block block;
    AddMonthCriteria(block, kLittle, kSubjectMois, months);
    int at = 0;
    CPSelectionCriteria criteria = block.Criterion(0, &at);
    ASSERT_EQ(criteria.param.type, kCPSelectionList);
    CPSelectionListHeader list;
    // A copy of the position: GetMonthCriteria below reads the list header itself, so `at` has to
    // stay in front of it.
    int inner = at;
    GetSelectionListHeader(block, kLittle, &list, &inner);
    EXPECT_EQ(list.op, kCPSelectionListAny);
    ASSERT_EQ(list.count, 2);
    // Left unset on purpose of the check: the reader must write all twelve entries, the false ones
    // too.
    bool read[12];
    GetMonthCriteria(block, kLittle, criteria, &at, read);
    EXPECT_TRUE(std::equal(read, read + 12, months));

    bool all[12];
    std::fill(all, all + 12, true);
    Block none;
    // Keeping all twelve months is no restriction, so nothing is written. Keeping none is the
    // opposite case and must write something, as the next block shows.
    AddMonthCriteria(none, kLittle, kSubjectMois, all);
    EXPECT_EQ(none.Count(), 0);

    // No month kept: an empty list, which no operation satisfies.
    bool nothing[12] = {};
    Block empty;
    AddMonthCriteria(empty, kLittle, kSubjectMois, nothing);
    ASSERT_EQ(empty.Count(), 1);
    FakeTotauxCompte compte;
    Operation op;
    for (unsigned short month = 1; month <= 12; ++month) {
        op.mois = month;
        EXPECT_FALSE(compte.OperationIsSelected(op, empty, kLittle)) << month;
        EXPECT_EQ(compte.OperationIsSelected(op, block, kLittle), month == 3 || month == 10) << month;
    }
}

TEST(SelectionCriteria, RecordListsGoByNameAndLeaveDeletedRecordsOut)
{
    CPMemoryResourceStorage storage;
    // The set holds a single record, 7. Ids such as 5 and 6 therefore stand for deleted records in
    // the cases below.
    CPResourceSet set(storage, 'CATE', 2);
    FakeResourceLists::AddNamed(set, 7, "Loyer");

    // Returns the number of criteria with the texts, which are read only when there is a
    // criterion: Texts goes to the first one without checking that it exists.
    auto names = [&](std::vector<short> ids) {
        Block block;
        Handle saved = SaveIds(ids);
        AddResNameListCriteria(block, kLittle, kSubjectCategorie, set, saved);
        CPDisposeHandle(saved);
        std::vector<std::string> texts;
        if (block.Count() == 1)
            texts = block.Texts();
        return std::make_pair(block.Count(), texts);
    };
    // Id 0 has no record and is written as an empty name, so "no category" can be chosen along
    // with real ones. No ids at all writes nothing.
    EXPECT_EQ(names({0, 7}), std::make_pair(1, std::vector<std::string>{"", "Loyer"}));
    EXPECT_EQ(names({7}), std::make_pair(1, std::vector<std::string>{"Loyer"}));
    EXPECT_EQ(names({}), std::make_pair(0, std::vector<std::string>{}));
    // Only deleted records chosen: an empty list, so nothing is selected.
    for (const std::vector<short>& gone : {std::vector<short>{5}, std::vector<short>{5, 6}}) {
        Block block;
        Handle saved = SaveIds(gone);
        AddResNameListCriteria(block, kLittle, kSubjectCategorie, set, saved);
        CPDisposeHandle(saved);
        int at = 0;
        const CPSelectionCriteria criteria = block.Criterion(0, &at);
        ASSERT_EQ(criteria.param.type, kCPSelectionList);
        // The content is the list header and nothing else. This is what sets the choice of deleted
        // records apart from an empty choice, which writes no criterion and so restricts nothing.
        EXPECT_EQ(criteria.param.size, sizeof(CPSelectionListHeader));
        FakeTotauxCompte compte;
        EXPECT_FALSE(compte.OperationIsSelected(Operation(), block, kLittle));
    }

    Block block;
    Handle saved = SaveIds({0, 7});
    AddResNameListCriteria(block, kLittle, kSubjectCategorie, set, saved);
    CPDisposeHandle(saved);
    // Looks the names up again at each call, so the same block can give different ids when the set
    // changes.
    auto readBack = [&] {
        int at = 0;
        const CPSelectionCriteria criteria = block.Criterion(0, &at);
        return LoadIds(GetResNameListCriteria(block, kLittle, criteria, set, &at));
    };
    EXPECT_EQ(readBack(), (std::vector<short>{0, 7}));
    // The block still says "Loyer", which no record is called any more. The id drops out of the
    // result, and 0 stays because its empty name needs no record.
    set.SetResourceName(7, PStr("Loyer maison").bytes);
    EXPECT_EQ(readBack(), (std::vector<short>{0}));

    // Plain ids: one is a single parameter, more a list.
    for (const std::vector<short>& ids : {std::vector<short>{3}, std::vector<short>{3, -4}}) {
        // Written in the other byte order with a negative id among the values, so both the swap
        // and the sign have to survive.
        Block plain(kBig);
        Handle handle = SaveIds(ids);
        AddResListCriteria(plain, kBig, 1010, handle);
        CPDisposeHandle(handle);
        int at = 0;
        const CPSelectionCriteria criteria = plain.Criterion(0, &at);
        EXPECT_EQ(criteria.param.type, ids.size() == 1 ? kORVSelectionResID : kCPSelectionList);
        EXPECT_EQ(LoadIds(GetResListCriteria(plain, kBig, criteria, &at)), ids);
    }
}

TEST(SelectionCriteria, YesNoAndSplitLines)
{
    struct Case {
        bool yes, no, written, value;
    };
    // Both boxes ticked is no restriction. None ticked is written exactly like "no" alone, so
    // reading it back cannot tell those two apart.
    for (const Case& k : {Case{true, true, false, false}, Case{true, false, true, true}, Case{false, true, true, false},
                          Case{false, false, true, false}}) {
        Block block;
        AddBoolCriteria(block, kLittle, 1020, k.yes, k.no);
        ASSERT_EQ(block.Count(), k.written ? 1 : 0);
        if (!k.written)
            continue;
        int at = 0;
        const CPSelectionCriteria criteria = block.Criterion(0, &at);
        // Starts at the opposite of the expected value, so a reader that leaves it alone fails.
        bool value = !k.value;
        GetBoolCriteria(block, kLittle, criteria, &at, &value);
        EXPECT_EQ(value, k.value);
    }

    Block block;
    AddSousOpCriteria(block, kLittle, true);  // the masks add it after other criteria only
    EXPECT_EQ(block.Count(), 1);
    Block lines;
    AddStatusOpCriteria(lines, kLittle, 0, true, false, false);
    // Taken before the split-line criterion is added, to compare it with the part embedded later.
    const std::vector<unsigned char> before = lines.Bytes();
    AddSousOpCriteria(lines, kLittle, false);
    EXPECT_EQ(lines.Count(), 1);
    // Adds a criterion joined by Or, whose parameter is a copy of the whole block as it stood. The
    // outer block then counts two criteria while the embedded one still counts one. Criteria added
    // after this call would not be in the copy, so it belongs at the end.
    AddSousOpCriteria(lines, kLittle, true);
    int at = 0;
    const CPSelectionCriteria criteria = lines.Criterion(1, &at);
    EXPECT_EQ(criteria.op, kCPSelectionOr);
    EXPECT_EQ(criteria.property, kORVSubjectSousOperations);
    EXPECT_EQ(criteria.comparator, kORVCompareNone);
    EXPECT_EQ(criteria.param.type, kORVSelectionBlock);
    // The parameter's content is itself a complete block, header included, which is why its bytes
    // can be compared directly.
    const std::vector<unsigned char> embedded(*lines.handle + at, *lines.handle + at + criteria.param.size);
    EXPECT_EQ(embedded, before);
}

TEST(SelectionCriteria, BlocksMatchHandBuiltBytesInBothByteOrders)
{
    for (bool big : {false, true}) {
        const CPDataEncoding encoding = big ? CPDataEncoding(kBig) : kLittle;
        Block block(encoding);
        // Four criteria with contents of 1, 8, 2 and 3 bytes, so each has a different size. The
        // count of 4 in the header sits in its last two bytes and is swapped like the other
        // numbers.
        AddStatusOpCriteria(block, encoding, 0, false, true, false);
        AddMontantAsCompCriteria(block, encoding, kORVSubjectAbsMontant, kORVSubjectMontant, kORVChoiceEqual,
                                 kORVDirectionAny, 12.34, 0);
        // The two bytes of 0x0102 differ, so a missing or doubled swap is visible: 1, 2 in one
        // order and 2, 1 in the other. Texts and one-byte values look the same in both.
        AddShortRangeCriteria(block, encoding, kCPSelectionAnd, 1030, kORVChoiceEqual, 0x0102, 0);
        AddStringCriteria(block, encoding, kCPSelectionAnd, 1003, PStr("ab"), kCPSelectionListAny);
        // 1234 cents: high word 0, low word 0x000004D2, each in the block's order.
        const std::vector<unsigned char> expected =
            big ? std::vector<unsigned char>{0,    0,    0,    4,                                      // header
                                             0,    0,    0x03, 0xED, 0, 1, 0,    5,    0, 0, 0, 1, 1,  // status 1
                                             0,    0,    0x03, 0xF0, 0, 1, 0,    8,    0, 0, 0, 8,     // amount
                                             0,    0,    0,    0,    0, 0, 0x04, 0xD2,                 //
                                             0,    0,    0x04, 0x06, 0, 1, 0,    6,    0, 0, 0, 2,     // short
                                             0x01, 0x02,                                               //
                                             0,    0,    0x03, 0xEB, 0, 4, 0,    9,    0, 0, 0, 3,     // text
                                             2,    'a',  'b'}
                : std::vector<unsigned char>{0,    0,    4,    0,                                      //
                                             0,    0,    0xED, 0x03, 0,    1,    0, 5, 1, 0, 0, 0, 1,  //
                                             0,    0,    0xF0, 0x03, 0,    1,    0, 8, 8, 0, 0, 0,     //
                                             0,    0,    0,    0,    0xD2, 0x04, 0, 0,                 //
                                             0,    0,    0x06, 0x04, 0,    1,    0, 6, 2, 0, 0, 0,     //
                                             0x02, 0x01,                                               //
                                             0,    0,    0xEB, 0x03, 0,    4,    0, 9, 3, 0, 0, 0,     //
                                             2,    'a',  'b'};
        EXPECT_EQ(block.Bytes(), expected) << (big ? "big-endian" : "little-endian");
    }
}

TEST(SelectionCriteria, StringRangesKeepFixedFieldsThatStillValidate)
{
    Block block(kBig);
    AddStringRangeCriteria(block, kBig, kCPSelectionAnd, 1040, kORVChoiceBetween, PStr("A12"), PStr("B9999999999999"),
                           13);
    int at = 0;
    const CPSelectionCriteria criteria = block.Criterion(0, &at);  // checks the block
    // The same layout as for dates: 2 bytes, then 6 of description and 13 of field for each bound,
    // 40 in all. The size does not depend on the texts, and the short "A12" takes as much room as
    // the long one.
    EXPECT_EQ(criteria.param.size, 2u + 2 * (6 + 13));
    short choice = 0;
    unsigned char low[256];
    unsigned char high[256];
    GetStringRangeCriteria(block, kBig, criteria, &at, &choice, 256, low, high);
    EXPECT_EQ(choice, kORVChoiceBetween);
    EXPECT_EQ(Str(low), "A12");
    EXPECT_EQ(Str(high), "B99999999999");  // the field holds 12 characters

    Block longs;
    // The value needs more than the 32 bits of a long parameter. It has to be refused before
    // anything is written, so the block still counts no criteria and stays usable for the range
    // that follows.
    EXPECT_THROW(AddLongRangeCriteria(longs, kLittle, kCPSelectionAnd, 1050, kORVChoiceEqual, 1LL << 40, 0),
                 CPException);
    EXPECT_EQ(longs.Count(), 0);
    AddLongRangeCriteria(longs, kLittle, kCPSelectionAnd, 1050, kORVChoiceBetween, -5, 70000);
    at = 0;
    const CPSelectionCriteria range = longs.Criterion(0, &at);
    std::int32_t bounds[2] = {};
    // Long bounds are read with the date type, as both are 4-byte values. They are signed, which
    // -5 checks.
    GetRangeCriteria(longs, kLittle, range, &at, &choice, kCPSelectionDate, 4, &bounds[0], &bounds[1]);
    EXPECT_EQ(bounds[0], -5);
    EXPECT_EQ(bounds[1], 70000);
}

TEST(SelectionCriteria, ReadersSkipParametersOfAnotherType)
{
    Block block;
    // Its content is a single byte of a type that none of the readers below expects. A second
    // criterion follows, so a reader that moved by anything else would leave the position in the
    // wrong place for it.
    AddBoolCriteria(block, kLittle, 1020, true, false);
    AddStatusOpCriteria(block, kLittle, 0, true, false, false);
    int at = 0;
    const CPSelectionCriteria criteria = block.Criterion(0, &at);
    // Holds a text of three characters beforehand, and the months below have one set, so the
    // readers must clear their results and not just leave them alone.
    unsigned char text[256] = {3, 'x', 'y', 'z'};
    bool months[12] = {true};
    const int start = at;
    GetStringCriteria(block, kLittle, criteria, &at, text, nullptr);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(at, start + 1);
    // Every reader starts again at the same content, since the previous one has moved past it.
    at = start;
    GetMonthCriteria(block, kLittle, criteria, &at, months);
    EXPECT_TRUE(std::none_of(months, months + 12, [](bool m) { return m; }));
    at = start;
    EXPECT_EQ(GetResListCriteria(block, kLittle, criteria, &at), nullptr);
    EXPECT_EQ(at, start + 1);
}

TEST(SelectionTests, NumbersCompareWithTheParameterRoundedToTheGroupsDecimals)
{
    FakeUser group;
    FakeUserScope scope(group);
    struct Case {
        short decimals;
        double value, parameter;
        unsigned char comparator;
        bool holds;
    };
    // The parameter is rounded, the value is not. With two decimals a parameter of 10.004 becomes
    // 10 and equals the value 10, but a value of 10.004 stays different from 10. A value of
    // 10.00004 still equals it, being within the tolerance. With no decimals, 10.4 becomes 10.
    const Case cases[] = {
        {2, 10.004, 10, 1, false}, {2, 10.00004, 10, 1, true}, {2, 10, 10.004, 1, true}, {0, 10, 10.4, 1, true},
        {2, 0.0001, 0, 3, false},  {2, -0.0001, 0, 6, true},   {2, 10.01, 10, 2, true},  {2, 10, 10, 2, false},
        {2, 10, 10, 5, true},      {2, 9.99, 10, 3, false},    {2, 9.99, 10, 6, true},   {2, 10, 10, 4, false},
        {2, 10, 10, 0, false},
    };
    for (const Case& k : cases) {
        // The comparison has no argument for the decimals and takes them from the current group,
        // so they must be set before the call.
        group.decimals = k.decimals;
        EXPECT_EQ(ORVSelectionNumTest(k.value, k.parameter, k.comparator), k.holds)
            << k.value << " c" << int(k.comparator) << " " << k.parameter << " (" << k.decimals << ")";
    }
}

TEST(SelectionTests, TextsDatesAndWholeNumbers)
{
    // Case and accents do not count, and blanks around the parameter are dropped: "  port " is
    // found inside the text. A parameter that is empty or all blanks is never contained. One
    // longer than the value neither begins nor ends it. The literals with an accented first letter
    // are cut in two because a hexadecimal escape would otherwise take the following "c" as one
    // more digit.
    struct Case {
        const char* value;
        const char* parameter;
        unsigned char comparator;
        bool holds;
    };
    // "Café" and "Éclair" in Mac Roman.
    const Case cases[] = {
        {"Le Caf\x8e du port", "CAFE", 4, true},
        {"Le Caf\x8e du port", "  port ", 4, true},
        {"Le Caf\x8e du port", "   ", 4, false},
        {"Le Caf\x8e du port", "", 4, false},
        {"abc", "abcd", 5, false},
        {"\x83"
         "clair",
         "ECL", 5, true},
        {"\x83"
         "clair",
         "AIR", 6, true},
        {"abc", "abcd", 6, false},
        {"Loyer", "LOYER", 1, true},
        {"b", "a", 2, true},
        {"a", "a", 2, false},
        {"a", "a", 3, true},
        {"abc", "abc", 7, false},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ORVSelectionStringTest(PStr(k.value), PStr(k.parameter), k.comparator), k.holds)
            << k.value << " c" << int(k.comparator) << " " << k.parameter;

    // CPGetDate gives noon.
    const CPDate morning = CPGetDate(12, 3, 2024) - 4 * 3600;
    const CPDate evening = CPGetDate(12, 3, 2024) + 8 * 3600;
    const CPDate next = CPGetDate(13, 3, 2024);
    // Dates compare by day and the hour is ignored. Morning is 8:00 and evening 20:00 of the same
    // day, so they are equal, neither is after the other, and the morning still counts as "at
    // least" the evening.
    EXPECT_TRUE(ORVSelectionDateTest(morning, evening, 1));
    EXPECT_FALSE(ORVSelectionDateTest(evening, morning, 2));
    EXPECT_TRUE(ORVSelectionDateTest(next, evening, 2));
    EXPECT_TRUE(ORVSelectionDateTest(morning, evening, 5));
    EXPECT_TRUE(ORVSelectionDateTest(evening, next, 6));
    EXPECT_FALSE(ORVSelectionDateTest(morning, evening, 4));

    // Whole numbers compare exactly, without a tolerance. Comparators 3 and 5 both hold on equal
    // values here, while 4, which looks for a text inside another, holds for no number.
    EXPECT_TRUE(ORVSelectionLongTest(-3, -3, 1));
    EXPECT_TRUE(ORVSelectionLongTest(-2, -3, 2));
    EXPECT_TRUE(ORVSelectionLongTest(-3, -3, 3));
    EXPECT_TRUE(ORVSelectionLongTest(-3, -3, 5));
    EXPECT_TRUE(ORVSelectionLongTest(-4, -3, 6));
    EXPECT_FALSE(ORVSelectionLongTest(-3, -3, 4));
}

}  // namespace

// A walk's decision of an amount filter answers as the two rounded tests
// and the block's flags do, for every comparator (and unknown ones), the
// readable flags, ranges, negation and inversion, on amounts at the edges
// of the tolerance and beyond any bound.
TEST(AmountDecision, AnswersAsTheRoundedTestsForEveryComparatorAndEdge)
{
    const double tolerance = kORVAmountTolerance;
    const double first = -12.5;
    const double second = 40;
    // NaN makes every ordinary comparison false, so a test rewritten as the negation of its
    // opposite would answer differently on it. The infinities lie beyond both bounds.
    std::vector<double> amounts{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(), 0};
    // Around each bound come the bound itself, half a tolerance, exactly one, one and a half, and
    // a distance far beyond it, on both sides. With the four special values this makes 24 amounts.
    for (const double bound : {first, second})
        for (const double step : {0.0, 0.5, 1.0, 1.5, 10000.0})
            for (const double sign : {-1.0, 1.0})
                amounts.push_back(bound + sign * step * tolerance);
    int cases = 0;
    for (unsigned char firstComparator = 0; firstComparator <= 7; ++firstComparator)
        for (unsigned char secondComparator : {0, 1, 3, 6, 7})
            for (int flags = 0; flags < 64; ++flags) {
                // The six bits of `flags` go through all 64 combinations, including those that
                // make little sense together, such as an unreadable second bound without a range.
                ORVAmountDecision decision;
                decision.first = first;
                decision.second = second;
                decision.firstComparator = firstComparator;
                decision.secondComparator = secondComparator;
                decision.firstReadable = (flags & 1) != 0;
                decision.secondReadable = (flags & 2) != 0;
                decision.range = (flags & 4) != 0;
                decision.negate = (flags & 8) != 0;
                decision.invert = (flags & 16) != 0;
                decision.always = (flags & 32) != 0;
                for (const double amount : amounts) {
                    // An unreadable first bound counts as a test that fails, before any negation,
                    // so a negated criterion then accepts every amount.
                    bool value = decision.firstReadable && ORVSelectionRoundedNumTest(amount, first, firstComparator);
                    // The second test throws amounts out: one that meets it is beyond the range.
                    // When the second bound is unreadable, nothing is thrown out and the first
                    // test decides alone.
                    if (decision.range)
                        value = value && !(decision.secondReadable &&
                                           ORVSelectionRoundedNumTest(amount, second, secondComparator));
                    // The order matters: the negation belongs to the criterion and the inversion
                    // applies to its result, so both together cancel out. `always` wins over
                    // everything, even an inversion.
                    const bool expected = decision.always || (value != decision.negate) != decision.invert;
                    // Stops at the first difference, since one mistake could otherwise be reported
                    // for thousands of combinations.
                    ASSERT_EQ(decision.Meets(amount), expected)
                        << "amount " << amount << ", comparators " << int(firstComparator) << " and "
                        << int(secondComparator) << ", flags " << flags;
                    ++cases;
                }
            }
    // 8 by 5 comparators, 64 sets of flags and 24 amounts make 61440 comparisons. The check guards
    // against a table or a loop that became empty and would let the test pass without comparing
    // anything.
    EXPECT_GT(cases, 10000);
}
