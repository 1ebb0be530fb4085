#pragma once
// What the invoices take for no amount: the rounding noise of the sums of
// their lines and payments.

constexpr double kFactureAmountTolerance = 0.0001;

inline bool ORVFactureNearZero(double amount)
{
    return amount > -kFactureAmountTolerance && amount < kFactureAmountTolerance;
}
