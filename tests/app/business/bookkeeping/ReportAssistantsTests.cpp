// The report assistants: the dates the group kept (or last year's), "Suite"
// allowed only with both dates, and what the owner hears once the
// assistant has gone.

#include "app/business/bookkeeping/ORVReportAssistants.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <vector>

namespace {

// Notes each end it is told of, and whether the assistant was still there.
template <class Infos>
class RecordingOwner : public CPDialogOwner_T<Infos> {
public:
    // The settings are copied, since DialogClosed receives them by reference and the tests read
    // them after the call.
    struct Closed {
        long id;
        Infos infos;
        bool ok;
        bool assistantThere;
    };
    // The flag is read at the moment of the call, which is what lets a test tell an end announced
    // before the assistant went from one announced after. `open` must already be set; Open does
    // that before it creates the form.
    void DialogClosed(long id, Infos& infos, bool ok) override { closed.push_back({id, infos, ok, *open}); }

    std::vector<Closed> closed;
    const bool* open = nullptr;
};

// Open creates the form under test, AssistantDriver works its buttons and fields, and a
// RecordingOwner in the test receives the result. The owner must outlive the assistant, which
// keeps reporting to it until it has gone.
class ReportAssistants : public ReportsTest, protected AssistantDriver {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
    }
    void TearDown() override
    {
        // An assistant left open by a failed check must go before the host factory it was opened
        // with is replaced.
        QuitIfOpen();
        CPSetHostFactory(mPreviousHosts);
        ReportsTest::TearDown();
    }
    // The form is named by the caller and the settings type is deduced from the owner, so a form
    // and an owner that do not match fail to compile.
    template <class Form, class Infos>
    void Open(RecordingOwner<Infos>& owner)
    {
        struct Watched : Form {
            // 7 is an arbitrary dialog id; the owner must get the same one back.
            Watched(bool& flag, ORVUserPreferences* group, CPDialogOwner_T<Infos>& owner)
                : Form(group, owner, 7, group->GetWindowOwnerSupervisor()), mOpen(&flag)
            {
            }
            // This body runs before the destructor of Form, so the flag is already false for
            // anything sent while the base is being destroyed.
            ~Watched() override { *mOpen = false; }
            bool* mOpen;
        };
        owner.open = &open;
        open = true;
        assistant = new Watched(open, group.get(), owner);
    }
    std::string Title() const { return CPPStringToUtf8(CPString(assistant->GetTitle().c_str())); }

    CPRecordingHostFactory hosts;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(ReportAssistants, TheCategoryAssistantHandsOverTheDatesShownAndTheDateKindOnceGone)
{
    ORVCategoriesReportInfos kept;
    kept.debut = CPGetDate(1, 4, 2023);
    kept.fin = CPGetDate(31, 3, 2024);
    // Differs from the 1 that is handed over at the end, so a value merely copied from the kept
    // settings would be noticed.
    kept.whichComptes = 2;
    group->SetPrefs(kept);
    RecordingOwner<ORVCategoriesReportInfos> owner;
    Open<ORVCategoriesReportAssistantForm>(owner);
    EXPECT_EQ(Title(), "Totaux par catégories");
    auto& panel = Current<ORVCategoriesReportAssistantFormPanel>();
    EXPECT_EQ(panel.GetDebutField()->GetDate(), kept.debut);
    EXPECT_EQ(panel.GetFinField()->GetDate(), kept.fin);
    EXPECT_NE(panel.GetDateOperationButton()->GetValue(), 0);
    EXPECT_EQ(panel.GetDatePointageButton()->GetValue(), 0);
    EXPECT_EQ(Button(kCPAssistantNextItem).GetTitle(), "Suite");
    EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
    EXPECT_TRUE(NextEnabled());

    // An empty field has no date, so "Suite" goes off and Next must fail. The valid date typed
    // next has to turn it on again without reopening the panel.
    Type(*panel.GetFinField(), "");
    EXPECT_FALSE(NextEnabled());
    EXPECT_FALSE(Next()) << "no end without both dates";
    Type(*panel.GetFinField(), "30/06/2024");
    EXPECT_TRUE(NextEnabled());
    panel.GetDatePointageButton()->Click();
    EXPECT_TRUE(Next());
    EXPECT_FALSE(open);
    ASSERT_EQ(owner.closed.size(), 1u);
    const auto& closed = owner.closed[0];
    EXPECT_TRUE(closed.ok);
    EXPECT_FALSE(closed.assistantThere) << "told once the assistant has gone";
    EXPECT_EQ(closed.id, 7);
    EXPECT_EQ(closed.infos.debut, kept.debut);
    EXPECT_EQ(closed.infos.fin, CPGetDate(30, 6, 2024));
    EXPECT_EQ(closed.infos.whichComptes, 1) << "the professional accounts, whatever was kept";
    EXPECT_TRUE(closed.infos.datePointage);
    ORVCategoriesReportInfos stillKept;
    EXPECT_EQ(group->GetPrefs(&stillKept)->fin, kept.fin) << "keeping the settings is the owner's part";
}

TEST_F(ReportAssistants, QuitterHandsOverTheSettingsAsLoaded)
{
    ORVTiersReportInfos kept;
    // Quitting must give back this 2, where finishing with "Suite" gives 1: the change to the
    // professional accounts belongs to a confirmed end.
    kept.whichComptes = 2;
    kept.datePointage = true;
    group->SetPrefs(kept);
    RecordingOwner<ORVTiersReportInfos> owner;
    Open<ORVTiersReportAssistantForm>(owner);
    EXPECT_EQ(Title(), "Totaux par tiers");
    auto& panel = Current<ORVTiersReportAssistantFormPanel>();
    EXPECT_NE(panel.GetDatePointageButton()->GetValue(), 0);
    // The start date and the date kind are both changed before quitting, so the checks below show
    // that edits on the panel are dropped and not handed over.
    Type(*panel.GetDebutField(), "01/02/2020");
    panel.GetDateOperationButton()->Click();
    EXPECT_TRUE(Button(kCPAssistantQuitItem).Push());
    ASSERT_EQ(owner.closed.size(), 1u);
    const auto& closed = owner.closed[0];
    EXPECT_FALSE(closed.ok);
    EXPECT_FALSE(closed.assistantThere);
    EXPECT_EQ(closed.infos.debut, kept.debut);
    EXPECT_EQ(closed.infos.whichComptes, 2);
    EXPECT_TRUE(closed.infos.datePointage);
}

TEST_F(ReportAssistants, TheThirdPartyAssistantHandsOverTheDateKindChosen)
{
    for (bool pointage : {true, false}) {
        SCOPED_TRACE(pointage);
        ORVTiersReportInfos kept;
        // The kept kind is the opposite of the one clicked, so in both passes the click has to
        // change something.
        kept.datePointage = !pointage;
        group->SetPrefs(kept);
        // A new owner for each pass, so one recorded end means one end in this pass.
        RecordingOwner<ORVTiersReportInfos> owner;
        Open<ORVTiersReportAssistantForm>(owner);
        auto& panel = Current<ORVTiersReportAssistantFormPanel>();
        (pointage ? panel.GetDatePointageButton() : panel.GetDateOperationButton())->Click();
        Type(*panel.GetDebutField(), "01/01/2030");
        EXPECT_TRUE(Next());
        ASSERT_EQ(owner.closed.size(), 1u);
        EXPECT_TRUE(owner.closed[0].ok);
        EXPECT_EQ(bool(owner.closed[0].infos.datePointage), pointage);
        EXPECT_EQ(owner.closed[0].infos.debut, CPGetDate(1, 1, 2030)) << "after the end, accepted unchanged";
        EXPECT_EQ(owner.closed[0].infos.whichComptes, 1);
    }
}

TEST_F(ReportAssistants, WithNothingKeptTheDatesAreLastYearsAndTheFeesGoToTheProfessionalAccounts)
{
    // The expected dates follow the current date: for a day in 2025 they are 1 January 2024 and 31
    // December 2024.
    CPDate now = CPGetDate();
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(now, &day, &month, &year);
    RecordingOwner<ORVHonorairesReportInfos> owner;
    Open<ORVHonorairesReportAssistantForm>(owner);
    EXPECT_EQ(Title(), "État des honoraires versés");
    auto& panel = Current<ORVHonorairesReportAssistantFormPanel>();
    // The subtraction yields an int, so the year is cast back to the type CPGetDate takes.
    EXPECT_EQ(panel.GetDebutField()->GetDate(), CPGetDate(1, 1, static_cast<unsigned short>(year - 1)));
    EXPECT_EQ(panel.GetFinField()->GetDate(), CPGetDate(31, 12, static_cast<unsigned short>(year - 1)));
    EXPECT_TRUE(Next());
    ASSERT_EQ(owner.closed.size(), 1u);
    EXPECT_TRUE(owner.closed[0].ok);
    EXPECT_EQ(owner.closed[0].infos.whichComptes, 1);
}

TEST_F(ReportAssistants, TheVATAssistantOpensOnTheVATDateAndHandsOverTheSortChosen)
{
    for (bool byDateTva : {true, false}) {
        SCOPED_TRACE(byDateTva);
        // The owner stores nothing in the group, so the second pass opens on the default again,
        // and both passes can expect the VAT date to be selected.
        RecordingOwner<ORVTVAReportInfos> owner;
        Open<ORVTVAReportAssistantForm>(owner);
        EXPECT_EQ(Title(), "Justification de TVA");
        auto& panel = Current<ORVTVAReportAssistantFormPanel>();
        EXPECT_NE(panel.GetDateTvaButton()->GetValue(), 0) << "the default setting";
        EXPECT_EQ(panel.GetDateOperationButton()->GetValue(), 0);
        // The first pass leaves the button alone and checks that the default itself is handed
        // over.
        if (!byDateTva)
            panel.GetDateOperationButton()->Click();
        Type(*panel.GetDebutField(), "01/04/2024");
        Type(*panel.GetFinField(), "30/06/2024");
        EXPECT_TRUE(Next());
        ASSERT_EQ(owner.closed.size(), 1u);
        EXPECT_TRUE(owner.closed[0].ok);
        EXPECT_EQ(owner.closed[0].infos.debut, CPGetDate(1, 4, 2024));
        EXPECT_EQ(owner.closed[0].infos.fin, CPGetDate(30, 6, 2024));
        EXPECT_EQ(bool(owner.closed[0].infos.sortByDateTva), byDateTva);
        EXPECT_EQ(owner.closed[0].infos.whichComptes, 1);
    }
}

}  // namespace
