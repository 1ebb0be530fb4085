#pragma once
// The platform side of a description-driven dialog, as the framework sees
// it.
//
// A dialog (CPDialog) makes one dialog host through the installed factory.
// The host owns the window, its flipped content view and one item object per
// item number, made by its loaders; it runs the modal passes and turns what
// the user does to an item into a stop code, telling the item's wrapper of a
// new value first where the wrapper must know it. The Qt layer installs its
// factory at start-up; until then no dialog can be made (tests install a
// recording factory of their own).
//
// Rectangles are 16-bit Rects (top, left, bottom, right) in the coordinates
// of the container the item is placed in; containers are flipped (y grows
// downwards). Texts handed to and from hosts are Mac Roman.
//
// The host calls into its dialog only while one is attached and alive:
// GetCPDialogItemAtIndex is the one road to a wrapper.

#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/ui/CPPaneHost.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CPDialog;

// The platform's own stop codes of a modal pass: stopped, aborted, and
// nothing to report yet.
inline constexpr int kCPModalStop = -1000;
inline constexpr int kCPModalAbort = -1001;
inline constexpr int kCPModalContinue = -1002;

class CPDialogHost;
class CPDialogItem;
class CPDialogListHost;
class CPGraphicEnv;

// x = left, y = top, width = right - left, height = bottom - top.
CPHostRect CPRectToDialogRect(const Rect& r);
// Each side truncated toward zero to 16 bits.
Rect CPDialogRectToRect(const CPHostRect& frame);

// A view that holds item views: the dialog's content view, a tab page or
// the contents of a box.
class CPDialogContainer {
public:
    struct Subview {
        std::string className;  // for the diagnostic log only
        CPHostRect frame;
    };

    virtual ~CPDialogContainer() = default;
    virtual CPHostRect Frame() const = 0;
    // The origin stays.
    virtual void SetFrameSize(double width, double height) = 0;
    // The direct subviews, in the order they were placed.
    virtual std::vector<Subview> Subviews() const = 0;
};

// One item object. The operations of one kind are no-ops (or answer 0 or
// empty) on items of other kinds.
class CPDialogItemHost {
public:
    virtual ~CPDialogItemHost() = default;
    CPDialogItemHost(const CPDialogItemHost&) = delete;
    CPDialogItemHost& operator=(const CPDialogItemHost&) = delete;

    CPDialogHost* Controller() const { return mController; }
    // The item number (a pop-up's label answers minus the pop-up's).
    int Index() const { return mIndex; }
    int Type() const { return mType; }
    // The innermost wrapper of this item number, or null.
    CPDialogItem* GetDialogItem() const;

    // The item's frame in its container; a tab item answers the zero Rect
    // and ignores SetRect.
    virtual Rect GetRect() const = 0;
    virtual void SetRect(const Rect& r) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsHidden() const = 0;
    // Marks the item's view for redrawing.
    virtual void Refresh() = 0;
    // Whether the user can act on a control; items without one ignore it
    // and answer true.
    virtual void SetEnabled(bool on);
    virtual bool IsEnabled() const;
    // The caption of a button, check box or radio button.
    virtual void SetTitle(const std::string& title);
    virtual std::string Title() const;
    // Edit, password and combo fields: all the text selected, in the
    // keyboard focus.
    virtual void SelectText();
    // Static text: drawn grey, or in the normal colour.
    virtual void SetTextGrey(bool grey);
    // Static text: its lines set from the left edge of its frame (as
    // loaded), against the right edge or centred.
    virtual void SetTextJustification(CPHJustif justification);
    // Tab view: tabs are 0-based; SelectedTab answers -1 when none is.
    // Selecting is never reported to the controller.
    virtual int TabCount() const;
    virtual void RemoveTab(int tab);
    virtual void SetTabLabel(int tab, const std::string& label);
    virtual std::string TabLabel(int tab) const;
    virtual void SelectTab(int tab);
    virtual int SelectedTab() const;

    // Check box and radio button: 1 on, 0 off. Pop-up and combo box: the
    // 0-based entry, -1 for none (a combo box given a negative index selects
    // its first entry). Setting never reports to the controller.
    virtual void SetValue(long value);
    virtual long GetValue() const;
    // Static text, edit and password fields.
    virtual void SetText(const std::string& text);
    virtual std::string Text() const;

    // Edit, password fields and combo boxes: the selection as 0-based
    // character positions, `end` excluded (start = end: the insertion
    // point). SetSelection keeps both within the text; InsertText replaces
    // the selection and leaves the insertion point after the new text.
    // Nothing is reported to the controller.
    virtual void GetSelection(int* start, int* end) const;
    virtual void SetSelection(int start, int end);
    virtual void InsertText(const std::string& text);
    // The colour of the text, 16-bit components.
    virtual void SetTextColour(unsigned short red, unsigned short green, unsigned short blue);

    // Pop-up and combo box entries, 0-based; a pop-up's separators are
    // entries too. A position from 0 to the count inserts there (the count
    // appends); positions outside the entries are ignored by the others,
    // which then answer empty or false.
    virtual int EntryCount() const;
    virtual void InsertEntry(int position, const std::string& title);
    virtual void InsertSeparator(int position);
    virtual void RemoveEntry(int position);
    virtual void RemoveAllEntries();
    virtual void SetEntryTitle(int position, const std::string& title);
    virtual std::string EntryTitle(int position) const;
    virtual void SetEntryEnabled(int position, bool on);
    virtual bool IsEntryEnabled(int position) const;

    // A button, check box, radio button or one-line static text whose
    // text is wider on the platform's font than its frame widens to hold
    // it, within its container less the window margin of 5; nothing ever
    // narrows. Items without such a text do nothing.
    virtual void FitTextWidth() {}
    // The platform view that shows the item; null for an item without one
    // of its own (a tab item).
    virtual CPHostView* ItemView() { return nullptr; }

    // A list's rows and selection; null for the other kinds.
    virtual CPDialogListHost* AsList() { return nullptr; }
    const CPDialogListHost* AsList() const { return const_cast<CPDialogItemHost*>(this)->AsList(); }

protected:
    CPDialogItemHost(CPDialogHost* controller, int index, int type)
        : mController(controller), mIndex(index), mType(type)
    {
    }

private:
    CPDialogHost* mController;
    int mIndex;
    int mType;
};

class CPDialogHost {
public:
    explicit CPDialogHost(CPDialog* dialog) : mDialog(dialog) {}
    virtual ~CPDialogHost();
    CPDialogHost(const CPDialogHost&) = delete;
    CPDialogHost& operator=(const CPDialogHost&) = delete;

    // The dialog served, not owned; the dialog detaches itself (null) before
    // it ends.
    CPDialog* GetCPDialog() const { return mDialog; }
    void SetCPDialog(CPDialog* dialog) { mDialog = dialog; }
    // The innermost wrapper of item n while a live dialog is attached, else
    // null.
    CPDialogItem* GetCPDialogItemAtIndex(int n) const;

    // Item objects, owned here, by item number; a new one replaces (and
    // ends) the earlier one of that number.
    void SetDialogItem(std::unique_ptr<CPDialogItemHost> item, int n);
    // Ends the item object of that number, when there is one.
    void RemoveDialogItem(int n);
    CPDialogItemHost* GetDialogItemAtIndex(int n) const;
    // Every item object's FitTextWidth but a pop-up's label's.
    void FitItemTexts();

    // Loaders: each makes the item object in `container` at `position`,
    // registers it under `index` and answers it. `type` is the item kind.
    // buttonType: 1 answers Return, 2 Escape, 0 neither.
    virtual CPDialogItemHost* LoadButton(int index, int type, const std::string& title, CPDialogContainer& container,
                                         const Rect& position, int buttonType) = 0;
    virtual CPDialogItemHost* LoadRadioButton(int index, int type, const std::string& title,
                                              CPDialogContainer& container, const Rect& position) = 0;
    virtual CPDialogItemHost* LoadCheckBox(int index, int type, const std::string& title, CPDialogContainer& container,
                                           const Rect& position) = 0;
    virtual CPDialogItemHost* LoadStaticText(int index, int type, const std::string& title,
                                             CPDialogContainer& container, const Rect& position) = 0;
    virtual CPDialogItemHost* LoadEditField(int index, int type, const std::string& title, CPDialogContainer& container,
                                            const Rect& position) = 0;
    virtual CPDialogItemHost* LoadPasswordField(int index, int type, const std::string& title,
                                                CPDialogContainer& container, const Rect& position) = 0;
    virtual CPDialogItemHost* LoadPopUp(int index, int type, CPDialogContainer& container, const Rect& position) = 0;
    virtual CPDialogItemHost* LoadComboBox(int index, int type, CPDialogContainer& container, const Rect& position) = 0;
    // The bar runs from 0 to `max`.
    virtual CPDialogItemHost* LoadProgressBar(int index, int type, long max, CPDialogContainer& container,
                                              const Rect& position) = 0;
    virtual CPDialogItemHost* LoadTabView(int index, int type, CPDialogContainer& container, const Rect& position) = 0;
    // Appends `page` (made by MakeTabPageView) as a tab titled `title` to the
    // tab view registered under `tabIndex`; the tab's identifier is `index`.
    virtual CPDialogItemHost* LoadTabItem(int index, int type, int tabIndex, CPDialogContainer& page,
                                          const std::string& title, CPDialogContainer& container,
                                          const Rect& position) = 0;
    virtual CPDialogItemHost* LoadList(int index, int type, CPDialogContainer& container, const Rect& position,
                                       bool marks) = 0;
    virtual CPDialogItemHost* LoadUserItem(int index, int type, CPDialogContainer& container, const Rect& position) = 0;
    // `content` (made by MakeBoxContentView) becomes the box's content view:
    // the items placed in it appear inside the box.
    virtual CPDialogItemHost* LoadBox(int index, int type, CPDialogContainer& container, CPDialogContainer& content,
                                      const Rect& position) = 0;

    // Containers. The dialog's content view sits at the window's origin.
    virtual CPDialogContainer& DialogView() = 0;
    // Views made for the loaders, owned by the host from then on. `frame` is
    // the page's or the contents' frame.
    virtual CPDialogContainer& MakeTabPageView(const CPHostRect& frame, const std::string& title) = 0;
    virtual CPDialogContainer& MakeBoxContentView(const CPHostRect& frame) = 0;
    // The content view's frame: top = y, left = x, bottom = height,
    // right = width, truncated.
    Rect Frame();

    // The window. Sizes are the window's own; the origin stays.
    virtual void SetWindowTitle(const std::string& title) = 0;
    virtual std::string WindowTitle() const = 0;
    virtual void SetWindowSize(double width, double height) = 0;
    virtual CPHostRect WindowFrame() const = 0;
    // Screen coordinates, from the top left of the main screen.
    virtual void SetWindowOrigin(double x, double y) = 0;
    virtual void CenterWindow() = 0;
    // The part of the screens where windows may stand.
    virtual CPHostRect WindowsArea() const = 0;
    // Marks the whole content view for redrawing.
    virtual void RefreshDialogView() = 0;
    // An environment of the content view's size to draw with outside a
    // paint, flipped like the view; null when none can be made.
    virtual std::unique_ptr<CPGraphicEnv> MakeGraphicEnv() = 0;

    // Puts the window on screen, in front, as the key window.
    virtual void Show() = 0;
    virtual void BeginModalSession() {}
    virtual void EndModalSession() {}
    // One pass of the modal loop: clears the pass's state (the double click
    // and what the platform side keeps), runs until an event method stops
    // it and answers the stop code; a pass that the platform ended itself
    // (the application's event loop told to exit) answers kCPModalAbort.
    virtual int RunModalSession() = 0;
    // A pass whose code is dropped.
    void RunModal() { RunModalSession(); }
    virtual void Close() = 0;

    // Event methods, sent by the item objects. Each ends the running pass
    // with the sender's item number unless said otherwise; the "modal only"
    // ones do nothing at all while no modal pass runs.
    virtual void ButtonClick(CPDialogItemHost& sender);
    // Modal only; the wrapper first learns the new state.
    virtual void CheckBoxClick(CPDialogItemHost& sender);
    virtual void RadioButtonClick(CPDialogItemHost& sender);
    // Modal only; the wrapper first learns the 1-based entry.
    virtual void PopUpValueChanged(CPDialogItemHost& sender);
    virtual void ComboBoxValueChanged(CPDialogItemHost& sender);
    // Modal only.
    virtual void TabChanged(CPDialogItemHost& sender);
    virtual void ListSelectionChanged(CPDialogItemHost& sender);
    // Sets the double-click flag first.
    virtual void ListDoubleClick(CPDialogItemHost& sender);
    // Gaining the focus makes the sender the active control and ends the
    // pass; losing it clears the active control and ends nothing.
    virtual void EditFieldGetFocus(CPDialogItemHost& sender);
    virtual void PasswordFieldGetFocus(CPDialogItemHost& sender);
    virtual void ComboBoxGetFocus(CPDialogItemHost& sender);
    virtual void EditFieldLostFocus(CPDialogItemHost& sender);
    virtual void PasswordFieldLostFocus(CPDialogItemHost& sender);
    virtual void ComboBoxLostFocus(CPDialogItemHost& sender);
    virtual void EditFieldDidChange(CPDialogItemHost& sender);
    virtual void PasswordFieldDidChange(CPDialogItemHost& sender);
    // Ends the pass with `code`.
    virtual void DidReceiveQuit(short code);
    // End the pass with 2 and 1.
    virtual void DidReceiveEscape();
    virtual void DidReceiveReturn();

    // Key filtering through the active control's wrapper. A key typed into
    // an edit field or a combo box: the wrapper's CharFilter, true without
    // an active control or a wrapper.
    virtual bool EditFieldDidKeyPressed(CPDialogItemHost& item, unsigned char* key, short modifiers);
    virtual bool ComboBoxDidKeyPressed(CPDialogItemHost& item, unsigned char* key, short modifiers);
    // Text about to replace the selection of the active control (typed,
    // pasted or composed): every character goes through the wrapper's
    // CharFilter (modifiers 0), which may change it in place; one refusal
    // refuses the whole insertion. True without an active control or a
    // wrapper, and for an empty replacement.
    virtual bool ShouldChangeText(std::string& text);

    CPDialogItemHost* ActiveControl() const { return mActiveControl; }
    void SetActiveControl(CPDialogItemHost* item) { mActiveControl = item; }
    // Set when a list reports a double click; cleared at each pass's start.
    bool DoubleClick() const { return mDoubleClick; }
    void SetDoubleClick(bool flag) { mDoubleClick = flag; }

protected:
    // The platform side of the modal loop: ends the running pass with
    // `code`, and whether a pass is running.
    virtual void StopModal(int code) = 0;
    virtual bool HasModalWindow() const = 0;
    // Ends every item object; a platform host calls it before it lets its
    // window go.
    void ReleaseDialogItems();

private:
    void TellValue(CPDialogItemHost& sender, int value);

    CPDialog* mDialog;
    std::map<int, std::unique_ptr<CPDialogItemHost>> mItems;
    CPDialogItemHost* mActiveControl = nullptr;
    bool mDoubleClick = false;
};

class CPDialogHostFactory {
public:
    virtual ~CPDialogHostFactory() = default;
    // The window starts hidden, with an empty content view.
    virtual std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) = 0;
};

// Not owned; null removes the factory. Answers the previous one.
CPDialogHostFactory* CPSetDialogHostFactory(CPDialogHostFactory* factory);
// The installed factory; a std::logic_error ("no dialog host installed")
// when there is none.
CPDialogHostFactory& CPGetDialogHostFactory();
