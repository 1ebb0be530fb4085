/*
 * Gives each test a ready dialog. The constructor fills a description table and a menu table,
 * installs them as the framework's providers, then makes a CPDialog and keeps its recording host.
 * Tests act as the user through Wait and look at the raw controls through Field. Order matters at
 * both ends: the providers are in place before the dialog is made, and the dialog goes before they
 * are handed back.
 */
#pragma once
// A dialog with one item of every kind the typed item tests use, hosted in
// memory, with a fixed calendar (Paris, French, today 10 June 2020), menu
// descriptions and a count of alert sounds.

#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLog.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

// TEST_F derives each test from this class, which is why protected members are within reach. The
// framework is handed the addresses of the two tables, so they have to live as long as they are
// installed.
class ItemDialog : public CalendarFixture {
protected:
    static constexpr int kDialogID = 5201;
    // Item numbers.
    static constexpr short kOK = 1, kCancel = 2, kText = 3, kDate = 4, kInteger = 5, kDecimal = 6, kPassword = 7,
                           kAuto = 8, kPopUp = 9, kCombo = 10, kWideLine = 11, kTallLine = 12, kSquare = 13,
                           kFrame = 14, kBoxA = 15, kBoxB = 16, kPanel = 17, kPopUpBox = 18, kMonths = 19;
    // Each box is closed by an end record of its own number.
    static constexpr short kBoxEnds = 20;
    // Identifiers of the menus added below. A test that adds its own menu needs another number, as
    // the sizes test does with 302.
    static constexpr short kMenuABC = 300, kMenuMonths = 301;

    ItemDialog()
    {
        SetToday(10, 6, 2020);
        // Each of these calls returns what it replaces, kept for the destructor to put back.
        mPreviousProvider = CPSetDialogDescriptionProvider(&table);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousMenus = CPSetMenuDescriptionProvider(&menus);
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<CountedBeeps>(beeps));

        CPDialogDescription d;
        // Nineteen items listed here plus the four box end records inserted afterwards.
        d.count = 23;
        d.width = 600;
        d.height = 400;
        d.items = {
            Item(kOK, kItemTypeDefaultButton, 500, 360, 80, 20),
            Item(kCancel, kItemTypeCancelButton, 400, 360, 80, 20),
            Item(kText, kItemTypeEditText, 10, 10, 100, 20),
            Item(kDate, kItemTypeEditText, 10, 40, 100, 20),
            Item(kInteger, kItemTypeEditText, 10, 70, 100, 20),
            Item(kDecimal, kItemTypeEditText, 10, 100, 100, 20),
            Item(kPassword, kItemTypePasswordText, 10, 130, 100, 20),
            Item(kAuto, kItemTypeEditText, 10, 160, 100, 20),
            Item(kPopUp, kItemTypePopUpItem, 10, 190, 100, 20),
            Item(kCombo, kItemTypeComboItem, 10, 220, 100, 20),
            Item(kWideLine, kItemTypeUserItem, 200, 10, 100, 20),
            Item(kTallLine, kItemTypeUserItem, 200, 40, 20, 100),
            Item(kSquare, kItemTypeUserItem, 240, 40, 50, 50),
            // top 10, left 10, bottom 50, right 110
            Item(kFrame, kItemTypeUserItem, 10, 10, 100, 40),
            // top 40, left 10 and top 100, left 200
            Item(kBoxA, kItemTypeBoxItem, 10, 40, 150, 80),
            Item(kBoxB, kItemTypeBoxItem, 200, 100, 150, 80),
            Item(kPanel, kItemTypeBoxItem, 320, 200, 150, 80),
            Item(kPopUpBox, kItemTypeBoxItem, 320, 300, 150, 80),
            Item(kMonths, kItemTypeComboItem, 10, 250, 100, 20),
        };
        // Each box closed right after it.
        for (short box = kBoxA; box <= kPopUpBox; ++box) {
            // Searched again on every turn, because an insert shifts the items and may invalidate
            // iterators. The loop needs the box numbers to be consecutive and each box to be in
            // the list.
            const auto at = std::find_if(d.items.begin(), d.items.end(),
                                         [box](const CPDialogItemDescription& item) { return item.index == box; });
            // Boxes 15, 16, 17 and 18 get the end records 20, 21, 22 and 23.
            d.items.insert(at + 1, Item(static_cast<short>(kBoxEnds + box - kBoxA), kItemTypeBoxItemEnd, 0, 0, 0, 0));
        }
        table.Add(kDialogID, d);

        CPMenuDescription abc;
        abc.id = kMenuABC;
        for (const char* title : {"A", "B", "C"})
            abc.items.push_back(CPMenuDescriptionItem{0, "line", title});
        menus.Add(abc);
        CPMenuDescription months;
        months.id = kMenuMonths;
        // Calendar order makes an entry's number the month's number: entry 7 is juillet.
        for (const char* title : {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
                                  "octobre", "novembre", "décembre"})
            months.items.push_back(CPMenuDescriptionItem{0, "line", title});
        menus.Add(months);

        // Made last, once its description and the menus can be found.
        dialog = std::make_unique<CPDialog>(kDialogID, nullptr, nullptr, 1, 2, 0, 0, 12);
        // The cast is unchecked and relies on the dialog's host being a recording one.
        host = static_cast<CPRecordingDialogHost*>(dialog->GetCocoaDialogController());
    }

    ~ItemDialog() override
    {
        // Goes first, while the tables, the feedback and the providers it was made with are still
        // installed.
        dialog.reset();
        InstallSystemFeedback(std::move(mPreviousFeedback));
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogLogSink(mPreviousSink);
    }

    // The number must be one of the dialog's items, as the result is dereferenced without a test.
    CPRecordingDialogItem& Field(short n) const { return *host->Item(n); }

    // One pass of the dialog's loop running `step`.
    short Wait(std::function<void()> step)
    {
        // Queued before the wait starts, so the loop finds the step to run. The result is the
        // number of the item acted on: a pick in the pop-up gives 9.
        host->ScriptPass(std::move(step));
        return dialog->WaitForAction();
    }

    // Entry `index` of the framework's list 260.
    static std::string Message(short index)
    {
        // Room for the longest Pascal string: a length byte and 255 characters.
        unsigned char text[256];
        return Bytes(CPStrGet(260, index, text));
    }

    CPDialogDescriptionTable table;
    CPMenuDescriptionTable menus;
    int beeps = 0;
    std::unique_ptr<CPDialog> dialog;
    // Plain pointer into the dialog's host, not to be used after the dialog is reset.
    CPRecordingDialogHost* host = nullptr;

private:
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
    CPMenuDescriptionProvider* mPreviousMenus;
    // Unlike the plain provider pointers this one is owned, so the destructor moves it back.
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
};
