#pragma once
// What the tests of the business record dialogs share: the application's
// dialog, menu and string tables, a scripted dialog host for every dialog
// made (in order of making), recorded alerts and confirmations, recorded
// record dialogs for the colour chooser, a memory group as the current
// group, a French calendar, and a scripted double of the address-book
// functions of the third parties.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/business/records/ORVProAddressBook.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/business/records/BusinessTestGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/dialogs/ListTestSupport.h"

using DialogStep = ScriptedHostFactory::Step;

// The address-book functions, each call recorded and answered from the
// test's lambdas (none set: false).
class ScriptedAddressBookService : public ORVProAddressBookService {
public:
    struct Call {
        std::string what;       // "choose", "get", "add", "modify"
        short directoryType;    // the link's kind
        std::string name;       // the directory's name (Mac Roman)
        std::string title;      // choose: the search dialog's title
        std::string personID;   // as handed in
        std::string companyID;
        UserTiers tiers;        // add, modify: the party handed in
    };
    std::vector<Call> calls;
    // Fill the party and the identifiers, set the kind; the answer.
    std::function<bool(UserTiers&, CPAddressBookCode*, unsigned char*, unsigned char*)> choose;
    std::function<bool(UserTiers&)> get;
    std::function<bool(unsigned char*, unsigned char*)> add;
    bool modifyAnswer = true;

    bool ChooseTiers(ORVUserInterface&, ORVExternLink& link, const unsigned char* name, const unsigned char* title,
                     CPAddressBookCode* kind, unsigned char* personID, unsigned char* companyID,
                     UserTiers* tiers) override
    {
        calls.push_back({"choose", link.type, Bytes(name), Bytes(title), Bytes(personID), Bytes(companyID), {}});
        return choose && choose(*tiers, kind, personID, companyID);
    }
    bool GetTiers(ORVExternLink& link, const unsigned char* name, unsigned char* personID, unsigned char* companyID,
                  UserTiers* tiers) override
    {
        calls.push_back({"get", link.type, Bytes(name), {}, Bytes(personID), Bytes(companyID), {}});
        return get && get(*tiers);
    }
    bool AddTiers(UserTiers& tiers, ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                  unsigned char* companyID) override
    {
        calls.push_back({"add", link.type, Bytes(name), {}, Bytes(personID), Bytes(companyID), tiers});
        return add && add(personID, companyID);
    }
    bool ModifyTiers(UserTiers& tiers, ORVExternLink& link, const unsigned char* name, unsigned char* personID,
                     unsigned char* companyID) override
    {
        calls.push_back({"modify", link.type, Bytes(name), {}, Bytes(personID), Bytes(companyID), tiers});
        return modifyAnswer;
    }
};

class BusinessDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2026)));
        ORVInstallApplicationStringTable();
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = CPSetDialogHostFactory(&factory);
        mPreviousAddressBook = ORVSetProAddressBookService(&addressBook);
        mPreviousGroup = gUserPrefs;
        gUserPrefs = &group;
    }
    void TearDown() override
    {
        gUserPrefs = mPreviousGroup;
        ORVSetProAddressBookService(mPreviousAddressBook);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
        SetClockForTesting(std::nullopt);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    // The passes of the next dialog made.
    void Next(std::vector<DialogStep> steps) { factory.scripts.push_back(std::move(steps)); }

    // Steps: a field typed into (its text replaced), a button or box
    // clicked, a pop-up entry picked (1-based) or picked by its title, a tab
    // chosen (1-based), a look at the dialog before a step.
    static DialogStep Type(short item, const std::string& utf8)
    {
        return [item, utf8](CPRecordingDialogHost& h) {
            h.Item(item)->SetText(Utf8ToMacRoman(utf8));
            h.EditFieldDidChange(*h.Item(item));
        };
    }
    static DialogStep Click(short item)
    {
        return [item](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(item)); };
    }
    static DialogStep Tick(short item, bool on)
    {
        return [item, on](CPRecordingDialogHost& h) { h.Item(item)->UserSetValue(on ? 1 : 0); };
    }
    static DialogStep Pick(short item, long entry)
    {
        return [item, entry](CPRecordingDialogHost& h) { h.Item(item)->UserSetValue(entry - 1); };
    }
    static DialogStep PickTitled(short item, const std::string& utf8)
    {
        return [item, utf8](CPRecordingDialogHost& h) {
            for (int p = 0; p < h.Item(item)->EntryCount(); ++p)
                if (MacRomanToUtf8(h.Item(item)->EntryTitle(p)) == utf8)
                    return h.Item(item)->UserSetValue(p);
            FAIL() << "no entry " << utf8;
        };
    }
    static DialogStep ChooseTab(short item, int tab)
    {
        return [item, tab](CPRecordingDialogHost& h) { h.Item(item)->UserSelectTab(tab - 1); };
    }
    static DialogStep Then(std::function<void(CPRecordingDialogHost&)> look, DialogStep step)
    {
        return [look, step](CPRecordingDialogHost& h) {
            look(h);
            step(h);
        };
    }

    static std::string TextOf(CPRecordingDialogHost& h, short item) { return MacRomanToUtf8(h.Item(item)->Text()); }
    static bool Visible(CPRecordingDialogHost& h, short item) { return !h.Item(item)->IsHidden(); }
    static std::string Shown(CPRecordingDialogHost& h, short item)
    {
        return MacRomanToUtf8(h.Item(item)->EntryTitle(static_cast<int>(h.Item(item)->GetValue())));
    }
    // The entries of a pop-up, "-" for a separator (UTF-8).
    static std::vector<std::string> Entries(CPRecordingDialogHost& h, short item)
    {
        std::vector<std::string> titles;
        for (const auto& entry : h.Item(item)->entries)
            titles.push_back(entry.separator ? "-" : MacRomanToUtf8(entry.title));
        return titles;
    }
    // The alerts and confirmations shown (UTF-8).
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : alerts.shown)
            messages.push_back(MacRomanToUtf8(shown.message));
        return messages;
    }
    static std::string Utf8(const unsigned char* text) { return MacRomanToUtf8(Bytes(text)); }
    template <std::size_t N>
    static void Set(unsigned char (&field)[N], const std::string& utf8)
    {
        SetPascal(field, Utf8ToMacRoman(utf8));
    }

    BusinessTestGroup group;
    ScriptedHostFactory factory;
    CPRecordingDialogs alerts;
    CPRecordingDialogs::Scope alertScope{alerts};
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordScope{recordDialogs};
    ScriptedAddressBookService addressBook;
    Point where{-1, -1};

private:
    CPDialogDescriptionProvider* mPreviousDialogs = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory = nullptr;
    ORVProAddressBookService* mPreviousAddressBook = nullptr;
    ORVUserInterface* mPreviousGroup = nullptr;
};
