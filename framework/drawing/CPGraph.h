#pragma once
// The data behind every chart: series (name, symbol, colour), named entries
// (the categories of a bar or line chart, the slices of a pie) and, for each
// serie, one value per entry with a colour of its own. Serie and entry
// numbers are 1-based.
//
// The chart keeps the overall minimum and maximum of its values and
// power-of-ten bounds for a value axis, both computed lazily; appending a
// value widens the cached minimum and maximum in place. Every change is
// announced with a 'GRAF' message (codes below) so that views redraw.
//
// Numbers above the counts are ignored as each operation says; a serie or
// entry number 0 that reaches the arrays raises CPException 7.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/drawing/CPDrawingTypes.h"

#include <memory>
#include <vector>

// One value of one serie. A gap filler has value 0 and black.
struct CPGraphItem {
    double value = 0.0;
    RGBColor color;
};

// Longest serie name, symbol and entry name kept; longer ones are cut.
inline constexpr short kCPGraphNameMax = 32;

struct CPGraphSerieInfos {
    unsigned char name[kCPGraphNameMax + 1] = {};
    unsigned char symbol[kCPGraphNameMax + 1] = {};
    RGBColor color;
};

// A stored entry name (length-prefixed, at most 32 characters).
struct CPGraphEntryName {
    unsigned char text[kCPGraphNameMax + 1] = {};
};
static_assert(sizeof(CPGraphEntryName) == 33);

inline constexpr unsigned int kCPGraphMessage = 'GRAF';
enum CPGraphMessageCode : unsigned int {
    kCPGraphSeriesCountChanged = 1,  // data: the requested count (short)
    kCPGraphSerieChanged = 2,        // data: the serie (short)
    kCPGraphSerieNameChanged = 3,    // data: the serie (short), right after code 2
    kCPGraphEntriesCleared = 4,      // data: the number of entries, now 0 (32-bit)
    kCPGraphEntryNameChanged = 5,    // data: the stored name (33 bytes)
    kCPGraphValueChanged = 6,        // data: CPGraphItemRef (entry 0: the whole serie)
};

struct CPGraphItemRef {
    short serie = 0;
    short entry = 0;
};

class CPGraph : public CPBroadcaster {
public:
    explicit CPGraph(short nbOfSeries);
    ~CPGraph() override;

    // Empties everything, announcing nothing.
    virtual void Clear();
    // Removes every serie, announcing nothing.
    virtual void ClearSeries();
    // Grows with empty series or drops the last ones; the cached minimum,
    // maximum and bounds stay as they were. A negative count raises
    // CPException 7 before anything changes.
    virtual short SetNbOfSeries(short n);
    virtual short GetNbOfSeries();
    // Names and symbols are cut to 32 characters; the getters leave the
    // buffer (256 bytes) untouched for a serie above the count.
    virtual void SetSerieName(short serie, const unsigned char* name, const RGBColor& color);
    virtual unsigned char* GetSerieName(short serie, unsigned char* name);
    virtual void SetSerieSymbol(short serie, const unsigned char* symbol);
    virtual unsigned char* GetSerieSymbol(short serie, unsigned char* symbol);
    virtual void GetSerieColor(short serie, RGBColor* color);
    // Signed or absolute sums in entry order; 0 for a serie above the count.
    virtual double GetSerieSum(short serie, bool absolute);
    // Entries 1 to lastEntry (clamped to the serie's items; 0 below 1).
    virtual double GetSerieSum(short serie, short lastEntry, bool absolute);
    // Removes every value; the entry names stay.
    virtual void ClearEntries();
    virtual void ClearEntries(short serie);
    virtual short GetNbOfEntries();
    // Blank names fill the numbers in between; the count of entries is not
    // changed. GetEntryName gives an empty text past the stored names.
    virtual void SetEntryName(short entry, const unsigned char* name);
    virtual unsigned char* GetEntryName(short entry, unsigned char* name);
    // Past the serie's end, gap items (0, black) are appended first. A serie
    // above the count stores nothing, yet the change is announced. An
    // infinite or undefined value raises CPException 1 and changes nothing.
    virtual void SetValue(short serie, short entry, double value, const RGBColor& color);
    // Keeps an existing item's colour; a new item is black.
    virtual void SetValue(short serie, short entry, double value);
    // True, with both outputs set, when the item exists.
    virtual bool GetValue(short serie, short entry, double* value, RGBColor* color);
    // 1.0 with the value set when the item exists, 0.0 otherwise.
    virtual double GetValue(short serie, short entry, double* value);
    virtual double GetMinValue();
    virtual double GetMaxValue();
    // The axis bounds mantissa × 10^exponent.
    virtual double GetMinPow10Value(short* mantissa, short* exponent);
    virtual double GetMaxPow10Value(short* mantissa, short* exponent);
    // Opens the source of an item (a double click on it); nothing here.
    virtual void OpenGraphItem(short serie, short entry);
    virtual void UpdateMinMaxValues();
    virtual void UpdateCalcValues();

    // Visitors of the sums: add the item's value (or its absolute value) to
    // the double that `context` points to.
    static void AddItemToSum(CPGraphItem& item, unsigned int index, void* context, bool& stop);
    static void AddAbsItemToSum(CPGraphItem& item, unsigned int index, void* context, bool& stop);

private:
    using ItemArray = CPArray_T<CPGraphItem>;

    // Null for a serie above the count (negative numbers count as above);
    // CPException 7 for serie 0.
    ItemArray* ItemsOf(short serie);
    bool SerieAboveCount(short serie) const;
    void ResetBoundsToZero();

    std::vector<std::unique_ptr<ItemArray>> mSeries;
    CPArray_T<CPGraphSerieInfos> mSerieInfos{5};
    long mNbOfEntries = 0;
    CPArray_T<CPGraphEntryName> mEntryNames{5};
    double mMinValue = -1.0;
    double mMaxValue = 1.0;
    bool mMinMaxUpToDate = true;
    short mMinMantissa = -1;
    short mMaxMantissa = 1;
    short mExponent = 0;
    bool mCalcUpToDate = true;
};
