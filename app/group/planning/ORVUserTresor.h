#pragma once
// The group's treasury forecast: the three running balances of all member
// accounts ("Final", "Réel", "En banque") day by day over a period of whole
// months, as the group totals keep them. The module keeps the settings
// record (1016 "Trésorerie globale"), turns them into the geometry of the
// graph, keeps the cursor day or range of its curve view, answers the
// treasury commands and keys and opens the detail of the operations behind
// the selection.
//
// Life: the display that shows it builds the module (registered: the
// group's one treasury), then its views (each stores itself in the module
// and clears its pointer when it goes), then calls IUserTresor with its
// window (or null: the module makes a window of its own). The hooks
// PeriodChanged, SelectionChanged and MakeDetail are the display's; so are
// the two pop-ups.

#include "app/account/treasury/ORVTresorGraph.h"
#include "app/group/document/ORVUserModule.h"

class ORVDetailFilter;
class ORVUserTresorViewDivider;

inline constexpr ModuleGlobal kORVUserTresorKind = 4;
inline constexpr short kORVUserTresorPrintFormat = 1016;

class ORVUserTresor : public ORVUserModule, public ORVTresorGraph {
public:
    static constexpr unsigned int kModuleType = 'eTre';

    ORVUserTresor(ORVUserPreferences& group, bool registered);
    // A registered module leaves the group's slot; nothing is written.
    ~ORVUserTresor() override;
    // A registered module writes its live period and settings back.
    void ModuleEnding() override;
    ORVUserTresor(const ORVUserTresor&) = delete;
    ORVUserTresor& operator=(const ORVUserTresor&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<group> (Trésorerie globale)", placed and shown), calibrates and puts
    // the cursor on today.
    virtual void IUserTresor(CPWindow* window);
    // The zooms first held within the views' 16-bit sizes: fewer pixels a
    // day until the width fits, a lower vertical zoom until the height does.
    void Calibrate() override;

    // The statuses the detail explains come from the detail pop-up: 1 all,
    // 2 committed and reconciled, 3 reconciled; none, all.
    void DoCmdDetail(bool oneDay) override;
    // A group detail window over the filter, which it owns; the display
    // shows it in its lower pane instead.
    virtual void MakeDetail(ORVDetailFilter* filter);

    // Zoom: a day wider or narrower, the curve taller or lower.
    void DoElargir() { Widen(); }
    void DoRetrecir() { Narrow(); }
    void DoAgrandir() { Taller(); }
    void DoReduire() { Shorter(); }
    void DoPreviousDay() { PreviousDay(); }
    void DoNextDay() { NextDay(); }
    void DoCmdPrevPeriod() { GoToPrevPeriod(); }
    void DoCmdNextPeriod() { GoToNextPeriod(); }
    void DoSetShowGrid(bool show) { SetShowGrid(show); }
    void Taller() override;
    void Shorter() override;
    bool CanHeighten() const override;
    bool CanShorten() const override { return mPrefs.vertZoom > 1; }
    bool CanWiden() const override;

    // Settings.
    void SetShowStatus(bool planned, bool committed, bool reconciled) override;
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    // The record's currency: 0 stays 0 (the group's main one).
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override;
    bool IsRegistered() const { return mRegistered; }

    // The graph's side of the module.
    ORVTotaux* GetTresorTotaux() const override;
    bool IsForeignDevise() override;
    double ToDisplayDevise(double amount) override;
    unsigned char* GetDisplayDeviseSymbol(unsigned char* text) override;
    unsigned char* GetTresorTitle(unsigned char* title) override;

    ORVUserTresorViewDivider* GetTresorDivider() const { return mDivider; }
    void SetTresorDivider(ORVUserTresorViewDivider* divider) { mDivider = divider; }

    // The arrows as the graph takes them; the others as the base.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }

private:
    // Pixels a day and vertical zoom within the views' sizes.
    void FitZooms();
    double DaysOfPeriod() const;

    bool mRegistered;
    ORVUserTresorViewDivider* mDivider = nullptr;  // not owned
};
