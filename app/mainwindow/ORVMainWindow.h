#pragma once
// A main window of the application: a platform window with a toolbar, a
// left column (the documents column above the displays column) and a right
// side that shows one display at a time, under both a bottom band 21
// pixels high. It is listed with the application container while it lives;
// the one in front is gFrontMainWindow. Several may be open: the class
// counts them and keeps the context of the last one closed.
//
// Every change of the right side goes through SelectDisplay, which builds
// the display of an id through the makers of ORVMainWindowRegistry, keeps
// the state of the display it leaves and gives it back when that display
// is shown again. A display that is replaced leaves the screen at once but
// is deleted only once the window's outermost command returns, or at the
// next idle tick: a display may replace itself from its own command.

#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/ui/CPWindowOwner.h"

#include <memory>
#include <optional>
#include <vector>

class CPContainerView;
class CPSplitView;
class CPWindowBottomView;
class ORVContainer;
class ORVDisplayState;
class ORVMainWindowContainerView;
class ORVMainWindowDisplay;
class ORVMainWindowDisplayView;
class ORVMainWindowDocumentItem;
class ORVMainWindowDocumentsView;
class ORVMainWindowLeftView;
class ORVMainWindowMessageView;
class ORVMainWindowSegmentTopView;
enum class ORVDocumentItemKind;

// One account row of the documents column, kept in row order.
struct ORVMainWindowCompteInfos {
    long row = 0;          // the column's reference of the row
    short compteID = 0;    // the member ID; 0 for an account outside the group
    ORVCompteDocumentInterface* compte = nullptr;  // while it is open; not owned
    short documentID = 0;  // 1001 up for members, 2001 up for other accounts
};

// One entry of the navigation history. The group and the account are
// recorded as they were, never read back.
struct ORVMainWindowHistoric {
    short documentID = 0;
    short displayID = 0;
    ORVUserDocumentInterface* group = nullptr;
    ORVCompteDocumentInterface* compte = nullptr;
};

// Installs, unless one is there, the factory of module windows: windows
// listed with the container that keep their place in their document's
// window positions. The first main window does it.
void ORVInstallWindowFactory();

class ORVMainWindow : public CPWindowOwner, public CPListener, public ORVMainWindowInterface {
public:
    static constexpr CPWindowKind kWindowKind = 1;
    // Resizable (0x2) and closable (0x4); 0x8 is not read by the host.
    static constexpr long kWindowAttributes = 14;
    static constexpr short kHomeDisplay = 1;
    static constexpr short kAboutDisplay = 2;
    static constexpr short kSupportDisplay = 901;
    // The group's list of its accounts, which opens none of them.
    static constexpr short kGroupComptesDisplay = 1001;
    // Document ids of the documents column: home, the recent groups'
    // heading, the last group, the two sample groups, the open group, the
    // heading of the accounts outside the group; recent group n is
    // kRecentGroups + n, member n kFirstMember - 1 + n, other account n
    // kFirstOtherCompte - 1 + n.
    static constexpr short kHomeDocument = 1;
    static constexpr short kRecentHeading = 2;
    static constexpr short kLastGroupDocument = 3;
    static constexpr short kFirstSampleDocument = 4;
    static constexpr short kSecondSampleDocument = 5;
    static constexpr short kGroupDocument = 6;
    static constexpr short kOtherComptesHeading = 7;
    static constexpr short kRecentGroups = 900;
    static constexpr short kFirstMember = 1001;
    static constexpr short kFirstOtherCompte = 2001;
    static constexpr short kBottomBandHeight = 21;
    // Toolbar items the window updates.
    static constexpr long kHistoryControl = 3;
    static constexpr long kLeftViewControl = 11;
    static constexpr long kSubViewControl = 13;

    // Builds and shows the window on its home display, lists it with the
    // container and makes it the front main window. Deleting the main
    // window kills its window.
    ORVMainWindow(ORVContainer& container, CPPlateformWindowOwnerSupervisor& supervisor);
    // Unlists the window and deletes what it owns; it writes nothing (the
    // layout and the shown display's ending go with the accepted close or
    // the program's closing).
    ~ORVMainWindow() override;

    ORVMainWindowDocumentsView* GetDocumentsView() const { return mDocumentsView.get(); }
    ORVMainWindowDisplayView* GetDisplayView() const { return mDisplayView.get(); }
    // The bar under the right side: displays that show a bar of their own
    // in the bottom band build it inside this one.
    CPWindowBottomView* GetBottomView() const { return mRightBottomBar.get(); }
    // Lays the bottom band out again after the left column changed width.
    void VerticalSplitterMoved();
    // Visible: pane 1 of the main split not collapsed.
    void SetLeftViewVisible(bool visible, bool animate);
    bool GetLeftViewVisible();
    // The current display's sub-view; nothing (false) without a display.
    void SplitDisplayView(bool split);
    bool DisplayViewSplitted();

    // Puts the window on a group, document and display: the one the last
    // closed window showed when this is the only window and that group is
    // still current, else the current group, else nothing.
    void SetContext();
    void SetContext(ORVMainWindow& other);
    void SetContext(ORVUserDocumentInterface* group, long documentID, long displayID);
    // Rebuilds the documents column for the group, or empties it for null;
    // `askUser` lets the group ask where a missing member file is. The
    // window listens to the group it shows, once, and to no other.
    virtual void SetUserPreferences(ORVUserDocumentInterface* group, bool askUser);
    // Removes the group's and the other accounts' rows and headings and
    // forgets the account rows.
    void RemoveDocumentItems();
    // Installs the current document item again and shows the current
    // display anew; false without a document item.
    bool ReloadDocumentItem();
    // Switches to that document and display at the next idle tick of the
    // root pane; 0 leaves that part alone. A later request before the tick
    // replaces this one.
    void SetNextDocumentAndDisplay(short documentID, short displayID, bool select);
    // The root pane's tick: the switch asked for, if any.
    void RunNextDocumentAndDisplay();
    // The first account row of that document id; false when none.
    bool GetCompteInfos(short documentID, ORVMainWindowCompteInfos* out) const;
    // The document id of the first row of that member ID.
    bool FindCompteDocumentID(short compteID, short* documentID) const;
    // Keep the rows in step with the open accounts.
    void CompteOpened(ORVCompteDocumentInterface& compte);
    void CompteClosed(ORVCompteDocumentInterface& compte);
    void CompteBroughtToFront(ORVCompteDocumentInterface& compte);
    const std::vector<ORVMainWindowCompteInfos>& GetCompteRows() const { return mComptes; }
    // The help tag of a row of the documents column: a text of its own or
    // the path of its file; false for the group's and the other accounts'
    // headings and for a row whose file is not known.
    bool GetDocumentItemHelp(short documentID, unsigned char* text);
    // An operation of an account with a row changed: the change is kept in
    // the saved state of the account's register while the register is not
    // on screen, for the register to replay when it comes back.
    void OperationAdded(ORVCompteDocumentInterface& compte, unsigned int index, const Operation& operation);
    void OperationModified(ORVCompteDocumentInterface& compte, unsigned int index, const Operation& before,
                           const Operation& after);
    void OperationDeleted(ORVCompteDocumentInterface& compte, unsigned int index, const Operation& operation);

    // The recent group files the documents column lists.
    const CPFileSpecArray& GetRecentUserPrefs() const { return mRecentGroups; }
    // Reveals recent file n (from 1); nothing outside the list.
    void ShowRecentUserPrefs(unsigned int n);
    // Edit the application's recent list, then rebuild the home column.
    void RemoveRecentUserPrefs(unsigned int n);
    void ClearRecentUserPrefs();

    // The navigation history -------------------------------------------------
    void GetState(ORVMainWindowHistoric* out) const;
    // Shows the entry's document and display.
    void SetState(const ORVMainWindowHistoric& entry);
    // Records the current document and display, dropping the entries ahead.
    void AddHistoric();
    // Shows entry `index` (from 1; 0 goes home) without recording it.
    void RestoreHistoric(unsigned int index);
    void RestoreHistoric(const ORVMainWindowHistoric& entry);
    void GoBackward();
    void GoForward();
    unsigned int GetHistoricPosition() const { return mHistoricPosition; }
    const CPArray_T<ORVMainWindowHistoric>& GetHistoric() const { return mHistoric; }
    // Whether accounts opened outside the group get a row; false while bulk
    // work runs on the group.
    bool GetListOtherComptes() const { return mListOtherComptes; }

    // Shows the display of that id; with `force`, rebuilds it even when it
    // is the current one. A selection asked for while one runs is ignored.
    // What a maker throws is reported, and the window keeps its display.
    void SelectDisplay(short displayID, bool force) override;
    // What the window's table of displays says of an id: what it shows
    // (kNothing: no row holds it, so the window builds nothing for it),
    // and the main display id of the segment bar it goes under (0: none).
    enum class DisplaySubject { kNothing, kHome, kGroup, kCompte };
    static DisplaySubject SubjectOf(short displayID);
    static short SegmentFamilyOf(short displayID);
    // Forgets the display, current (its menus uninstalled) or waiting to
    // be deleted after it left the screen; called by a display's
    // destructor.
    void RemoveDisplay(ORVMainWindowDisplay& display);
    // The saved state under those keys, and its 1-based place when asked.
    ORVDisplayState* FindDisplaySate(short documentID, short displayID, long stateRef, unsigned int* index = nullptr);
    // Deletes every saved state whose reference is `stateRef`.
    void RemoveDisplayStates(long stateRef);
    unsigned int GetNbOfDisplayStates() const { return mDisplayStates.GetNumItems(); }
    // The document item rebuilds that family of its entries; nothing
    // without an item.
    void RefreshSubDisplayList(short familyID, short displayID);
    short GetSelectedDisplayItem() const { return mDisplayID; }
    // Expands the entry of that folder in the displays column.
    void ExpandDisplay(short folderID);
    // Deletes the displays (with their containers and bars) that left the
    // screen; the container view's idle tick calls it.
    void DeleteLeftDisplays();
    // The displays of a group that closes, shown or left, while the group
    // still holds what they keep as they end; only one whose own command is
    // running stays until it returns.
    void DeleteDisplaysOf(const ORVUserDocumentInterface& group);
    // Whether `display` left the screen and waits for that deletion.
    bool HoldsLeftDisplay(const ORVMainWindowDisplay& display) const;

    // ORVMainWindowInterface.
    // Makes `id` the selected document and fills the displays column with
    // its item; with `force` even when it is selected already. False only
    // when an account cannot be found or opened.
    bool SelectDocumentItem(short id, bool force, bool selectDisplay) override;
    void GoHome() override;
    void GoAssistance() override;

    // Its own commands (4 close, 970 home, 971 back, 972 forward, 980 and
    // 981 the display's sub-view, 9392 to 9394 the left column, 9903
    // support information), then its display's, then the container's;
    // 1035, unless the display takes it, closes the accounts.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // The last main window takes the program with it: the documents close
    // first (the container asks about any that cannot be written, and
    // writes every window's layout), while the window still shows them.
    // Another writes its own layout. Then the shown display ends and the
    // owner goes, as in the base; what the ending or the layout could not
    // write is kept for the command's report.
    bool CloseAsked() override;
    // Closed by the platform without asking: the layout and the display's
    // ending as above, then the owner goes.
    void WindowClosed() override;
    // The group's documents column height (a group shown), the left
    // column's state and dividers in the global settings, and the window's
    // position: what the next window opens with.
    void StoreLayout() override;
    // The current display's.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    // The group's document, or home without a group; then every open
    // account closes.
    void CloseAllComptes() override;
    // With a display, its menus only; without, the bar loses the menus
    // added to it, and menus 1 and 2 show the window's "Fichier" and
    // "Édition".
    void InstallMenus() override;
    // The display's menus go; nothing without a display.
    void CleanUpMenus() override;
    // The base's, and the window becomes (or stops being) gFrontMainWindow.
    void MovedToFront() override;
    void MovedToBack() override;
    bool IsInFront() override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The display shown and its id (0 before the first selection).
    ORVMainWindowDisplay* GetCurrentDisplay() const { return mCurrentDisplay; }
    short GetDisplayID() const { return mDisplayID; }
    // The selected document of the documents column, 0 for none.
    short GetSelectedDocumentItem() const { return mDocumentID; }
    ORVUserDocumentInterface* GetUserPreferences() const { return mUserPrefs; }
    // The account of the selected document, or null.
    ORVCompteDocumentInterface* GetCompte() const { return mCompte; }
    // Whether an account's "Paramètres du compte" entries are shown open:
    // the last account item leaves it for the next one of the window.
    bool GetSettingsExpanded() const { return mSettingsExpanded; }
    void SetSettingsExpanded(bool expanded) { mSettingsExpanded = expanded; }
    // The same for the group's "Paramètres du groupe", closed at first.
    bool GetGroupSettingsExpanded() const { return mGroupSettingsExpanded; }
    void SetGroupSettingsExpanded(bool expanded) { mGroupSettingsExpanded = expanded; }
    ORVMainWindowDocumentItem* GetDocumentItem() const { return mDocumentItem.get(); }
    ORVContainer& GetContainer() const { return mContainer; }
    int GetWindowIndex() const { return mWindowIndex; }
    ORVMainWindowContainerView* GetContainerView() const { return mContainerView.get(); }
    CPContainerView* GetRightContainer() const { return mRightContainer.get(); }
    CPContainerView* GetDisplayContainer() const { return mDisplayContainer.get(); }
    ORVMainWindowSegmentTopView* GetSegmentBar() const { return mSegmentBar.get(); }
    CPSplitView* GetMainSplit() const { return mMainSplit.get(); }
    CPSplitView* GetLeftSplit() const { return mLeftSplit.get(); }
    CPWindowBottomView* GetLeftBottomBar() const { return mLeftBottomBar.get(); }

    // The message bar above the display: shown with the id of its message,
    // the text and, with a title, a button that runs `command` of
    // `target`; the display container makes room for it. A second message
    // replaces the first. Hiding it clears the id and gives the room back.
    void ShowMessage(short messageID, const unsigned char* text, const unsigned char* buttonTitle,
                     CPCommandHandler* target, unsigned long command);
    void HideMessage();
    short GetMessageID() const { return mMessageID; }
    bool MessageVisible() const { return mMessageBar != nullptr; }
    ORVMainWindowMessageView* GetMessageBar() const { return mMessageBar.get(); }

    // One-shot hand-overs between displays: what is set is given to the
    // first getter that asks, which then answers true; the next one false.
    void SetJustificationTVAInfos(const ORVTVAReportInfos& infos);
    bool GetJustificationTVAInfos(ORVTVAReportInfos* out);
    void SetCurrentID(short id);
    bool GetCurrentID(short* out);
    // The request of an invoice list: the state of the invoices, three
    // flags, two ids, a flag and four numbers, as the list reads them.
    void SetFacturesDetail(EtatFacture etat, bool flag1, bool flag2, bool flag3, short id1, short id2, bool flag4,
                           unsigned short value1, unsigned short value2, unsigned short value3,
                           unsigned short value4);
    bool GetFacturesDetail(EtatFacture* etat, bool* flag1, bool* flag2, bool* flag3, short* id1, short* id2,
                           bool* flag4, unsigned short* value1, unsigned short* value2, unsigned short* value3,
                           unsigned short* value4);

    // Windows alive, and the last index handed out.
    static int sMainWindowCount;
    static int sMainWindowIndex;
    // What the last window closed showed.
    static short sMainWindowDocumentID;
    static short sMainWindowDisplayID;
    static ORVUserDocumentInterface* sMainWindowUserPrefs;

private:
    // The shown display's ending, its failure kept.
    void EndShownDisplay();
    // A display that left the screen, with its container and the bar it
    // leaves (null when kept), deleted in that order.
    struct LeftDisplay {
        std::unique_ptr<ORVMainWindowDisplay> display;
        std::unique_ptr<CPContainerView> container;
        std::unique_ptr<ORVMainWindowSegmentTopView> bar;
    };
    struct Selection;
    // A value handed over once. Nothing is made until it is set: the
    // default of a period report asks the clock and the time zone, which
    // the window's start does not need.
    template <class T>
    struct OneShot {
        std::optional<T> value;
        void Set(const T& given) { value = given; }
        bool Take(T* out)
        {
            if (!value)
                return false;
            *out = *value;
            value.reset();
            return true;
        }
    };
    struct FacturesDetail {
        EtatFacture etat;
        bool flag1, flag2, flag3;
        short id1, id2;
        bool flag4;
        unsigned short value1, value2, value3, value4;
    };

    void BuildToolbar();
    void BuildPanes(short leftWidth, short documentsHeight);
    void SetTitle(const unsigned char* displayName);
    void BuildDisplay(Selection& selection);
    void SaveDisplayState(ORVMainWindowDisplay& display, short documentID, short displayID, long stateRef);
    void SwapPanes(Selection& selection);
    void MarkDisplayEntry(short displayID);
    void UpdateToolbarControls();
    void UpdateHistoricControls();
    // The home document and the home display are selected.
    bool AtHome() const;
    // The document item of a group or an account, through the registry;
    // null when none is registered.
    std::unique_ptr<ORVMainWindowDocumentItem> MakeDocumentItem(ORVDocumentItemKind kind);
    void ListenToGroup(ORVUserDocumentInterface* group);
    void ListenToCompte(ORVCompteDocumentInterface& compte, bool listen);
    void ListenToContainer(unsigned int code, void* data);
    void ListenToCompteMessage(CPBroadcaster& from, unsigned int code, void* data);
    // Moves the display container down and shortens it by the message
    // bar's height, or back.
    void MakeRoomForMessage(bool room);
    void RecordOperationChange(ORVCompteDocumentInterface& compte,
                               std::unique_ptr<CPArray_T<struct ORVMainWindowOpChange>> ORVDisplayState::*list,
                               unsigned int index, const Operation& operation, const Operation* before);
    // Closes the accounts and opens the group of that document id; the
    // group already open is only brought to the front, its accounts kept.
    void LoadGroupOf(short id);
    // The file of the group that document id opens, when it has one.
    bool GetGroupFileOf(short id, CPFileSpec* file) const;
    void ListenToGroupMessage(unsigned int code);
    void Leave(LeftDisplay left);
    // The document item's rows taken out of the displays column.
    void UninstallDocumentItem();
    // Counts the commands the window is inside of; the outermost deletes
    // the displays left meanwhile.
    class Dispatch;

    int mWindowIndex = 0;
    ORVContainer& mContainer;
    ORVUserDocumentInterface* mUserPrefs = nullptr;
    ORVCompteDocumentInterface* mCompte = nullptr;
    CPObjectArray_T<ORVDisplayState> mDisplayStates{5};

    // The panes, deleted in the reverse order of their making.
    std::unique_ptr<ORVMainWindowContainerView> mContainerView;
    std::unique_ptr<CPSplitView> mMainSplit;
    std::unique_ptr<CPWindowBottomView> mLeftBottomBar;
    std::unique_ptr<CPWindowBottomView> mRightBottomBar;
    std::unique_ptr<ORVMainWindowLeftView> mLeftView;
    std::unique_ptr<CPContainerView> mRightContainer;
    std::unique_ptr<CPSplitView> mLeftSplit;
    std::unique_ptr<ORVMainWindowDocumentsView> mDocumentsView;
    std::unique_ptr<ORVMainWindowDisplayView> mDisplayView;
    std::unique_ptr<ORVMainWindowDocumentItem> mDocumentItem;
    std::unique_ptr<CPContainerView> mDisplayContainer;
    std::unique_ptr<ORVMainWindowSegmentTopView> mSegmentBar;
    ORVMainWindowDisplay* mCurrentDisplay = nullptr;  // owned; forgotten by RemoveDisplay

    short mDocumentID = 0;
    short mDisplayID = 0;
    // The documents column's rows.
    std::vector<ORVMainWindowCompteInfos> mComptes;
    short mGroupComptesCount = 0;
    short mOtherComptesCount = 0;
    bool mListOtherComptes = true;
    long mGroupSpace = 0;
    long mGroupHeading = 0;
    long mOthersSpace = 0;
    long mOthersHeading = 0;
    CPFileSpecArray mRecentGroups;
    // The group listened to; null for none.
    CPBroadcaster* mGroupBroadcaster = nullptr;
    // The history.
    CPArray_T<ORVMainWindowHistoric> mHistoric{5};
    unsigned int mHistoricPosition = 0;
    bool mRestoringHistoric = false;
    std::unique_ptr<ORVMainWindowMessageView> mMessageBar;
    bool mSettingsExpanded = true;
    bool mGroupSettingsExpanded = false;
    short mMessageID = 0;
    // Bars hidden, deleted with the displays left: a bar hides itself from
    // its own close box.
    std::vector<std::unique_ptr<ORVMainWindowMessageView>> mHiddenBars;
    OneShot<ORVTVAReportInfos> mTVAInfos;
    OneShot<short> mCurrentID;
    OneShot<FacturesDetail> mFacturesDetail;
    bool mSelectingDisplay = false;
    int mDispatchDepth = 0;
    std::vector<LeftDisplay> mLeftDisplays;
    int mDisplayCommands = 0;  // commands of a display running, which keep the left ones
    std::vector<ORVMainWindowDisplay*> mRunningDisplays;  // the displays whose command runs, innermost last
};
