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

// What the totals strips (the register's and the detail's) share. Panel 1
// shows the totals by status, 2 expenses and receipts, 3 the VAT; a mode
// other than 1 and 2 shows panel 1.
short ORVTotauxModeToPanel(ListTotauxViewMode mode);
ListTotauxViewMode ORVPanelToTotauxMode(short panel);
// 4 boxes by status, 3 for the others.
short ORVTotauxNbOfValues(short panel);
// Box `box` of `panel`: its amount, its caption (an index of list 375) and
// the group colour of its kind (1 expenses, 2 receipts, 3 planned, 4
// committed, 5 reconciled; a total is 2 above 0, else 1). False outside
// the panels and boxes, the outputs untouched.
bool ORVTotauxPanelValues(const ExtMontantSet& totaux, const TvaMontant& tva, short panel, short box, double* amount,
                          short* caption, short* color);
// The box of `count` boxes across `rect` under the point, 0 for none.
short ORVTotauxBoxAt(const Rect& rect, Point point, short count);
// A second currency beside the amount: the amount's own, the one shown
// and the amount converted into it.
struct ORVTotauxCurrencies {
    DeviseCode own = 0;
    DeviseCode shown = 0;
    double converted = 0;
};
// One box on one line, `down` below its top: the caption at the left, cut
// to the room the amount leaves, the amount at the right; with a second
// currency "amount own (converted shown)", or the converted amount alone,
// centred, when both do not fit. In the group colour unless `colors` is
// false (black).
void ORVDrawTotauxBox(CPGraphicEnv* env, const Rect& frame, bool colors, short down, double amount, short caption,
                      short color, const ORVTotauxCurrencies* currencies);

// The common part of the totals strips: three panels of boxes drawn from
// their values, the arrow cursor, a double click that opens the lines
// behind a box, and the menu "Affichage Totaux" (a context or long click)
// that chooses the panel or hides the strip.
class ORVTotauxPanels : public ORVSlidingPanels {
public:
    using ORVSlidingPanels::ORVSlidingPanels;

    short GetNbOfPanels() override { return 3; }
    // 4 boxes by status, 3 for the others.
    short GetNbOfValues(short panel) { return ORVTotauxNbOfValues(panel); }
    void DrawPanel(CPGraphicEnv* env, short panel, Rect& rect) override;
    void UpdatePanelCursor(short panel, Rect& rect, Point& where, Rect* cursorArea) override;
    void ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button, short clicks,
                      short modifiers) override;
    // False outside the panels and boxes.
    virtual bool GetPanelValues(short panel, short box, double* amount, short* caption, short* color) = 0;
    // Box `box` of `count` across `rect`.
    virtual void DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, short count, double amount,
                               short caption, short color) = 0;
    // The lines behind box `box` of the current panel.
    virtual void OpenDetail(short box) = 0;
    // "Masquer les totaux" was chosen.
    virtual void SwitchTotaux() = 0;
};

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

class ORVCompteListTotauxView : public ORVTotauxPanels, public CPListener, public ORVCompteListTotauxPanel {
public:
    // Records itself as the register's totals panel; follows the register.
    ORVCompteListTotauxView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVCompteListTotauxView() override;

    // The register's totals mode + 1.
    short GetCurrentPanel() override;
    short SetCurrentPanel(short panel) override;
    bool GetPanelHelp(Point& where, short panel, Rect& rect, Point& panelPoint, unsigned char* text,
                      Rect* helpArea) override;
    CPPane& GetTotauxPane() override { return *this; }

    // The totals the printed page shows.
    void SetSubTotaux(const ExtMontantSet& totaux, const TvaMontant& tva) override;
    // On screen the register's totals, printed those of the page.
    bool GetPanelValues(short panel, short box, double* amount, short* caption, short* color) override;
    // The lines the register lists behind box `box` of the current mode.
    void OpenDetail(short box) override;
    // The register hides its totals.
    void SwitchTotaux() override;
    virtual void OpenDetail(const ORVRegisterDetailFilter* filter, ListTotauxViewMode mode);
    // On one line: the caption at the left, cut to the room the amount
    // leaves, the amount at the right; when the register shows another
    // currency and both do not fit, only the converted amount, centred.
    void DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, short count, double amount, short caption,
                       short color) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned
    ExtMontantSet mSubTotaux;
    TvaMontant mSubTva;
};
