// What the running program asks about a member account it cannot open, over
// a session: the sample group with a second member, "Caisse", whose file is
// damaged or lost, opened from the documents column; then the displays of
// the bar's "Activité" that total the members (the result by month and the
// dashboard), each chosen twice. The damaged account's question, answered
// "Non", and the lost file's panel, cancelled, come once for the session:
// each display shows what the others hold without asking again. A damaged
// file written again is asked about once more.

#include "app/account/document/ORVCompte.h"
#include "app/business/vat/ORVProUserTdB.h"
#include "app/files/ORV3CompteFormat.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kRepairQuestion = "Le compte est endommag\u00E9, le r\u00E9parer ?";

class GroupMemberQuestionsProgram : public GroupProgramTest {
protected:
    // The group's displays, then "Exemple" with "Courant" and "Caisse", each
    // holding a sale and taking part in the dashboard, written and closed.
    void MakeGroup()
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "CPSetApplicationStringTable",
                     "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        const unsigned short year = CPGetCurrentYear();
        for (const char* name : {"Courant", "Caisse"}) {
            ORVCompteDocumentInterface* made = nullptr;
            CPFileSpec file(examples / name);
            ASSERT_TRUE(gContainer->CreateCompte(file, &made, false));
            const short id = group->AddCompte(file, 0);
            ASSERT_NE(id, 0);
            short position = 0;
            ASSERT_TRUE(group->GetCompteIndex(id, &position));
            group->CheckModule(position, kORVUserTdBKind, true);
            auto* compte = ORVCompteOf(made);
            ASSERT_NE(compte, nullptr);
            Operation op;
            op.mois = 1;
            op.date = CPGetDate(10, 1, year);
            op.montant = 900;
            op.status = kOpPointee;
            SetPascal(op.libelle, "Vente");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
        }
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
    }

    // "Caisse" damaged: its header counts one operation more than it holds.
    void DamageCaisse() const
    {
        const fs::path file = examples / "Caisse";
        std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
        ORV3CompteHeaderBloc header;
        ASSERT_TRUE(bytes.read(reinterpret_cast<char*>(&header), sizeof header));
        ORV3CompteInfos infos = header.Get();
        ++infos.nbOfOperations;
        header.Put(infos);
        bytes.seekp(0);
        ASSERT_TRUE(bytes.write(reinterpret_cast<const char*>(&header), sizeof header));
    }

    // The group chosen in the documents column, then each display that
    // totals chosen twice through the bar's "Activité".
    static void OpenGroupAndTotal()
    {
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        ASSERT_NE(ORVCurrentUserDocument(), nullptr);
        for (int round = 0; round < 2; ++round)
            for (const char* display : {"R\u00E9sultat par mois", "Tableau de bord"})
                ASSERT_TRUE(ChooseMenuPath({"Activit\u00E9", display})) << display;
    }
};

TEST_F(GroupMemberQuestionsProgram, ADamagedMemberAnsweredNoIsAskedAboutOnceASessionUntilItsFileChanges)
{
    std::vector<std::string> asked;
    ProgramBoxAnswering answering([&](QMessageBox& box) {
        if (box.text().toStdString() != kRepairQuestion)
            return false;
        asked.push_back(box.text().toStdString());
        for (QAbstractButton* button : box.buttons())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Non")) {
                button->click();
                return true;
            }
        ADD_FAILURE() << "the question has no \"Non\"";
        return false;
    });
    std::size_t askedInTheSession = 0;
    short openInTheSession = -1;
    const int code = Run([&] {
        MakeGroup();
        DamageCaisse();
        OpenGroupAndTotal();
        askedInTheSession = asked.size();
        openInTheSession = gContainer->GetNbOfComptes();
        // Written again, still damaged: asked about once more.
        DamageCaisse();
        ASSERT_TRUE(ChooseMenuPath({"Activit\u00E9", "R\u00E9sultat par mois"}));
        ASSERT_TRUE(ChooseMenuPath({"Activit\u00E9", "Tableau de bord"}));
        LeaveWithoutServices(*Window());
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(askedInTheSession, 1u);
    EXPECT_EQ(openInTheSession, 1) << "\"Courant\" alone is open";
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

// The question "where is it?" taken up with "OK", then the panel cancelled.
TEST_F(GroupMemberQuestionsProgram, ALostMemberFileIsAskedForOnceASession)
{
    const std::string question = "Indiquez o\u00F9 se trouve \u201CCaisse\u201D";
    std::vector<std::string> asked;
    ProgramBoxAnswering answering([&](QMessageBox& box) {
        if (box.text().toStdString() != question)
            return false;
        asked.push_back(box.text().toStdString());
        for (QAbstractButton* button : box.buttons())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                button->click();
                return true;
            }
        ADD_FAILURE() << "the question has no \"OK\"";
        return false;
    });
    int panels = 0;
    short openInTheSession = -1;
    const int code = Run([&] {
        MakeGroup();
        fs::rename(examples / "Caisse", root / "Caisse");
        // A second panel would fail the test.
        FilePanelCancel cancel([&](QFileDialog&) { ++panels; });
        OpenGroupAndTotal();
        openInTheSession = gContainer->GetNbOfComptes();
        LeaveWithoutServices(*Window());
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(openInTheSession, 1) << "\"Courant\" alone is open";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
