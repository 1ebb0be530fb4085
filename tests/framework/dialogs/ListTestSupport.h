/*
 * Supports tests of code that makes and runs its own dialogs, where the test has no chance to step
 * in between. ListDialogFixture installs the descriptions, a silent log, a tick source and a host
 * factory; the test queues scripts in the factory beforehand, and each new host takes the next
 * one. Afterwards the destructor puts the earlier settings back.
 */
#pragma once
// Dialogs with a list for the list and chooser tests: the choosers'
// descriptions 907 and 908, a plain list dialog, a factory that scripts the
// passes of the dialogs a chooser makes, and a fake tick count.

#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLog.h"
#include "system/TickCount.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"
#include "tests/framework/dialogs/DialogTestSupport.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

inline constexpr int kListDialog = 5201;
inline constexpr int kMarkListDialog = 5202;

inline CPDialogDescription ChooserDescription(bool edit)
{
    CPDialogDescription d;
    d.title = edit ? "Enumération/Edition" : "Enumération";
    d.count = edit ? 8 : 3;
    d.width = 300;
    d.height = 260;
    d.items = {Item(1, kItemTypeDefaultButton, 210, 220, 80, 20, "OK"),
               Item(2, kItemTypeCancelButton, 120, 220, 80, 20, "Annuler"), Item(3, kItemTypeList, 10, 10, 190, 200)};
    if (edit) {
        const char* const titles[] = {"Ajouter", "Modifier", "Dupliquer", "Supprimer"};
        // Buttons stand 30 apart: item 4 at top 10, item 7 at top 100. The titles count from 0,
        // hence n - 4.
        for (short n = 4; n <= 7; ++n)
            d.items.push_back(
                Item(n, kItemTypeButton, 210, static_cast<short>(10 + 30 * (n - 4)), 80, 20, titles[n - 4]));
        d.items.push_back(Item(8, kItemTypeUserItem, 210, 140, 77, 1));
    }
    return d;
}

// Records the hosts it makes; each new host first gets the passes scripted
// for it in `scripts`, in order of making.
class ScriptedHostFactory : public CPDialogHostFactory {
public:
    std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) override
    {
        auto host = std::make_unique<CPRecordingDialogHost>(&dialog);
        // Noted before ownership passes to the caller. The pointer is good only while that host
        // lives.
        hosts.push_back(host.get());
        // A host made when no script is left simply gets no passes. An empty script still uses up
        // one host's turn.
        if (!scripts.empty()) {
            auto script = std::move(scripts.front());
            scripts.erase(scripts.begin());
            for (auto& step : script) {
                CPRecordingDialogHost* h = host.get();
                // The step is captured by copy because script ends with this block. The host
                // pointer stays valid when the unique_ptr is returned, since the object itself
                // does not move.
                host->ScriptPass([h, step] { step(*h); });
            }
        }
        return host;
    }

    using Step = std::function<void(CPRecordingDialogHost&)>;
    std::vector<std::vector<Step>> scripts;
    std::vector<CPRecordingDialogHost*> hosts;
};

// A scripted step: the user clicks button `item`.
inline ScriptedHostFactory::Step Press(short item)
{
    return [item](CPRecordingDialogHost& h) { h.ButtonClick(*h.Item(item)); };
}

class ListDialogFixture {
public:
    ListDialogFixture()
    {
        mPreviousProvider = CPSetDialogDescriptionProvider(&table);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        mPreviousFactory = &CPGetDialogHostFactory();
        CPSetDialogHostFactory(&factory);
        table.Add(907, ChooserDescription(false));
        table.Add(908, ChooserDescription(true));
        CPDialogDescription list = ChooserDescription(false);
        table.Add(kListDialog, list);
        // Index 2 is item 3, the list. The flag is set only after the plain dialog has been added
        // from the same variable.
        list.items[2].marks = true;
        table.Add(kMarkListDialog, list);
        // Reads the member at each call, so a test moves time on by changing ticks.
        SetTickCountSourceForTesting([this] { return ticks; });
    }
    ~ListDialogFixture()
    {
        // The installed function refers to this fixture and must not outlive it.
        SetTickCountSourceForTesting(nullptr);
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogDescriptionProvider(mPreviousProvider);
        CPSetDialogLogSink(mPreviousSink);
    }

    static CPRecordingDialogHost* HostOf(CPDialog& d)
    {
        return static_cast<CPRecordingDialogHost*>(d.GetCocoaDialogController());
    }
    // Item 3 is the list in every description added by the constructor.
    static CPRecordingDialogList& Rows(CPDialog& d) { return *HostOf(d)->Item(3)->list; }

    CPDialogDescriptionTable table;
    ScriptedHostFactory factory;
    CPRecordingDialogs alerts;
    // Declared after alerts because it is built from it; it also ends before alerts does.
    CPRecordingDialogs::Scope alertScope{alerts};
    std::uint32_t ticks = 1000;

private:
    CPDialogDescriptionProvider* mPreviousProvider;
    CPDialogLogSink mPreviousSink;
    CPDialogHostFactory* mPreviousFactory;
};
