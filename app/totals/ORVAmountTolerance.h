#pragma once
// Amounts closer than this count as equal: the totals leave out what is
// within it of zero, and the amount criteria take it as their match.

inline constexpr double kORVAmountTolerance = 0.0001;
