// The group's totals per saved filter in the running program: the sample
// group open in its main window with its account "Courant", a filter of
// the group on a filter sheet, two operations added to the account. The
// program's group keeps its filter totals in the engine its services
// make; the module, in a window of its own, shows the sheet's filter with
// the account's amounts and says why its Total row opens nothing.
//
// The module stands here on its own; the group's filters display, which
// the program installs, shows it in the main window
// (GroupFiltersDisplayProgramTests.cpp).

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/group/analyses/ORVUserTotauxEngine.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/group/planning/ORVUserFiltres.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/group/document/ScriptedChooser.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// Both tests build the module directly on the open group through this class; GetDeviseMenuControl
// answers null, so the module runs here with no such control to work on.
class ProgramFiltres : public ORVUserFiltres {
public:
    using ORVUserFiltres::ORVUserFiltres;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

class GroupFiltersProgram : public SampleAccountProgramTest {
protected:
    // The sample group open on its account, whose register shows; the
    // window, the account and the group, or null ones with a failure.
    struct Sample {
        // A successful OpenSample fills all three and a failed one leaves all three null, so the
        // tests need to check only compte before using the rest.
        ORVMainWindow* window = nullptr;
        ORVCompte* compte = nullptr;
        ORVUserPreferences* group = nullptr;
    };
    Sample OpenSample()
    {
        // The rows go in before the account is shown, so the group opens with its services already
        // set; the first test relies on this when it looks for an ORVUserTotauxEngine in
        // GetTotaux().
        InstallRows({"ORVSetWindowFactory", "ORVSetUserServices"});
        Sample sample;
        sample.window = ShowSampleAccount();
        // Null when there is no window and also when the current display is of another kind; the
        // test below catches both, together with a missing group.
        auto* display =
            sample.window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(sample.window->GetCurrentDisplay()) : nullptr;
        sample.group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        if (!display || !sample.group) {
            // ADD_FAILURE rather than ASSERT: a fatal assertion returns void and cannot stand in a
            // function that returns a Sample.
            ADD_FAILURE() << "the sample group's account does not show";
            return {};
        }
        sample.compte = &display->ORVCompteList::GetCompte();
        return sample;
    }
    // Back to the home page, the rows installed taken away.
    static void CloseSample(const Sample& sample)
    {
        // The window leaves the account and the queued events run while the factory and the
        // services are still set; they are cleared only afterwards.
        sample.window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        // These two resets answer the two rows OpenSample installs: a row added there needs its
        // reset here.
        ORVSetWindowFactory(nullptr);
        ORVSetUserServices(nullptr);
    }
};

TEST_F(GroupFiltersProgram, TheFilterSheetOverTheOpenGroupShowsItsFilterWithTheMembersAmounts)
{
    std::string title, row;
    double march = 0, total = 0;
    // Starts true, the opposite of what is expected, so a run that stops before OpenCell fails the
    // check instead of passing unnoticed.
    bool totalOpened = true;
    std::size_t alertsBefore = 0;
    bool displayWired = false;
    const int code = Run([&] {
        const Sample sample = OpenSample();
        // A failed ASSERT leaves only the lambda; the expectations after Run are still evaluated,
        // on the starting values above.
        ASSERT_NE(sample.compte, nullptr);
        ORVCompte& compte = *sample.compte;
        ORVUserPreferences* group = sample.group;
        ASSERT_NE(dynamic_cast<ORVUserTotauxEngine*>(group->GetTotaux()), nullptr);

        // A sheet holding one filter that selects every operation.
        const short sheetID = group->GetFiltersSets().GetUniqueID();
        group->GetFiltersSets().AddResource(sheetID, PStr("Suivi"), nullptr, 0, nullptr);
        const short filterID = group->GetFilters().GetUniqueID();
        ORVSelectionMask all;
        // The stored name has "[7]" in front, while the row's header is expected to read just
        // "Tout".
        group->GetFilters().AddResource(filterID, PStr("[7]Tout"), all, nullptr);
        // Ties the filter to the sheet, before SelectFiltersSet shows that sheet below; it is then
        // the sheet's single row, row 1.
        group->GetFiltersSets().SetSupResourceID(filterID, sheetID);
        {
            // The module is built on the group, so this block destroys it before CloseSample
            // leaves the document.
            auto filtres = std::make_unique<ProgramFiltres>(*group, true);
            filtres->IUserFiltres(nullptr);
            filtres->SelectFiltersSet(sheetID);
            // January to December 2024 gives twelve month columns: March is column 3, and the
            // total is read at column 13.
            filtres->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
            // Two March amounts, -400 and -250: March is -650, and so is the year's total since no
            // other month gets an operation.
            for (auto [month, montant] : {std::pair{3, -400.0}, std::pair{3, -250.0}}) {
                Operation op;
                op.date = CPGetDate(12, static_cast<unsigned short>(month), 2024);
                op.mois = static_cast<unsigned short>(month);
                op.montant = montant;
                SetPascal(op.libelle, "Opération");
                unsigned int position = 0;
                compte.AddOperation(op, &position, false);
            }
            // The operations were added after the sheet was selected, so the queued events run and
            // the cells are marked changed before any amount is read.
            DeliverQueuedEvents();
            filtres->GetTable().CellsChanged();
            unsigned char name[256] = {0};
            if (CPWindow* own = filtres->GetWindow())
                title = CPPStringToUtf8(own->GetName(name));
            row = CPPStringToUtf8(filtres->GetRows().GetHeaderName(1, name, nullptr, nullptr));
            march = filtres->GetTable().GetNumData(1, 3, 1, nullptr, nullptr, nullptr);
            total = filtres->GetTable().GetNumTotal(13, 1, nullptr, nullptr, nullptr);
            // Counted just before OpenCell, so the one extra alert expected at the end is the
            // refusal and not an earlier message.
            alertsBefore = alerts.size();
            // With one filter in row 1, row 2 is the Total row; a null result means nothing
            // opened.
            totalOpened = filtres->GetTable().OpenCell(2, 3, 0, false) != nullptr;
        }
        // Reads the wiring table without installing the row; the seam's text must match exactly,
        // and displayWired stays false if no row has it.
        for (const ORVWiringRow& wiring : ORVWiringTable())
            if (std::string(wiring.seam) == "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111")
                displayWired = wiring.stage == ORVWiringStage::kAtStart;
        CloseSample(sample);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(title, "Exemple (Filtres globaux)");
    EXPECT_EQ(row, "Tout");
    EXPECT_DOUBLE_EQ(march, -650);
    EXPECT_DOUBLE_EQ(total, -650);
    EXPECT_FALSE(totalOpened);
    // Fatal on purpose: alerts.back() on an empty list would be undefined.
    ASSERT_EQ(alerts.size(), alertsBefore + 1);
    EXPECT_EQ(alerts.back(), "Impossible d'obtenir le détail de sommes de filtres, désolé !");
    EXPECT_TRUE(displayWired) << "the program installs the group's filters display at start";
}

TEST_F(GroupFiltersProgram, ASheetForAnAssignmentOfTheOpenGroupHoldsAFilterPerCategoryTheAccountUsesWithIt)
{
    std::vector<std::string> rows;
    std::string sheetName;
    double march = 0;
    const int code = Run([&] {
        const Sample sample = OpenSample();
        ASSERT_NE(sample.compte, nullptr);
        ORVCompte& compte = *sample.compte;
        ORVUserPreferences* group = sample.group;

        // "Chantier" and two categories, in the group and in the account
        // under ids of its own; the account uses both with "Chantier".
        unsigned char name[256] = {0};
        Affectation affectation;
        const short chantier = group->GetAffectations().GetUniqueID();
        group->GetAffectations().AddResource(chantier, PStr("Chantier"), affectation, nullptr);
        // The group and the account each number their own lists: the chooser below is given the
        // group's id, the operations the account's, and the two entries share the name "Chantier".
        const short own = compte.GetAffectations().GetUniqueID();
        compte.GetAffectations().AddResource(own, PStr("Chantier"), &affectation, sizeof affectation, nullptr);
        std::vector<short> categories;
        for (const char* label : {"Matériaux", "Outillage"}) {
            Categorie categorie;
            CPUtf8ToPString(label, name);
            group->GetCategories().AddResource(group->GetCategories().GetUniqueID(), name, categorie, nullptr);
            const short id = compte.GetCategories().GetUniqueID();
            compte.GetCategories().AddResource(id, name, &categorie, sizeof categorie, nullptr);
            // Keeps the account's ids, the ones operations carry: index 0 is "Matériaux", index 1
            // "Outillage".
            categories.push_back(id);
        }
        // Three operations over two categories: "Outillage" comes twice, which must give one row,
        // not two, and 2 × -120 = -240 in March.
        for (short categorie : {categories[1], categories[0], categories[1]}) {
            Operation op;
            op.date = CPGetDate(5, 3, 2024);
            op.mois = 3;
            op.montant = -120;
            op.categorie = categorie;
            op.affectation = own;
            SetPascal(op.libelle, "Achat");
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
        }
        DeliverQueuedEvents();
        {
            auto filtres = std::make_unique<ProgramFiltres>(*group, true);
            filtres->IUserFiltres(nullptr);
            // No sheet is selected here, unlike in the first test: the command run below makes it.
            filtres->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
            ScriptedChooser chooser;
            chooser.picks = {chantier};
            CPRecordingDialogs dialogs;
            CPRecordingDialogs::Scope scope(dialogs);
            bool enabled = false, checked = false;
            // The return value and `enabled` are checked apart: the first must be true for the
            // command to be known, the second for it to be available.
            ASSERT_TRUE(filtres->GetCommandState(kFiltresNewAffectationSetCommand, &enabled, &checked));
            EXPECT_TRUE(enabled);
            ASSERT_TRUE(filtres->DoCommand(kFiltresNewAffectationSetCommand));
            DeliverQueuedEvents();
            filtres->GetTable().CellsChanged();
            sheetName = CPPStringToUtf8(filtres->GetSetName(name));
            // Rows count from 1; `name` is reused for each header, so its text is converted to a
            // string before the next call.
            for (int n = 1, count = filtres->GetNbOfRecords(); n <= count; ++n)
                rows.push_back(CPPStringToUtf8(filtres->GetRows().GetHeaderName(n, name, nullptr, nullptr)));
            march = filtres->GetTable().GetNumData(1, 3, 1, nullptr, nullptr, nullptr);
        }
        CloseSample(sample);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(sheetName, "Chantier");
    // "Outillage" comes first although it was created second; the -240 read from row 1 depends on
    // this order.
    EXPECT_EQ(rows, (std::vector<std::string>{"Outillage", "Matériaux"}));
    EXPECT_DOUBLE_EQ(march, -240);
}

}  // namespace
