#pragma once
// The header strip made for the time of printing a list with columns: its
// titles use the lines' text style so that the page reads as one table.

#include "framework/lists/CPListHeaderView.h"

#include <functional>

class CPListWithHeaderView;

class CPListHeaderPrintView : public CPListHeaderView {
public:
    // `list` is not owned.
    CPListHeaderPrintView(CPListWithHeaderView* list, CPListHeader* header, CPPaneContainer* window, CPPane* parent,
                          unsigned int paneId, long left, long top, long width, long height, long resizing);

    CPListView* GetListView() override;
    // The list's line style.
    void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                        CPListHeaderStyle style, short sortLevel, bool ascending) override;
    // Run after the header's own layout each time the strip takes a width:
    // the paper's rules for the columns.
    void SetPaperLayout(std::function<void(short width)> layout) { mPaperLayout = std::move(layout); }
    void SizeChanged(short width, short height) override;

private:
    CPListWithHeaderView* mList;
    std::function<void(short width)> mPaperLayout;
};
