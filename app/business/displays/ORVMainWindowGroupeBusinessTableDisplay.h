#pragma once
// What the business tables of a main window share over the group table
// display (the dashboard, the month tables, the cross tables): the strip
// (the lines modes, the period control, the period's text, the display
// currency and the table's sizes), the lines control following a mode
// chosen from the menu, and the moves to another display at the window's
// next idle time. Only the sources of app/business/displays include it,
// with the template's definitions.

#include <utility>

#include "app/group/window/ORVMainWindowGroupeTableDisplayDefs.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"

template <class M>
class ORVMainWindowGroupeBusinessTableDisplay_T : public ORVMainWindowGroupeTableDisplay_T<M> {
public:
    template <class... ModuleArgs>
    ORVMainWindowGroupeBusinessTableDisplay_T(const ORVGroupeTableDisplayValues& values, ORVMainWindow* window,
                                              short documentID, short displayID, CPContainerView* container,
                                              ORVUserPreferences& group, ModuleArgs&&... moduleArgs)
        : ORVMainWindowGroupeTableDisplay_T<M>(values, window, documentID, displayID, container, group,
                                               std::forward<ModuleArgs>(moduleArgs)...)
    {
    }
    // The strip deletes the lines control with its other controls.
    ~ORVMainWindowGroupeBusinessTableDisplay_T() override { mLines = nullptr; }

    void AddToolbarItems(CPViewToolbarView& toolbar) override
    {
        constexpr long kItemsKeepTheirPlace = 12;
        CPCommandHandler* handler = static_cast<M*>(this);
        mLines = new ORVBilanLinesSegmentedControl(handler, nullptr, this->GetWindow(), &toolbar, 1, 0,
                                                   CPViewToolbarSegmentedControlTop(), 250,
                                                   CPViewToolbarSegmentedControlHeight(), kItemsKeepTheirPlace, 1, 0,
                                                   0);
        toolbar.AddControl(mLines, kORVViewToolbarLeft);
        mLines->SelectDisplay(M::GetDisplayMode());
        // The family's strip numbers its panes so: the three after the
        // lines control share its id, the sizes button has its own.
        this->AddPeriodAndCurrencyItems(toolbar, ORVPeriodAndCurrencyPanes(1, 1, 1));
        this->AddTableSizesItem(toolbar, 4);
    }
    // A mode chosen from the menu shows on the lines control too.
    void DisplayModeChanged() override
    {
        if (mLines)
            mLines->SelectDisplay(M::GetDisplayMode());
    }

    ORVBilanLinesSegmentedControl* GetLinesControl() const { return mLines; }

protected:
    // Display `displayID` in place of this one at the window's next idle
    // time, in the same document.
    void ShowNext(short displayID)
    {
        if (this->mMainWindow)
            this->mMainWindow->SetNextDocumentAndDisplay(0, displayID, false);
    }

private:
    ORVBilanLinesSegmentedControl* mLines = nullptr;  // the strip's
};
