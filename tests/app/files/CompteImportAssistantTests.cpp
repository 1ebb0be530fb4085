// The account update assistant over a real account file: its steps, the
// currency panel, and the import of another year's account with the
// opening balances corrected for an earlier year, the link to a previous
// file removed, and the failures reported.

#include "app/files/ORV3CompteImportAssistant.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/register/ORVCompteList.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/files/CompteFileTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Looks the text up in string list 446, so the tests compare the panels with the program's own
// strings instead of with copied wording.
std::string AssistantText(short index)
{
    unsigned char text[256];
    return Bytes(CPStrGet(446, index, text));
}

// The buffer starts zeroed, so a control that writes no title reads as an empty Pascal string and
// not as stack garbage.
std::string TitleOf(CPControl& control)
{
    unsigned char text[256] = {};
    return Bytes(control.GetTitle(text));
}

// Uses EXPECT for each amount, so one wrong status does not hide the other two, and the test goes
// on to its later checks.
void ExpectAmounts(const MontantSet& actual, const MontantSet& expected)
{
    EXPECT_DOUBLE_EQ(actual.prevu, expected.prevu);
    EXPECT_DOUBLE_EQ(actual.engage, expected.engage);
    EXPECT_DOUBLE_EQ(actual.pointe, expected.pointe);
}

// An account file whose opening balances may follow another file, and
// which records how its preferences are asked for.
class AssistedCompte : public OpenedCompte {
public:
    using OpenedCompte::OpenedCompte;

    // An empty reportLink means there is no link: the answer is then false and the caller's file
    // is left as it was.
    bool GetReportLink(CPFileSpec* file) override
    {
        if (reportLink.IsEmpty())
            return false;
        *file = reportLink;
        return true;
    }
    // Records the file before the link is cleared, since the reference passed in could be
    // reportLink itself and would then be recorded empty. The call is recorded whether it links or
    // unlinks; the tests use an empty list as proof that nobody called.
    bool SetReportLink(bool linked, CPFileSpec& file) override
    {
        unlinked.push_back(file);
        if (!linked)
            reportLink = CPFileSpec();
        return linked;
    }
    void SetDefaultPrefsPane(short pane) override { prefsPanes.push_back(pane); }
    // The context must point to a short. Its value is copied during the call, so the caller may
    // pass the address of a local.
    void EditParametres(void* context) override { prefsContexts.push_back(*static_cast<short*>(context)); }

    CPFileSpec reportLink;
    std::vector<CPFileSpec> unlinked;
    std::vector<short> prefsPanes;
    std::vector<short> prefsContexts;
};

// The register's import: adds 100 of each status to the account, or
// throws what it is told to.
class RecordingImport : public ORVCompteImportService {
public:
    // Installs itself as the program's import service and keeps the one it displaced, which the
    // destructor puts back. Instances must therefore end in the reverse order of their creation.
    RecordingImport() : mPrevious(ORVSetCompteImportService(this)) {}
    ~RecordingImport() override { ORVSetCompteImportService(mPrevious); }
    // A copy would not be installed, yet its destructor would still restore the previous service,
    // so copying is ruled out.
    RecordingImport(const RecordingImport&) = delete;
    RecordingImport& operator=(const RecordingImport&) = delete;

    // Notes the call first, then fails if told to, and only then adds operations. A failing import
    // thus leaves a trace in files but no operation in the account.
    void DoUserImport(ORVCompteList& list, const CPFileSpec& file, bool flag) override
    {
        files.push_back(file);
        flags.push_back(flag);
        if (failure)
            failure();
        for (OpStatus status : {kOpPrevue, kOpEngagee, kOpPointee}) {
            Operation op;
            op.date = CPGetDate(15, 6, 2024);
            // Only the kOpPointee operation gets a datePointe, five days after its date; the other
            // two carry 0.
            op.datePointe = status == kOpPointee ? CPGetDate(20, 6, 2024) : 0;
            op.status = status;
            op.montant = 100;
            unsigned int position = 0;
            list.GetCompte().AddOperation(op, &position, false);
        }
    }

    std::vector<CPFileSpec> files;
    std::vector<bool> flags;
    // Left empty, the import succeeds. Otherwise it is called in the middle of DoUserImport and is
    // expected to throw.
    std::function<void()> failure;

private:
    ORVCompteImportService* mPrevious;
};

class CompteImportAssistant : public CompteFileFixture {
protected:
    // The base set-up comes first because it provides the container the account is built on. The
    // recording hosts are installed before the account is opened, so windows made from then on use
    // them. The opening balances 10, 20 and 30 differ so that a mix-up between statuses would
    // show.
    void SetUp() override
    {
        CompteFileFixture::SetUp();
        previousHosts = CPSetHostFactory(&hosts);
        file = Spec("Compte 2025.cpt");
        compte = std::make_unique<AssistedCompte>(*container, file);
        compte->ICompte(true, true, true, false);
        compte->SetReportValues(MontantSet(10, 20, 30));
        other = Spec("Compte 2024.cpt");
        dialogs.shown.clear();  // the opening's progress
    }
    // An assistant still open is quit; one that ended is already gone
    // (headless, its deletion runs at once) and the tests forget it.
    void TearDown() override
    {
        // The assistant refers to the account, and the register list was built on it, so both must
        // go before the account is closed and destroyed. The hosts are put back only after that.
        if (assistant)
            assistant->GetNavigationButton(kCPAssistantQuitItem)->Push();
        list.reset();
        compte->CloseFile();
        compte.reset();
        CPSetHostFactory(previousHosts);
        CompteFileFixture::TearDown();
    }

    // Opens the assistant with update false, which starts on the import step. The returned panel
    // belongs to the assistant and must not be used once that has ended. A wrong panel throws,
    // because an ASSERT cannot be used in a function that returns a value.
    ORV3CompteImporAssistantImportImportPanel& StartImport()
    {
        assistant = new ORV3CompteImportAssistantForm(*compte, false, compte->GetWindowOwnerSupervisor());
        auto* panel = dynamic_cast<ORV3CompteImporAssistantImportImportPanel*>(assistant->GetCurrentPanel());
        if (!panel)
            throw std::logic_error("the import panel is not shown");
        return *panel;
    }
    MontantSet Reports()
    {
        MontantSet values;
        compte->GetReportValues(&values);
        return values;
    }
    // The closing balances: the opening balances that Reports() gives plus the operations. With
    // the opening amounts of the set-up and no operation they are 10, 20 and 30.
    MontantSet Totaux()
    {
        MontantSet values;
        compte->GetTotauxValues(&values);
        return values;
    }
    // Keeps just the message of each dialog, in the order shown, so one comparison checks both the
    // number of dialogs and their texts.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.shown)
            messages.push_back(shown.message);
        return messages;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    CPFileSpec file;
    CPFileSpec other;
    std::unique_ptr<AssistedCompte> compte;
    std::unique_ptr<ORVCompteList> list;
    RecordingImport import;
    ORV3CompteImportAssistantForm* assistant = nullptr;  // deletes itself
};

TEST_F(CompteImportAssistant, TheUpdateAssistantHasTheCurrencyStepAndTheImportAssistantTheImportStep)
{
    // With update true the assistant starts on step 1 and can go on from it; with update false it
    // starts on step 2 and refuses to move either way.
    const struct {
        bool update;
        short first;
        bool nextFromFirst;
        bool backFromImport;
    } cases[] = {{true, 1, true, true}, {false, 2, false, false}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.update);
        assistant = new ORV3CompteImportAssistantForm(*compte, entry.update, compte->GetWindowOwnerSupervisor());
        // The assistant is modal from its construction on; the last check of the round makes sure
        // that quitting releases the modal window.
        ASSERT_EQ(CPWindow::sModalWindow, assistant->GetWindow());
        unsigned char title[256];
        EXPECT_EQ(Bytes(assistant->GetWindow()->GetName(title)), AssistantText(20));
        EXPECT_EQ(assistant->GetCurrentPanelID(), entry.first);

        // GetNextPanel takes the step by reference and overwrites it. From step 1 of the update it
        // answers true with -1, which means the assistant ends there and does not go on to the
        // import step.
        short step = 1;
        EXPECT_EQ(assistant->GetNextPanel(step), entry.nextFromFirst);
        if (entry.nextFromFirst) {
            EXPECT_EQ(step, -1);
        }
        step = 2;
        EXPECT_FALSE(assistant->GetNextPanel(step));
        step = 2;
        EXPECT_EQ(assistant->GetPreviousPanel(step), entry.backFromImport);
        // Holds in both cases: the step is set to 1 even when the answer is false, so a caller
        // must go by the result and not by the step.
        EXPECT_EQ(step, 1);
        step = 1;
        EXPECT_FALSE(assistant->GetPreviousPanel(step));
        EXPECT_EQ(assistant->GetPanel(3), nullptr);
        assistant->GetNavigationButton(kCPAssistantQuitItem)->Push();
        EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    }
    // The last assistant deleted itself when it was quit, so the pointer is cleared to keep
    // TearDown from pushing a button on it.
    assistant = nullptr;
}

TEST_F(CompteImportAssistant, TheCurrencyButtonOpensThePreferencesOnTheCurrencyPane)
{
    assistant = new ORV3CompteImportAssistantForm(*compte, true, compte->GetWindowOwnerSupervisor());
    auto* panel = dynamic_cast<ORV3CompteImporAssistantImportDevisePanel*>(assistant->GetCurrentPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(assistant->GetTitle(), AssistantText(21));
    EXPECT_EQ(panel->GetComment(), AssistantText(22));
    EXPECT_EQ(TitleOf(*panel->GetDeviseButton()), AssistantText(23));

    EXPECT_TRUE(panel->GetDeviseButton()->Push());
    // The pane is chosen by number before the preferences open, and the context points to a short
    // holding 1.
    EXPECT_EQ(compte->prefsPanes, std::vector<short>{2});
    EXPECT_EQ(compte->prefsContexts, std::vector<short>{1});

    // Going on ends the assistant (which goes at once, headless) without
    // asking for the preferences again.
    EXPECT_TRUE(assistant->GetNavigationButton(kCPAssistantNextItem)->Push());
    // Next ended the assistant, so the pointer already dangles and is dropped before anything else
    // is checked.
    assistant = nullptr;
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    EXPECT_EQ(compte->prefsPanes.size(), 1u);
}

TEST_F(CompteImportAssistant, TheYearChoiceFollowsTheSecuritiesAndTheLink)
{
    // The wording of the earlier-year choice depends on the link: text 28 when the account follows
    // a previous file, text 29 when it does not.
    const struct {
        bool titres;
        bool linked;
        short earlierText;
    } cases[] = {{false, false, 29}, {false, true, 28}, {true, false, 29}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.titres << entry.linked);
        compte->SetHasTitres(entry.titres, false);
        // Link and securities are set before the assistant is made, so that its panel is built
        // from them.
        compte->reportLink = entry.linked ? other : CPFileSpec();
        ORV3CompteImporAssistantImportImportPanel& panel = StartImport();
        EXPECT_EQ(assistant->GetTitle(), AssistantText(31));
        EXPECT_EQ(panel.GetComment(), AssistantText(32));
        EXPECT_EQ(TitleOf(*panel.GetEarlierYear()), AssistantText(entry.earlierText));
        EXPECT_EQ(TitleOf(*panel.GetLaterYear()), AssistantText(30));
        EXPECT_EQ(TitleOf(*panel.GetImportButton()), AssistantText(31));
        // A securities account takes only later years.
        EXPECT_EQ(panel.GetEarlierYear()->IsEnabled(), !entry.titres);
        // The earlier year is the preset choice. With securities it is disabled and the later year
        // is preset in its place, so the two values swap from 1 and 0 to 0 and 1.
        EXPECT_EQ(panel.GetEarlierYear()->GetValue(), entry.titres ? 0 : 1);
        EXPECT_EQ(panel.GetLaterYear()->GetValue(), entry.titres ? 1 : 0);
        assistant->GetNavigationButton(kCPAssistantQuitItem)->Push();
    }
    assistant = nullptr;
}

TEST_F(CompteImportAssistant, AnEarlierYearLowersTheOpeningBalancesSoTheClosingBalancesStay)
{
    // The import goes through the open register, so a list must exist before the button is pushed.
    list = std::make_unique<ORVCompteList>(*compte);
    compte->reportLink = other;
    ORV3CompteImporAssistantImportImportPanel& panel = StartImport();
    // Taken while the account has no operations, so it equals the opening balances, 10, 20 and 30.
    const MontantSet before = Totaux();
    // The file panel takes its reply from this queue, so each import that gets as far as the panel
    // needs an answer of its own.
    panels.answers = {other};

    EXPECT_TRUE(panel.GetImportButton()->Push());

    ASSERT_EQ(import.files, std::vector<CPFileSpec>{other});
    EXPECT_EQ(import.flags, std::vector<bool>{false});
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].types, std::vector<unsigned int>{'CPT3'});
    EXPECT_EQ(panels.shown[0].start, file) << "the panel starts at the account's own file";
    EXPECT_EQ(compte->GetNbOfOperations(), 3u);
    // The import adds 100 to each status, so each opening balance drops by 100: 10 becomes -90, 20
    // becomes -80 and 30 becomes -70. The closing balance of the first is then -90 + 100 = 10, as
    // before.
    ExpectAmounts(Reports(), MontantSet(-90, -80, -70));
    ExpectAmounts(Totaux(), before);
    EXPECT_EQ(compte->unlinked, std::vector<CPFileSpec>{other}) << "the link to the previous file goes";
    EXPECT_EQ(Messages(), std::vector<std::string>{AssistantText(33)});

    // The panel stays for another import.
    EXPECT_TRUE(assistant->IsRunning());
    panels.answers = {other};
    EXPECT_TRUE(panel.GetImportButton()->Push());
    // The second correction starts from the balances the first one left: -90 - 100 = -190.
    // Correcting from the original 10 again would give -90 and move the closing balances.
    ExpectAmounts(Reports(), MontantSet(-190, -180, -170));
    ExpectAmounts(Totaux(), before);
}

TEST_F(CompteImportAssistant, ALaterYearLeavesTheOpeningBalances)
{
    list = std::make_unique<ORVCompteList>(*compte);
    ORV3CompteImporAssistantImportImportPanel& panel = StartImport();
    // The earlier year is preset for an account without securities, so the choice has to be
    // changed; the next line proves that the two buttons exclude each other.
    panel.GetLaterYear()->Click();
    ASSERT_EQ(panel.GetEarlierYear()->GetValue(), 0);
    const MontantSet before = Totaux();
    panels.answers = {other};

    EXPECT_TRUE(panel.GetImportButton()->Push());

    EXPECT_EQ(import.files.size(), 1u);
    ExpectAmounts(Reports(), MontantSet(10, 20, 30));
    // Here the imported operations really move the closing balances: the first goes from 10 to 110
    // while its opening balance stays at 10.
    ExpectAmounts(Totaux(), MontantSet(before.prevu + 100, before.engage + 100, before.pointe + 100));
    EXPECT_TRUE(compte->unlinked.empty()) << "there was no link";
    EXPECT_EQ(Messages(), std::vector<std::string>{AssistantText(33)});
}

TEST_F(CompteImportAssistant, CancellingTheFileOrHavingNoRegisterDoesNothing)
{
    // No register: no file is even asked for.
    ORV3CompteImporAssistantImportImportPanel& panel = StartImport();
    // An answer is ready, so if the panel did open, the import would go ahead and the checks below
    // would fail.
    panels.answers = {other};
    EXPECT_TRUE(panel.GetImportButton()->Push());
    EXPECT_TRUE(panels.shown.empty());

    // A register, and the user cancels the panel.
    list = std::make_unique<ORVCompteList>(*compte);
    // An empty optional stands for a cancelled panel. The push still answers true, so its result
    // does not tell whether anything was imported.
    panels.answers = {std::nullopt};
    EXPECT_TRUE(panel.GetImportButton()->Push());
    // Counts both pushes: the one without a register showed no panel and the cancelled one showed
    // one.
    EXPECT_EQ(panels.shown.size(), 1u);

    EXPECT_TRUE(import.files.empty());
    ExpectAmounts(Reports(), MontantSet(10, 20, 30));
    EXPECT_EQ(compte->GetNbOfOperations(), 0u);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(assistant->IsRunning());
}

TEST_F(CompteImportAssistant, AFailedImportIsReportedAndChangesNeitherBalancesNorLink)
{
    unsigned char text[256];
    // The first case throws with this buffer through a reference capture, so it must stay alive
    // and unchanged for the whole loop.
    CPUtf8ToPString("Fichier illisible", text);
    const std::string errorText = Bytes(text);
    // A code of 0 means the user cancelled and is silent, thrown bare or inside a CPException. A
    // CPException with another code shows that code and its own text, here -39 and the message. A
    // bare nonzero code or a standard exception gets the general text 34.
    const struct {
        const char* what;
        std::function<void()> failure;
        std::vector<std::string> shown;  // empty: silent; else the texts the one dialog must hold
    } cases[] = {
        {"coded", [&] { throw CPException(short(-39), text); }, {"-39", errorText}},
        {"cancelled", [] { throw CPException(0); }, {}},
        {"bare zero", [] { throw short(0); }, {}},
        {"bare code", [] { throw short(5); }, {AssistantText(34)}},
        {"other", [] { throw std::runtime_error("disk"); }, {AssistantText(34)}},
    };
    list = std::make_unique<ORVCompteList>(*compte);
    compte->reportLink = other;
    ORV3CompteImporAssistantImportImportPanel& panel = StartImport();
    // One panel serves all the cases, which also shows that a failure leaves it usable for the
    // next try.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        dialogs.shown.clear();
        import.failure = entry.failure;
        panels.answers = {other};
        EXPECT_TRUE(panel.GetImportButton()->Push());
        if (entry.shown.empty()) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            for (const std::string& part : entry.shown)
                EXPECT_NE(dialogs.shown[0].message.find(part), std::string::npos) << dialogs.shown[0].message;
        }
        // The balances are still those of the set-up after each failure, so nothing is corrected
        // unless the import has returned normally.
        ExpectAmounts(Reports(), MontantSet(10, 20, 30));
        EXPECT_TRUE(compte->unlinked.empty());
    }

    // Without the register's import installed, the import fails the same way.
    import.failure = nullptr;
    // Setting the service returns the one in place. It is put back right after the push, before
    // the checks, so the fixture's import is installed again when its destructor restores the
    // previous service.
    ORVCompteImportService* installed = ORVSetCompteImportService(nullptr);
    dialogs.shown.clear();
    panels.answers = {other};
    EXPECT_TRUE(panel.GetImportButton()->Push());
    ORVSetCompteImportService(installed);
    EXPECT_EQ(Messages(), std::vector<std::string>{AssistantText(34)});
    EXPECT_TRUE(compte->unlinked.empty());
}

TEST_F(CompteImportAssistant, TheEntryPointsOpenTheAssistantOnTheAccount)
{
    // The entry points return nothing, so the form is reached through the modal window and its
    // owner. The fixture's assistant pointer stays null here, which means TearDown does not quit
    // the form and each round must close its own.
    const struct {
        void (*display)(ORV3Compte&);
        bool update;
        short panel;
    } cases[] = {{&DisplayORV3CompteUpdateAssistant, true, 1}, {&DisplayORV3CompteImportAssistant, false, 2}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.update);
        entry.display(*compte);
        CPWindow* window = CPWindow::sModalWindow;
        ASSERT_TRUE(window);
        unsigned char title[256];
        EXPECT_EQ(Bytes(window->GetName(title)), AssistantText(20));
        auto* form = dynamic_cast<ORV3CompteImportAssistantForm*>(window->GetWindowOwner());
        ASSERT_TRUE(form);
        EXPECT_EQ(&form->GetCompte(), compte.get());
        EXPECT_EQ(form->IsUpdate(), entry.update);
        EXPECT_EQ(form->GetCurrentPanelID(), entry.panel);
        // Closing the window ends it, as "Quitter" does.
        window->WindowShouldClose();
        // Reads only the static pointer: the window may have gone with its assistant and must not
        // be touched after the close.
        EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    }
}

}  // namespace
