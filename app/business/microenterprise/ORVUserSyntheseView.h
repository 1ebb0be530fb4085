#pragma once
// The micro-entrepreneur summary page: a fixed background picture (984 by
// 489) of bands and buttons, with the page's captions (in the environment's
// font, as the figures) and the figures of the current year, or of the
// previous one, written on it: the month table of receipts, expenses, contributions and result,
// the turnover against its ceilings, and the next declaration with the days
// left and its amounts. A click on the year switch changes the year shown;
// one on the link asks the model for the declaration.
//
// The view computes nothing: each drawing copies the figures the model
// holds, and draws nothing before the model's first calculation.

#include "framework/ui/CPView.h"

class ORVUserPreferences;
class ORVUserSynthese;

class ORVUserSyntheseView : public CPView {
public:
    ORVUserSyntheseView(ORVUserSynthese& synthese, CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                        long top, long width, long height, long resizing);
    ~ORVUserSyntheseView() override;

    // The year switch flips the year shown and redraws; the link calls the
    // model's DoGoToDeclaration. Answers false: nothing further to do.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    // The whole page from the top-left corner of `frame`; `update` is not
    // used. The same drawing serves the screen and printing.
    void DrawContents(CPGraphicEnv* env, Rect frame, Rect update) override;

    bool ShowsCurrentYear() const { return showCurrentYear; }
    const Rect& GetYearSwitchRect() const { return yearSwitchRect; }
    const Rect& GetDeclarationRect() const { return declarationRect; }

private:
    ORVUserPreferences* preferences;  // the model's group, not owned
    ORVUserSynthese& synthese;        // not owned
    bool showCurrentYear = true;
    Rect yearSwitchRect{0, 0, 0, 0};
    Rect declarationRect{0, 0, 0, 0};
};
