#pragma once
// The group's schedule: a month calendar of the alerts every member account
// computes for itself (operations past its thresholds, days its balance
// crosses them), gathered from the open account, the group's cache of the
// accounts' alerts, or the account opened for it, kept in one sorted list,
// reloaded for the accounts that changed at the next turn of the run loop
// after their change (never by a drawing, which shows what the list holds),
// and exported to the group's calendar in the system calendar.
//
// Life: the display builds the module (registered: the group's one
// schedule), then its view, which stores itself in the module, then calls
// IUserEcheancier with its window (or null: the module's own window, titled,
// placed and shown).

#include <utility>
#include <vector>

#include "app/group/document/ORVUserModule.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserViewPrefs.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPTimer.h"
#include "framework/ui/CPCalendar.h"
#include "framework/ui/CPCalendarView.h"

class ORVUserEcheancierView;

inline constexpr ModuleGlobal kORVUserEcheancierKind = 9;
inline constexpr short kORVUserEcheancierPrintFormat = 1029;

enum : unsigned long {
    kEcheancierPreviousMonthCommand = 4300,
    kEcheancierCurrentMonthCommand = 4301,
    kEcheancierNextMonthCommand = 4302,
    kEcheancierSynchronizeCommand = 4310,
    kEcheancierSynchronizeAutoCommand = 4311,
};

// A member account's state in the schedule.
struct ORVEcheancierCompteInfos {
    short compteID = 0;
    bool changed = false;
};

class ORVUserEcheancier : public ORVUserModule, public CPCalendar {
public:
    // Nothing looks the schedule up by its type; it answers the budget's.
    static constexpr unsigned int kModuleType = 'eBud';

    ORVUserEcheancier(ORVUserPreferences& group, bool registered);
    // Writes nothing: the synchronisation is the ending's.
    ~ORVUserEcheancier() override;
    // With automatic synchronisation on, the group's calendar is written
    // once as the module ends (its window closed, its display left, its
    // group closed); a calendar that cannot be written goes on to the
    // caller, which tells it.
    void ModuleEnding() override;
    ORVUserEcheancier(const ORVUserEcheancier&) = delete;
    ORVUserEcheancier& operator=(const ORVUserEcheancier&) = delete;

    // Binds the window (null: the module's own, titled, placed and shown)
    // and gathers the members' alerts.
    virtual void IUserEcheancier(CPWindow* window);
    // After the view's month changed; the display names the month itself.
    virtual void UpdateDateDisplay() { UpdateWindowTitle(); }
    // One page: the default header and footer round the month.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    void Reset() override;
    // Every member taking part: from its open document, the group's cache,
    // or opened (from the first that has to be, every one not cached).
    void Preload() override;
    void PreloadCompte(ORVGroupCompteInterface&) override {}
    void CompteOpened(ORVGroupCompteInterface& compte) override;
    void CompteClosed(ORVGroupCompteInterface& compte) override;

    // The group's record as stored (automatic synchronisation included).
    ORVUserEcheancierPrefs* GetPrefs(ORVUserEcheancierPrefs* prefs) const;
    void SetPrefs(const ORVUserEcheancierPrefs& prefs);
    // The group's calendar: its events deleted, one event per item. The
    // calendar is left as it was when it does not open; an error on the
    // way goes on to the caller.
    void DoUserSynchronize();
    // The stored flag inverted, then 'CMDN' 1.
    void DoUserSwitchSynchronizeAuto();
    // "<group> (Echéancier) - <month> <year>" on the module's own window.
    void UpdateWindowTitle();

    // One member's alerts taken in: from the open document, the cache, or,
    // when `ask` grants it (then both out-flags are set) or `open` says so,
    // from the account opened.
    void AddCompte(short id, bool ask, bool open, bool* asked, bool* opened);
    void LoadCompte(short id) { AddCompte(id, false, false, nullptr, nullptr); }
    void UnLoadCompte(short id);
    void UpdateCompte(short id);
    void RemoveCompte(short id);
    // Marks the account changed; it is reloaded at the next turn of the
    // run loop, then the view redrawn.
    void CompteChanged(ORVGroupCompteInterface& compte);
    void CompteUpdated(short id);
    // The accounts marked changed reloaded (never opened); whether any was.
    bool CheckComptes();

    // The day an item is shown and exported on: a planned operation past
    // its date on today, any other item on its own.
    CPDate GetDisplayDate(const ORVUserEcheancierItem& item) const;
    unsigned char* GetItemComment(const ORVUserEcheancierItem& item, unsigned char* text) const;
    // Negative when `a` comes first: balance alerts, then by kind, day,
    // larger amount, account and operation.
    static int sSortItems(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b);

    std::vector<ORVUserEcheancierItem>& GetItems() { return mItems; }
    const std::vector<ORVEcheancierCompteInfos>& GetComptesInfos() const { return mComptes; }
    ORVUserEcheancierView* GetView() const { return mView; }
    void SetView(ORVUserEcheancierView* view) { mView = view; }

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    class CheckTimer : public CPTimer {
    public:
        explicit CheckTimer(ORVUserEcheancier& owner) : mOwner(owner) {}
        void Timer() override
        {
            if (mOwner.CheckComptes())
                mOwner.RefreshView();
        }

    private:
        ORVUserEcheancier& mOwner;
    };

    // Takes the account's items, each at its sorted place.
    void InsertItems(short id, const CPArray_T<ORVUserEcheancierItem>& items);
    void Listen(ORVGroupCompteInterface& compte);
    void StopListening(ORVGroupCompteInterface& compte);
    ORVGroupCompteInterface* ListenedCompte(CPBroadcaster* from) const;
    ORVEcheancierCompteInfos& State(short id);
    void RefreshView();
    unsigned char* MemberName(short id, unsigned char* name) const;

    bool mRegistered;
    ORVUserEcheancierView* mView = nullptr;  // not owned
    std::vector<ORVUserEcheancierItem> mItems;
    std::vector<ORVEcheancierCompteInfos> mComptes;
    // The accounts listened to, with their broadcasters.
    std::vector<std::pair<CPBroadcaster*, ORVGroupCompteInterface*>> mListened;
    CheckTimer mCheck{*this};
};

class ORVUserEcheancierView : public CPCalendarView, public CPCommandHandler {
public:
    // The text lines of a day, their height and the first one's baseline
    // below the cell's top.
    static constexpr short kLineHeight = 15;
    static constexpr short kFirstLine = 30;

    ORVUserEcheancierView(ORVUserEcheancier& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                          long left, long top, long width, long height, long resizing);
    ~ORVUserEcheancierView() override;

    // The cell, then the day's items on their lines with their icons.
    void DrawDay(CPGraphicEnv* env, const Rect& frame, const Rect& cell, CPDate date, bool previousMonth,
                 bool nextMonth) override;
    bool GetDayHelp(Point where, CPDate date, const Rect& cell, unsigned char* text, Rect* r) override;
    // The account, label and comment of the drawn item under the point.
    bool GetDayHelpTag(Point where, CPDate date, const Rect& cell, unsigned char* text, Rect* r, bool flag) override;

    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // A month back, today's month, a month on; each tells the module.
    void DoUserPreviousPeriod();
    void DoUserCurrentPeriod();
    void DoUserNextPeriod();

private:
    void MonthChanged(CPDate date);

    ORVUserEcheancier& mModule;
};
