#pragma once
// What the account's pointing questions read of its operations, gathered
// one operation at a time over a walk of them all in storage order: the
// latest pointing date of a pointed operation and the earliest pointing
// date (or date) of the others. The pointing dates' DatesPointageAjustees,
// PointageFaitEnDateDu and GetLastDatePointe answer from it; a walk that
// reads every operation anyway gathers it on the way.

#include <optional>

#include "framework/core/CPDate.h"

struct Operation;

class ORVPointageBounds {
public:
    void Add(const Operation& op);

    // Whether every operation not pointed is dated after the last pointing
    // date (true without pointed operations).
    bool Ajustees() const;
    // Whether the pointing is done up to `date`.
    bool FaitEnDateDu(CPDate date) const;
    // The latest pointing date, when an operation is pointed.
    const std::optional<CPDate>& LastPointe() const { return mLastPointe; }

private:
    std::optional<CPDate> mLastPointe;  // the first met of its day
    std::optional<long> mLastPointeDay;
    std::optional<long> mFirstNonPointeDay;
};
