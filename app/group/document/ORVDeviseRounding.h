#pragma once
// The rounding of an amount converted between currencies, on the exact
// decimal digits of the double (never on its binary value):
// - below one unit of the (decimals + 1)-th decimal, the result is 0;
// - otherwise the digits after the last decimal are dropped and, with 0 to
//   4 decimals, one unit of the last decimal is added away from zero when
//   the first dropped digit is 5 or more. With more than 4 decimals the
//   amount stays cut, as the amounts already stored in files were.
// The double just above 1.525 gives 1.53 at 2 decimals, the one just below
// gives 1.52. A negative `decimals` counts as 0; infinities and NaNs pass.
double ORVRoundDeviseAmount(double value, short decimals);
