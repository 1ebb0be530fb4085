// The group's cross table of income by customer in the running program:
// the sample group open in its main window with its account "Courant",
// an income category and a customer of the group that the account names
// too, and fees added to the account. The table over the group, in a
// window of its own, shows the fees under the category and the customer,
// opens their detail, and leaves its period in the group's record of the
// cross tables when it goes.
//
// The test makes it on the open group as a window of its own; the main
// window's cross tables have their own tests.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVWindow.h"
#include "app/group/analyses/ORVUserBilanCroise.h"
#include "app/group/analyses/ORVUserBilanCroiseDetailFilters.h"
#include "app/group/analyses/ORVUserSuiviCroiseDetailFilters.h"
#include "app/group/analyses/ORVUserSuiviCroiseVariants.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The table under test as the program has it, its inherited constructors included; the one thing
// changed is the currency menu, so the amounts and names read below come from the base class.
class ProgramRecettesClients : public ORVUserRecettesClientsSuiviCroise {
public:
    using ORVUserRecettesClientsSuiviCroise::ORVUserRecettesClientsSuiviCroise;
    // Answers that there is no currency menu, whatever the base class would return.
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// The cross balance, changed in the same single way as the income table above.
class ProgramBilanCroise : public ORVUserBilanCroise {
public:
    using ORVUserBilanCroise::ORVUserBilanCroise;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

class GroupCrossTablesProgram : public SampleAccountProgramTest {};

// Everything is read inside the run and checked after it. An ASSERT in the lambda leaves the
// lambda only, so the checks at the end still run on whatever was read until then.
TEST_F(GroupCrossTablesProgram, IncomeByCustomerShowsTheMembersFeesUnderTheGroupsCategoryAndCustomer)
{
    std::string title, detailName;
    // Neither start value can pass for a result: a run that stops early leaves -1, where the
    // checks want 1200.
    double cell = -1, total = -1;
    int columns = 0;
    bool opened = false;
    unsigned short savedEnd = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserServices"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        // The account is reached through the display that lists it, so the list must be the
        // current display here.
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);

        // The group's income category and customer, and the account's.
        Categorie honoraires;
        honoraires.type = 2;
        // The group's category takes whatever ID is free while the account's takes 40, so the two
        // records share their name and not necessarily their ID. The customer is set up the same
        // way, with 60 in the account.
        group->GetCategories().AddResource(group->GetCategories().GetUniqueID(), PStr("Honoraires"), honoraires,
                                           nullptr);
        auto martin = std::make_unique<UserTiers>();
        martin->type = kTiersClient;
        // The cast gives access to the typed AddResource; being a cast to a reference, it throws
        // std::bad_cast if the set is of another type.
        auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers());
        tiers.AddResource(tiers.GetUniqueID(), PStr("Client Martin"), *martin, nullptr);
        Categorie own;
        own.type = 2;
        compte.GetCategories().AddResource(40, PStr("Honoraires"), &own, sizeof own, nullptr);
        // A zeroed record of the set's own default size, at least one byte long so that data()
        // points at real storage even for a size of 0.
        std::vector<unsigned char> party(std::max(compte.GetTiers().GetDefaultSize(), 1u));
        compte.GetTiers().AddResource(60, PStr("Client Martin"), party.data(), static_cast<unsigned int>(party.size()),
                                      nullptr);
        DeliverQueuedEvents();

        // The test owns the table, which lets it choose the moment of its destruction and look at
        // the group afterwards.
        auto table = std::make_unique<ProgramRecettesClients>(*group, true);
        table->IUserSuiviCroise(nullptr);
        // The period is written through a reference, so PeriodChanged has to follow for the table
        // to take it up. The year 2024 includes the fees of 12 March.
        table->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        table->PeriodChanged();
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.mois = 3;
        op.montant = 1200;
        // The operation carries the account's own IDs, 40 and 60, and not those of the group.
        op.categorie = 40;
        op.tiers = 60;
        SetPascal(op.libelle, "Honoraires mars");
        unsigned int position = 0;
        // The fees are added when the table already exists, so it has to take in a change made
        // during its life, not just what it found when it was made.
        compte.AddOperation(op, &position, false);
        DeliverQueuedEvents();

        // A Pascal string: a length byte and up to 255 characters. Zeroed, it reads as empty.
        unsigned char name[256] = {0};
        if (CPWindow* own = table->GetWindow())
            title = CPPStringToUtf8(own->GetName(name));
        // From the name to the group's ID, then from the ID to the header's place in the table, as
        // the place of a header can't be assumed to equal its ID.
        const int row = table->GetRows().GetHeaderIndex(table->GetSet1().GetResourceID(PStr("Honoraires")));
        const int column = table->GetColumns().GetHeaderIndex(table->GetSet2().GetResourceID(PStr("Client Martin")));
        // The number of headers also serves below as the column asked for the total.
        columns = table->GetColumns().GetNbOfHeaders();
        cell = table->GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);
        total = table->GetTable().GetNumTotal(columns, 1, nullptr, nullptr, nullptr);
        if (auto viewer = table->GetTable().OpenCell(row, column, 0, false)) {
            auto* filter = dynamic_cast<ORVUserSuiviCroiseCellDetailFilter*>(viewer.get());
            opened = filter != nullptr;
            // The buffer may still hold the window's title; a zero length byte empties it before
            // the filter adds its name.
            name[0] = 0;
            if (filter)
                detailName = CPPStringToUtf8(filter->ORVUserSuiviCroiseCellFilterAddOn::AddToFilterName(name));
        }
        // The period is cut to June just before the end, so that the stored month tells what the
        // table left: 6 is the last period set, 12 would be the one it was opened on.
        table->GetPeriod() = CPMonthPeriod(1, 2024, 6, 2024);
        table->Ending();
        table.reset();
        // Read once the table is gone, and into a fresh record, so the value can come from the
        // group alone.
        ORVCompteBilanCroisePrefs stored;
        group->GetPrefs(&stored);
        CPMonthPeriod period;
        // The record keeps an end date; a period built on it gives back the month. The year is a
        // required output and isn't checked.
        period.SetEndDate(stored.period.end);
        unsigned short endYear = 0;
        period.GetEndMonthYear(&savedEnd, &endYear);

        // The account's document is left while the window factory and services are still
        // installed; they are taken away afterwards.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ORVSetWindowFactory(nullptr);
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The message is built when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(title, "Exemple (Suivi des recettes par clients) - Janvier/Décembre 2024 - HT");
    EXPECT_DOUBLE_EQ(cell, 1200);
    // One operation is booked in the table's period for this customer, so cell and total are the
    // same 1200.
    EXPECT_DOUBLE_EQ(total, 1200);
    EXPECT_GE(columns, 2);
    EXPECT_TRUE(opened);
    EXPECT_EQ(detailName, "Honoraires, Client Martin");
    EXPECT_EQ(savedEnd, 6);
}

// The cross balance of categories by assignment, which no display makes:
// made on the open group as a display deriving from it would, it shows the
// account's fees under the group's category and assignment, opens their
// pair's detail and takes the group's slot while it lives.
TEST_F(GroupCrossTablesProgram, TheCrossBalanceShowsTheMembersFeesUnderTheGroupsCategoryAndAssignment)
{
    std::string title, detailName;
    // The second value is expected to be 0, so it starts at -1 to show that it was really read.
    double cell = -1, undefined = -1;
    bool opened = false, registered = false, released = false;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserServices"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);

        group->GetCategories().AddResource(group->GetCategories().GetUniqueID(), PStr("Honoraires"), Categorie(),
                                           nullptr);
        group->GetAffectations().AddResource(group->GetAffectations().GetUniqueID(), PStr("Chantier Nord"),
                                             Affectation(), nullptr);
        Categorie own;
        compte.GetCategories().AddResource(40, PStr("Honoraires"), &own, sizeof own, nullptr);
        Affectation chantier;
        compte.GetAffectations().AddResource(70, PStr("Chantier Nord"), &chantier, sizeof chantier, nullptr);
        DeliverQueuedEvents();

        auto table = std::make_unique<ProgramBilanCroise>(*group, true);
        // Asked before IUserBilanCroise is called: the constructor alone has to put the table in
        // the group's slot.
        registered = group->GetUserBilanCroise() == table.get();
        table->IUserBilanCroise(nullptr);
        table->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        table->PeriodChanged();
        Operation op;
        op.date = CPGetDate(12, 3, 2024);
        op.mois = 3;
        op.montant = 1200;
        op.categorie = 40;
        op.affectation = 70;
        SetPascal(op.libelle, "Honoraires mars");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        DeliverQueuedEvents();

        unsigned char name[256] = {0};
        if (CPWindow* shown = table->GetWindow())
            title = CPPStringToUtf8(shown->GetName(name));
        const int row = table->GetRows().GetHeaderIndex(table->GetSet1().GetResourceID(PStr("Honoraires")));
        const int column = table->GetColumns().GetHeaderIndex(table->GetSet2().GetResourceID(PStr("Chantier Nord")));
        cell = table->GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);
        // The row one past the group's categories. The fees have a category, so nothing may be
        // counted here: 1200 in the named row, 0 in this one.
        undefined = table->GetTable().GetNumData(table->GetSet1().GetResourcesCount() + 1, column, 1, nullptr,
                                                 nullptr, nullptr);
        if (auto viewer = table->GetTable().OpenCell(row, column, 0, false)) {
            // The type of the viewer shows that the cell opened the cross balance's own detail; a
            // viewer of another type leaves the flag false.
            auto* filter = dynamic_cast<ORVUserBilanCroiseDetailFilter*>(viewer.get());
            opened = filter != nullptr;
            name[0] = 0;
            if (filter)
                detailName = CPPStringToUtf8(filter->ORVUserBilanCroiseFilterAddOn::AddToFilterName(name));
        }
        // The group is still open when the table goes, so it can be asked at once whether it has
        // dropped its pointer. A pointer left there would lead to a destroyed table.
        table.reset();
        released = group->GetUserBilanCroise() == nullptr;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ORVSetWindowFactory(nullptr);
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(title, "Exemple (Suivi croisé) - Janvier/Décembre 2024");
    EXPECT_DOUBLE_EQ(cell, 1200);
    EXPECT_DOUBLE_EQ(undefined, 0);
    EXPECT_TRUE(opened);
    // The row's name comes first, then the column's.
    EXPECT_EQ(detailName, "Honoraires, Chantier Nord");
    EXPECT_TRUE(registered);
    EXPECT_TRUE(released);
}

}  // namespace
