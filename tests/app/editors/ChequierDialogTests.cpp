// The cheque-book editor: the next number follows the first, numbers show
// with seven digits, the next cheque must lie in the book and the book
// within seven digits; the chooser of a book and the bank contact.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editors/ORVChequierDialogs.h"
#include "app/records/ORVCompteRecords.h"
#include "tests/app/editors/RecordEditorTestSupport.h"

namespace {

// The tests queue scripted steps with Next and then run the dialog, which plays them while it is
// open, so a script has to be queued before the run it is meant for. A Chequier passed by address
// carries the starting values in and the accepted ones out. Its `next` is a position counted from
// 1, while the dialog shows and takes a full cheque number, so the two are tied by number = first
// + next - 1. The last test leaves the cheque-book editor for the book chooser and the contact
// dialog.
class ChequierDialog : public RecordEditorTest {
protected:
    // `next` is the place in the book, not a cheque number: Book(42, 10, 3) covers 42 to 51 and
    // its next cheque is 44.
    static Chequier Book(std::int32_t first, short number, short next)
    {
        Chequier book;
        book.first = first;
        book.number = number;
        book.next = next;
        return book;
    }
};

// A next number below the first is replaced by the first, and one already in the book is kept.
// With 100 and ten cheques, 50 becomes 100 and is stored as 1, while 105 stays and is stored as
// 105 - 100 + 1 = 6.
TEST_F(ChequierDialog, LeavingTheFirstNumberBringsTheNextIntoTheBook)
{
    struct Case {
        std::string next;
        std::string first;
        std::string nextShown;
        short storedNext;
    };
    // The next number and the count are typed first, so that leaving the
    // first field meets them.
    const std::vector<Case> cases = {
        {"0", "1234567", "1234567", 1},
        {"50", "100", "0000100", 1},
        {"105", "100", "0000105", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.next);
        Chequier book = Book(1, 50, 1);
        std::string shown;
        // The press on the name item takes the user out of the first field, and the next number is
        // noted only after that. Noted earlier, it would still be the typed text.
        Next({Type(kORVChequierNext, c.next), Type(kORVChequierNumber, c.first == "1234567" ? "25" : "10"),
              Type(kORVChequierFirst, c.first), Press(kORVChequierName),
              Look([&](CPRecordingDialogHost& h) { shown = TextOf(h, kORVChequierNext); }, kORVChequierOK)});
        unsigned char name[256];
        SetPascal(name, "Banque");
        ASSERT_TRUE(ORVRunChequierDialog(name, &book));
        EXPECT_EQ(shown, c.nextShown);
        // The unary plus hands the assertion a temporary instead of the record's own member, so no
        // reference to the member is bound.
        EXPECT_EQ(+book.first, std::stoi(c.first));
        EXPECT_EQ(+book.next, c.storedNext);
    }
}

// Ten cheques from 100 end at 109, so 110 is the lowest number past the book.
TEST_F(ChequierDialog, ANextNumberPastTheBookIsRefusedAndSelected)
{
    Chequier book = Book(1, 50, 1);
    int selectionsBefore = 0;
    int selectionsAfter = 0;
    // The counter is read just before OK and again in the pass after it. The closing cancel is
    // needed because the refused OK leaves the dialog running.
    Next({Type(kORVChequierFirst, "100"), Type(kORVChequierNumber, "10"), Type(kORVChequierNext, "110"),
          Then([&](CPRecordingDialogHost& h) { selectionsBefore = h.Item(kORVChequierNext)->selectCount; },
               Press(kORVChequierOK)),
          Then([&](CPRecordingDialogHost& h) { selectionsAfter = h.Item(kORVChequierNext)->selectCount; },
               Press(kORVChequierCancel))});
    unsigned char name[256];
    SetPascal(name, "Banque");
    EXPECT_FALSE(ORVRunChequierDialog(name, &book));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Le n° du prochain chèque est hors du chéquier !"});
    // Only growth is checked, since the field may have been selected before OK was pressed.
    EXPECT_GT(selectionsAfter, selectionsBefore);
    EXPECT_EQ(+book.first, 1) << "the dialog stayed open and was cancelled";
}

// The book opens with 42 and 42 + 3 - 1 = 44. After typing 7 and 12, the stored place is 12 - 7 +
// 1 = 6.
TEST_F(ChequierDialog, NumbersShowWithSevenDigits)
{
    Chequier book = Book(42, 10, 3);
    std::vector<std::string> texts;
    // The first field is looked at again only once the next field has been typed into, when the
    // bare "7" is expected in its padded form.
    Next({Look(
              [&](CPRecordingDialogHost& h) {
                  texts.push_back(TextOf(h, kORVChequierFirst));
                  texts.push_back(TextOf(h, kORVChequierNext));
              },
              kORVChequierFirst),
          Type(kORVChequierFirst, "7"), Type(kORVChequierNext, "12"),
          Look([&](CPRecordingDialogHost& h) { texts.push_back(TextOf(h, kORVChequierFirst)); }, kORVChequierOK)});
    unsigned char name[256];
    SetPascal(name, "Banque");
    ASSERT_TRUE(ORVRunChequierDialog(name, &book));
    EXPECT_EQ(texts, (std::vector<std::string>{"0000042", "0000044", "0000007"}));
    EXPECT_EQ(+book.first, 7);
    EXPECT_EQ(+book.next, 6);
}

// The upper limit is the smaller of 32000 and the cheques left up to 9999999. From 100 the fixed
// limit applies; from 9999990 only 9999999 - 9999990 + 1 = 10 remain.
TEST_F(ChequierDialog, ACountOutsideItsLimitsIsRefused)
{
    struct Case {
        std::string first;
        std::string count;
        std::string message;
    };
    // The book's last number stays within seven digits.
    const std::vector<Case> cases = {
        {"100", "0", "Cette valeur doit être comprise entre 1 et 32000."},
        {"100", "32001", "Cette valeur doit être comprise entre 1 et 32000."},
        {"9999990", "100", "Cette valeur doit être comprise entre 1 et 10."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first + " " + c.count);
        Chequier book = Book(100, 10, 1);
        Next({Type(kORVChequierFirst, c.first), Type(kORVChequierNumber, c.count), Press(kORVChequierOK),
              Press(kORVChequierCancel)});
        unsigned char name[256];
        SetPascal(name, "Banque");
        EXPECT_FALSE(ORVRunChequierDialog(name, &book));
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(+book.number, 10);
        // The recorder lives as long as the test, so without this the next case would also find
        // the message of the one before.
        alerts.shown.clear();
    }
    // The last cheque of the highest book is accepted.
    Chequier last = Book(100, 10, 1);
    // 9999990 + 10 - 1 = 9999999 is the highest number of seven digits. No cancel follows, as OK
    // must end the dialog.
    Next({Type(kORVChequierFirst, "9999990"), Type(kORVChequierNumber, "10"), Press(kORVChequierOK)});
    unsigned char name[256];
    SetPascal(name, "Banque");
    ASSERT_TRUE(ORVRunChequierDialog(name, &last));
    EXPECT_EQ(+last.number, 10);
}

TEST_F(ChequierDialog, TheChooserOffersTheAccountsBooksAndTheContactItsThreeFields)
{
    // The answer of AddBook is the id of the mode, not of the book, and is not needed here.
    AddBook("A", 1000, 25, 1);
    const short second = compte->GetChequiers().GetUniqueID();
    Chequier book;
    compte->GetChequiers().AddResource(second, PStr("Joint").bytes, &book, sizeof book, nullptr);
    std::vector<std::string> rows;
    std::string cancelTitle;
    // Rows count from 0, so clicking row 1 takes the second book, whose id the chooser must
    // answer.
    Next({[&](CPRecordingDialogHost& h) {
              rows = h.Item(3)->list->Texts();
              cancelTitle = MacRomanToUtf8(h.Item(2)->Title());
              h.Item(3)->UserClickRow(1);
          },
          Press(1)});
    short id = 0;
    ASSERT_TRUE(ORVRunChooseChequierDialog(*compte, true, &id, nullptr, nullptr, &where));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(cancelTitle, "À la saisie");
    EXPECT_EQ(id, second);

    ORVCompteBanqueContact contact;
    SetPascal(contact.Name, "Durand");
    // The name is set beforehand and not typed into, which shows that OK keeps a field left alone.
    // The OK button is reached here through the cheque-book dialog's constant.
    Next({Type(kORVContactFunction, "Conseiller"), Type(kORVContactPhone, "0102030405"), Press(kORVChequierOK)});
    ASSERT_TRUE(ORVCompteContactDialog(&contact));
    EXPECT_EQ(Bytes(contact.Name), "Durand");
    EXPECT_EQ(Bytes(contact.Function), "Conseiller");
    EXPECT_EQ(Bytes(contact.Phone), "0102030405");
}

}  // namespace
