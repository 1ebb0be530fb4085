#pragma once
// Chart views. CPAbstractGraphView is what every view of a CPGraph offers
// (the display settings as pure operations, the two colour queries and the
// 'GRFV' announcements); the chart legend speaks to a view only through it.
// CPGraphView is the portable view that draws the chart itself: lines,
// areas, points, joined points or grouped bars along a value axis, or one pie
// per serie, with the chart commands 910-915 and 920-925, clicks that
// highlight and open items, and help tags.
//
// Layout, drawing and hit test (CPGraphDrawing.cpp) work in the 16-bit
// coordinates of the drawing environment; the layout is recomputed at every
// drawing and every hit test, with text measured in a short-lived
// environment of the view. Drawing and hit tests cost entries × series.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/ui/CPView.h"

#include <vector>

class CPGraph;

enum CPGraphicType : unsigned char {
    kCPGraphLines = 0,
    kCPGraphAreas = 1,
    kCPGraphPoints = 2,
    kCPGraphJoinedPoints = 3,
    kCPGraphBars = 4,
    kCPGraphPie = 5,
};

enum CPGraphicColor : unsigned char {
    kCPGraphAutomaticColors = 0,  // each entry takes the palette colour of its number
    kCPGraphModelColors = 1,      // each item its own colour from the chart
};

inline constexpr unsigned int kCPGraphViewMessage = 'GRFV';
enum CPGraphViewMessageCode : unsigned int {
    kCPGraphViewTypeChanged = 1,       // data: the new CPGraphicType
    kCPGraphViewColorModeChanged = 2,  // data: the new CPGraphicColor
    kCPGraphViewHighlightChanged = 3,  // data: CPGraphItemRef
};

// Chart commands.
enum : unsigned long {
    kCPCmdGraphLines = 910,
    kCPCmdGraphAreas = 911,
    kCPCmdGraphPoints = 912,
    kCPCmdGraphJoinedPoints = 913,
    kCPCmdGraphBars = 914,
    kCPCmdGraphPie = 915,
    kCPCmdGraphGrid = 920,
    kCPCmdGraphLegend = 921,
    kCPCmdGraphValuesList = 922,
    kCPCmdGraphColorMode = 923,
    kCPCmdGraphItemValues = 924,
    kCPCmdGraphPercentages = 925,
};

class CPAbstractGraphView : public CPView, public CPBroadcaster {
public:
    // The chart is not owned and must outlive the view.
    CPAbstractGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                        long top, long width, long height, long resizing);
    ~CPAbstractGraphView() override = default;

    CPGraph* GetGraph() const { return mGraph; }

    // Rebuilds the view's contents from the chart; nothing here.
    virtual void LoadGraph();
    virtual void SetGraphicType(CPGraphicType type) = 0;
    virtual CPGraphicType GetGraphicType() = 0;
    virtual void SetColorMode(CPGraphicColor mode) = 0;
    virtual CPGraphicColor GetColorMode() = 0;
    virtual void ShowGrid(bool show) = 0;
    virtual bool GridVisible() = 0;
    virtual void ShowLegend(bool show) = 0;
    virtual bool LegendVisible() = 0;
    virtual void ShowValuesList(bool show) = 0;
    virtual bool ValuesListVisible() = 0;
    virtual void ShowItemValue(bool show) = 0;
    virtual bool ItemValueVisible() = 0;
    virtual void ShowValueAsPerCent(bool show) = 0;
    virtual bool ValueAsPerCent() = 0;
    // Highlights an item; (0, 0) is none.
    virtual void ShowGraphItem(short serie, short entry) = 0;
    virtual void UnShowGraphItem() = 0;
    virtual void OpenGraphItem(short serie, short entry) = 0;
    // Black for a serie below 1 or above the count; the environment is not
    // changed.
    virtual void GetGraphicSerieColor(CPGraphicEnv* env, short serie, RGBColor* color);
    // In model colours, the item's own colour when the chart has it (the
    // environment is not changed); otherwise the palette colour of the entry,
    // which also becomes the environment's fore colour.
    virtual void GetGraphicItemColor(CPGraphicEnv* env, short serie, short entry, RGBColor* color);
    // Make the serie's (or the item's) colour the fore colour.
    virtual void SetGraphicSerieColor(CPGraphicEnv* env, short serie) = 0;
    virtual void SetGraphicItemColor(CPGraphicEnv* env, short serie, short entry) = 0;

protected:
    // Whether the chart holds that item (false for numbers below 1).
    bool ChartHasItem(short serie, short entry, double* value, RGBColor* color);

private:
    CPGraph* mGraph;
};

class CPGraphView : public CPAbstractGraphView, public CPCommandHandler, public CPListener {
public:
    CPGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                long width, long height, long resizing);
    ~CPGraphView() override = default;

    void SetGraphicType(CPGraphicType type) override;
    CPGraphicType GetGraphicType() override { return mType; }
    void SetColorMode(CPGraphicColor mode) override;
    CPGraphicColor GetColorMode() override { return mColorMode; }
    void ShowGrid(bool show) override;
    bool GridVisible() override { return mGridVisible; }
    void ShowLegend(bool show) override;
    bool LegendVisible() override { return mLegendVisible; }
    // This view has no values list.
    void ShowValuesList(bool) override {}
    bool ValuesListVisible() override { return false; }
    void ShowItemValue(bool show) override;
    bool ItemValueVisible() override { return mItemValuesVisible; }
    void ShowValueAsPerCent(bool show) override;
    bool ValueAsPerCent() override { return mPercentages; }
    void ShowGraphItem(short serie, short entry) override;
    void UnShowGraphItem() override;
    void OpenGraphItem(short serie, short entry) override;
    void SetGraphicSerieColor(CPGraphicEnv* env, short serie) override;
    void SetGraphicItemColor(CPGraphicEnv* env, short serie, short entry) override;

    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // Layout, drawing and hit test.
    virtual void UpdateDrawingData(Rect r);
    // The cell of one serie's pie in a grid of cells over r; `cell` is left
    // untouched when r is empty.
    virtual void GetSecteurPosition(Rect r, short serie, Rect* cell);
    virtual void RefreshGraphItem(short serie, short entry);
    virtual void DrawGraphItem(CPGraphicEnv* env, short serie, short entry, bool shadow);
    virtual void DrawGraphPoint(CPGraphicEnv* env, short serie, short entry, double& value);
    virtual void DrawGraphValue(CPGraphicEnv* env, short serie, short entry, short h, short v, double& value);
    virtual void DrawGraph(CPGraphicEnv* env, Rect rect, Rect update);
    virtual void DrawSecteurs(CPGraphicEnv* env, Rect rect, Rect update);
    virtual bool FindGraphItem(Point where, short* serie, short* entry);

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    void UpdateCursor(Point where, Rect* region) override;
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;
    bool GetHelpTag(Point where, unsigned char* text, Rect* r, bool flag) override;

    // The layout of the last drawing or hit test.
    struct Layout {
        // False while the chart has no serie or no entry: nothing is laid out.
        bool laidOut = false;
        Rect drawRect;
        short scaleWidth = 0;
        short entriesWidth = 0;
        short slotWidth = 0;
        short barWidth = 0;
        short labelBandHeight = 0;
        short axisHeight = 0;
        bool verticalLabels = false;
        short zeroLine = 0;
        short pixelsPerUnit = 0;
        short pieCentreH = 0;
        short pieCentreV = 0;
        short pieRadius = 0;
        double lowerBound = 0.0;
        double upperBound = 0.0;
        short lowerMantissa = 0;
        short upperMantissa = 0;
        short exponent = 0;
        double pixelsPerValue = 0.0;
    };
    const Layout& GetLayout() const { return mLayout; }
    short GetHighlightedSerie() const { return mHilitedSerie; }
    short GetHighlightedEntry() const { return mHilitedEntry; }

private:
    void IGraphView();
    short SeriesCount();
    short EntriesCount();
    bool IsHighlighted(short serie, short entry) const
    {
        return serie == mHilitedSerie && entry == mHilitedEntry && serie != 0;
    }
    short AxisX() const { return static_cast<short>(mLayout.drawRect.left + mLayout.scaleWidth); }
    short EntryCentre(short entry) const;
    short ValueHeight(double value) const;
    // Absolute sums of a serie, from running sums kept for one drawing or
    // hit test so that every item costs constant time.
    double AbsoluteSum(short serie);
    double AbsoluteSum(short serie, short lastEntry);
    void DrawScale(CPGraphicEnv* env, double mantissa, short tick);

    // Keeps the running sums for its lifetime (the outermost one clears them).
    class SumsScope;

    CPGraphicType mType = kCPGraphBars;
    CPGraphicColor mColorMode = kCPGraphModelColors;
    bool mLegendVisible = true;
    bool mItemValuesVisible = true;
    bool mPercentages = false;
    bool mShadows = true;
    short mShadowDepth = 5;
    bool mGridVisible = true;
    short mHilitedSerie = 0;
    short mHilitedEntry = 0;
    short mPieMargin = 15;
    short mPointSize = 8;
    Layout mLayout;

    // Running absolute sums per serie (index serie - 1; element j is the sum
    // of entries 1 to j), filled on demand while a scope is open.
    bool mSumsActive = false;
    std::vector<std::vector<double>> mRunningSums;
    std::vector<bool> mRunningSumsReady;
};
