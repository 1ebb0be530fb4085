#pragma once
// What the tests of the tables by month share: the display's part of a
// module (its currency pop-up, its hooks counted), the modifier keys held
// and the alert sounds made, and the module windows as the main window
// frame makes them.

#include <memory>
#include <optional>
#include <string>

#include "app/application/ORVWindow.h"
#include "framework/ui/CPControl.h"
#include "system/Calendar.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

// A currency pop-up whose place the test sets and reads back.
class DevisePopUp : public CPMenuControlController {
public:
    DevisePopUp() : CPMenuControlController(nullptr) {}
    void SetValue(int v) override { value = v; }
    int GetValue() override { return value; }
    unsigned char* SetTitle(unsigned char* text) override
    {
        title = Bytes(text);
        return text;
    }
    int value = 0;
    std::string title;
};

// A display's part of a sheet: its currency pop-up (none unless the test
// gives one).
template <class Sheet>
class TestSheet : public Sheet {
public:
    using Sheet::Sheet;
    CPMenuControlController* GetDeviseMenuControl() override { return popUp; }
    CPMenuControlController* popUp = nullptr;
    void PeriodChanged() override { ++periodChanges; }
    void SelectionChanged() override { ++selectionChanges; }
    int periodChanges = 0;
    int selectionChanges = 0;
};

// The modifier keys held and the alert sounds made.
class HeldKeysAndBeeps : public SystemFeedback {
public:
    void AlertSound() override { ++beeps; }
    unsigned short KeyModifiers() override { return keys; }
    unsigned short keys = 0;
    int beeps = 0;
};

// Module windows as the main window frame makes them.
class SheetWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        made = new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
        return made;
    }
    ORVWindow* made = nullptr;
};

// While it lives: 15 June 2024, 10:00 in Paris on the French calendar, the
// keys held and the beeps counted, and the module windows made as the main
// window frame makes them.
class PeriodTableEnvironment {
public:
    PeriodTableEnvironment()
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        auto keys = std::make_unique<HeldKeysAndBeeps>();
        feedback = keys.get();
        mPreviousFeedback = InstallSystemFeedback(std::move(keys));
        mPreviousWindows = ORVSetWindowFactory(&windows);
    }
    ~PeriodTableEnvironment()
    {
        ORVSetWindowFactory(mPreviousWindows);
        InstallSystemFeedback(std::move(mPreviousFeedback));
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }
    PeriodTableEnvironment(const PeriodTableEnvironment&) = delete;
    PeriodTableEnvironment& operator=(const PeriodTableEnvironment&) = delete;

    HeldKeysAndBeeps* feedback = nullptr;
    SheetWindows windows;

private:
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
    ORVWindowFactory* mPreviousWindows = nullptr;
};
