#pragma once
// The loan and investment calculator, laid out from dialog description 1000:
// three kinds of investment (a single deposit, monthly deposits, a capital
// drawn monthly) and a loan with constant monthly payments, its fees, its
// insurance and its amortisation table, which "Copier" puts on the
// clipboard as text. On OK the inputs and the last result go into the
// record.

#include <cstdint>
#include <vector>

#include "app/records/ORVTitre.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLists.h"

// The items of description 1000.
enum : short {
    kORVPlemOK = 1,
    kORVPlemCancel = 2,
    kORVPlemKind = 3,
    kORVPlemGivenStart = 6,
    kORVPlemGivenEnd = 7,
    kORVPlemQuestionStart = 8,
    kORVPlemQuestionEnd = 9,
    kORVPlemAmountCaption = 10,
    kORVPlemAmount = 11,
    kORVPlemRate = 13,
    kORVPlemRateYearly = 14,
    kORVPlemRateMonthly = 15,
    kORVPlemDuration = 17,
    kORVPlemDurationYears = 18,
    kORVPlemDurationMonths = 19,
    kORVPlemResult = 20,
    kORVPlemLoanAmount = 23,
    kORVPlemLoanRate = 25,
    kORVPlemLoanRateYearly = 26,
    kORVPlemLoanRateMonthly = 27,
    kORVPlemLoanDuration = 29,
    kORVPlemLoanDurationYears = 30,
    kORVPlemLoanDurationMonths = 31,
    kORVPlemFees = 33,
    kORVPlemInsurance = 35,
    kORVPlemInsurancePercent = 36,
    kORVPlemInsuranceMonthly = 37,
    kORVPlemPayment = 38,
    kORVPlemInterest = 39,
    kORVPlemTotalCost = 40,
    kORVPlemCompute = 41,
    kORVPlemTable = 42,
    kORVPlemCopy = 43,
    kORVPlemSummary = 45,
    kORVPlemHeader = 46,
    kORVPlemRows = 47,
};

// The record's kinds (`type`).
inline constexpr PlacementEmpruntType kORVPlacementSimple = 0;
inline constexpr PlacementEmpruntType kORVPlacementMensuel = 1;
inline constexpr PlacementEmpruntType kORVPlacementRevenus = 2;
inline constexpr PlacementEmpruntType kORVEmprunt = 3;

// The investment factor of kind 1 (single deposit), 2 (monthly deposits at
// the start of each month) or 3 (monthly withdrawals at the end of each
// month) at the monthly rate `r` over `n` months; at a rate of 0 the
// limits: 1, n and n.
double ORVPlacementFactor(int kind, double r, int n);
// The constant monthly payment of a loan of `amount` at the monthly rate
// `r` over `n` months; amount / n at a rate of 0.
double ORVEmpruntMensualite(double amount, double r, int n);

// One month of a loan: its interest, the principal it repays, and the
// interest and principal left after it (never below 0).
struct ORVAmortissementRow {
    double interet = 0;
    double principal = 0;
    double interetRestant = 0;
    double principalRestant = 0;
};

// The amortisation table of a loan of `amount` at the monthly rate `rate`,
// repaid by `payment` a month with the interest cost `interest`: one row a
// month, each read from one schedule computed again only when one of those
// values or the row count changes. The references are the dialog's.
class ORVAmortissementTable : public CPDialogListItem {
public:
    ORVAmortissementTable(CPDialog* dialog, short item, bool flag, double& amount, double& rate, double& payment,
                          double& interest);

    // How amounts are written: as MacNumToStr takes them.
    void SetFormat(short decimals, bool thousands)
    {
        mDecimals = decimals;
        mThousands = thousands;
    }

    // Row k (from 0): month k + 1.
    void DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite) override;
    const ORVAmortissementRow& Row(std::int64_t r);

private:
    void Refresh();

    double& mAmount;
    double& mRate;
    double& mPayment;
    double& mInterest;
    short mDecimals = 2;
    bool mThousands = true;
    std::vector<ORVAmortissementRow> mRows;
    double mComputed[4] = {-1, -1, -1, -1};
};

// The column titles of the table, in its places.
class ORVAmortissementHeader : public CPDialogCustomItem {
public:
    ORVAmortissementHeader(CPDialog* dialog, short item);
    void Draw(CPGraphicEnv* env, Rect rect) override;
};

// Runs the dialog on `record` (may be null: the defaults, nothing written),
// with "Annuler" only when `showCancel`. Amounts with `decimals` decimals,
// grouped when `thousands`. True on OK.
bool ORVRunEmpruntPlacementDialog(PlacementEmprunt* record, bool showCancel, short decimals, bool thousands);

// The duration of a loan or investment in months.
std::int32_t ORVEmpruntPlacementMonths(const PlacementEmprunt& record);
