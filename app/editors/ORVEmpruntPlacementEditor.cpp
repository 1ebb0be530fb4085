/*
 * A modal calculator for three kinds of investment and a loan, with the loan's repayment table.
 * Each pass of Run reads the inputs into plain fields, lays out the panel if the kind has changed,
 * refreshes the results and then waits for one hit. Compute and the table button merely set flags,
 * and the next pass acts on them. The table holds references to the dialog's amount, rate, payment
 * and interest, and works its rows out again when these or the row count change. The factor and
 * payment functions at namespace level do the arithmetic and keep no state.
 */
#include "app/editors/ORVEmpruntPlacementEditor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"

namespace {

constexpr short kPlemDialogID = 1000;
constexpr short kPlemKindsMenu = 52;
constexpr short kPlemTexts = 370;
constexpr short kPlemInvestmentPanel = 5;
constexpr short kPlemLoanPanel = 21;
constexpr short kPlemTablePanel = 44;
constexpr short kPlemBox = 4;
constexpr short kPlemLoanKind = 4;
constexpr TimeUnit kPlemYear = 7;
constexpr TimeUnit kPlemMonth = 5;
constexpr unsigned int kPlemTextScrap = 'TEXT';
constexpr unsigned short kPlemFont = 3;
constexpr unsigned short kPlemTableSize = 9;
constexpr unsigned short kPlemTextSize = 10;
// The limit is on the number typed, not on the months: 999 years are accepted and make 11988
// months, and as many table rows for a loan.
constexpr long long kPlemMaxDuration = 999;

// (1 + r)^n - 1, exact for small rates.
double GrowthMinusOne(double r, double n)
{
    // Working through log1p and expm1 avoids subtracting 1 from a number very close to it, which
    // would lose most digits. The result is a divisor in the loan payment, so that loss would show
    // there.
    return std::expm1(n * std::log1p(r));
}

// The months of a duration typed in years or months; 0, which no
// computation takes, for a duration outside the field's limits.
int PlemMonths(long long typed, bool years)
{
    // The test comes before the multiplication, so the product stays at 11988 or less and the cast
    // to int cannot overflow. Typing 5 gives 60 in years and 5 in months.
    if (typed < 1 || typed > kPlemMaxDuration)
        return 0;
    return static_cast<int>(years ? typed * 12 : typed);
}

unsigned char* PlemString(short index, unsigned char* out)
{
    return CPStrGet(kPlemTexts, index, out);
}

// The six columns of a table row, at their places (the header's too).
void DrawPlemColumns(CPGraphicEnv* env, Rect rect, const unsigned char* const columns[6])
{
    env->SetTextStyle(kPlemFont, kPlemTableSize, 0, 0);
    env->SetForeColor(kCPBlackColor);
    // Five columns are placed from the left edge and the last from the right edge. The header and
    // the rows both draw through here, so a change of place keeps them aligned.
    const auto v = static_cast<short>(rect.top + 10);
    env->DrawCenterString(static_cast<short>(rect.left + 3), static_cast<short>(rect.left + 30), v, columns[0]);
    env->DrawCenterString(static_cast<short>(rect.left + 30), static_cast<short>(rect.left + 45), v, columns[1]);
    env->DrawRightString(static_cast<short>(rect.left + 136), v, columns[2]);
    env->DrawRightString(static_cast<short>(rect.left + 231), v, columns[3]);
    env->DrawRightString(static_cast<short>(rect.left + 326), v, columns[4]);
    env->DrawRightString(static_cast<short>(rect.right - 4), v, columns[5]);
}

// The dialog works on two levels: the items hold what the user typed, and the plain fields hold
// the same inputs converted to months and monthly rates. Results are computed from the plain
// fields, while the record is written back from the items, so a yearly rate returns as it was
// typed.
class PlemDialog : public CPDialog {
public:
    PlemDialog(bool showCancel, short decimals, bool thousands);
    bool Run(PlacementEmprunt* record);

private:
    void Load(const PlacementEmprunt& record);
    void ReadInputs(short kind);
    void ShowKind();
    void ShowResults();
    void Write(PlacementEmprunt* record) const;
    void Copy();
    // Entry `plain` of the texts with `base`, or, when `added` is not 0,
    // entry `sum` with `base`, `added` and their sum.
    void ShowSum(CPDialogStaticTextItem& item, short plain, short sum, double base, double added) const;
    unsigned char* Amount(double value, unsigned char* out) const
    {
        return MacNumToStr(value, out, mDecimals, mThousands);
    }

    bool mShowCancel;
    short mDecimals;
    bool mThousands;

    // The inputs of the kind shown and the results of the last computation.
    double mA = 0;
    // The rate for one month, as a fraction: 0.01 stands for 1 %. For a loan it includes an
    // insurance given in percent.
    double mR = 0;
    // The duration in months; 0 marks an unusable one and makes ShowResults clear the results.
    int mN = 0;
    // The kind last laid out, 1 to 4 as in the menu. 0 matches no menu entry, so it makes Run call
    // ShowKind on its next pass.
    short mK = 0;
    double mF = 0;
    // The insurance as typed: an amount per month when `mP` is true, otherwise a percentage
    // already added into `mR`.
    double mI = 0;
    bool mP = false;
    // Set by Compute for an investment. It stays on, so later passes refresh the result as inputs
    // change, until an invalid input turns it off.
    bool mCi = false;
    double mResult = 0;
    // The loan's counterpart of `mCi`; it also enables the table button.
    bool mCl = false;
    // The monthly payment without any monthly insurance. The table relies on that, since it takes
    // interest off this value to find the principal.
    double mM = 0;
    // All payments over the loan, monthly insurance included but fees left out; ShowResults adds
    // the fees for display.
    double mT = 0;
    double mC = 0;
    // True while the loan's table stands in place of its input panel.
    bool mS = false;

    CPDialogPopUpItem mKind;
    CPDialogRadioButton mGivenStart;
    CPDialogRadioButton mGivenEnd;
    CPDialogStaticTextItem mQuestionStart;
    CPDialogStaticTextItem mQuestionEnd;
    CPDialogStaticTextItem mAmountCaption;
    CPDialogNumTextItem mAmount;
    CPDialogNumTextItem mRate;
    CPDialogRadioButton mRateYearly;
    CPDialogRadioButton mRateMonthly;
    CPDialogMinMaxLongTextItem mDuration;
    CPDialogRadioButton mDurationYears;
    CPDialogRadioButton mDurationMonths;
    CPDialogStaticTextItem mResultText;
    CPDialogNumTextItem mLoanAmount;
    CPDialogNumTextItem mLoanRate;
    CPDialogRadioButton mLoanRateYearly;
    CPDialogRadioButton mLoanRateMonthly;
    CPDialogMinMaxLongTextItem mLoanDuration;
    CPDialogRadioButton mLoanDurationYears;
    CPDialogRadioButton mLoanDurationMonths;
    CPDialogNumTextItem mFees;
    CPDialogNumTextItem mInsurance;
    CPDialogRadioButton mInsurancePercent;
    CPDialogRadioButton mInsuranceMonthly;
    CPDialogStaticTextItem mPayment;
    CPDialogStaticTextItem mInterest;
    CPDialogStaticTextItem mTotalCost;
    CPDialogButton mTableButton;
    CPDialogStaticTextItem mSummary;
    ORVAmortissementHeader mHeader;
    // Bound to `mA`, `mR`, `mM` and `mC` of this same object, so it needs no call when they change
    // and must not outlive the dialog.
    ORVAmortissementTable mRows;
};

PlemDialog::PlemDialog(bool showCancel, short decimals, bool thousands)
    : CPDialog(kPlemDialogID, nullptr, nullptr, kORVPlemOK, showCancel ? short{kORVPlemCancel} : short{0}, 0, 0, 0),
      mShowCancel(showCancel),
      mDecimals(decimals),
      mThousands(thousands),
      mKind(this, kORVPlemKind, kPlemKindsMenu, 1),
      mGivenStart(this, kORVPlemGivenStart, kORVPlemGivenStart, kORVPlemGivenEnd, true),
      mGivenEnd(this, kORVPlemGivenEnd, kORVPlemGivenStart, kORVPlemGivenEnd, false),
      mQuestionStart(this, kORVPlemQuestionStart, true),
      mQuestionEnd(this, kORVPlemQuestionEnd, true),
      mAmountCaption(this, kORVPlemAmountCaption, true),
      mAmount(this, kORVPlemAmount, 100000, decimals, thousands, true),
      mRate(this, kORVPlemRate, 5, 2, false, false),
      mRateYearly(this, kORVPlemRateYearly, kORVPlemRateYearly, kORVPlemRateMonthly, true),
      mRateMonthly(this, kORVPlemRateMonthly, kORVPlemRateYearly, kORVPlemRateMonthly, false),
      mDuration(this, kORVPlemDuration, 1, 1, kPlemMaxDuration, false),
      mDurationYears(this, kORVPlemDurationYears, kORVPlemDurationYears, kORVPlemDurationMonths, true),
      mDurationMonths(this, kORVPlemDurationMonths, kORVPlemDurationYears, kORVPlemDurationMonths, false),
      mResultText(this, kORVPlemResult, true),
      mLoanAmount(this, kORVPlemLoanAmount, 100000, decimals, thousands, true),
      mLoanRate(this, kORVPlemLoanRate, 10, 2, false, false),
      mLoanRateYearly(this, kORVPlemLoanRateYearly, kORVPlemLoanRateYearly, kORVPlemLoanRateMonthly, true),
      mLoanRateMonthly(this, kORVPlemLoanRateMonthly, kORVPlemLoanRateYearly, kORVPlemLoanRateMonthly, false),
      mLoanDuration(this, kORVPlemLoanDuration, 10, 1, kPlemMaxDuration, false),
      mLoanDurationYears(this, kORVPlemLoanDurationYears, kORVPlemLoanDurationYears, kORVPlemLoanDurationMonths, true),
      mLoanDurationMonths(this, kORVPlemLoanDurationMonths, kORVPlemLoanDurationYears, kORVPlemLoanDurationMonths,
                          false),
      mFees(this, kORVPlemFees, 0, decimals, thousands, true),
      mInsurance(this, kORVPlemInsurance, 0, -1, false, true),
      mInsurancePercent(this, kORVPlemInsurancePercent, kORVPlemInsurancePercent, kORVPlemInsuranceMonthly, true),
      mInsuranceMonthly(this, kORVPlemInsuranceMonthly, kORVPlemInsurancePercent, kORVPlemInsuranceMonthly, false),
      mPayment(this, kORVPlemPayment, true),
      mInterest(this, kORVPlemInterest, true),
      mTotalCost(this, kORVPlemTotalCost, true),
      mTableButton(this, kORVPlemTable),
      mSummary(this, kORVPlemSummary, true),
      mHeader(this, kORVPlemHeader),
      mRows(this, kORVPlemRows, false, mA, mR, mM, mC)
{
    unsigned char text[256];
    mRows.SetFormat(decimals, thousands);
    // Text 7 goes with the start amount being given, which is how the two buttons are built; text
    // 8 is the other caption.
    mAmountCaption.SetText(PlemString(7, text));
    mQuestionStart.SetStyle(kPlemFont, kPlemTextSize, 0);
    mQuestionEnd.SetStyle(kPlemFont, kPlemTextSize, 0);
    mSummary.SetStyle(kPlemFont, kPlemTextSize, 0);
    ShowHideItem(kORVPlemCancel, showCancel);
    HideItem(kORVPlemCopy);
    // The three panels are stored apart from the window: each comes into
    // the kind's box, and shows only with its kind.
    Rect box;
    GetItemRect(kPlemBox, &box);
    // The ranges rely on the items of a panel being numbered in one run directly after the panel
    // item itself.
    const struct {
        short panel, first, last;
    } panels[] = {{kPlemInvestmentPanel, kPlemInvestmentPanel + 1, kORVPlemResult},
                  {kPlemLoanPanel, kPlemLoanPanel + 1, kORVPlemTotalCost},
                  {kPlemTablePanel, kPlemTablePanel + 1, kORVPlemRows}};
    for (const auto& p : panels) {
        Rect panel;
        // The rectangle is read before anything moves, so the panel and its items shift by the
        // same distance. With the box at left 20 and a panel at left 500, both move by -480.
        GetItemRect(p.panel, &panel);
        MoveItems(p.panel, p.panel, static_cast<short>(box.left - panel.left), static_cast<short>(box.top - panel.top));
        MoveItems(p.first, p.last, static_cast<short>(box.left - panel.left), static_cast<short>(box.top - panel.top));
        HideItem(p.panel);
        // Everything starts hidden; the first ShowKind brings up the panel that is wanted.
        ShowHideItems(p.first, p.last, false);
    }
}

void PlemDialog::Load(const PlacementEmprunt& record)
{
    // Shared values go into both panels, so whichever kind the user turns to starts from the
    // record's figures.
    mAmount.SetNum(record.montant);
    mLoanAmount.SetNum(record.montant);
    mRate.SetNum(record.taux);
    mLoanRate.SetNum(record.taux);
    mDuration.SetLong(record.duree);
    mLoanDuration.SetLong(record.duree);
    // Any unit other than the year is shown as months, for the rate here and the duration below.
    const bool yearlyRate = record.tauxUnit == kPlemYear;
    mRateYearly.SetValue(yearlyRate);
    mRateMonthly.SetValue(!yearlyRate);
    mLoanRateYearly.SetValue(yearlyRate);
    mLoanRateMonthly.SetValue(!yearlyRate);
    const bool years = record.dureeUnit == kPlemYear;
    mDurationYears.SetValue(years);
    mDurationMonths.SetValue(!years);
    mLoanDurationYears.SetValue(years);
    mLoanDurationMonths.SetValue(!years);
    mFees.SetNum(record.frais);
    mInsurance.SetNum(record.assurance);
    mInsurancePercent.SetValue(record.assuranceType == 0);
    mInsuranceMonthly.SetValue(record.assuranceType != 0);
    bool start = true;
    // What `montantType` means depends on the kind. The start amount is 0 for the simple
    // investment but 2 for the other two, and a loan keeps `start` true. Write uses the same
    // codes, so the two must change together.
    if (record.type == kORVPlacementSimple)
        start = record.montantType == 0;
    else if (record.type == kORVPlacementMensuel || record.type == kORVPlacementRevenus)
        start = record.montantType == 2;
    mGivenStart.SetValue(start);
    mGivenEnd.SetValue(!start);
    unsigned char text[256];
    mAmountCaption.SetText(PlemString(start ? 7 : 8, text));
    // A kind the dialog does not know (a damaged record) leaves the first.
    if (record.type <= kORVEmprunt)
        mKind.SetValue(static_cast<short>(record.type + 1));
}

void PlemDialog::ReadInputs(short kind)
{
    if (kind < kPlemLoanKind) {
        mA = mAmount.GetNum();
        mR = mRate.GetNum() / 100;
        // An investment's yearly rate is compounded: 12 % a year becomes 1.12^(1/12) - 1, about
        // 0.949 % a month, so that twelve months give back exactly 12 %. The loan below divides
        // instead.
        if (mRateYearly.GetValue())
            mR = std::pow(1 + mR, 1.0 / 12) - 1;
        mN = PlemMonths(mDuration.GetLong(), mDurationYears.GetValue());
        return;
    }
    mF = mFees.GetNum();
    mI = mInsurance.GetNum();
    mP = mInsuranceMonthly.GetValue();
    mA = mLoanAmount.GetNum();
    mR = mLoanRate.GetNum() / 100;
    // The percentage joins the rate before the division by 12, so it is taken in the loan rate's
    // own unit. A yearly 6 % with 0.6 % insurance gives 6.6 / 12 = 0.55 % a month.
    if (!mP)
        mR += mI / 100;
    if (mLoanRateYearly.GetValue())
        mR /= 12;
    mN = PlemMonths(mLoanDuration.GetLong(), mLoanDurationYears.GetValue());
}

void PlemDialog::ShowKind()
{
    // The three conditions exclude one another, so one panel shows at a time. `mK` and, for the
    // table, the inputs must already be up to date when this runs.
    ShowHideItems(kPlemInvestmentPanel + 1, kORVPlemResult, mK < kPlemLoanKind);
    ShowHideItems(kPlemLoanPanel + 1, kORVPlemTotalCost, mK == kPlemLoanKind && !mS);
    ShowHideItems(kPlemTablePanel + 1, kORVPlemRows, mK == kPlemLoanKind && mS);
    unsigned char text[256];
    if (mK < kPlemLoanKind) {
        // Kinds 1 to 3 take texts 1 to 6 in pairs, start question first: kind 2 uses 3 and 4.
        mQuestionStart.SetText(PlemString(static_cast<short>(2 * mK - 1), text));
        mQuestionEnd.SetText(PlemString(static_cast<short>(2 * mK), text));
        mAmount.SelectAllText();
        return;
    }
    if (mS) {
        unsigned char value[256];
        PlemString(19, text);
        CPStrInsertVar(text, 1, Amount(mA, value));
        // This is the monthly rate as used in the computation, with any percentage insurance in
        // it, not the rate typed.
        CPStrInsertVar(text, 2, MacNumToStr(mR * 100, value, mDecimals, false));
        CPStrInsertVar(text, 3, MacNumToStr(mN, value, 0, false));
        mSummary.SetText(text);
        mRows.StartMovingCells();
        // Rows are added or dropped to match the months; they carry no figures themselves, as the
        // table computes those from the count and its references.
        if (mRows.GetNbOfRows() < mN)
            mRows.AddRows(mN - mRows.GetNbOfRows());
        while (mRows.GetNbOfRows() > mN)
            mRows.RemoveRow(mRows.GetNbOfRows() - 1);
        mRows.EndMovingCells();
        mTableButton.SetTitle(PlemString(17, text));
    } else {
        mLoanAmount.SelectAllText();
        mTableButton.SetTitle(PlemString(18, text));
    }
}

void PlemDialog::ShowResults()
{
    unsigned char text[256];
    unsigned char a[256];
    unsigned char b[256];
    const unsigned char empty[1] = {0};
    // Both factor and payment divide by values that need at least one month, and the interest
    // percentage divides by the amount, hence the two conditions.
    bool valid = mA > 0 && mN >= 1;
    if (valid && mCi && mK < kPlemLoanKind) {
        const double f = ORVPlacementFactor(mK, mR, mN);
        // A given start amount is multiplied by the factor, and a given end amount divided by it.
        // For kind 1 at 1 % over 12 months, 1000 gives 1126.83, and 1126.83 gives 1000 back.
        mResult = mGivenStart.GetValue() ? mA * f : mA / f;
        // A large rate over many months can overflow. The result then becomes 0, which is shown as
        // an empty text and is also what Write would store.
        if (!std::isfinite(mResult))
            mResult = 0;
        if (mResult == 0) {
            mResultText.SetText(empty);
        } else {
            PlemString(9, text);
            mResultText.SetText(CPStrInsertVar(text, 1, Amount(mResult, a)));
        }
    } else if (valid && mCl && mK == kPlemLoanKind) {
        // For 100000 at 1 % a month over 12 months the payment is 8884.88, the total 106618.55 and
        // the interest 6618.55. A monthly insurance raises the total, and so the interest too, but
        // not `mM`.
        mM = ORVEmpruntMensualite(mA, mR, mN);
        const double withInsurance = mP ? mM + mI : mM;
        mT = withInsurance * mN;
        mC = mT - mA;
        // On overflow the results are zeroed, so the table never works from infinities, and
        // `valid` is turned off to let the block below clear the texts.
        if (!std::isfinite(mM) || !std::isfinite(mT)) {
            mM = mT = mC = 0;
            valid = false;
        } else {
            ShowSum(mPayment, 11, 12, mM, mP ? mI : 0);
            PlemString(13, text);
            CPStrInsertVar(text, 1, Amount(mC, a));
            CPStrInsertVar(text, 2, MacNumToStr(mC * 100 / mA, b, 0, false));
            mInterest.SetText(text);
            ShowSum(mTotalCost, 14, 15, mT, mF);
        }
    }
    // Turning the flags off means a corrected input does not bring results back by itself: Compute
    // has to be pressed again.
    if (!valid) {
        if (mCi && mK < kPlemLoanKind) {
            mResultText.SetText(empty);
            mCi = false;
        }
        if (mCl) {
            mPayment.SetText(empty);
            mInterest.SetText(empty);
            mTotalCost.SetText(empty);
            mCl = false;
        }
    }
    // Set last, because the computation above may just have cleared `mCl`. Compute gives way to
    // Copy while the table is shown.
    ShowHideItem(kORVPlemTable, mK == kPlemLoanKind);
    SetItemEnable(kORVPlemTable, mCl);
    ShowHideItem(kORVPlemCompute, mK < kPlemLoanKind || !mS);
    ShowHideItem(kORVPlemCopy, mK == kPlemLoanKind && mS);
}

void PlemDialog::ShowSum(CPDialogStaticTextItem& item, short plain, short sum, double base, double added) const
{
    unsigned char text[256];
    unsigned char value[256];
    PlemString(added != 0 ? sum : plain, text);
    CPStrInsertVar(text, 1, Amount(base, value));
    if (added != 0) {
        CPStrInsertVar(text, 2, Amount(added, value));
        CPStrInsertVar(text, 3, Amount(base + added, value));
    }
    item.SetText(text);
}

void PlemDialog::Write(PlacementEmprunt* record) const
{
    // The menu counts from 1 and the record's type from 0, the reverse of the step in Load. Run
    // has brought `mK` in line with the menu before it waits, so it is never 0 here.
    record->type = static_cast<PlacementEmpruntType>(mK - 1);
    if (record->type < kORVEmprunt) {
        record->montant = mAmount.GetNum();
        // Taken from the item, not from `mR`, which by now is a monthly fraction.
        record->taux = mRate.GetNum();
        record->tauxUnit = mRateYearly.GetValue() ? kPlemYear : kPlemMonth;
        record->duree = static_cast<std::int32_t>(mDuration.GetLong());
        record->dureeUnit = mDurationYears.GetValue() ? kPlemYear : kPlemMonth;
        record->resultat = mResult;
        const bool start = mGivenStart.GetValue();
        // These codes are the ones Load reads back. An end amount is 1 for the first two kinds and
        // 0 for the third.
        if (record->type == kORVPlacementSimple)
            record->montantType = start ? 0 : 1;
        else if (record->type == kORVPlacementMensuel)
            record->montantType = start ? 2 : 1;
        else
            record->montantType = start ? 2 : 0;
    } else {
        record->montant = mLoanAmount.GetNum();
        record->montantType = 0;
        record->taux = mLoanRate.GetNum();
        record->tauxUnit = mLoanRateYearly.GetValue() ? kPlemYear : kPlemMonth;
        record->duree = static_cast<std::int32_t>(mLoanDuration.GetLong());
        record->dureeUnit = mLoanDurationYears.GetValue() ? kPlemYear : kPlemMonth;
        // The stored payment includes a monthly insurance; a percentage one is already inside `mM`
        // through the rate.
        record->resultat = mP && mI != 0 ? mM + mI : mM;
    }
    // Fees and insurance come from the loan panel and are stored for investments as well, so a
    // record keeps them when its kind changes.
    record->frais = mFees.GetNum();
    record->assurance = mInsurance.GetNum();
    record->assuranceType = mInsuranceMonthly.GetValue() ? 1 : 0;
}

void PlemDialog::Copy()
{
    unsigned char line[256];
    unsigned char fields[6][256];
    std::string text;
    // Text 26 is the line pattern, with places 1 to 6 for the fields. Strings carry their length
    // in byte 0, so the characters copied start at `line + 1`, and a carriage return ends the
    // line.
    auto addLine = [&] {
        PlemString(26, line);
        for (short f = 0; f < 6; ++f)
            CPStrInsertVar(line, static_cast<short>(f + 1), fields[f]);
        text.append(reinterpret_cast<const char*>(line + 1), line[0]);
        text.push_back('\r');
    };
    // The same six texts that head the table on screen make the first line copied.
    for (short f = 0; f < 6; ++f)
        PlemString(static_cast<short>(20 + f), fields[f]);
    addLine();
    double p = mA;
    double q = mC;
    // This repeats the arithmetic of the table's Refresh, so the two must be changed together. For
    // 100000 at 1 % over 12 months, month 1 has 1000.00 interest and 7884.88 principal, leaving
    // 92115.12 to repay.
    for (int m = 1; m <= mN; ++m) {
        const double i = p * mR;
        q -= i;
        p -= mM - i;
        // Rounding can carry the balance slightly below zero in the last month, which would
        // otherwise print as a negative amount.
        if (p < 0)
            p = 0;
        MacNumToStr(m, fields[0], 0, false);
        // Integer division groups the months by twelve: month 12 is still in year 1, month 13
        // begins year 2.
        MacNumToStr((m - 1) / 12 + 1, fields[1], 0, false);
        Amount(i, fields[2]);
        Amount(mM - i, fields[3]);
        Amount(q < 0 ? 0 : q, fields[4]);
        Amount(p, fields[5]);
        addLine();
    }
    CPPutToScrap(kPlemTextScrap, text.data(), static_cast<long>(text.size()));
}

bool PlemDialog::Run(PlacementEmprunt* record)
{
    // Without a record the values given to the items at construction stay, and OK returns true
    // without storing anything.
    if (record)
        Load(*record);
    Show();
    for (;;) {
        // The order matters: ShowKind fills the table's summary and row count from the fields
        // ReadInputs sets, and ShowResults may then clear flags. `mK` starts at 0, so the first
        // pass lays out a panel.
        const short kind = mKind.GetValue();
        ReadInputs(kind);
        if (kind != mK) {
            mK = kind;
            ShowKind();
        }
        ShowResults();

        const short hit = WaitForAction();
        // This goes back to the top of the loop, not just to the wait, so inputs are read and
        // results refreshed after hits of 0 or less too.
        if (hit <= 0)
            continue;
        switch (hit) {
            case kORVPlemOK:
                if (record)
                    Write(record);
                return true;
            case kORVPlemCancel:
                // Without its Cancel the calculator ends by OK alone, but a
                // run the program ended under it ends it unchanged.
                if (mShowCancel || PassAborted())
                    return false;
                break;
            case kORVPlemGivenStart:
            case kORVPlemGivenEnd:
            case kORVPlemQuestionStart:
            case kORVPlemQuestionEnd: {
                // A question's text stands for its button.
                if (hit == kORVPlemQuestionStart)
                    mGivenStart.SetValue(true);
                else if (hit == kORVPlemQuestionEnd)
                    mGivenEnd.SetValue(true);
                else
                    HandleDefaultAction(hit);
                unsigned char text[256];
                // The caption is set here by hand, as ShowKind does not touch it.
                mAmountCaption.SetText(PlemString(mGivenStart.GetValue() ? 7 : 8, text));
                break;
            }
            case kORVPlemCompute:
                // Nothing is computed at this point; the flag makes ShowResults do it on the next
                // pass.
                if (mK >= kPlemLoanKind)
                    mCl = true;
                else
                    mCi = true;
                break;
            case kORVPlemTable:
                if (mK == kPlemLoanKind && mCl) {
                    mS = !mS;
                    // The menu's kind has not changed, so `mK` is reset to make the next pass see
                    // a difference and swap the panels.
                    mK = 0;
                }
                break;
            case kORVPlemCopy: Copy(); break;
            default:
                // When there is no Cancel, a true answer from the default handling does not end
                // the calculator either.
                if (HandleDefaultAction(hit) && mShowCancel)
                    return false;
                break;
        }
    }
}

}  // namespace

double ORVPlacementFactor(int kind, double r, int n)
{
    // The other formulas divide by the rate. At 0 they tend to `n`, as n payments without interest
    // are worth n times one, while a single amount keeps its value.
    if (r == 0)
        return kind == 1 ? 1.0 : n;
    switch (kind) {
        case 1: return std::pow(1 + r, n);
        // Payments made at the start of each month, hence the extra (1 + r): at 1 % over 12
        // months, 1 a month grows to 12.81.
        case 2: return (1 + r) * GrowthMinusOne(r, n) / r;
        // The amount needed at the start to draw 1 at the end of each month: 11.26 at 1 % over 12
        // months. The negative exponent turns growth into discounting.
        default: return -std::expm1(-n * std::log1p(r)) / r;
    }
}

double ORVEmpruntMensualite(double amount, double r, int n)
{
    // Without interest the formula below would be 0 / 0; the amount is simply shared, 12000 over
    // 12 months giving 1000. `n` must be at least 1.
    if (r == 0)
        return amount / n;
    // The constant payment that brings the balance to zero after `n` months.
    return amount * r * std::pow(1 + r, n) / GrowthMinusOne(r, n);
}

std::int32_t ORVEmpruntPlacementMonths(const PlacementEmprunt& record)
{
    // Any unit but the year counts as months, the same reading as in Load.
    return record.dureeUnit == kPlemYear ? record.duree * 12 : record.duree;
}

// The table ----------------------------------------------------------------------

ORVAmortissementTable::ORVAmortissementTable(CPDialog* dialog, short item, bool flag, double& amount, double& rate,
                                             double& payment, double& interest)
    : CPDialogListItem(dialog, item, 0, 12, false, false, flag, false),
      mAmount(amount),
      mRate(rate),
      mPayment(payment),
      mInterest(interest)
{
}

void ORVAmortissementTable::Refresh()
{
    const auto n = static_cast<std::size_t>(GetNbOfRows() < 0 ? 0 : GetNbOfRows());
    const double now[4] = {mAmount, mRate, mPayment, mInterest};
    // The rows are kept while the four inputs and the row count match the last computation. Exact
    // comparison is enough, since `mComputed` holds copies of the very same values.
    if (mRows.size() == n && std::equal(std::begin(now), std::end(now), std::begin(mComputed)))
        return;
    std::copy(std::begin(now), std::end(now), std::begin(mComputed));
    mRows.assign(n, ORVAmortissementRow{});
    double p = mAmount;
    double q = mInterest;
    for (ORVAmortissementRow& row : mRows) {
        row.interet = p * mRate;
        row.principal = mPayment - row.interet;
        // The running values are left unclamped and only the stored ones are held at 0, so a small
        // rounding error shows in no row.
        q -= row.interet;
        p -= row.principal;
        row.interetRestant = q < 0 ? 0 : q;
        row.principalRestant = p < 0 ? 0 : p;
    }
}

const ORVAmortissementRow& ORVAmortissementTable::Row(std::int64_t r)
{
    // Checking on each access is what lets the dialog change its figures without telling the
    // table. The reference returned holds until a later Refresh rebuilds the rows.
    Refresh();
    // Static, so a reference to it stays valid after the return when `r` is outside the rows.
    static const ORVAmortissementRow kNoRow;
    return r >= 0 && static_cast<std::size_t>(r) < mRows.size() ? mRows[static_cast<std::size_t>(r)] : kNoRow;
}

void ORVAmortissementTable::DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite)
{
    const ORVAmortissementRow& row = Row(r);
    // The background is painted before the texts, which would otherwise be drawn over whatever the
    // line showed before.
    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(rect);
    unsigned char texts[6][256];
    // Rows count from 0 and months from 1: row 12 is month 13 and, by 12 / 12 + 1, in year 2.
    MacNumToStr(static_cast<double>(r + 1), texts[0], 0, false);
    MacNumToStr(static_cast<double>(r / 12 + 1), texts[1], 0, false);
    MacNumToStr(row.interet, texts[2], mDecimals, mThousands);
    MacNumToStr(row.principal, texts[3], mDecimals, mThousands);
    MacNumToStr(row.interetRestant, texts[4], mDecimals, mThousands);
    MacNumToStr(row.principalRestant, texts[5], mDecimals, mThousands);
    const unsigned char* const columns[6] = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    DrawPlemColumns(env, rect, columns);
    CPDialogListItem::DrawLine(env, r, rect, hilite);
}

ORVAmortissementHeader::ORVAmortissementHeader(CPDialog* dialog, short item) : CPDialogCustomItem(dialog, item) {}

void ORVAmortissementHeader::Draw(CPGraphicEnv* env, Rect rect)
{
    unsigned char texts[6][256];
    for (short c = 0; c < 6; ++c)
        PlemString(static_cast<short>(20 + c), texts[c]);
    const unsigned char* const columns[6] = {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]};
    // Sharing the rows' drawing routine puts each heading in the place of its column, provided
    // both rectangles have the same left and right edges.
    DrawPlemColumns(env, rect, columns);
}

bool ORVRunEmpruntPlacementDialog(PlacementEmprunt* record, bool showCancel, short decimals, bool thousands)
{
    // The dialog is local, so its window state and table end with the call; the answer and what
    // Write stored in `record` are what remains.
    PlemDialog dialog(showCancel, decimals, thousands);
    return dialog.Run(record);
}
