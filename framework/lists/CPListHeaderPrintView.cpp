/*
 * Adapts the header strip to paper by drawing titles in the list's line style 0, whatever the
 * column or sort state, and by adding an optional layout step to each change of size.
 */
#include "framework/lists/CPListHeaderPrintView.h"

#include "framework/lists/CPListWithHeaderView.h"

CPListHeaderPrintView::CPListHeaderPrintView(CPListWithHeaderView* list, CPListHeader* header, CPPaneContainer* window,
                                             CPPane* parent, unsigned int paneId, long left, long top, long width,
                                             long height, long resizing)
    : CPListHeaderView(header, window, parent, paneId, left, top, width, height, resizing), mList(list)
{
}

CPListView* CPListHeaderPrintView::GetListView()
{
    return mList;
}

void CPListHeaderPrintView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID, const unsigned char*,
                                           CPListHeaderStyle, short, bool)
{
    mList->SetLineStyle(env, 0);
}

void CPListHeaderPrintView::SizeChanged(short width, short height)
{
    // The base computes the column widths first, so the paper's rules have the last word.
    CPListHeaderView::SizeChanged(width, height);
    if (mPaperLayout)
        mPaperLayout(width);
}
