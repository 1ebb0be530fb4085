#pragma once
// The controls that displays showing amounts over a period put into their
// display toolbar: the period chooser, the chooser of the balance-sheet
// line mode, the text that states the period and the currency pop-up; and
// the metrics by which the displays place them. Each control sends its
// commands to the handler the display gives it.

#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPTextControls.h"

class CPPeriod;
class ORVUserDocumentInterface;

// Where the display toolbars place their controls.
short CPViewToolbarSegmentedControlTop();
short CPViewToolbarSegmentedControlHeight();
short CPViewToolbarButtonTop();
short CPViewToolbarImageButtonWidth();
short CPViewToolbarButtonHeight();
short CPViewToolbarPullDownButtonTop();
short CPViewToolbarPullDownButtonHeight();
short CPViewToolbarPopUpButtonTop();
short CPViewToolbarPopUpButtonHeight();
short CPViewToolbarStaticTextTop();
short CPViewToolbarStaticTextHeight();
short CPViewToolbarTextFieldTop();
short CPViewToolbarTextFieldHeight();

// The previous-period arrow (9108), periods of 3, 6, 9, 12 and 24 months
// (9110 to 9114), the choice of the length (9106) and the next-period
// arrow (9109); 260 pixels wide, one segment selected.
class ORVPeriodSegmentedControl : public CPSegmentedControl {
public:
    ORVPeriodSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window,
                              CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                              long resizing, CPSegmentedControlSelectionMode mode,
                              CPSegmentedControlStyle segmentStyle, CPControlStyle style);

    // The segment of a period of that many months; "..." for a length
    // without its own segment.
    void SelectPeriod(short months);
    // Selects segment n unless it is the one selected already.
    void SelectSegment(short segment);
    // The segment's command; after an arrow, the period's segment shows as
    // selected again.
    bool HandleSegmentSelection(short segment) override;

private:
    short mSelected = 0;
};

// The balance-sheet line modes "N", "+/-", "?/•/√", "N/N-1" and "N/N-2"
// (commands 9100 to 9104); 260 pixels wide, one segment selected.
class ORVBilanLinesSegmentedControl : public CPSegmentedControl {
public:
    ORVBilanLinesSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window,
                                  CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                                  long resizing, CPSegmentedControlSelectionMode mode,
                                  CPSegmentedControlStyle segmentStyle, CPControlStyle style);
    // Mode 1 to 5.
    void SelectDisplay(short mode);
};

// "Période du <first day> au <last day>" of a period the display keeps, in
// very dark grey.
class CPMainWindowPeriodStaticText : public CPStaticText {
public:
    CPMainWindowPeriodStaticText(const CPPeriod& period, CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                 unsigned long command, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                 long left, long top, long width, long height, long resizing, unsigned char* text,
                                 CPControlStyle style);
    // Writes the period's dates as they are now.
    void Update();

private:
    const CPPeriod& mPeriod;
};

// The group's currencies, by name, in the order of its currency list.
class ORVDevisesPopUpButton : public CPPopUpButton {
public:
    ORVDevisesPopUpButton(ORVUserDocumentInterface& group, CPCommandHandler* handler, CPBroadcaster* broadcaster,
                          unsigned long command, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                          long left, long top, long width, long height, long resizing, int value,
                          CPControlStyle style);
    void LoadDevises();

private:
    ORVUserDocumentInterface& mGroup;
};
