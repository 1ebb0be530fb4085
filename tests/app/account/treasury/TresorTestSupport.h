/*
 * Freezes the time zone, locale, clock and tick count, swaps in doubles for feedback, hosts and
 * windows, then opens one account filled from the fixture's operations. MakeTresor builds a module
 * and its views on that account, so it can only be called once SetUp has run. The fixture keeps
 * plain pointers to the doubles and the account, and tests steer or read them through these.
 * TearDown undoes the installations after the base fixture has closed down.
 */
#pragma once
// What the treasury tests share: an account opened on 15 June 2024 (Paris,
// French calendar) with a few operations over the year, a module whose
// pop-ups and detail windows are doubles, and its four views as the
// treasury display builds them, on the recording hosts.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/treasury/ORVCompteTresor.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVDetailFilter.h"
#include "framework/ui/CPControl.h"
#include "system/Calendar.h"
#include "system/SystemFeedback.h"
#include "system/TickCount.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/treasury/TresorDoubles.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/CalendarTestSupport.h"

// A pop-up whose chosen item the test sets.
class TresorPopUp : public CPMenuControlController {
public:
    TresorPopUp() : CPMenuControlController(nullptr) {}
    void SetValue(int v) override { value = v; }
    int GetValue() override { return value; }
    unsigned char* SetTitle(unsigned char* text) override { return text; }
    int value = 0;
};

// The display's part of the module: its detail pop-up, and the details it
// would show.
class TestTresor : public ORVCompteTresor {
public:
    using ORVCompteTresor::ORVCompteTresor;
    CPMenuControlController* GetDetailMenuControl() override { return detailPopUp; }
    CPMenuControlController* GetActionsMenuControl() override { return actionsPopUp; }
    // Takes ownership of the filter: it lives in details until the module is destroyed, so a test
    // may inspect it after the call.
    void MakeDetail(ORVDetailFilter* filter) override { details.emplace_back(filter); }
    void PeriodChanged() override { ++periodChanges; }
    TresorPopUp* detailPopUp = nullptr;
    TresorPopUp* actionsPopUp = nullptr;
    std::vector<std::unique_ptr<ORVDetailFilter>> details;
    int periodChanges = 0;
};

// The modifier keys held (Option: 0x0800) and the alert sounds made.
class TresorKeys : public SystemFeedback {
public:
    void AlertSound() override { ++beeps; }
    unsigned short KeyModifiers() override { return keys; }
    unsigned short keys = 0;
    int beeps = 0;
};

// Builds real ORVWindow objects and keeps a plain pointer to the latest one. The factory never
// deletes it, and a second window replaces the pointer.
class TresorWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        made = new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
        return made;
    }
    ORVWindow* made = nullptr;
};

// A module with its views.
using Tresor = TresorViews<TestTresor, ORVCompteTresorHeaderView, ORVCompteTresorScrollView, ORVCompteTresorView,
                           ORVCompteTresorRuleView>;

class TresorFixture : public CompteFixture {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        // The source reads ticks at each call, so a test moves time on by changing that field. It
        // captures the fixture, which is why TearDown must remove it.
        SetTickCountSourceForTesting([this] { return ticks; });
        auto held = std::make_unique<TresorKeys>();
        keys = held.get();
        // Ownership of the double passes to the system here. The plain pointer in keys stays valid
        // only until TearDown puts the previous feedback back.
        mPreviousFeedback = InstallSystemFeedback(std::move(held));
        mPreviousHosts = CPSetHostFactory(&hosts);
        CompteFixture::SetUp();
        mPreviousWindows = ORVSetWindowFactory(&windows);
        auto made = MakeCompte("Courant.cpt", "Courant");
        // The reports and operations go in while the fixture still owns the account; Open takes it
        // over below and only a plain pointer is left.
        made->reports = MontantSet(0, 0, 1000);
        for (const auto& [amount, day, month, status] : operations)
            made->AddMemoryOperation(Op(amount, Day(day, month), status));
        compte = Open(std::move(made));
        // Totals are reset and preloaded once the operations are in. Operations that a test adds
        // later come after this preload.
        compte->GetTotaux()->Reset();
        compte->GetTotaux()->Preload();
    }
    void TearDown() override
    {
        // The base fixture closes down first, while the doubles and the fixed clock are still in
        // place for whatever it calls.
        CompteFixture::TearDown();
        ORVSetWindowFactory(mPreviousWindows);
        CPSetHostFactory(mPreviousHosts);
        InstallSystemFeedback(std::move(mPreviousFeedback));
        SetTickCountSourceForTesting(nullptr);
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    static CPDate Day(unsigned short day, unsigned short month, unsigned short year = 2024)
    {
        return CPGetDate(day, month, year);
    }
    static Operation Op(double amount, CPDate date, OpStatus status)
    {
        Operation op;
        op.date = date;
        op.montant = amount;
        // Derived from the date, so the month and the date of an operation cannot disagree.
        op.mois = CPGetMonth(date);
        op.status = status;
        return op;
    }

    // The module alone, or with its views as the display builds them.
    std::unique_ptr<TestTresor> MakeModule(bool own = true) { return std::make_unique<TestTresor>(*compte, own); }
    // The geometry has to add up: the header takes 40 of the 600 in height and leaves 560 for the
    // scroller, and the graph starts at 80 and takes the remaining 920 of the 1000 in width. Graph
    // and rule are children of the scroller, not of the root.
    Tresor MakeTresor(bool own = true)
    {
        Tresor t;
        t.module = MakeModule(own);
        t.root = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 1000, 600, 0);
        t.header = std::make_unique<ORVCompteTresorHeaderView>(*compte, *t.module, nullptr, t.root.get(), 2, 0, 0, 1000,
                                                               40, 0);
        t.scroller = std::make_unique<ORVCompteTresorScrollView>(*compte, *t.module, nullptr, t.root.get(), 3, 0, 40,
                                                                 1000, 560, 0);
        t.graph =
            std::make_unique<ORVCompteTresorView>(*compte, *t.module, nullptr, t.scroller.get(), 4, 80, 0, 920, 560, 0);
        t.rule = std::make_unique<ORVCompteTresorRuleView>(*compte, *t.module, nullptr, t.scroller.get(), 5, 0, 0,
                                                           ORVCompteTresorRuleView::kWidth, 560, 0);
        // Comes last, when all the views have been built on the module.
        t.module->ICompteTresor(nullptr);
        return t;
    }

    MemoryCompte* compte = nullptr;  // the container's
    CPRecordingHostFactory hosts;
    TresorWindows windows;
    std::uint32_t ticks = 100;
    TresorKeys* keys = nullptr;  // installed
    // In bank on 10 February, committed on 5 April, planned on 20 September.
    struct Movement {
        double amount;
        unsigned short day, month;
        OpStatus status;
    };
    // SetUp reads this list, so a derived fixture must change it before calling SetUp. As it
    // stands the running sum goes -400, 2100, -900, and only the last movement lies after the
    // fixed day.
    std::vector<Movement> operations = {{-400, 10, 2, kOpPointee}, {2500, 5, 4, kOpEngagee}, {-3000, 20, 9, kOpPrevue}};

private:
    ORVWindowFactory* mPreviousWindows = nullptr;
    CPHostFactory* mPreviousHosts = nullptr;
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
};
