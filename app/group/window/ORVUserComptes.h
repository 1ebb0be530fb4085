#pragma once
// The accounts list of the open group: one row per member account,
// gathered under caption lines by a classification (none, type, currency,
// owner, bank) and closed by the "Solde global" line, with the currency
// the balances are shown in. It opens, closes, adds, removes, edits and
// reveals member accounts, imports, exports and copies. The rows hold a
// caption and a member id only: what a line shows is computed by the list
// view when it is drawn.

#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPGeometry.h"
#include "framework/persistence/CPFileUtils.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CPMenuControlController;
class ORVUserComptesDisplayView;
class ORVUserComptesHeader;
class ORVUserComptesListView;
class ORVUserComptesBottomView;
class ORVUserComptesHeaderView;
class ORVUserComptesTopView;

// One row: for an account row (id not 0) the caption of its group of
// rows; a caption line has id 0 and its caption; the total line, last,
// has id 0 and no caption.
struct ORVUserComptesItem {
    Str255 caption = {};
    CPResID id = 0;

    bool IsCompte() const { return id != 0; }
    bool IsCaption() const { return id == 0 && caption[0] != 0; }
    bool IsTotal() const { return id == 0 && caption[0] == 0; }
};

// The page of a print: header band, column titles, lines, footer band.
struct ORVUserComptesPrintInfos {
    Rect header{};
    Rect columns{};
    Rect list{};
    Rect footer{};
};

inline constexpr unsigned int kORVUserComptesMessage = 'CPTS';
inline constexpr unsigned int kORVUserComptesTextChanged = 1;

// The accounts window's commands on its members, which its list and its
// menus send alike.
inline constexpr unsigned long kORVUserComptesAddCommand = 2000;
inline constexpr unsigned long kORVUserComptesInfosCommand = 2001;
inline constexpr unsigned long kORVUserComptesShowFileCommand = 2003;
inline constexpr unsigned long kORVUserComptesOpenCommand = 2005;
inline constexpr unsigned long kORVUserComptesCloseCommand = 2006;
inline constexpr unsigned long kORVUserComptesRemoveCommand = 2007;
inline constexpr unsigned long kORVUserComptesSendSoldesCommand = 2025;
inline constexpr unsigned long kORVUserComptesDIVUCommand = 2031;
inline constexpr unsigned long kORVUserComptesRepairCommand = 3032;

class ORVUserComptes : public ORVUserModule {
public:
    static constexpr ModuleGlobal kKind = 2;
    static constexpr short kPrintFormat = 1014;
    static constexpr UserComptesSortOrder kLastSortOrder = 4;

    // Registers itself as the group's accounts list, reads its settings
    // and makes its column header.
    explicit ORVUserComptes(ORVUserPreferences& group);
    // Writes the settings back, then the header (its layout) goes.
    ~ORVUserComptes() override;
    void ModuleEnding() override;

    // The second phase: the window, the header's columns, then the rows
    // in the stored classification.
    virtual void IUserComptes(CPWindow* window);

    UserComptesSortOrder GetSortOrder() const { return mPrefs.sortOrder; }
    // Stores the order, then rebuilds the rows.
    void SetSortOrder(UserComptesSortOrder order) override;

    void Reset() override;
    // The rows, each member's entry read once: sorted, a caption line
    // before each run of one caption, the total line last; one loading
    // bracket, so the list is told once.
    void Preload() override;
    void Reload();
    void PreloadCompte(ORVGroupCompteInterface& compte) override;
    void CompteOpened(ORVGroupCompteInterface& compte) override;
    void CompteClosed(ORVGroupCompteInterface& compte) override;

    // Negative when `a` goes first; the group's own order decides last.
    int CompareComptesItems(const ORVUserComptesItem& a, const ORVUserComptesItem& b) const;

    unsigned int GetDeviseCode() override;
    void SetDeviseCode(unsigned int code) override;
    // The currency chosen in the currency pop-up (0 when none).
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);

    unsigned short GetTextFont() const { return mTextFont; }
    unsigned short GetTextSize() const { return mTextSize; }
    // Each keeps the value, stores it in the header's layout and sends
    // 'CPTS' 1; the size sets the list's line height to size + 5.
    void SetTextFont(unsigned short font);
    void SetTextFont(const unsigned char* name);
    void SetTextSize(unsigned short size);

    // The pop-ups of the display; none here.
    virtual CPMenuControlController* GetDeviseMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetClassementMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetActionsMenuControl() { return nullptr; }
    // Fills the classification pull-down when empty and checks `order`.
    void UpdateClassementPopUp(UserComptesSortOrder order);
    void ClassementPopUpSelection();
    // Fills the actions pull-down when empty; its items are enabled while
    // an account row is selected.
    void UpdateActionsPopUp();
    void ActionsPopUpSelection();

    bool HasCompteSelected();

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return 'eGrp'; }
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;
    // Enter and Return open the selected lines, Backspace and Delete remove
    // them.
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    virtual void DoUserImport();
    virtual void DoUserExport();
    virtual void DoUserCopy();
    virtual void DoUserAddComptes();
    virtual void DoUserRemoveComptes(bool withoutConfirmation);
    virtual void DoUserEditComptes();
    // Each selected account row; a caption line its run of accounts, the
    // total line every account. `flag` is handed to the group's opening.
    virtual void DoUserOpenComptes(bool flag);
    // Closes through the container, so a failed write reaches the user and
    // the account stays open.
    virtual void DoUserCloseComptes();
    virtual void DoUserShowOriginal();

    // The default header and footer bands, the list between them (the
    // list prints its own column titles).
    virtual void UpdatePrintInfos(Rect page, ORVUserComptesPrintInfos* infos);
    void Paginate(Rect page, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

    CPBroadcastArray_T<ORVUserComptesItem>& GetRows() { return mRows; }
    ORVUserComptesHeader& GetHeader() const { return *mHeader; }
    ORVUserComptesListView* GetListView() const { return mListView; }
    void SetListView(ORVUserComptesListView* view) { mListView = view; }
    ORVUserComptesDisplayView* GetDisplayView() const { return mDisplayView; }
    void SetDisplayView(ORVUserComptesDisplayView* view) { mDisplayView = view; }
    // The views of a window of the module's own; none in a main window.
    ORVUserComptesTopView* GetTopView() const { return mTopView; }
    void SetTopView(ORVUserComptesTopView* view) { mTopView = view; }
    ORVUserComptesHeaderView* GetHeaderView() const { return mHeaderView; }
    void SetHeaderView(ORVUserComptesHeaderView* view) { mHeaderView = view; }
    ORVUserComptesBottomView* GetBottomView() const { return mBottomView; }
    void SetBottomView(ORVUserComptesBottomView* view) { mBottomView = view; }
    ORVUserPreferences& GetGroupe() const { return GetUserPrefs(); }

    // A member's file and its open account, resolved when the rows are
    // built and again when the members or their files change; an account
    // is linked as it opens and let go as it starts closing. A drawing
    // reads what is held and never resolves. Null for an id the group does
    // not hold.
    struct Resolved {
        CPFileSpec file;
        bool hasFile = false;
        ORVGroupCompteInterface* open = nullptr;
        // The lock as last checked, and the group password it was checked with.
        bool lockChecked = false;
        bool locked = false;
        std::string checkedWith;
    };
    const Resolved* Resolve(CPResID id);
    // Whether the closed member's amounts stay behind its lock: it has a
    // password, and the group's last password entered is not it. Checked
    // once for each password entered (a check hashes).
    bool IsLocked(CPResID id, const UserCompte& entry);
    // The open account of that member, or null.
    ORVGroupCompteInterface* OpenedCompte(CPResID id);

    // The row at 1-based `row`; a default item outside the rows.
    ORVUserComptesItem GetRow(long row) const;
    // The selected rows (1-based), in order.
    std::vector<long> SelectedRows() const;

protected:
    // The member's position in the group's set, 0 when it holds no such id.
    short PositionOf(CPResID id) const;
    // Opens the member of that id; false when the group cannot.
    void OpenCompteOf(CPResID id, bool flag);

private:
    struct Entry {
        CPResID id = 0;
        short position = 0;
        UserCompte compte;
    };
    unsigned char* CaptionOf(const UserCompte& compte, unsigned char* caption) const;
    int Compare(const Entry& a, const Entry& b) const;
    // Each account row from the selected line on while the walk finds
    // account rows; the row index where it stopped.
    template <class Visit>
    long WalkRun(long from, Visit visit) const;
    void StartListeningToOpenComptes();
    // Resolves every member again; what the resolving changes in the group
    // (an entry following its file's name) only marks the result stale.
    void RefreshResolved();
    // The same at once, unless a drawing or a resolving is under way (then
    // the next question outside a drawing does it).
    void ResolveAgain();
    // No line links that account any more, nor is it listened to.
    void ForgetCompte(ORVGroupCompteInterface& compte);

    std::unique_ptr<ORVUserComptesHeader> mHeader;
    ORVUserComptesListView* mListView = nullptr;        // not owned
    ORVUserComptesDisplayView* mDisplayView = nullptr;  // not owned
    ORVUserComptesTopView* mTopView = nullptr;          // not owned
    ORVUserComptesHeaderView* mHeaderView = nullptr;    // not owned
    ORVUserComptesBottomView* mBottomView = nullptr;    // not owned
    CPBroadcastArray_T<ORVUserComptesItem> mRows{5};
    ORVUserComptesPrefs mPrefs;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
    // The entries of the last rebuild, by member id: read once a rebuild.
    std::vector<Entry> mEntries;
    std::unordered_map<CPResID, Resolved> mResolved;
    bool mResolvedDirty = true;
    bool mResolving = false;
    // The open accounts listened to, by their broadcaster: the sender of a
    // change names the account (the data is what changed).
    std::unordered_map<const CPBroadcaster*, ORVGroupCompteInterface*> mListened;
};
