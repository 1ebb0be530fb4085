/*
 * Keeps one tab view in step with a table of pane ids, where index n - 1 stands for tab n. The
 * constructor makes the tab view, then a subclass gives the tabs their sub-forms through
 * AddTabPane and adds a row of buttons. A selection change reported to HandleItemEvent focuses the
 * new tab's form and may resize the tab view through AdjustSizeToPanel. Only the window buttons
 * are remembered, so only they follow such a resize.
 */
#include "framework/forms/CPFormViewTabForm.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"

#include <utility>

namespace {

constexpr long kTabFormResizing = 12;

// The labels below are UTF-8 while CPString is built here from a Pascal string, hence the buffer
// of one length byte and up to 255 characters.
CPString TabFormText(const char* utf8)
{
    unsigned char text[256] = {0};
    CPUtf8ToPString(utf8, text);
    return CPString(text);
}

}  // namespace

CPFormViewTabForm::CPFormViewTabForm(std::vector<short> paneOfTab, short defaultPane, bool adjustToPanel,
                                     CPWindow* window, CPPane* parentPane, unsigned int paneID, long left, long top,
                                     long width, long height, long resizing, CPFormView* parentForm)
    : CPFormView(window, parentPane, paneID, left, top, width, height, resizing, parentForm),
      mPaneOfTab(std::move(paneOfTab)),
      mDefaultPane(defaultPane),
      mAdjustToPanel(adjustToPanel),
      mPanes(mPaneOfTab.size(), nullptr)
{
    mTab = new CPFormViewTab(this, this, 1, kCPLeftMargin, kCPTopFirstLine, 750, 100, kTabFormResizing);
}

short CPFormViewTabForm::PaneOfTab(short tab) const
{
    return tab >= 1 && tab <= static_cast<short>(mPaneOfTab.size()) ? mPaneOfTab[static_cast<std::size_t>(tab - 1)]
                                                                      : 0;
}

short CPFormViewTabForm::TabOfPane(short pane) const
{
    // The first match wins: with {4, 9, 9}, pane 9 gives tab 2, and tab 3 cannot be reached by
    // pane id.
    for (std::size_t n = 0; n < mPaneOfTab.size(); ++n)
        if (mPaneOfTab[n] == pane)
            return static_cast<short>(n + 1);
    return 0;
}

void CPFormViewTabForm::AddTabPane(short tab, CPFormViewSubForm* pane, const unsigned char* title)
{
    if (tab < 1 || tab > static_cast<short>(mPanes.size()))
        return;
    mPanes[static_cast<std::size_t>(tab - 1)] = pane;
    unsigned char text[256] = {0};
    CPString(title).GetString(text);
    mTab->SetTabItemTitle(tab, text);
}

CPFormViewSubForm* CPFormViewTabForm::GetTabSubForm(short tab) const
{
    return tab >= 1 && tab <= static_cast<short>(mPanes.size()) ? mPanes[static_cast<std::size_t>(tab - 1)] : nullptr;
}

void CPFormViewTabForm::SetPaneID(short pane, void*)
{
    if (const short tab = TabOfPane(pane))
        mTab->SelectTabItem(tab);
}

short CPFormViewTabForm::GetPaneID()
{
    const short pane = PaneOfTab(static_cast<short>(mTab->GetSelectedTabItem()));
    // 0 stands for no tab, so a pane listed in the table with id 0 would read back as the default
    // pane.
    return pane != 0 ? pane : mDefaultPane;
}

void CPFormViewTabForm::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (item == mTab && event == kCPFormEventSelectionChanged) {
        if (CPFormViewSubForm* subForm = GetTabSubForm(static_cast<short>(mTab->GetSelectedTabItem()))) {
            if (CPFormView* pane = subForm->GetSubForm())
                pane->SetFocus();
            if (mAdjustToPanel)
                AdjustSizeToPanel(subForm);
        }
    }
    CPFormView::HandleItemEvent(form, item, event);
}

short CPFormViewTabForm::AdjustSizeToPanel(CPFormViewSubForm* subForm)
{
    if (!subForm)
        return 0;
    Rect pane;
    subForm->GetPosition(&pane);
    Rect tab;
    mTab->GetPosition(&tab);
    Rect content;
    mTab->GetContainerFrame(&content);
    // What the tab view takes beyond its content frame keeps its height: a pane 300 high against a
    // content frame of 70 gives 230, and a tab view 100 high becomes 330. A lower pane gives a
    // negative change and shrinks it.
    const short change = static_cast<short>((pane.bottom - pane.top) - (content.bottom - content.top));
    tab.bottom = static_cast<short>(tab.bottom + change);
    mTab->SetPosition(tab, false);
    // Without the window buttons the form moves nothing else and hands the change to the caller.
    if (!mSave)
        return change;
    MoveItems(0, change, false, mSave, mDefault);
    Refresh();
    return 0;
}

void CPFormViewTabForm::AddWindowButtons()
{
    // The previous item is the last one placed in this form, so the tab view must be fitted first
    // and no other item added in between.
    mSave = new CPFormViewButton(this, this, nullptr, kCPFormApplyCommand, kCPPushButton, TabFormText("Enregistrer"), 2,
                                 kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault, kTabFormResizing);
    mSave->SetDefaultButton(true);
    mDefault = new CPFormViewButton(this, this, nullptr, kCPFormDefaultCommand, kCPPushButton,
                                    TabFormText("Par défaut"), 3, kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120,
                                    kCPSizeDefault, kTabFormResizing);
}

void CPFormViewTabForm::AddDialogButtons(CPCommandHandler* handler)
{
    auto* ok = new CPFormViewButton(this, this, handler, kCPFormOKCommand, kCPPushButton, TabFormText("OK"), 2,
                                    kCPLeftRightOnPrevious, kCPTopBelowPrevious, 120, kCPSizeDefault,
                                    kTabFormResizing);
    ok->SetDefaultButton(true);
    // Each button goes to the left of the one before, so the row reads "Par défaut", "Annuler",
    // "OK" from left to right.
    auto* cancel = new CPFormViewButton(this, this, handler, kCPFormCancelCommand, kCPPushButton,
                                        TabFormText("Annuler"), 3, kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120,
                                        kCPSizeDefault, kTabFormResizing);
    cancel->SetEscapeButton(true);
    new CPFormViewButton(this, this, handler, kCPFormDefaultCommand, kCPPushButton, TabFormText("Par défaut"), 4,
                         kCPLeftBeforePrevious, kCPTopSameAsPrevious, 120, kCPSizeDefault, kTabFormResizing);
}
