/*
 * Runs a modal dialog that divides an amount over several VAT rates. The entry function builds a
 * SplitDialog, loads the caller's entries into its rows and hands over to a loop that recomputes
 * sums and remainder before it waits for the next action. Rated rows stand first without a gap;
 * the row after them carries what is left, and its number, kept in mRowsInUse, tells Adjust and
 * Store where the rated rows end. Typed amounts live in the dialog's fields rather than in
 * members, so both methods read them back from there. The caller's list and sums are written once
 * OK is accepted.
 */
#include "app/business/records/ORVTVAMultiplesDialog.h"

#include <array>
#include <cmath>
#include <memory>

#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDefines.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"

namespace {

constexpr short kTVAMultiplesDialogID = 1510;
constexpr short kNoRateMenu = 13;  // "Non définie"
constexpr short kFirstRowItem = 6;
constexpr short kLastRowItem = 45;
// Amounts below this size count as zero, whatever their sign, since a difference of doubles can
// leave a tiny rest.
constexpr double kNegligibleAmount = 0.0001;

class SplitDialog {
public:
    SplitDialog(ORVUserInterface& group, CPResourceSet_T<TauxTVA>& rates, double vatTotal, double total)
        : mDialog(kTVAMultiplesDialogID, nullptr, nullptr, kORVTVAMultOK, kORVTVAMultCancel, 0, 0, 0),
          mRates(rates),
          mDecimals(group.GetDecimals()),
          mThousands(group.GetThousands()),
          mVatGiven(std::fabs(vatTotal) >= kNegligibleAmount),
          mVatTotal(vatTotal),
          mTotal(total)
    {
        for (short r = 1; r <= kORVTVAMultRows; ++r) {
            Row& row = mRows[static_cast<std::size_t>(r - 1)];
            row.rate = std::make_unique<CPResourceSetPopUpItem>(&mDialog, ORVTVAMultRateItem(r), &rates, kNoRateMenu,
                                                                0, false, false, false, false, true);
            row.base = std::make_unique<CPDialogNumTextItem>(&mDialog, ORVTVAMultBaseItem(r), 0, mDecimals,
                                                             mThousands, r == 1);
            row.vat = std::make_unique<CPDialogNumTextItem>(&mDialog, ORVTVAMultVATItem(r), 0, mDecimals, mThousands,
                                                            false);
            row.total = std::make_unique<CPDialogNumTextItem>(&mDialog, ORVTVAMultTotalItem(r), 0, mDecimals,
                                                              mThousands, false);
        }
        for (short n = 0; n < 3; ++n) {
            auto& remainder = mRemainder[static_cast<std::size_t>(n)];
            auto& target = mTarget[static_cast<std::size_t>(n)];
            remainder = std::make_unique<CPDialogNumStaticItem>(&mDialog, static_cast<short>(kORVTVAMultRemainderBase + n));
            target = std::make_unique<CPDialogNumStaticItem>(&mDialog, static_cast<short>(kORVTVAMultTargetBase + n));
            remainder->SetJustification(kCPHJustifRight);
            target->SetJustification(kCPHJustifRight);
        }
        // The rows' distance, measured once.
        Rect first{};
        Rect second{};
        mDialog.GetItemRect(ORVTVAMultRateItem(1), &first);
        mDialog.GetItemRect(ORVTVAMultRateItem(2), &second);
        mStep = static_cast<short>(second.top - first.top);
    }

    // The split shown at opening.
    void Load(CPArray_T<ORVTVAMultipleItem>& items)
    {
        const unsigned int count = items.GetNumItems();
        // GetArrayItem counts from 1, mRows from 0. A remainder entry stored without a rate lands
        // in the row after the rated ones, where the first Refresh replaces its amounts with a
        // newly computed remainder.
        for (unsigned int n = 1; n <= count && n <= static_cast<unsigned int>(kORVTVAMultRows); ++n) {
            ORVTVAMultipleItem entry;
            items.GetArrayItem(n, &entry);
            Row& row = mRows[n - 1];
            row.rate->SetValue(entry.tva);
            row.base->SetNum(R(entry.montant));
            row.vat->SetNum(R(entry.montantTva));
            row.total->SetNum(R(entry.montant + entry.montantTva));
        }
    }

    bool Run(CPArray_T<ORVTVAMultipleItem>& items, double* vatSum, double* totalSum)
    {
        for (;;) {
            // Refresh comes before the wait, so the sums that OK hands back and the remainder that
            // Store appends are those of the latest pass.
            Refresh();
            const short hit = mDialog.WaitForAction();
            if (hit <= 0)
                continue;
            if (hit == kORVTVAMultOK) {
                // A typing slip is refused with its field's message rather
                // than counted as 0.
                if (!mDialog.IsValidDialog())
                    continue;
                Store(items);
                if (vatSum)
                    *vatSum = mVatSum;
                if (totalSum)
                    *totalSum = mTotalSum;
                return true;
            }
            if (hit == kORVTVAMultCancel)
                return false;
            if (hit == kORVTVAMultAdjust) {
                Adjust();
                continue;
            }
            if (hit >= kFirstRowItem && hit <= kLastRowItem) {
                RowAction(hit);
                continue;
            }
            if (mDialog.HandleDefaultAction(hit))
                return false;
        }
    }

private:
    struct Row {
        std::unique_ptr<CPResourceSetPopUpItem> rate;
        std::unique_ptr<CPDialogNumTextItem> base;
        std::unique_ptr<CPDialogNumTextItem> vat;
        std::unique_ptr<CPDialogNumTextItem> total;
    };

    // Rounds to the group's decimals. Sums are built from amounts rounded row by row, the same way
    // Store rounds them, so the remainder agrees with the entries handed back.
    double R(double value) const { return CPArrondi(value, static_cast<unsigned short>(mDecimals), false); }
    Row& RowAt(short r) { return mRows[static_cast<std::size_t>(r - 1)]; }

    // Whether row r names a rate of the set, and its rate in percent.
    bool RateOf(short r, double* taux)
    {
        // A row may hold the id of a rate that is gone from the set. RowsInUse still counts it as
        // rated, while RowAction gets false from here and leaves its other amounts as they are.
        const short id = RowAt(r).rate->GetValue();
        if (id == 0 || !mRates.ResourceExists(id))
            return false;
        TauxTVA record;
        mRates.GetResource(id, &record);
        *taux = record.GetTaux();
        return true;
    }

    // The first of rows 1 to 9 without rate, 10 when all nine have one.
    short RowsInUse()
    {
        // The first gap ends the rated rows: with rates in rows 1, 2 and 4 the result is 3, and
        // Refresh then empties row 4. Row 10 is not looked at, as it is kept for the remainder.
        for (short r = 1; r < kORVTVAMultRows; ++r)
            if (RowAt(r).rate->GetValue() == 0)
                return r;
        return kORVTVAMultRows;
    }

    // Rows 1 to s show, the remainder texts stand over row s's fields,
    // the buttons and the total line follow the last row.
    void Layout(short s)
    {
        // The window changes by whole rows. mRowsShown starts at 10, so a first layout with s = 3
        // moves the lower items by -7 steps.
        const short dv = static_cast<short>((s - mRowsShown) * mStep);
        if (dv != 0) {
            mDialog.Resize(0, dv);
            mDialog.MoveItems(kORVTVAMultOK, kORVTVAMultCancel, 0, dv);
            mDialog.MoveItems(kORVTVAMultTotalTitle, kORVTVAMultAdjust, 0, dv);
        }
        // Showing the whole block brings back the three fields that the previous layout hid under
        // the remainder texts. It has to come before the loop below, which hides those of the new
        // row s.
        mDialog.ShowHideItems(kFirstRowItem, ORVTVAMultTotalItem(s), true);
        if (s < kORVTVAMultRows)
            mDialog.ShowHideItems(ORVTVAMultRateItem(static_cast<short>(s + 1)), kLastRowItem, false);
        // The remainder texts take the full rectangles of row s's fields. The target texts take
        // just the left and right edges, which lines them up with the columns and keeps the height
        // MoveItems gave them.
        for (short n = 0; n < 3; ++n) {
            const short field = static_cast<short>(ORVTVAMultBaseItem(s) + n);
            Rect rect{};
            mDialog.GetItemRect(field, &rect);
            mDialog.SetItemRect(static_cast<short>(kORVTVAMultRemainderBase + n), rect);
            mDialog.HideItem(field);
            const short targetItem = static_cast<short>(kORVTVAMultTargetBase + n);
            Rect target{};
            mDialog.GetItemRect(targetItem, &target);
            target.left = rect.left;
            target.right = rect.right;
            mDialog.SetItemRect(targetItem, target);
        }
        mRowsShown = s;
        mLaidOut = true;
    }

    // Recomputes all that depends on the rows. With 120 to reach, 20 of it VAT, and one rated row
    // of 50 + 10 = 60, the remainder is 120 - 20 - 50 = 50 of base, 20 - 10 = 10 of VAT and 120 -
    // 60 = 60 in total.
    void Refresh()
    {
        const short s = RowsInUse();
        if (!mLaidOut || s != mRowsShown)
            Layout(s);
        mBaseSum = mVatSum = mTotalSum = 0;
        for (short r = 1; r < s; ++r) {
            mBaseSum += R(RowAt(r).base->GetNum());
            mVatSum += R(RowAt(r).vat->GetNum());
            mTotalSum += R(RowAt(r).total->GetNum());
        }
        Row& remainder = RowAt(s);
        // This matters for row 10: a rate picked there is not seen by RowsInUse, so it is taken
        // back here.
        remainder.rate->SetValue(0);
        // Without a VAT to reach, the target follows the rated rows, so the VAT remainder is 0 and
        // the rest shows as base.
        if (!mVatGiven)
            mVatTotal = mVatSum;
        mRemainderBase = R(mTotal - mVatTotal - mBaseSum);
        mRemainderVat = R(mVatTotal - mVatSum);
        const double remainderTotal = R(mTotal - mTotalSum);
        // The hidden fields of row s receive the remainder too. When a rate is then picked in that
        // row, RowAction splits this total: a rest of 60 at 20 % becomes 50 of base and 10 of VAT.
        remainder.base->SetNum(mRemainderBase);
        remainder.vat->SetNum(mRemainderVat);
        remainder.total->SetNum(remainderTotal);
        mRemainder[0]->SetNum(mRemainderBase, mDecimals, mThousands);
        mRemainder[1]->SetNum(mRemainderVat, mDecimals, mThousands);
        mRemainder[2]->SetNum(remainderTotal, mDecimals, mThousands);
        mTarget[0]->SetNum(mTotal - mVatTotal, mDecimals, mThousands);
        mTarget[1]->SetNum(mVatTotal, mDecimals, mThousands);
        mTarget[2]->SetNum(mTotal, mDecimals, mThousands);
        for (short r = static_cast<short>(s + 1); r <= kORVTVAMultRows; ++r) {
            Row& row = RowAt(r);
            row.rate->SetValue(0);
            row.base->SetNum(0);
            row.vat->SetNum(0);
            row.total->SetNum(0);
        }
        mRowsInUse = s;
        mDialog.Show();
        // OK needs a rated row; s = 1 means that row 1 has no rate.
        mDialog.SetButtonState(kORVTVAMultOK, s > 1);
    }

    // The row whose item was hit works its other amounts out from its rate.
    void RowAction(short hit)
    {
        // Each row has four item numbers, starting at 6: item 13 gives (13 - 6) / 4 + 1 = 2, and
        // is the total field of row 2.
        const short r = static_cast<short>((hit - kFirstRowItem) / 4 + 1);
        Row& row = RowAt(r);
        // The default handling runs first, so that the rate and amounts read below already reflect
        // the action.
        mDialog.HandleDefaultAction(hit);
        double taux = 0;
        const bool rated = RateOf(r, &taux);
        if (hit == ORVTVAMultRateItem(r) || hit == ORVTVAMultTotalItem(r)) {
            if (rated) {
                const double total = row.total->GetNum();
                // A chosen rate or a typed total keeps the total and works backwards: 120 at 20 %
                // gives 120 * 100 / 120 = 100 of base. The VAT is the difference rather than a
                // second product, so that base and VAT still add up to the total after rounding.
                const double base = R(total * 100 / (taux + 100));
                row.base->SetNum(base);
                row.vat->SetNum(R(total - base));
            }
            if (hit == ORVTVAMultRateItem(r))
                row.base->SelectAllText();
        } else if (hit == ORVTVAMultBaseItem(r)) {
            if (rated) {
                const double base = row.base->GetNum();
                const double vat = R(base * taux / 100);
                row.vat->SetNum(vat);
                row.total->SetNum(R(base + vat));
            }
        } else if (hit == ORVTVAMultVATItem(r)) {
            if (rated) {
                const double vat = row.vat->GetNum();
                // A rate of 0 cannot be divided by, so the base becomes 0 and the total equals the
                // typed VAT. Otherwise 11 of VAT at 5.5 % gives a base of 200.
                const double base = std::fabs(taux) < kNegligibleAmount ? 0 : R(vat * 100 / taux);
                row.base->SetNum(base);
                row.total->SetNum(R(base + vat));
            }
        }
    }

    // The last rated row takes what the others leave of the amounts to
    // reach.
    void Adjust()
    {
        // Row s holds the remainder, so s - 1 is the last rated row; s = 1 leaves no row to
        // adjust.
        const short s = mRowsInUse;
        if (s <= 1)
            return;
        double baseSum = 0;
        double vatSum = 0;
        double totalSum = 0;
        for (short r = 1; r < s - 1; ++r) {
            baseSum += R(RowAt(r).base->GetNum());
            vatSum += R(RowAt(r).vat->GetNum());
            totalSum += R(RowAt(r).total->GetNum());
        }
        Row& last = RowAt(static_cast<short>(s - 1));
        // These amounts come from the targets, not from the row's rate. With 120 to reach, 20 of
        // it VAT, and a first row of 50 + 10, the second row takes 50, 10 and 60. If no VAT was
        // given, mVatTotal is the sum of the last Refresh, this row included, so its VAT stays and
        // its base takes up the difference.
        last.base->SetNum(R(mTotal - mVatTotal) - baseSum);
        last.vat->SetNum(mVatTotal - vatSum);
        last.total->SetNum(mTotal - totalSum);
        for (short r = static_cast<short>(s + 1); r <= kORVTVAMultRows; ++r) {
            RowAt(r).base->SetNum(0);
            RowAt(r).vat->SetNum(0);
            RowAt(r).total->SetNum(0);
        }
    }

    void Store(CPArray_T<ORVTVAMultipleItem>& items)
    {
        // Run calls this after IsValidDialog has passed, so a refused OK leaves the caller's list
        // intact.
        items.Clear();
        for (short r = 1; r < mRowsInUse; ++r) {
            ORVTVAMultipleItem entry;
            entry.tva = RowAt(r).rate->GetValue();
            entry.montant = R(RowAt(r).base->GetNum());
            entry.montantTva = R(RowAt(r).vat->GetNum());
            items.AddItem(entry, nullptr);
        }
        // The extra entry makes the list add up to the base and VAT to reach. Its tva keeps the
        // value it was constructed with.
        if (std::fabs(mRemainderBase) >= kNegligibleAmount || std::fabs(mRemainderVat) >= kNegligibleAmount) {
            ORVTVAMultipleItem entry;
            entry.montant = mRemainderBase;
            entry.montantTva = mRemainderVat;
            items.AddItem(entry, nullptr);
        }
    }

    // Declared before the items, which are given its address: members are destroyed in reverse
    // order, so the items go first.
    CPDialog mDialog;
    CPResourceSet_T<TauxTVA>& mRates;
    short mDecimals;
    bool mThousands;
    bool mVatGiven;
    double mVatTotal;
    double mTotal;
    std::array<Row, kORVTVAMultRows> mRows;
    std::array<std::unique_ptr<CPDialogNumStaticItem>, 3> mRemainder;
    std::array<std::unique_ptr<CPDialogNumStaticItem>, 3> mTarget;
    short mStep = 0;
    short mRowsShown = kORVTVAMultRows;
    // The number of the remainder row, one more than the count of rated rows.
    short mRowsInUse = kORVTVAMultRows;
    // Needed beside mRowsShown: with nine rated rows at opening, s equals the initial 10, and the
    // remainder texts would otherwise not be placed.
    bool mLaidOut = false;
    double mBaseSum = 0;
    double mVatSum = 0;
    double mTotalSum = 0;
    double mRemainderBase = 0;
    double mRemainderVat = 0;
};

}  // namespace

bool ORVTVAMultiplesDialog(ORVUserInterface& group, CPResourceSet_T<TauxTVA>& rates, double vatTotal, double total,
                           CPArray_T<ORVTVAMultipleItem>& items, double* vatSum, double* totalSum)
{
    SplitDialog dialog(group, rates, vatTotal, total);
    dialog.Load(items);
    return dialog.Run(items, vatSum, totalSum);
}
