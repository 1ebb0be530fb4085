#pragma once
// The register of one account: the module (id 1000) that turns the
// account's operations into ordered register lines (operation, split-line,
// remainder and group-title lines as 10-byte ListDataItem records), with the
// totals of the operations it shows by status and their VAT totals, its
// count of operations and whether every operation of the account is shown.
// It holds the account's register slot from its construction to its
// destruction, and the account's register preferences and group states
// while it lives; it writes both back to the account when it goes.
//
// Lines are kept in the order of the two sort keys of the preferences (the
// date, then the record's data ID, breaking ties), an operation's split
// lines and remainder right after it, a group title right before the
// operation that names its group. Every pane is optional: the enumerations,
// the line readers and the selection helpers read the register's own
// lines, which are exactly what its list view shows; without a list view
// there is no selection.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteCallbacks.h"
#include "app/account/register/ORVCompteLineOrder.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/account/register/ORVCompteListPanes.h"
#include "app/account/register/ORVCompteRegister.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPEncodableArray.h"

class CPFormattedStream;
class CPGraphicEnv;
class CPHandleStream;
class CPImExStructure;
class CPListView;
class CPMenu;
class CPPrintDoc;
class CPPrintPage;
class CPTabCrStream;
class CPMenuControlController;
class CPPane;
class ORVCompte;
class ORVCompteListHeader;

// Set while a file is being converted into an account.
extern bool gConvertingFile;

// One selected line as account data: kind 1 an operation (sousOp 0), kind 2
// a split line.
struct ORVCompteSelectedData {
    unsigned char kind = 0;
    unsigned int op = 0;
    unsigned int sousOp = 0;
};

// What a document made for one register line knows: the account, the
// register and the line's item.
struct ORVCompteListDocContext {
    ORVCompte* compte = nullptr;
    ORVCompteList* list = nullptr;
    ListDataItem item;
};

// The register's messages ('LIST'); the data of 1 to 5 and 8 is the
// preferences record, of 6 the click mode, of 9 the TvaMontant, of 7 none.
inline constexpr unsigned int kORVCompteListMessage = 'LIST';
enum ORVCompteListCode : unsigned int {
    kORVCompteListClassementChanged = 1,
    kORVCompteListSoldesChanged = 2,
    kORVCompteListDisplayChanged = 3,
    kORVCompteListTotauxChanged = 4,
    kORVCompteListPrintChanged = 5,
    kORVCompteListClickModeChanged = 6,
    kORVCompteListSelectionChanged = 7,
    kORVCompteListPointageChanged = 8,
    kORVCompteListTvaChanged = 9,
};

class ORVCompteList : public ORVCompteModule, public ORVCompteOperationView, public ORVCompteRegister {
public:
    static constexpr short kModuleID = 1000;
    static constexpr unsigned int kModuleType = 'eLis';
    static constexpr unsigned int kQuickSearchLength = 32;
    static constexpr unsigned short kDefaultTextSize = 12;

    // Takes the account's register slot and reads its register preferences
    // and group states.
    explicit ORVCompteList(ORVCompte& compte);
    // Hands the shown register's lines over and leaves the slot; it writes
    // and shows nothing (the settings and the alert are the module's
    // ending).
    ~ORVCompteList() override;

    ORVCompte& GetCompte() const override { return *mCompte; }
    unsigned int GetModuleType() const override { return kModuleType; }

    // The second phase: the module's window (a window of its own, named
    // after the account, when none is given), the pull-downs, then a
    // preload.
    virtual void ICompteList(CPWindow* window);

    // Rebuilds the lines from the account, folded and sorted: every
    // operation, the pending quick search, or the selection in force by its
    // mode (1 in the account, 2 in the list, 3 added to the list, 4 taken
    // out of the list). Then the totals by status ('CMOD' 4), the VAT
    // totals ('LIST' 9), the count ('CMOD' 3) and 'CMOD' 2. A selection
    // that cannot be converted changes nothing.
    void Preload() override;
    // No lines, then the module base's reset.
    void Reset() override;

    // Stores the count and broadcasts 'CMOD' 3; every operation is shown
    // exactly when the count is the account's number of operations.
    void SetOperationsNbr(std::uint64_t count) override;
    virtual void SetTvaTotaux(const TvaMontant& totals);
    TvaMontant* GetTvaTotaux(TvaMontant* out) const;

    CPBroadcastArray_T<ListDataItem>& GetLines() override
    {
        MergePendingLines();
        return mLines;
    }
    const CPBroadcastArray_T<ListDataItem>& GetLines() const { return mLines; }
    // Whether every operation of the account is shown.
    bool IsAllShown() const { return mShowAll; }

    // The operation lines in register order; `line` is the 1-based index,
    // an in-out cursor for GetNextOperation. False at the end.
    bool GetFirstOperation(Operation* op, unsigned int* id, unsigned int* line);
    bool GetNextOperation(Operation* op, unsigned int* id, unsigned int* line);
    // The 1-based index of the operation line of that operation (`line`
    // may be null).
    bool FindOperation(unsigned int id, unsigned int* line) override;

    // Line readers (1-based): every out-argument may be null. A group
    // title's expenses and receipts are filled when both are asked for.
    // False outside the lines or for a type other than 1 to 4.
    bool GetLineData(unsigned int line, ListDataItem* item, Operation* op, unsigned int* opId, SousOperation* sousOp,
                     unsigned int* sousOpId, bool* flag, double* expenses, double* receipts);
    // The operation's, the split line's or the remainder's amount, or a
    // group's receipts minus its expenses.
    bool GetLineMontant(unsigned int line, double* amount);
    bool GetLineType(unsigned int line, ListDataType* type);

    // The group's expenses (positive) and receipts; both 0 unless the line
    // is a group title.
    void GetGroupTotaux(unsigned int line, double* expenses, double* receipts);

    // The list view's selection: the number of operation lines selected,
    // and the total of the selected lines (an expanded group's title adds
    // nothing, a collapsed one its whole group).
    std::uint64_t GetUserSelectionNbr();
    ExtMontant GetUserSelectionTotal();
    // Broadcasts 'LIST' 7.
    void UserSelectionChanged();

    // Preferences: the setters write the record and broadcast their 'LIST'
    // code with it; the account receives it through SetPrefs and at
    // destruction.
    ORVCompteListPrefs& GetPrefs() override { return mPrefs; }
    // The settings it shows.
    using ORVCompteModule::GetCurrentPrefs;
    bool GetCurrentPrefs(ORVCompteListPrefs* prefs) override
    {
        *prefs = mPrefs;
        return true;
    }
    void SetPrefs(const ORVCompteListPrefs& prefs);
    void GetClassement(Classement* key1, bool* ascending1, Classement* key2, bool* ascending2) const;
    // Stores the keys and re-sorts the lines, group titles taken out and put
    // back when they are shown; 'LIST' 1.
    void SetClassement(Classement key1, bool ascending1, Classement key2, bool ascending2);
    void SetSoldesDisplay(short mode);
    void SetListDisplay(ColorMode mode);
    void SetTotauxDisplay(bool shown, ListTotauxViewMode mode);
    void SetPrintParams(bool rupture1, bool rupture2, short printFont, short printSize, bool printTotaux);
    // The register's print options first (totals, breaks); once they are
    // confirmed, the print system's paper panel. Without the record
    // dialogs, the paper panel alone.
    void DoUserPageSetup() override;
    void SetReglementInfos(bool keepDate, CPDate date);
    // The statement is cut to 5 characters.
    void SetPointageInfos(bool removeOp, bool keepDate, CPDate date, const unsigned char* releve);

    // The text font and size of the lines; the printing flag is not used.
    unsigned short GetTextFont(bool printing) const { return mTextFont; }
    unsigned short GetTextSize(bool printing) const { return mTextSize; }
    void SetTextFont(unsigned short font);
    void SetTextFont(const unsigned char* name);
    // The list view's lines are 5 points taller than the size.
    void SetTextSize(unsigned short size);

    // The display currency, kept in the preferences and shown in the
    // currency pop-up.
    unsigned int GetDeviseCode() override;
    void SetDeviseCode(unsigned int code) override;
    virtual DeviseCode GetMenuDevise();
    virtual void SetMenuDevise(DeviseCode code);

    // Quick search: a text of at most 32 characters narrows the register to
    // the operations it matches; an empty text shows every operation.
    void SetQuickSearch(const unsigned char* text);
    const unsigned char* GetQuickSearchText() const { return mQuickSearchText; }
    // Fills `lines` with the matching operations, sorted, and their totals;
    // answers the number of lines.
    std::uint64_t QuickSearch(CPBroadcastArray_T<ListDataItem>& lines, const OperationCompareData& data,
                              ExtMontantSet* totals, TvaMontant* tva);
    // The line order: negative when `a` goes before `b`, 0 when equal.
    // `data` is an OperationCompareData.
    static std::int64_t sCompareItems(const ListDataItem& a, const ListDataItem& b, unsigned int index, void* data);
    OperationCompareData GetCompareData() const;

    // Showing everything, or a selection by its mode: the one given, a
    // saved one (nothing when the account has none of that id), or the one
    // the user edits from the last one shown.
    void ShowAll();
    void ShowSelection(const ORVSelectionMask& mask);
    void ShowSelection(short savedSelection);
    void AskSelection();
    // The selection last shown; true when not every operation is shown.
    bool GetSelection(ORVSelectionMask* mask) const;
    using ORVCompteRegister::GetSelection;

    // Finding: selects the first operation line the criteria admit, then
    // the next one after `line` (or from the top); beeps when there is none
    // further, without starting again from the top.
    void Find(const ORVSelectionMask& mask);
    void FindNext(unsigned int line, bool fromStart);
    bool FindDefined() const { return mFindDefined; }

    // The values the selected lines share, and their application through
    // an undoable action.
    void DoApplyRecordAction(const ApplyRecord& record);

    // Click modes: 0 editing, 1 pointing, 2 selection total, 3 selection
    // count, 4 settling; each with its total and its clearing.
    void SetListClickMode(ListClickMode mode);
    ListClickMode GetListClickMode() const { return mPrefs.clickMode; }
    ExtMontant GetListClickTotal();
    void ClearListClickTotal();
    // The count of mode 3 as a whole number, any other total with the
    // group's decimals, to the clipboard as text.
    void CopyListClickTotal();

    // Groups: the title of a group line (empty for other lines) and of a
    // relative date group.
    unsigned char* GetGroupTitle(const ListDataItem& item, unsigned char* text);
    static unsigned char* GetDateGroupTitle(ORVListGroupDateValue value, CPDate date, unsigned char* text);

    // The lines kept while the register's display is left: handed to the
    // account's totals (collapsed groups brought back first), and taken back
    // when it shows again, a line that names no live operation left out with
    // its split and remainder lines. False when nothing was kept.
    virtual bool SaveListContent();
    virtual bool RestoreListContent();
    // The totals by status, the VAT totals and the count of the operations
    // listed (folded groups' included), read from the account in one pass
    // over the lines.
    void RecountTotaux();

    // Line accessors.
    ListDataType GetListItemType(unsigned int line)
    {
        ListDataItem item;
        return GetListItem(line, &item) ? item.type : ListDataType(0);
    }
    void SetListItem(unsigned int line, const ListDataItem& item) { mLines.SetArrayItem(line, item); }
    // While the account loads in bulk, new operations only get their lines.
    void SetBulkLoading(bool loading)
    {
        mBulkLoading = loading;
        if (!loading)
            MergePendingLines();
    }

    // The toolbar's controls and menus, which the hosting display supplies;
    // null here.
    virtual CPMenuControlController* GetDeviseMenuControl() { return nullptr; }
    virtual CPMenu* GetDeviseMenu() { return nullptr; }
    virtual CPMenuControlController* GetSelectionsMenuControl() { return nullptr; }
    virtual CPMenu* GetSelectionsMenu() { return nullptr; }
    virtual CPMenuControlController* GetColorsMenuControl() { return nullptr; }
    virtual CPMenu* GetColorsMenu() { return nullptr; }
    virtual CPMenuControlController* GetNewOpMenuControl() { return nullptr; }
    virtual CPMenu* GetNewOpMenu() { return nullptr; }
    virtual CPMenuControlController* GetNewSousOpMenuControl() { return nullptr; }
    virtual CPMenu* GetNewSousOpMenu() { return nullptr; }
    virtual CPMenuControlController* GetNotesPopUpMenuControl() { return nullptr; }
    virtual CPMenu* GetNotesPopUpMenu() { return nullptr; }
    virtual CPMenuControlController* GetEnclosuresPopUpMenuControl() { return nullptr; }
    virtual CPMenu* GetEnclosuresPopUpMenu() { return nullptr; }
    virtual CPMenuControlController* GetActionsMenuControl() { return nullptr; }
    // Refill the pull-downs from the account's sets, and check the colour
    // mode in force.
    virtual void SelectionsChanged();
    virtual void ColorChoiceChanged();
    virtual void OpPredefiniesChanged();
    virtual void SousOpPredefiniesChanged();
    // The predefined record chosen in the pull-down (its value set back to
    // 0); 0 when none is chosen.
    virtual short GetOpPredefinie();
    virtual short GetSousOpPredefinie();
    // The item chosen; the pull-down's value becomes -1.
    virtual int GetNotesPopUpAction();
    virtual int GetEnclosuresPopUpAction();

    // Makes `panel` the current panel of the balances panel, when there is
    // one.
    void ShowPanel(short panel) override;

    // 'Oper' walks the operation lines in register order.
    bool GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** model) override;

    // The spans of lines a change of one operation replaced, while the
    // change tells every edit of its lines so (its line moved, came or
    // went): a view keeps what it holds of the lines by them rather than
    // build it again. Each change that tells has a number of its own.
    struct LinesReplaced {
        unsigned int first;  // 1-based
        unsigned int count;  // the lines that went
        unsigned int added;  // the lines that came in their place
    };
    bool TellsLineEdits() const { return mTellingEdits; }
    const std::vector<LinesReplaced>& GetLineEdits() const { return mLineEdits; }
    unsigned int GetLineEditsChange() const { return mLineEditsChange; }

    // The panes; each may be null, and each is the host's.
    // The list view is set twice: as the selection's list, and as the
    // printed list (ORVCompteListPanes.h).
    void SetListView(CPListView* view) { mListView = view; }
    CPListView* GetListView() const { return mListView; }
    void SetPageView(ORVCompteListPageView* view) { mPageView = view; }
    ORVCompteListPageView* GetPageView() const { return mPageView; }
    void SetSoldesView(ORVCompteListSoldesPanel* view) { mSoldesView = view; }
    ORVCompteListSoldesPanel* GetSoldesView() const { return mSoldesView; }
    // The panes between the balances panel and the list: the top view, the
    // column header view and one further pane.
    void SetTopView(CPPane* view) { mTopView = view; }
    CPPane* GetTopView() const { return mTopView; }
    void SetHeaderView(CPPane* view) { mHeaderView = view; }
    CPPane* GetHeaderView() const { return mHeaderView; }
    void SetDisplayView(CPPane* view) { mDisplayView = view; }
    CPPane* GetDisplayView() const { return mDisplayView; }
    void SetTotauxView(ORVCompteListTotauxPanel* view) { mTotauxView = view; }
    ORVCompteListTotauxPanel* GetTotauxView() const { return mTotauxView; }
    void SetBottomView(CPPane* view) { mBottomView = view; }
    CPPane* GetBottomView() const { return mBottomView; }
    ORVCompteListHeader& GetHeader() const { return *mHeader; }

    // The change hooks: a new operation gets its line at its sorted place,
    // selected alone; a deleted one loses its lines. Both keep the VAT
    // totals, then the module base the totals, the count and the messages.
    void AddOperation(std::uint32_t id, Operation& op) override;
    void ModifyOperation(std::uint32_t id, Operation& old, Operation& changed) override;
    void DeleteOperation(std::uint32_t id, Operation& op) override;
    // Split lines change only the lines of an operation shown.
    void AddSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp) override;
    void ModifySousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& old,
                             SousOperation& changed) override;
    void DeleteSousOperation(std::uint32_t opID, Operation& op, std::uint32_t id, SousOperation& sousOp) override;

    // Selects the operation's line alone and scrolls to it; when it is not
    // shown, asks whether to show every operation first. False when no line
    // can be selected; the flag is not used.
    bool ShowOperation(unsigned int position, bool flag) override;

    // The lines the payment notices were prepared from; replaced by each
    // preparation.
    void SetReglementLines(const CPArray_T<ListDataItem>& lines);
    const CPArray_T<ListDataItem>& GetReglementLines() const { return mMailLines; }

    // The settled amounts of the settling mode.
    ExtMontant GetReglementTotal() const { return mReglementTotal; }
    void ClearReglementTotal() { mReglementTotal = ExtMontant(); }

    // Commands --------------------------------------------------------------------

    static constexpr unsigned long kCopyCommand = 13;
    static constexpr unsigned long kPasteCommand = 14;
    static constexpr unsigned long kClearCommand = 15;
    static constexpr unsigned long kImportCommand = 500;
    static constexpr unsigned long kExportCommand = 501;
    static constexpr unsigned long kEditCommand = 3000;
    static constexpr unsigned long kPointerCommand = 3015;
    static constexpr unsigned long kReglerCommand = 3016;
    static constexpr unsigned long kAddOperationsCommand = 3100;
    static constexpr unsigned long kAddSousOperationsCommand = 3101;
    static constexpr unsigned long kAddTitresCommand = 3102;
    // The line commands of the operations menu and the line menus.
    static constexpr unsigned long kDuplicateCommand = 3001;
    static constexpr unsigned long kAjustTotalCommand = 3002;
    static constexpr unsigned long kGrouperCommand = 3003;
    static constexpr unsigned long kPredefinirCommand = 3004;
    static constexpr unsigned long kAutomatiserCommand = 3005;
    static constexpr unsigned long kVirementCommand = 3006;
    static constexpr unsigned long kRemiserCommand = 3007;
    static constexpr unsigned long kMasquerSelectionCommand = 3008;
    static constexpr unsigned long kDeployerCommand = 3009;
    static constexpr unsigned long kContracterCommand = 3010;
    static constexpr unsigned long kFindCommand = 3011;
    static constexpr unsigned long kFindNextCommand = 3012;
    static constexpr unsigned long kFindOriginalMontantCommand = 3013;
    static constexpr unsigned long kAcompteCommand = 3014;
    static constexpr unsigned long kShowVirementCommand = 3017;
    static constexpr unsigned long kDocumentCommand = 3018;
    static constexpr unsigned long kExpandGroupCommand = 3019;
    static constexpr unsigned long kCollapseGroupCommand = 3020;
    static constexpr unsigned long kMasquerOthersCommand = 3021;
    static constexpr unsigned long kEchelonnementCommand = 3022;
    // The commands of the display menu, the toolbar and its pop-ups.
    static constexpr unsigned long kShowAllLinesCommand = 3103;
    static constexpr unsigned long kShowCommand = 3104;
    static constexpr unsigned long kSwitchSoldesCommand = 3105;
    static constexpr unsigned long kSwitchTotauxCommand = 3106;
    static constexpr unsigned long kPointageModeCommand = 3107;
    static constexpr unsigned long kHandleEventsCommand = 3108;
    static constexpr unsigned long kAdjustDatesPointeCommand = 3109;
    static constexpr unsigned long kAddPredefinedOperationsCommand = 3110;
    static constexpr unsigned long kAddPredefinedSousOperationsCommand = 3111;
    static constexpr unsigned long kEnclosureActionCommand = 3112;
    static constexpr unsigned long kSetEnclosureCommand = 3113;
    static constexpr unsigned long kShowEnclosureCommand = 3114;
    static constexpr unsigned long kOpenEnclosureCommand = 3115;
    static constexpr unsigned long kRemoveEnclosureCommand = 3116;
    static constexpr unsigned long kNoteActionCommand = 3117;
    static constexpr unsigned long kShowNoteCommand = 3118;
    static constexpr unsigned long kRemoveNoteCommand = 3119;
    static constexpr unsigned long kChequeAnnuleCommand = 3120;
    static constexpr unsigned long kAdjustOpPrevuesCommand = 3121;
    static constexpr unsigned long kReglementModeCommand = 3122;
    static constexpr unsigned long kSwitchGroupsCommand = 3123;
    static constexpr unsigned long kSelectionsPopUpCommand = 3124;
    static constexpr unsigned long kColorsPopUpCommand = 3125;
    static constexpr unsigned long kActionsPopUpCommand = 3126;
    // The toolbar's currency pop-up and its search fields.
    static constexpr unsigned long kDeviseCommand = 9200;
    static constexpr unsigned long kQuickSearchCommand = 9201;
    static constexpr unsigned long kQuickSearchOtherCommand = 9203;

    // Every command of the register's menus, toolbar and line menus; the
    // others are the module base's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // Return and Enter edit, point, settle or add by the click mode and the
    // modifiers; Backspace and Delete clear. True when the key was used.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void DoUserPreferences() override;

    virtual void DoUserEdit();
    virtual void DoUserPasteOperations();
    virtual void DoUserDropFile(const CPFileSpec& file);
    virtual void DoUserDuplicate();
    // Shows the operation in the register of `compte` (asked to show its
    // register first); false when the account has no register.
    virtual bool DoUserShowVirement(ORVCompte& compte, unsigned int opId);
    virtual void DoUserAddOperations(short predefined);
    virtual void DoUserAddTitresOperations();
    virtual void DoUserAddSousOperations(short predefined);
    virtual void DoUserChequeAnnule();
    virtual void DoUserShow();
    virtual void DoUserShowAll();
    virtual void DoUserSwitchSoldes();
    virtual void DoUserSwitchTotaux();
    virtual void DoUserSwitchGroups();
    virtual void DoUserReglement();
    virtual void DoUserPointage();
    virtual void DoUserAdjustDatesPointe();
    virtual void DoUserAdjustOpPrevues();
    virtual void DoUserHandleTodayEvents(bool flag);
    virtual void DoUserHandleEvents();
    virtual void DoUserNoteAction();
    virtual void DoUserShowNote();
    virtual void DoUserRemoveNote();
    virtual void DoUserEnclosureAction();
    virtual void DoUserSetEnclosure();
    virtual void DoUserShowEnclosure();
    virtual void DoUserOpenEnclosure();
    virtual void DoUserRemoveEnclosure();
    virtual void DoUserImport();
    // Imports a file into the account; gConvertingFile is set meanwhile.
    virtual void DoUserImport(const CPFileSpec& file, bool flag);
    virtual void DoUserExport();
    virtual void DoUserImportToCompta();
    virtual void DoUserExportToCompta();
    // Each selected operation line, then (unless `operationsOnly`) each
    // selected split line, in selection order: kind 1 (operation, 0) or 2
    // (operation, split line).
    virtual void SelectionToCompteAction(std::vector<ORVCompteSelectedData>& data, bool operationsOnly);

    // The export operations, each replaceable by a derived display: the
    // columns given or every column with their names; into a text file made
    // anew or a record stream. A failed file write is thrown and leaves an
    // existing file as it was.
    virtual void DoEventExportText(const CPImExStructure& columns, const CPFileSpec& file);
    virtual void DoEventExportText(const CPImExStructure& columns, CPFormattedStream& stream);
    virtual void DoEventExportText(const CPFileSpec& file);
    virtual void DoEventExportText(CPFormattedStream& stream);
    // The register's QIF export writes an empty text file.
    virtual void DoEventExportQif(const CPFileSpec& file);
    virtual void DoEventExportQif(CPTabCrStream& stream);

    void DoUserDropText(CPHandleStream& text);
    void DoUserCopySelection();
    // The selected operations as records (and their split lines when the
    // columns hold the split-line count); no name record.
    void SelectionToStream(const CPImExStructure& columns, CPFormattedStream& stream);
    // The same for the operation lines among the 0-based `rows`, in order.
    void LinesToStream(const std::vector<long>& rows, const CPImExStructure& columns, CPFormattedStream& stream);
    // The same onto the clipboard as text.
    void DoEventCopySelection(const CPImExStructure& columns);
    // The previous click mode, kept while pointing or settling.
    ListClickMode GetPreviousClickMode() const { return mPreviousClickMode; }

    // Messages, variables, printing ---------------------------------------------

    // 'CPTE' 5, 20 and 21 of the account, 'RSRC' of its selections and
    // predefined sets; then the module base's.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;
    // A variable of a document made for a register line (`data` is an
    // ORVCompteListDocContext); names it does not know go to the account's.
    static bool sCompteDocVariables(unsigned char* name, unsigned char* value, void* data, unsigned long size);

    void UpdatePrintInfos(Rect page, ListPrintInfos* infos);
    // Cuts the shown lines into pages: the first page 1, the last one (0 when
    // nothing prints) in `last`, the flag false; the framework reads them as
    // one page across and `last` pages down. Always ends.
    void Paginate(Rect page, short* first, short* last, bool* flag) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    const std::vector<ListPageInfos>& GetPages() const { return mPages; }
    // Closing the register's window deletes the account instead (which
    // closes the register); false.
    bool CloseAsked() override;

    // ORVCompteRegister ---------------------------------------------------------

    void GetSelection(CPArray_T<std::int64_t>& positions) override;
    void GetInvertedSelection(CPArray_T<std::int64_t>& positions) override;
    void SelectAllLines(bool select) override;
    void SelectLine(std::int64_t position, bool select) override;
    void AddReglement(double amount) override;
    void Hide(unsigned int opPosition) override;
    bool GetApplyRecord(const CPArray_T<ListDataItem>& lines, ApplyRecord* record) override;
    bool CheckForTeletransmission(const CPArray_T<ListDataItem>& lines, std::uint8_t kind, bool alert) override;
    bool GenerateVirementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                               const unsigned char* reference, CPDate date) override;
    bool GeneratePrelevementsFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                                  const unsigned char* reference, CPDate date, std::uint8_t sequence) override;
    bool GenerateLCRFile(const CPFileSpec& file, const CPArray_T<ListDataItem>& lines, const unsigned char* reference,
                         CPDate date, CPDate dueDate) override;
    bool DisplaySendReglementsEmailsDialog(const CPArray_T<ListDataItem>& lines) override;
    bool GetRemiseFileSpec(CPFileSpec* model) override;
    void SelectOneLine(std::int64_t position) override;
    void ShowSelection() override;
    void Show(unsigned int opPosition, bool unfold) override;
    bool FindGroup(unsigned int group, unsigned int* line) override;
    void ExtendOperation(unsigned int line, bool unfold) override;
    void ExtendOperations(bool unfold) override;
    bool CollapseGroup(unsigned int line, bool remember) override;
    bool ExpandGroup(unsigned int line, bool remember) override;
    bool ShowGroups(bool show) override;
    void SetUserSelection(const CPArray_T<ListDataItem>& items) override;
    bool GetFirstSelectedLine(std::int64_t* index) override;
    bool GetListItem(unsigned int line, ListDataItem* item) override;
    // Its print format and its columns.
    void AddEndingRecords(std::vector<ResourceWrite>& records) override;

protected:
    // The closing alert the account's balances call for, once.
    void ModuleEndingWarnings() override;
    // The preferences, group states and columns written to the account; a
    // failed write reaches the caller.
    void ModuleEnding() override;
    // The selection of a mask, in `encoding` (the caller's); false when the
    // mask cannot be converted.
    virtual bool ConvertSelection(const ORVSelectionMask& mask, Handle* selection, const CPDataEncoding& encoding);
    // Puts the group titles in along the first key, the lines of groups
    // remembered collapsed going to the store; or takes them out, the stored
    // lines back in place.
    virtual void InsertGroups();
    virtual void RemoveGroups();

    // Opens a document made for register lines in its application.
    virtual void OpenMadeDocument(const CPFileSpec& file);
    virtual void PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                             const ListPrintInfos& infos);
    virtual void PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                             const ListPrintInfos& infos);
    virtual void PrintTotauxPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                                 const ListPrintInfos& infos);
    virtual void PrintListPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect, short index,
                               const ListPrintInfos& infos);

private:
    // Posts a register action; nothing without an installed maker.
    void PostListAction(ORVCompteListActionKind kind);
    void Post(std::unique_ptr<CPAction> action);
    // The command state of the commands of this register.
    bool GetListCommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoListCommand(unsigned long command);
    void DoUserDocument();
    void DoUserShowVirement();
    // The selection-mask dialog over the account, titled by the string.
    bool EditSelectionMask(ORVSelectionMask* mask, short titleList, short titleIndex);
    void DoUserFind();
    void DoUserFindNext();
    void DoUserSelectionsPopUp();
    void DoUserColorsPopUp();
    void DoUserActionsPopUp();
    void SwitchClickMode(ListClickMode mode);
    // Moves the panes between the balances panel and the list by `dv`.
    void MovePanesUnderSoldes(short dv);
    // Adds an operation to the totals by status (a receipt above 0) and to
    // the VAT totals.
    static void AddToTotals(const Operation& op, ExtMontantSet* totals, TvaMontant* tva);
    // The lines of a selection in force; false when the mask cannot be
    // converted.
    bool LoadSelection(ExtMontantSet* totals, TvaMontant* tva, std::uint64_t* count);
    void BroadcastPrefs(ORVCompteListCode code);
    // The record at `value` - 2 of a pull-down of predefined records.
    short GetPredefinie(CPMenuControlController* control, CPResourceSet& set);
    void FillPredefinies(CPMenu* menu, CPResourceSet& set);
    // The list view's selected rows (0-based), in order.
    void SelectedRows(std::vector<long>& rows) const;
    // The operation line at or above `line`; 0 when none.
    unsigned int OperationLineAtOrAbove(unsigned int line) const;
    // The split and remainder lines of an unfolded operation.
    void AppendSplitLines(unsigned int opId, std::vector<ListDataItem>& out);
    // The place of a collapsed group's title in the store of collapsed
    // lines, and of its last line.
    bool FindStoredGroup(const ListDataItem& title, unsigned int* stored, unsigned int* last) const;
    // Replaces the `removed` lines after line `after` with `inserted`,
    // moving the lines that follow once.
    void SpliceLines(unsigned int after, unsigned int removed, const std::vector<ListDataItem>& inserted);
    // The value read from a pop-up of actions, set back to -1.
    static int TakePopUpAction(CPMenuControlController* control);
    // Records the state of the group whose title is at `line`, or that
    // state, unless it could never be found again.
    void RecordGroupState(unsigned int line, bool extended);
    void RecordGroupState(const ORVCompteListGroupPref& state);
    // The list view's selected lines, to give back after the lines moved.
    void KeepSelection(CPArray_T<ListDataItem>& selected);
    void ExpandGroupsBeforeSave();
    // Puts the lines of the store back after their titles, in one pass;
    // the titles stay or go. The lines it would make, without making them.
    void BringBackStoredLines(bool keepTitles);
    std::vector<ListDataItem> LinesWithStoredLines(bool keepTitles) const;
    // The shown register's lines handed to the totals as it goes.
    void HandLinesOver();
    void WarnOfClosingBalances();
    // The states of the titles among the lines, each from the operation
    // after it.
    void RecordKeptGroupStates();
    void RestoreGroups();
    // Restored lines with operations they left out: all sorted again, the
    // titles made again with their kept states.
    void MergeUnlistedOperations(const std::vector<std::pair<OpRefnum, Operation>>& unlisted);
    // Folds the operation line at or above `line` and, with `unfold`,
    // unfolds it again; answers whether it was unfolded.
    bool FoldOrUnfold(unsigned int line, bool unfold);
    unsigned int FindLine(ListDataType type, std::uint32_t opId, std::uint32_t sousOpId) const;
    // Adds (1) or takes out (-1) an operation's VAT amounts.
    void AddTva(const Operation& op, double sign);
    void InsertSorted(const ListDataItem& line);
    // A change of one operation: its lines move to their new place in one
    // move of the lines between and, with the titles shown, only the titles
    // of the groups it leaves and joins change, with their totals. Without
    // `old` a new operation's line goes in, without `changed` a deleted
    // one's lines go, the same way. False, with nothing changed, when its
    // line is not where its old record sorts it (or a new one's is there
    // already), or the change would split or join groups or reaches a
    // collapsed group: the caller takes the lines out and puts them back,
    // the titles made again. `line` answers the operation's new line (for
    // a deletion, the line that took its place).
    bool MoveOperationLine(std::uint32_t id, const Operation* old, const Operation* changed, bool* unfolded,
                           unsigned int* line);
    // Every title's totals made again in one pass over the lines; dropped
    // when the titles go.
    void KeepGroupTotaux();
    void ForgetGroupTotaux();
    // Replaces `count` lines from `first` with `with`, moving the lines
    // after them once.
    void ReplaceLines(unsigned int first, unsigned int count, const std::vector<ListDataItem>& with);
    // Lines added while the account loads in bulk, merged into the sorted
    // lines at once when it ends or before anything reads the lines.
    void MergePendingLines();
    // The operations given split lines in bulk, unfolded in one pass.
    void UnfoldPendingOperations();
    void SelectOperationAlone(std::uint32_t id);

    // Tells the edits of the lines while it lives, until Stop: the change
    // then edits the lines in a way ReplaceLines does not tell.
    class TellingEdits {
    public:
        explicit TellingEdits(ORVCompteList& list);
        ~TellingEdits();
        TellingEdits(const TellingEdits&) = delete;
        TellingEdits& operator=(const TellingEdits&) = delete;
        void Stop();

    private:
        ORVCompteList& mList;
    };

    ORVCompte* mCompte;  // the owner
    CPBroadcastArray_T<ListDataItem> mLines{5};
    bool mTellingEdits = false;
    std::vector<LinesReplaced> mLineEdits;
    unsigned int mLineEditsChange = 0;
    bool mBulkLoading = false;
    std::vector<ListDataItem> mPendingLines;
    // Operations given split lines while the account loads in bulk: laid
    // out once, unfolded, when the lines are merged.
    std::unordered_set<std::uint32_t> mPendingUnfolds;
    // Each title's expenses and receipts, by the title's operation, kept
    // while mGroupTotauxKept.
    std::unordered_map<OpRefnum, ExtMontant> mGroupTotaux;
    bool mGroupTotauxKept = false;
    // The day the titles were made on, by a date key (-1: none): that day
    // the groups are spans of dates, and a line's title is found from them.
    long mTitlesDay = -1;
    // The title of the group that holds the lines up to `last`, the line
    // `itemAt` gives at a place and `op` in the group; 0 for none. By the
    // group of each line's operation when the titles follow them,
    // walking back otherwise; `moving` reads as `movingRecord`.
    template <class ItemAt>
    unsigned int TitleBefore(unsigned int last, ItemAt&& itemAt, const Operation& op, std::uint32_t moving,
                             const Operation* movingRecord, CPDate today);
    std::int64_t mSavedScrollPosition = 0;
    bool mSavedShowGroups = false;
    CPArray_T<ListDataItem> mCollapsedLines{5};
    CPEncodableArray_T<ORVCompteListGroupPref> mGroupPrefs{5};
    bool mShowAll = true;
    ORVSelectionMask mSelectionMask;
    short mSelectionMode = 1;
    bool mQuickSearchPending = false;
    unsigned char mQuickSearchText[kQuickSearchLength + 1] = {0};
    ORVSelectionMask mFindMask;
    bool mFindDefined = false;
    TvaMontant mTvaTotaux;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = kDefaultTextSize;
    ListClickMode mPreviousClickMode = 0;
    ExtMontant mReglementTotal;
    ORVCompteListSoldesPanel* mSoldesView = nullptr;
    CPPane* mTopView = nullptr;
    CPListView* mListView = nullptr;
    ORVCompteListPageView* mPageView = nullptr;
    std::unique_ptr<ORVCompteListHeader> mHeader;
    CPPane* mHeaderView = nullptr;
    CPPane* mDisplayView = nullptr;
    ORVCompteListTotauxPanel* mTotauxView = nullptr;
    CPPane* mBottomView = nullptr;
    ORVCompteListPrefs mPrefs;
    CPArray_T<ListDataItem> mMailLines{5};
    std::vector<ListPageInfos> mPages;
};

// The label of a remainder line: "Complément".
void ORVGetRemainderLabel(unsigned char* text);
