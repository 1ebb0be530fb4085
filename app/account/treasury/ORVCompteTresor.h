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
#include "app/account/treasury/ORVTresorGraph.h"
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

// The account's own commands; the shared ones are in ORVTresorGraph.h.
enum : unsigned long {
    kTresorWindowCommand = 1101,
    kTresorAdjustDatesPointageCommand = 3109,
    kTresorAdjustOpPrevuesCommand = 3121,
    kTresorShowSimulationCommand = 3307,
    kTresorNewSimulationCommand = 3308,
    kTresorActionsCommand = 3310,
    kTresorDeleteSimulationCommand = 21,
};

// The lowest vertical zoom step.
inline constexpr short kTresorMinVertZoom = -10;

// Pixels per currency unit of a vertical zoom step: v × 0.5 ÷ 1000 above 0,
// else 0.5 ÷ (1000 × (2 − v)).
double ORVTresorVerticalScale(short vertZoom);

class ORVCompteTresor : public ORVCompteModule, public ORVTresorGraph {
public:
    static constexpr short kModuleID = 1005;
    static constexpr unsigned int kModuleType = 'eTre';
    using ORVTresorGraph::kCommandKey;

    // Reads the settings record; `ownTreasury` makes it the account's
    // treasury module (the account deletes it when it closes).
    ORVCompteTresor(ORVCompte& compte, bool ownTreasury);
    // An own treasury leaves the account's slot; nothing is written.
    ~ORVCompteTresor() override;
    // An own treasury writes its live period and settings back; every one
    // writes its simulation columns. A failure reaches the caller.
    void ModuleEnding() override;
    ORVCompteTresor(const ORVCompteTresor&) = delete;
    ORVCompteTresor& operator=(const ORVCompteTresor&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<account> (Trésorerie)", placed and shown), calibrates and puts the
    // cursor on today.
    virtual void ICompteTresor(CPWindow* window);
    // The settings into the account (with the period they were read with);
    // the module's own window goes.
    virtual void CloseCompteTresor();
    // The settings into the geometry of the graph; the views follow.
    void Calibrate() override;
    // Builds the simulation list the first time it is shown; no
    // recalibration (the display follows with SelectionChanged).
    virtual void ShowSimulation(bool show);
    bool HasSimulation() const { return mPrefs.showSimulation != 0; }

    // The display's actions pop-up; none here.
    virtual CPMenuControlController* GetActionsMenuControl() { return nullptr; }

    // With the statuses of the detail pop-up.
    void DoCmdDetail(bool dayOnly) override;
    virtual void DoUserAdjustDatesPointe();
    virtual void DoUserAdjustOpPrevues();
    void DoUserActionsPopUpMenu();
    // The arrows as the graph takes them; the others as the base.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    // A detail window of the account over the filter (the module owns
    // nothing of it); the display shows it in the main window instead.
    virtual void MakeDetail(ORVDetailFilter* filter);
    // The page less the default bands, the rule view's width at the left.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    // Settings ----------------------------------------------------------------
    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    // The record's currency: 0 stays 0 (the account's).
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;

    // The vertical zoom: two steps at a time, while the image stays within
    // a platform view's height.
    void Taller() override;
    void Shorter() override;
    bool CanShorten() const override { return mPrefs.vertZoom > kTresorMinVertZoom; }
    bool CanHeighten() const override;

    // The graph's side of the module.
    ORVTotaux* GetTresorTotaux() const override;
    bool IsForeignDevise() override;
    double ToDisplayDevise(double amount) override;
    unsigned char* GetDisplayDeviseSymbol(unsigned char* text) override;
    TresorCumul* GetShownSimulation() override { return HasSimulation() ? &mSimuCumul : nullptr; }
    unsigned char* GetTresorTitle(unsigned char* title) override;

    // The simulation list's font number and text size (the flag changes
    // nothing); each change sends 'TRES' 4.
    unsigned short GetTextFont(bool) const { return mListFont; }
    unsigned short GetTextSize(bool) const { return mListSize; }
    void SetTextFont(unsigned short font);
    void SetTextSize(unsigned short size);

    // Geometry ------------------------------------------------------------------
    TresorCumul& GetSimuTresorCumul() { return mSimuCumul; }
    ORVCompte& GetTresorCompte() const { return *mCompte; }
    bool IsOwnTreasury() const { return mOwnTreasury; }

    // The views of the account's own, each set by the view itself.
    ORVCompteTresorFillerView* GetTresorFillerView() const { return mFillerView; }
    ORVCompteTresorViewDivider* GetTresorDivider() const { return mDivider; }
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
    // The item appended, loaded when enabled; its index.
    short AppendSimulationItem(const TresorSimuDataItem& item);
    void RefreshSimuList();

    ORVCompte* mCompte;  // not owned
    bool mOwnTreasury;
    TresorCumul mSimuCumul;
    ORVCompteTresorFillerView* mFillerView = nullptr;  // not owned, as is the divider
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
