// The treasury curves of the totals engine.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/totals/ORVTotaux.h"

namespace {

// A pixel count as the views hold it: cut toward zero, held within 32 bits.
std::int32_t Pixels(double value)
{
    const double cut = std::trunc(value);
    // The test is negated so that NaN, for which every comparison is false, ends at the lower
    // bound and never reaches the cast, which is undefined for values the type can't hold.
    if (!(cut > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (cut > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(cut);
}

}  // namespace

void ORVTotaux::LoadTresor()
{
    // Raised before the reset: the accessors load whenever this is down, so one called during the
    // reset would start a second load.
    mTresorOn = true;
    ResetModule(kTotauxTresor);
}

TresorCumul& ORVTotaux::GetEnBanqueTresorCumul()
{
    if (!mTresorOn)
        LoadTresor();
    return mEnBanque;
}

TresorCumul& ORVTotaux::GetReelTresorCumul()
{
    if (!mTresorOn)
        LoadTresor();
    return mReel;
}

TresorCumul& ORVTotaux::GetFinalTresorCumul()
{
    if (!mTresorOn)
        LoadTresor();
    return mFinal;
}

void ORVTotaux::SetReportValues(const MontantSet& report)
{
    // Each curve opens with the previous opening plus its own part: parts 100, 20 and 5 give 100,
    // 120 and 125. Items are relative to the opening, so none of them moves.
    mEnBanque.SetReport(report.pointe);
    mReel.SetReport(report.pointe + report.engage);
    mFinal.SetReport(report.pointe + report.engage + report.prevu);
    BroadcastMessage(kORVTotauxMessage, kTotauxTresorChanged, nullptr);
}

void ORVTotaux::GetReportValues(MontantSet* report) const
{
    report->pointe = mEnBanque.GetReport();
    // Undoes the sums of SetReportValues: openings 100, 120 and 125 give back 20 here and 5 below,
    // up to floating-point rounding.
    report->engage = mReel.GetReport() - mEnBanque.GetReport();
    report->prevu = mFinal.GetReport() - mReel.GetReport();
}

void ORVTotaux::GetTresorDateMontants(CPDate date, MontantSet* out)
{
    if (!mTresorOn)
        LoadTresor();
    // Each field receives the whole balance of its curve, not a separate share as in
    // GetReportValues.
    out->pointe = mEnBanque.GetTresorValueAt(date);
    out->engage = mReel.GetTresorValueAt(date);
    out->prevu = mFinal.GetTresorValueAt(date);
}

void ORVTotaux::GetTresorDrawingData(TresorCalibrateData* calibration, TresorDrawingData* drawing)
{
    if (!mTresorOn)
        LoadTresor();
    const CPPeriod period = calibration->period ? *calibration->period : CPPeriod(0, 0);
    drawing->vScale = calibration->vScale;
    drawing->hZoom = calibration->hZoom;
    drawing->minValue = -100;
    drawing->maxValue = 1000;
    drawing->beginDate = period.GetBeginDate();
    drawing->endDate = period.GetEndDate();

    auto widen = [&](TresorCumul& curve) {
        drawing->minValue = std::min(drawing->minValue, curve.GetTresorMinValue(period));
        drawing->maxValue = std::max(drawing->maxValue, curve.GetTresorMaxValue(period));
    };
    if (calibration->showPrevu)
        widen(mFinal);
    if (calibration->showEngage)
        widen(mReel);
    if (calibration->showPointe)
        widen(mEnBanque);
    if (calibration->extraCumul)
        widen(*calibration->extraCumul);

    // The range always holds -100 to 1000, so the rounding sees positive
    // values only.
    if (drawing->maxValue >= -drawing->minValue) {
        // The larger side sets the step and the other side is rounded outward to a multiple of it.
        // For -100 to 1000, 1010 rounds up to 2000, its digit 2 gives a step of 1000, and -101
        // goes down to -1000.
        drawing->axisTop = GetGraphMax(1.01 * drawing->maxValue);
        drawing->axisStep = std::fabs(drawing->axisTop / GetCoefficient(drawing->axisTop));
        drawing->axisBottom = std::floor(1.01 * drawing->minValue / drawing->axisStep) * drawing->axisStep;
    } else {
        // The mirror case: for -5000 to 1000, 5050 gives a bottom of -6000 and a step of 1000, and
        // 1010 goes up to 2000.
        drawing->axisBottom = -GetGraphMax(-1.01 * drawing->minValue);
        drawing->axisStep = std::fabs(drawing->axisBottom / GetCoefficient(-drawing->axisBottom));
        drawing->axisTop = std::ceil(1.01 * drawing->maxValue / drawing->axisStep) * drawing->axisStep;
    }
    drawing->height = Pixels(drawing->vScale * (drawing->axisTop - drawing->axisBottom));
    drawing->zeroOffset = Pixels(drawing->vScale * drawing->axisTop);
    const double seconds = double(drawing->endDate) - double(drawing->beginDate);
    drawing->width = Pixels(double(drawing->hZoom) * seconds / kCPSecondsPerDay);
    calibration->width = drawing->width;
    calibration->height = drawing->height;
}

void ORVTotaux::TresorCalculate(CPDate begin, CPDate end, double* min, double* max, double* mean, double* deviation)
{
    if (!mTresorOn)
        LoadTresor();
    const TresorCumul& curve = mEnBanque;
    *min = curve.GetReport();
    *max = curve.GetReport();
    *mean = 0;
    *deviation = 0;
    if (end < begin)
        return;
    const long firstDay = CPGetDayNumber(begin);
    const long lastDay = CPGetDayNumber(end);
    if (lastDay < firstDay)
        return;

    // One walk over the days and the items together: the balance of a day
    // is that of the last item on or before it.
    std::int32_t index = 0;
    // With no item on or before `begin` this gives 0, for which GetTresorValue returns the opening
    // balance.
    curve.GetTresorDateIndex(begin, &index);
    const std::int32_t count = curve.GetNumItems();
    std::vector<double> balances;
    balances.reserve(std::size_t(lastDay - firstDay + 1));
    std::int32_t next = index + 1;
    // Once the items run out, lastDay + 1 keeps the inner loop below from running, so GetItem is
    // not asked for a position past the end.
    long nextDay = next <= count ? CPGetDayNumber(curve.GetItem(next).date) : lastDay + 1;
    double balance = 0;
    curve.GetTresorValue(index, &balance);
    *min = balance;
    *max = balance;
    double sum = 0;
    // Days without an item repeat the balance and weigh as much as the others. With an opening of
    // 100, items of 50 on day 8 and 20 on day 12, days 10 to 13 give 150, 150, 120, 120: mean 135,
    // deviation 15.
    for (long day = firstDay; day <= lastDay; ++day) {
        while (nextDay <= day) {
            curve.GetTresorValue(next, &balance);
            ++next;
            nextDay = next <= count ? CPGetDayNumber(curve.GetItem(next).date) : lastDay + 1;
        }
        *min = std::min(*min, balance);
        *max = std::max(*max, balance);
        sum += balance;
        balances.push_back(balance);
    }
    const double days = double(balances.size());
    *mean = sum / days;
    double squares = 0;
    for (double value : balances)
        squares += (value - *mean) * (value - *mean);
    *deviation = std::sqrt(squares / days);
}

void ORVTotaux::PutTresorTo(CPStream& stream, const CPDataEncoding& encoding)
{
    // Nothing written here names the curves, so GetTresorFrom has to read them in this same order.
    mEnBanque.PutTo(stream, encoding);
    mReel.PutTo(stream, encoding);
    mFinal.PutTo(stream, encoding);
}

void ORVTotaux::GetTresorFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    // Read into locals first: if a later curve is refused, the members still hold their three
    // former curves.
    TresorCumul enBanque;
    TresorCumul reel;
    TresorCumul final;
    enBanque.GetFrom(stream, encoding);
    reel.GetFrom(stream, encoding);
    final.GetFrom(stream, encoding);
    // The opening balance is not in the stream, so each curve assigned here has a report of 0
    // until SetReportValues runs.
    mEnBanque = enBanque;
    mReel = reel;
    mFinal = final;
    // Keeps the accessors from loading over the curves just read.
    mTresorOn = true;
}
