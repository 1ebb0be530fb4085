// Cheque numbers over the account's cheque books, and the VAT of an amount.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVChequeBooks.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The cheque books alone, over an account's store in memory: no account
// document, group or container around them.
class ChequeBooks : public ::testing::Test {
protected:
    // The string table goes in first because UsedUpQuestion takes its expected text from it, and
    // BuildSets runs before any test asks the store for its cheque books.
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.BuildSets();
    }

    // The record holds the first cheque's number, the count of cheques and the position of the
    // next one, counted from 1. With first 1200 and next 5, the next cheque is 1200 + 5 - 1 =
    // 1204. The returned ID is what the tests hand to ORVChequeBooks.
    short AddBook(const char* name, const char* prefix, std::int32_t first, short number, short next)
    {
        Chequier book;
        SetPascal(book.prefix, prefix);
        book.first = first;
        book.number = number;
        book.next = next;
        const short id = store.GetChequiers().GetUniqueID();
        store.GetChequiers().AddResource(id, PStr(name), &book, sizeof book, nullptr);
        return id;
    }
    // Reads the record from the store again at each call, so a test sees what was really stored.
    // The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
    // value.
    Chequier Book(short id)
    {
        Chequier book;
        EXPECT_TRUE(store.GetChequiers().ReadResource(id, &book, sizeof book));
        return book;
    }
    std::string BookName(short id)
    {
        PStr name;
        store.GetChequiers().GetResourceName(id, name);
        return name.Text();
    }
    // The text starts as "unchanged", so a call that returns true without writing a number shows
    // up in the comparison.
    std::string Next(short id)
    {
        PStr no("unchanged");
        EXPECT_TRUE(books.GetNextNoCheque(id, no));
        return no.Text();
    }
    // The question "Le chéquier ^1 est terminé ..." about that book.
    static std::string UsedUpQuestion(const char* name)
    {
        PStr text;
        CPStrGet(353, 5, text);
        CPStrInsertVar(text, 1, PStr(name));
        return text.Text();
    }

    // The order of these members matters: books is built on the store and must go before it, and
    // each scope refers to the recorder declared just above it.
    MemoryCompteStore store{"Courant"};
    ORVChequeBooks books{store, store.Records()};
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    ORVRecordingRecordDialogs records;
    ORVRecordingRecordDialogs::Scope recordsScope{records};
};

// A number fills seven characters: the prefix, then first + next - 1 padded with zeros. A prefix
// of two leaves five digits, so 1204 becomes 01204.
TEST_F(ChequeBooks, TheNextNumberIsThePaddedNumberUnderThePrefix)
{
    // With next at 2, first + next - 1 is one more than a 32-bit integer holds. The row expects
    // question marks, not a number that has wrapped round.
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    // A book is used up once next exceeds number, as with 5 over 4. The width rule is separate:
    // 9999999 with next 2 gives 10000000, eight digits for the five places after "AB", though the
    // book still has cheques.
    struct Case {
        const char* prefix;
        std::int32_t first;
        short number, next;
        const char* expected;
    } cases[] = {
        {"AB", 1200, 50, 5, "AB01204"},
        {"", 1200, 50, 1, "0001200"},
        {"ABCDEF", 5, 50, 1, "ABCDEF5"},
        // Used up: the question marks under the prefix.
        {"AB", 1200, 4, 5, "AB?????"},
        {"", 1, 4, 5, "???????"},
        // More digits than the characters left after the prefix would lose
        // some under the prefix or the cut: the book is as good as used up.
        {"AB", 9999999, 50, 2, "AB?????"},
        {"ABCDEF", 10, 50, 1, "ABCDEF?"},
        {"AB", kLargest, 50, 2, "AB?????"},
    };
    for (const Case& c : cases) {
        const short id = AddBook("Chéquier", c.prefix, c.first, c.number, c.next);
        EXPECT_EQ(Next(id), c.expected) << c.prefix << " " << c.first << " " << c.next;
    }
    // Neither ID has a book. Both calls must return false and leave the caller's text alone, which
    // the one comparison after them checks.
    PStr no("unchanged");
    EXPECT_FALSE(books.GetNextNoCheque(short(0), no));
    EXPECT_FALSE(books.GetNextNoCheque(short(999), no));
    EXPECT_EQ(no.Text(), "unchanged");
}

// The book runs from 1200 to 1249. The digits are read from just after the prefix's length, and
// the index is their value less first, plus one: 1204 - 1200 + 1 = 5.
TEST_F(ChequeBooks, ANumberLiesInTheBookByItsDigitsAfterThePrefixLength)
{
    const short id = AddBook("Banque", "AB", 1200, 50, 1);
    // Only plain digits count, so a space or a sign is refused even where a usual number parser
    // would skip or accept it. The long run of nines must be refused too, not wrapped into a value
    // that might fall in the book.
    struct Case {
        const char* no;
        bool inBook;
        short index;
    } cases[] = {
        {"AB01204", true, 5},
        {"ZZ01204", true, 5},  // the prefix characters are not compared
        {"AB01200", true, 1},
        {"AB01249", true, 50},
        {"AB01250", false, 0},
        {"AB01199", false, 0},
        {"AB0120A", false, 0},
        {"AB 1204", false, 0},
        {"AB-1204", false, 0},
        {"AB+1204", false, 0},
        {"AB", false, 0},  // no digits: 0, outside the book
        {"AB99999999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        short index = -1;
        EXPECT_EQ(books.GetNoChequeIndex(id, PStr(c.no), &index), c.inBook) << c.no;
        EXPECT_EQ(books.NoChequeBelongsToChequier(id, PStr(c.no)), c.inBook) << c.no;
        // The index is compared only for numbers in the book; the zeros in the other rows are
        // fillers, not expected results.
        if (c.inBook) {
            EXPECT_EQ(index, c.index) << c.no;
        }
    }
    EXPECT_FALSE(books.GetNoChequeIndex(0, PStr("AB01204"), nullptr));
    EXPECT_FALSE(books.GetNoChequeIndex(999, PStr("AB01204"), nullptr));
}

// Next is set from the number marked, whatever it was before: 1204 is cheque 5 and gives 6, then
// 1201 is cheque 2 and brings it back to 3.
TEST_F(ChequeBooks, MarkingMovesTheNextChequeJustPastTheNumberEvenBackwards)
{
    const short id = AddBook("Banque", "AB", 1200, 50, 10);
    EXPECT_TRUE(books.MarkNoCheque(id, PStr("AB01204"), false));
    EXPECT_EQ(Book(id).next, 6);
    EXPECT_TRUE(books.MarkNoCheque(id, PStr("AB01201"), false));
    EXPECT_EQ(Book(id).next, 3);
    // With true as the last argument, next stops on the cheque itself instead of just past it:
    // 1201 is cheque 2, so next is 2 and that number would be proposed again.
    EXPECT_TRUE(books.MarkNoCheque(id, PStr("AB01201"), true));
    EXPECT_EQ(Book(id).next, 2);
    EXPECT_TRUE(dialogs.shown.empty());

    // Outside the book: nothing asked, nothing changed.
    EXPECT_FALSE(books.MarkNoCheque(id, PStr("AB01300"), false));
    EXPECT_EQ(Book(id).next, 2);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(books.MarkNoCheque(999, PStr("AB01204"), false));
}

// 1249 is cheque 50 of 50, so marking it puts next at 51, past the end, and that is when the
// question is asked.
TEST_F(ChequeBooks, MarkingTheLastChequeOffersANewBook)
{
    // "No": the book stays used up.
    const short id = AddBook("Banque", "AB", 1200, 50, 10);
    // The answer is set before the call because the question is asked and answered inside
    // MarkNoCheque.
    dialogs.answers = {false};
    EXPECT_TRUE(books.MarkNoCheque(id, PStr("AB01249"), false));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, UsedUpQuestion("Banque"));
    EXPECT_EQ(Book(id).next, 51);
    EXPECT_TRUE(records.chequierDialogs.empty());
    EXPECT_EQ(Next(id), "AB?????");

    // "Yes", the editor cancelled: the same.
    dialogs.answers = {true};
    // Marking the same number again gives 51 again, so the question returns although the book was
    // already used up. No editor answer has been queued, which counts as a cancel.
    EXPECT_TRUE(books.MarkNoCheque(id, PStr("AB01249"), false));
    ASSERT_EQ(records.chequierDialogs.size(), 1u);
    EXPECT_EQ(records.chequierDialogs[0].chequier.next, 51);
    EXPECT_EQ(Book(id).next, 51);

    // "Yes" and a new book entered: stored under its name.
    Chequier entered;
    SetPascal(entered.prefix, "CD");
    entered.first = 5000;
    entered.number = 25;
    entered.next = 1;
    // The name is a Pascal string in a vector, so its first byte is the length, 5, and must agree
    // with the letters after it.
    records.chequierAnswers.push_back(
        ORVRecordingRecordDialogs::ChequierAnswer{std::vector<unsigned char>{5, 'N', 'o', 'u', 'v', 'o'}, entered});
    dialogs.answers = {true};
    EXPECT_TRUE(books.MarkNoCheque(id, PStr("AB01249"), false));
    // The new book takes the place of the old one under the same ID, so whatever refers to that ID
    // now leads to the new book.
    EXPECT_EQ(BookName(id), "Nouvo");
    EXPECT_EQ(Next(id), "CD05000");
}

// The number given becomes the book's first cheque and counts as used, hence next at 2. 1250 lies
// just past the old book's last number, 1249, and is accepted all the same.
TEST_F(ChequeBooks, UpdatingABookRestartsItAtTheNumberThroughTheEditor)
{
    const short id = AddBook("Banque", "AB", 1200, 50, 10);
    EXPECT_FALSE(books.UpdateChequier(id, PStr("AB01250")));
    ASSERT_EQ(records.chequierDialogs.size(), 1u);
    // This reference points into the recorder's list, so use it only before the next
    // UpdateChequier call, which can add a dialog and move the entries.
    const auto& shown = records.chequierDialogs[0];
    EXPECT_EQ(std::string(shown.name.begin() + 1, shown.name.end()), "Banque");
    EXPECT_EQ(shown.chequier.first, 1250);
    EXPECT_EQ(shown.chequier.next, 2);
    // Cancelled: the stored book is as it was.
    EXPECT_EQ(Book(id).first, 1200);
    EXPECT_EQ(Book(id).next, 10);

    // Hands back exactly what the editor was shown, so the stored book is the proposed one: 1250 +
    // 2 - 1 gives 1251 as the next number.
    records.chequierAnswers.push_back(
        ORVRecordingRecordDialogs::ChequierAnswer{shown.name, records.chequierDialogs[0].chequier});
    EXPECT_TRUE(books.UpdateChequier(id, PStr("AB01250")));
    EXPECT_EQ(Book(id).first, 1250);
    EXPECT_EQ(Next(id), "AB01251");
    EXPECT_FALSE(books.UpdateChequier(999, PStr("AB01250")));
}

TEST_F(ChequeBooks, ANumberIsUsedByAnotherOperationCarryingExactlyIt)
{
    auto withCheque = [](const char* no) {
        Operation op;
        SetPascal(op.noCheque, no);
        return op;
    };
    unsigned int first = 0, second = 0;
    Operation a = withCheque("AB01204"), b = withCheque("AB01204"), c = withCheque("AB01205");
    first = store.AddMemoryOperation(a);
    store.AddMemoryOperation(c);
    unsigned int found = 0;
    // The last argument is the operation to leave out; 0 leaves out none.
    EXPECT_TRUE(books.NoChequeIsUsed(PStr("AB01204"), &found, 0));
    EXPECT_EQ(found, first);
    // The operation being edited does not count.
    EXPECT_FALSE(books.NoChequeIsUsed(PStr("AB01204"), nullptr, first));
    second = store.AddMemoryOperation(b);
    // With the first operation left out, the search must go on to the second one carrying the same
    // number.
    EXPECT_TRUE(books.NoChequeIsUsed(PStr("AB01204"), &found, first));
    EXPECT_EQ(found, second);
    // The whole text, case included.
    EXPECT_FALSE(books.NoChequeIsUsed(PStr("ab01204"), nullptr, 0));
    // Unlike the search for a number's place in a book, this one does compare the prefix.
    EXPECT_FALSE(books.NoChequeIsUsed(PStr("ZZ01204"), nullptr, 0));
    EXPECT_FALSE(books.NoChequeIsUsed(PStr("AB012045"), nullptr, 0));
}

TEST_F(ChequeBooks, AModeProposesTheNumberOfItsBookOrOfTheOneChosen)
{
    const short book = AddBook("Banque", "AB", 1200, 50, 5);
    auto addMode = [&](short chequier, bool ask) {
        Mode mode;
        mode.chequierID = chequier;
        mode.askForChequier = ask;
        const short id = store.GetModes().GetUniqueID();
        store.GetModes().AddResource(id, PStr("Chèque " + std::to_string(id)), &mode, sizeof mode, nullptr);
        return id;
    };
    const short own = addMode(book, false), asking = addMode(0, true), none = addMode(0, false);
    short chosen = 0;
    PStr no;
    EXPECT_TRUE(books.GetNextNoCheque(own, &chosen, no, nullptr));
    EXPECT_EQ(chosen, book);
    EXPECT_EQ(no.Text(), "AB01204");
    EXPECT_TRUE(records.chooseChequier.empty());

    // The first choice, 0, means no book and makes the call fail; the second names the book and
    // gives its next number.
    records.chequierChoices = {0, book};
    chosen = 0;
    EXPECT_FALSE(books.GetNextNoCheque(asking, &chosen, no, nullptr));
    EXPECT_TRUE(books.GetNextNoCheque(asking, &chosen, no, nullptr));
    ASSERT_EQ(records.chooseChequier.size(), 2u);
    EXPECT_FALSE(records.chooseChequier[0].atEntry);
    EXPECT_EQ(chosen, book);
    EXPECT_EQ(no.Text(), "AB01204");
    Mode stored;
    store.GetModes().ReadResource(asking, &stored, sizeof stored);
    EXPECT_EQ(stored.chequierID, 0);  // the choice is not kept in the mode

    // A mode with no book that does not ask, and no mode at all, both fail without opening the
    // chooser, so the count stays at 2.
    EXPECT_FALSE(books.GetNextNoCheque(none, &chosen, no, nullptr));
    EXPECT_FALSE(books.GetNextNoCheque(short(0), &chosen, no, nullptr));
    EXPECT_EQ(records.chooseChequier.size(), 2u);
}

// The account's cheque operations beside its books.
class CompteCheques : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = MakeCompte("Courant.cpt");
    }

    std::unique_ptr<MemoryCompte> compte;
};

// 1201 is the cheque next already points at, 1200 + 2 - 1. Unmarking it neither moves next nor
// asks anything.
TEST_F(CompteCheques, UnmarkingAChequeLeavesItsBookAsItIs)
{
    Chequier book;
    SetPascal(book.prefix, "AB");
    book.first = 1200;
    book.number = 50;
    book.next = 2;
    compte->GetChequiers().AddResource(1, PStr("Banque"), &book, sizeof book, nullptr);
    compte->UnmarkNoCheque(1, PStr("AB01201"));
    Chequier kept;
    ASSERT_TRUE(compte->GetChequiers().ReadResource(1, &kept, sizeof kept));
    EXPECT_EQ(kept.next, 2);
    EXPECT_TRUE(dialogs.shown.empty());
}

// An amount without VAT gives amount × rate / 100; one that includes it gives amount × rate / (100
// + rate), so 10.55 at 5.5 is 10.55 × 5.5 / 105.5 = 0.55. The sign follows the amount. Rates 0 and
// 9 have no record and give 0.
TEST_F(CompteCheques, TheVatOfAnAmountAtARateAtTheGroupsDecimals)
{
    group->SetDecimals(2);
    TauxTVA rate;
    rate.taux = 20;
    compte->GetTVAs().AddResource(1, PStr("Normal"), &rate, sizeof rate, nullptr);
    rate.taux = 5.5;
    compte->GetTVAs().AddResource(2, PStr("Réduit"), &rate, sizeof rate, nullptr);
    struct Case {
        double amount;
        short rate;
        bool excludesVat;
        double vat;
    } cases[] = {
        {100, 1, true, 20.00}, {120, 1, false, 20.00},  {-120, 1, false, -20.00}, {-100, 1, true, -20.00},
        {10, 2, true, 0.55},   {10.55, 2, false, 0.55}, {100, 0, true, 0},        {100, 9, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(compte->CalculateTVA(c.amount, c.rate, c.excludesVat), c.vat, 1e-9)
            << c.amount << " " << c.rate << " " << c.excludesVat;
}

}  // namespace
