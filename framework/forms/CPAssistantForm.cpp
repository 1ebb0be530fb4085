/*
 * Runs an assistant: one window whose panels follow each other as the user steps forward and back.
 * Start shows the first panel; from then on a click goes from the panel's HandleItemEvent through
 * Navigate to the assistant, where DisplayPanel takes the old panel away and builds the next.
 * Items place themselves while they are constructed, from rectangles and id counters that the
 * assistant holds and resets for each panel, so the order of construction decides where they land.
 * Quit deletes the assistant once the current event is over, which means it has to be created with
 * new.
 */
#include "framework/forms/CPAssistantForm.h"

#include "framework/core/CPBridge.h"
#include "framework/forms/CPFormDeferral.h"
#include "framework/forms/CPFormViewPlatform.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPWindow.h"

#include <cstring>

namespace {

constexpr CPWindowKind kAssistantWindowKind = 3;
constexpr long kAssistantWindowAttributes = 14;
constexpr short kWindowWidth = 600;
constexpr short kWindowHeight = 445;

// The panel's usable surface: 431 by 316 less 17 at each side and 11 at
// the top and the bottom.
constexpr Rect kPanelSurface{11, 17, 316 - 11, 431 - 17};

// The panel, in the window.
constexpr long kPanelLeft = 150;
constexpr long kPanelTop = 45;
// 150 + 450 reaches the window's right edge at 600, and 45 + 375 = 420 is the bottom of the
// background picture.
constexpr long kPanelWidth = 450;
constexpr long kPanelHeight = 375;
constexpr long kPanelResizing = 12;

// The navigation buttons, in the panel.
constexpr long kButtonTop = 345;
constexpr long kButtonWidth = 100;
constexpr long kButtonHeight = 24;
constexpr long kButtonResizing = 2;
// The three buttons touch: quit spans 131 to 231, back 231 to 331 and next 331 to 431. Running
// from 345 to 369, they stay below the surface given to the items, which ends at 305.
constexpr long kNextButtonLeft = 431 - 100;
constexpr long kBackButtonLeft = 431 - 200;
constexpr long kQuitButtonLeft = 431 - 300;

constexpr unsigned short kItemFontSize = 13;
constexpr long kItemResizing = 12;

// The picture behind the whole window, and the title line.
constexpr unsigned int kBackgroundPaneID = 10;
constexpr long kBackgroundWidth = 600;
constexpr long kBackgroundHeight = 420;
constexpr long kBackgroundResizing = 12;
constexpr unsigned int kTitlePaneID = 11;

unsigned char* PString(const char* ascii, unsigned char* out)
{
    return CPUtf8ToPString(ascii, out);
}

// One axis of the placement: start and end of the full area, the area and
// the previous item.
struct Span {
    int start = 0;
    int end = 0;
};

// The item's span on one axis by the placement code; codes 10 and 11 move
// the area on. A code that does not apply to the axis gives (0, 0).
Span Resolve(short code, int d, int size, bool horizontal, const Span& full, Span& area, const Span& previous)
{
    // The offset shifts the centred span: a size of 100 in 17 to 414 starts at (17 + 414 - 100) /
    // 2 = 165 without an offset and at 175 with an offset of 10.
    auto centred = [&](const Span& in) {
        const int start = (in.start + in.end - size) / 2 + d;
        return Span{start, start + size};
    };
    auto from = [&](int start) { return Span{start, start + size}; };
    auto upTo = [&](int end) { return Span{end - size, end}; };
    // Codes 1, 2, 7 and 12 read the same on both axes and are settled first; the others depend on
    // the axis.
    switch (code) {
        case 1: return centred(full);
        // Stretches to the end of the full area, so `size` plays no part.
        case 2: return Span{full.start + d, full.end};
        case 7: return centred(area);
        case 12: return centred(previous);
        default: break;
    }
    if (horizontal) {
        switch (code) {
            // Offsets are added at the near edge and subtracted at the far one, so a positive
            // offset moves the item inwards either way. Code 4 with offset 10 and width 80 gives
            // 324 to 404 in a surface that ends at 414.
            case 3: return from(full.start + d);
            case 4: return upTo(full.end - d);
            case 8: return from(area.start + d);
            case 9: return upTo(area.end - d);
            // For 13 and 14 the offset is the gap before or after the previous item; 17 and 18
            // line up with its start or end. After an item at 17 to 117, code 14 with offset 8 and
            // width 60 gives 125 to 185.
            case 13: return upTo(previous.start - d);
            case 14: return from(previous.end + d);
            case 17: return from(previous.start + d);
            case 18: return upTo(previous.end + d);
            default: return {};
        }
    }
    switch (code) {
        case 5: return from(full.start + d);
        case 6: return upTo(full.end - d);
        // Stacks downwards. In an area of 61 to 305, offset 5 and height 20 give 66 to 86, and the
        // area then starts at 86, so the next item with this code goes below.
        case 10: {
            const Span placed = from(area.start + d);
            area.start = placed.end;
            return placed;
        }
        // Stacks upwards from the bottom: in an area ending at 305, offset 5 and height 24 give
        // 276 to 300, and the area then ends at 276.
        case 11: {
            const Span placed = upTo(area.end - d);
            area.end = placed.start;
            return placed;
        }
        case 15: return upTo(previous.start - d);
        case 16: return from(previous.end + d);
        case 19: return from(previous.start + d);
        case 20: return upTo(previous.end + d);
        default: return {};
    }
}

// The counter is chosen by a template argument, so that an item class can fetch its id inside its
// initialiser list, null test included. Without a panel or an assistant the id is 0.
template <unsigned int (CPAssistantFormInitializer::*Next)()>
unsigned int NextID(CPAssistantFormPanel* panel)
{
    CPAssistantForm* assistant = panel ? panel->GetAssistant() : nullptr;
    return assistant ? (assistant->*Next)() : 0;
}

CPAssistantForm* AssistantOf(CPAssistantFormPanel* panel)
{
    return panel ? panel->GetAssistant() : nullptr;
}

template <class Pane>
void DeletePane(std::unique_ptr<Pane>& pane)
{
    // For panes that can go at once, unlike a panel that may still be handling a click. The pane
    // leaves its parent before its destructor runs; a null pointer is passed over.
    if (pane) {
        pane->DetachFromParent();
        pane.reset();
    }
}

// Takes the panel off the window now and deletes it once the current
// event has returned: the click that got here may come from one of its
// buttons.
void RetirePanel(std::unique_ptr<CPFormView>& panel)
{
    if (!panel)
        return;
    panel->DetachFromParent();
    // The move leaves `panel` null, so retiring it again does nothing. A shared_ptr keeps the
    // lambda copyable, which a captured unique_ptr would prevent.
    CPRunAfterEvent([retired = std::shared_ptr<CPFormView>(std::move(panel))]() mutable { retired.reset(); });
}

void SelectAllWhen(bool selectAll, CPTextField& field)
{
    if (selectAll)
        field.SelectAllText();
}

}  // namespace

// Placement state --------------------------------------------------------------

CPAssistantFormInitializer::CPAssistantFormInitializer()
{
    ResetPositions();
}

void CPAssistantFormInitializer::ResetPositions()
{
    mFullArea = kPanelSurface;
    mArea = kPanelSurface;
    // Until an item is placed, the whole surface stands in as the previous one: code 14 on a first
    // item would start from the surface's right edge, 414.
    mPreviousItem = kPanelSurface;
    // Each kind of item has its own range, which keeps ids apart as long as no kind runs into the
    // next: edit fields have 31 to 42 before the buttons begin at 43. Since the ranges restart
    // with each panel, an id depends on the item's order among its kind, and inserting one
    // renumbers those after it.
    mNextStaticText = 5;
    mNextEditText = 31;
    mNextButton = 43;
    mNextRadioBtn = 50;
    mNextCheckBox = 65;
    mNextListItem = 80;
    mNextPopUpItem = 85;
}

// Assistant --------------------------------------------------------------------

CPAssistantForm::CPAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title)
    : CPWindowOwner(supervisor)
{
    auto* window = new CPWindow(*this, kAssistantWindowKind, title, kAssistantWindowAttributes, nullptr);
    SetWindow(window);
    KillWindowOnDelete(true);
    Rect frame;
    window->GetPosition(&frame);
    // The window keeps its top left corner; only the size is imposed.
    frame.right = static_cast<short>(frame.left + kWindowWidth);
    frame.bottom = static_cast<short>(frame.top + kWindowHeight);
    window->SetPosition(frame);

    unsigned char name[256];
    mBackground =
        std::make_unique<CPImageView>(PString("assistant_background.png", name), window, nullptr, kBackgroundPaneID, 0,
                                      0, kBackgroundWidth, kBackgroundHeight, kBackgroundResizing);
    mTitle =
        std::make_unique<CPStaticText>(this, this, 0, window, nullptr, kTitlePaneID, 150, 20, 600, 24, 20, nullptr, 0);
    mTitle->SetStyle(1, 14, false);
}

// Clearing the shared flag first tells a Start still on the stack, which holds its own reference,
// that the assistant has ended. The panes are then deleted by hand, so that they are detached and
// gone before the base class is destroyed. After Quit, mPanel is already null here.
CPAssistantForm::~CPAssistantForm()
{
    *mRunning = false;
    DeletePane(mPanel);
    DeletePane(mTitle);
    DeletePane(mBackground);
}

bool CPAssistantForm::CloseAsked()
{
    if (*mRunning)
        DoQuit(false);
    return false;  // the window goes with the assistant
}

void CPAssistantForm::WindowClosed()
{
    // Quit clears the flag before anything else, so a window that closes as part of a quit does
    // not start a second one.
    if (*mRunning)
        DoQuit(false);
}

void CPAssistantForm::SetTitle(const unsigned char* text)
{
    unsigned char copy[256];
    // The length byte and its characters are copied: at most 255 + 1 = 256 bytes, just the size of
    // the buffer. `text` is read at once and may not be null.
    std::memcpy(copy, text, text[0] + 1u);
    mTitle->SetText(copy, false);
    CPGetFormViewPlatform().FitTexts(*mTitle);
}

std::string CPAssistantForm::GetTitle() const
{
    return mTitle->GetPlatformControl()->StringValue();
}

void CPAssistantForm::Start(bool modal)
{
    // Showing the first panel may already end in Quit. With its own reference, this method can
    // read the flag whatever has become of the assistant.
    const std::shared_ptr<bool> running = mRunning;
    DoDisplayFirstPanel();
    if (!*running)
        return;  // the first step had no panel: the assistant has ended
    CPWindow* window = GetWindow();
    if (!window)
        return;
    if (!modal)
        window->Center();
    window->Show();
    // The final statement, so no member is used once it returns, when a quit may already have
    // posted the deletion of this object.
    if (modal)
        window->StartModalMode();
}

void CPAssistantForm::Quit()
{
    // A second call would post a second deletion of the same object. The flag goes down before the
    // panel does, so IsOnScreen already answers false to clicks still on their way.
    if (!*mRunning)
        return;
    *mRunning = false;
    RetirePanel(mPanel);
    // The buttons sit on the retired panel, so these pointers must not outlive it.
    mNextButton = mBackButton = mQuitButton = nullptr;
    // Modal mode is stopped while the window still exists; the assistant's own deletion waits for
    // the end of the event.
    if (CPWindow* window = GetWindow(); window && window->isInModalMode())
        window->StopModalMode();
    // Posted after the panel's deletion: the panel goes before its window.
    CPRunAfterEvent([this] { delete this; });
}

void CPAssistantForm::DoDisplayFirstPanel()
{
    DisplayPanel(mFirstPanelID);
}

void CPAssistantForm::DoDisplayNextPanel()
{
    // `id` goes in as the current step and comes back as the one to show. Running out of steps
    // here passes true to DoQuit; stepping back past the first panel, a missing panel, a closed
    // window and the quit button pass false.
    short id = mPanelID;
    if (GetNextPanel(id) && id != -1)
        DisplayPanel(id);
    else
        DoQuit(true);
}

void CPAssistantForm::DoDisplayPreviousPanel()
{
    short id = mPanelID;
    if (GetPreviousPanel(id))
        DisplayPanel(id);
    else
        DoQuit(false);
}

void CPAssistantForm::DoQuit(bool)
{
    // At this level the flag makes no difference: finishing and giving up end the same way.
    Quit();
}

bool CPAssistantForm::GetNextPanel(short&)
{
    return false;
}

bool CPAssistantForm::GetPreviousPanel(short&)
{
    return false;
}

void CPAssistantForm::DisplayPanel(short id)
{
    // The old panel leaves the window before the next one is built, yet stays alive until the
    // event ends, since the call may have come from one of its own methods.
    RetirePanel(mPanel);
    mNextButton = mBackButton = mQuitButton = nullptr;
    // Has to come before GetPanel: the new panel's items take their places and ids while they are
    // constructed.
    ResetPositions();
    CPFormView* panel = GetPanel(id);
    if (!panel) {
        DoQuit(false);
        return;
    }
    // Takes ownership of the panel GetPanel created. From here on IsOnScreen is true for it and
    // its clicks can navigate.
    mPanel.reset(panel);
    mPanelID = id;
    // The neighbours are asked for through a scratch copy, so `id` keeps the current step. The
    // same questions are put again on a click, so GetNextPanel and GetPreviousPanel must bear
    // being called more than once for a step.
    short other = id;
    mHasPrevious = GetPreviousPanel(other);
    other = id;
    mHasNext = GetNextPanel(other);

    unsigned char title[256];
    mNextButton = new CPFormViewButton(panel, panel, kCPPushButton, PString(mHasNext ? "Suite" : "Fin", title),
                                       kCPAssistantNextItem, kNextButtonLeft, kButtonTop, kButtonWidth, kButtonHeight,
                                       kButtonResizing);
    mBackButton = new CPFormViewButton(panel, panel, kCPPushButton, PString("Retour", title), kCPAssistantBackItem,
                                       kBackButtonLeft, kButtonTop, kButtonWidth, kButtonHeight, kButtonResizing);
    mQuitButton = new CPFormViewButton(panel, panel, kCPPushButton, PString("Quitter", title), kCPAssistantQuitItem,
                                       kQuitButtonLeft, kButtonTop, kButtonWidth, kButtonHeight, kButtonResizing);
    mNextButton->SetDefaultButton(true);
    mQuitButton->SetEscapeButton(true);
    // Edition starts only when the navigation buttons exist and mPanel is set, so an event raised
    // from here on finds both.
    panel->BeginEdition();
    CPGetFormViewPlatform().FitTexts(*panel);
}

CPFormViewButton* CPAssistantForm::GetNavigationButton(unsigned int id) const
{
    // Null is a normal answer, for another id or while no panel is up, and callers have to test
    // for it.
    switch (id) {
        case kCPAssistantNextItem: return mNextButton;
        case kCPAssistantBackItem: return mBackButton;
        case kCPAssistantQuitItem: return mQuitButton;
        default: return nullptr;
    }
}

// Panel ------------------------------------------------------------------------

CPAssistantFormPanel::CPAssistantFormPanel(CPAssistantForm* assistant, short commentHeight)
    : CPFormView(assistant->GetWindow(), assistant->GetPanelParentView(), assistant->GetPanelPaneID(), kPanelLeft,
                 kPanelTop, kPanelWidth, kPanelHeight, kPanelResizing, assistant->GetPanelSuperFormView()),
      mAssistant(assistant)
{
    // Full width and first in the downward stack: with a height of 40 it takes 17 to 414 across
    // and 11 + 10 = 21 to 61 down. The area left for the step's own items then starts at 61.
    mComment = new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, commentHeight);
}

void CPAssistantFormPanel::SetTitle(const unsigned char* text)
{
    // The title line belongs to the assistant and DisplayPanel does not clear it, so a step that
    // sets no title keeps the one before.
    mAssistant->SetTitle(text);
}

void CPAssistantFormPanel::SetComment(const unsigned char* text)
{
    if (mComment)
        mComment->SetText(text);
}

std::string CPAssistantFormPanel::GetComment() const
{
    return mComment ? mComment->GetText() : std::string();
}

void CPAssistantFormPanel::SetButtonState(unsigned int button, bool allowed)
{
    // Only the permission is stored. The button itself changes at the next UpdateButtons, which
    // HandleItemEvent runs after an ordinary item event.
    switch (button) {
        case kCPAssistantNextItem: mNextAllowed = allowed; break;
        case kCPAssistantQuitItem: mQuitAllowed = allowed; break;
        case kCPAssistantBackItem: mBackAllowed = allowed; break;
        default: break;
    }
}

bool CPAssistantFormPanel::IsAllowed(unsigned int button) const
{
    switch (button) {
        case kCPAssistantNextItem: return mAssistant->HasNext() && mNextAllowed;
        case kCPAssistantQuitItem: return mQuitAllowed;
        // Permission alone does not turn the back button on: without a step before this one it
        // stays off.
        case kCPAssistantBackItem: return mAssistant->HasPrevious() && mBackAllowed;
        default: return false;
    }
}

bool CPAssistantFormPanel::IsOnScreen() const
{
    // A retired panel lives on until the event ends. The running test covers the time after Quit,
    // the comparison a panel that another has replaced.
    return mAssistant->IsRunning() && mAssistant->GetCurrentPanel() == this;
}

bool CPAssistantFormPanel::Navigate(unsigned int id)
{
    // Sorts out foreign ids first, so that false means "not a navigation id" and true means dealt
    // with, even when a late click is dropped.
    switch (id) {
        case kCPAssistantNextItem: break;
        case kCPAssistantBackItem: break;
        case kCPAssistantQuitItem: break;
        default: return false;
    }
    // A click already queued on a panel that a step change took away.
    if (!IsOnScreen())
        return true;
    // Any of these calls may retire this very panel. Its deletion waits for the end of the event,
    // so returning from here is still possible.
    if (id == kCPAssistantNextItem)
        mAssistant->DoDisplayNextPanel();
    else if (id == kCPAssistantBackItem)
        mAssistant->DoDisplayPreviousPanel();
    else
        mAssistant->DoQuit(false);
    return true;
}

void CPAssistantFormPanel::UpdateButtons()
{
    if (!IsOnScreen())
        return;
    for (unsigned int id : {kCPAssistantNextItem, kCPAssistantBackItem, kCPAssistantQuitItem})
        if (CPFormViewButton* button = mAssistant->GetNavigationButton(id))
            button->SetEnabled(IsAllowed(id));
}

void CPAssistantFormPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Each of the three ends this panel: nothing of it is touched after.
    if (Navigate(item ? item->GetID() : 0))
        return;
    // The ordinary handling comes first, since it may call SetButtonState; the buttons are then
    // brought in line. If it changed the step, UpdateButtons finds this panel off screen and does
    // nothing.
    CPFormView::HandleItemEvent(form, item, event);
    UpdateButtons();
}

bool CPAssistantFormPanel::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    // The commands share their numbers with the button ids, so a command and its button are
    // enabled by the same rule.
    switch (command) {
        case kCPAssistantNextItem:
        case kCPAssistantQuitItem:
        case kCPAssistantBackItem: *enabled = IsAllowed(static_cast<unsigned int>(command)); return true;
        default: return false;
    }
}

bool CPAssistantFormPanel::DoCommand(unsigned long command)
{
    // The upper bound is tested on the full unsigned long: where that type is 64 bits wide, a
    // large command could otherwise turn into a button id in the cast below. A panel nested in
    // another form leaves these commands alone.
    if (GetParentForm() || command > kCPAssistantBackItem)
        return false;
    return Navigate(static_cast<unsigned int>(command));
}

// Items ------------------------------------------------------------------------

CPAssistantFormItem::CPAssistantFormItem(CPAssistantForm* assistant, unsigned int id, short hCode, short hOffset,
                                         short width, short vCode, short vOffset, short height)
    : mAssistant(assistant), mID(id)
{
    // Without an assistant there is nothing to place against, so the frame keeps its initial
    // value.
    if (!mAssistant)
        return;
    Rect full, area, previous;
    mAssistant->GetFullArea(&full);
    mAssistant->GetArea(&area);
    mAssistant->GetPreviousItemRect(&previous);

    // Codes 10 and 11 do nothing on this axis, so the horizontal area never moves and is not
    // written back; only top and bottom are, further down.
    Span hArea{area.left, area.right};
    const Span h =
        Resolve(hCode, hOffset, width, true, {full.left, full.right}, hArea, {previous.left, previous.right});
    Span vArea{area.top, area.bottom};
    const Span v =
        Resolve(vCode, vOffset, height, false, {full.top, full.bottom}, vArea, {previous.top, previous.bottom});

    // A Rect is ordered top, left, bottom, right, so the vertical span supplies the first and
    // third values.
    mFrame = Rect{static_cast<short>(v.start), static_cast<short>(h.start), static_cast<short>(v.end),
                  static_cast<short>(h.end)};
    area.top = static_cast<short>(vArea.start);
    area.bottom = static_cast<short>(vArea.end);
    // The next item constructed is placed against this frame and in the reduced area. Changing the
    // order of construction in a panel therefore moves the items.
    mAssistant->SetPreviousItemRect(mFrame);
    mAssistant->SetArea(area);
}

CPAssistantFormStaticText::CPAssistantFormStaticText(CPAssistantFormPanel* panel, short hCode, short hOffset,
                                                     short width, short vCode, short vOffset, short height)
    : CPAssistantFormStaticText(panel, hCode, hOffset, width, vCode, vOffset, height, nullptr)
{
}

// The item part has to be constructed before the control, whose constructor already needs the id
// from GetItemID. The control starts at 0, 0 with default sizes and PlacePane then puts it in
// place; the other item classes follow the same pattern.
CPAssistantFormStaticText::CPAssistantFormStaticText(CPAssistantFormPanel* panel, short hCode, short hOffset,
                                                     short width, short vCode, short vOffset, short height,
                                                     const unsigned char* text)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextStaticText>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewStaticText(panel, panel, text, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
    SetStyle(0, kItemFontSize, false);
    SetWraps(true);
    if (text)
        SetText(text);  // once more, now that it wraps
}

void CPAssistantFormStaticText::SetText(unsigned char* text, bool)
{
    // The flag is not passed on: the base always gets false, as in the overload below.
    CPStaticText::SetText(text, false);
}

void CPAssistantFormStaticText::SetText(const unsigned char* text)
{
    // Zero-filled, so a null `text` becomes the empty string. Otherwise the length byte and its
    // characters, at most 256 bytes, are copied.
    unsigned char copy[256] = {};
    if (text)
        std::memcpy(copy, text, text[0] + 1u);
    CPStaticText::SetText(copy, false);
}

CPAssistantFormRadioBtn::CPAssistantFormRadioBtn(CPAssistantFormPanel* panel, short hCode, short hOffset, short width,
                                                 short vCode, short vOffset, short height, const unsigned char* title,
                                                 short group, bool on)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextRadioBtn>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewRadioButton(panel, panel, group, title, on, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault,
                            kItemResizing)
{
    PlacePane(*this);
    SetStyle(0, kItemFontSize, false);
}

CPAssistantFormEditText::CPAssistantFormEditText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width,
                                                 short vCode, short vOffset, short height)
    : CPAssistantFormEditText(panel, hCode, hOffset, width, vCode, vOffset, height, nullptr, false)
{
}

CPAssistantFormEditText::CPAssistantFormEditText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width,
                                                 short vCode, short vOffset, short height, const unsigned char* text,
                                                 bool selectAll)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextEditText>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewTextField(panel, panel, text, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
    // The selection is made last, when the field has its text and its place.
    SelectAllWhen(selectAll, *this);
}

// Date, number and whole-number fields draw their ids from the same counter as plain edit fields,
// so the ids of all four run on together in the order of construction.
CPAssistantFormDateEditText::CPAssistantFormDateEditText(CPAssistantFormPanel* panel, short hCode, short hOffset,
                                                         short width, short vCode, short vOffset, short height,
                                                         CPDate date, bool notEmpty, bool selectAll)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextEditText>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewDateField(panel, panel, date, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
    SetNotEmpty(notEmpty);
    SelectAllWhen(selectAll, *this);
}

CPAssistantFormNumEditText::CPAssistantFormNumEditText(CPAssistantFormPanel* panel, short hCode, short hOffset,
                                                       short width, short vCode, short vOffset, short height,
                                                       double value, long decimals, bool thousands, bool selectAll)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextEditText>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewNumField(panel, panel, value, static_cast<short>(decimals), thousands, GetItemID(), 0, 0,
                         kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
    SelectAllWhen(selectAll, *this);
}

CPAssistantFormLongEditText::CPAssistantFormLongEditText(CPAssistantFormPanel* panel, short hCode, short hOffset,
                                                         short width, short vCode, short vOffset, short height,
                                                         long value, bool selectAll)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextEditText>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewLongField(panel, panel, value, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
    SelectAllWhen(selectAll, *this);
}

// Buttons of a step number from 43, up to where the radio buttons begin at 50. Their ids go
// through the panel's ordinary event handling, as Navigate only takes the three navigation ids.
CPAssistantFormButton::CPAssistantFormButton(CPAssistantFormPanel* panel, short hCode, short hOffset, short width,
                                             short vCode, short vOffset, short height, const unsigned char* title)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextButton>(panel), hCode, hOffset,
                          width, vCode, vOffset, height),
      CPFormViewButton(panel, panel, kCPPushButton, title, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault,
                       kItemResizing)
{
    PlacePane(*this);
}

// Check boxes number from 65, with fifteen ids before the lists begin at 80.
CPAssistantFormCheckBox::CPAssistantFormCheckBox(CPAssistantFormPanel* panel, short hCode, short hOffset, short width,
                                                 short vCode, short vOffset, short height, const unsigned char* title,
                                                 bool on)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextCheckBox>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewCheckBox(panel, panel, title, on, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
    SetStyle(0, kItemFontSize, false);
}

// Pop-ups number from 85, the highest of the ranges, so no other kind begins above them.
CPAssistantFormPopUp::CPAssistantFormPopUp(CPAssistantFormPanel* panel, short hCode, short hOffset, short width,
                                           short vCode, short vOffset, short height)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextPopUpItem>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewPopUpButton(panel, panel, 0, 0, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
}

// Lists have the narrowest range: from 80 to 84, five on a panel before the ids reach those of the
// pop-ups.
CPAssistantFormList::CPAssistantFormList(CPAssistantFormPanel* panel, short hCode, short hOffset, short width,
                                         short vCode, short vOffset, short height, const unsigned char* title, bool)
    : CPAssistantFormItem(AssistantOf(panel), NextID<&CPAssistantFormInitializer::GetNextListItem>(panel), hCode,
                          hOffset, width, vCode, vOffset, height),
      CPFormViewSimpleTextList(panel, panel, title, GetItemID(), 0, 0, kCPSizeDefault, kCPSizeDefault, kItemResizing)
{
    PlacePane(*this);
}
