/*
 * Compares two readings of the same selection block: the free functions OperationIsSelected and
 * SousOperationIsSelected, which take the handle at each call, and the object PrepareSelection
 * makes from it once. The free functions give the expected answers; the tests on unreadable blocks
 * and on renames also state fixed ones. A table of cases builds blocks, through a mask or
 * criterion by criterion, and runs them over one small account whose fields follow simple
 * remainders, so that the operations a case takes can be worked out. A further test feeds two
 * totals engines the same operations, by a walk and one by one, and compares their months.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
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

// A prepared selection must answer every operation and split line as the
// block itself does, alone and with the answers on references a walk of the
// account keeps: the table covers each subject, lists, ranges (both
// orders), the operators, negation, names and record IDs (with case and
// accents, and references the account's lists lack), split-line blocks,
// parameters of an unexpected type, unknown subjects, a damaged block and
// the big-endian form. Where a selection names a key that decides it over
// a walk, equal keys answer alike.

// Named, so that a unity build keeps these helpers apart from the other
// files' own.
namespace prepared_selection_tests {

// Sole owner of a handle, which may be null. Copying is deleted because two owners would dispose
// of the same handle twice; moving is what lets the builders below return a block by value.
struct Block {
    explicit Block(Handle h = nullptr) : handle(h) {}
    ~Block()
    {
        if (handle)
            CPDisposeHandle(handle);
    }
    // The source is left null, so its destructor disposes of nothing and the handle keeps one
    // owner.
    Block(Block&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    Handle handle;
};

// Appends one criterion whose parameter the caller built.
void Append(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject, bool negate,
            unsigned char comparator, Handle param)
{
    // The comparator arrives as an unsigned char so that callers can pass the kORVCompare
    // constants, which are cast here to the type the framework function takes.
    Handle criteria = NewSelectionCriteria(op, subject, negate, CPSelectionComparator(comparator), param, encoding);
    AddCriteriaToSelection(block, encoding, criteria);
    CPDisposeHandle(criteria);
    // Append takes over the parameter as well as the criterion it built. A caller passes a freshly
    // made handle and must not use or dispose of it afterwards.
    CPDisposeHandle(param);
}

// The type is left to the caller because the same two bytes serve as a record ID
// (kORVSelectionResID) or as a plain number (kORVSelectionShort). The value goes through the
// block's encoding, as all numbers in the block must share one byte order.
Handle ShortParam(CPSelectionParamType type, short value, const CPDataEncoding& encoding)
{
    const std::int16_t stored = CPEncodeNumber(std::int16_t(value), encoding);
    return NewSelectionParam(type, &stored, sizeof stored, encoding);
}

Handle TextParam(const std::string& text, const CPDataEncoding& encoding)
{
    // A Pascal string keeps its length in byte 0 and its characters after it, so the text may have
    // at most 255 bytes. The stored size is the length plus one: "EDF" takes 4 bytes. No number is
    // encoded here, as single bytes have no order.
    unsigned char pascal[256];
    SetPascal(pascal, text);
    return NewSelectionParam(kCPSelectionText, pascal, pascal[0] + 1u, encoding);
}

Handle AmountParam(double amount, const CPDataEncoding& encoding)
{
    // Once encoded, this double is just eight bytes on their way to the block; where the
    // encoding's byte order is not the machine's, it must not be used as a number.
    const double stored = CPEncodeNumber(amount, encoding);
    return NewSelectionParam(kCPSelectionAmount, &stored, sizeof stored, encoding);
}

// A list of names any of which is equal.
void AppendNames(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                 std::initializer_list<const char*> names)
{
    // The list is handed to Append, which disposes of it, while the items are disposed of in the
    // loop.
    Handle list = NewSelectionList(kCPSelectionListAny, encoding);
    for (const char* name : names) {
        Handle item = TextParam(name, encoding);
        AddSelectionParamToList(list, encoding, item);
        CPDisposeHandle(item);
    }
    Append(block, encoding, op, subject, false, kORVCompareEqual, list);
}

// A range of amounts without sign.
void AppendRange(Handle block, const CPDataEncoding& encoding, bool flag, bool negate, double lower, double upper)
{
    // The bounds are added in the order given, without sorting them, which is how a caller gets a
    // reversed range by passing 60 and then 10. The criterion has no comparator, since the two
    // bounds carry the test.
    Handle range = NewSelectionRange(flag, encoding);
    for (double bound : {lower, upper}) {
        Handle param = AmountParam(bound, encoding);
        AddSelectionParamToRange(range, encoding, param);
        CPDisposeHandle(param);
    }
    Append(block, encoding, kCPSelectionAnd, kORVSelAbsMontant, negate, kORVCompareNone, range);
}

// Eighteen operations whose fields depend on the index n through remainders of different sizes, so
// that category, mode, third party, status and the rest combine in many ways. Changing a formula
// or the number of operations changes what the cases select, and a case not marked uniform must
// still take some operations and leave others.
struct Account {
    Account()
    {
        FakeCompte::AddNamed(compte.GetCategories(), 1, "Loyer");
        FakeCompte::AddNamed(compte.GetCategories(), 2, "EDF");
        FakeCompte::AddNamed(compte.GetCategories(), 3, "Courses");
        FakeCompte::AddNamed(compte.GetModes(), 1, "Ch\x8Fque");  // Mac Roman
        FakeCompte::AddNamed(compte.GetModes(), 2, "Carte");
        FakeCompte::AddNamed(compte.GetTiers(), 5, "Agence");
        FakeCompte::AddNamed(compte.GetAffectations(), 4, "Maison");
        for (int n = 0; n < 18; ++n) {
            Operation op;
            // The day runs from 1 to 28, valid in each of the four months used: operation 9 falls
            // on 28 February.
            op.date = CPGetDate(short(1 + n * 3 % 28), short(1 + n % 4), 2024);
            // Every third amount is a receipt and the others are expenses: 5, -20.5, -36, 51.5,
            // -67, -82.5, 98 and so on. The size grows with n, so a bound splits the operations
            // cleanly: 10 to 60 without sign takes operations 1 to 3.
            op.montant = (n % 3 == 0 ? 1 : -1) * (15.5 * n + 5);
            op.montantTva = n % 4 == 0 ? 0 : op.montant / 6;
            // The remainder 0 gives an ID that no list holds, so operations without a category, a
            // mode, a third party or an assignment are covered too.
            op.categorie = short(n % 4);
            op.mode = short(n % 3);
            op.tiers = n % 2 ? 5 : 0;
            op.affectation = n % 5 == 0 ? 4 : 0;
            // The last two name references the lists lack.
            if (n >= 16) {
                op.categorie = 9;
                op.mode = 7;
                op.tiers = 8;
                op.affectation = 6;
            }
            op.mois = short(1 + n % 12);
            op.status = OpStatus(n % 3);
            // Operations of another status keep 0 as reconciliation date, so a criterion on that
            // date meets both dated and undated operations.
            op.datePointe = op.status == kOpPointee ? op.date + 5 * kCPSecondsPerDay : 0;
            SetPascal(op.libelle, n % 2 ? "Loyer de mars" : "Courses du samedi");
            SetPascal(op.noCheque, std::to_string(n * 7));
            SetPascal(op.releve, std::to_string(n % 5));
            SetPascal(op.noPiece, "F" + std::to_string(n));
            std::vector<SousOperation> lines;
            // Operations 1, 5, 9, 13 and 17 get two lines each. As n % 4 is 1 there, the first
            // line has category 2, third party 5 and month 3, and the second category 3, no third
            // party and month 6. The halves add up exactly to the operation's amount.
            if (n % 4 == 1) {
                for (short k = 1; k <= 2; ++k) {
                    SousOperation line;
                    line.montant = op.montant / 2;
                    line.categorie = short((n + k) % 4);
                    line.tiers = k == 1 ? 5 : 0;
                    line.mois = short(k * 3);
                    SetPascal(line.libelle, k == 1 ? "EDF" : "Gaz");
                    lines.push_back(line);
                }
            }
            // What Add returns is kept, not the local op. Both vectors grow together, so index n
            // names an operation and its lines in the tests.
            operations.push_back(compte.Add(op, lines));
            splitLines.push_back(lines);
        }
    }

    // Turns a mask into a block the caller owns. A failed conversion is reported without stopping,
    // and whatever handle it left goes on to the caller.
    Block Convert(const ORVSelectionMask& mask, const CPDataEncoding& encoding)
    {
        Handle h = nullptr;
        EXPECT_TRUE(mask.ConvertMaskToSelection(&h, encoding, compte));
        return Block(h);
    }

    FakeTotauxCompte compte;
    std::vector<Operation> operations;
    std::vector<std::vector<SousOperation>> splitLines;
};

// One row of the table. Its make builds a new block at each call, in the encoding asked for, so
// the same row serves both byte orders. Marking a row uniform waives the check that it takes some
// operations and leaves others.
struct Case {
    const char* name;
    std::function<Block(Account&, const CPDataEncoding&)> make;
    bool uniform = false;  // selects every operation, or none
};

Case MaskCase(const char* name, std::function<void(ORVSelectionMask&)> set, bool uniform = false)
{
    // The setter is captured by value because the row is run long after this function has
    // returned.
    return {name,
            [set](Account& account, const CPDataEncoding& encoding) {
                // Starting from a fresh mask, a row differs from the default one only in the
                // fields its setter touches.
                ORVSelectionMask mask;
                set(mask);
                return account.Convert(mask, encoding);
            },
            uniform};
}

Case BlockCase(const char* name, std::function<void(Handle, const CPDataEncoding&)> add, bool uniform = false)
{
    return {name,
            [add](Account&, const CPDataEncoding& encoding) {
                // The block starts empty and is owned before any criterion is added; returning it
                // moves the handle out to the test.
                Block block(NewSelection(encoding));
                add(block.handle, encoding);
                return block;
            },
            uniform};
}

std::vector<Case> Cases()
{
    unsigned char march[256];
    unsigned char april[256];
    // The mask takes its dates as text, so the bounds are written by CPDateToStr itself and the
    // cases assume no date layout.
    CPDateToStr(CPGetDate(1, 3, 2024), march);
    CPDateToStr(CPGetDate(15, 4, 2024), april);
    // Strings are made from the buffers so that the rows can copy them: the lambdas using them run
    // after this function's arrays are gone.
    const std::string first(reinterpret_cast<const char*>(march + 1), march[0]);
    const std::string last(reinterpret_cast<const char*>(april + 1), april[0]);
    return {
        MaskCase(
            "default", [](ORVSelectionMask&) {}, true),
        MaskCase("categories by name, with split lines",
                 [](ORVSelectionMask& m) {
                     m.categories.SetIds({1, 2});
                 }),
        MaskCase("categories without split lines",
                 [](ORVSelectionMask& m) {
                     m.categories.SetIds({2, 0});
                     m.sousOps = false;
                 }),
        MaskCase("modes and third parties",
                 [](ORVSelectionMask& m) {
                     // Mode 2 needs n % 3 to be 2 and third party 5 an odd n below 16, which
                     // leaves operations 5 and 11.
                     m.modes.SetIds({2});
                     m.tiers.SetIds({5});
                 }),
        MaskCase("amount between, expenses",
                 [](ORVSelectionMask& m) {
                     m.montantMode = 4;
                     m.montantSens = 2;
                     // Both bounds are negative, with the lower one first. The expenses from -20.5
                     // to -129 lie between them, and -160 (operation 10) is the first outside.
                     m.montant1 = -150;
                     m.montant2 = -20;
                 }),
        MaskCase("amount not between",
                 [](ORVSelectionMask& m) {
                     // Amounts up to operation 6 (98) lie within the bounds; from operation 7
                     // (-113.5) on, all lie outside.
                     m.montantMode = 5;
                     m.montant1 = -100;
                     m.montant2 = 100;
                 }),
        MaskCase("amount at least, receipts",
                 [](ORVSelectionMask& m) {
                     m.montantMode = 6;
                     m.montantSens = 3;
                     m.montant1 = 50;
                 }),
        MaskCase("amount equal, either sign",
                 [](ORVSelectionMask& m) {
                     m.montantMode = 2;
                     // Operation 2 has the amount -36, so it matches 36 only if the sign is left
                     // aside.
                     m.montant1 = 36;
                 }),
        MaskCase("dates between",
                 [=](ORVSelectionMask& m) {
                     // All the March operations (2, 6, 10 and 14) lie between 1 March and 15
                     // April, and so do 10 April and 6 April (3 and 11); 22 and 18 April (7 and
                     // 15) come too late.
                     m.dateMode = 4;
                     SetPascal(m.date1, first);
                     SetPascal(m.date2, last);
                 }),
        MaskCase("date until a formula",
                 [=](ORVSelectionMask& m) {
                     m.dateMode = 4;
                     SetPascal(m.date1, first);
                     SetPascal(m.date2, "DEBUT(M)+400");
                 }),
        MaskCase("reconciliation date from",
                 [=](ORVSelectionMask& m) {
                     m.datePointeMode = 6;
                     SetPascal(m.datePointe1, last);
                 }),
        MaskCase("label words, any",
                 [](ORVSelectionMask& m) {
                     SetPascal(m.libelle, "mars\xC2samedi");
                     m.libelleListOp = 1;
                     // Each label of the account holds one of the two words, so the words alone
                     // would take every operation; the category makes the row tell them apart.
                     m.categories.SetIds({3});
                 }),
        MaskCase("label words, all",
                 [](ORVSelectionMask& m) {
                     SetPascal(m.libelle, "loyer\xC2mars");
                     m.libelleListOp = 0;
                 }),
        MaskCase("statuses", [](ORVSelectionMask& m) { m.engage = false; }),
        MaskCase("one status",
                 [](ORVSelectionMask& m) {
                     m.prevu = false;
                     m.pointe = false;
                 }),
        MaskCase("months",
                 [](ORVSelectionMask& m) {
                     for (int n = 0; n < 12; ++n)
                         m.mois[n] = n % 3 == 0;
                 }),
        MaskCase("cheque numbers between",
                 [](ORVSelectionMask& m) {
                     m.noChequeMode = 4;
                     // The bounds are in order as numbers but not as text, where "9" sorts after
                     // "60". Read as numbers they take the cheques 14 to 56, operations 2 to 8.
                     SetPascal(m.noCheque1, "9");
                     SetPascal(m.noCheque2, "60");
                 }),
        MaskCase("statement number at most",
                 [](ORVSelectionMask& m) {
                     m.releveMode = 7;
                     SetPascal(m.releve1, "2");
                 }),
        MaskCase("piece number begins with",
                 [](ORVSelectionMask& m) {
                     m.noPieceMode = 6;
                     // Matches F1 and also F10 to F17, nine operations in all.
                     SetPascal(m.noPiece1, "F1");
                 }),
        BlockCase("or, and-not, negated ID and VAT amount",
                  [](Handle b, const CPDataEncoding& e) {
                      // By their own fields, operation 2 passes (category 2, no third party),
                      // while operation 1 fails both of the first two criteria: it has category 1,
                      // and its VAT is about 3.4.
                      Append(b, e, kCPSelectionAnd, kORVSelCategorie, true, kORVCompareEqual,
                             ShortParam(kORVSelectionResID, 1, e));
                      Append(b, e, kCPSelectionOr, kORVSelAbsMontantTVA, false, kORVCompareGreater, AmountParam(10, e));
                      Append(b, e, kCPSelectionAndNot, kORVSelTiers, false, kORVCompareEqual, TextParam("agence", e));
                  }),
        BlockCase("a list of all items, an assignment by name",
                  [](Handle b, const CPDataEncoding& e) {
                      // Built by hand because AppendNames makes lists of which any item is enough.
                      Handle list = NewSelectionList(kCPSelectionListAll, e);
                      for (const char* name : {"Maison", ""}) {
                          Handle item = TextParam(name, e);
                          AddSelectionParamToList(list, e, item);
                          CPDisposeHandle(item);
                      }
                      Append(b, e, kCPSelectionOr, kORVSelAffectation, false, kORVCompareEqual, list);
                      Append(b, e, kCPSelectionOr, kORVSelMontantTVA, true, kORVCompareEqual, AmountParam(0, e));
                  }),
        BlockCase("names ignoring case and accents, or no category",
                  [](Handle b, const CPDataEncoding& e) {
                      // Modes 1 and 2 of the account are spelled "Chèque" and "Carte", so both
                      // names match only when case and accents are ignored.
                      AppendNames(b, e, kCPSelectionAnd, kORVSelMode, {"CARTE", "cheque"});
                      // The literal is cut after \x83 because d and f are hexadecimal digits and
                      // would be read as part of the escape. Joined, the bytes spell "Édf" in Mac
                      // Roman, to be matched with "EDF".
                      AppendNames(b, e, kCPSelectionOr, kORVSelCategorie,
                                  {"\x83"
                                   "df",
                                   ""});
                  }),
        BlockCase("a range", [](Handle b, const CPDataEncoding& e) { AppendRange(b, e, false, false, 10, 60); }),
        BlockCase(
            "a range in reverse order, negated",
            [](Handle b, const CPDataEncoding& e) { AppendRange(b, e, true, true, 60, 10); }, true),
        BlockCase("parameters of unexpected types and an unknown subject",
                  [](Handle b, const CPDataEncoding& e) {
                      Append(b, e, kCPSelectionAnd, 1777, false, kORVCompareEqual, TextParam("x", e));
                      Append(b, e, kCPSelectionAnd, kORVSelMontant, false, kORVCompareEqual, TextParam("12", e));
                      // Operations 3 and 15 have month 4. The row is not marked uniform, so the
                      // odd criteria around this one must not make the block take everything or
                      // nothing.
                      Append(b, e, kCPSelectionOr, kORVSelMois, false, kORVCompareEqual,
                             ShortParam(kORVSelectionShort, 4, e));
                      Append(b, e, kCPSelectionAnd, kORVSelStatus, true, kORVCompareEqual,
                             ShortParam(kORVSelectionShort, 1, e));
                      Append(b, e, kCPSelectionAnd, kORVSelSousOperations, true, kORVCompareEqual,
                             TextParam("lines", e));
                  }),
        BlockCase("split lines of one category, or a label",
                  [](Handle b, const CPDataEncoding& e) {
                      // A block of its own, stored as the parameter of the split-line criterion.
                      // Of the two lines an operation may have, the first meets both criteria
                      // (category 2, "EDF", and month 3), the second neither. The nested handle is
                      // disposed of when the lambda ends, its parameter by Append.
                      Block nested(NewSelection(e));
                      Append(nested.handle, e, kCPSelectionAnd, kORVSelCategorie, false, kORVCompareEqual,
                             TextParam("edf", e));
                      Append(nested.handle, e, kCPSelectionAnd, kORVSelMois, false, kORVCompareEqual,
                             ShortParam(kORVSelectionShort, 3, e));
                      Append(b, e, kCPSelectionAnd, kORVSelLibelle, false, kORVCompareContains, TextParam("loyer", e));
                      Append(b, e, kCPSelectionOr, kORVSelSousOperations, false, kORVCompareNone,
                             NewSelectionParam(kORVSelectionBlock, nested.handle, e));
                  }),
        BlockCase("one criterion: categories by name",
                  [](Handle b, const CPDataEncoding& e) {
                      AppendNames(b, e, kCPSelectionAnd, kORVSelCategorie, {"loyer", "", "Courses"});
                  }),
        BlockCase("one criterion: a mode by ID, negated",
                  [](Handle b, const CPDataEncoding& e) {
                      Append(b, e, kCPSelectionAnd, kORVSelMode, true, kORVCompareEqual,
                             ShortParam(kORVSelectionResID, 2, e));
                  }),
        BlockCase("one criterion: \"and not\" an amount of at least 50",
                  [](Handle b, const CPDataEncoding& e) {
                      // With "and not" as the first operator there is no earlier criterion to
                      // combine with, yet it must still negate: what remains is amounts under 50,
                      // operations 0 to 2, as 51.5 is already too large.
                      Append(b, e, kCPSelectionAndNot, kORVSelAbsMontant, false, kORVCompareGreaterOrEqual,
                             AmountParam(50, e));
                  }),
        BlockCase("one criterion: \"or\" a signed amount of at most -20",
                  [](Handle b, const CPDataEncoding& e) {
                      // On an amount, the comparator named kORVCompareEndsWith serves as "at
                      // most". The smallest expense is -20.5, so all twelve expenses pass and the
                      // six receipts do not.
                      Append(b, e, kCPSelectionOr, kORVSelMontant, false, kORVCompareEndsWith, AmountParam(-20, e));
                  }),
        BlockCase("one criterion: a VAT that is not 0",
                  [](Handle b, const CPDataEncoding& e) {
                      // VAT is 0 where n is a multiple of 4, so operations 0, 4, 8, 12 and 16 are
                      // left out.
                      Append(b, e, kCPSelectionAnd, kORVSelMontantTVA, true, kORVCompareEqual, AmountParam(0, e));
                  }),
        BlockCase("one criterion: a VAT of more than 5 without sign",
                  [](Handle b, const CPDataEncoding& e) {
                      // VAT is a sixth of the amount, so the limit amounts to 30: operation 2
                      // passes with 6, operation 1 fails with about 3.4.
                      Append(b, e, kCPSelectionAnd, kORVSelAbsMontantTVA, false, kORVCompareGreater, AmountParam(5, e));
                  }),
        {"a damaged block",
         [](Account& account, const CPDataEncoding& encoding) {
             ORVSelectionMask mask;
             mask.categories.SetIds({1, 2});
             Block block = account.Convert(mask, encoding);
             // Cutting three bytes off a block that was complete makes it end within its data.
             // What matters is that both readings give the same answer on it, whichever that is.
             CPSetHandleSize(block.handle, CPGetHandleSize(block.handle) - 3);
             return block;
         },
         true},
    };
}

// Runs each row in both encodings. For each operation and line the free function gives the answer,
// and the prepared selection must repeat it without help, with the shared names, and with the kept
// answers.
TEST(PreparedSelection, AnswersEveryOperationAndSplitLineAsTheStoredBlock)
{
    Account account;
    int compared = 0;
    int keyed = 0;
    const std::vector<const CPDataEncoding*> encodings{&kLittle, &kBig};
    // The names one operation's tests share, as a load shares them between
    // filters: one set for each operation, over every row.
    std::vector<ORVSelectionNames> shared(account.operations.size());
    // The selections of one amount criterion also give a decision that a
    // walk takes for many at once: it answers as the block does.
    int decided = 0;
    for (const CPDataEncoding* encoding : encodings) {
        for (const Case& row : Cases()) {
            SCOPED_TRACE(row.name);
            // Declared before the prepared selection, and so destroyed after it.
            const Block block = row.make(account, *encoding);
            const std::unique_ptr<ORVPreparedSelection> prepared = PrepareSelection(block.handle, *encoding);
            // Even the damaged block must give an object; the check stops the test here because
            // everything below uses the pointer.
            ASSERT_NE(prepared, nullptr);
            // One walk's answers on references, kept over every operation
            // and split line of the row; twice over, the second time from
            // the answers alone.
            ORVReferenceAnswers answers;
            int selected = 0;
            ORVAmountDecision decision;
            // The decision is read only when this returns true. A row of several criteria must
            // return false, which the count at the end of the test verifies.
            const bool byAmount = prepared->AmountDecision(ORVSelectionNumDecimals(), &decision);
            decided += byAmount ? 1 : 0;
            // Equal deciding keys give equal answers, operations and split
            // lines alike: the first answer given for each key.
            std::map<int, bool> byKey;
            auto sameForKey = [&](int key, bool stored) {
                // A negative key means that no single key decides this selection for the operation
                // or line, so there is nothing to compare and it is not counted.
                if (key < 0)
                    return true;
                ++keyed;
                // emplace leaves an existing entry alone, so the map keeps the first answer for a
                // key. If key 2 was first selected and a later operation with key 2 is not, the
                // stored true differs from false and the check fails.
                return byKey.emplace(key, stored).first->second == stored;
            };
            for (int pass = 0; pass < 2; ++pass) {
                for (std::size_t n = 0; n < account.operations.size(); ++n) {
                    const Operation& op = account.operations[n];
                    // Worked out again from the block in both passes, so the second compares kept
                    // answers with a fresh reading and not with the results of the first.
                    const bool stored = OperationIsSelected(&account.compte, op, block.handle, *encoding);
                    EXPECT_EQ(prepared->OperationIsSelected(account.compte, op, nullptr, nullptr), stored)
                        << "operation " << n;
                    EXPECT_EQ(prepared->OperationIsSelected(account.compte, op, &shared[n], nullptr), stored)
                        << "operation " << n;
                    EXPECT_EQ(prepared->OperationIsSelected(account.compte, op, &shared[n], &answers), stored)
                        << "operation " << n << ", pass " << pass;
                    EXPECT_TRUE(sameForKey(prepared->DecidingKey(op), stored)) << "operation " << n;
                    if (byAmount) {
                        EXPECT_EQ(decision.Meets(decision.amountOf(op)), stored) << "operation " << n;
                    }
                    // Counted in the first pass alone, so that the total can be set against the
                    // number of operations.
                    selected += stored && pass == 0 ? 1 : 0;
                    for (const SousOperation& line : account.splitLines[n]) {
                        const bool storedLine =
                            SousOperationIsSelected(&account.compte, op, line, block.handle, *encoding);
                        EXPECT_EQ(prepared->SousOperationIsSelected(account.compte, op, line, nullptr, nullptr),
                                  storedLine)
                            << "operation " << n;
                        EXPECT_EQ(prepared->SousOperationIsSelected(account.compte, op, line, &shared[n], nullptr),
                                  storedLine)
                            << "operation " << n;
                        // Names are left out here, so the kept answers are also tried without
                        // them; the operation's own call above passes both.
                        EXPECT_EQ(prepared->SousOperationIsSelected(account.compte, op, line, nullptr, &answers),
                                  storedLine)
                            << "operation " << n << ", pass " << pass;
                        EXPECT_TRUE(sameForKey(prepared->DecidingKey(op, line), storedLine)) << "operation " << n;
                        if (byAmount) {
                            EXPECT_EQ(decision.Meets(decision.lineAmountOf(line)), storedLine) << "operation " << n;
                        }
                        ++compared;
                    }
                    ++compared;
                }
            }
            // Each row but the uniform ones tells the operations apart, so
            // that agreeing on it means something.
            if (!row.uniform) {
                EXPECT_GT(selected, 0);
                EXPECT_LT(selected, int(account.operations.size()));
            }
        }
    }
    // With 33 rows, two encodings, two passes, 18 operations and 10 lines the count is 3696. The
    // floors catch a table or an account that has shrunk so far that the comparisons prove little.
    EXPECT_GT(compared, 1000);
    EXPECT_GT(keyed, 100);
    EXPECT_EQ(decided, 2 * 6);  // the six rows of one amount criterion, in both encodings
}

// Filters that prepare their blocks, as the group's masks do.
class PreparingFiltres : public FakeFiltres {
public:
    std::unique_ptr<ORVPreparedSelection> PrepareSelection(Handle selection, const CPDataEncoding& encoding) override
    {
        // The leading :: is needed: without it the name would find this member first, and the call
        // would recurse without end.
        return ::PrepareSelection(selection, encoding);
    }
};

// A walk decides together the filters of one amount criterion, and the
// filters decided by the reference of one subject, over the operations and
// their split lines: each month of each filter holds, bit for bit, what
// adding the operations one by one gives.
TEST(PreparedSelection, AWalkDecidingFiltersTogetherCountsAsTheOperationsAddedOneByOne)
{
    Account account;
    PreparingFiltres filtres;
    // The engine the walk loads, and one the operations reach one by one;
    // both follow the filters as they come.
    TestTotaux walked{{&account.compte}, nullptr, &filtres};
    // This account has no operations, so loading the second engine adds nothing and its totals
    // come solely from the calls made below.
    FakeTotauxCompte empty;
    TestTotaux added{{&empty}, nullptr, &filtres};
    // Both engines are set up before the first filter is added, so they learn of the filters
    // through the shared object.
    walked.ITotaux();
    added.ITotaux();
    // Adds the split-line criterion after the filter's own. Filters 2, 8 and 9 go without it, so
    // the engine meets both kinds. The writer is copied, as the returned function outlives this
    // call.
    auto withLines = [](FakeFiltres::Writer writer) {
        return [writer](Handle b, const CPDataEncoding& e) {
            writer(b, e);
            AddSousOpCriteria(b, e, true);
        };
    };
    // Filters 1 to 5 rest on one amount criterion, 6 to 8 on the category and 9 on the mode. The
    // numbers must stay consecutive from 1, since the comparison below goes through them up to 9.
    filtres.Add(1, "Entre 10 et 60",
                withLines([](Handle b, const CPDataEncoding& e) { AppendRange(b, e, false, false, 10, 60); }));
    filtres.Add(2, "Hors de 10 a 60", [](Handle b, const CPDataEncoding& e) { AppendRange(b, e, true, true, 60, 10); });
    filtres.Add(3, "Moins de 50", withLines([](Handle b, const CPDataEncoding& e) {
                    Append(b, e, kCPSelectionAndNot, kORVSelAbsMontant, false, kORVCompareGreaterOrEqual,
                           AmountParam(50, e));
                }));
    filtres.Add(4, "Au plus -20", withLines([](Handle b, const CPDataEncoding& e) {
                    Append(b, e, kCPSelectionOr, kORVSelMontant, false, kORVCompareEndsWith, AmountParam(-20, e));
                }));
    filtres.Add(5, "Avec TVA", withLines([](Handle b, const CPDataEncoding& e) {
                    Append(b, e, kCPSelectionAnd, kORVSelMontantTVA, true, kORVCompareEqual, AmountParam(0, e));
                }));
    filtres.Add(6, "Courses ou EDF", withLines([](Handle b, const CPDataEncoding& e) {
                    AppendNames(b, e, kCPSelectionAnd, kORVSelCategorie, {"courses", "edf"});
                }));
    filtres.Add(7, "Loyer", withLines([](Handle b, const CPDataEncoding& e) {
                    AppendNames(b, e, kCPSelectionAnd, kORVSelCategorie, {"loyer", ""});
                }));
    filtres.Add(8, "EDF", [](Handle b, const CPDataEncoding& e) {
        AppendNames(b, e, kCPSelectionAnd, kORVSelCategorie, {"edf"});
    });
    filtres.Add(9, "Pas par carte", [](Handle b, const CPDataEncoding& e) {
        Append(b, e, kCPSelectionAnd, kORVSelMode, true, kORVCompareEqual, ShortParam(kORVSelectionResID, 2, e));
    });

    for (TestTotaux* engine : {&walked, &added}) {
        engine->LoadFiltres();
        engine->Preload();  // `added` walks no operation
    }
    // Each operation is followed by its lines, in the account's order. Order matters because
    // floating-point sums can differ in their last bits when the terms are added differently, and
    // the comparison allows no such difference.
    for (std::size_t n = 0; n < account.operations.size(); ++n) {
        const Operation& op = account.operations[n];
        added.AddOperation(account.compte, op, false, true, false, false, false, false, false, false, false, false);
        for (const SousOperation& line : account.splitLines[n])
            added.AddSousOperation(account.compte, op, line, false, true, false, false, false, false, false, false);
    }

    int months = 0;
    for (short filtre = 1; filtre <= 9; ++filtre) {
        SCOPED_TRACE(filtre);
        const FiltreItem* mine = walked.GetFilterItem(filtre);
        const FiltreItem* theirs = added.GetFilterItem(filtre);
        // Stops the test before a missing filter or missing totals would be read through a null
        // pointer.
        ASSERT_TRUE(mine && theirs);
        ASSERT_TRUE(mine->GetTotaux() && theirs->GetTotaux());
        std::vector<FiltreTotalItem> a;
        std::vector<FiltreTotalItem> b;
        mine->GetTotaux()->ForEach([&](const FiltreTotalItem& item) { a.push_back(item); });
        theirs->GetTotaux()->ForEach([&](const FiltreTotalItem& item) { b.push_back(item); });
        ASSERT_EQ(a.size(), b.size());
        // Comparing raw bytes is stricter than comparing values: 0.0 and -0.0, equal as numbers,
        // would count as different. Items are paired by position, so both engines must list their
        // months in the same order.
        for (std::size_t k = 0; k < a.size(); ++k)
            EXPECT_EQ(std::memcmp(&a[k], &b[k], sizeof a[k]), 0) << "month " << a[k].month << " " << a[k].year;
        months += int(a.size());
    }
    // Two empty sets of totals would agree as well, so the nine filters together must hold a fair
    // number of months.
    EXPECT_GT(months, 30);
}

TEST(PreparedSelection, ABlockThatCannotBeReadSelectsNothing)
{
    Account account;
    // One handle is null and the other has just two bytes. In both cases the caller must still get
    // an object, one that refuses the operation.
    for (Handle none : {Handle(nullptr), CPNewHandle(2)}) {
        const std::unique_ptr<ORVPreparedSelection> prepared = PrepareSelection(none, kLittle);
        ASSERT_NE(prepared, nullptr);
        EXPECT_FALSE(prepared->OperationIsSelected(account.compte, account.operations.front(), nullptr, nullptr));
        if (none)
            CPDisposeHandle(none);
    }
}

// The answers hold for one walk: a name changed after them is seen by the
// next walk's answers, as the block sees it; answers kept for one list are
// not taken for another.
TEST(PreparedSelection, AWalkAfterARenameAnswersWithTheNewName)
{
    Account account;
    const CPDataEncoding& encoding = kLittle;
    Block block(NewSelection(encoding));
    // No category has the first name yet, so at the start this criterion takes category 1 alone.
    AppendNames(block.handle, encoding, kCPSelectionAnd, kORVSelCategorie,
                {"\x83"
                 "lectricit\x8E",
                 "loyer"});  // Mac Roman: "Électricité"
    Append(block.handle, encoding, kCPSelectionOr, kORVSelTiers, false, kORVCompareBeginsWith, TextParam("AG", encoding));
    const std::unique_ptr<ORVPreparedSelection> prepared = PrepareSelection(block.handle, encoding);
    ASSERT_NE(prepared, nullptr);
    // Plays one walk: new answers, one prepared selection kept across walks. It checks each
    // operation against the block and returns the block's choices, so that two walks can be
    // compared.
    auto walk = [&](FakeTotauxCompte& compte) {
        ORVReferenceAnswers answers;
        std::vector<bool> chosen;
        for (const Operation& op : account.operations) {
            const bool stored = OperationIsSelected(&compte, op, block.handle, encoding);
            EXPECT_EQ(prepared->OperationIsSelected(compte, op, nullptr, &answers), stored);
            chosen.push_back(stored);
        }
        return chosen;
    };
    const std::vector<bool> before = walk(account.compte);
    unsigned char name[256];
    SetPascal(name,
              "\x83"
              "LECTRICIT\x83");  // "ÉLECTRICITÉ"
    // The IDs in the operations stay as they are; only the names behind them change. Operation 2
    // (category 2, no third party) comes in, and operation 3 (category 3, third party 5) drops
    // out.
    account.compte.GetCategories().SetResourceName(2, name);
    SetPascal(name, "Banque");
    account.compte.GetTiers().SetResourceName(5, name);
    const std::vector<bool> after = walk(account.compte);
    EXPECT_NE(before, after);
    // Category 2 now counts, the third party no longer does.
    for (std::size_t n = 0; n < account.operations.size(); ++n) {
        const Operation& op = account.operations[n];
        EXPECT_EQ(after[n], op.categorie == 1 || op.categorie == 2) << "operation " << n;
    }

    // One object's answers over two accounts whose lists differ.
    FakeTotauxCompte other;
    FakeTotauxCompte::AddNamed(other.GetCategories(), 1, "Gaz");
    ORVReferenceAnswers answers;
    Operation op = account.operations.front();
    op.categorie = 1;
    // Without a third party the second criterion cannot match, so the category's name decides
    // alone: "Loyer" in the first account, "Gaz" in the other.
    op.tiers = 0;
    EXPECT_TRUE(prepared->OperationIsSelected(account.compte, op, nullptr, &answers));  // "Loyer"
    EXPECT_FALSE(prepared->OperationIsSelected(other, op, nullptr, &answers));
    // Going back to the first account shows that the other's refusal for the same ID 1 has not
    // replaced the right answer.
    EXPECT_TRUE(prepared->OperationIsSelected(account.compte, op, nullptr, &answers));
}

}  // namespace prepared_selection_tests
