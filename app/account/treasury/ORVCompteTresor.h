#pragma once
// The treasury forecast of an account: over a period of whole months, the
// account's balance day by day as the step curves of its totals engine
// ("Final", "Réel", "En banque") and the simulation curve. The module keeps
// the settings record (1005 "Trésorerie"), turns them into the geometry of
// the graph (Calibrate), moves a day cursor or a date range over the graph,
// opens the detail of the operations behind a day or a range, posts the
// account's two date adjustments, prints the graph and answers the
// treasury commands and keys.
//
// Life: the display that shows it builds the module, then its views (each
// stores itself in the module and clears its pointer when it goes), then
// calls ICompteTresor with the main window (or null: the module makes a
// window of its own). The hooks PeriodChanged, SelectionChanged and
// MakeDetail are the display's; so are the three pop-ups.

#include <cstdint>
#include <memory>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/treasury/ORVTresorSimuData.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/totals/ORVTresorCumul.h"
#include "framework/core/CPPeriod.h"

class CPMenuControlController;
class ORVCompte;
class ORVDetailFilter;
class ORVCompteTresorFillerView;
class ORVCompteTresorHeaderView;
class ORVCompteTresorRuleView;
class ORVCompteTresorScrollView;
class ORVCompteTresorView;
class ORVCompteTresorViewDivider;
class ORVCompteTresorSimuBottomView;
class ORVCompteTresorSimuDisplayView;
class ORVCompteTresorSimuHeader;
class ORVCompteTresorSimuHeaderView;
class ORVCompteTresorSimuListView;
struct Categorie;

// The messages of the module, family 'TRES'.
inline constexpr unsigned int kORVTresorMessage = 'TRES';
enum : unsigned int {
    kTresorPeriodChanged = 1,     // the module's CPMonthPeriod*
    kTresorGridChanged = 2,       // no data
    kTresorSelectionChanged = 3,  // no data
    kTresorListFontChanged = 4,   // no data
};

// The commands of the treasury.
enum : unsigned long {
    kTresorDetailCommand = 1050,
    kTresorWindowCommand = 1101,
    kTresorAdjustDatesPointageCommand = 3109,
    kTresorAdjustOpPrevuesCommand = 3121,
    kTresorGridCommand = 3300,
    kTresorPreviousDayCommand = 3301,
    kTresorNextDayCommand = 3302,
    kTresorWidenCommand = 3303,
    kTresorNarrowCommand = 3304,
    kTresorTallerCommand = 3305,
    kTresorShorterCommand = 3306,
    kTresorShowSimulationCommand = 3307,
    kTresorNewSimulationCommand = 3308,
    kTresorActionsCommand = 3310,
    kTresorDeleteSimulationCommand = 21,
    kTresorPeriodBeginCommand = 9105,
    kTresorPeriodLengthCommand = 9106,
    kTresorPreviousPeriodCommand = 9108,
    kTresorNextPeriodCommand = 9109,
    kTresorLengthFirstCommand = 9110,  // 9110 to 9114: 3, 6, 9, 12, 24 months
    kTresorLengthLastCommand = 9114,
    kTresorDeviseCommand = 9200,
};

// The zoom limits: pixels per day, the lowest vertical step, and the
// tallest image a scrolling view holds (its image frame is 16-bit).
inline constexpr short kTresorMaxHorizZoom = 40;
inline constexpr short kTresorMinVertZoom = -10;
inline constexpr std::int32_t kTresorMaxImageHeight = 32767;

// Pixels per currency unit of a vertical zoom step: v × 0.5 ÷ 1000 above 0,
// else 0.5 ÷ (1000 × (2 − v)).
double ORVTresorVerticalScale(short vertZoom);

class ORVCompteTresor : public ORVCompteModule {
public:
    static constexpr short kModuleID = 1005;
    static constexpr unsigned int kModuleType = 'eTre';
    // Modifier bit of the command key in HandleKeyDown.
    static constexpr short kCommandKey = 0x100;

    // Reads the settings record; `ownTreasury` makes it the account's
    // treasury module (the account deletes it when it closes).
    ORVCompteTresor(ORVCompte& compte, bool ownTreasury);
    // An own treasury writes its live period and settings back and leaves
    // the account's slot.
    ~ORVCompteTresor() override;
    ORVCompteTresor(const ORVCompteTresor&) = delete;
    ORVCompteTresor& operator=(const ORVCompteTresor&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<account> (Trésorerie)", placed and shown), calibrates and puts the
    // cursor on today.
    virtual void ICompteTresor(CPWindow* window);
    // The settings into the account (with the period they were read with);
    // the module's own window goes.
    virtual void CloseCompteTresor();
    // After every change of the period, before Calibrate.
    virtual void PeriodChanged() {}
    // The settings into the geometry of the graph; the views follow.
    virtual void Calibrate();
    // 'TRES' 3; the display's override calls this one first.
    virtual void SelectionChanged();
    // The cursor day, and the other end of a range (0 without one, then
    // false); the two come back ordered.
    virtual bool GetSelection(CPDate* first, CPDate* second);
    // 0 for a date puts its end at column 0 (no range for the second).
    virtual void SetSelection(CPDate first, CPDate second);
    // Builds the simulation list the first time it is shown; no
    // recalibration (the display follows with SelectionChanged).
    virtual void ShowSimulation(bool show);
    bool HasSimulation() const { return mPrefs.showSimulation != 0; }

    // The display's pop-ups; none here.
    virtual CPMenuControlController* GetDeviseMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetDetailMenuControl() { return nullptr; }
    virtual CPMenuControlController* GetActionsMenuControl() { return nullptr; }
    virtual unsigned int GetMenuDevise();
    virtual void SetMenuDevise(unsigned int code);

    // The operations of the cursor day (dayOnly, or without a range), or of
    // every day of the range, with the statuses of the detail pop-up.
    virtual void DoCmdDetail(bool dayOnly);
    virtual void DoUserAdjustDatesPointe();
    virtual void DoUserAdjustOpPrevues();
    void DoUserActionsPopUpMenu();
    // Arrows: left and right move the cursor by a day; with the command key
    // left, right, up and down narrow, widen, heighten and lower the graph.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    // A detail window of the account over the filter (the module owns
    // nothing of it); the display shows it in the main window instead.
    virtual void MakeDetail(ORVDetailFilter* filter);
    // The page less the default bands, the rule view's width at the left.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    // Settings ----------------------------------------------------------------
    ORVCompteTresorPrefs* GetPrefs() { return &mPrefs; }
    CPMonthPeriod* GetPeriod() { return &mPeriod; }
    bool GetShowGrid() const { return mPrefs.showGrid != 0; }
    void SetShowGrid(bool show);
    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    // The record's currency: 0 stays 0 (the account's).
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;

    // Zoom; each change recalibrates, a refused one does nothing.
    void Widen();
    void Narrow();
    void Taller();
    void Shorter();
    bool CanNarrow() const { return mPrefs.horizZoom > 1; }
    bool CanShorten() const { return mPrefs.vertZoom > kTresorMinVertZoom; }
    // While the next step keeps the image within a platform view's height.
    bool CanHeighten() const;
    // The cursor a day earlier or later, within the period.
    void PreviousDay();
    void NextDay();

    // Period; each change through the period guard, then PeriodChanged,
    // Calibrate and 'TRES' 1.
    void GoToPrevPeriod();
    void GoToNextPeriod();
    void DoCmdDefinePeriodBegin();
    void DoCmdDefinePeriodLength();
    void DoCmdDefinePeriodLength(int months);

    // The simulation list's font number and text size (the flag changes
    // nothing); each change sends 'TRES' 4.
    unsigned short GetTextFont(bool) const { return mListFont; }
    unsigned short GetTextSize(bool) const { return mListSize; }
    void SetTextFont(unsigned short font);
    void SetTextSize(unsigned short size);

    // Geometry ------------------------------------------------------------------
    void GetDrawingData(TresorDrawingData* data) const { *data = mDrawing; }
    const TresorCalibrateData& GetCalibrateData() const { return mCalibrate; }
    TresorCumul& GetSimuTresorCumul() { return mSimuCumul; }
    ORVCompte& GetTresorCompte() const { return *mCompte; }
    bool IsOwnTreasury() const { return mOwnTreasury; }

    // The views, each set by the view itself.
    ORVCompteTresorHeaderView* GetTresorHeaderView() const { return mHeaderView; }
    ORVCompteTresorRuleView* GetTresorRuleView() const { return mRuleView; }
    ORVCompteTresorScrollView* GetTresorScrollView() const { return mScrollView; }
    ORVCompteTresorView* GetTresorMainView() const { return mMainView; }
    ORVCompteTresorFillerView* GetTresorFillerView() const { return mFillerView; }
    ORVCompteTresorViewDivider* GetTresorDivider() const { return mDivider; }
    void SetTresorHeaderView(ORVCompteTresorHeaderView* view) { mHeaderView = view; }
    void SetTresorRuleView(ORVCompteTresorRuleView* view) { mRuleView = view; }
    void SetTresorScrollView(ORVCompteTresorScrollView* view) { mScrollView = view; }
    void SetTresorMainView(ORVCompteTresorView* view) { mMainView = view; }
    void SetTresorFillerView(ORVCompteTresorFillerView* view) { mFillerView = view; }
    void SetTresorDivider(ORVCompteTresorViewDivider* view) { mDivider = view; }

    // Simulation (ORVCompteTresorSimu.cpp) --------------------------------------
    // Items are numbered from 1; line n of the list shows item n + 1.
    void InitSimulation();
    bool IsSimulationBuilt() const { return mSimuBuilt; }
    TresorSimuDataItems& GetSimuItems() { return mSimuItems; }
    CPDate GetBeginDate() const { return mSimuPeriod.GetBeginDate(); }
    CPDate GetEndDate() const { return mSimuPeriod.GetEndDate(); }
    // Each answers the new item's index; the Simulation form answers 0 for
    // an override record whose item is missing.
    short AddSimulationItem(short id, const unsigned char* name, const OperationAuto& record, bool enabled);
    short AddSimulationItem(short id, const unsigned char* name, const Categorie& record, bool enabled);
    short AddSimulationItem(short id, const unsigned char* name, const Simulation& record);
    // Reads record `id` of the kind's set; 0 when it is not there.
    short AddSimulationItem(TresorSimuDataType kind, short id, bool enabled);
    void ModifySimulationItem(TresorSimuDataType kind, short id);
    // Puts the item's amounts over the horizon into the curve, or takes
    // exactly those out.
    void LoadSimulationItem(const TresorSimuDataItem& item, bool add);
    void SaveSimulationItem(TresorSimuDataItem* item);
    // The former state.
    bool SetSimulationItemState(short index, bool enabled);
    // False (and the amount 0) when the amount's formula fails, after its
    // alert.
    bool SimulationToOperation(Simulation& record, Operation* operation, OpStatus status);
    bool FindSimulation(TresorSimuDataType kind, short id, short* index);
    bool FindSimulation(short id, short* index);
    void CheckSimulationItems();
    std::int64_t CompareSimuItems(const TresorSimuDataItem& a, const TresorSimuDataItem& b, short column);
    static std::int64_t sCompareSimuItems(const TresorSimuDataItem& a, const TresorSimuDataItem& b, unsigned int index,
                                          void* module);
    void GetSimuSort(short* primary, bool* ascending, short* secondary, bool* ascending2) const;
    void SetSimuSort(short primary, bool ascending, short secondary, bool ascending2);
    void DoShowSimulation() { ShowSimulation(!HasSimulation()); }
    void DoNewSimulation();
    void DoDeleteSimulation();
    // The text of an item's cell, as the list and the sort read it.
    unsigned char* GetSimuItemText(const TresorSimuDataItem& item, short column, unsigned char* text);

    ORVCompteTresorSimuHeader& GetSimuHeader() { return *mSimuHeader; }
    ORVCompteTresorSimuListView* GetSimuListView() const { return mSimuListView; }
    ORVCompteTresorSimuDisplayView* GetSimuDisplayView() const { return mSimuDisplayView; }
    ORVCompteTresorSimuBottomView* GetSimuBottomView() const { return mSimuBottomView; }
    ORVCompteTresorSimuHeaderView* GetSimuHeaderView() const { return mSimuHeaderView; }
    void SetSimuListView(ORVCompteTresorSimuListView* view) { mSimuListView = view; }
    void SetSimuDisplayView(ORVCompteTresorSimuDisplayView* view) { mSimuDisplayView = view; }
    void SetSimuBottomView(ORVCompteTresorSimuBottomView* view) { mSimuBottomView = view; }
    void SetSimuHeaderView(ORVCompteTresorSimuHeaderView* view) { mSimuHeaderView = view; }

    // The three sets' 'RSRC' messages once the list is built; the rest as
    // the base.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The simulation curve follows every operation change.
    void AddOperation(std::uint32_t id, Operation& op) override;
    void ModifyOperation(std::uint32_t id, Operation& old, Operation& changed) override;
    void DeleteOperation(std::uint32_t id, Operation& op) override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }

private:
    // PeriodChanged, Calibrate, then 'TRES' 1.
    void PeriodWasChanged();
    void SetPeriodLength(int months);
    // The cursor moved within the period, then SelectionChanged.
    void MoveCursorTo(CPDate date);
    // The item appended, loaded when enabled; its index.
    short AppendSimulationItem(const TresorSimuDataItem& item);
    void RefreshSimuList();

    ORVCompte* mCompte;  // not owned
    bool mOwnTreasury;
    ORVCompteTresorPrefs mPrefs;
    CPMonthPeriod mPeriod;
    TresorCumul mSimuCumul;
    TresorDrawingData mDrawing;
    TresorCalibrateData mCalibrate;
    ORVCompteTresorHeaderView* mHeaderView = nullptr;  // not owned, as are the views below
    ORVCompteTresorRuleView* mRuleView = nullptr;
    ORVCompteTresorScrollView* mScrollView = nullptr;
    ORVCompteTresorView* mMainView = nullptr;
    ORVCompteTresorFillerView* mFillerView = nullptr;
    ORVCompteTresorViewDivider* mDivider = nullptr;
    unsigned short mListFont = 0;
    unsigned short mListSize = 12;
    bool mSimuBuilt = false;
    TresorSimuDataItems mSimuItems;
    CPPeriod mSimuPeriod;
    short mSortPrimary = 2;
    bool mSortAscending = true;
    short mSortSecondary = 3;
    bool mSortAscending2 = true;
    std::unique_ptr<ORVCompteTresorSimuHeader> mSimuHeader;
    ORVCompteTresorSimuListView* mSimuListView = nullptr;  // not owned, as are the views below
    ORVCompteTresorSimuDisplayView* mSimuDisplayView = nullptr;
    ORVCompteTresorSimuBottomView* mSimuBottomView = nullptr;
    ORVCompteTresorSimuHeaderView* mSimuHeaderView = nullptr;
};
