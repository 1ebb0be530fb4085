#pragma once
// The entries of a palette of colours (the group's and each account's) that
// stand for a role: what amounts, statuses and periods are drawn in.

constexpr short kColorUni = 0;
constexpr short kColorDepense = 1;  // negative amounts
constexpr short kColorRecette = 2;  // positive amounts
constexpr short kColorPrevu = 3;    // then committed, reconciled
constexpr short kColorPeriodeN = 8; // then N-1, N-2
