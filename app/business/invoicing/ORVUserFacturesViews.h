#pragma once
// The small panes around the invoices list: the window's header strip, the
// corner button of the list (the column menu: columns to show, font, size
// and saved layouts) and the status line under it (the documents shown,
// the unpaid invoices among them and the selection, with their totals).
// Each records itself with the invoices module while it lives.

#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPStandardViews.h"

class ORVUserFactures;
class ORVUserFacturesView;
class ORVUserPreferences;

class ORVUserFacturesTopView : public CPWindowHeaderView {
public:
    ORVUserFacturesTopView(ORVUserPreferences& group, ORVUserFactures& module, CPPaneContainer* window, CPPane* parent,
                           unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVUserFacturesTopView() override;

private:
    ORVUserPreferences& mGroup;
    ORVUserFactures& mModule;
};

class ORVUserFacturesDisplayView : public CPListWithHeaderDisplayView {
public:
    // The corner of `list`, which places and sizes it.
    ORVUserFacturesDisplayView(ORVUserPreferences& group, ORVUserFactures& module, ORVUserFacturesView& list,
                               CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                               long width, long height, long resizing);
    ~ORVUserFacturesDisplayView() override;

    // The column menu: one item per named column but the currency column
    // (26), ticked while shown, "Police" and "Taille", then the group's
    // saved layouts. Always 0.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    // No help; the view's frame.
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;

private:
    ORVUserPreferences& mGroup;
    ORVUserFactures& mModule;
    CPTextFontsMenu mFonts;
    CPTextSizesMenu mSizes;
};

class ORVUserFacturesBottomView : public CPPlacardView, public CPListener {
public:
    // Listens to the module; `drawPlacard` draws the placard's background
    // under the text.
    ORVUserFacturesBottomView(ORVUserPreferences& group, ORVUserFactures& module, CPPaneContainer* window,
                              CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                              long resizing, bool drawPlacard);
    ~ORVUserFacturesBottomView() override;

    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;
    // "n pièces affichées (… HT / … TTC)", the unpaid invoices and the
    // selection after it, as the last Refresh reckoned them; nothing at all
    // while no document is shown. The drawing reckons nothing.
    void DrawContents(CPGraphicEnv* env, Rect frame, Rect update) override;
    // Reckons the texts again from the module, then redraws.
    using CPPlacardView::Refresh;
    void Refresh() override;
    // The saved invoice selection at the asked position (from 1); 0 when
    // the position is outside the group's saved selections.
    virtual short GetAskedSelectionId();
    void SetAskedSelection(short position) { mAskedSelection = position; }
    // Redrawn when the module's list or selection changes.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The status line's two texts: the documents shown (with the unpaid
    // ones), and the selection; empty when there is nothing to say.
    void GetStatusTexts(unsigned char* shown, unsigned char* selection);

private:
    ORVUserPreferences& mGroup;
    ORVUserFactures& mModule;
    short mAskedSelection = 0;
    bool mDrawPlacard;
    unsigned char mShown[256] = {0};      // as the last Refresh reckoned them
    unsigned char mSelection[256] = {0};
};
