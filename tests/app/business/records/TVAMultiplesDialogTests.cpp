// The split of an amount over several VAT rates, run through the scripted
// dialog host over a group with rates of 20 %, 5.5 % and 0 %: each row's
// amounts worked out from its rate, the remainder row and the amounts to
// reach, "Ajuster", the rows given at opening, the rows' layout as they
// come and go, and OK refused over a field that holds no number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/business/records/ORVTVAMultiplesDialog.h"
#include "app/records/ORVCompteRecords.h"
#include "tests/app/business/records/BusinessDialogTestSupport.h"

namespace {

// Feeds a split of an amount into the dialog, plays scripted steps, and checks both the texts on
// screen and the entries returned. Run turns plain entries into the dialog's array, queues the
// steps, opens the dialog and reads the array back into `result`, with the two sums beside it.
// Texts have to be captured by callbacks while the dialog is open; entries and sums are compared
// after it closes. A rate ID of 0 marks an entry without rate, which is how a remainder is
// returned. The three IDs here are those the fixture gives its rates, and the pop-ups are picked
// by the matching titles.
constexpr short kRate20 = 11;
constexpr short kRate55 = 12;
constexpr short kRate0 = 13;

// Rows count from 1. These four wrappers turn a row number into the item number of its rate pop-up
// or of one of its three amounts.
constexpr short Rate(short row)
{
    return ORVTVAMultRateItem(row);
}
constexpr short Base(short row)
{
    return ORVTVAMultBaseItem(row);
}
constexpr short Vat(short row)
{
    return ORVTVAMultVATItem(row);
}
constexpr short Total(short row)
{
    return ORVTVAMultTotalItem(row);
}

// A plain counterpart of the dialog's item, used to write expected splits as literals.
struct Entry {
    short tva;
    double base;
    double vat;
    // Compares the doubles exactly, without tolerance: an amount expected as 19.45 must come back
    // as the very same double.
    bool operator==(const Entry&) const = default;
};

// Lets a failed comparison print the entry's values in readable form.
std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "{" << e.tva << ", " << e.base << ", " << e.vat << "}";
}

class TVAMultiplesTest : public BusinessDialogTest {
protected:
    TVAMultiplesTest()
    {
        TauxTVA rate;
        rate.taux = 20;
        BusinessTestGroup::Add(group.tvas, kRate20, "TVA 20", rate);
        rate.taux = 5.5;
        BusinessTestGroup::Add(group.tvas, kRate55, "TVA 5,5", rate);
        rate.taux = 0;
        // The name is given in MacRoman bytes, where \x8E is "é"; the tests pick it by its UTF-8
        // title "Exonéré". The escape ends at the "r" because that is no hexadecimal digit.
        BusinessTestGroup::Add(group.tvas, kRate0, "Exon\x8Er\x8E", rate);
    }

    // Runs the dialog on `entries` with the amounts to reach; `result`
    // takes the entries after it.
    bool Run(double vatTotal, double total, std::vector<Entry> entries, std::vector<DialogStep> steps)
    {
        CPArray_T<ORVTVAMultipleItem> items(5);
        for (const Entry& e : entries) {
            ORVTVAMultipleItem item;
            item.tva = e.tva;
            item.montant = e.base;
            item.montantTva = e.vat;
            items.AddItem(item, nullptr);
        }
        Next(std::move(steps));
        // Neither sum comes out as -1 in these tests, so finding -1 afterwards shows that the
        // dialog wrote nothing.
        vatSum = totalSum = -1;
        const bool accepted = ORVTVAMultiplesDialog(group, group.tvas, vatTotal, total, items, &vatSum, &totalSum);
        result.clear();
        // The array counts its items from 1, hence the inclusive upper bound. It is read back
        // after a refusal too, so that a test can check the split was left alone.
        for (unsigned int n = 1; n <= items.GetNumItems(); ++n) {
            ORVTVAMultipleItem item;
            items.GetArrayItem(n, &item);
            result.push_back({item.tva, item.montant, item.montantTva});
        }
        return accepted;
    }
    // Returns the texts in the order the items are asked for, so one comparison covers a whole
    // row.
    static std::vector<std::string> Amounts(CPRecordingDialogHost& h, std::initializer_list<short> items)
    {
        std::vector<std::string> texts;
        for (short item : items)
            texts.push_back(TextOf(h, item));
        return texts;
    }
    using Texts = std::vector<std::string>;

    std::vector<Entry> result;
    double vatSum = -1;
    double totalSum = -1;
};

// A total of 120 at 20 % is 120 / 1.2 = 100 of base and 20 of VAT. The amounts to reach are the
// VAT passed in, 20, the total, 120, and their difference, 100, so nothing remains.
TEST_F(TVAMultiplesTest, ARatedRowWorksItsAmountsOutAndOKGivesOneEntryPerRatedRow)
{
    Texts row;
    Texts remainder;
    Texts target;
    std::vector<CPHJustif> justifications;
    bool okEnabled = false;
    ASSERT_TRUE(Run(20, 120, {},
                    {PickTitled(Rate(1), "TVA 20"), Type(Total(1), "120"),
                     Then(
                         [&](CPRecordingDialogHost& h) {
                             row = Amounts(h, {Base(1), Vat(1), Total(1)});
                             remainder = Amounts(h, {46, 47, 48});
                             target = Amounts(h, {50, 51, 52});
                             okEnabled = h.Item(kORVTVAMultOK)->IsEnabled();
                             // Runs over the remainder's amounts and those to reach, passing over
                             // the title, which is not held to the same alignment.
                             for (short item = kORVTVAMultRemainderBase; item <= 52; ++item)
                                 if (item != kORVTVAMultTotalTitle)
                                     justifications.push_back(h.Item(item)->justification);
                         },
                         Click(kORVTVAMultOK))}));
    // The field typed keeps its text.
    EXPECT_EQ(row, (Texts{"100,00", "20,00", "120"}));
    EXPECT_EQ(remainder, (Texts{"0,00", "0,00", "0,00"}));
    EXPECT_EQ(target, (Texts{"100,00", "20,00", "120,00"}));
    for (CPHJustif justification : justifications)
        EXPECT_EQ(justification, kCPHJustifRight);
    EXPECT_TRUE(okEnabled);
    // A remainder of 0 adds no entry without rate.
    EXPECT_EQ(result, (std::vector<Entry>{{kRate20, 100, 20}}));
    // The sums cover the rated rows: 20 of VAT, and 100 + 20 for the total.
    EXPECT_EQ(vatSum, 20);
    EXPECT_EQ(totalSum, 120);
}

// Whichever amount is typed, the other two follow from the rate, in a fresh dialog for each case.
// Cancel ends each run, which also lets the test confirm that the sums stay untouched.
TEST_F(TVAMultiplesTest, EachFieldTypedWorksTheOthersOutFromTheRowsRate)
{
    struct Case {
        const char* what;
        short rate;
        short field;  // 0 base, 1 VAT, 2 total
        const char* typed;
        Texts row;  // the field typed keeps its text
    };
    // At 5.5 %, a VAT of 1.1 gives 1.1 / 0.055 = 20 of base, and a total of 105.5 gives 105.5 /
    // 1.055 = 100. At 0 % no base can be worked out from a VAT, so the base stays at 0 and the
    // total equals the VAT typed.
    const Case cases[] = {
        {"base at 20 %", kRate20, 0, "50", {"50", "10,00", "60,00"}},
        {"VAT at 5.5 %", kRate55, 1, "1,1", {"20,00", "1,1", "21,10"}},
        {"total at 5.5 %", kRate55, 2, "105,5", {"100,00", "5,50", "105,5"}},
        {"VAT at 0 %", kRate0, 1, "5", {"0,00", "5", "5,00"}},
        {"base at 0 %", kRate0, 0, "30", {"30", "0,00", "30,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Texts row;
        // Relies on the VAT and total items following the base item directly, so that adding 0, 1
        // or 2 selects the field.
        const short field = static_cast<short>(Base(1) + c.field);
        const std::string rateName = c.rate == kRate20 ? "TVA 20" : c.rate == kRate55 ? "TVA 5,5" : "Exonéré";
        EXPECT_FALSE(Run(0, 200, {},
                         {PickTitled(Rate(1), rateName), Type(field, c.typed),
                          Then([&](CPRecordingDialogHost& h) { row = Amounts(h, {Base(1), Vat(1), Total(1)}); },
                               Click(kORVTVAMultCancel))}));
        EXPECT_EQ(row, c.row);
        // Nothing written after "Annuler".
        EXPECT_EQ(vatSum, -1);
    }
}

// A VAT total of 0 means that none is imposed. The row's 50 at 20 % gives 10 of VAT, which becomes
// the VAT to reach, and the base to reach is 120 - 10 = 110. What remains is then 110 - 50 = 60 of
// base and no VAT.
TEST_F(TVAMultiplesTest, WithoutAVatTotalTheVatToReachFollowsTheRowsAndTheRemainderVatStaysZero)
{
    Texts remainder;
    Texts target;
    ASSERT_TRUE(Run(0, 120, {},
                    {PickTitled(Rate(1), "TVA 20"), Type(Base(1), "50"),
                     Then(
                         [&](CPRecordingDialogHost& h) {
                             remainder = Amounts(h, {46, 47, 48});
                             target = Amounts(h, {50, 51, 52});
                         },
                         Click(kORVTVAMultOK))}));
    EXPECT_EQ(target, (Texts{"110,00", "10,00", "120,00"}));
    EXPECT_EQ(remainder, (Texts{"60,00", "0,00", "60,00"}));
    // The remainder comes back as an entry without rate.
    EXPECT_EQ(result, (std::vector<Entry>{{kRate20, 50, 10}, {0, 60, 0}}));
    EXPECT_EQ(vatSum, 10);
    // This 60 is the rated row, 50 + 10. The remainder, which happens to be 60 as well, is not
    // added to it.
    EXPECT_EQ(totalSum, 60);
}

// Covers one rated row, then two. OK is read before a rate is picked, when the dialog has no rated
// row and must keep the button disabled.
TEST_F(TVAMultiplesTest, AjusterPutsWhatRemainsIntoTheLastRatedRowAndOKNeedsARatedRow)
{
    bool okAtOpening = true;
    Texts row;
    Texts remainder;
    ASSERT_TRUE(Run(20, 120, {},
                    {Then([&](CPRecordingDialogHost& h) { okAtOpening = h.Item(kORVTVAMultOK)->IsEnabled(); },
                          PickTitled(Rate(1), "TVA 5,5")),
                     Type(Base(1), "10"), Click(kORVTVAMultAdjust),
                     Then(
                         [&](CPRecordingDialogHost& h) {
                             row = Amounts(h, {Base(1), Vat(1), Total(1)});
                             remainder = Amounts(h, {46, 47, 48});
                         },
                         Click(kORVTVAMultOK))}));
    EXPECT_FALSE(okAtOpening);
    // The row held 10 and 0.55, leaving 90 and 19.45, and the button adds those to it. The VAT is
    // taken from what remains and not from the rate: 20 is not 5.5 % of 100, and that is accepted
    // here.
    EXPECT_EQ(row, (Texts{"100,00", "20,00", "120,00"}));
    EXPECT_EQ(remainder, (Texts{"0,00", "0,00", "0,00"}));
    EXPECT_EQ(result, (std::vector<Entry>{{kRate55, 100, 20}}));

    // With two rated rows the first keeps its amounts.
    ASSERT_TRUE(Run(20, 120, {{kRate55, 10, 0.55}, {kRate20, 1, 0.2}},
                    {Click(kORVTVAMultAdjust), Click(kORVTVAMultOK)}));
    EXPECT_EQ(result, (std::vector<Entry>{{kRate55, 10, 0.55}, {kRate20, 90, 19.45}}));
    // The sums are additions of doubles such as 0.55 + 19.45, so they are compared with the few
    // units of rounding that this macro allows.
    EXPECT_DOUBLE_EQ(vatSum, 20);
    EXPECT_DOUBLE_EQ(totalSum, 120);
}

// The second entry has no rate, so the list stops being read as rated rows there, although the
// third entry has one.
TEST_F(TVAMultiplesTest, AnEntryWithoutRateAtOpeningEndsTheRatedRowsAndTheRowsAfterItAreBlanked)
{
    Texts rowsAfter;
    std::string rateAfter;
    bool afterShown = true;
    // The rates given are worth 50 + 10 for the first row. The entry of 30 and the one at 5.5 %
    // are both dropped, and a single remainder is worked out afresh: 100 - 50 of base and 20 - 10
    // of VAT.
    ASSERT_TRUE(Run(20, 120, {{kRate20, 50, 10}, {0, 30, 0}, {kRate55, 10, 0.55}},
                    {Then(
                        [&](CPRecordingDialogHost& h) {
                            rowsAfter = Amounts(h, {Base(3), Vat(3), Total(3)});
                            rateAfter = Shown(h, Rate(3));
                            afterShown = Visible(h, Rate(3)) || Visible(h, Base(3));
                        },
                        Click(kORVTVAMultOK))}));
    EXPECT_EQ(rowsAfter, (Texts{"0,00", "0,00", "0,00"}));
    EXPECT_EQ(rateAfter, "Non définie");
    EXPECT_FALSE(afterShown);
    // What the rows leave of 120 and 20 comes back without rate.
    EXPECT_EQ(result, (std::vector<Entry>{{kRate20, 50, 10}, {0, 50, 10}}));
}

// Takes one snapshot with one rated row and another with three. The remainder stands on the row
// after the last rated one, so it moves from row 2 to row 4, and whatever lies below moves by the
// same two rows.
TEST_F(TVAMultiplesTest, TheDialogGrowsWithItsRowsAndTheRemainderTextsStandOnTheRemainderRow)
{
    struct Seen {
        double height = 0;
        Rect ok{}, cancel{}, title{}, adjust{}, target{};
        Rect remainder[3]{};
        // The frames of the row's own fields are recorded even though the fields are hidden,
        // because the remainder texts must stand exactly where those fields would.
        Rect fields[3]{};  // of the remainder row
        bool fieldsShown = true;
        bool nextRowShown = true;
    };
    // Builds a callback for the row `s` on which the remainder is expected. It keeps a reference
    // to the snapshot, so the snapshot must outlive the dialog run.
    auto look = [](Seen& seen, short s) {
        return [&seen, s](CPRecordingDialogHost& h) {
            seen.height = h.WindowFrame().height;
            seen.ok = h.Item(kORVTVAMultOK)->GetRect();
            seen.cancel = h.Item(kORVTVAMultCancel)->GetRect();
            seen.title = h.Item(kORVTVAMultTotalTitle)->GetRect();
            seen.adjust = h.Item(kORVTVAMultAdjust)->GetRect();
            seen.target = h.Item(kORVTVAMultTargetBase)->GetRect();
            // Cleared first, then set if one of the three fields is visible, which makes the
            // result independent of the starting value.
            seen.fieldsShown = false;
            for (short n = 0; n < 3; ++n) {
                seen.remainder[n] = h.Item(kORVTVAMultRemainderBase + n)->GetRect();
                seen.fields[n] = h.Item(Base(s) + n)->GetRect();
                seen.fieldsShown = seen.fieldsShown || Visible(h, static_cast<short>(Base(s) + n));
            }
            // The last row has no row after it, so the bound is tested before the item number of
            // the next one is formed.
            seen.nextRowShown = s < kORVTVAMultRows && Visible(h, Rate(static_cast<short>(s + 1)));
        };
    };
    Seen one, three;
    short step = 0;
    EXPECT_FALSE(Run(20, 120, {{kRate20, 100, 20}},
                     {Then(
                          [&](CPRecordingDialogHost& h) {
                              // Called directly here because the same callback also measures the
                              // distance between two pop-ups.
                              look(one, 2)(h);
                              step = static_cast<short>(h.Item(Rate(2))->GetRect().top - h.Item(Rate(1))->GetRect().top);
                          },
                          PickTitled(Rate(2), "TVA 5,5")),
                      PickTitled(Rate(3), "Exonéré"), Then(look(three, 4), Click(kORVTVAMultCancel))}));
    // The rows stand one under the other, their pop-ups as far apart as
    // their fields: 30 points at the description's vertical scale of 1.2.
    EXPECT_EQ(step, 36);
    // Two more rated rows move the remainder's fields by two steps, 72 points. This ties the
    // spacing of the fields to that measured on the pop-ups.
    EXPECT_EQ(three.fields[0].top - one.fields[0].top, 2 * step);
    const short grown = static_cast<short>(2 * step);
    // The window gains the same 72 points, so the buttons below keep their distance from its lower
    // edge.
    EXPECT_EQ(three.height - one.height, grown);
    for (auto [before, after] : {std::pair{one.ok, three.ok}, std::pair{one.cancel, three.cancel},
                                 std::pair{one.title, three.title}, std::pair{one.adjust, three.adjust},
                                 std::pair{one.target, three.target}})
        EXPECT_EQ(after.top - before.top, grown);
    for (const Seen* seen : {&one, &three}) {
        EXPECT_FALSE(seen->fieldsShown);
        EXPECT_FALSE(seen->nextRowShown);
        for (short n = 0; n < 3; ++n) {
            EXPECT_EQ(seen->remainder[n].top, seen->fields[n].top);
            EXPECT_EQ(seen->remainder[n].left, seen->fields[n].left);
            EXPECT_EQ(seen->remainder[n].right, seen->fields[n].right);
        }
        // The amounts to reach share the left edge of the remainder's base column.
        EXPECT_EQ(seen->target.left, seen->fields[0].left);
    }
}

// The entries at opening are one more than the rated rows that can be kept, since the remainder
// needs a row to stand on. The tenth entry's rate is lost and its 10 + 2 returns as 12 of base.
TEST_F(TVAMultiplesTest, TenEntriesAtOpeningLayOutAtOnceAndTheTenthSurvivesOnlyAsTheRemainder)
{
    std::vector<Entry> entries;
    for (int n = 0; n < 10; ++n)
        entries.push_back({kRate20, 10, 2});
    bool tenthShown = true;
    Rect remainder{};
    Rect tenth{};
    std::string tenthRate;
    ASSERT_TRUE(Run(0, 120, entries,
                    {Then(
                        [&](CPRecordingDialogHost& h) {
                            // Row 10 is where the remainder stands once nine rows are rated, so
                            // its own fields must be hidden and their frame must match the
                            // remainder's.
                            tenthShown = Visible(h, Base(10));
                            remainder = h.Item(kORVTVAMultRemainderBase)->GetRect();
                            tenth = h.Item(Base(10))->GetRect();
                            tenthRate = Shown(h, Rate(10));
                        },
                        Click(kORVTVAMultOK))}));
    EXPECT_FALSE(tenthShown);
    EXPECT_EQ(remainder.top, tenth.top);
    EXPECT_EQ(tenthRate, "Non définie");
    // Nine rated rows of 12, the VAT to reach following them: 120 - 108
    // remains, all of it base.
    ASSERT_EQ(result.size(), 10u);
    EXPECT_EQ(result[8], (Entry{kRate20, 10, 2}));
    EXPECT_EQ(result[9], (Entry{0, 12, 0}));
    // The nine rated rows give 9 x 2 of VAT and 9 x 12 in total; the entry without rate is counted
    // in neither sum.
    EXPECT_EQ(vatSum, 18);
    EXPECT_EQ(totalSum, 108);
}

// The text "12,5x" starts like a number but must be refused as a whole. The refusal leaves the
// dialog open, which is why the script needs Cancel to end it.
TEST_F(TVAMultiplesTest, OKOverAFieldThatHoldsNoNumberShowsItsMessageAndReturnsNothing)
{
    ASSERT_FALSE(Run(20, 120, {{kRate20, 100, 20}},
                     {Type(Base(1), "12,5x"), Click(kORVTVAMultOK), Click(kORVTVAMultCancel)}));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(vatSum, -1);
    // The split given stays as it was.
    EXPECT_EQ(result, (std::vector<Entry>{{kRate20, 100, 20}}));
}

}  // namespace
