#include "framework/drawing/CPGraph.h"

#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr unsigned int kArrayIndexError = 7;

void CopyName(const unsigned char* source, unsigned char* destination)
{
    CPStrCopy(source, destination, kCPGraphNameMax);
}

}  // namespace

CPGraph::CPGraph(short nbOfSeries)
{
    SetNbOfSeries(nbOfSeries);
}

CPGraph::~CPGraph()
{
    CPGraph::Clear();
}

void CPGraph::Clear()
{
    ClearSeries();
    mEntryNames.Clear();
    mNbOfEntries = 0;
    ResetBoundsToZero();
}

void CPGraph::ClearSeries()
{
    mSeries.clear();
    mSerieInfos.Clear();
}

short CPGraph::SetNbOfSeries(short n)
{
    if (n < 0)
        throw CPException(static_cast<short>(kArrayIndexError));
    const std::size_t count = mSeries.size();
    const std::size_t wanted = static_cast<std::size_t>(n);
    for (std::size_t i = count; i < wanted; ++i) {
        mSeries.push_back(std::make_unique<ItemArray>(5));
        mSerieInfos.AddItem(CPGraphSerieInfos{});
    }
    while (mSeries.size() > wanted) {
        mSerieInfos.DeleteItem(static_cast<unsigned int>(wanted + 1));
        mSeries.erase(mSeries.begin() + static_cast<std::ptrdiff_t>(wanted));
    }
    short requested = n;
    BroadcastMessage(kCPGraphMessage, kCPGraphSeriesCountChanged, &requested);
    return n;
}

short CPGraph::GetNbOfSeries()
{
    return static_cast<short>(mSeries.size());
}

bool CPGraph::SerieAboveCount(short serie) const
{
    return static_cast<unsigned short>(serie) > mSeries.size();
}

CPGraph::ItemArray* CPGraph::ItemsOf(short serie)
{
    if (SerieAboveCount(serie))
        return nullptr;
    if (serie == 0)
        throw CPException(static_cast<short>(kArrayIndexError));
    return mSeries[static_cast<std::size_t>(serie - 1)].get();
}

void CPGraph::SetSerieName(short serie, const unsigned char* name, const RGBColor& color)
{
    if (!SerieAboveCount(serie)) {
        CPGraphSerieInfos infos;
        mSerieInfos.GetArrayItem(static_cast<unsigned short>(serie), &infos);
        CopyName(name, infos.name);
        infos.color = color;
        mSerieInfos.SetArrayItem(static_cast<unsigned short>(serie), infos);
    }
    short data = serie;
    BroadcastMessage(kCPGraphMessage, kCPGraphSerieChanged, &data);
    data = serie;
    BroadcastMessage(kCPGraphMessage, kCPGraphSerieNameChanged, &data);
}

unsigned char* CPGraph::GetSerieName(short serie, unsigned char* name)
{
    if (!SerieAboveCount(serie)) {
        CPGraphSerieInfos infos;
        mSerieInfos.GetArrayItem(static_cast<unsigned short>(serie), &infos);
        CPStrCopy(infos.name, name);
    }
    return name;
}

void CPGraph::SetSerieSymbol(short serie, const unsigned char* symbol)
{
    if (!SerieAboveCount(serie)) {
        CPGraphSerieInfos infos;
        mSerieInfos.GetArrayItem(static_cast<unsigned short>(serie), &infos);
        CopyName(symbol, infos.symbol);
        mSerieInfos.SetArrayItem(static_cast<unsigned short>(serie), infos);
    }
    short data = serie;
    BroadcastMessage(kCPGraphMessage, kCPGraphSerieChanged, &data);
}

unsigned char* CPGraph::GetSerieSymbol(short serie, unsigned char* symbol)
{
    if (!SerieAboveCount(serie)) {
        CPGraphSerieInfos infos;
        mSerieInfos.GetArrayItem(static_cast<unsigned short>(serie), &infos);
        CPStrCopy(infos.symbol, symbol);
    }
    return symbol;
}

void CPGraph::GetSerieColor(short serie, RGBColor* color)
{
    if (!SerieAboveCount(serie)) {
        CPGraphSerieInfos infos;
        mSerieInfos.GetArrayItem(static_cast<unsigned short>(serie), &infos);
        *color = infos.color;
    }
}

void CPGraph::AddItemToSum(CPGraphItem& item, unsigned int, void* context, bool&)
{
    *static_cast<double*>(context) += item.value;
}

void CPGraph::AddAbsItemToSum(CPGraphItem& item, unsigned int, void* context, bool&)
{
    *static_cast<double*>(context) += std::fabs(item.value);
}

double CPGraph::GetSerieSum(short serie, bool absolute)
{
    double sum = 0.0;
    if (ItemArray* items = ItemsOf(serie))
        items->DoForEachItem(&sum, absolute ? &AddAbsItemToSum : &AddItemToSum);
    return sum;
}

double CPGraph::GetSerieSum(short serie, short lastEntry, bool absolute)
{
    double sum = 0.0;
    ItemArray* items = ItemsOf(serie);
    if (items && lastEntry >= 1)
        items->DoForEachItem(&sum, 1, static_cast<unsigned int>(lastEntry),
                             absolute ? &AddAbsItemToSum : &AddItemToSum);
    return sum;
}

void CPGraph::ClearEntries()
{
    for (auto& items : mSeries)
        items->Clear();
    mNbOfEntries = 0;
    ResetBoundsToZero();
    std::uint32_t count = 0;
    BroadcastMessage(kCPGraphMessage, kCPGraphEntriesCleared, &count);
}

void CPGraph::ClearEntries(short serie)
{
    if (ItemArray* items = ItemsOf(serie))
        items->Clear();
    mMinMaxUpToDate = false;
    mCalcUpToDate = false;
    CPGraphItemRef ref{serie, 0};
    BroadcastMessage(kCPGraphMessage, kCPGraphValueChanged, &ref);
}

short CPGraph::GetNbOfEntries()
{
    return static_cast<short>(mNbOfEntries);
}

void CPGraph::SetEntryName(short entry, const unsigned char* name)
{
    CPGraphEntryName stored;
    CopyName(name, stored.text);
    const long count = static_cast<long>(mEntryNames.GetNumItems());
    if (entry > count) {
        const CPGraphEntryName blank;
        for (long i = count + 1; i < entry; ++i)
            mEntryNames.AddItem(blank);
        mEntryNames.AddItem(stored);
    } else {
        // Entry numbers 0 and below raise the array's index error.
        mEntryNames.SetArrayItem(static_cast<unsigned int>(static_cast<int>(entry)), stored);
    }
    BroadcastMessage(kCPGraphMessage, kCPGraphEntryNameChanged, stored.text);
}

unsigned char* CPGraph::GetEntryName(short entry, unsigned char* name)
{
    CPStrClear(name);
    if (entry >= 1 && static_cast<unsigned int>(entry) <= mEntryNames.GetNumItems()) {
        CPGraphEntryName stored;
        mEntryNames.GetArrayItem(static_cast<unsigned int>(entry), &stored);
        CPStrCopy(stored.text, name);
    }
    return name;
}

void CPGraph::SetValue(short serie, short entry, double value, const RGBColor& color)
{
    // An infinite or undefined value would have no place on an axis (and no
    // power-of-ten bound): refused before anything changes.
    if (!std::isfinite(value)) {
        const CPString message("Une valeur du graphique n'est pas un nombre.");
        throw CPException(static_cast<const unsigned char*>(message));
    }
    if (ItemArray* items = ItemsOf(serie)) {
        const long count = static_cast<long>(items->GetNumItems());
        const CPGraphItem item{value, color};
        if (entry > count) {
            const CPGraphItem gap;
            for (long i = count + 1; i < entry; ++i)
                items->AddItem(gap);
            items->AddItem(item);
            if (entry > mNbOfEntries)
                mNbOfEntries = entry;
            // Widened in place: an append never forces a rescan.
            if (value < mMinValue)
                mMinValue = value;
            if (value > mMaxValue)
                mMaxValue = value;
        } else {
            // Entry numbers 0 and below raise the array's index error.
            items->SetArrayItem(static_cast<unsigned int>(static_cast<int>(entry)), item);
            mMinMaxUpToDate = false;
        }
        mCalcUpToDate = false;
    }
    CPGraphItemRef ref{serie, entry};
    BroadcastMessage(kCPGraphMessage, kCPGraphValueChanged, &ref);
}

void CPGraph::SetValue(short serie, short entry, double value)
{
    RGBColor color;
    double present = 0.0;
    ItemArray* items = SerieAboveCount(serie) ? nullptr : ItemsOf(serie);
    if (items && entry >= 1 && static_cast<unsigned int>(entry) <= items->GetNumItems())
        GetValue(serie, entry, &present, &color);
    SetValue(serie, entry, value, color);
}

bool CPGraph::GetValue(short serie, short entry, double* value, RGBColor* color)
{
    ItemArray* items = ItemsOf(serie);
    if (!items || entry > static_cast<long>(items->GetNumItems()))
        return false;
    CPGraphItem item;
    items->GetArrayItem(static_cast<unsigned int>(static_cast<int>(entry)), &item);
    *value = item.value;
    *color = item.color;
    return true;
}

double CPGraph::GetValue(short serie, short entry, double* value)
{
    RGBColor color;
    return GetValue(serie, entry, value, &color) ? 1.0 : 0.0;
}

double CPGraph::GetMinValue()
{
    UpdateMinMaxValues();
    return mMinValue;
}

double CPGraph::GetMaxValue()
{
    UpdateMinMaxValues();
    return mMaxValue;
}

double CPGraph::GetMinPow10Value(short* mantissa, short* exponent)
{
    UpdateCalcValues();
    *mantissa = mMinMantissa;
    *exponent = mExponent;
    return mMinMantissa * std::pow(10.0, mExponent);
}

double CPGraph::GetMaxPow10Value(short* mantissa, short* exponent)
{
    UpdateCalcValues();
    *mantissa = mMaxMantissa;
    *exponent = mExponent;
    return mMaxMantissa * std::pow(10.0, mExponent);
}

void CPGraph::OpenGraphItem(short, short) {}

void CPGraph::UpdateMinMaxValues()
{
    if (mMinMaxUpToDate)
        return;
    double minimum = 0.0;
    double maximum = 0.0;
    for (auto& items : mSeries) {
        const unsigned int count = items->GetNumItems();
        for (unsigned int i = 1; i <= count; ++i) {
            const double value = static_cast<const CPGraphItem*>(items->ItemAddress(i))->value;
            if (value > maximum)
                maximum = value;
            if (value < minimum)
                minimum = value;
        }
    }
    mMinValue = minimum;
    mMaxValue = maximum;
    mMinMaxUpToDate = true;
}

void CPGraph::UpdateCalcValues()
{
    if (mCalcUpToDate)
        return;
    double minimum = GetMinValue();
    double maximum = GetMaxValue();
    short minExponent = 0;
    while (minimum <= -10.0) {
        minimum /= 10.0;
        ++minExponent;
    }
    short maxExponent = 0;
    while (maximum >= 10.0) {
        maximum /= 10.0;
        ++maxExponent;
    }
    mMinMantissa = static_cast<short>(std::floor(minimum));
    mMaxMantissa = static_cast<short>(std::ceil(maximum));
    if (minExponent == maxExponent) {
        mExponent = maxExponent;
    } else if (minExponent < maxExponent) {
        // The axis of larger positive values reaches one step below zero.
        mExponent = maxExponent;
        mMinMantissa = -1;
    } else {
        mExponent = minExponent;
        mMaxMantissa = 1;
    }
    mCalcUpToDate = true;
}

void CPGraph::ResetBoundsToZero()
{
    mMinValue = 0.0;
    mMaxValue = 0.0;
    mMinMantissa = 0;
    mMaxMantissa = 0;
    mExponent = 0;
    mMinMaxUpToDate = true;
    mCalcUpToDate = true;
}
