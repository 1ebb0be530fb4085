#pragma once
// The account's online-reconciliation module (module 1006, type 'eTel'):
// the bank lines downloaded for the account beside the account's operations
// that still wait for reconciliation, and the search that matches a line
// with one operation or a group of them. It owns the column models of its
// two lists and is the owner of the operations list (ORVStdListOwner).
//
// It is abstract: the account's online statements display derives from it
// and supplies the card pop-up and the colour pull-down. The account points
// to the module while it lives (ORVCompte::GetCompteInternet).
//
// 'INTE' messages, sent through the module's broadcaster (ORVModule):
// 1 the panel to show (16-bit: 1 operations, 2 card lines), 2 a new bank
// balance (data: the double), 3 the downloaded-lines font or size changed
// (no data), 5 the card chosen (data: its 16-bit mode id), 6 the colour
// mode changed (data: the ORVCompteInternetPrefs record).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/account/reconciliation/ORVInternetLines.h"
#include "app/displays/ORVStdList.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/persistence/CPSubResourceSet.h"

class CPFileSpec;
class CPWindow;
class ORVCardLineIndex;
class CPListView;
class CPPane;
class CPPopUpButton;
class CPPullDownButton;
class CPSplitView;
class CPStream;
class ORVCompte;
class ORVInternetDataHeader;
class ORVInternetOpHeader;

inline constexpr unsigned int kORVInternetMessage = 'INTE';
enum ORVInternetMessageCode : unsigned int {
    kORVInternetShowPanel = 1,
    kORVInternetSoldeChanged = 2,
    kORVInternetDataFontChanged = 3,
    kORVInternetCarteChanged = 5,
    kORVInternetColorModeChanged = 6,
};

// The account's payment cards (modes of kind 2 or 3).
class ORVCartesResourceSet : public CPSubResourceSet_T<Mode> {
public:
    explicit ORVCartesResourceSet(CPResourceSet_T<Mode>& modes);

    using CPSubResourceSet_T<Mode>::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Mode& mode) override;
};

// The cards with statements of their own.
class ORVCartesSepareesResourceSet : public ORVCartesResourceSet {
public:
    using ORVCartesResourceSet::ORVCartesResourceSet;

    using ORVCartesResourceSet::IsConcerned;
    bool IsConcerned(const unsigned char* name, const Mode& mode) override;
};

class ORVCompteTel : public ORVCompteModule, public ORVStdListOwner {
public:
    static constexpr short kModuleID = 1006;
    static constexpr unsigned int kModuleType = 'eTel';
    // The clock of the group search's time budget.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kSearchBudget{6};

    explicit ORVCompteTel(ORVCompte& compte);
    ~ORVCompteTel() override;

    ORVCompte& GetCompteDocument() const { return *mCompte; }

    // Settings ------------------------------------------------------------------------------------

    // The account's internet settings, the reconciling action on and the
    // deletion after dating off.
    ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* prefs) const;
    void SetPrefs(const ORVCompteInternetPrefs& prefs);
    short GetColorMode() override;
    // Stores the mode with the settings, then ColorChoiceChanged and 'INTE' 6.
    void SetColorMode(ColorMode mode);
    // The balance read on the bank's site; 'INTE' 2.
    virtual void SetSolde(CPDate date, double amount);
    // The card of the card views; with `load` its waiting statements are
    // loaded; 'INTE' 5.
    void SetEncoursCarte(short mode, bool load);

    // The downloaded-lines list's font and size, kept in its column model
    // too; 'INTE' 3.
    unsigned short GetDataTextFont(bool printing) const;
    unsigned short GetDataTextSize(bool printing) const;
    void SetDataTextFont(unsigned short font);
    void SetDataTextFont(const unsigned char* name);
    void SetDataTextSize(unsigned short size);
    // The font of the downloaded-lines list until one is chosen.
    static unsigned short DefaultDataFont();

    // The colour pull-down, when there is one, checks the colour mode's item.
    virtual void ColorChoiceChanged();
    virtual CPPopUpButton* GetCartesPopUpButton() = 0;
    virtual CPPullDownButton* GetColorsPullDownButton() = 0;

    // Life ---------------------------------------------------------------------------------------------

    // Second phase: the window given, or one of the module's own (null);
    // then the operations, the downloaded lines and the statements waiting
    // for the account, the lists' settings and the card chosen.
    virtual void ICompteTel(CPWindow* window);
    // Settles a deferred debit under way, saves the downloaded lines and
    // keeps the lists' sort and divider in the settings and their columns
    // in the account; lines that could not be written are thrown
    // (CPException with the text that says so), for whoever ends the module
    // to tell once; a failed write of the settings reaches the caller too.
    // The module's ending: its destructor and its display's write nothing.
    virtual void Close();
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    // The operations list ----------------------------------------------------------------------------

    // Whether the operation waits in the current view: committed (planned
    // too when they are shown), outside the card view not paid with a card
    // of its own statements, in the card view paid with the chosen card.
    bool IsConcerned(const Operation& op) const;
    void AddOperation(std::uint32_t id, Operation& op) override;
    void ModifyOperation(std::uint32_t id, Operation& old, Operation& changed) override;
    void DeleteOperation(std::uint32_t id, Operation& op) override;
    void Reset() override;
    // Every operation offered, the list sorted once at the end.
    void Preload() override;
    // The operation of the 1-based entry; false when there is none.
    bool GetOpItem(unsigned int position, Operation* op) const;

    void GetClassement(Classement* primary, bool* primaryAscending, Classement* secondary,
                       bool* secondaryAscending) override;
    void SetClassement(Classement primary, bool primaryAscending, Classement secondary,
                       bool secondaryAscending) override;
    CPResourceSet* GetGlobalColumns() override;
    CPResourceSet* GetLocalColumns() override;
    void GetDeviseName(unsigned char* name) override;
    unsigned int GetModuleType() const override { return kModuleType; }

    // Printing ------------------------------------------------------------------------------------------
    //
    // A page holds the default header and footer, then on page 1 the
    // balances strip, the downloaded lines' title row when there is one and
    // the downloaded lines, which paginate themselves. Later pages leave
    // the balances out and give their room to the list. The operations
    // list is not printed.

    // The bands of `page` as page 1 lays them out; a missing pane takes no height.
    void GetPageInfos(const Rect& page, Rect* header, Rect* balances, Rect* titleRow, Rect* list, Rect* footer);
    void Paginate(Rect page, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    // The account's name as the title of the default header.
    virtual void PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& header);
    virtual void PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& footer);

    // The downloaded data ---------------------------------------------------------------------------

    // Rebuilds allLines from the file (made empty when missing); false,
    // with what was read before, when the file cannot be made or read.
    virtual bool ReadData(const CPFileSpec& file);
    virtual bool ReadData(CPStream& stream);
    // Rewrites the file through a new file put in its place, so a failure
    // leaves it as it was; false then, and for a missing file, which is
    // not made. A file that reads back as the lines held (nothing changed
    // them since the last save, or a load only appended lines) is not read
    // nor written.
    virtual bool SaveData(const CPFileSpec& file);
    // Rewrites the stream's content in place; false when it cannot be read
    // or written.
    virtual bool SaveData(CPStream& stream);
    // SaveData(file) before a load: what the file then holds is kept, read,
    // for ReadLoadedData.
    bool SaveDataBeforeLoad(const CPFileSpec& file);
    // For the statement readers: the `length` bytes a load wrote at byte
    // `from` of the data file (its records, after the line end the file
    // lacked), and the lines and balance those records hold, as a reading
    // gives them.
    void DataAppended(std::uint32_t from, std::uint32_t length, ORVInternetDataReading lines);
    // After a load: allLines as ReadData(file) leaves them. When the file
    // holds what the last SaveData left followed by what the load appended,
    // the saved reading and the load's lines are joined and nothing is read
    // again (a last record that had no line end is read again with what
    // follows it); otherwise the file is read.
    bool ReadLoadedData(const CPFileSpec& file);

    // The statement readers (ORVStatementLoader.h) on the module's behalf;
    // they throw when none is installed.
    bool LoadBanqueFile(const CPFileSpec& dataFile, const CPFileSpec& file, bool american, bool ignored, bool askSolde);
    bool LoadInternetData(const CPFileSpec& dataFile, const std::vector<CPComptaReleveItem>& lines);

    // The operation a line becomes; `op` holds the account's defaults.
    virtual void DataToOperation(const ORVInternetDataItem& line, Operation& op);
    // Rebuilds shownLines from allLines for the current view, sorted once.
    virtual void LoadData();
    // Line upkeep. Positions are 1-based: `position` in shownLines, `index`
    // in allLines. Lines are found again by id. None writes the file.
    virtual bool GetDataItem(unsigned int position, ORVInternetDataItem* line);
    // Removes the line from the view: marked in the card views, deleted
    // otherwise. Its index in allLines, 0 when absent.
    virtual unsigned int DeleteData(unsigned int position);
    virtual unsigned int DeleteData(const ORVInternetDataItem& line);
    // Brings a removed line back into the view; its position there, 0 when
    // it was not removed.
    virtual unsigned int UndeleteData(unsigned int index);
    virtual unsigned int ForgetData(unsigned int index, bool state);
    virtual unsigned int ForgetData(const ORVInternetDataItem& line, bool state);
    virtual unsigned int AddData(unsigned int index, bool state);
    virtual unsigned int AddData(const ORVInternetDataItem& line, bool state);
    // Negates the selected lines' amounts, or every shown line's.
    void DoUserSwapDepensesRecettes();
    // Asks for the balance read on the bank's site until a number or a
    // cancel; true when one was stored.
    bool DoUserSetSolde();
    // A statement file chosen by the user, or the import assistant's, loaded
    // into the downloaded data; then the first line to reconcile is selected.
    bool DoUserLoadInternetFile();
    bool DoUserLoadInternetData(const CPFileSpec& file);
    // The statements and the balance waiting for the account in the group's
    // folder of downloaded statements; a statement that loads goes from
    // the folder, one that fails stays and its failure is shown once.
    virtual void LoadDownloadedReleves();

    // Cards and deferred debits ------------------------------------------------------------------------

    // The card chosen for the card views, when it is one of the cards.
    bool GetEncoursCarte(short* id);
    bool GetEncoursCarte(Mode* mode);
    // The first card whose number matches `number`; either out may be null.
    bool GetEncoursCarte(const unsigned char* number, Mode* mode, short* id);
    bool GetEncoursCarteNo(unsigned char* number);
    // Spaces left out, every character but a digit stands for any: a
    // masked number matches a full one with the same visible digits.
    static bool NoCartesAreTheSame(const unsigned char* a, const unsigned char* b);
    // For the readers: whether a new card line is not already held, and,
    // before a card statement (its card's number, or null), the lines it
    // replaces, which the next ReadData drops.
    bool CanLoadEncoursCarte(const ORVInternetDataItem& line);
    void BeforeLoadingEncoursCarte(const unsigned char* number);
    // The three states; each answers whether the state changed.
    virtual bool ShowOperations();
    virtual bool ShowEncours();
    virtual bool ShowDebitDiffere(unsigned int position);
    // The same with the announcements and the selection around them.
    void DoEventShowOperations();
    void DoEventShowEncours();
    void DoEventShowDebitDiffere(unsigned int position);
    void DoUserSwitchEncours();
    void DoUserSwitchDebitDiffere();
    // The card picked in the card pop-up becomes the chosen one.
    void DoSelectEncoursCarte();
    // The card pop-up refilled from the cards, then the shown lines.
    virtual void EncoursCartesChanged();
    // The statements waiting for the chosen card, loaded and then deleted.
    virtual void LoadDownloadedEncours();
    double GetCardTotal() const { return cardTotal; }
    double GetTickedTotal() const { return tickedTotal; }
    // The tick and add actions take the amounts they reconcile off here.
    void SetTickedTotal(double total) { tickedTotal = total; }
    CPDate GetDeferredDate() const { return deferredDate; }

    // Order of the lines: without a module (allLines) by date, then id;
    // with one (shownLines) by the downloaded-lines sort keys, then id.
    static std::int64_t sCompareData(const ORVInternetDataItem& a, const ORVInternetDataItem& b, unsigned int index,
                                     void* module);
    static bool sSearchData(const ORVInternetDataItem& a, const ORVInternetDataItem& b, unsigned int index, void* data);
    // The same orders over the keys of lines read in place.
    static std::int64_t CompareHeldKeys(const ORVInternetLineKeys& a, const ORVInternetLineKeys& b);
    std::int64_t CompareShownKeys(const ORVInternetLineKeys& a, const ORVInternetLineKeys& b) const;

    // Matching ---------------------------------------------------------------------------------------
    //
    // Positions in opList are 1-based; rows are the 0-based rows of the
    // operations list. `position` is where the search starts and, on
    // success, what it found.

    virtual bool FindOperation(const ORVInternetDataItem& line, bool strict, unsigned int* position);
    virtual bool FindOperations(const ORVInternetDataItem& line, bool strict, unsigned int* position,
                                std::vector<long>& rows);
    virtual bool FindFirstValidOperation(unsigned int dataPosition, bool strict, unsigned int* position,
                                         std::vector<long>& rows);
    virtual bool FindNextValidOperation(unsigned int dataPosition, bool strict, unsigned int* position,
                                        std::vector<long>& rows);
    virtual bool FindNextValidData(unsigned int* dataPosition, bool strict, unsigned int* position,
                                   std::vector<long>& rows);
    virtual bool FindNoPiece(const unsigned char* text, unsigned char* number);
    virtual bool FindDate(const unsigned char* text, CPDate* date);
    virtual bool FindDate2(const unsigned char* text, CPDate* date);
    // Selects the first shown line that has a match (strict, then loose)
    // and its operations; beeps when asked and there is none.
    bool DoUserFindFirstValidData(bool beep);
    // Stands in for the steady clock (tests); null puts it back.
    void SetSearchClock(Clock clock);

    // Commands -----------------------------------------------------------------------------------------
    //
    // The menus, the toolbar, the lists and the keys send these ids; the
    // undoable edits post actions (ORVCompteTelActions.h) to the module's
    // action handler.

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // Return and Enter tick (or date), Backspace and Delete delete lines.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    // Both lists call it when their selection changes.
    virtual void UserSelectionChanged();

    void DoUserDeleteData();
    void DoUserAddOperation(bool direct);
    void DoUserDater();
    void DoUserPointer();
    void DoUserPointerWithFrais();
    void DoUserPointerWithAcompte();
    void DoUserPointerWithErreur();
    // Ticks or dates as the settings say; no menu sends it.
    void DoUserValidate();
    // The selected line's label becomes a bank-label rule the user edits.
    void DoUserRemember();
    bool DoEventRemember(const ORVInternetDataItem& line);
    // The searches for the next line to reconcile and its operations.
    bool DoUserFindNextValidData(bool beep);
    bool DoEventFindFirstOperation(unsigned int dataPosition);
    // The selected line's operation, else its addition; true when the
    // addition was asked.
    bool DoUserFindFirstOperation();
    bool DoEventFindNextOperation(unsigned int dataPosition, unsigned int position);
    bool DoUserFindNextOperation();
    void DoUserForget();
    void DoUserAdded();
    void DoUserEditOperation();
    // The import assistant, or the statement file itself with Option.
    void DoUserLoadInternetData();
    void DoUserShowInList();
    virtual void DoUserShowInList(unsigned int operation);
    virtual void DoUserShowLibellesBancaires();
    virtual void DoUserShowInternetPefs();
    void DoUserShowEnclosure();
    void DoUserOpenEnclosure();
    void DoUserOpenNote();
    void DoUserColorsPopUp();
    // The filtering date of the statement readers.
    void DoUserInitLastDate();
    void DoUserLastDateBackOneDay();

    // State -------------------------------------------------------------------------------------------

    CPBroadcastArray_T<ORVStdListData>& GetOpList() { return opList; }
    ORVInternetLines& GetAllLines() { return allLines; }
    ORVInternetLines& GetShownLines() { return shownLines; }
    CPArray_T<int>& GetIdsToDrop() { return idsToDrop; }
    ORVCartesResourceSet& GetCartes() { return cards; }
    ORVCartesSepareesResourceSet& GetCartesSeparees() { return separateCards; }
    ORVInternetOpHeader& GetOpHeader() const { return *opHeader; }
    ORVInternetDataHeader& GetDataHeader() const { return *dataHeader; }
    bool GetEncours() const { return cardView && !deferredDebit; }
    bool GetDebitDiffere() const { return deferredDebit; }
    void GetDataSort(short* key1, bool* ascending1, short* key2, bool* ascending2) const;
    void SetDataSort(short key1, bool ascending1, short key2, bool ascending2);

    // The views store themselves here while they live (not owned); the
    // operations list is in the list owner's slot.
    CPPane* GetBalancesView() const { return balancesView; }
    void SetBalancesView(CPPane* view) { balancesView = view; }
    CPSplitView* GetDivider() const { return divider; }
    void SetDivider(CPSplitView* view) { divider = view; }
    CPPane* GetOpHeaderView() const { return opHeaderView; }
    void SetOpHeaderView(CPPane* view) { opHeaderView = view; }
    CPPane* GetDataHeaderView() const { return dataHeaderView; }
    void SetDataHeaderView(CPPane* view) { dataHeaderView = view; }
    CPListView* GetDataListView() const { return dataListView; }
    void SetDataListView(CPListView* view) { dataListView = view; }
    CPPane* GetDataDisplayView() const { return dataDisplayView; }
    void SetDataDisplayView(CPPane* view) { dataDisplayView = view; }
    CPPane* GetBottomView() const { return bottomView; }
    void SetBottomView(CPPane* view) { bottomView = view; }

    // Its print format and its two lists' columns.
    void AddEndingRecords(std::vector<ResourceWrite>& records) override;

protected:
    void ModuleEnding() override { Close(); }
    // Close's work; true when the downloaded lines could not be written
    // over their file.
    bool SaveForClosing();

    // The card views (card states set them).
    bool cardView = false;
    bool deferredDebit = false;
    double cardTotal = 0;
    double tickedTotal = 0;
    CPDate deferredDate = 0;
    unsigned int debitLineIndex = 0;
    long savedLine = 0;

private:
    class SearchBudget;
    ORVStdListData OperationEntry(std::uint32_t id) const;
    ORVStdListSortContext SortContext() const;
    // Sorts opList at once, each operation read once.
    void SortOpList();
    bool ReadOperation(unsigned int position, Operation* op) const;
    std::chrono::steady_clock::time_point Now() const;
    bool SearchTimeIsUp() const;
    bool FindOperationsByNumber(const ORVInternetDataItem& line, bool strict, unsigned int* position,
                                std::vector<long>& rows);
    bool FindOperationsByCombination(const ORVInternetDataItem& line, unsigned int* position, std::vector<long>& rows);
    bool GetShownLine(unsigned int position, ORVInternetDataItem* line) const;
    // The first selected row of each list, 1-based; 0 when none.
    unsigned int FirstSelectedLine() const;
    unsigned int FirstSelectedOperation() const;
    // Exactly one operation is selected.
    bool OneOperationSelected() const;
    // The selected shown lines, 1-based.
    std::vector<unsigned int> SelectedLines() const;
    void PostAction(std::unique_ptr<class CPAction> action);
    void SetLinesFlag(unsigned int (ORVCompteTel::*change)(const ORVInternetDataItem&, bool),
                      bool ORVInternetDataItem::*flag, bool moveOn);
    void StoreImportDate(short daysBack);
    // The line's position in allLines / shownLines by id; 0 when absent.
    unsigned int FindInAllLines(const ORVInternetDataItem& line) const;
    unsigned int FindInShownLines(const ORVInternetDataItem& line) const;
    unsigned int SetLineFlag(const ORVInternetDataItem& line, bool ORVInternetDataItem::*flag, bool state);
    // Selects the first shown line that has a match, from the start, strict
    // then loose, and its operations.
    bool SelectFirstLineToReconcile();
    void SelectLineAndOperations(unsigned int dataPosition, const std::vector<long>& rows);
    void SelectOperations(const std::vector<long>& rows);
    // The lines shown, in the downloaded-lines order, announced once;
    // their texts are those of `source`.
    void ShowSorted(std::vector<ORVInternetLines::Packed>& lines, const ORVInternetLines& source);
    // The same for the lines of `source` at those places (1-based), which
    // are not copied out first; `source` is not shownLines.
    void ShowSorted(const std::vector<std::uint32_t>& places, const ORVInternetLines& source);
    // Both: the n-th of `count` lines is lineAt(n).
    template <class LineAt>
    void ShowSortedLines(std::size_t count, LineAt lineAt, const ORVInternetLines& source);
    // Whether the lines are shown in the order of their ids alone (no sort
    // column orders them).
    bool ShownById() const;
    // A line's id as a rank above its place: ranks compare as ids do.
    static std::uint64_t RankedId(std::int32_t id, std::uint32_t place)
    {
        return std::uint64_t(std::uint32_t(id) ^ 0x80000000u) << 32 | place;
    }
    // The lines shown by id: each key of `ranked` is RankedId of a line and
    // its place in `source`, from 0, the keys in the order of their places.
    // `ranked` is used up.
    void ShowByIds(std::vector<std::uint64_t>& ranked, const ORVInternetLines& source);
    // The same from the keys of the lines held before the last load (in
    // the order of their places), then the lines that load joined, at
    // those places, shown where shownAt says so; false, showing nothing,
    // when the places are not those of the joined lines as shownAt has them.
    enum : unsigned char { kNotJoined, kJoinedHidden, kJoinedShown };
    bool ShowJoinedByIds(std::vector<std::uint64_t>& ranked, const std::vector<std::uint32_t>& joined,
                         std::vector<unsigned char>& shownAt, const ORVInternetLines& source);
    // The same, the line of place p being lineAt(p).
    template <class LineAt>
    void ShowRanked(std::vector<std::uint64_t>& ranked, LineAt lineAt, const ORVInternetLines& source);
    void BroadcastShowPanel(short panel);
    void BroadcastCommandsChanged();
    void RebuildOpList();
    // Loads the waiting files one by one; a failure is shown once.
    void LoadWaitingFiles(const std::vector<CPFileSpec>& files);
    void ChequeToMode(Operation& op);
    void ApplyBankLabelRules(const ORVInternetDataItem& line, Operation& op);

    // allLines from a reading of the whole file, as ReadData leaves them;
    // `inOrder` when the reading's lines are in date order already.
    void TakeReading(ORVInternetDataReading& reading, bool inOrder = false);
    // What the data file held after the last SaveData, read, and what loads
    // appended since; both go at the next read.
    struct DataState {
        std::uint32_t length = 0;
        ORVInternetDataReading reading;
        // A last record without its line end, which the reading skipped:
        // where it starts and its bytes (none: empty, starting at length).
        std::uint32_t tailStart = 0;
        std::string tail;
        // The reading's lines are allLines as they stood, which are taken
        // at the read while nothing changed them, rather than copied here.
        bool heldAsRead = false;
    };
    std::optional<DataState> mSavedData;
    std::optional<std::uint32_t> mAppendedFrom;
    std::uint32_t mAppended = 0;            // the length of the records appended there since
    ORVInternetDataReading mAppendedLines;  // and what they hold
    bool mAppendedUnknown = false;          // something was appended elsewhere than at their end
    // The length at which the data file reads back as allLines, with no
    // balance record nor deleted line a save would drop: a save then has
    // nothing to write. Any change of allLines forgets it. With `asRead`,
    // allLines are moreover what a reading of the file gives, every line of
    // it and no other, and the file ends with a line end (or is empty).
    // It holds for the amounts' format of the time (the decimals, the
    // decimal sign) alone.
    class SyncWatch : public CPListener {
    public:
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int, void*) override
        {
            if (message == kCPArrayMessage)
                length.reset();
        }
        std::optional<std::uint32_t> length;
        bool asRead = false;
        short decimals = 0;
        unsigned char decimalSign = 0;
    };
    SyncWatch mSync;
    // The places in allLines of the lines the last load joined, in their
    // order, while `known` (allLines has not changed since): their ids grow,
    // and are above those of every other line. Its lists keep their room
    // from one load to the next (a new one would take a fault a page).
    class JoinedWatch : public CPListener {
    public:
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int, void*) override
        {
            if (message == kCPArrayMessage)
                known = false;
        }
        bool known = false;
        std::vector<std::uint32_t> places;
        // For the lines shown: whether the line at each place was joined,
        // and then whether it is shown.
        std::vector<unsigned char> shownAt;
    };
    JoinedWatch mJoined;
    void SetSynced(std::uint32_t length, bool asRead);
    // Whether the file, of that length, is in sync as mSync tells.
    bool IsSynced(std::uint32_t length) const;
    void ForgetDataStates();
    // A reading of the stream into allLines; with `asRewritten`, the
    // stream's length when the lines read are the file's as SetSynced
    // takes them.
    bool ReadDataFrom(CPStream& stream, std::optional<std::uint32_t>* asRewritten);
    bool AnyLineDeleted() const;
    bool SaveDataFile(const CPFileSpec& file, bool keepReading);
    // After a rewrite of the file: each line's id, and each id waiting to
    // be dropped, follows its record to its new place; a deleted line whose
    // record went gets an id no record has, so no later line takes its
    // flags.
    void FollowRewrittenRecords(const ORVInternetRecordMoves& moved);
    // What the file holds once saved, and its reading, for ReadLoadedData.
    void KeepSavedData(const std::string& bytes, ORVInternetDataReading reading);

    // The deferred debit's line as it was when the mode was entered: a
    // statement loaded meanwhile re-reads the lines, which moves them.
    ORVInternetDataItem mDebitLine;
    unsigned int FindDebitLine() const;
    // Made on the first card line checked.
    std::unique_ptr<ORVCardLineIndex> mCardLines;
    // The shown line's operation, or group of them, from `position` on.
    bool FindValidOperationFrom(unsigned int dataPosition, bool strict, unsigned int* position,
                                std::vector<long>& rows);

    ORVCompte* mCompte;  // not owned

    CPBroadcastArray_T<ORVStdListData> opList{64};
    ORVInternetLines allLines{64};
    // Copies of lines of allLines, over their texts.
    ORVInternetLines shownLines{64};
    CPArray_T<int> idsToDrop{5};
    ORVCartesResourceSet cards;
    ORVCartesSepareesResourceSet separateCards;
    unsigned short dataTextFont = 0;
    unsigned short dataTextSize = 12;
    short dataSortKey1 = 0;
    bool dataSortAscending1 = true;
    short dataSortKey2 = 0;
    bool dataSortAscending2 = true;
    Classement opSortKey1 = kClassementDatePointe;
    bool opSortAscending1 = true;
    Classement opSortKey2 = kClassementDatePointe;
    bool opSortAscending2 = true;
    std::unique_ptr<ORVInternetOpHeader> opHeader;
    std::unique_ptr<ORVInternetDataHeader> dataHeader;

    CPPane* balancesView = nullptr;
    CPSplitView* divider = nullptr;
    CPPane* opHeaderView = nullptr;
    CPPane* dataHeaderView = nullptr;
    CPListView* dataListView = nullptr;
    CPPane* dataDisplayView = nullptr;
    CPPane* bottomView = nullptr;

    // While Preload offers the operations: they are appended, then sorted once.
    bool mBulkLoading = false;
    std::vector<std::pair<ORVStdListData, Operation>> mBulk;

    // The waiting operations as the search reads them, made once for as
    // long as the list and the account do not change.
    struct SearchOperation {
        double montant = 0;
        CPDate date = 0;
        OpStatus status = 0;
        CPResID tiers = 0;
        bool hasNumber = false;
        std::string numberKey;            // compared without case and accents
        unsigned int nextSameNumber = 0;  // the next position of the same number; 0 none
    };
    void InvalidateSearch() { mSearchReady = false; }
    void PrepareSearch();
    // The positions from `start` whose amount is within `tolerance` of the
    // line's, in list order.
    std::vector<unsigned int> AmountCandidates(double amount, double tolerance, unsigned int start) const;
    std::vector<SearchOperation> mSearch;  // by position - 1
    std::vector<std::pair<double, unsigned int>> mByAmount;
    bool mSearchReady = false;

    Clock mClock;
    // The deadline of the search under way; none outside a search.
    std::optional<std::chrono::steady_clock::time_point> mDeadline;
};
