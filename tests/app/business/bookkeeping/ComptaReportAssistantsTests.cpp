// The journals, general ledger and trial balance assistants: the group's
// settings (or last year's) on the first step, the opening-entries step's
// text file made once and only opened after, and what the owner hears once
// the assistant has gone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVComptaInfosPanels.h"
#include "app/business/bookkeeping/ORVComptaReportAssistants.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPBridge.h"
#include "system/Calendar.h"
#include "system/FileSystem.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

namespace fs = std::filesystem;

// Opened in binary so that the carriage returns and accent bytes compare as they are on disk. A
// file that cannot be opened gives an empty string.
std::string ReportFileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first byte holds the length and the text follows it with no terminator, hence the explicit
// count.
std::string ReportText(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

// The fixture is also the owner the assistants report to, so what an assistant hands over on
// closing lands in `closed`, where the tests read it.
class ComptaReportAssistants : public CompteListTest,
                               protected AssistantDriver,
                               public CPDialogOwner_T<ORVExportComptableInfos> {
protected:
    void SetUp() override
    {
        CompteListTest::SetUp();
        // In March 2025 "last year" is 2024, which the default period of the first step depends
        // on.
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(15, 3, 2025)));
        mPreviousHosts = CPSetHostFactory(&hosts);
        // Nothing is really opened: the path is recorded and success reported, so tests can
        // compare what was opened and in which order.
        SetDesktopOpenerForTesting([this](const fs::path& item) {
            opened.push_back(item);
            return true;
        });
    }
    void TearDown() override
    {
        // An assistant left open by a failed test has to go first, while the recording hosts and
        // the opener it was made with are still in place.
        QuitIfOpen();
        SetDesktopOpenerForTesting(nullptr);
        CPSetHostFactory(mPreviousHosts);
        SetClockForTesting(std::nullopt);
        CompteListTest::TearDown();
    }

    struct Closed {
        long id;
        ORVExportComptableInfos infos;
        bool ok;
        bool assistantThere;
    };
    void DialogClosed(long id, ORVExportComptableInfos& infos, bool ok) override
    {
        // `open` is read at the moment of the call: the assistant's destructor clears it, so false
        // means the assistant had already gone when its owner was told. The settings are copied
        // for the test to read later.
        closed.push_back({id, infos, ok, open});
    }

    using Maker = std::function<CPAssistantForm*(bool&, ORVUserPreferences*, CPDialogOwner_T<ORVExportComptableInfos>&,
                                                 CPPlateformWindowOwnerSupervisor&)>;
    template <class Form>
    static Maker MakerOf()
    {
        return [](bool& flag, ORVUserPreferences* group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                  CPPlateformWindowOwnerSupervisor& supervisor) -> CPAssistantForm* {
            // The forms delete themselves on closing and the fixture holds no ownership. Deriving
            // from the form lets the destructor report the end through a flag, which must outlive
            // the form; here it is the fixture's own. The 9 is the id that comes back in
            // DialogClosed.
            struct Watched : Form {
                Watched(bool& flag, ORVUserPreferences* group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                        CPPlateformWindowOwnerSupervisor& supervisor)
                    : Form(group, owner, 9, supervisor), mOpen(&flag)
                {
                }
                ~Watched() override { *mOpen = false; }
                bool* mOpen;
            };
            return new Watched(flag, group, owner, supervisor);
        };
    }
    void Open(const Maker& make)
    {
        // Set before the form is made, because the watcher only ever clears the flag.
        open = true;
        assistant = make(open, group.get(), *this, container->GetWindowOwnerSupervisor());
    }
    // The journals' assistant, its first step gone through from `from`.
    ORVComptaANouveauxPanel& ToSecondStep(const std::string& from)
    {
        // Leaves the test on the opening-entries step, with the period start already stored by
        // Next. That date names the text file the step works on.
        Open(MakerOf<ORVUserJournauxComptablesAssistantForm>());
        Type(*Current<ORVComptaInfosPanel>().GetFromField(), from);
        EXPECT_TRUE(Next());
        return Current<ORVComptaANouveauxPanel>();
    }
    fs::path ANouveaux(const std::string& name) const { return root / "Documents" / "A Nouveaux" / name; }

    CPRecordingHostFactory hosts;
    std::vector<Closed> closed;
    std::vector<fs::path> opened;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(ComptaReportAssistants, WithNothingKeptTheFirstStepShowsLastYearAndTheDefaultCodes)
{
    struct Case {
        Maker make;
        const char* window;
        const char* title;
    };
    for (const Case& c : {Case{MakerOf<ORVUserJournauxComptablesAssistantForm>(), "Journaux",
                               "Assistant d'édition des Journaux"},
                          Case{MakerOf<ORVUserGrandLivreAssistantForm>(), "Grand Livre",
                               "Assistant d'édition du Grand Livre"},
                          Case{MakerOf<ORVUserBalanceAssistantForm>(), "Balance",
                               "Assistant d'édition de la Balance"}}) {
        SCOPED_TRACE(c.window);
        // The three assistants share the list, and each one has to add exactly one closing to it.
        closed.clear();
        Open(c.make);
        EXPECT_EQ(CPPStringToUtf8(CPString(assistant->GetTitle().c_str())), c.title);
        auto& panel = Current<ORVComptaInfosPanel>();
        EXPECT_EQ(panel.GetFromField()->GetDate(), CPGetDate(1, 1, 2024));
        EXPECT_EQ(panel.GetUptoField()->GetDate(), CPGetDate(31, 12, 2024));
        EXPECT_EQ(panel.GetJournalAchatField()->GetText(), "AC");
        EXPECT_EQ(panel.GetJournalVenteField()->GetText(), "VE");
        EXPECT_EQ(panel.GetJournalBanqueField()->GetText(), "BQ");
        EXPECT_EQ(panel.GetJournalODField()->GetText(), "OD");
        EXPECT_EQ(panel.GetClientField()->GetText(), "4110000");
        EXPECT_EQ(panel.GetFournisseurField()->GetText(), "4010000");
        ASSERT_TRUE(Next());
        ASSERT_NO_THROW(Current<ORVComptaANouveauxPanel>());
        EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Suite");
        // The second step is the last one, so Next here closes the assistant and the owner is
        // called.
        ASSERT_TRUE(Next());
        EXPECT_FALSE(open);
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_TRUE(closed[0].ok);
        EXPECT_EQ(closed[0].id, 9);
        EXPECT_FALSE(closed[0].assistantThere);
        // 0 is the operations method, the one the step starts on; the file method gives 1.
        EXPECT_EQ(int(closed[0].infos.aNouveaux), 0);
    }
    // GetPrefs finds nothing: going through the whole assistant with success wrote no settings to
    // the group.
    ORVExportComptableInfos kept(false);
    EXPECT_FALSE(group->GetPrefs(&kept)) << "keeping the settings is the owner's part";
}

TEST_F(ComptaReportAssistants, ModifierMakesThePeriodsFileOnceAndThenOnlyOpensIt)
{
    ORVComptaANouveauxPanel& panel = ToSecondStep("01/01/2023");
    EXPECT_NE(panel.GetOperationsButton()->GetValue(), 0);
    // The buttons follow the method.
    panel.GetFichierButton()->Click();
    EXPECT_TRUE(panel.GetModifierButton()->IsEnabled());
    EXPECT_TRUE(panel.GetMontrerButton()->IsEnabled());
    panel.GetOperationsButton()->Click();
    EXPECT_FALSE(panel.GetModifierButton()->IsEnabled());
    EXPECT_FALSE(panel.GetMontrerButton()->IsEnabled());
    panel.GetFichierButton()->Click();

    const fs::path file = ANouveaux("AN 2023-01-01.txt");
    // Choosing the file method is not enough to make the file; it appears when Modifier is pushed.
    EXPECT_FALSE(fs::exists(file));
    ASSERT_TRUE(panel.GetModifierButton()->Push());
    // The accents are single Mac Roman bytes and the line ends with a carriage return. The
    // literals are split because a hex escape would take the "b" of "bit" or the "d" of "dit" as
    // one more digit.
    EXPECT_EQ(ReportFileBytes(file), "Compte\tLibell\x8E\tD\x8E" "bit\tCr\x8E" "dit\r");
    EXPECT_EQ(opened, std::vector<fs::path>{file});

    // Stands for the user's own entry. The temporary stream closes at the end of this statement,
    // so the line is on disk before Modifier is pushed again.
    std::ofstream(file, std::ios::binary | std::ios::app) << "411000\tClient\t100\t0\r";
    ASSERT_TRUE(panel.GetModifierButton()->Push());
    EXPECT_EQ(ReportFileBytes(file), "Compte\tLibell\x8E\tD\x8E" "bit\tCr\x8E" "dit\r411000\tClient\t100\t0\r")
        << "never rewritten";
    ASSERT_TRUE(panel.GetMontrerButton()->Push());
    // Two pushes of Modifier opened the file twice; Montrer opens the folder that holds it.
    EXPECT_EQ(opened, (std::vector<fs::path>{file, file, file.parent_path()}));

    // A new period start names another file.
    ASSERT_TRUE(Back());
    Type(*Current<ORVComptaInfosPanel>().GetFromField(), "01/07/2023");
    ASSERT_TRUE(Next());
    ORVComptaANouveauxPanel& again = Current<ORVComptaANouveauxPanel>();
    // The file method had been chosen before Back, but that choice is lost: a step stores its
    // fields on Next, not on the way back.
    EXPECT_NE(again.GetOperationsButton()->GetValue(), 0) << "the method was not stored";
    again.GetFichierButton()->Click();
    ASSERT_TRUE(again.GetModifierButton()->Push());
    EXPECT_TRUE(fs::exists(ANouveaux("AN 2023-07-01.txt")));

    ASSERT_TRUE(Next());
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(closed[0].ok);
    // This time Next stored the file method, and the period start is the one typed second.
    EXPECT_EQ(int(closed[0].infos.aNouveaux), 1);
    EXPECT_EQ(CPDate(closed[0].infos.exportFrom), CPGetDate(1, 7, 2023));
}

TEST_F(ComptaReportAssistants, AFileThatCannotBeMadeIsToldAndTheAssistantGoesOn)
{
    ORVComptaANouveauxPanel& panel = ToSecondStep("01/01/2023");
    // A folder where the file would go.
    fs::create_directories(ANouveaux("AN 2023-01-01.txt"));
    panel.GetFichierButton()->Click();
    // The error must be dealt with inside the button's action: one dialog, nothing opened and the
    // assistant still there.
    ASSERT_NO_THROW(panel.GetModifierButton()->Push());
    EXPECT_EQ(dialogs.shown.size(), 1u) << "the failure is shown";
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(open);
    EXPECT_TRUE(fs::is_directory(ANouveaux("AN 2023-01-01.txt")));
}

TEST_F(ComptaReportAssistants, QuitterOnTheSecondStepHandsOverWhatTheFirstStored)
{
    ORVExportComptableInfos kept(false);
    kept.whichComptes = 2;
    kept.aNouveaux = 0;
    group->SetPrefs(kept);
    Open(MakerOf<ORVUserBalanceAssistantForm>());
    auto& first = Current<ORVComptaInfosPanel>();
    Type(*first.GetFromField(), "01/04/2023");
    Type(*first.GetUptoField(), "31/03/2024");
    Type(*first.GetJournalAchatField(), "ACHATS");
    ASSERT_TRUE(Next());
    // Chosen but not stored, as Quitter follows instead of Next. The owner therefore gets 0 for
    // the method, along with the first step's values.
    Current<ORVComptaANouveauxPanel>().GetFichierButton()->Click();
    ASSERT_TRUE(Button(kCPAssistantQuitItem).Push());
    EXPECT_FALSE(open);
    ASSERT_EQ(closed.size(), 1u);
    const Closed& end = closed[0];
    EXPECT_FALSE(end.ok);
    EXPECT_FALSE(end.assistantThere);
    // The settings were kept with 2, and 1 is what the owner gets once the first step has been
    // stored.
    EXPECT_EQ(int(end.infos.whichComptes), 1);
    EXPECT_EQ(CPDate(end.infos.exportFrom), CPGetDate(1, 4, 2023));
    EXPECT_EQ(CPDate(end.infos.exportUpto), CPGetDate(31, 3, 2024));
    // The journal code holds four characters, so ACHATS is cut to ACHA.
    EXPECT_EQ(ReportText(end.infos.journalAchat), "ACHA");
    EXPECT_EQ(int(end.infos.aNouveaux), 0) << "the method was never stored";
}

TEST_F(ComptaReportAssistants, TheAccountsReadFollowWhichComptes)
{
    // Two open members, the second professional.
    std::vector<MemoryCompte*> members;
    for (const char* name : {"Perso.cpt", "Pro.cpt"}) {
        Write(root / name, "account");
        CPFileSpec file(root / name);
        auto made = std::make_unique<MemoryCompte>(name, file);
        short position = 0;
        ASSERT_TRUE(group->GetCompteIndex(group->AddCompte(file, 0), &position));
        // The flag is true on the second pass only, when one member is already in the list, which
        // makes Pro.cpt the professional one.
        group->CheckModule(position, 12, members.size() == 1);
        // The plain pointer is taken before release empties `made`; from then on the test only
        // looks at the account and does not own it.
        members.push_back(made.get());
        made.release()->ICompte(false, true, false, false);
    }
    struct Case {
        ReportWhichComptes which;
        short count;
        std::vector<MemoryCompte*> nth;  // n = 1, 2, 3
    };
    // With 1 the count is 1, yet asking for the second account still gives the group's second
    // member. A caller has to stop at GetNbOfComptes and not wait for GetNthCompte to answer
    // false.
    for (const Case& c : {Case{0, 2, {members[0], members[1], nullptr}}, Case{2, 2, {members[0], members[1], nullptr}},
                          // Past the professional ones, the n-th member.
                          Case{1, 1, {members[1], members[1], nullptr}}, Case{3, 0, {nullptr, nullptr, nullptr}}}) {
        SCOPED_TRACE(int(c.which));
        ORVExportComptableInfos infos(false);
        infos.whichComptes = c.which;
        // The count is asked of one form and the accounts of another: both follow the settings
        // passed in, with no assistant open.
        EXPECT_EQ(ORVUserBalanceAssistantForm::GetNbOfComptes(*group, infos), c.count);
        for (short n = 1; n <= 3; ++n) {
            ORVCompte* compte = nullptr;
            const bool found = ORVUserJournauxComptablesAssistantForm::GetNthCompte(*group, infos, n, &compte);
            EXPECT_EQ(found, c.nth[n - 1] != nullptr) << n;
            if (found) {
                EXPECT_EQ(compte, c.nth[n - 1]) << n;
            }
        }
    }
}

}  // namespace
