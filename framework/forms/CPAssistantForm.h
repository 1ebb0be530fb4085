#pragma once
// Step assistants: a window that shows one numbered panel at a time, with
// a title line above it and the buttons "Suite" (or "Fin"), "Retour" and
// "Quitter" at its foot (item ids and commands 2, 4 and 3). A subclass
// answers which panel each step shows and which step follows or precedes
// it; DoQuit is where it learns how the assistant ended.
//
// Panel items are placed by six numbers (horizontal code, offset, width;
// vertical code, offset, height) against the panel's full area, the part
// of it not yet taken (the area) and the item placed before, which the
// assistant keeps with the item ids it hands out:
//   1  centred in the full area          11 (v) bottom on the area's bottom;
//   2  from the full area's start + d       the area then ends above it
//      to its end (size unused)          12 centred on the previous item
//   3  (h) at the full area's left + d   13 (h) right edge at the previous
//   4  (h) right edge at its right - d      item's left - d
//   5  (v) at the full area's top + d    14 (h) at the previous item's right + d
//   6  (v) bottom at its bottom - d      15 (v) bottom at its top - d
//   7  centred in the area               16 (v) at its bottom + d
//   8  (h) at the area's left + d        17 (h) left edges aligned, + d
//   9  (h) right edge at its right - d   18 (h) right edges aligned, + d
//   10 (v) at the area's top + d; the    19 (v) top edges aligned, + d
//      area then starts below it         20 (v) bottom edges aligned, + d
// A code that does not apply to an axis leaves that axis at 0.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/forms/CPFormListItems.h"
#include "framework/forms/CPFormTextItems.h"
#include "framework/forms/CPFormView.h"

#include <memory>
#include <string>

class CPImageView;
class CPStaticText;

// The placement state of an assistant and its item id counters.
class CPAssistantFormInitializer {
public:
    CPAssistantFormInitializer();
    virtual ~CPAssistantFormInitializer() = default;

    // The full area and the area become the panel's usable surface, the
    // previous item rectangle too, and each id counter its first value.
    void ResetPositions();

    void GetFullArea(Rect* r) const { *r = mFullArea; }
    void SetFullArea(const Rect& r) { mFullArea = r; }
    void GetArea(Rect* r) const { *r = mArea; }
    void SetArea(const Rect& r) { mArea = r; }
    void GetPreviousItemRect(Rect* r) const { *r = mPreviousItem; }
    void SetPreviousItemRect(const Rect& r) { mPreviousItem = r; }

    // The id for the next item of that kind; the counter then moves on.
    unsigned int GetNextStaticText() { return mNextStaticText++; }
    unsigned int GetNextEditText() { return mNextEditText++; }
    unsigned int GetNextButton() { return mNextButton++; }
    unsigned int GetNextRadioBtn() { return mNextRadioBtn++; }
    unsigned int GetNextCheckBox() { return mNextCheckBox++; }
    unsigned int GetNextListItem() { return mNextListItem++; }
    unsigned int GetNextPopUpItem() { return mNextPopUpItem++; }
    // Gives the last id of that kind back.
    void FreeStaticText() { --mNextStaticText; }
    void FreeEditText() { --mNextEditText; }
    void FreeButton() { --mNextButton; }
    void FreeRadioBtn() { --mNextRadioBtn; }
    void FreeCheckBox() { --mNextCheckBox; }
    void FreeListItem() { --mNextListItem; }
    void FreePopUpItem() { --mNextPopUpItem; }

private:
    Rect mFullArea;
    Rect mArea;
    Rect mPreviousItem;
    unsigned int mNextStaticText = 0;
    unsigned int mNextEditText = 0;
    unsigned int mNextButton = 0;
    unsigned int mNextRadioBtn = 0;
    unsigned int mNextCheckBox = 0;
    unsigned int mNextListItem = 0;
    unsigned int mNextPopUpItem = 0;
};

// The navigation buttons: their item ids, also the commands of a panel.
inline constexpr unsigned int kCPAssistantNextItem = 2;
inline constexpr unsigned int kCPAssistantQuitItem = 3;
inline constexpr unsigned int kCPAssistantBackItem = 4;

// Made with new: it deletes itself when it ends (DoQuit), whether by its
// buttons, by the close command or by the window's close box, which end it
// as "Quitter" does. A step change takes the panel on screen off the window
// at once and the end takes the window out of modal mode at once, but the
// deletions wait until the event being handled has returned
// (CPRunAfterEvent), so the click that caused them never meets a deleted
// panel, item or assistant. A caller must still not use the assistant after
// DoQuit unless it knows it stands.
class CPAssistantForm : public CPAssistantFormInitializer, public CPWindowOwner, public CPBroadcaster {
public:
    // The window (600 by 445, titled) with its title line; no panel yet.
    CPAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title);
    // Deletes a panel still on screen, the title line, the background,
    // then the window.
    ~CPAssistantForm() override;

    // Closing the window ends the assistant as "Quitter" does
    // (DoQuit(false)); the window goes with it.
    bool CloseAsked() override;
    void WindowClosed() override;

    // Where panels go: the parent pane (null: the window), their pane id,
    // and the form they report to (null: none).
    virtual CPPane* GetPanelParentView() { return nullptr; }
    virtual unsigned int GetPanelPaneID() { return 1; }
    virtual CPFormView* GetPanelSuperFormView() { return nullptr; }

    // The title line above the panel.
    virtual void SetTitle(const unsigned char* text);
    std::string GetTitle() const;  // Mac Roman
    // Shows the first step; `modal` puts the window in modal mode,
    // otherwise it is centred and shown. When the first step has no panel
    // the assistant ends at once.
    virtual void Start(bool modal);
    // Takes the panel off the window, leaves modal mode and deletes the
    // panel and the assistant once the current event has returned. Only the
    // first call acts.
    virtual void Quit();
    virtual void DoDisplayFirstPanel();
    // The following step, or the end: DoQuit(true) when GetNextPanel
    // answers -1 or nothing.
    virtual void DoDisplayNextPanel();
    // The preceding step, or DoQuit(false) when there is none.
    virtual void DoDisplayPreviousPanel();
    // How the assistant ended: true past the last step, false when the
    // user quit, went back from the first step or a step had no panel.
    // The base quits; a subclass takes what it needs first.
    virtual void DoQuit(bool finished);

    // The panel of step `id`, made anew on a fresh placement state; null
    // when there is none.
    virtual CPFormView* GetPanel(short id) = 0;
    // The step after (before) step `id` into `id`, and true; false when
    // there is none. The next step -1 finishes the assistant.
    virtual bool GetNextPanel(short& id);
    virtual bool GetPreviousPanel(short& id);
    // Replaces the panel on screen with the one of step `id`.
    virtual void DisplayPanel(short id);

    CPFormView* GetCurrentPanel() const { return mPanel.get(); }
    // False from the moment the assistant began to quit.
    bool IsRunning() const { return *mRunning; }
    short GetCurrentPanelID() const { return mPanelID; }
    bool HasNext() const { return mHasNext; }
    bool HasPrevious() const { return mHasPrevious; }
    // The navigation button of that item id on the panel on screen; null
    // for none.
    CPFormViewButton* GetNavigationButton(unsigned int id) const;

protected:
    short mFirstPanelID = 1;

private:
    // Cleared when the assistant begins to quit, for callers that may
    // outlive it (Start, when the first step has no panel).
    std::shared_ptr<bool> mRunning = std::make_shared<bool>(true);
    std::unique_ptr<CPImageView> mBackground;
    std::unique_ptr<CPStaticText> mTitle;
    std::unique_ptr<CPFormView> mPanel;
    short mPanelID = 0;
    bool mHasPrevious = false;
    bool mHasNext = false;
    CPFormViewButton* mNextButton = nullptr;  // items of the panel
    CPFormViewButton* mBackButton = nullptr;
    CPFormViewButton* mQuitButton = nullptr;

    friend class CPAssistantFormPanel;
};

class CPAssistantFormStaticText;

// One step's form, in the assistant's window, with a wrapping comment of
// `commentHeight` at its top. Subclasses make their items in their
// constructor and, overriding HandleItemEvent, handle their own items and
// call this one last.
class CPAssistantFormPanel : public CPFormView {
public:
    CPAssistantFormPanel(CPAssistantForm* assistant, short commentHeight);

    CPAssistantForm* GetAssistant() const { return mAssistant; }
    // The assistant's title line.
    virtual void SetTitle(const unsigned char* text);
    virtual void SetComment(const unsigned char* text);
    std::string GetComment() const;  // Mac Roman
    // Allows or forbids a navigation button (2 next, 3 quit, 4 back); other
    // numbers are ignored. Takes effect at the next item event.
    virtual void SetButtonState(unsigned int button, bool allowed);

    // Items 2, 4 and 3 go forward, back or quit (the panel is off the
    // window after them, and deleted once the event has returned; on a panel
    // no longer on screen they do nothing); any other goes to the form, then
    // the buttons are enabled anew.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;
    // Commands 2, 3 and 4 only.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checkMark) override;
    // Commands 2, 3 and 4, unless the panel reports to a super form or is no
    // longer on screen.
    bool DoCommand(unsigned long command) override;

private:
    bool IsAllowed(unsigned int button) const;
    bool IsOnScreen() const;
    // Runs navigation item or command `id`; false for any other number.
    bool Navigate(unsigned int id);
    void UpdateButtons();

    CPAssistantForm* mAssistant;                    // not owned
    CPAssistantFormStaticText* mComment = nullptr;  // an item of the panel
    bool mBackAllowed = true;
    bool mNextAllowed = true;
    bool mQuitAllowed = true;
};

// The placement part of every assistant item: it takes an id from the
// assistant and computes the item's frame from the six numbers, moving
// the assistant's previous item rectangle and area on.
class CPAssistantFormItem {
public:
    CPAssistantFormItem(CPAssistantForm* assistant, unsigned int id, short hCode, short hOffset, short width,
                        short vCode, short vOffset, short height);

    void GetRect(Rect* r) const { *r = mFrame; }
    unsigned int GetItemID() const { return mID; }

protected:
    // Puts the form item's pane on the computed frame.
    void PlacePane(CPPane& pane) const { pane.SetPosition(mFrame, false); }

private:
    CPAssistantForm* mAssistant;  // not owned
    unsigned int mID;
    Rect mFrame;
};

// A wrapping text in the system font of size 13 that keeps its computed
// frame whatever text it is given.
class CPAssistantFormStaticText : public CPAssistantFormItem, public CPFormViewStaticText {
public:
    CPAssistantFormStaticText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                              short vOffset, short height);
    CPAssistantFormStaticText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                              short vOffset, short height, const unsigned char* text);

    // Never sized to fit.
    void SetText(unsigned char* text, bool sizeToFit) override;
    void SetText(const unsigned char* text);
};

// A radio button of `group`, initially on or off, in the system font of
// size 13.
class CPAssistantFormRadioBtn : public CPAssistantFormItem, public CPFormViewRadioButton {
public:
    CPAssistantFormRadioBtn(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                            short vOffset, short height, const unsigned char* title, short group, bool on);
};

// A one-line text field, the text selected when `selectAll` is true.
class CPAssistantFormEditText : public CPAssistantFormItem, public CPFormViewTextField {
public:
    CPAssistantFormEditText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                            short vOffset, short height);
    CPAssistantFormEditText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                            short vOffset, short height, const unsigned char* text, bool selectAll);
};

// A date field that may be required not to be empty.
class CPAssistantFormDateEditText : public CPAssistantFormItem, public CPFormViewDateField {
public:
    CPAssistantFormDateEditText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                                short vOffset, short height, CPDate date, bool notEmpty, bool selectAll);
};

// A decimal field with `decimals` decimals and grouped thousands when
// `thousands` is true.
class CPAssistantFormNumEditText : public CPAssistantFormItem, public CPFormViewNumField {
public:
    CPAssistantFormNumEditText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                               short vOffset, short height, double value, long decimals, bool thousands,
                               bool selectAll);
};

class CPAssistantFormLongEditText : public CPAssistantFormItem, public CPFormViewLongField {
public:
    CPAssistantFormLongEditText(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                                short vOffset, short height, long value, bool selectAll);
};

// A push button without a command: its clicks reach the panel's
// HandleItemEvent.
class CPAssistantFormButton : public CPAssistantFormItem, public CPFormViewButton {
public:
    CPAssistantFormButton(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                          short vOffset, short height, const unsigned char* title);
};

class CPAssistantFormCheckBox : public CPAssistantFormItem, public CPFormViewCheckBox {
public:
    CPAssistantFormCheckBox(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                            short vOffset, short height, const unsigned char* title, bool on);
};

// An empty pop-up; the panel appends its entries.
class CPAssistantFormPopUp : public CPAssistantFormItem, public CPFormViewPopUpButton {
public:
    CPAssistantFormPopUp(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                         short vOffset, short height);
};

// A list of text rows with one column titled `title`. The flag is accepted
// for the callers that pass it and has no effect.
class CPAssistantFormList : public CPAssistantFormItem, public CPFormViewSimpleTextList {
public:
    CPAssistantFormList(CPAssistantFormPanel* panel, short hCode, short hOffset, short width, short vCode,
                        short vOffset, short height, const unsigned char* title, bool flag);
};
