#pragma once
// The register's two strips of sliding panels. Above the list, the balances
// (five panels of three boxes: carried-forward amounts, sums, unrealised
// gains, totals and balances, by status); below it, the totals of the lines
// the register lists (by status, by expenses and receipts, or as VAT). Each
// box shows a caption of string list 375 and an amount in a colour of the
// group's list; a double click opens the operations behind it, a context
// click chooses the panel or hides the strip. Which panel is current and
// whether a strip is shown are the register's preferences: the strips ask
// the register and slide when its 'LIST' message comes back.

#include "app/account/register/ORVCompteListPanes.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/mainwindow/ORVSlidingPanels.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPCollaborators.h"

class ORVCompte;
class ORVCompteList;

class ORVCompteListSoldesView : public ORVSlidingPanels, public CPListener, public ORVCompteListSoldesPanel {
public:
    // Records itself as the register's balances panel; follows the account,
    // its totals and the register.
    ORVCompteListSoldesView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVCompteListSoldesView() override;

    short GetNbOfPanels() override { return 5; }
    short GetCurrentPanel() override;
    short SetCurrentPanel(short panel) override;
    void DrawPanel(CPGraphicEnv* env, short panel, Rect& rect) override;
    void UpdatePanelCursor(short panel, Rect& rect, Point& where, Rect* cursorArea) override;
    void ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button, short clicks,
                      short modifiers) override;
    bool GetPanelHelp(Point& where, short panel, Rect& rect, Point& panelPoint, unsigned char* text,
                      Rect* helpArea) override;
    // Printed, the five panels one under the other in a framed placard,
    // each as high as the view.
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    CPPane& GetSoldesPane() override { return *this; }

    // Box 1 the reconciled amount (colour 5), 2 the committed (4), 3 the
    // planned (3); the caption is an index of list 375. False outside the
    // panels and boxes.
    virtual bool GetPanelValues(short panel, short box, double* amount, short* caption, short* color);
    // The operations of a status (0 planned, 1 committed, 2 reconciled)
    // behind the current panel: the account's preferences for the
    // carried-forward amounts, its portfolio for the unrealised gains.
    virtual void OpenDetail(short status);
    // Nothing without a filter.
    virtual void OpenDetail(const ORVRegisterDetailFilter* filter, ListTotauxViewMode mode);
    // One printed row: the three boxes of the amounts, captions from
    // `captionBase` on.
    virtual void PrintItem(CPGraphicEnv* env, Rect row, short captionBase, const MontantSet& amounts);
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    // The amount with the account currency's symbol and, when the register
    // shows another currency, the converted amount with its symbol.
    void DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, double amount, short caption, short color);

    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned
};

class ORVCompteListTotauxView : public ORVSlidingPanels, public CPListener, public ORVCompteListTotauxPanel {
public:
    // Records itself as the register's totals panel; follows the register.
    ORVCompteListTotauxView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVCompteListTotauxView() override;

    short GetNbOfPanels() override { return 3; }
    // The register's totals mode + 1.
    short GetCurrentPanel() override;
    short SetCurrentPanel(short panel) override;
    void DrawPanel(CPGraphicEnv* env, short panel, Rect& rect) override;
    void UpdatePanelCursor(short panel, Rect& rect, Point& where, Rect* cursorArea) override;
    void ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button, short clicks,
                      short modifiers) override;
    bool GetPanelHelp(Point& where, short panel, Rect& rect, Point& panelPoint, unsigned char* text,
                      Rect* helpArea) override;
    CPPane& GetTotauxPane() override { return *this; }

    // The totals the printed page shows.
    void SetSubTotaux(const ExtMontantSet& totaux, const TvaMontant& tva) override;
    // 4 boxes by status, 3 for the others.
    short GetNbOfValues(short panel);
    // On screen the register's totals, printed those of the page.
    virtual bool GetPanelValues(short panel, short box, double* amount, short* caption, short* color);
    // The lines the register lists behind box `box` of the current mode.
    virtual void OpenDetail(short box);
    virtual void OpenDetail(const ORVRegisterDetailFilter* filter, ListTotauxViewMode mode);
    // On one line: the caption at the left, cut to the room the amount
    // leaves, the amount at the right; when the register shows another
    // currency and both do not fit, only the converted amount, centred.
    virtual void DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, short count, double amount,
                               short caption, short color);
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned
    ExtMontantSet mSubTotaux;
    TvaMontant mSubTva;
};
