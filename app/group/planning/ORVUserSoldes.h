#pragma once
// The group's balances ("Solde global"): one row per member account, then
// the total, and seven figures per account: the carried-forward amount, the
// sum of its operations, the capital gains of its securities, their total
// and the balances in bank, real and final, in a display currency. On
// request every cell splits into three lines, reconciled, committed and
// planned. An open account gives its own figures; a closed one without a
// password the figures its member entry keeps. The module keeps its
// settings record (1003).
//
// Life: an owner builds it (registered: the group's one balances module),
// hands it a table view (SetTableView), then calls ISoldeGlobal with its
// window (or null: a window of its own). The currency pop-up is the
// owner's.

#include <memory>

#include "app/application/ORVTableBuffer.h"
#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVUserViewPrefs.h"
#include "app/details/ORVUserDetailFilters.h"
#include "framework/lists/CPTable.h"

class CPMenuControlController;
class CPTableView;
class ORVUserSoldes;

inline constexpr ModuleGlobal kORVUserSoldesKind = kORVUserSoldesModule;
inline constexpr short kORVUserSoldesPrintFormat = 1003;
// "Prévu/Engagé/Pointé" of the menu "Solde global".
inline constexpr unsigned long kUserSoldesStatusLinesCommand = 5000;

enum : int {
    kSoldesColReport = 1,
    kSoldesColSomme = 2,
    kSoldesColPlusValue = 3,
    kSoldesColTotal = 4,
    kSoldesColBanque = 5,
    kSoldesColReel = 6,
    kSoldesColFinal = 7,
    kSoldesColumns = 7,
};

// The table: the member accounts down, the seven figures across.
class ORVUserSoldesTable : public CPTable, public CPListener {
public:
    // Listens to the group and the module.
    ORVUserSoldesTable(ORVUserPreferences& group, ORVUserSoldes& module);
    ORVUserSoldesTable(const ORVUserSoldesTable&) = delete;
    ORVUserSoldesTable& operator=(const ORVUserSoldesTable&) = delete;

    using CPTable::GetNumContext;
    void GetNumContext(short* decimals, bool* thousands) override;
    double GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                      CPHJustif* justif) override;
    double GetNumTotal(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    double GetNumCumul(int column, short line, RGBColor* color, unsigned char* face, CPHJustif* justif) override;
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor* color) override;
    unsigned char GetLineSymbol(short line, RGBColor* color) override;
    using CPTable::BeforeEvaluatingData;
    void BeforeEvaluatingData(int row) override;
    double EvaluateNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                           CPHJustif* justif) override;
    // The detail behind the figure, or the account's register panel for
    // the carried-forward amounts and the capital gains; a beep for an
    // account that is not open.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The colour of a cell by its column, its line and its value.
    void SetupCellStyle(int column, short line, double value, RGBColor* color, unsigned char* face,
                        CPHJustif* justif);

    // The row evaluated last, for the tests of the figures.
    const MontantSet& GetSoldes() const { return mSoldes; }
    DeviseCode GetRowDevise() const { return mDevise; }

private:
    ORVUserPreferences* mGroup;  // not owned
    ORVUserSoldes* mModule;      // not owned
    ORVTableBuffer mBuffer;
    MontantSet mReports;
    MontantSet mSums;
    MontantSet mPlusValues;
    MontantSet mTotal;
    MontantSet mSoldes;
    DeviseCode mDevise = 0;
};

// The seven figure columns, titled from list 350; no total.
class ORVUserSoldesColumns : public CPTableHeader {
public:
    explicit ORVUserSoldesColumns(CPTable& table, ORVUserPreferences& group);

    int GetNbOfDataHeaders() override { return kSoldesColumns; }
    using CPTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasSeparator(int index) override { return index == kSoldesColBanque; }

private:
    ORVUserPreferences* mGroup;  // not owned
};

// The member accounts in the group's order, an open one bold, then the
// total.
class ORVUserSoldesRows : public CPResourceTableHeader {
public:
    ORVUserSoldesRows(CPTable& table, ORVUserPreferences& group);

    using CPResourceTableHeader::GetHeaderName;
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override;
    bool HasTotalHeader() override { return true; }
    bool HasUndefinedHeader() override { return false; }

private:
    ORVUserPreferences* mGroup;  // not owned
};

class ORVUserSoldes : public ORVUserModule {
public:
    static constexpr unsigned int kModuleType = 'eSol';

    // Reads the settings record; `registered` makes it the group's
    // balances module.
    ORVUserSoldes(ORVUserPreferences& group, bool registered);
    // Registered: the slot cleared; nothing is written.
    ~ORVUserSoldes() override;
    // Registered: the record into the group.
    void ModuleEnding() override;
    ORVUserSoldes(const ORVUserSoldes&) = delete;
    ORVUserSoldes& operator=(const ORVUserSoldes&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<group> (Solde global)", placed and shown) and applies the stored
    // display to the front table view.
    virtual void ISoldeGlobal(CPWindow* window);
    using ORVUserModule::SetShowStatus;
    // Three status lines per cell, or one.
    virtual void SetShowStatus(bool on);
    virtual bool GetShowStatus() const { return mPrefs.display == 2; }
    virtual void SetTableView(CPTableView* view);
    virtual CPTableView* GetFrontTableView() { return mTableView; }
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);
    virtual void SelectionChanged() {}
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // Titled with the name of the module's window.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    void GetPrefs(ORVUserSoldesPrefs* prefs) const { *prefs = mPrefs; }
    ORVUserSoldesTable& GetTable() const { return *mTable; }
    CPTableTopLeft& GetTopLeft() const { return *mTopLeft; }
    ORVUserSoldesColumns& GetColumns() const { return *mColumns; }
    ORVUserSoldesRows& GetRows() const { return *mRows; }
    bool IsRegistered() const { return mRegistered; }

    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    // Listens to the accounts open already, and to each that opens; the
    // cells follow.
    void PreloadCompte(ORVGroupCompteInterface& compte) override;
    void CompteOpened(ORVGroupCompteInterface& compte) override;
    void CompteClosed(ORVGroupCompteInterface& compte) override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }
    // An account's operations, carried-forward amounts and capital gains
    // ('CPTE' 6 to 8, 12, 14) change the cells.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

private:
    bool mRegistered;
    ORVUserSoldesPrefs mPrefs;
    CPTableView* mTableView = nullptr;  // not owned
    std::unique_ptr<ORVUserSoldesTable> mTable;
    std::unique_ptr<CPTableTopLeft> mTopLeft;
    std::unique_ptr<ORVUserSoldesColumns> mColumns;
    std::unique_ptr<ORVUserSoldesRows> mRows;
};
