#pragma once
// The views of a detail window around its list: the strip of totals above
// it and the bar under it that counts the lines and totals the selection.

#include "app/account/register/ORVCompteListPanels.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeaderView.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPStandardViews.h"

class ORVDetail;
class ORVDetailListView;

// The detail's totals in three panels: by status, expenses and receipts,
// VAT. The panel shown is the detail's display mode; the strip slides when
// the detail tells that the mode changed.
class ORVDetailTotauxView : public ORVTotauxPanels, public CPListener {
public:
    // Registers itself as the detail's totals view and listens to it.
    ORVDetailTotauxView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                        long top, long width, long height, long resizing);
    ~ORVDetailTotauxView() override;

    static short TotauxModeToPanel(ListTotauxViewMode mode);
    static ListTotauxViewMode PanelToTotauxMode(short panel);

    short GetCurrentPanel() override;
    // The detail's display mode for that panel; answers the panel.
    short SetCurrentPanel(short panel) override;
    // Box `box` of `count` across `rect`: its caption and amount, with the
    // amount in the display currency too when it differs from the main one.
    void DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, short count, double amount, short caption,
                       short color) override;
    bool GetPanelHelp(Point& where, short panel, Rect& rect, Point& panelPoint, unsigned char* text,
                      Rect* helpArea) override;
    // The sub-detail of value `box` of the current mode.
    void OpenDetail(short box) override;
    // The detail hides or shows its totals.
    void SwitchTotaux() override;
    // The detail's totals; false outside the panels and boxes, the outputs
    // then untouched.
    bool GetPanelValues(short panel, short box, double* amount, short* caption, short* color) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVDetail* mDetail;  // not owned
};

// One line under the list: how many lines, how many selected and what the
// selected lines add up to.
class ORVDetailBottomView : public CPPlacardView, public CPListener {
public:
    // Registers itself as the detail's bottom view.
    ORVDetailBottomView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                        long top, long width, long height, long resizing, bool drawPlacard);
    ~ORVDetailBottomView() override;

    // The line the bar shows.
    unsigned char* GetSummaryText(unsigned char* text);
    // The line held: the drawing reckons nothing.
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    // Reckons the line again from the detail, then redraws.
    using CPPlacardView::Refresh;
    void Refresh() override;
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* helpArea) override;
    // Reckons the line again when the detail's lines change.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVDetail* mDetail;  // not owned
    bool mDrawPlacard;
    unsigned char mSummary[256] = {0};  // as the last Refresh reckoned it
};

// The corner above the list's scroll bar: its menu shows and hides the
// columns, sets the list's font and size and applies the group's saved
// column layouts.
class ORVDetailDisplayView : public CPListWithHeaderDisplayView {
public:
    // Registers itself as the detail's display view.
    ORVDetailDisplayView(ORVDetail& detail, ORVDetailListView& list, CPPaneContainer* window, CPPane* parent,
                         unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVDetailDisplayView() override;

    // The menu; answers false.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* helpArea) override;

private:
    ORVDetail* mDetail;  // not owned
    CPTextFontsMenu mFonts;
    CPTextSizesMenu mSizes;
};

// A band above the list that an embedding display may give a detail: it
// registers itself as the detail's top view and moves with the totals.
class ORVDetailTopView : public CPWindowHeaderView {
public:
    ORVDetailTopView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                     long top, long width, long height, long resizing);
    ~ORVDetailTopView() override;

private:
    ORVDetail* mDetail;  // not owned
};

// Column titles over a detail's list, for an embedding display that wants
// them apart from the list: they register as the detail's column-title
// view and print with it.
class ORVDetailListHeaderView : public CPListHeaderView {
public:
    ORVDetailListHeaderView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                            long top, long width, long height, long resizing);
    ~ORVDetailListHeaderView() override;

    CPListView* GetListView() override;
    // Black, in the detail's font at its size (12 at most), plain.
    void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                        CPListHeaderStyle style, short sortLevel, bool ascending) override;
    void DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                    CPListHeaderStyle style, short sortLevel, bool ascending, Rect rect) override;

private:
    ORVDetail* mDetail;  // not owned
};
