/*
 * Fills the toolbar controls with their segments, texts and currency names, and keeps the period
 * chooser's highlight in step with the period shown. Segments come from two tables whose order
 * fixes the segment numbers, counted from 1, which the selection methods then use. The display
 * drives the controls: after a change it calls SelectPeriod, SelectDisplay, Update or LoadDevises,
 * since none of them watches its data. The period text and the currency pop-up hold references to
 * the display's period and the group, so both must outlive them.
 */
#include "app/mainwindow/ORVDisplayToolbarControls.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPPeriod.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr short kControlsWidth = 260;
// Positions in kPeriodSegments, counted from 1: the arrows stand at both ends of its eight entries
// and "..." is the seventh. Moving or adding an entry there means changing these and the cases of
// SelectPeriod too.
constexpr short kFirstArrow = 1;
constexpr short kLastArrow = 8;
constexpr short kOtherLength = 7;

// The segments of a control, in order: a text, or a picture when marked.
struct SegmentEntry {
    // UTF-8; for a picture, its file name.
    const char* content;
    bool picture;
    unsigned long command;
};

// Appends the entries in table order, so entry i of the array becomes segment i + 1 of a control
// that had none. The width the caller asked for is replaced by kControlsWidth; the height is kept.
template <std::size_t N>
void AddSegments(CPSegmentedControl& control, const SegmentEntry (&entries)[N])
{
    control.ResizeTo(kControlsWidth, control.GetHeight(), false);
    unsigned char text[256];
    for (const SegmentEntry& entry : entries) {
        // The framework takes length-prefixed strings, hence the conversion, for picture names as
        // well as for texts.
        CPUtf8ToPString(entry.content, text);
        if (entry.picture)
            control.AddImageSegment(text, entry.command, true);
        else
            control.AddTextSegment(text, entry.command, true);
    }
}

// The fifth entry is "12", so SelectPeriod(12) must select segment 5. The commands do not follow
// the positions: the arrows have 9108 and 9109, the lengths 9110 to 9114 and "..." 9106.
constexpr SegmentEntry kPeriodSegments[] = {
    {"vtb_nav_previous.png", true, 9108}, {"3", false, 9110}, {"6", false, 9111},   {"9", false, 9112},
    {"12", false, 9113},                  {"24", false, 9114}, {"...", false, 9106}, {"vtb_nav_next.png", true, 9109},
};
// A mode is its position here, so its command is 9099 + mode: mode 4 shows "N/N-1" and sends 9103.
constexpr SegmentEntry kBilanSegments[] = {
    {"N", false, 9100}, {"+/-", false, 9101}, {"?/•/√", false, 9102}, {"N/N-1", false, 9103}, {"N/N-2", false, 9104},
};

}  // namespace

// Tops and heights go in pairs per kind of control, so change both together: a pull-down button
// spans 2 to 30, a pop-up button 3 to 29, a text field 4 to 30.
short CPViewToolbarSegmentedControlTop()
{
    return 5;
}

short CPViewToolbarSegmentedControlHeight()
{
    return 26;
}

// Every system this runs on has the newer toolbars.
short CPViewToolbarButtonTop()
{
    return 3;
}

short CPViewToolbarImageButtonWidth()
{
    return 50;
}

short CPViewToolbarButtonHeight()
{
    return 26;
}

short CPViewToolbarPullDownButtonTop()
{
    return 2;
}

short CPViewToolbarPullDownButtonHeight()
{
    return 28;
}

short CPViewToolbarPopUpButtonTop()
{
    return 3;
}

short CPViewToolbarPopUpButtonHeight()
{
    return 26;
}

short CPViewToolbarStaticTextTop()
{
    return 7;
}

short CPViewToolbarStaticTextHeight()
{
    return 26;
}

short CPViewToolbarTextFieldTop()
{
    return 4;
}

short CPViewToolbarTextFieldHeight()
{
    return 26;
}

// The selection mode and both style arguments are not passed on: the base gets 1, 0 and 0 whatever
// the caller gives.
ORVPeriodSegmentedControl::ORVPeriodSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing,
                                                     CPSegmentedControlSelectionMode, CPSegmentedControlStyle,
                                                     CPControlStyle)
    : CPSegmentedControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, 1, 0, 0)
{
    AddSegments(*this, kPeriodSegments);
}

// Twelve months selects segment 5; 18 months has no segment of its own and falls to segment 7,
// "...".
void ORVPeriodSegmentedControl::SelectPeriod(short months)
{
    switch (months) {
    case 3: SelectSegment(2); break;
    case 6: SelectSegment(3); break;
    case 9: SelectSegment(4); break;
    case 12: SelectSegment(5); break;
    case 24: SelectSegment(6); break;
    default: SelectSegment(kOtherLength); break;
    }
}

// mSelected starts at 0, which is no segment's number, so the first selection always reaches the
// base class.
void ORVPeriodSegmentedControl::SelectSegment(short segment)
{
    if (segment == mSelected)
        return;
    CPSegmentedControl::SelectSegment(segment);
    mSelected = segment;
}

// The base handles the click first. If the display answers an arrow by calling SelectPeriod,
// mSelected already holds the new segment when the highlight is put back.
bool ORVPeriodSegmentedControl::HandleSegmentSelection(short segment)
{
    const bool handled = CPSegmentedControl::HandleSegmentSelection(segment);
    // Calls the base directly: this class's own SelectSegment would return at once, as mSelected
    // has not changed, and the arrow would stay highlighted.
    if (segment == kFirstArrow || segment == kLastArrow)
        CPSegmentedControl::SelectSegment(mSelected);
    return handled;
}

ORVBilanLinesSegmentedControl::ORVBilanLinesSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                                             CPPaneContainer* window, CPPane* parent,
                                                             unsigned int paneId, long left, long top, long width,
                                                             long height, long resizing,
                                                             CPSegmentedControlSelectionMode, CPSegmentedControlStyle,
                                                             CPControlStyle style)
    : CPSegmentedControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, 1, 0,
                         style)
{
    AddSegments(*this, kBilanSegments);
}

// The mode serves as the segment number without conversion, so callers must keep to 1 to 5.
void ORVBilanLinesSegmentedControl::SelectDisplay(short mode)
{
    SelectSegment(mode);
}

// Keeps a reference to the period, not a copy, so that Update sees later changes. Until the first
// Update the control shows the text given here.
CPMainWindowPeriodStaticText::CPMainWindowPeriodStaticText(const CPPeriod& period, CPCommandHandler* handler,
                                                           CPBroadcaster* broadcaster, unsigned long command,
                                                           CPPaneContainer* window, CPPane* parent,
                                                           unsigned int paneId, long left, long top, long width,
                                                           long height, long resizing, unsigned char* text,
                                                           CPControlStyle style)
    : CPStaticText(handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing, text,
                   style),
      mPeriod(period)
{
    SetTextColor({0x5555, 0x5555, 0x5555});
}

// The dates are joined as UTF-8 and converted once at the end, so the accented letter and the
// dates go through the same conversion.
void CPMainWindowPeriodStaticText::Update()
{
    unsigned char first[256];
    unsigned char last[256];
    CPDateToStr(mPeriod.GetBeginDate(), first);
    CPDateToStr(mPeriod.GetEndDate(), last);
    unsigned char text[256];
    CPUtf8ToPString("Période du " + CPPStringToUtf8(first) + " au " + CPPStringToUtf8(last), text);
    // The text is made empty, which sizes it to nothing: each new period
    // takes the width it needs, or the strip would show its first letter.
    SetText(text, true);
}

// Loads the names once, at construction; call LoadDevises again after the group's currencies
// change.
ORVDevisesPopUpButton::ORVDevisesPopUpButton(ORVUserDocumentInterface& group, CPCommandHandler* handler,
                                             CPBroadcaster* broadcaster, unsigned long command,
                                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                             long top, long width, long height, long resizing, int value,
                                             CPControlStyle style)
    : CPPopUpButton(handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing, value,
                    style),
      mGroup(group)
{
    LoadDevises();
}

// Empties the menu first, so a repeated call does not double the items. Resources are numbered
// from 1, and an empty currency list leaves an empty menu.
void ORVDevisesPopUpButton::LoadDevises()
{
    RemoveItems();
    CPResourceSet& devises = mGroup.GetDevises();
    for (short n = 1, count = devises.GetResourcesCount(); n <= count; ++n) {
        Devise devise;
        devises.GetResource(devises.GetNthResource(n, true), &devise, sizeof(devise));
        unsigned char name[256];
        // The length byte comes from the stored record, so it is limited to what the field can
        // hold after that byte; a larger value would make the copy read past monnaie.
        const std::size_t length = std::min<std::size_t>(devise.monnaie[0], sizeof(devise.monnaie) - 1);
        name[0] = static_cast<unsigned char>(length);
        std::memcpy(name + 1, devise.monnaie + 1, length);
        AddItem(name, true, false, false);
    }
}
