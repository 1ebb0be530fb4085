/*
 * Checks the conversion between an ORVSelectionMask, the form that is edited, and a selection
 * block, the stored sequence of criteria, together with the selection of operations through that
 * block. The usual path is to fill a mask, convert it with Account, inspect the criteria through
 * Block, apply the block to operations, then read it back and compare fields or bytes. Blocks name
 * categories, modes and assignments by text, so the account used for a conversion decides which
 * ids those names become. Reading a block is sequential: one position is passed from call to call,
 * and each content must be consumed or skipped before the next header is read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/records/ORVOperation.h"
#include "app/totals/ORVSelectionCriteria.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPSelection.h"
#include "tests/app/account/datasets/StoredRecordTestSupport.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// A selection block owned by the test.
struct Block {
    Block() = default;
    explicit Block(Handle h) : handle(h) {}
    ~Block()
    {
        // A default Block holds no handle, so there may be nothing to dispose of.
        if (handle)
            CPDisposeHandle(handle);
    }
    // The destructor disposes of the handle, so a copy would dispose of it twice. Convert can
    // still return a Block by value because the returned temporary is built directly in the
    // caller's variable.
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    // Lets a Block go straight into calls that take a Handle. Ownership stays with the Block, so
    // the handle must not be used once the Block is gone.
    operator Handle() const { return handle; }

    // Copies the full handle, headers included, so two blocks compare equal only if they match
    // byte for byte. The handle must not be null here. Inside the struct this name hides the free
    // Bytes() for Pascal strings, which is why Texts() calls ::Bytes.
    std::vector<unsigned char> Bytes() const
    {
        return std::vector<unsigned char>(*handle, *handle + CPGetHandleSize(handle));
    }
    // Collects the criterion headers in stored order, after checking that the block is valid. The
    // contents are passed over, so a caller that needs one goes through Find(), which gives back a
    // position.
    std::vector<CPSelectionCriteria> Criteria() const
    {
        std::vector<CPSelectionCriteria> all;
        EXPECT_TRUE(IsValidSelection(handle, kLittle, nullptr));
        CPSelection header;
        int at = 0;
        GetSelection(handle, kLittle, &header, &at);
        for (int i = 0; i < header.count; ++i) {
            CPSelectionCriteria criteria{};
            GetSelectionCriteria(handle, kLittle, &criteria, &at);
            // The content of a criterion lies between its header and the next one; without this
            // jump the next read would take content bytes for a header.
            JumpSelectionParamContent(handle, kLittle, criteria.param, &at);
            all.push_back(criteria);
        }
        return all;
    }
    // Keeps the block's order, so comparing the result checks which criteria were written and also
    // their sequence.
    std::vector<short> Subjects() const
    {
        std::vector<short> subjects;
        for (const CPSelectionCriteria& c : Criteria())
            subjects.push_back(c.property);
        return subjects;
    }
    // The first criterion on `subject`, the position left at its content.
    CPSelectionCriteria Find(short subject, int* at) const
    {
        CPSelectionCriteria criteria{};
        EXPECT_TRUE(FindSelectionCriteria(handle, kLittle, subject, &criteria, at)) << subject;
        return criteria;
    }
    // The texts of a single text or list parameter of `subject`.
    std::vector<std::string> Texts(short subject) const
    {
        int at = 0;
        const CPSelectionCriteria criteria = Find(subject, &at);
        std::vector<std::string> texts;
        // Captures `at` by reference, because reading a text moves the position to what follows
        // it. In a list each element is a parameter header followed by its text, so the reads have
        // to alternate strictly. A parameter that is neither text nor list gives an empty result,
        // just as an empty list does; a test that must tell them apart checks the type itself.
        auto read = [&](const CPSelectionParam& param) {
            unsigned char text[256];
            GetSelectionParamString(handle, kLittle, param, text, sizeof text, &at);
            texts.push_back(::Bytes(text));
        };
        if (criteria.param.type == kCPSelectionText) {
            read(criteria.param);
        } else if (criteria.param.type == kCPSelectionList) {
            CPSelectionListHeader list;
            GetSelectionListHeader(handle, kLittle, &list, &at);
            for (int i = 0; i < list.count; ++i) {
                CPSelectionParam param;
                GetSelectionParam(handle, kLittle, &param, &at);
                read(param);
            }
        }
        return texts;
    }

    Handle handle = nullptr;
};

// An account with named categories, modes and assignments.
struct Account {
    // Ids and names overlap deliberately across the sets: category 1 and mode 1 are both "Loyer",
    // so a name alone does not tell which subject it belongs to. Id 9 is in none of the sets and
    // serves as an entry that no longer exists.
    Account()
    {
        FakeCompte::AddNamed(compte.GetCategories(), 1, "Loyer");
        FakeCompte::AddNamed(compte.GetCategories(), 2, "EDF");
        FakeCompte::AddNamed(compte.GetCategories(), 3, "Courses");
        FakeCompte::AddNamed(compte.GetModes(), 1, "Loyer");
        FakeCompte::AddNamed(compte.GetModes(), 2, "Carte");
        FakeCompte::AddNamed(compte.GetAffectations(), 4, "Maison");
    }
    // The encoding can be chosen here, but Read() and Selects() work in little-endian only. A
    // block converted with kBig has to be read and applied through the direct calls, with kBig
    // passed again.
    Block Convert(const ORVSelectionMask& mask, const CPDataEncoding& encoding = kLittle)
    {
        Handle h = nullptr;
        EXPECT_TRUE(mask.ConvertMaskToSelection(&h, encoding, compte));
        return Block(h);
    }
    ORVSelectionMask Read(Handle selection)
    {
        ORVSelectionMask mask;
        EXPECT_TRUE(mask.ConvertSelectionToMask(selection, kLittle, compte));
        return mask;
    }
    bool Selects(Handle selection, const Operation& op) { return OperationIsSelected(&compte, op, selection, kLittle); }

    FakeTotauxCompte compte;
};

// Dates each operation 15 March 2024 unless the test changes it. The default category 0 is not one
// of the ids Account names, so such an operation fails a criterion on listed categories.
Operation MakeOp(double montant, const std::string& libelle = "Op", short categorie = 0)
{
    Operation op;
    op.date = CPGetDate(15, 3, 2024);
    op.montant = montant;
    op.categorie = categorie;
    SetPascal(op.libelle, libelle);
    return op;
}

// Reads a parameter header and then its amount, leaving the position after both. Two calls in a
// row therefore give the low and then the high bound of a range.
double ParamAmount(Handle block, int* at)
{
    CPSelectionParam param;
    GetSelectionParam(block, kLittle, &param, at);
    return GetSelectionParamMontant(block, kLittle, param, at);
}

TEST(SelectionMask, DefaultMaskWritesNoCriterionAndSelectsEveryOperation)
{
    Account account;
    const ORVSelectionMask mask;
    const Block block = account.Convert(mask);
    EXPECT_TRUE(block.Criteria().empty());

    const Operation& plain = account.compte.Add(MakeOp(-12));
    SousOperation line;
    line.categorie = 2;
    const Operation& split = account.compte.Add(MakeOp(30), {line});
    EXPECT_TRUE(account.Selects(block, plain));
    EXPECT_TRUE(account.Selects(block, split));
    EXPECT_TRUE(SousOperationIsSelected(&account.compte, split, line, block, kLittle));
    // A null selection and an empty one are opposites: the empty block above admits both
    // operations, while no block at all admits none.
    EXPECT_FALSE(account.Selects(nullptr, plain));

    // Read back: the defaults, with no split-line criterion.
    ORVSelectionMask read = account.Read(block);
    // The split-line flag is not kept by itself: it is written as a criterion, and only beside
    // others. With nothing else to write it is lost, so it reads back as false even though the
    // mask converted above left it at its default.
    EXPECT_FALSE(read.sousOps);
    EXPECT_EQ(read.montantMode, 1);
    EXPECT_TRUE(read.prevu && read.engage && read.pointe);
}

TEST(SelectionMask, StatusesWriteTheOneAdmittedOrTheOneLeftOutAndReadBack)
{
    struct Case {
        bool prevu, engage, pointe;
        bool written;
        unsigned char value;
        bool negate;
    };
    // One admitted status is written as itself; two are written as the missing one, negated.
    // Leaving out pointe gives value 2 with negate, leaving out engage gives value 1 with negate,
    // and engage alone gives value 1 without it. All three or none write no criterion.
    const Case cases[] = {
        {false, false, false, false, 0, false}, {true, true, true, false, 0, false}, {true, true, false, true, 2, true},
        {false, true, false, true, 1, false},   {true, false, true, true, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.prevu << k.engage << k.pointe);
        Account account;
        ORVSelectionMask mask;
        mask.prevu = k.prevu;
        mask.engage = k.engage;
        mask.pointe = k.pointe;
        const Block block = account.Convert(mask);
        const std::vector<CPSelectionCriteria> criteria = block.Criteria();
        if (!k.written) {
            EXPECT_TRUE(criteria.empty());
        } else {
            // The status, then the split-line criterion.
            ASSERT_EQ(block.Subjects(), (std::vector<short>{kORVSelStatus, kORVSelSousOperations}));
            int at = 0;
            const CPSelectionCriteria status = block.Find(kORVSelStatus, &at);
            // Starts at a value that no case expects, so a read that leaves the variable untouched
            // is noticed.
            unsigned char value = 9;
            GetSelectionParamContent(block, kLittle, status.param, kORVSelectionEnum, &value, 1, &at);
            EXPECT_EQ(value, k.value);
            EXPECT_EQ(status.negate != 0, k.negate);
            ORVSelectionMask read = account.Read(block);
            EXPECT_EQ(read.prevu, k.prevu);
            EXPECT_EQ(read.engage, k.engage);
            EXPECT_EQ(read.pointe, k.pointe);
        }
        for (OpStatus s : {kOpPrevue, kOpEngagee, kOpPointee}) {
            Operation op = MakeOp(-5);
            op.status = s;
            // With no status ticked there is no criterion, hence no restriction: the last term
            // expects each status to be admitted, exactly as when all three are ticked.
            const bool admitted = (k.prevu && s == kOpPrevue) || (k.engage && s == kOpEngagee) ||
                                  (k.pointe && s == kOpPointee) || (!k.prevu && !k.engage && !k.pointe);
            EXPECT_EQ(account.Selects(block, op), admitted) << int(s);
        }
    }
}

TEST(SelectionMask, AmountRowsWriteTheirCriterionAndReadBackToTheSameMask)
{
    struct Case {
        short sens, mode;
        double m1, m2;
        short subject;  // 0: nothing written
        bool range;
        unsigned char comparator;
        bool negate;
        double low, high;  // the written bounds
    };
    // The subject depends on direction and sign. With sens 1, bounds 10 and 20 go to subject 1008,
    // but a negative bound such as -10 moves the row to 1002; sens 2 and 3 use 1002 throughout.
    // Mode 7 with a direction becomes a range closed at zero: -50 gives -50 to 0, and 80 gives 0
    // to 80. Mode 1 with a direction still writes a comparison with 0, while with sens 1 it writes
    // nothing.
    const Case cases[] = {
        {1, 1, 0, 0, 0, false, 0, false, 0, 0},           {1, 4, 10, 20, 1008, true, 0, false, 10, 20},
        {1, 5, 10, 20, 1008, true, 0, true, 10, 20},      {1, 4, -10, 20, 1002, true, 0, false, -10, 20},
        {1, 2, 20, 0, 1008, false, 1, false, 20, 0},      {1, 3, 20, 0, 1008, false, 1, true, 20, 0},
        {1, 6, 20, 0, 1008, false, 3, false, 20, 0},      {1, 7, 20, 0, 1008, false, 2, true, 20, 0},
        {1, 6, -30, 0, 1002, false, 3, false, -30, 0},    {2, 1, 0, 0, 1002, false, 2, true, 0, 0},
        {2, 6, -50, 0, 1002, false, 2, true, -50, 0},     {2, 7, -50, 0, 1002, true, 0, false, -50, 0},
        {2, 2, -20, 0, 1002, false, 1, false, -20, 0},    {2, 3, -20, 0, 1002, false, 1, true, -20, 0},
        {2, 4, -50, -10, 1002, true, 0, false, -50, -10}, {2, 5, -50, -10, 1002, true, 0, true, -50, -10},
        {3, 1, 0, 0, 1002, false, 3, false, 0, 0},        {3, 7, 80, 0, 1002, true, 0, false, 0, 80},
        {3, 2, 20, 0, 1002, false, 1, false, 20, 0},      {3, 6, 20, 0, 1002, false, 3, false, 20, 0},
        {3, 4, 10, 50, 1002, true, 0, false, 10, 50},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sens " << k.sens << " mode " << k.mode << " " << k.m1 << " " << k.m2);
        Account account;
        ORVSelectionMask mask;
        // Without this the split-line criterion would be written after the amount, and the
        // comparison with a single subject would fail.
        mask.sousOps = false;
        mask.montantSens = k.sens;
        mask.montantMode = k.mode;
        mask.montant1 = k.m1;
        mask.montant2 = k.m2;
        const Block block = account.Convert(mask);
        if (k.subject == 0) {
            EXPECT_TRUE(block.Criteria().empty());
            continue;
        }
        ASSERT_EQ(block.Subjects(), std::vector<short>{k.subject});
        int at = 0;
        const CPSelectionCriteria criteria = block.Find(k.subject, &at);
        EXPECT_EQ(criteria.negate != 0, k.negate);
        if (k.range) {
            ASSERT_EQ(criteria.param.type, kCPSelectionRange);
            CPSelectionRangeHeader range;
            GetSelectionRangeHeader(block, kLittle, &range, &at);
            EXPECT_EQ(ParamAmount(block, &at), k.low);
            EXPECT_EQ(ParamAmount(block, &at), k.high);
        } else {
            EXPECT_EQ(criteria.comparator, k.comparator);
            EXPECT_EQ(GetSelectionParamMontant(block, kLittle, criteria.param, &at), k.low);
        }

        // Several rows share a stored shape, so the mode has to be recovered from the whole
        // criterion. A range from -50 to 0 must come back as sens 2, mode 7 with montant2 at 0,
        // not as the two-bound mode 4. Converting the result again must then give the same bytes.
        const ORVSelectionMask read = account.Read(block);
        EXPECT_EQ(read.montantSens, k.sens);
        EXPECT_EQ(read.montantMode, k.mode);
        EXPECT_EQ(read.montant1, k.m1);
        EXPECT_EQ(read.montant2, k.m2);
        EXPECT_EQ(account.Convert(read).Bytes(), block.Bytes());
    }
}

TEST(SelectionMask, AmountsSelectBySignOrMagnitude)
{
    struct Case {
        short sens, mode;
        double m1;
        std::vector<double> selected, rejected;
    };
    // The third row shows a comparison on magnitude: 20 admits 20 and -20 alike, but not -19.5.
    // The rows with a direction keep the sign: for sens 2 and -50, -80 passes while -40 and 60 do
    // not. In the last row both ends of 0 to 80 are included, and -5 falls outside.
    const Case cases[] = {
        {2, 6, -50, {-50, -80}, {-40, 60, 0}},
        {2, 1, 0, {-1, 0}, {1}},
        {1, 2, 20, {20, -20}, {21, -19.5}},
        {3, 7, 80, {0, 80, 10}, {81, -5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sens " << k.sens << " mode " << k.mode);
        Account account;
        ORVSelectionMask mask;
        mask.montantSens = k.sens;
        mask.montantMode = k.mode;
        mask.montant1 = k.m1;
        const Block block = account.Convert(mask);
        for (double amount : k.selected)
            EXPECT_TRUE(account.Selects(block, MakeOp(amount))) << amount;
        for (double amount : k.rejected)
            EXPECT_FALSE(account.Selects(block, MakeOp(amount))) << amount;
    }
}

TEST(SelectionMask, DateTextsAreEvaluatedWhenAppliedAndValidDatesWrittenAsDates)
{
    Account account;
    unsigned char first[256];
    unsigned char last[256];
    CPDateToStr(CPGetDate(1, 3, 2024), first);
    CPDateToStr(CPGetDate(31, 3, 2024), last);

    // From a date, the second text empty: texts, read when applied.
    ORVSelectionMask from;
    from.dateMode = 6;
    // Pascal strings start with their length byte, so the copy takes that byte plus the text,
    // hence the added 1.
    std::memcpy(from.date1, first, first[0] + 1u);
    const Block fromBlock = account.Convert(from);
    int at = 0;
    CPSelectionCriteria criteria = fromBlock.Find(kORVSelDate, &at);
    const unsigned int size = criteria.param.size;
    EXPECT_EQ(criteria.param.type, kCPSelectionText);
    EXPECT_EQ(size, 32u);

    // Between a date and a formula: two text parameters of 32 bytes.
    ORVSelectionMask formula = from;
    formula.dateMode = 4;
    SetPascal(formula.date2, "DEBUT(M)+400");
    // The first bound is still a valid date, yet both bounds are expected as texts: one formula is
    // enough to keep the whole range in text form.
    const Block formulaBlock = account.Convert(formula);
    at = 0;
    criteria = formulaBlock.Find(kORVSelDate, &at);
    ASSERT_EQ(criteria.param.type, kCPSelectionRange);
    CPSelectionRangeHeader range;
    GetSelectionRangeHeader(formulaBlock, kLittle, &range, &at);
    for (int i = 0; i < 2; ++i) {
        CPSelectionParam bound;
        GetSelectionParam(formulaBlock, kLittle, &bound, &at);
        const CPSelectionParamType type = bound.type;
        const unsigned int size = bound.size;
        EXPECT_EQ(type, kCPSelectionText);
        EXPECT_EQ(size, 32u);
        // The bound's text has to be skipped before the second pass, or its bytes would be read as
        // the next parameter header.
        JumpSelectionParamContent(formulaBlock, kLittle, bound, &at);
    }

    // Two valid dates: date parameters.
    ORVSelectionMask between = from;
    between.dateMode = 4;
    std::memcpy(between.date2, last, last[0] + 1u);
    const Block betweenBlock = account.Convert(between);
    at = 0;
    criteria = betweenBlock.Find(kORVSelDate, &at);
    ASSERT_EQ(criteria.param.type, kCPSelectionRange);
    GetSelectionRangeHeader(betweenBlock, kLittle, &range, &at);
    CPSelectionParam bound;
    GetSelectionParam(betweenBlock, kLittle, &bound, &at);
    const CPSelectionParamType boundType = bound.type;
    EXPECT_EQ(boundType, kCPSelectionDate);

    Operation before = MakeOp(-1);
    before.date = CPGetDate(28, 2, 2024);
    // Falls exactly on the first bound, so it checks that the bound itself is included. The next
    // operation, on 1 April, is one day past the end of the closed range but still passes the open
    // one.
    Operation inside = MakeOp(-1);
    inside.date = CPGetDate(1, 3, 2024);
    Operation after = MakeOp(-1);
    after.date = CPGetDate(1, 4, 2024);
    EXPECT_FALSE(account.Selects(fromBlock, before));
    EXPECT_TRUE(account.Selects(fromBlock, inside));
    EXPECT_TRUE(account.Selects(fromBlock, after));
    EXPECT_FALSE(account.Selects(betweenBlock, before));
    EXPECT_TRUE(account.Selects(betweenBlock, inside));
    EXPECT_FALSE(account.Selects(betweenBlock, after));

    // Read back: the texts as they were.
    const ORVSelectionMask read = account.Read(fromBlock);
    EXPECT_EQ(read.dateMode, 6);
    EXPECT_EQ(Bytes(read.date1), Bytes(first));
    EXPECT_EQ(Bytes(read.date2), "");
}

TEST(SelectionMask, LabelWordsCombineByTheListOperator)
{
    Account account;
    ORVSelectionMask mask;
    // The byte \xC2 separates the two words. The literal is split after it because a hexadecimal
    // escape takes every hex digit that follows, and the "ed" of "edf" would otherwise become part
    // of the escape.
    SetPascal(mask.libelle,
              "loyer\xC2"
              "edf");
    // The words are found inside longer labels and without regard to case: "loyer" matches "Loyer
    // mars", and "edf" matches "EDF et loyer". The first label holds one of the words, the second
    // both, which is what separates the two operators below.
    const Operation either = MakeOp(-1, "Loyer mars");
    const Operation both = MakeOp(-1, "EDF et loyer");
    const Operation neither = MakeOp(-1, "Courses");

    mask.libelleListOp = 1;
    const Block any = account.Convert(mask);
    EXPECT_TRUE(account.Selects(any, either));
    EXPECT_TRUE(account.Selects(any, both));
    EXPECT_FALSE(account.Selects(any, neither));

    // Operator 0 requires every word, where 1 accepted any of them, so the label holding only
    // "loyer" is now rejected.
    mask.libelleListOp = 0;
    const Block all = account.Convert(mask);
    EXPECT_FALSE(account.Selects(all, either));
    EXPECT_TRUE(account.Selects(all, both));
    EXPECT_FALSE(account.Selects(all, neither));

    const ORVSelectionMask read = account.Read(all);
    EXPECT_EQ(read.libelleListOp, 0);
    EXPECT_EQ(Bytes(read.libelle),
              "loyer\xC2"
              "edf");
}

TEST(SelectionMask, NamesTheSetNoLongerHoldsAreKeptAndNeverWidenTheSelection)
{
    // A stored selection naming "Loyer", read where the set lacks it, is
    // saved again byte for byte.
    Account writer;
    ORVSelectionMask mask;
    mask.categories.SetIds({1});
    const Block stored = writer.Convert(mask);
    EXPECT_EQ(stored.Texts(kORVSelCategorie), std::vector<std::string>{"Loyer"});

    FakeTotauxCompte other;
    // "EDF" has id 7 here and id 2 in Account. Blocks store names, so the id read back is the one
    // of the account doing the reading.
    FakeCompte::AddNamed(other.GetCategories(), 7, "EDF");
    ORVSelectionMask read;
    ASSERT_TRUE(read.ConvertSelectionToMask(stored, kLittle, other));
    EXPECT_TRUE(read.categories.GetIds().empty());
    EXPECT_EQ(read.categories.unresolvedNames, std::vector<std::string>{"Loyer"});
    ORVSelectionMask copy = read;  // the kept names go with the copy
    Handle again = nullptr;
    ASSERT_TRUE(copy.ConvertMaskToSelection(&again, kLittle, other));
    const Block saved(again);
    EXPECT_EQ(saved.Bytes(), stored.Bytes());

    // A kept name follows the names still held.
    Account listed;
    ORVSelectionMask two;
    two.categories.SetIds({1, 2});
    const Block storedTwo = listed.Convert(two);
    ORVSelectionMask readTwo;
    ASSERT_TRUE(readTwo.ConvertSelectionToMask(storedTwo, kLittle, other));
    EXPECT_EQ(readTwo.categories.GetIds(), std::vector<short>{7});
    // The kept name is written after the resolved ones, so "Loyer, EDF" comes back as "EDF,
    // Loyer". A list that is only partly resolved therefore keeps its names but not their order,
    // unlike the fully unresolved list above, which keeps its bytes.
    Handle rewritten = nullptr;
    ASSERT_TRUE(readTwo.ConvertMaskToSelection(&rewritten, kLittle, other));
    EXPECT_EQ(Block(rewritten).Texts(kORVSelCategorie), (std::vector<std::string>{"EDF", "Loyer"}));

    // The only listed category is gone: an empty list, which selects nothing.
    Account account;
    ORVSelectionMask gone;
    gone.categories.SetIds({9});
    const Block none = account.Convert(gone);
    int at = 0;
    const CPSelectionCriteria criteria = none.Find(kORVSelCategorie, &at);
    EXPECT_EQ(criteria.param.type, kCPSelectionList);
    EXPECT_TRUE(none.Texts(kORVSelCategorie).empty());
    // The empty list has to stay in the block as a criterion. If it were dropped, the block would
    // no longer restrict categories and would admit operations the user had excluded.
    EXPECT_FALSE(account.Selects(none, MakeOp(-1, "Op", 0)));
    EXPECT_FALSE(account.Selects(none, MakeOp(-1, "Op", 1)));

    // Of two listed, the gone one is skipped.
    ORVSelectionMask partly;
    partly.categories.SetIds({9, 2});
    const Block one = account.Convert(partly);
    EXPECT_EQ(one.Texts(kORVSelCategorie), std::vector<std::string>{"EDF"});
    EXPECT_TRUE(account.Selects(one, MakeOp(-1, "Op", 2)));
    EXPECT_FALSE(account.Selects(one, MakeOp(-1, "Op", 1)));
}

TEST(SelectionMask, TheAssignmentListIsWrittenEvaluatedAndReadBackAndAStoredBlockSavesBackAsItWas)
{
    Account account;
    // Built by hand with the assignment as its only criterion and no split-line one. For the bytes
    // to match after a round trip, reading must also turn the split-line flag off; otherwise the
    // conversion would append a criterion.
    Block block(NewSelection(kLittle));
    CPArray_T<short> ids;
    ids.AddItem(short(4));
    Handle saved = nullptr;
    ids.SaveToHandle(&saved, kCPArrayLongCount);
    CPStackHandle owned(saved);
    AddResNameListCriteria(block, kLittle, kORVSelAffectation, account.compte.GetAffectations(), saved);

    Operation assigned = MakeOp(-1);
    assigned.affectation = 4;
    EXPECT_TRUE(account.Selects(block, assigned));
    EXPECT_FALSE(account.Selects(block, MakeOp(-1)));

    // Read into the mask's list and saved back byte for byte.
    const ORVSelectionMask read = account.Read(block);
    EXPECT_EQ(read.affectations.GetIds(), std::vector<short>{4});
    EXPECT_EQ(account.Convert(read).Bytes(), block.Bytes());

    // A mask of one category and one assignment selects their operations
    // alone.
    ORVSelectionMask mask;
    mask.categories.SetIds({1});
    mask.affectations.SetIds({4});
    Block both = account.Convert(mask);
    EXPECT_EQ(both.Texts(kORVSelAffectation), std::vector<std::string>{"Maison"});
    // Matches the category but not yet the assignment, while `assigned` has the assignment without
    // the category. Both are rejected, and only the operation carrying the two passes, so criteria
    // on different subjects must all hold.
    Operation loyer = MakeOp(-1, "Op", 1);
    EXPECT_FALSE(account.Selects(both, loyer));
    loyer.affectation = 4;
    EXPECT_TRUE(account.Selects(both, loyer));
    EXPECT_FALSE(account.Selects(both, assigned));

    // A selection of no assignment is the one stored before: the mask adds
    // no criterion.
    ORVSelectionMask plain;
    plain.categories.SetIds({1});
    Block before = account.Convert(plain);
    // With an empty assignment list no assignment criterion appears. This differs from a list
    // whose ids can no longer be named, which is written as an empty list and selects nothing.
    EXPECT_EQ(before.Subjects(), (std::vector<short>{kORVSelCategorie, kORVSelSousOperations}));
    EXPECT_EQ(account.Convert(account.Read(before)).Bytes(), before.Bytes());
}

TEST(SelectionMask, SplitLinesSelectTheirOperationAndTestDateAndStatusThroughIt)
{
    Account account;
    SousOperation line;
    line.categorie = 2;  // EDF
    line.montant = -10;
    Operation op = MakeOp(-10, "Op", 1);
    op.status = kOpPrevue;
    const Operation& stored = account.compte.Add(op, {line});

    // The operation is in category 1 and only its line is in category 2, so a selection on
    // category 2 can reach it through the split line alone. Turning sousOps off below makes the
    // same mask reject it.
    ORVSelectionMask mask;
    mask.categories.SetIds({2});
    const Block withLines = account.Convert(mask);
    EXPECT_EQ(withLines.Subjects(), (std::vector<short>{kORVSelCategorie, kORVSelSousOperations}));
    EXPECT_TRUE(account.Selects(withLines, stored));
    EXPECT_TRUE(account.Read(withLines).sousOps);

    mask.sousOps = false;
    const Block without = account.Convert(mask);
    EXPECT_FALSE(account.Selects(without, stored));
    EXPECT_FALSE(account.Read(without).sousOps);

    // Status and date of a split line are its operation's.
    ORVSelectionMask status;
    // Leaves planned as the one admitted status. The line has no status or date set here, so the
    // results below follow from the operation passed with it: changing that operation to
    // committed, or moving it to 16 March, rejects the same line.
    status.engage = false;
    status.pointe = false;
    unsigned char day[256];
    CPDateToStr(stored.date, day);
    status.dateMode = 2;
    std::memcpy(status.date1, day, day[0] + 1u);
    std::memcpy(status.date2, day, day[0] + 1u);
    const Block planned = account.Convert(status);
    EXPECT_TRUE(SousOperationIsSelected(&account.compte, stored, line, planned, kLittle));
    Operation committed = stored;
    committed.status = kOpEngagee;
    EXPECT_FALSE(SousOperationIsSelected(&account.compte, committed, line, planned, kLittle));
    Operation later = stored;
    later.date = CPGetDate(16, 3, 2024);
    EXPECT_FALSE(SousOperationIsSelected(&account.compte, later, line, planned, kLittle));

    // Without the split-line criterion, the operation is tested alone.
    Block removed(CPNewHandle(withLines.handle));
    // Works in place, so it is given a copy of the handle and withLines keeps its criterion. The
    // result tells whether a criterion was removed, which is why the second call returns false.
    EXPECT_TRUE(RemoveSousOperationCriteria(removed, kLittle));
    EXPECT_EQ(removed.Subjects(), std::vector<short>{kORVSelCategorie});
    EXPECT_FALSE(RemoveSousOperationCriteria(removed, kLittle));
    EXPECT_FALSE(account.Selects(removed, stored));
    // Removing the criterion stops the operation from being reached through its lines, but a line
    // tested directly is still judged on its own category 2.
    EXPECT_TRUE(SousOperationIsSelected(&account.compte, stored, line, removed, kLittle));
}

TEST(SelectionMask, NumbersCompareInTheirPaddedOrder)
{
    Account account;
    ORVSelectionMask mask;
    mask.noChequeMode = 4;
    // Compared as plain text, "9" sorts after "12" and the range would hold nothing. In padded
    // order 9, 10 and 12 are inside, while 8 and 100 are outside.
    SetPascal(mask.noCheque1, "9");
    SetPascal(mask.noCheque2, "12");
    const Block block = account.Convert(mask);
    for (const auto& [number, selected] : std::vector<std::pair<std::string, bool>>{
             {"9", true}, {"10", true}, {"12", true}, {"100", false}, {"8", false}}) {
        Operation op = MakeOp(-1);
        SetPascal(op.noCheque, number);
        EXPECT_EQ(account.Selects(block, op), selected) << number;
    }
    const ORVSelectionMask read = account.Read(block);
    EXPECT_EQ(read.noChequeMode, 4);
    // The padding serves the comparison only: the mask gets back the texts as they were typed.
    EXPECT_EQ(Bytes(read.noCheque1), "9");
    EXPECT_EQ(Bytes(read.noCheque2), "12");
}

TEST(SelectionMask, DamagedBlockLeavesTheMaskAndCopiesOwnTheirLists)
{
    Account account;
    ORVSelectionMask mask;
    mask.categories.SetIds({1, 2});
    mask.montantMode = 6;
    mask.montant1 = 20;
    const Block block = account.Convert(mask);

    ORVSelectionMask target;
    // The target gets values that differ from the defaults and from the block, so the checks after
    // the failed reads can tell an untouched mask from one that was reset or half filled.
    target.modes.SetIds({2});
    target.dateMode = 7;
    Block truncated(CPNewHandle(block.handle));
    // Three bytes fewer leaves the last content incomplete. The conversion must report this and
    // change nothing in the mask, as it must for a null handle.
    CPSetHandleSize(truncated, CPGetHandleSize(truncated) - 3);
    EXPECT_FALSE(target.ConvertSelectionToMask(truncated, kLittle, account.compte));
    EXPECT_FALSE(target.ConvertSelectionToMask(nullptr, kLittle, account.compte));
    EXPECT_EQ(target.modes.GetIds(), std::vector<short>{2});
    EXPECT_EQ(target.dateMode, 7);
    EXPECT_FALSE(OperationIsSelected(&account.compte, MakeOp(30), truncated, kLittle));

    // A copy keeps its own lists when the original goes.
    auto original = std::make_unique<ORVSelectionMask>(mask);
    ORVSelectionMask copied(*original);
    ORVSelectionMask assigned;
    assigned = *original;
    // Destroys the source while both copies are alive. Had copy construction or assignment shared
    // the list handle, the ids read next would come from released memory.
    original.reset();
    EXPECT_EQ(copied.categories.GetIds(), (std::vector<short>{1, 2}));
    EXPECT_EQ(assigned.categories.GetIds(), (std::vector<short>{1, 2}));
    // Reinitializing drops the list and leaves a null handle. The other copy is checked afterwards
    // to show that it does not depend on this one.
    assigned.ISelectionMask();
    EXPECT_EQ(assigned.categories.GetHandle(), nullptr);
    EXPECT_EQ(copied.categories.GetIds(), (std::vector<short>{1, 2}));
}

TEST(SelectionMask, RenamingRewritesTheSameNameOfOneSubjectOnly)
{
    Account account;
    ORVSelectionMask mask;
    mask.categories.SetIds({1, 2});
    mask.modes.SetIds({1});  // also named "Loyer"
    const Block block = account.Convert(mask);
    const std::vector<unsigned char> before = block.Bytes();

    // No category in the block is called "Gaz", so the call returns false and the bytes must stay
    // exactly as they were.
    EXPECT_FALSE(RenameInSelection(block, kLittle, kORVSelCategorie, PStr("Gaz"), PStr("Chauffage")));
    EXPECT_EQ(block.Bytes(), before);

    // The old name is matched without regard to case: "LOYER" finds "Loyer". Its place in the list
    // is kept, and the mode of the same name is not touched because only the given subject is
    // rewritten.
    EXPECT_TRUE(RenameInSelection(block, kLittle, kORVSelCategorie, PStr("LOYER"), PStr("Logement")));
    EXPECT_EQ(block.Texts(kORVSelCategorie), (std::vector<std::string>{"Logement", "EDF"}));
    EXPECT_EQ(block.Texts(kORVSelMode), std::vector<std::string>{"Loyer"});

    // Inside the split-line criterion too.
    int at = 0;
    const CPSelectionCriteria split = block.Find(kORVSelSousOperations, &at);
    // The content of the split-line criterion is itself a complete selection, returned in a handle
    // that the Block takes over. It repeats the category names, so a rename that stopped at the
    // outer level would leave split lines tested against the old name.
    const Block nested(GetSelectionParamContent(block, kLittle, split.param, &at));
    EXPECT_EQ(nested.Texts(kORVSelCategorie), (std::vector<std::string>{"Logement", "EDF"}));

    // Renaming back gives the original bytes.
    EXPECT_TRUE(RenameInSelection(block, kLittle, kORVSelCategorie, PStr("Logement"), PStr("Loyer")));
    EXPECT_EQ(block.Bytes(), before);
}

TEST(SelectionMask, EncodingConvertsTextsAndShortFieldsOnly)
{
    ORVSelectionMask mask;
    mask.montantMode = 6;
    mask.montant1 = -50;
    SetPascal(mask.noPiece1, "F12");
    mask.categories.SetIds({3});
    ORVSelectionMask encoded = mask;
    encoded.Encode(kBig);
    // The two bytes of a short change places: 6, or 0x0006, becomes 0x0600, which is 1536. The
    // amount next to it is a double and keeps its value, so an encoded mask is only partly swapped
    // and must be decoded before its modes are used.
    EXPECT_EQ(encoded.montantMode, CPByteSwap(short(6)));
    EXPECT_EQ(encoded.montant1, -50);
    EXPECT_EQ(Bytes(encoded.noPiece1), "F12");
    encoded.Decode(kBig);
    EXPECT_EQ(encoded.montantMode, 6);
    // Swaps without being given an encoding. The default dateMode 1 becomes 256, while the
    // category ids, held in their own handle, keep their order of bytes.
    encoded.ByteSwap();
    EXPECT_EQ(encoded.dateMode, CPByteSwap(short(1)));
    EXPECT_EQ(encoded.categories.GetIds(), std::vector<short>{3});
}

}  // namespace

namespace {

TEST(SelectionMask, BigEndianSelectionsReadBackAndSelectAsNativeOnes)
{
    Account account;
    ORVSelectionMask mask;
    mask.engage = false;
    mask.montantSens = 2;
    mask.montantMode = 4;
    mask.montant1 = -80;
    mask.montant2 = -20;
    mask.categories.SetIds({1, 2});
    mask.mois[0] = false;
    SetPascal(mask.libelle, "loyer");
    SetPascal(mask.noPiece1, "F1");
    mask.noPieceMode = 6;
    const Block big = account.Convert(mask, kBig);
    const Block little = account.Convert(mask, kLittle);
    EXPECT_NE(big.Bytes(), little.Bytes());

    ORVSelectionMask read;
    // Called directly because Account::Read() assumes little-endian. The block does not go through
    // a native copy: the encoding it was written with is passed for each access.
    ASSERT_TRUE(read.ConvertSelectionToMask(big, kBig, account.compte));
    EXPECT_EQ(account.Convert(read, kBig).Bytes(), big.Bytes());
    EXPECT_EQ(read.categories.GetIds(), (std::vector<short>{1, 2}));
    EXPECT_EQ(read.montant1, -80);
    EXPECT_FALSE(read.mois[0]);
    EXPECT_FALSE(read.engage);

    for (const auto& [montant, categorie, selected] :
         std::vector<std::tuple<double, short, bool>>{{-50, 1, true}, {-50, 3, false}, {-90, 2, false}}) {
        // Label, status and piece number satisfy the mask in each row, with "F12" passing mode 6
        // against "F1", so amount and category alone decide. -50 lies within -80 to -20 and passes
        // in category 1; category 3 is not listed, and -90 is below the range although category 2
        // is.
        Operation op = MakeOp(montant, "Loyer mars", categorie);
        op.status = kOpPointee;
        op.mois = 3;
        SetPascal(op.noPiece, "F12");
        EXPECT_EQ(OperationIsSelected(&account.compte, op, big, kBig), selected) << montant << " " << categorie;
        EXPECT_EQ(OperationIsSelected(&account.compte, op, little, kLittle), selected);
    }
}

}  // namespace
