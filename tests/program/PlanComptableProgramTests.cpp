// The chart-of-accounts assistants in the running program, over the sample
// group open in its window: the import assistant draws its step, takes the
// file named in the open panel and files its accounts into the group's
// categories and third parties; the export assistant writes them under the
// name given in the save panel. The chart window whose commands open them
// is not built yet: the test opens them as those commands will.

#include "app/business/bookkeeping/ORVPlanComptableAssistants.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string PlanProgramBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PlanComptableProgram : public GroupProgramTest {
protected:
    template <class Record>
    static bool Has(CPResourceSet& set, const std::string& utf8, Record* record)
    {
        unsigned char name[256];
        short id = 0;
        return set.ReadResource(CPUtf8ToPString(utf8, name), &id, record, sizeof *record);
    }
};

TEST_F(PlanComptableProgram, TheChartIsImportedIntoTheOpenGroupAndExportedBack)
{
    const std::filesystem::path chart = root / "plan-import.txt";
    std::ofstream(chart, std::ios::binary) << "\t601000\tAchats/divers\r\t411ABC\tClient ABC\r\t5\tCinq\r";
    const std::filesystem::path exported = root / "plan-export.txt";
    const QString importTitle = QStringLiteral("Import comptable...");
    const QString exportTitle = QStringLiteral("Export du plan comptable");
    bool imported = false, exportEnded = false, written = false, drawn = false;
    int headingInk = 0;
    Categorie achats;
    UserTiers client;
    std::string bytes;
    const int code = Run([&] {
        // The column dialogs' descriptions, as the program installs them.
        InstallRows({"CPSetDialogDescriptionProvider"});
        ASSERT_NE(ShowSampleGroup(), nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        {
            FilePanelAnswer panel(chart, 20);
            imported = InAssistantRun(
                importTitle,
                [&] {
                    QWidget* assistant = WindowTitled(importTitle);
                    ASSERT_NE(assistant, nullptr);
                    drawn = ShowsText(assistant, QStringLiteral("Importation du plan comptable"));
                    const QString png = QString::fromStdString((root / "import.png").string());
                    ASSERT_TRUE(assistant->grab().toImage().save(png, "PNG"));
                    for (QLabel* label : Visible<QLabel>(assistant))
                        if (label->text() == QStringLiteral("Importation du plan comptable"))
                            headingInk =
                                InkIn(QImage(png), QRect(label->mapTo(assistant, QPoint(0, 0)), label->size()));
                    ASSERT_TRUE(GoOn(importTitle, QString()));
                },
                [&] { ORVDisplayComptaImportPlanComptableAssistantForm(*group, group->GetWindowOwnerSupervisor()); });
            ASSERT_TRUE(WaitForEvent([&] { return Has(group->GetTiers(), "Client ABC", &client); }));
            EXPECT_TRUE(panel.Seen());
        }
        EXPECT_TRUE(Has(group->GetCategories(), "Achats-divers", &achats));

        FilePanelAnswer save(exported, 20);
        exportEnded = InAssistantRun(exportTitle, [&] { ASSERT_TRUE(GoOn(exportTitle, QString())); },
                                     [&] {
                                         ORVDisplayComptaExportPlanComptableAssistantForm(
                                             *group, group->GetWindowOwnerSupervisor());
                                     });
        written = WaitForEvent([&] { return save.Seen() && std::filesystem::exists(exported); });
        DeliverQueuedEvents();
        bytes = PlanProgramBytes(exported);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(imported);
    EXPECT_TRUE(drawn);
    EXPECT_GT(headingInk, 20) << "the step's heading is not drawn";
    EXPECT_EQ(int(achats.type), int(kCategorieDepense));
    EXPECT_EQ(int(client.type), int(kTiersClient));
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(exportEnded);
    ASSERT_TRUE(written);
    // Ciel Mac rows: the third parties come before the categories.
    const std::size_t tiersRow = bytes.find("\t411ABC\tClient ABC\r");
    const std::size_t categoryRow = bytes.find("\t601000\tAchats-divers\r");
    ASSERT_NE(tiersRow, std::string::npos) << bytes.substr(0, 200);
    ASSERT_NE(categoryRow, std::string::npos) << bytes.substr(0, 200);
    EXPECT_LT(tiersRow, categoryRow);
}

}  // namespace
