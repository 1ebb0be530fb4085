#pragma once
// A table host kept in memory, for tests: the scroll view is the host's
// view, whose frame is the visible area (no room taken by scroll bars); the
// part views become its subviews. Resize drags are played by the test.

#include "framework/lists/CPTableViewHost.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <string>
#include <vector>

class CPRecordingTableViewHost final : public CPRecordingHost_T<CPTableViewHost> {
public:
    CPRecordingTableViewHost(CPRecordingHostFactory& factory, CPPane& pane, CPTableViewClient& client,
                             const CPHostRect& frame);

    void SetAllViews(bool add) override;
    void Refresh() override;
    void ScrollPosition(std::int32_t* x, std::int32_t* y) const override;
    void ScrollTo(std::int32_t x, std::int32_t y) override;
    void ScrollToOffset(std::int32_t dx, std::int32_t dy) override;
    void BeginResizeDrag(bool horizontal, int index) override;
    void SetHorizontalLine(double line) override { mHorizontalLine = line; }
    void SetVerticalLine(double line) override { mVerticalLine = line; }
    // The user lets go at once: the texts offered are kept.
    void DragText(const std::string& text) override { mDraggedTexts.push_back(text); }
    const std::vector<std::string>& DraggedTexts() const { return mDraggedTexts; }
    // A new size of the scroll view lays the parts out again.
    void ViewSizeChanged(const CPRecordingView& view) override;

    // The user drags a started resize to `position` (in the table view's
    // coordinates along the drag), then releases the button.
    void DragResizeTo(double position);
    void EndResizeDrag() { mDragging = false; }
    bool IsResizing() const { return mDragging; }
    int ResizeIndex() const { return mDragIndex; }
    bool ResizeIsHorizontal() const { return mDragHorizontal; }

    int LayoutCount() const { return mLayouts; }
    int Refreshes() const { return mRefreshes; }
    double HorizontalLine() const { return mHorizontalLine; }
    double VerticalLine() const { return mVerticalLine; }
    // The extent of the scrolled document: the bands and all the cells.
    double DocumentWidth() const { return mDocumentWidth; }
    double DocumentHeight() const { return mDocumentHeight; }

private:
    void ClampScroll();
    void MarkScrolledParts();

    CPTableViewClient& mClient;
    std::vector<std::string> mDraggedTexts;
    std::int32_t mScrollX = 0;
    std::int32_t mScrollY = 0;
    int mLayouts = 0;
    int mRefreshes = 0;
    double mHorizontalLine = 0;
    double mVerticalLine = 0;
    double mDocumentWidth = 0;
    double mDocumentHeight = 0;
    bool mDragging = false;
    bool mDragHorizontal = false;
    int mDragIndex = 0;
};

// Table hosts for the recording host factory installed when each is made
// (a std::logic_error under any other factory).
class CPRecordingTableViewHostFactory final : public CPTableViewHostFactory {
public:
    std::unique_ptr<CPTableViewHost> MakeTableViewHost(CPPane& pane, CPTableViewClient& client,
                                                       const CPHostRect& frame) override;
};

// Installs, for the rest of the process, one recording table host factory
// (the tests' environment calls it before the first test).
void InstallRecordingTableViewHosts();
