/*
 * The fixture puts an account under a fixed clock, zone and locale, with the application's dialog
 * and menu descriptions in place of the current ones, and undoes all of it at the end. A test
 * calls MakeDialog, which also sets `host`, then Script to queue the user's steps, and then Edit,
 * which plays them and gathers the outputs in a Run. The step builders return functions that act
 * on the host later, while the dialog runs. Alerts and log lines collect in fields for the checks
 * afterwards.
 */
#pragma once
// What the editors' tests share: an account of a chosen type in memory
// under a group in memory, the application's dialog and menu descriptions,
// the scripted dialog host, recorded alerts and questions, a French
// calendar with a comma as the decimal sign, and today at 15 March 2026.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/editors/ORVOperationDialog.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogLog.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

// An account whose type, totals and last pointing date the test chooses.
class EditorCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    ORVTypeOfCompte GetType() const override { return type; }
    void GetTotauxValues(MontantSet* out) override { *out = totaux; }
    // Both fields can be changed at any time: the overrides read them at each call, so a dialog
    // asking later gets the new value.
    ORVTypeOfCompte type = 1;
    MontantSet totaux;
};

using EditorStep = std::function<void(CPRecordingDialogHost&)>;

class EditorTest : public CompteFixture {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        // The clock is fixed after the zone, so the date is converted under it, and before the
        // base SetUp, so whatever that makes already sees 15 March 2026.
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2026)));
        CompteFixture::SetUp();
        // Each call answers the provider it replaces, which is kept for TearDown.
        mPreviousDialogs = CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // The sink captures `this`, so it has to be taken out before the fixture is destroyed.
        mPreviousSink = CPSetDialogLogSink([this](const std::string& line) { log.push_back(line); });
        mAlerts = std::make_unique<CPRecordingDialogs::Scope>(alerts);
        // The file is written before the account that is given its path.
        Write(root / "Courant.cpt", "account");
        compte = std::make_unique<EditorCompte>("Courant", CPFileSpec(root / "Courant.cpt"));
    }
    void TearDown() override
    {
        // The account goes first, while the descriptions, the recorder and the group are still in
        // place. The earlier providers are then restored before the base is torn down.
        compte.reset();
        mAlerts.reset();
        CPSetDialogLogSink(mPreviousSink);
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
        CompteFixture::TearDown();
        // An empty value ends the fixed time, so later tests do not inherit it.
        SetClockForTesting(std::nullopt);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    static Operation Op(int day, int month, int year, double montant, const std::string& label = "",
                        OpStatus status = kOpEngagee)
    {
        Operation op;
        op.date = CPGetDate(day, month, year);
        // The month is filled from the same argument as the date, so the two agree unless a test
        // changes one of them.
        op.mois = static_cast<CPMonth>(month);
        op.montant = montant;
        op.status = status;
        SetPascal(op.libelle, label);
        return op;
    }

    // A cheque book and a mode that uses it; answers the mode's id.
    short AddBook(const char* prefix, std::int32_t first, short number, short next)
    {
        Chequier book;
        SetPascal(book.prefix, prefix);
        book.first = first;
        book.number = number;
        book.next = next;
        const short id = compte->GetChequiers().GetUniqueID();
        compte->GetChequiers().AddResource(id, PStr("Banque").bytes, &book, sizeof book, nullptr);
        Mode mode;
        // The mode refers to its book by id, so the book is given its id first. The mode's id is
        // the one returned, as a caller chooses the mode and reaches the book through it.
        mode.chequierID = id;
        const short modeID = compte->GetModes().GetUniqueID();
        // The byte 8F is è in MacRoman. The escape ends there because q is not a hexadecimal
        // digit.
        compte->GetModes().AddResource(modeID, PStr("Ch\x8Fque").bytes, &mode, sizeof mode, nullptr);
        return modeID;
    }

    // A dialog over the account, its scripted host and its passes.
    std::unique_ptr<ORVOperationDialog> MakeDialog()
    {
        auto dialog = std::make_unique<ORVOperationDialog>(group.get(), compte.get(), false, &where);
        // The host is borrowed from the dialog and must not be used once that is gone. The cast
        // holds only while dialogs are made with the recording host.
        host = static_cast<CPRecordingDialogHost*>(dialog->GetCocoaDialogController());
        return dialog;
    }
    void Script(std::initializer_list<EditorStep> steps)
    {
        for (const EditorStep& step : steps) {
            // MakeDialog must have been called, or `host` is null. Each step becomes a pass of its
            // own, played in the given order, on the host current at this moment even if another
            // dialog is made later.
            CPRecordingDialogHost* h = host;
            host->ScriptPass([h, step] { step(*h); });
        }
    }

    // What one run gave.
    struct Run {
        bool accepted = false;
        bool again = false;
        bool split = false;
        short predefinedList = 0;
        short step = 0;
    };
    struct RunArgs {
        bool isNew = true;
        bool duplicate = false;
        bool statement = false;
        short predefined = 0;
        unsigned int index = 0;
        bool splitAllowed = true;
        bool withStep = false;
    };
    Run Edit(ORVOperationDialog& dialog, Operation& op, RunArgs args)
    {
        Run run;
        // `again` goes in as the permission to split and comes back as an answer, so it is set
        // before the call and read from the Run after it.
        run.again = args.splitAllowed;
        // Without `withStep` the last argument is null, and `step` then stays 0 in the Run.
        run.accepted = dialog.EditOperation(args.isNew, args.duplicate, args.statement, args.predefined, args.index,
                                            &op, &run.again, &run.split, &run.predefinedList, nullptr, nullptr,
                                            nullptr, nullptr, args.withStep ? &run.step : nullptr);
        return run;
    }

    // Steps: a field typed into (its text replaced), a button or box clicked,
    // a combo entry picked (1-based), a look at the dialog before a step.
    static EditorStep Type(short item, const std::string& text)
    {
        // Setting the text is followed by the notice of a change, which is how the dialog learns
        // of it as it would from typing.
        return [item, text](CPRecordingDialogHost& h) {
            h.Item(item)->SetText(text);
            h.EditFieldDidChange(*h.Item(item));
        };
    }
    static EditorStep Press(short item)
    {
        return [item](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(item)); };
    }
    static EditorStep Tick(short item, bool on)
    {
        return [item, on](CPRecordingDialogHost& h) { h.Item(item)->UserSetValue(on ? 1 : 0); };
    }
    static EditorStep Pick(short item, long entry)
    {
        // Entries count from 1 and control values from 0: picking entry 3 sets the value 2.
        return [item, entry](CPRecordingDialogHost& h) { h.Item(item)->UserSetValue(entry - 1); };
    }
    static EditorStep Then(std::function<void(CPRecordingDialogHost&)> look, EditorStep step)
    {
        // The look comes first, as the step may close the dialog or change what is to be noted.
        return [look, step](CPRecordingDialogHost& h) {
            look(h);
            step(h);
        };
    }

    // The alerts and questions shown, as their messages (UTF-8).
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        // The messages are recorded in MacRoman and converted here, so tests can compare them with
        // plain UTF-8 literals.
        for (const auto& shown : alerts.shown)
            messages.push_back(MacRomanToUtf8(shown.message));
        return messages;
    }

    std::unique_ptr<EditorCompte> compte;
    CPRecordingDialogHost* host = nullptr;
    CPRecordingDialogs alerts;
    std::vector<std::string> log;
    Point where{-1, -1};

private:
    CPDialogDescriptionProvider* mPreviousDialogs = nullptr;
    CPMenuDescriptionProvider* mPreviousMenus = nullptr;
    CPDialogLogSink mPreviousSink;
    // Declared after `alerts`, which it refers to, so it is destroyed before it even if TearDown
    // did not reset it.
    std::unique_ptr<CPRecordingDialogs::Scope> mAlerts;
};
