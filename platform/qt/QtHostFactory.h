#pragma once
// The hosts of the panes on Qt widgets; QtHost installs the factory at
// start-up.

#include "framework/ui/CPPaneHost.h"

class QtHostFactory final : public CPHostFactory {
public:
    std::unique_ptr<CPCustomViewHost> MakeCustomViewHost(CPView& view, const CPHostRect& frame) override;
    std::unique_ptr<CPContainerViewHost> MakeContainerViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPBoxViewHost> MakeBoxViewHost(CPPane& pane, const CPHostRect& frame, int type) override;
    std::unique_ptr<CPTabViewHost> MakeTabViewHost(CPPane& pane, const CPHostRect& frame,
                                                   std::function<void()> selectionChanged) override;
    std::unique_ptr<CPTextViewHost> MakeTextViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPScrollerViewHost> MakeScrollerViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPSplitViewHost> MakeSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked) override;
    std::unique_ptr<CPPaneHost> MakePageTabsViewHost(CPPane& pane, const CPHostRect& frame) override;
    std::unique_ptr<CPWindowHost> MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes) override;
};
