// The 2035 export file in the running program: in the sample group's
// accounts list, "Importer…" given a small export file, the bordereau
// question answered, makes one member account per financial account beside
// the group (a name the folder already holds gets " 2", its file left as
// it was) and the private account, with the file's lists in the group and
// its operations in the accounts; a damaged file leaves no account and no
// file, and its message names the line.

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupImportSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"
#include "app/group/lists/ORVUserResourceSets.h"

#include <QAbstractButton>
#include <QAction>
#include <QMessageBox>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Drives the import through the menu, the file panel and the question box as a user would, then
// compares what the accounts hold with the rows of the export text. Each test writes its file with
// Write, shows the sample group and calls Import inside Run, copying names, amounts and bytes into
// locals. The checks on them come after Run has returned, together with the exit code and the
// alerts noted during the run.
const char* const kQuestion = "Importer les bordereaux sous forme d'op\u00E9rations/sous-op\u00E9rations ?";

// Mac Roman, as the 2035 program writes it: "é" is 0x8E.
const std::string kExport =
    "#Nom\tCabinet Martin\r\n"
    "#Ville\tLyon\r\n"
    "C\t\tFinanciers\tBanque\t\t512\t1 500,00\t\t\t\t\t\t\t\t\t\tCr\x8E" "dit Lyonnais\t30002\t00550\t0000157841Z\t25\r\n"
    "C\t\tFinanciers\tCourant\t\t514\t0\r\n"
    "C\t\tRecettes\tHonoraires\t\t706\t\t\t\t\t\tBNC\r\n"
    "C\t\tD\x8E" "penses\tFournitures\t\t606\r\n"
    "C\t\tT.V.A.\tTVA20\t\t44566\r\n"
    "R\t04/03/2024\t\tConsultation\tBanque\t60,00\tHonoraires\t60,00\t\t\t\t\t\t\t\t1\r\n"
    "D\t05/03/2024\t12\tPapier\tBanque\t120,00\tFournitures\t100,00\tTVA20\t20,00\t\t\t\t\t0\r\n"
    "T\t06/03/2024\t\tVirement\tBanque\t100,00\tCourant\t100,00\r\n"
    "B\t07/03/2024\tR1\tRemise\tBanque\t200,00\r\n"
    "L\t07/03/2024\tC1\tMartin\tBanque\t120,00\tHonoraires\t120,00\r\n"
    "L\t07/03/2024\tC2\tDurand\tBanque\t80,00\tHonoraires\t80,00\r\n";

class GroupABC2035ImportProgram : public GroupProgramTest {
protected:
    // The base SetUp comes first, since the folder is made under root. Its accented name also
    // takes the typed path through non-ASCII characters.
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        downloads = root / "T\u00E9l\u00E9chargements";
        fs::create_directories(downloads);
    }

    // The rows are installed before the group is shown, and queued events are delivered so that
    // the window has settled when the menu is used.
    ORVMainWindow* ShowGroupForImport()
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices", "ORVSetUserExchangeService", "ORVSetCompteServices"});
        ORVMainWindow* window = ShowSampleGroup();
        DeliverQueuedEvents();
        return window;
    }

    // "Importer…" of the accounts list with `file` chosen, the bordereau
    // question answered "Oui"; whether the panel came and the question.
    bool Import(const fs::path& file, std::vector<std::string>* questions)
    {
        // Both watchers are made before the item is triggered and live until the return, since the
        // panel and the question come up while the trigger or the queued events are being handled.
        FilePanelAnswer panel(file);
        ProgramBoxAnswering boxes([questions](QMessageBox& box) {
            if (box.text().toStdString() != kQuestion)
                return false;  // the run's watch notes it and closes it
            questions->push_back(box.text().toStdString());
            // The mnemonic mark is taken out before comparing, so "&Oui" matches "Oui". With no
            // such button the question is already noted, but the box counts as unanswered.
            for (QAbstractButton* button : box.buttons())
                if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Oui")) {
                    button->click();
                    return true;
                }
            return false;
        });
        QAction* item = MenuBarItem(QStringLiteral("Importer"));
        EXPECT_NE(item, nullptr);
        if (!item)
            return false;
        item->trigger();
        DeliverQueuedEvents();
        // Tells only that the panel came; whether the question was asked is read from the list the
        // caller passed.
        return panel.Seen();
    }

    std::vector<fs::path> FolderItems() const
    {
        std::vector<fs::path> items;
        for (const auto& item : fs::directory_iterator(examples))
            items.push_back(item.path().filename());
        // A directory iterator promises no order, so the names are sorted to make two listings
        // comparable.
        std::sort(items.begin(), items.end());
        return items;
    }

    // A file that can't be opened reads as an empty string, so a caller comparing two reads also
    // has to check that one isn't empty.
    static std::string Bytes(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Binary mode keeps the CR LF ends and the Mac Roman bytes as they are. The temporary stream
    // closes at the end of the statement, so the file is complete before the import reads it.
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(downloads / name, std::ios::binary) << text;
    }

    fs::path downloads;
};

TEST_F(GroupABC2035ImportProgram, AnExportFileMakesItsAccountsBesideTheGroupWithTheirOperations)
{
    Write("Cabinet.txt", kExport);
    std::vector<std::string> questions;
    std::vector<std::string> members;
    std::string courantBefore, courantAfter;
    struct Shown {
        std::string label;
        double amount;
        std::string category;
        short lines;
        // Amounts are compared exactly, which holds here because the expected ones are whole
        // numbers.
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> banque, courant2;
    std::string bankName;
    double opening = 0;
    bool honorairesInFamily = false;
    // Starts false, so the check also fails when no account named Privé is met in the loop.
    bool priveOutOfTVA = false;
    // A failed ASSERT leaves only this lambda: the checks after Run are still made, on whatever
    // was collected by then.
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        courantBefore = Bytes(examples / "Courant");
        ASSERT_TRUE(Import(downloads / "Cabinet.txt", &questions));
        members = GroupMemberFiles();
        courantAfter = Bytes(examples / "Courant");
        ORVUserPreferences* group = ORVCurrentGroup();
        ASSERT_NE(group, nullptr);
        // The category in the family made for it.
        unsigned char name[256];
        CPSetPascalBytes(name, "Honoraires");
        const short honoraires = group->GetCategories().GetResourceID(name);
        short family = 0;
        // Zeroed, so a category or family that isn't found leaves an empty Pascal string and the
        // comparison below fails. The expected name joins two fields of the Honoraires row, "BNC"
        // and "Recettes".
        unsigned char familyName[256] = {};
        if (honoraires != 0 && group->GetCatFamilies().GetSupResourceID(honoraires, &family) && family != 0)
            group->GetCatFamilies().GetResourceName(family, familyName);
        honorairesInFamily = CPPascalBytes(familyName) == "BNC - Recettes";
        // Accounts are numbered from 1, the last number included.
        for (short n = 1; n <= group->GetNbOfComptes(); ++n) {
            CPFileSpec file;
            if (!group->GetNthCompte(n, &file, false))
                continue;
            const std::string fileName = file.GetPath().filename().string();
            if (fileName == "Priv\u00E9")
                priveOutOfTVA = !group->ModuleIsChecked(n, 13);
            // The sample "Courant" is passed over here; the imported account of that name is
            // "Courant 2".
            if (fileName != "Banque" && fileName != "Courant 2")
                continue;
            auto* compte = ORVCompteOf(group->OpenCompte(n, false, false));
            ASSERT_NE(compte, nullptr) << fileName;
            std::vector<Shown>& shown = fileName == "Banque" ? banque : courant2;
            Operation op;
            unsigned int position = 0;
            for (bool more = compte->GetFirstOperation(&op, &position); more;
                 more = compte->GetNextOperation(&op, &position)) {
                // Cleared for each operation, so one without a category gives an empty name and
                // not the previous one's.
                unsigned char category[256] = {};
                if (op.categorie != 0)
                    compte->GetCategories().GetResourceName(op.categorie, category);
                shown.push_back({CPPascalBytes(op.libelle), op.montant, CPPascalBytes(category), op.sousOpsNbr});
            }
            if (fileName == "Banque") {
                ORVCompteBanqueInfos infos;
                compte->GetBanqueInfos(&infos);
                bankName = CPPascalBytes(infos.banque);
                MontantSet report;
                compte->GetReportValues(&report);
                opening = report.pointe;
            }
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(questions, (std::vector<std::string>{kQuestion}));
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Banque", "Courant 2", "Priv\u00E9"}));
    // The sample account of the same name is left as it was.
    EXPECT_FALSE(courantBefore.empty());
    EXPECT_EQ(courantAfter, courantBefore);
    EXPECT_TRUE(honorairesInFamily);
    EXPECT_TRUE(priveOutOfTVA);
    // The literal is cut after \x8E because the "d" that follows is a hexadecimal digit and would
    // be taken into the escape.
    EXPECT_EQ(bankName, "Cr\x8E" "dit Lyonnais");
    EXPECT_DOUBLE_EQ(opening, 1500);
    const auto print = [](const std::vector<Shown>& all) {
        std::string text;
        for (const Shown& each : all)
            text += each.label + " " + std::to_string(each.amount) + " " + each.category + " " +
                    std::to_string(each.lines) + "; ";
        return text;
    };
    // The R row adds 60 and the D row takes 120, kept under Fournitures though it splits into 100
    // and 20 of TVA. The T row takes 100 with no category. The B row gives one operation of 200
    // with two sub-operations, its L rows of 120 and 80, which don't appear as operations of their
    // own.
    EXPECT_EQ(banque, (std::vector<Shown>{{"Consultation", 60, "Honoraires", 0},
                                          {"Papier", -120, "Fournitures", 0},
                                          {"Virement", -100, "", 0},
                                          {"Remise", 200, "", 2}}))
        << print(banque);
    // The other side of the T row: the same 100, with the opposite sign.
    EXPECT_EQ(courant2, (std::vector<Shown>{{"Virement", 100, "", 0}})) << print(courant2);
}

TEST_F(GroupABC2035ImportProgram, ADamagedExportFileLeavesNoAccountAndSaysWhichLine)
{
    // The third line is the bad one: in day/month order 12/13/2024 has a thirteenth month. The
    // date is the second field, counting the row's letter as the first, hence "ligne 3 champ 2"
    // below. The account row before it is well formed, so an account made too early would show.
    Write("Abime.txt", "#Nom\tCabinet\r\nC\t\tFinanciers\tBanque\t\t512\t0\r\n"
                       "R\t12/13/2024\t\tConsultation\tBanque\t60,00\r\n");
    std::vector<std::string> questions;
    std::vector<std::string> members;
    std::vector<fs::path> before, after;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        before = FolderItems();
        ASSERT_TRUE(Import(downloads / "Abime.txt", &questions));
        members = GroupMemberFiles();
        after = FolderItems();
    });
    // A refused file is reported to the user and still lets the program end normally.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(members, (std::vector<std::string>{"Courant"}));
    // Compares names only, so it shows files added or removed, not changed contents.
    EXPECT_EQ(after, before);
    // Asserted, since the next checks read the first alert.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("ligne 3 champ 2"), std::string::npos) << alerts[0];
    EXPECT_NE(alerts[0].find("12/13/2024"), std::string::npos) << alerts[0];
}

}  // namespace
