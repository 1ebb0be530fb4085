// The group's budget in the running program: the sample group open in its
// main window with its account "Courant", a budget item of the group over
// one of its categories, two operations of the account in that category.
// The budget, in a window of its own, sets what the account realised in
// March against the month's budgeted amount; the function chooser of the
// formula dialogs lists the budget's functions, which the program installs
// at start.
//
// The module stands here on its own; the group's budget display, which
// the program installs, shows it in the main window
// (GroupBudgetDisplayProgramTests.cpp).

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVWindow.h"
#include "app/editors/ORVGroupRecordDialogs.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/main/ORVWiring.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QTest>

#include <memory>
#include <string>

namespace {

class ProgramBudget : public ORVUserBudget {
public:
    using ORVUserBudget::ORVUserBudget;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

class GroupBudgetProgram : public SampleAccountProgramTest {};

TEST_F(GroupBudgetProgram, TheBudgetOverTheOpenGroupSetsTheAccountsMonthAgainstItsBudgetedAmount)
{
    std::string title, row, firstFunction;
    double realised = 0, budgeted = 0, ecart = 0;
    bool functionsInstalled = false;
    bool displayWired = false;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserServices", "ORVSetBudgetFunctionsFactory"});
        ORVMainWindow* window = ShowSampleAccount();
        auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(display, nullptr);
        ASSERT_NE(group, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();

        // "Logement" in the group and the account; a budget item over it.
        unsigned char name[256] = {0};
        CPUtf8ToPString("Logement", name);
        Categorie categorie;
        const short groupCategorie = group->GetCategories().GetUniqueID();
        group->GetCategories().AddResource(groupCategorie, name, categorie, nullptr);
        const short own = compte.GetCategories().GetUniqueID();
        compte.GetCategories().AddResource(own, name, &categorie, sizeof categorie, nullptr);
        const short poste = group->GetPostes().GetUniqueID();
        CPArray_T<BudgetItem> months(5);
        group->GetPostes().AddResource(poste, PStr("Habitation"), Poste(), months, nullptr);
        group->GetPostes().SetSupResourceID(groupCategorie, poste);
        group->CheckModule(1, kORVUserBudgetKind, true);
        {
            auto budget = std::make_unique<ProgramBudget>(*group, true);
            budget->IUserBudget(nullptr);
            budget->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
            for (double montant : {-400.0, -250.0}) {
                Operation op;
                op.date = CPGetDate(12, 3, 2024);
                op.mois = 3;
                op.montant = montant;
                op.categorie = own;
                SetPascal(op.libelle, "Loyer");
                unsigned int position = 0;
                compte.AddOperation(op, &position, false);
            }
            DeliverQueuedEvents();
            group->GetTotaux()->SetBudgetValue(poste, 3, 2024, -600);
            budget->GetTable().CellsChanged();
            if (CPWindow* shown = budget->GetWindow())
                title = CPPStringToUtf8(shown->GetName(name));
            row = CPPStringToUtf8(budget->GetRows().GetHeaderName(1, name, nullptr, nullptr));
            realised = budget->GetTable().GetNumData(1, 3, 1, nullptr, nullptr, nullptr);
            budgeted = budget->GetTable().GetNumData(1, 3, 2, nullptr, nullptr, nullptr);
            ecart = budget->GetTable().GetNumData(1, 3, 3, nullptr, nullptr, nullptr);
        }
        functionsInstalled = ORVHasBudgetFunctionsFactory();
        for (const ORVWiringRow& wiring : ORVWiringTable())
            if (std::string(wiring.seam) == "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111")
                displayWired = wiring.stage == ORVWiringStage::kAtStart;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ORVSetWindowFactory(nullptr);
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(title, "Exemple (Budget)");
    EXPECT_EQ(row, "Habitation");
    EXPECT_DOUBLE_EQ(realised, -650);
    EXPECT_DOUBLE_EQ(budgeted, -600);
    EXPECT_DOUBLE_EQ(ecart, -50);
    EXPECT_TRUE(functionsInstalled);
    EXPECT_TRUE(displayWired) << "the program installs the group's budget display at start";
}

}  // namespace
