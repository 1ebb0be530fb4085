// The account's commands over real account files: the history date, which
// rebuilds the account file and opens it again, its exchange of files cut
// short by a killed process, and the currency conversions' file names.

#include "app/account/document/ORVCompteFacets.h"
#include "tests/app/files/CompteFileTestSupport.h"

#include "app/account/document/ORVCompteCommands.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "system/RunLoopTimer.h"
#include "tests/app/files/ScriptWaitTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/system/KilledChildTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr CPDate kHistoryDate = 3660681600u;  // 1 January 2020

// Looks a message up in the string resources by list and index, so the tests compare against the
// text the program itself would show rather than a copy of its words.
std::string ListEntry(short list, short index)
{
    unsigned char text[256] = {0};
    CPStrGet(list, index, text);
    return Bytes(text);
}

// An account file whose commands are the account's own.
class CommandsFileCompte : public OpenedCompte {
public:
    using OpenedCompte::OpenedCompte;
    // Both overrides name ORVCompte explicitly, which skips whatever OpenedCompte would do for
    // these calls.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        return ORVCompte::GetCommandState(command, enabled, checked);
    }
    bool DoCommand(unsigned long command) override { return ORVCompte::DoCommand(command); }
};

// Opens account files as CommandsFileCompte, once per file.
class CommandsContainer : public FilesTestContainer {
public:
    using FilesTestContainer::FilesTestContainer;
    using ORV6Container::OpenCompte;
    // Overrides one overload; the using line above keeps the others visible, since a declaration
    // here would hide them. The result is null whenever false is returned, and both flags are
    // ignored.
    bool OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool, bool) override
    {
        *compte = nullptr;
        // An account already open is handed back as the same document. The tests rely on this when
        // they compare pointers to tell whether an account was closed and opened again.
        if (GetCompte(spec, compte))
            return true;
        if (!CPIsFile(spec))
            return false;
        // Owned here until ICompte succeeds. If opening throws, the half-opened account is
        // destroyed and the caller sees an ordinary failure; releasing it earlier would leak it.
        auto made = std::make_unique<CommandsFileCompte>(*this, spec);
        try {
            made->ICompte(false, true, true, false);
        } catch (...) {
            return false;
        }
        *compte = &made.release()->AsDocument();  // in the open accounts, closed by CloseAllComptes
        return true;
    }
};

// Records four of the group's user message codes in the order they arrive. Other messages are
// dropped, so a test can compare the whole sequence.
class GroupMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVUserMessage && (code == 20 || code == 21 || code == 24 || code == 25))
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

class CompteCommandsFileTest : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        std::filesystem::create_directories(root / "bin");
        // The bin folder is made first because the container is given a path inside it. The
        // container then exists before any account is opened on it.
        container = std::make_unique<CommandsContainer>(CPFileSpec(root / "bin" / "orvalis"));
        gContainer = container.get();
        group = std::make_unique<MemoryGroup>(groupStorage);
        gUserPrefs = &group->AsUserDocument();
        group->AddListener(&groupMessages, true);
    }
    void TearDown() override
    {
        // Cleared before anything else, so that a probe set by a test cannot stop an exchange in a
        // later one.
        ORVSetCompteExchangeProbe(nullptr);
        // Accounts close while the group and the container both still exist. The global pointer is
        // then cleared before its group is destroyed, so it never points at a dead object.
        container->CloseAllComptes();
        gUserPrefs = nullptr;
        group.reset();
        container.reset();
        ContainerFixture::TearDown();
    }

    // A closed account file in that currency (0: the group's), with two
    // operations.
    CPFileSpec MakeCompte(const std::filesystem::path& path, DeviseCode devise = 0)
    {
        const CPFileSpec spec(path);
        OpenedCompte compte(*container, spec);
        compte.ICompte(true, true, false, false);
        // With 0 no currency is set at all, and the account is left as ICompte made it.
        if (devise != 0)
            compte.SetCompteDevise(devise);
        // One operation before the history date and one after it.
        for (const CPDate date : {kHistoryDate - 10 * 86400u, kHistoryDate + 10 * 86400u}) {
            // The two dates fall ten days either side of the history date: 3660681600 - 864000 =
            // 3659817600 (22 December 2019) and 3660681600 + 864000 = 3661545600 (11 January
            // 2020). A rebuild at that date therefore has one operation on each side.
            Operation op;
            op.date = date;
            op.montant = -50;
            op.status = 1;
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
        }
        // Closed before the spec is returned, so that Open later reads the account back from its
        // file.
        EXPECT_TRUE(compte.CloseFile());
        return spec;
    }
    // The account stays with the container, so callers must not delete it. The pointer is good
    // until that account is closed, which a rebuild or CloseAllComptes does. It is null if the
    // account is not a CommandsFileCompte, hence the assertions after each call.
    CommandsFileCompte* Open(CPFileSpec spec)
    {
        ORVCompteDocumentInterface* compte = nullptr;
        container->OpenCompte(spec, &compte, true, false);
        return dynamic_cast<CommandsFileCompte*>(ORVCompteOf(compte));
    }
    // The history date of a closed account file, opened and closed again.
    CPDate HistoryDateOf(const CPFileSpec& spec)
    {
        OpenedCompte compte(*container, spec);
        compte.ICompte(false, true, true, false);
        const CPDate date = compte.GetHistoriqueDate();
        compte.CloseFile();
        return date;
    }
    std::vector<CPRecordingDialogs::Shown> Alerts() const
    {
        std::vector<CPRecordingDialogs::Shown> alerts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                alerts.push_back(shown);
        return alerts;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(shown.message);
        return texts;
    }

    std::unique_ptr<CommandsContainer> container;
    CPMemoryResourceStorage groupStorage;
    // Declared after the storage it is built on. TearDown resets it explicitly, while its listener
    // groupMessages, which would otherwise be destroyed first, is still alive.
    std::unique_ptr<MemoryGroup> group;
    GroupMessages groupMessages;
};

TEST_F(CompteCommandsFileTest, a_new_history_date_rebuilds_the_account_after_the_command_and_opens_it_again)
{
    auto timers = std::make_unique<ManualRunLoopTimers>();
    // The factory takes ownership of the timers, so this reference is the way left to drive them.
    // It must not be used once the previous factory is put back.
    ManualRunLoopTimers& clock = *timers;
    auto previousTimers = InstallRunLoopTimerFactory(std::move(timers));
    const CPFileSpec file = MakeCompte(root / "Compte.cpt");
    CommandsFileCompte* compte = Open(file);
    ASSERT_NE(compte, nullptr);

    compte->DoUserSetHistoriqueDate(kHistoryDate);
    ORVCompteDocumentInterface* open = nullptr;
    EXPECT_TRUE(container->GetCompte(file, &open) && open == &compte->AsDocument()) << "nothing happens inside the command";
    EXPECT_TRUE(Messages().empty());

    // Advancing by zero runs what is already due: the rebuild that the command put off. From here
    // the old compte pointer must not be used, so the account is fetched again from the container.
    clock.Advance(0);
    ASSERT_TRUE(container->GetCompte(file, &open));
    auto* reopened = dynamic_cast<CommandsFileCompte*>(ORVCompteOf(open));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetHistoriqueDate(), kHistoryDate);
    EXPECT_EQ(container->GetNbOfComptes(), 1);
    EXPECT_FALSE(CPIsFile(ORVCompteTemporaryFileOf(file))) << "the old account goes once the new one opened";
    unsigned char date[256] = {0};
    CPDateToStr(kHistoryDate, date);
    std::string changed = ListEntry(353, 64);
    // The message holds a ^1 placeholder for the date. If it were missing, find would give npos
    // and replace would throw, failing the test.
    changed.replace(changed.find("^1"), 2, Bytes(date));
    EXPECT_EQ(Messages(), std::vector<std::string>{changed});
    EXPECT_EQ(groupMessages.codes, (std::vector<unsigned int>{20, 24, 21, 25}));

    // Emptied so that the next comparison sees the second command's message alone. A date of 0
    // removes the history date and has its own message, with no placeholder to fill.
    dialogs.shown.clear();
    reopened->DoUserSetHistoriqueDate(0);
    clock.Advance(0);
    ASSERT_TRUE(container->GetCompte(file, &open));
    EXPECT_EQ(dynamic_cast<CommandsFileCompte&>(ORVCompteRef(*open)).GetHistoriqueDate(), 0u);
    EXPECT_EQ(Messages(), std::vector<std::string>{ListEntry(353, 65)});
    InstallRunLoopTimerFactory(std::move(previousTimers));
}

TEST_F(CompteCommandsFileTest, a_history_date_is_refused_while_a_script_waits)
{
    auto timers = std::make_unique<ManualRunLoopTimers>();
    ManualRunLoopTimers& clock = *timers;
    auto previousTimers = InstallRunLoopTimerFactory(std::move(timers));
    const CPFileSpec file = MakeCompte(root / "Compte.cpt");
    CommandsFileCompte* compte = Open(file);
    ASSERT_NE(compte, nullptr);
    compte->DoUserSetHistoriqueDate(kHistoryDate);
    // The pending rebuild comes due inside the script's wait, which is when it has to be refused.
    CloseAttemptsDuringScriptWait([&] {
        clock.Advance(0);
        return true;
    });
    ORVCompteDocumentInterface* open = nullptr;
    ASSERT_TRUE(container->GetCompte(file, &open));
    // The same document, not merely the same file: the account was never closed, so compte can
    // still be used below.
    EXPECT_EQ(open, &compte->AsDocument()) << "the account stays open";
    EXPECT_EQ(compte->GetHistoriqueDate(), 0u);
    EXPECT_FALSE(CPIsFile(ORVCompteTemporaryFileOf(file)));
    EXPECT_EQ(Messages(), std::vector<std::string>{ListEntry(kOwnMessagesList, 30)});
    EXPECT_TRUE(groupMessages.codes.empty());
    InstallRunLoopTimerFactory(std::move(previousTimers));
}

TEST_F(CompteCommandsFileTest, a_process_killed_during_the_exchange_leaves_the_old_or_the_new_account)
{
    // The old account and the new one in its temporary file, as the job
    // leaves them before the exchange.
    const std::filesystem::path base = root / "base";
    std::filesystem::create_directories(base);
    const CPFileSpec file = MakeCompte(base / "Compte.cpt");
    {
        OpenedCompte compte(*container, file);
        compte.ICompte(false, true, true, false);
        CPFileSpec temporary = ORVCompteTemporaryFileOf(file);
        // The temporary file gets the same account with the history date set; currency 0 asks for
        // no conversion. The two files then differ in that date, which is how the loop tells them
        // apart.
        static_cast<ORVCompte&>(compte).CopyToFile(temporary, nullptr, 0u, static_cast<unsigned int>(kHistoryDate));
        compte.CloseFile();
    }
    // Each stop works on a fresh copy of the folder, because an exchange changes the files it is
    // given.
    for (int stop = 1; stop <= 6; ++stop) {
        const std::filesystem::path folder = root / ("run" + std::to_string(stop));
        std::filesystem::copy(base, folder, std::filesystem::copy_options::recursive);
        const CPFileSpec copy(folder / "Compte.cpt");
        const KilledChild child = RunInChildThenKill([&] {
            // The probe answers true for steps before stop and false at stop. With stop = 4, steps
            // 1 to 3 go on and the exchange halts at 4, where the child is killed.
            ORVSetCompteExchangeProbe([stop](int step) { return step < stop; });
            return ORVExchangeCompteFiles(copy) ? stop : -1;
        });
        ASSERT_TRUE(child.ran && child.killed);
        ASSERT_EQ(child.reported, stop);
        // The fourth rename is the turning point. Stopped at 3, the account still has date 0 and
        // the temporary file the new date; stopped at 4, they have changed places. Either way both
        // accounts can still be opened.
        const bool exchanged = stop >= 4;
        EXPECT_EQ(HistoryDateOf(copy), exchanged ? kHistoryDate : 0u) << "stopped after rename " << stop;
        EXPECT_EQ(HistoryDateOf(ORVCompteTemporaryFileOf(copy)), exchanged ? 0u : kHistoryDate) << stop;
        // Also covers the two openings just above, which would have shown an alert had a file
        // needed repair.
        EXPECT_TRUE(Messages().empty()) << "no repair was needed after rename " << stop;
    }
}

TEST_F(CompteCommandsFileTest, conversion_writes_the_tagged_file_beside_the_account)
{
    const CPFileSpec file = MakeCompte(root / "Banque.cpt", kFranc);
    CommandsFileCompte* compte = Open(file);
    ASSERT_NE(compte, nullptr);
    // The last argument asks for the converted account to be opened; here it is false, so the
    // count below stays at one.
    compte->DoUserConvertToDevise(kEuro, false, false);
    EXPECT_TRUE(CPIsFile(CPFileSpec(root / "Banque[EUR].cpt")));
    EXPECT_EQ(container->GetNbOfComptes(), 1) << "not opened when not asked";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CompteCommandsFileTest, conversion_never_replaces_the_account_itself_nor_an_open_file_and_asks_before_others)
{
    const CPFileSpec euros = MakeCompte(root / "Compte[EUR].cpt", kFranc);
    CommandsFileCompte* compte = Open(euros);
    ASSERT_NE(compte, nullptr);
    const auto before = std::filesystem::last_write_time(euros.GetPath());
    const auto size = std::filesystem::file_size(euros.GetPath());
    // The account is in francs but its name already carries the euro tag, so its converted name is
    // its own file. Time and size were noted beforehand to show that nothing was written.
    compte->DoUserConvertToDevise(kEuro, true, true);
    EXPECT_EQ(std::filesystem::last_write_time(euros.GetPath()), before);
    EXPECT_EQ(std::filesystem::file_size(euros.GetPath()), size);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].message.find("Compte[EUR].cpt"), std::string::npos);

    // Another account whose converted name is that open file.
    const CPFileSpec dollars = MakeCompte(root / "Compte [USD].cpt", kFranc);
    // The existing tag is replaced along with the space before it: "Compte [USD].cpt" converts to
    // "Compte[EUR].cpt", the account still open from above.
    CommandsFileCompte* source = Open(dollars);
    ASSERT_NE(source, nullptr);
    dialogs.shown.clear();
    source->DoUserConvertToDevise(kEuro, false, false);
    EXPECT_EQ(std::filesystem::file_size(euros.GetPath()), size);
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_EQ(Alerts()[0].cancelButton, "") << "refused, not asked";

    // Once closed, it is replaced only when the user agrees.
    container->CloseAllComptes();
    // Taken again after closing, so that the comparison below measures the declined conversion and
    // not the close.
    const auto closed = std::filesystem::last_write_time(euros.GetPath());
    // CloseAllComptes closed this account too, so the earlier source pointer is stale and the
    // account must be opened again.
    source = Open(dollars);
    ASSERT_NE(source, nullptr);
    dialogs.shown.clear();
    // Answers are queued before the command that asks for them: false declines the replacement,
    // and true further down accepts it.
    dialogs.answers.push_back(false);
    source->DoUserConvertToDevise(kEuro, false, false);
    EXPECT_EQ(std::filesystem::last_write_time(euros.GetPath()), closed) << "declined: left as it was";
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].cancelButton, "");
    dialogs.answers.push_back(true);
    source->DoUserConvertToDevise(kEuro, false, true);
    ORVCompteDocumentInterface* opened = nullptr;
    EXPECT_TRUE(container->GetCompte(euros, &opened)) << "the converted account is opened";
}

}  // namespace
