#include "app/mainwindow/ORVMainWindowItems.h"

namespace {

constexpr long kTabsHeight = 25;
constexpr unsigned int kContentPane = 2;
constexpr long kContentResizing = 48;

}  // namespace

ORVMainWindowDocumentItem::ORVMainWindowDocumentItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays)
    : mMainWindow(window), mDisplayView(displays)
{
}

void ORVMainWindowDocumentItem::ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*) {}

void ORVMainWindowDocumentItem::RefreshSubDisplayList(short, short) {}

ORVMainWindowSegmentTopView::ORVMainWindowSegmentTopView(ORVMainWindow& mainWindow, short mainDisplayID,
                                                         short displayID, CPPaneContainer* window, CPPane* parent,
                                                         unsigned int paneId, long left, long top, long width,
                                                         long height, long resizing)
    : CPContainerView(window, parent, paneId, left, top, width, height, resizing),
      mMainWindow(mainWindow),
      mMainDisplayID(mainDisplayID),
      mDisplayID(displayID)
{
    mContentView = std::make_unique<CPContainerView>(window, this, kContentPane, 0, kTabsHeight, -1, -1, kContentResizing);
}

ORVMainWindowSegmentTopView::~ORVMainWindowSegmentTopView()
{
    if (mContentView)
        mContentView->DetachFromParent();
}

void ORVMainWindowSegmentTopView::SelectDisplay(short) {}
