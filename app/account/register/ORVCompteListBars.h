#pragma once
// The one-line bars of an account's register. The bottom bar shows and sets
// the register's click mode (what a click in the list does) on an 80-point
// pop-up part at its left, and the mode's running figure at its right: a
// total entered, pointed, selected or settled, or a count of lines. The top
// bar is a window header that the register knows as its top view.

#include "framework/core/CPCollaborators.h"
#include "framework/ui/CPStandardViews.h"

class ORVCompte;
class ORVCompteList;

class ORVCompteListBottomView : public CPPlacardView, public CPListener {
public:
    static constexpr short kPopUpWidth = 80;

    // Records itself as the register's bottom view and follows the
    // register. With `placard`, both parts are drawn on placards.
    ORVCompteListBottomView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing,
                            bool placard);
    ~ORVCompteListBottomView() override;

    // The id of the account's saved selection at the asked index (from 1);
    // 0 when there is none there.
    virtual short GetAskedSelectionId();
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The mode and the figure held: the drawing reckons nothing.
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    // Reckons the figure again from the register, then redraws.
    using CPPlacardView::Refresh;
    void Refresh() override;
    // The pop-up part opens the menu of click modes; the figure does nothing.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;

    // The mode's name and its figure as the bar shows them.
    unsigned char* GetModeName(unsigned char* text);
    unsigned char* GetFigureText(unsigned char* text);

private:
    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned
    short mAskedSelection = 0;
    bool mPlacard;
    unsigned char mFigure[256] = {0};  // as the last Refresh reckoned it
};

class ORVCompteListTopView : public CPWindowHeaderView {
public:
    // Records itself as the register's top view.
    ORVCompteListTopView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                         unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVCompteListTopView() override;

private:
    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned
};
