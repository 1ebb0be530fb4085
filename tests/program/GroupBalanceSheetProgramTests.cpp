// The group's balance sheet by category and its table by assignment in the
// running program: the sample group open in its main window with its
// account "Courant", two operations added to the account. The program's
// group keeps its totals in the engine its services make; the balance
// sheet over the group and the table by assignment, each in a window of
// its own, show the account's amounts under the group's category and
// assignment.
//
// The test makes them on the open group as windows of their own; their
// displays have their own tests (GroupBusinessTablesProgram,
// GroupAnalysisDisplaysProgram).

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/group/analyses/ORVUserAffectations.h"
#include "app/group/analyses/ORVUserBilan.h"
#include "app/group/analyses/ORVUserBilanTable.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QTest>

#include <memory>
#include <string>

namespace {

class ProgramBilan : public ORVUserBilan {
public:
    using ORVUserBilan::ORVUserBilan;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

class ProgramAffectations : public ORVUserAffectations {
public:
    using ORVUserAffectations::ORVUserAffectations;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

class GroupBalanceSheetProgram : public SampleAccountProgramTest {
protected:
    static void AddOperation(ORVCompte& compte, short categorie, unsigned short month, double montant)
    {
        Operation op;
        op.date = CPGetDate(12, month, 2024);
        op.mois = month;
        op.montant = montant;
        op.categorie = categorie;
        op.affectation = 50;
        SetPascal(op.libelle, "Opération");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
    }
};

TEST_F(GroupBalanceSheetProgram, TheTablesOverTheOpenGroupShowItsMembersAmountsByCategoryAndAssignment)
{
    std::string title;
    bool engine = false;
    double march = 0, april = 0, total = 0, assigned = 0;
    std::string assignmentsTitle;
    const int code = Run([&] {
        // The program's rows of the module windows and of the group's
        // services, which make its totals engine.
        InstallRows({"ORVSetWindowFactory", "ORVSetUserServices"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        engine = dynamic_cast<ORVUserTotauxEngine*>(group->GetTotaux()) != nullptr;

        // A category of the account, which the group takes by its name.
        Categorie loyer;
        loyer.type = 1;
        compte.GetCategories().AddResource(40, PStr("Loyer Bureau"), &loyer, sizeof loyer, nullptr);
        Affectation chantier;
        compte.GetAffectations().AddResource(50, PStr("Chantier Nord"), &chantier, sizeof chantier, nullptr);
        DeliverQueuedEvents();
        auto affectations = std::make_unique<ProgramAffectations>(*group, true);
        affectations->IUserAffectations(nullptr);
        affectations->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        {
            auto sheet = std::make_unique<ProgramBilan>(*group, kBilanResultat, group->GetCategories(), true);
            sheet->IUserBilan(nullptr);
            sheet->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
            sheet->GetTable().CellsChanged();
            AddOperation(compte, 40, 3, -400);
            AddOperation(compte, 40, 4, -250);
            DeliverQueuedEvents();
            unsigned char name[256] = {0};
            if (CPWindow* own = sheet->GetWindow())
                title = CPPStringToUtf8(own->GetName(name));
            const int row = sheet->GetRows().GetHeaderIndex(group->GetCategories().GetResourceID(PStr("Loyer Bureau")));
            ORVUserBilanTable& table = sheet->GetTable();
            march = table.GetNumData(row, 3, 1, nullptr, nullptr, nullptr);
            april = table.GetNumData(row, 4, 1, nullptr, nullptr, nullptr);
            total = table.GetNumTotal(13, 1, nullptr, nullptr, nullptr);
        }
        {
            unsigned char name[256] = {0};
            if (CPWindow* own = affectations->GetWindow())
                assignmentsTitle = CPPStringToUtf8(own->GetName(name));
            const short id = group->GetAffectations().GetResourceID(PStr("Chantier Nord"));
            affectations->GetTable().CellsChanged();
            assigned = affectations->GetTable().GetNumData(affectations->GetRows().GetHeaderIndex(id), 13, 1, nullptr,
                                                           nullptr, nullptr);
            affectations.reset();
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ORVSetWindowFactory(nullptr);
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(engine) << "the program's group keeps no totals engine";
    EXPECT_EQ(title, "Exemple (Suivi du résultat par mois)");
    EXPECT_DOUBLE_EQ(march, -400);
    EXPECT_DOUBLE_EQ(april, -250);
    EXPECT_DOUBLE_EQ(total, -650);
    EXPECT_EQ(assignmentsTitle, "Exemple (Suivi des affectations par mois) - HT");
    EXPECT_DOUBLE_EQ(assigned, -650);
}

}  // namespace
