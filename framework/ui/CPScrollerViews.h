#pragma once
// The panes of a scroll view's document and how they follow the scroll,
// shared by every scroller host. The main pane is sized to the document and
// shifted so that it stays in the clip horizontally while its content
// scrolls; the other panes (row headers) keep their place on the screen
// horizontally and scroll only vertically with the document.

#include "framework/ui/CPPaneHost.h"

#include <vector>

class CPScrollerViews {
public:
    // Panes are not owned; the scroller tells when one leaves it.
    void SetMain(CPPane& pane, double x, double y);
    void AddOther(CPPane& pane, double x, double y);
    void Forget(const CPPane& pane);
    CPPane* MainPane() const { return mMain.pane; }

    // The document's size: the image extents plus the main pane's place,
    // truncated, never smaller than the clip.
    void DocumentSize(double imageWidth, double imageHeight, double clipWidth, double clipHeight, double* width,
                      double* height) const;
    // Gives the document, the main pane and (in height) the other panes the
    // document's size.
    void SizeViews(CPHostView& document, double width, double height);
    // Places the panes for the clip's horizontal scroll position.
    void Reposition(double scrollX);

private:
    struct Entry {
        CPPane* pane = nullptr;
        double x = 0;
        double y = 0;
    };

    Entry mMain;
    std::vector<Entry> mOthers;
};
