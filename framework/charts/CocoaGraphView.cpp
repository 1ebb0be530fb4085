#include "framework/charts/CocoaGraphView.h"

#include "framework/charts/camembert.h"
#include "framework/charts/graphicBaseView.h"
#include "framework/charts/graphicChartsView.h"
#include "framework/charts/graphicClassicalView.h"
#include "framework/charts/graphicElementsCamemberts.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr float kLoadedMargin = 100.0f;
constexpr float kLoadedAlpha = 0.8f;

CPRGBAColor loadedColor(const RGBColor& c)
{
    return CPRGBAColor{float(c.red / 65536.0), float(c.green / 65536.0), float(c.blue / 65536.0), kLoadedAlpha};
}

// The model's names are Mac Roman; the chart views draw UTF-8.
std::string text(const unsigned char* pascal)
{
    return CPPStringToUtf8(pascal);
}

// The options of a new line view of the type, in their order.
void applyLineOptions(graphicClassicalView& view, CPGraphicType type)
{
    switch (type) {
        case kCPGraphLines:
            view.setGraphic3D(false);
            view.setLine(true);
            view.setGraphic2D(true);
            view.setGraphic2D_Pointe(false);
            view.setShadow(true);
            break;
        case kCPGraphAreas:
            view.setGraphic2D_Pointe(false);
            view.setGraphic3D(true);
            view.setLine(false);
            view.setShadow(true);
            break;
        case kCPGraphPoints:
            view.setGraphic3D(false);
            view.setLine(true);
            view.setGraphic2D(false);
            view.setGraphic2D_Pointe(true);
            view.setShadow(false);
            view.setShadow(true);
            break;
        default:
            view.setGraphic3D(false);
            view.setLine(false);
            view.setGraphic2D(false);
            view.setGraphic2D_Pointe(true);
            view.setShadow(true);
            view.setShadow(true);
            break;
    }
}

graphicBaseView* barsOrLines(graphicChartCommon* view)
{
    return dynamic_cast<graphicBaseView*>(view);
}

}  // namespace

CocoaGraphView::CocoaGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                               long top, long width, long height, long resizing)
    : CPGraphView(graph, window, parent, paneId, left, top, width, height, resizing)
{
    mController = std::make_unique<CPChartObservation>(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                                       [this](const CPChartNotification& notification) {
                                                           if (mChartView && notification.sender == mSender)
                                                               HandleUserClick();
                                                       });
}

CocoaGraphView::~CocoaGraphView() = default;

void CocoaGraphView::LoadGraph()
{
    mStale = false;
    ++mLoads;
    mChartView.reset();
    mSender = nullptr;
    CPGraph* graph = GetGraph();
    const CPGraphicType type = GetGraphicType();
    if (!graph || type > kCPGraphPie) {
        Refresh();
        return;
    }
    margin_left = margin_right = margin_top = margin_bottom = kLoadedMargin;
    const CPFloatRect frame{0.0, 0.0, double(GetWidth()), double(GetHeight())};
    const short series = graph->GetNbOfSeries();
    const short entries = graph->GetNbOfEntries();
    double sums[4] = {};
    unsigned char buffer[256];

    auto setTitles = [&](graphicChartCommon& view) {
        if (series < 1 || series > 3)
            return false;
        for (short k = series; k >= 1; --k) {
            RGBColor color{};
            graph->GetSerieColor(k, &color);
            const std::string name = text(graph->GetSerieName(k, buffer));
            const CPRGBAColor c = loadedColor(color);
            if (k == 1) {
                view.setTitle(name);
                view.setColor(c);
            } else if (k == 2) {
                view.setTitle2(name);
                view.setColor2(c);
            } else {
                view.setTitle3(name);
                view.setColor3(c);
            }
            sums[k] = graph->GetSerieSum(k, true);
        }
        return true;
    };
    // Each serie's share of the entry, from its sum over absolute values.
    auto setShares = [&](graphicElementsCharts& element, const float* amounts) {
        auto share = [&](short k) { return sums[k] == 0.0 ? 0.0f : float(100.0 * std::abs(amounts[k]) / sums[k]); };
        element.setPourcentage1(share(1));
        element.setPourcentage2(share(2));
        element.setPourcentage3(share(3));
        element.setPrecision(0);
    };

    if (type == kCPGraphPie) {
        auto pie = std::make_unique<camembert>(frame);
        pie->resetGraph();
        if (setTitles(*pie)) {
            bool positive = true;
            for (short k = 1; k <= series; ++k)
                positive = positive && sums[k] > 0.0;
            double totals[4] = {};
            for (short i = 1; positive && i <= entries; ++i) {
                RGBColor palette{};
                CPImpGetAutomaticColor(i, &palette);
                const CPRGBAColor color = loadedColor(palette);
                const std::string name = text(graph->GetEntryName(i, buffer));
                float a[4] = {}, from[4] = {}, to[4] = {};
                for (short k = 1; k <= series; ++k) {
                    double value = 0.0;
                    graph->GetValue(k, i, &value);
                    a[k] = float(std::abs(value));
                    from[k] = float(2.0 * std::numbers::pi * totals[k] / sums[k]);
                    to[k] = float(2.0 * std::numbers::pi * (totals[k] + a[k]) / sums[k]);
                    totals[k] += a[k];
                }
                auto element = std::make_unique<graphicElementsCamemberts>();
                if (series == 1)
                    element->createOnePortionOfCamembertWithName(name, a[1], color, from[1], to[1], 0, 0, 0);
                else if (series == 2)
                    element->createTwoPortionOfCamembertWithName1(name, name, a[1], a[2], from[1], to[1], from[2],
                                                                  to[2], color);
                else
                    element->createThreePortionOfCamembertWithName1(name, name, name, a[1], a[2], a[3], from[1], to[1],
                                                                    from[2], to[2], from[3], to[3], color);
                setShares(*element, a);
                pie->addElement(std::move(element));
            }
        }
        mSender = pie.get();
        mChartView = std::move(pie);
    } else {
        std::unique_ptr<graphicBaseView> view;
        if (type == kCPGraphBars) {
            view = std::make_unique<graphicChartsView>(frame);
        } else {
            auto lines = std::make_unique<graphicClassicalView>(frame);
            applyLineOptions(*lines, type);
            view = std::move(lines);
        }
        view->resetGraph();
        view->setFont("Lucida Grande");
        view->setProfondeur(50);
        view->setDecrochage(20);
        if (setTitles(*view)) {
            unsigned char symbol[256];
            for (short i = 1; i <= entries; ++i) {
                const std::string entry = text(graph->GetEntryName(i, buffer));
                float values[4] = {};
                CPRGBAColor colors[4] = {};
                std::string names[4];
                for (short k = 1; k <= series; ++k) {
                    double value = 0.0;
                    RGBColor color{};  // black for a value the model lacks
                    graph->GetValue(k, i, &value, &color);
                    values[k] = float(value);
                    colors[k] = loadedColor(color);
                    const std::string mark = series > 1 ? text(graph->GetSerieSymbol(k, symbol)) : std::string();
                    names[k] = mark.empty() ? entry : entry + " (" + mark + ")";
                }
                auto element = std::make_unique<graphicElementsCamemberts>();
                if (series == 1)
                    element->createOneBarWithName(names[1], values[1], colors[1]);
                else if (series == 2)
                    element->createTwoBarsWithName1(names[1], names[2], values[1], colors[1], values[2], colors[2]);
                else
                    element->createThreeBarsWithName1(names[1], names[2], names[3], values[1], colors[1], values[2],
                                                      colors[2], values[3], colors[3]);
                setShares(*element, values);
                view->addElement(std::move(element));
            }
        }
        mSender = view.get();
        mChartView = std::move(view);
    }
    mChartView->setRedrawHandler([this] { Refresh(); });
    Refresh();
}

void CocoaGraphView::LoadIfStale()
{
    if (mStale)
        LoadGraph();
}

graphicChartCommon* CocoaGraphView::GetChartView()
{
    LoadIfStale();
    return mChartView.get();
}

void CocoaGraphView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message != kCPGraphMessage || code < kCPGraphSeriesCountChanged || code > kCPGraphValueChanged ||
        from != GetGraph())
        return;
    mStale = true;
    Refresh();
}

void CocoaGraphView::SetGraphicType(CPGraphicType type)
{
    // Stale first: a listener that asks about the chart while it hears of
    // the new type gets the chart of that type.
    mStale = true;
    CPGraphView::SetGraphicType(type);
    LoadIfStale();
}

CPGraphicColor CocoaGraphView::GetColorMode()
{
    return GetGraphicType() == kCPGraphPie ? kCPGraphAutomaticColors : kCPGraphModelColors;
}

void CocoaGraphView::ShowItemValue(bool show)
{
    CPGraphView::ShowItemValue(show);
    LoadIfStale();
    if (mChartView)
        mChartView->setDisplayValues(show);
}

bool CocoaGraphView::ItemValueVisible()
{
    LoadIfStale();
    return mChartView && mChartView->displayValues();
}

bool CocoaGraphView::ValueAsPerCent()
{
    LoadIfStale();
    return mChartView && mChartView->pourcentages();
}

void CocoaGraphView::ShowValueAsPerCent(bool show)
{
    CPGraphView::ShowValueAsPerCent(show);
    LoadIfStale();
    if (mChartView)
        mChartView->setPourcentages(show);
}

void CocoaGraphView::ShowGraphItem(short serie, short entry)
{
    LoadIfStale();
    if (!mChartView) {
        CPGraphView::ShowGraphItem(serie, entry);
        return;
    }
    if (auto* view = barsOrLines(mChartView.get())) {
        if (entry < 1 || std::size_t(entry) > view->elements().size())
            return;
        view->selectElement(view->elements()[std::size_t(entry - 1)].get(), serie);
    } else if (auto* pie = dynamic_cast<camembert*>(mChartView.get())) {
        if (entry < 1 || std::size_t(entry) > pie->elements().size())
            return;
        pie->selectElement(pie->elements()[std::size_t(entry - 1)].get(), serie);
    }
    CPGraphItemRef data{serie, entry};
    BroadcastMessage(kCPGraphViewMessage, kCPGraphViewHighlightChanged, &data);
}

void CocoaGraphView::UnShowGraphItem()
{
    LoadIfStale();
    if (auto* view = barsOrLines(mChartView.get()))
        view->selectElement(nullptr, 0);
    else if (auto* pie = dynamic_cast<camembert*>(mChartView.get()))
        pie->selectElement(nullptr, 0);
    else
        CPGraphView::UnShowGraphItem();
}

void CocoaGraphView::HandleUserClick()
{
    auto handle = [this](const auto& elements) {
        for (std::size_t p = 0; p < elements.size(); ++p) {
            const graphicElementsCharts& element = *elements[p];
            const short serie = element.select1() ? 1 : element.select2() ? 2 : element.select3() ? 3 : 0;
            if (serie == 0)
                continue;
            const short entry = short(p + 1);
            const bool open = element.nbOfClicks() == 2;
            ShowGraphItem(serie, entry);
            if (open && mClicking)
                mPendingOpen = CPGraphItemRef{serie, entry};
            else if (open)
                OpenGraphItem(serie, entry);
            return;
        }
    };
    if (auto* view = barsOrLines(mChartView.get()))
        handle(view->elements());
    else if (auto* pie = dynamic_cast<camembert*>(mChartView.get()))
        handle(pie->elements());
}

void CocoaGraphView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    LoadIfStale();
    if (!mChartView || !env)
        return;
    const CPFloatSize size{double(imageRect.right - imageRect.left), double(imageRect.bottom - imageRect.top)};
    mChartView->setFrameSize(size);
    mChartView->drawInEnvironment(*env, CPFloatRect{0.0, 0.0, size.width, size.height});
}

bool CocoaGraphView::ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers)
{
    LoadIfStale();
    if (!mChartView)
        return CPGraphView::ClickInside(env, where, kind, clickCount, modifiers);
    mClicking = true;
    mPendingOpen = CPGraphItemRef{};
    mChartView->mouseDown(CPFloatPoint{double(where.h), double(where.v)}, clickCount);
    mClicking = false;
    // Opened once the chart view is done with the click: what opens may
    // replace the window's part that holds this pane.
    if (const CPGraphItemRef open = mPendingOpen; open.serie != 0)
        OpenGraphItem(open.serie, open.entry);
    return false;
}
