#pragma once
// The reconciliation display's own views: the balances strip above the
// downloaded lines and the selection summary in the main window's bottom
// bar. Each stores itself in its slot of the module while it lives and
// clears it when it goes; neither keeps a figure of its own: every drawing
// reads the module and the account again.

#include "app/mainwindow/ORVSlidingPanels.h"
#include "framework/core/CPCollaborators.h"
#include "framework/ui/CPView.h"

class ORVCompte;
class ORVCompteTel;
class ORVDetail;

// Two panels of three totals: 1 the reconciled balance against the bank's,
// 2 the outstanding card total against what has been ticked. The panel
// shown is the module's view; sliding the strip switches the view.
class ORVInternetSoldesView : public ORVSlidingPanels, public CPListener {
public:
    ORVInternetSoldesView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window, CPPane* parent,
                          unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVInternetSoldesView() override;

    short GetNbOfPanels() override { return 2; }
    // 2 while the module shows the card-outstanding view.
    short GetCurrentPanel() override;
    short SetCurrentPanel(short panel) override;
    void DrawPanel(CPGraphicEnv* env, short panel, Rect& rect) override;
    void UpdatePanelCursor(short panel, Rect& rect, Point& where, Rect* cursorArea) override;
    // A double click in panel 1: the reconciled operations, the bank
    // balance asked, or a beep on the difference.
    void ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button, short clicks,
                      short modifiers) override;
    bool GetPanelHelp(Point&, short, Rect&, Point&, unsigned char*, Rect*) override { return false; }

    // Total `index` (1 to 3) of the panel: its value, whether it is shown,
    // the panel's first caption of string list 375 and the group colour.
    // Another index leaves value and colour as they were.
    virtual void GetPanelValues(short panel, short index, double* value, bool* shown, short* titleBase,
                                short* colour);
    // A detail window on the account's reconciled operations; the detail
    // belongs to its window.
    virtual ORVDetail* OpenDetail();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVCompte* mCompte;     // not owned
    ORVCompteTel* mModule;  // not owned
};

// "Ecritures sélectionnées : … - Opérations sélectionnées : … -
// Différence : …" over the lines selected in the two lists; blank while
// nothing is selected.
class ORVInternetBottomView : public CPView, public CPListener {
public:
    ORVInternetBottomView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window, CPPane* parent,
                          unsigned int paneId, long left, long top, long width, long height, long resizing,
                          bool placard);
    ~ORVInternetBottomView() override;

    bool ClickInside(CPGraphicEnv*, Point, short, short, short) override { return false; }
    bool GetHelp(Point where, unsigned char* text, Rect* helpArea) override;
    // The summary held: the drawing reckons nothing.
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    // Reckons the summary again from the selections, then redraws.
    using CPView::Refresh;
    void Refresh() override;
    // The summary text, empty while nothing is selected.
    unsigned char* GetSummaryText(unsigned char* text);
    // The resource id of the account's saved selection at the requested
    // position; 0 outside the saved selections.
    short GetAskedSelectionId();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVCompte* mCompte;     // not owned
    ORVCompteTel* mModule;  // not owned
    short mAskedSelection = 0;
    bool mPlacard;
    unsigned char mSummary[256] = {0};  // as the last Refresh reckoned it
};
