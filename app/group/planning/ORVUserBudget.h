#pragma once
// The group's budget ("Budget"): one row per budget item of the group, one
// column per month of a period, then Total and, on request, Moyenne; below
// them the Total and Cumul rows. Each cell shows one to three lines by the
// display mode:
//
//   mode 1  Réalisé, Budgété, Ecart (realised less budgeted)
//   mode 2  the amount
//   mode 3  expenses, receipts
//   mode 4  planned, committed, reconciled
//   mode 5  the period, the same months one year earlier
//   mode 6  the period, one and two years earlier
//
// The realised amounts are the group totals engine's by budget item; the
// budgeted amounts are kept in the budget items' month arrays, and a cell's
// formula and note id in the budget extras. Budgeted amounts change only
// through the undoable actions of ORVBudgetActions.h.
//
// Life: its display builds it registered, builds the edit field and the
// table view, sets the view (SetTableView), then calls IUserBudget and
// SelectionChanged. The controls (the currency and notes pop-ups) are the
// display's.

#include <memory>

#include "app/displays/ORVPeriodSheet.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/ui/CPTextControls.h"

class ORVTotaux;
class ORVUserPreferences;
class ORVUserBudgetTable;
class ORVUserBudgetTextField;
class ORVUserPostesExtraSet;
class ORVUserPostesSet;

inline constexpr ModuleGlobal kORVUserBudgetKind = 8;
inline constexpr short kORVUserBudgetPrintFormat = 1010;
// The kind of the budget cells' small notes.
inline constexpr std::uint32_t kORVBudgetNoteKind = 'budg';

enum : short {
    kBudgetModeBudget = 1,
    kBudgetModeMontants,
    kBudgetModeRecettesDepenses,
    kBudgetModeStatuts,
    kBudgetModePeriodesN1,
    kBudgetModePeriodesN2,
};

enum : unsigned long {
    kBudgetCopyCommand = 13,
    kBudgetPasteCommand = 14,
    kBudgetClearCommand = 15,
    kBudgetWindowCommand = 2016,
    kBudgetFunctionsCommand = 3700,
    kBudgetValidateCommand = 3701,
    kBudgetCancelCommand = 3702,
    kBudgetModeCommand = 3703,
    kBudgetApplyFormulaCommand = 3704,
    kBudgetCopyLeftCommand = 3705,
    kBudgetCopyMaxLeftCommand = 3706,
    kBudgetCopyRightCommand = 3707,
    kBudgetCopyMaxRightCommand = 3708,
    kBudgetPostesCommand = 3709,
    kBudgetNoteActionCommand = 3711,
    kBudgetOpenNoteCommand = 3712,
    kBudgetRemoveNoteCommand = 3713,
};

// The longest formula a cell keeps (its extra's 64-byte field).
inline constexpr int kBudgetFormulaMaxLength = 63;

// The lines per cell of a budget mode: 3 for modes 1, 4 and 6, 2 for modes
// 3 and 5, 1 otherwise.
short ORVBudgetLinesOfMode(short mode);
// The key of a cell's note: year × 128 + month.
inline std::uint32_t ORVBudgetNoteKey(unsigned short month, unsigned short year)
{
    return static_cast<std::uint32_t>(year) * 128u + month;
}

class ORVUserBudgetColumns : public ORVPeriodColumns {
public:
    using ORVPeriodColumns::ORVPeriodColumns;

protected:
    // Total (bold), then Moyenne (plain) while the average is shown.
    int GetNbOfComputedColumns() override;
    unsigned char* GetComputedColumnName(int extra, unsigned char* name, unsigned char* face) override;
};

// The budget items of the group in their order, then Total and Cumul.
class ORVUserBudgetRows : public CPResourceTableHeader {
public:
    ORVUserBudgetRows(CPTable& table, CPResourceSet& postes) : CPResourceTableHeader(table, postes, true) {}

    bool HasTotalHeader() override { return true; }
    bool HasCumulHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }
};

class ORVUserBudget : public ORVPeriodSheet_T<ORVUserModule, ORVUserBudgetPrefs, ORVPeriodModule> {
    using Sheet = ORVPeriodSheet_T<ORVUserModule, ORVUserBudgetPrefs, ORVPeriodModule>;

public:
    ORVUserBudget(ORVUserPreferences& group, bool registered);
    // Closes the budget's note windows; when registered, the slot cleared.
    ~ORVUserBudget() override;
    // When registered: the live period into the record, the record into
    // the group.
    void ModuleEnding() override;
    ORVUserBudget(const ORVUserBudget&) = delete;
    ORVUserBudget& operator=(const ORVUserBudget&) = delete;

    // Binds the window (null: one of the module's own, titled, placed and
    // shown) and applies the stored display mode. The group's totals by
    // budget item are switched on.
    virtual void IUserBudget(CPWindow* window);

    void SetDisplayMode(short mode) override;
    void SetTableView(CPTableView* view) override;
    // The average column (command 9107).
    void SetShowAverage(bool show);
    bool GetShowAverage() const { return mPrefs.showObjectifs != 0; }
    bool GetFrameFlag() const override { return GetShowAverage(); }
    void SetFrameFlag(bool on) override { SetShowAverage(on); }

    void SetTextField(ORVUserBudgetTextField* field) { mTextField = field; }
    ORVUserBudgetTextField* GetTextField() const { return mTextField; }
    // The edit field took or left the focus, or its text changed: 'CMDN' 1,
    // so that the formula bar's buttons ask their states again.
    void EditFieldChanged();
    // The notes pop-up, the display's; none by default.
    virtual CPMenuControlController* GetNotesPopUpMenuControl() { return nullptr; }
    // The pop-up's value (1 open the note, 2 remove it), the pop-up then
    // reset to no item.
    virtual short GetNotesPopUpAction();
    // The group settings on their budget-items pane; the display shows its
    // budget items list instead.
    virtual void DoCmdPostes();

    // The edit field shows the formula of the last selected cell, else the
    // selected cells' common budgeted amount, else nothing.
    void SelectionChanged() override;
    // Backspace and Delete are consumed and clear nothing ("Effacer"
    // clears the chosen cells); other keys go on.
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    // The month, year and budget item of a table cell, the period moved by
    // `yearOffset` years: false past the months or below the Total row;
    // budget item 0 for the Total row.
    bool CellToData(const CPCell& cell, short yearOffset, unsigned short* month, unsigned short* year, short* item);
    // The table cell of a view position (column, row), by the view's
    // orientation.
    CPCell ViewToCell(int viewColumn, int viewRow);

    // The realised amount of a cell: its totals summed over the shown
    // statuses.
    double GetRealise(short item, unsigned short month, unsigned short year);

    void DoCmdCopy();
    void DoCmdPaste();
    void DoCmdClear();
    void DoCmdChooseFunction();
    void DoCmdValidate();
    void DoCmdCancel();
    void DoCmdApplyFormula();
    void DoCmdCopyLeft() { PostCopy(true, false); }
    void DoCmdCopyMaxLeft() { PostCopy(true, true); }
    void DoCmdCopyRight() { PostCopy(false, false); }
    void DoCmdCopyMaxRight() { PostCopy(false, true); }
    void DoCmdNoteAction();
    void DoCmdOpenNote();
    void DoCmdRemoveNote();
    // Posts an apply action of `formula`; a formula longer than a cell
    // keeps is refused with a message before any cell changes.
    bool ApplyFormula(const unsigned char* formula);

    // The per-cell function of the apply action: `data` is its
    // ORVBudgetApplyFormulaData; false stops at a formula error.
    static bool sApplyFormulaToSelection(void* data, CPTableHeader& header, short first, short second, short line);

    ORVUserBudgetTable& GetTable() const { return *mTable; }
    CPTableTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserBudgetColumns& GetColumns() const { return *mColumns; }
    ORVUserBudgetRows& GetRows() const { return *mRows; }
    ORVUserPostesSet& GetPostes() const { return *mPostes; }
    ORVUserPostesExtraSet& GetPostesExtra() const { return *mExtras; }
    ORVTotaux* GetTotaux() const;

    unsigned int GetModuleType() const override { return 'eBud'; }
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    // The extras' changes refresh the front view, for the note marks.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;
    // While held (an action writing many cells' extras), those refreshes
    // wait and the front view is refreshed once when the last hold ends.
    void HoldRefreshes(bool hold);

protected:
    bool GetModuleCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoModuleCommand(unsigned long command) override;

private:
    void PostCopy(bool left, bool toTheEnd);
    // The one selected cell (a selection of cells of one item) as data.
    bool GetSingleCell(unsigned short* month, unsigned short* year, short* item, int* column);
    bool EditFieldHasFocus();

    ORVUserPostesSet* mPostes;       // not owned
    ORVUserPostesExtraSet* mExtras;  // not owned
    std::unique_ptr<ORVUserBudgetTable> mTable;
    std::unique_ptr<CPTableTopLeft> mTopLeft;
    std::unique_ptr<ORVUserBudgetColumns> mColumns;
    std::unique_ptr<ORVUserBudgetRows> mRows;
    ORVUserBudgetTextField* mTextField = nullptr;  // not owned
    bool mRegistered;
    int mRefreshHolds = 0;
    bool mRefreshWaiting = false;
};

// Reads the realised amounts of the engine by budget item, the budgeted
// amounts of the items' months, styles the lines by mode and opens the
// detail behind a cell.
class ORVUserBudgetTable : public ORVPeriodTable {
public:
    // Listens to the group, the module and the group's totals.
    ORVUserBudgetTable(ORVUserPreferences& group, ORVUserBudget& module);
    ~ORVUserBudgetTable() override;

    void GetNumContext(short* decimals, bool* thousands) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    bool HasSmallNote(int column, int row) override;
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    std::unique_ptr<CPCellViewer> OpenCell(int column, int row, short line, bool flag) override;
    // 'TOTO' 1 empties the cells; 'TOTO' 2, 3, 5 and 'MODU' 1, 2 of the
    // module make them stale.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    void SetupCellStyle(short line, double value, RGBColor* color, unsigned char* face, CPHJustif* justif) override;

protected:
    void GetColor(short id, RGBColor* color) override;
    bool IsBoldColumn(int column) override;

private:
    ORVUserPreferences* mGroup;  // not owned
    ORVUserBudget* mBudget;      // not owned
    ORVTotaux* mTotaux;          // not owned
    ORVPeriodRow mRow;           // realised: N, N-1, N-2
    std::vector<double> mBudgetMonths;
    double mBudgetTotal = 0;
};

// The formula bar's field: Return validates its text. Its focus and its
// text, the user's or the program's, decide what the bar's buttons offer:
// each of their changes tells the module.
class ORVUserBudgetTextField : public CPTextField {
public:
    ORVUserBudgetTextField(ORVUserBudget& module, CPCommandHandler* handler, CPBroadcaster* broadcaster,
                           unsigned long command, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                           long left, long top, long width, long height, long resizing, unsigned char* text,
                           bool selectAll, short maxLength, bool flag, CPControlStyle style);
    ~ORVUserBudgetTextField() override;

    bool HandleTextValidation() override;
    void HandleBecomeKeyResponder() override;
    void HandleResignKeyResponder() override;
    void HandleBeginEditing() override;
    bool HandleTextChanged(unsigned char* text) override;
    void HandleEndEditing(unsigned char* text) override;
    using CPTextField::InsertText;
    void InsertText(unsigned char* text) override;
    void SetText(unsigned char* text, short maxLength, bool selectAll) override;
    // Its command (3701, what Return does) is offered only while the field
    // holds the focus, which a greyed field could never take: it stays
    // enabled.
    void UpdateState() override {}

private:
    ORVUserBudget* mModule;  // not owned
};
