#include "framework/charts/CocoaGraphView.h"

CocoaGraphView::CocoaGraphView(CPGraph* graph, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                               long left, long top, long width, long height, long resizing)
    : CPGraphView(graph, window, parent, paneId, left, top, width, height, resizing)
{
}

void CocoaGraphView::LoadGraph()
{
    Refresh();
}
