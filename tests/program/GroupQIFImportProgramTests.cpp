// The group's import of bank files in the running program: in the sample
// group's accounts list, "Importer…" of a QIF file whose folder also holds
// its cash file makes one new member account beside the group, named after
// the file less its extension and holding the operations of both; a bank's
// QIF with its lists of categories and classes gives its operations with
// their categories; a damaged QIF file leaves no account and no file; a
// text file becomes an account after its columns are confirmed; one whose
// first line is a comment gives its bank operations;
// and the member accounts' statements are filed in the folder beside them.
// A bank's file that names more payees than the account can name comes in
// whole, the payees past the room kept in their labels and told once; a
// request to end the program that comes while the import runs waits for it.

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPUserOrderedResourceSet.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupImportSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "system/FileAccess.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Answering = ImportAnswering;

// What a display that totals the group's members does as the window leaves
// an account that closes: it opens every member it lacks.
class TotalsAsAnAccountCloses : public CPListener {
public:
    TotalsAsAnAccountCloses() { gContainer->AddListener(this, true); }
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVContainerMessage && code == kORVCompteClosed)
            if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
                group->OpenAllComptes(1, false);
    }
};

class GroupQIFImportProgram : public GroupImportProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        downloads = root / "T\u00E9l\u00E9chargements";
        fs::create_directories(downloads);
    }

    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(downloads / name, std::ios::binary) << text;
    }

    // An operation of a register as its table shows it.
    struct Shown {
        std::string label;
        double amount;
        std::string category;
        bool operator==(const Shown&) const = default;
    };
    static std::string Print(const std::vector<Shown>& all)
    {
        std::string text;
        for (const Shown& each : all)
            text += each.label + " " + std::to_string(each.amount) + " " + each.category + "; ";
        return text;
    }
    // The operations of the member's register, in its order; `shown` tells
    // whether the register is a window's display (the account is shown).
    static std::vector<Shown> RegisterLines(const std::string& member, bool* shown)
    {
        std::vector<Shown> lines;
        ORVCompte* compte = OpenMember(member);
        ORVCompteList* list = compte ? compte->GetCompteList() : nullptr;
        EXPECT_NE(list, nullptr) << member;
        if (!list)
            return lines;
        for (unsigned int line = 1; line <= list->GetLines().GetNumItems(); ++line) {
            ListDataItem item;
            Operation op;
            if (!list->GetLineData(line, &item, &op, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) ||
                item.type != 1)
                continue;
            unsigned char name[256];
            name[0] = 0;
            if (op.categorie != 0)
                compte->GetCategories().GetResourceName(op.categorie, name);
            lines.push_back({CPPStringToUtf8(op.libelle), op.montant, CPPStringToUtf8(name)});
        }
        *shown = dynamic_cast<ORVMainWindowCompteListDisplay*>(list) != nullptr;
        return lines;
    }

    // What "Importer…" of a statement fixture, copied into the downloads as
    // `member` and ".qif", made: the group's members, the questions and the
    // new member's register.
    struct Imported {
        int code = -1;
        std::vector<std::string> members, questions;
        std::vector<Shown> lines;
        bool shown = false;
    };
    Imported ImportFixture(const char* fixture, const std::string& member)
    {
        const char* fixtures = std::getenv("ORV_FIXTURES");
        const fs::path file = downloads / (member + ".qif");
        fs::copy_file(fs::path(fixtures ? fixtures : "tests/fixtures") / "statements" / fixture, file);
        Imported imported;
        imported.code = Run([&] {
            ASSERT_NE(ShowGroupForImport(), nullptr);
            Answering answers(file);
            EXPECT_TRUE(Import(answers));
            ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMember(member) != nullptr; }, kProgramEventLimitMs));
            imported.questions = answers.questions;
            imported.members = Members();
            imported.lines = RegisterLines(member, &imported.shown);
        });
        return imported;
    }

    // The items of the group's folder.
    std::vector<fs::path> FolderItems() const
    {
        std::vector<fs::path> items;
        for (const auto& item : fs::directory_iterator(examples))
            items.push_back(item.path().filename());
        std::sort(items.begin(), items.end());
        return items;
    }

    fs::path downloads;
};

const char* const kBankQIF =
    "!Type:Bank\r\nD05/03/2024\r\nT-12.50\r\nPBoulangerie\r\n^\r\n"
    "D06/03/2024\r\nT1500.00\r\nPSalaire\r\n^\r\n";
const char* const kCashQIF = "!Type:Cash\r\nD07/03/2024\r\nT-4.20\r\nPCaf\u00E9\r\n^\r\n";

TEST_F(GroupQIFImportProgram, AQIFFileAndItsCashFileMakeOneNewMemberAccount)
{
    Write("Titres.qif", kBankQIF);
    Write("Titres (caisse).qif", kCashQIF);
    bool panel = false;
    std::vector<std::string> members;
    std::vector<std::string> questions;
    unsigned int operations = 0;
    bool beside = false;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(downloads / "Titres.qif");
        panel = Import(answers);
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
        if (ORVCompte* compte = OpenMember("Titres"))
            operations = compte->GetNbOfOperations();
        beside = fs::is_regular_file(examples / "Titres");
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panel);
    ASSERT_GE(questions.size(), 2u);
    EXPECT_EQ(questions[0], "Cr\u00E9er un nouveau compte et importer le fichier QIF ?");
    EXPECT_EQ(questions[1], "Le dossier contient d'autres fichiers QIF, les importer aussi dans de nouveaux comptes ?");
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Titres"}));
    EXPECT_TRUE(beside);
    // Two operations of the bank file and one of its cash file.
    EXPECT_EQ(operations, 3u);
}

TEST_F(GroupQIFImportProgram, ADamagedQIFFileLeavesNoAccountAndNoFileAndSaysWhichLine)
{
    // Not QIF at all, then QIF with an amount no one can read, each alone
    // in its folder.
    const char* const names[] = {"Abime.qif", "autre/Casse.qif"};
    fs::create_directories(downloads / "autre");
    Write(names[0], "ceci n'est pas un relev\u00E9\r\n");
    Write(names[1], "!Type:Bank\r\nD05/03/2024\r\nT-12,50\r\n^\r\nD06/03/2024\r\nTdouze\r\n^\r\n");
    std::vector<std::string> members[2];
    std::vector<std::string> questions[2];
    std::vector<fs::path> before[2], after[2];
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        for (int n = 0; n < 2; ++n) {
            before[n] = FolderItems();
            Answering answers(downloads / names[n]);
            EXPECT_TRUE(Import(answers));
            DeliverQueuedEvents();
            questions[n] = answers.questions;
            members[n] = Members();
            after[n] = FolderItems();
        }
    });
    EXPECT_EQ(code, 0);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(members[n], (std::vector<std::string>{"Courant"})) << names[n];
        // Nothing of the account made for it stays beside the group.
        EXPECT_EQ(after[n], before[n]) << names[n];
        // The question, then the reader's own message.
        EXPECT_GE(questions[n].size(), 2u) << names[n];
    }
    EXPECT_NE(std::find_if(
                  questions[1].begin(), questions[1].end(),
                  [](const std::string& q) { return q.find("(ligne 6 : \u00ABTdouze\u00BB)") != std::string::npos; }),
              questions[1].end())
        << testing::PrintToString(questions[1]);
}

// Files that make no account, each alone in its folder: a QIF file of lists
// alone, a text file of its title line alone, a text file whose account
// name is taken beside the group. Each leaves the group and its folder as
// they were and says why once, after the question.
TEST_F(GroupQIFImportProgram, AFileThatMakesNoAccountLeavesNothingAndSaysWhyOnce)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    const fs::path lists = fs::path(fixtures ? fixtures : "tests/fixtures") / "statements" / "listes-seules.qif";
    const std::string qifQuestion = "Cr\u00E9er un nouveau compte et importer le fichier QIF ?";
    const std::string textQuestion = "Cr\u00E9er un nouveau compte et importer le fichier TEXT ?";
    const struct {
        const char* file;
        std::vector<std::string> said;
    } cases[] = {
        {"listes/Listes.qif", {qifQuestion, "Erreur : 1, Ce fichier QIF ne contient aucune op\u00E9ration."}},
        {"titres/Titres.txt", {textQuestion, "Aucune colonne de donn\u00E9es dans le fichier \u00E0 importer\u00A0!"}},
        {"pris/Placements.txt",
         {textQuestion, "Cr\u00E9ation du compte impossible, un fichier avec le nom Placements existe d\u00E9j\u00E0."}},
    };
    for (const char* folder : {"listes", "titres", "pris"})
        fs::create_directories(downloads / folder);
    fs::copy_file(lists, downloads / cases[0].file);
    Write(cases[1].file, "Date\tLibell\u00E9\tMontant\r\n");
    Write(cases[2].file, "05/03/2024\t\tBoulangerie\r\n");
    std::ofstream(examples / "Placements", std::ios::binary) << "autre";
    std::vector<std::string> members[3], said[3];
    std::vector<fs::path> before[3], after[3];
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        for (int n = 0; n < 3; ++n) {
            before[n] = FolderItems();
            Answering answers(downloads / cases[n].file);
            EXPECT_TRUE(Import(answers)) << cases[n].file;
            DeliverQueuedEvents();
            said[n] = answers.questions;
            members[n] = Members();
            after[n] = FolderItems();
        }
    });
    EXPECT_EQ(code, 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(said[n], cases[n].said) << cases[n].file;
        EXPECT_EQ(members[n], (std::vector<std::string>{"Courant"})) << cases[n].file;
        EXPECT_EQ(after[n], before[n]) << cases[n].file;
    }
    EXPECT_EQ(fs::file_size(examples / "Placements"), 5u);
}

// Files that bring no operation, each alone in its folder, imported in a
// micro-entrepreneur's group, whose accounts list sums its members under
// the list: an empty QIF or OFX file is told once as empty, before any
// account is made; a QIF file of a header alone brings the question, then
// its reader's one message. None leaves an account, a file or an open
// document behind, nor a word about the account made for it and taken away
// again, though the members are totalled as that account closes.
TEST_F(GroupQIFImportProgram, AFileThatBringsNoOperationIsToldOnceAndLeavesNothingOpen)
{
    const std::string qifQuestion = "Cr\u00E9er un nouveau compte et importer le fichier QIF ?";
    const struct {
        const char* file;
        const char* bytes;
        std::vector<std::string> said;
    } cases[] = {
        {"vide/vide.qif", "", {"Le fichier \u00AB vide.qif \u00BB est vide."}},
        {"vide-ofx/vide.ofx", "", {"Le fichier \u00AB vide.ofx \u00BB est vide."}},
        {"entete/Banque.qif",
         "!Type:Bank\r\n",
         {qifQuestion, "Erreur : 1, Ce fichier QIF ne contient aucune op\u00E9ration."}},
    };
    for (const auto& c : cases) {
        fs::create_directories((downloads / c.file).parent_path());
        Write(c.file, c.bytes);
    }
    constexpr std::size_t kCases = std::size(cases);
    std::vector<std::string> members[kCases], said[kCases];
    std::vector<fs::path> before[kCases], after[kCases];
    short openBefore[kCases] = {}, openAfter[kCases] = {};
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices", "ORVSetUserExchangeService", "ORVSetCompteServices",
                     "ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetGroupeSyntheseFactory", "ORVMainWindowRegistry::RegisterDisplays 3011-3902"});
        ORVRegisterCompteDisplays(registry);
        // The sample group, a goods seller since 2020.
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ORVUserAutoEntActivitePrefs seller;
        seller.dateCreation = CPGetDate(1, 1, 2020);
        seller.activiteCommerciale = 1;
        seller.periodiciteDeclaration = 1;
        group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(seller));
        ORVCompteDocumentInterface* made = nullptr;
        CPFileSpec courant(examples / "Courant");
        ASSERT_TRUE(gContainer->CreateCompte(courant, &made, false) && group->AddCompte(courant, 0) != 0);
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        for (std::size_t n = 0; n < kCases; ++n) {
            before[n] = FolderItems();
            openBefore[n] = gContainer->GetNbOfComptes();
            {
                const TotalsAsAnAccountCloses totals;
                Answering answers(downloads / cases[n].file);
                EXPECT_TRUE(Import(answers)) << cases[n].file;
                DeliverQueuedEvents();
                said[n] = answers.questions;
            }
            members[n] = Members();
            after[n] = FolderItems();
            openAfter[n] = gContainer->GetNbOfComptes();
        }
        gContainer->CloseAllComptes();
    });
    ORVSetGroupeSyntheseFactory({});
    EXPECT_EQ(code, 0);
    for (std::size_t n = 0; n < kCases; ++n) {
        SCOPED_TRACE(cases[n].file);
        EXPECT_EQ(said[n], cases[n].said);
        EXPECT_EQ(members[n], (std::vector<std::string>{"Courant"}));
        EXPECT_EQ(after[n], before[n]);
        EXPECT_EQ(openAfter[n], openBefore[n]) << "no account stays open";
    }
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

// The accounts import assistant's QIF road, from the menu bar: a folder whose
// one QIF file holds lists alone makes a new group without a member, and
// says once why.
TEST_F(GroupQIFImportProgram, TheImportAssistantSaysOnceThatAQIFFileOfListsAloneHoldsNoOperation)
{
    const QString title = QStringLiteral("Assistant de cr\u00E9ation de comptes");
    const fs::path home = root / "home";
    fs::create_directories(home);
    const std::string previousHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The assistant's new group goes under Documents of this home.
    setenv("HOME", home.c_str(), 1);
    const char* fixtures = std::getenv("ORV_FIXTURES");
    fs::create_directories(downloads / "listes");
    const fs::path file = downloads / "listes" / "Listes.qif";
    fs::copy_file(fs::path(fixtures ? fixtures : "tests/fixtures") / "statements" / "listes-seules.qif", file);
    bool ended = false, panelSeen = false;
    short members = -1;
    std::vector<std::string> said;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        InstallRows({"ORVSetAssistantService"});
        QAction* item = MenuBarItem(QStringLiteral("Import de comptes"));
        ASSERT_NE(item, nullptr);
        ORVUserDocumentInterface* sample = ORVCurrentUserDocument();
        item->trigger();
        ended = InAssistantRun(title, [&] {
            // QIF files are offered first.
            for (QRadioButton* choice : Visible<QRadioButton>(WindowTitled(title)))
                if (choice->text().startsWith(QStringLiteral("Import de fichiers QIF")) && !choice->isChecked())
                    QTest::mouseClick(choice, Qt::LeftButton);
            ASSERT_TRUE(GoOn(title, QStringLiteral("Importation de fichiers QIF (Money\u2122, iBank\u2122, etc)")));
            {
                FilePanelAnswer panel(file);
                ASSERT_TRUE(GoOn(title, QStringLiteral("Cr\u00E9ation des comptes")));
                panelSeen = panel.Seen();
            }
            alerts.clear();
            ASSERT_TRUE(GoOn(title, QString()));
        });
        // The new group is current once the import has run.
        ASSERT_TRUE(WaitForEvent([&] { return !alerts.empty(); }));
        ORVUserDocumentInterface* made = ORVCurrentUserDocument();
        if (made && made != sample)
            members = made->GetNbOfComptes();
        said = alerts;
    });
    setenv("HOME", previousHome.c_str(), 1);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(panelSeen);
    EXPECT_EQ(said, (std::vector<std::string>{"Erreur : 1, Ce fichier QIF ne contient aucune op\u00E9ration."}));
    EXPECT_EQ(members, 0);
    // The new group's folder holds the group's files alone, none of the
    // account made for the file.
    const fs::path place = home / "Documents" / "Comptes professionnels" / "Comptes Auto-Entrepreneur";
    ASSERT_TRUE(fs::is_regular_file(place / "Comptes Auto-Entrepreneur"));
    for (const auto& entry : fs::directory_iterator(place))
        EXPECT_EQ(entry.path().filename().string().find("Listes"), std::string::npos) << entry.path();
}

TEST_F(GroupQIFImportProgram, AFileOfTheNewAccountsNameBesideTheGroupStopsTheImport)
{
    std::ofstream(examples / "Placements", std::ios::binary) << "autre";
    Write("Placements.qif", kBankQIF);
    std::vector<std::string> members;
    std::vector<std::string> questions;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(downloads / "Placements.qif");
        EXPECT_TRUE(Import(answers));
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(members, (std::vector<std::string>{"Courant"}));
    EXPECT_NE(std::find(questions.begin(), questions.end(),
                        "Cr\u00E9ation du compte impossible, un fichier avec le nom Placements existe d\u00E9j\u00E0."),
              questions.end());
    // The file in the way is left as it was.
    EXPECT_EQ(fs::file_size(examples / "Placements"), 5u);
}

TEST_F(GroupQIFImportProgram, ABanksQIFWithItsCategoryAndClassListsBecomesAnAccountNamedWithoutItsExtension)
{
    const Imported imported = ImportFixture("banque-categories.qif", "mini-fr");
    EXPECT_EQ(imported.code, 0);
    EXPECT_EQ(imported.members, (std::vector<std::string>{"Courant", "mini-fr"}));
    ASSERT_GE(imported.questions.size(), 1u);
    EXPECT_EQ(imported.questions[0], "Cr\u00E9er un nouveau compte et importer le fichier QIF ?");
    // The lists' records give no operation, nor does the opening balance;
    // a lower-case "x" marks nothing.
    EXPECT_EQ(imported.lines,
              (std::vector<Shown>{
                  {"", -45.10, "Alimentation/Maison"}, {"", 2100, "Salaire"}, {"R\u00E9vision", -120, "Alimentation"}}))
        << Print(imported.lines) << testing::PrintToString(imported.questions);
    EXPECT_TRUE(imported.shown);
}

// Another program's QIF file opens with a comment line, then its lists of
// classes and categories: the comment is passed over, the lists give no
// operation and the bank's transactions become the new account's operations,
// shown in its register.
TEST_F(GroupQIFImportProgram, AQIFFileWhoseFirstLineIsACommentBecomesAnAccountWithItsBankOperations)
{
    const Imported imported = ImportFixture("commentaire-puis-listes.qif", "autre-logiciel");
    EXPECT_EQ(imported.code, 0);
    EXPECT_EQ(imported.members, (std::vector<std::string>{"Courant", "autre-logiciel"}));
    // The question alone: no message of a line the import stopped at.
    EXPECT_EQ(imported.questions,
              (std::vector<std::string>{"Cr\u00E9er un nouveau compte et importer le fichier QIF ?"}));
    // The bank's two transactions; the class and the category give none.
    std::vector<std::pair<double, std::string>> operations;
    for (const Shown& line : imported.lines)
        operations.emplace_back(line.amount, line.category);
    std::sort(operations.begin(), operations.end());
    EXPECT_EQ(operations, (std::vector<std::pair<double, std::string>>{{-45.10, "Alimentation/Vacances"}, {2100, ""}}))
        << Print(imported.lines);
    EXPECT_TRUE(imported.shown);
}

TEST_F(GroupQIFImportProgram, ATextFileBecomesAnAccountAndMembersFileTheirStatementsBesideThem)
{
    // The register's own columns: the date, the reconciliation date, the
    // label.
    Write("Releve.TXT", "05/03/2024\t\tBoulangerie\r06/03/2024\t\tSalaire\r");
    std::vector<std::string> members;
    std::vector<std::string> questions;
    CPFileSpec folder;
    bool filed = false;
    bool pdfFolder = false;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(downloads / "Releve.TXT");
        EXPECT_TRUE(Import(answers));
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
        // The statements of the new member are filed beside it, as the bank
        // view's downloads are.
        ORVCompteServices* services = ORVGetCompteServices();
        ASSERT_NE(services, nullptr);
        CPFileSpec compteFile(examples / "Releve");
        unsigned char name[256];
        CPUtf8ToPString("releve.ofx", name);
        CPFileSpec file;
        filed = services->GetReleveInternetFileSpec(compteFile, name, &file) &&
                file.GetPath() ==
                    examples / "Releve (Relev\u00E9s)" / "Relev\u00E9s Internet" / "Relev\u00E9 principal 1.ofx";
        if (ORVCompte* compte = OpenMember("Releve"))
            pdfFolder = compte->GetRelevesPDFFolder(&folder, true) &&
                        folder.GetPath() == examples / "Releve (Relev\u00E9s)" / "Relev\u00E9s PDF";
    });
    EXPECT_EQ(code, 0);
    ASSERT_GE(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Cr\u00E9er un nouveau compte et importer le fichier TEXT ?");
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Releve"}));
    EXPECT_TRUE(filed);
    EXPECT_TRUE(pdfFolder);
}



// The file's operations as the account holds them: their labels and the
// payees they name.
struct HeldOperations {
    std::size_t count = 0;
    std::size_t namingAPayee = 0;
    std::size_t payeeInLabel = 0;
    short splitLines = 0;
};
HeldOperations Held(ORVCompte& compte, const std::string& payeePrefix)
{
    HeldOperations held;
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    Operation op;
    unsigned int position = 0;
    for (bool more = store.GetFirstOperation(&op, &position); more; more = store.GetNextOperation(&op, &position)) {
        ++held.count;
        held.namingAPayee += op.tiers != 0 ? 1 : 0;
        held.payeeInLabel += CPPStringToUtf8(op.libelle).rfind(payeePrefix, 0) == 0 ? 1 : 0;
        held.splitLines = std::max(held.splitLines, op.sousOpsNbr);
    }
    return held;
}

// The bytes of every file of the folder named `stem` or beginning with it.
std::vector<std::string> FilesOf(const fs::path& folder, const std::string& stem)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& item : fs::directory_iterator(folder)) {
        const std::string name = item.path().filename().string();
        if (name.rfind(stem, 0) != 0 || !item.is_regular_file())
            continue;
        std::ifstream in(item.path(), std::ios::binary);
        files.emplace_back(name, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> bytes;
    for (auto& [name, content] : files)
        bytes.push_back(name + ":" + std::to_string(content.size()) + ":" + std::to_string(std::hash<std::string>{}(content)));
    return bytes;
}

// A bank's file whose every line names a payee of its own, long names that
// fill the account's 64 KB of names after some three hundred: every
// operation comes in, the payees past the room in their labels, told once;
// the other member is left as it was, "Quitter" ends the program cleanly
// and the next opening of the group says once that the group's file has
// room for only some of the account's payees, and nothing else.
TEST_F(GroupQIFImportProgram, PayeesPastTheAccountsRoomOfNamesStayInTheirLabelsToldOnce)
{
    constexpr std::size_t kOperations = 400;
    const std::string prefix = "Boutique ";
    std::string qif = "!Type:Bank\r\n";
    for (std::size_t n = 1; n <= kOperations; ++n)
        qif += "D01/07/24\r\nT-1.50\r\nP" + prefix + std::to_string(n) + " " + std::string(190, 'x') +
               "\r\nLCourses\r\n^\r\n";
    Write("Boutiques.qif", qif);

    std::vector<std::string> questions, members, courantBefore;
    HeldOperations held;
    short payees = 0;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        courantBefore = FilesOf(examples, "Courant");
        Answering answers(downloads / "Boutiques.qif");
        EXPECT_TRUE(Import(answers));
        ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMember("Boutiques") != nullptr; }, kProgramEventLimitMs));
        DeliverQueuedEvents();
        questions = answers.questions;
        members = Members();
        ORVCompte* compte = OpenMember("Boutiques");
        ASSERT_NE(compte, nullptr);
        held = Held(*compte, prefix);
        payees = compte->GetTiers().GetResourcesCount();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Boutiques"}));
    EXPECT_EQ(held.count, kOperations);
    // Some payees are named, the others are in their labels, none is lost.
    EXPECT_GT(payees, 100);
    EXPECT_EQ(held.namingAPayee, std::size_t(payees));
    EXPECT_EQ(held.namingAPayee + held.payeeInLabel, kOperations);
    EXPECT_GT(held.payeeInLabel, 0u);
    const auto told = std::count_if(questions.begin(), questions.end(), [](const std::string& q) {
        return q.find("est gard\u00E9 dans le libell\u00E9 de leurs op\u00E9rations") != std::string::npos;
    });
    EXPECT_EQ(told, 1) << testing::PrintToString(questions);
    EXPECT_EQ(questions.size(), 2u) << testing::PrintToString(questions);
    EXPECT_EQ(FilesOf(examples, "Courant"), courantBefore);

    // The next opening: the group and both members open, the group with
    // what its file has room for.
    std::vector<std::string> again;
    HeldOperations reopened;
    short groupPayees = 0;
    alerts.clear();
    const int second = Run([&] {
        ASSERT_NE(ShowGroupAgainWithItsMembers(), nullptr);
        again = Members();
        groupPayees = ORVUserPreferencesOf(ORVCurrentUserDocument())->GetTiers().GetResourcesCount();
        if (ORVCompte* compte = OpenMember("Boutiques"))
            reopened = Held(*compte, prefix);
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(second, 0);
    EXPECT_EQ(alerts,
              (std::vector<std::string>{GroupRoomMessage(std::size_t(groupPayees), std::size_t(payees), "Boutiques")}));
    EXPECT_EQ(again, (std::vector<std::string>{"Courant", "Boutiques"}));
    EXPECT_EQ(reopened.count, kOperations);
    EXPECT_EQ(reopened.payeeInLabel, held.payeeInLabel);
}

// A bank's file of one operation of `lines` split lines of -1.00 each,
// their memos "ligne 1" and on.
std::string SplitLinesQIF(int lines)
{
    std::string qif = "!Type:Bank\r\nD01/07/24\r\nT-" + std::to_string(lines) + ".00\r\nPMagasin\r\n";
    for (int n = 1; n <= lines; ++n)
        qif += "SCourses\r\n$-1.00\r\nEligne " + std::to_string(n) + "\r\n";
    return qif + "^\r\n";
}

// A bank's file of thousands of operations, each naming a payee of its own,
// fills a new account's room: names of eleven characters fill its list of
// names first, names of two to six its references. The import keeps as
// many payees as the account can hold with everything it writes as it
// closes (its settings, its lists' orders, the register's columns and
// print format), so that not one payee more would fit; "Quitter" then ends
// the program without a question and the next opening says only that the
// group's file has room for some of them, the account as the import left
// it.
struct FillingPayees {
    const char* what;
    std::size_t operations;
    std::string (*payee)(std::size_t n);
};
class ANewAccountFilledByAnImport : public GroupQIFImportProgram, public testing::WithParamInterface<FillingPayees> {};

TEST_P(ANewAccountFilledByAnImport, QuitsAndOpensAgainWithoutAWord)
{
    const FillingPayees& filling = GetParam();
    std::string qif = "!Type:Bank\r\n";
    for (std::size_t n = 1; n <= filling.operations; ++n)
        qif += "D01/07/24\r\nT-1.50\r\nP" + filling.payee(n) + "\r\n^\r\n";
    Write("Lot.qif", qif);

    std::vector<std::string> questions;
    short payees = 0;
    HeldOperations held;
    bool full = false, room = false, quit = false;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        {
            Answering answers(downloads / "Lot.qif");
            EXPECT_TRUE(Import(answers));
            ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMember("Lot") != nullptr; }, kProgramEventLimitMs));
            DeliverQueuedEvents();
            ORVCompte* compte = OpenMember("Lot");
            ASSERT_NE(compte, nullptr);
            payees = compte->GetTiers().GetResourcesCount();
            held = Held(*compte, "");
            // The account is filled to the last payee it can hold.
            ORVCompteStore& store = ORVCompteStoreOf(*compte);
            const std::string next = filling.payee(std::size_t(payees) + 1);
            const ResourceAddition one{compte->GetTiers().GetType(), 1, 1 + next.size(), sizeof(UserTiers)};
            room = ORVCompteRoomFits(store, {});
            full = !ORVCompteRoomFits(store, std::span<const ResourceAddition>(&one, 1));
            quit = ChooseMenuPath({"Fichier", "Quitter"});
            WaitForEvent([] { return gCocoaApplication == nullptr; });
            questions = answers.questions;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(quit);
    EXPECT_TRUE(room);
    EXPECT_TRUE(full);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    // The import's question and its one message; nothing as the program ends.
    ASSERT_EQ(questions.size(), 2u) << testing::PrintToString(questions);
    EXPECT_EQ(questions[1].find("Le compte n'a de place que pour " + ORVThousands(std::size_t(payees)) + " des " +
                                ORVThousands(filling.operations) + " tiers nouveaux"),
              0u)
        << questions[1];
    EXPECT_EQ(held.count, filling.operations);
    EXPECT_EQ(held.namingAPayee, std::size_t(payees));

    std::vector<std::string> members;
    HeldOperations reopened;
    short payeesAgain = 0;
    short groupPayees = 0;
    bool columnsKept = false;
    alerts.clear();
    const int second = Run([&] {
        ASSERT_NE(ShowGroupAgainWithItsMembers(), nullptr);
        members = Members();
        groupPayees = ORVUserPreferencesOf(ORVCurrentUserDocument())->GetTiers().GetResourcesCount();
        if (ORVCompte* compte = OpenMember("Lot")) {
            reopened = Held(*compte, "");
            payeesAgain = compte->GetTiers().GetResourcesCount();
            columnsKept = ORVCompteStoreOf(*compte).GetPreferences().ResourceExists(kCompteListColumnsRecord);
        }
        ASSERT_TRUE(ChooseMenuPath({"Fichier", "Quitter"}));
        WaitForEvent([] { return gCocoaApplication == nullptr; });
    });
    EXPECT_EQ(second, 0);
    EXPECT_EQ(alerts,
              (std::vector<std::string>{GroupRoomMessage(std::size_t(groupPayees), std::size_t(payees), "Lot")}));
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Lot"}));
    EXPECT_EQ(reopened.count, filling.operations);
    EXPECT_EQ(reopened.namingAPayee, held.namingAPayee);
    EXPECT_EQ(payeesAgain, payees);
    EXPECT_TRUE(columnsKept);
}

INSTANTIATE_TEST_SUITE_P(
    Payees, ANewAccountFilledByAnImport,
    testing::Values(FillingPayees{"6,000 payees of eleven characters", 6000,
                                  [](std::size_t n) { return "Tiers " + std::to_string(10000 + n); }},
                    FillingPayees{"20,000 payees of two to six characters", 20000,
                                  [](std::size_t n) { return "P" + std::to_string(n); }}),
    [](const testing::TestParamInfo<FillingPayees>& info) { return std::to_string(info.param.operations); });

// Asks the program to end, as a logout does, as the import starts adding to
// the account made for it.
class QuitInsideTheImport : public CPListener {
public:
    QuitInsideTheImport() { gContainer->AddListener(this, true); }
    ~QuitInsideTheImport() override
    {
        if (mCompte)
            mCompte->RemoveListener(this);
        if (gContainer)
            gContainer->RemoveListener(this);
    }
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kORVContainerMessage && (code == kORVCompteOpened || code == kORVCompteClosed) && data) {
            // The account the import fills is the one open last.
            if (mCompte)
                mCompte->RemoveListener(this);
            mCompte = code == kORVCompteOpened ? ORVCompteOf(static_cast<ORVCompteDocumentInterface*>(data)) : nullptr;
            if (mCompte)
                mCompte->AddListener(this, true);
        } else if (mCompte && sender == mCompte && message == kORVCompteMessage && code == kORVCompteLoadStarts &&
                   !asked) {
            asked = true;
            // What a kill at this moment would leave the group.
            membersMeanwhile = GroupMemberFiles();
            QCoreApplication::quit();
        }
    }
    bool asked = false;
    std::vector<std::string> membersMeanwhile;

private:
    ORVCompte* mCompte = nullptr;
};

// A request to end the program that comes while an import runs waits for
// the import's end: the program then quits cleanly from its main loop, and
// the new account is whole at the next opening. The group's file names the
// new account only once the import is in: cut short, it leaves no
// half-made member.
TEST_F(GroupQIFImportProgram, ARequestToEndTheProgramDuringAnImportWaitsForItsEnd)
{
    constexpr short kLines = 300;
    Write("Ventilee.qif", SplitLinesQIF(kLines));

    bool asked = false;
    bool ended = false;
    std::vector<std::string> before, meanwhile;
    const int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        before = GroupMemberFiles();
        Answering answers(downloads / "Ventilee.qif");
        {
            QuitInsideTheImport quit;
            EXPECT_TRUE(Import(answers));
            asked = quit.asked;
            meanwhile = quit.membersMeanwhile;
        }
        // The program ends once the command has returned.
        ended = QTest::qWaitFor([] { return gCocoaApplication == nullptr; }, kProgramEventLimitMs);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ended);
    // Cut short there, the import would have left the group as it was.
    EXPECT_EQ(before, std::vector<std::string>{"Courant"});
    EXPECT_EQ(meanwhile, before);

    std::vector<std::string> members;
    HeldOperations held;
    alerts.clear();
    const int second = Run([&] {
        ASSERT_NE(ShowGroupAgainWithItsMembers(), nullptr);
        members = Members();
        if (ORVCompte* compte = OpenMember("Ventilee"))
            held = Held(*compte, "");
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(second, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(members, (std::vector<std::string>{"Courant", "Ventilee"}));
    EXPECT_EQ(held.count, 1u);
    EXPECT_EQ(held.splitLines, kLines);
}

// The writes that reach the files, by file name: the data writes (a
// descriptor judged by the file it is open on at each write) and the
// whole-file writes (a temporary file put in the place of the file).
// Workers may write through it: what it counts is locked.
class WritesCounted : public FileAccess {
public:
    int Write(int descriptor, const void* data, std::size_t count, std::size_t* moved) override
    {
        std::error_code ec;
        const fs::path file = fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor), ec);
        {
            const std::lock_guard lock(mMutex);
            ++mWrites[file.filename().string()];
        }
        return FileAccess::Write(descriptor, data, count, moved);
    }
    int ReplaceWith(const fs::path& temporary, const fs::path& file) override
    {
        {
            const std::lock_guard lock(mMutex);
            ++mReplaced[file.filename().string()];
        }
        return FileAccess::ReplaceWith(temporary, file);
    }

    int Writes(const std::string& name)
    {
        const std::lock_guard lock(mMutex);
        return mWrites[name];
    }
    int Replaced(const std::string& name)
    {
        const std::lock_guard lock(mMutex);
        return mReplaced[name];
    }

private:
    std::mutex mMutex;
    std::map<std::string, int> mWrites;
    std::map<std::string, int> mReplaced;
};

// What each account that opens says while it opens: its bulk changes, and
// the payees it gains inside one and outside any.
class PayeesHeard : public CPListener {
public:
    struct Heard {
        int brackets = 0;
        int inside = 0;
        int outside = 0;
        int depth = 0;
    };

    PayeesHeard() { gContainer->AddListener(this, true); }
    ~PayeesHeard() override
    {
        for (ORVCompte* compte : mComptes)
            compte->RemoveListener(this);
        if (gContainer)
            gContainer->RemoveListener(this);
    }
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override
    {
        if (message == kORVContainerMessage && code == kORVCompteOpened && data) {
            if (ORVCompte* compte = ORVCompteOf(static_cast<ORVCompteDocumentInterface*>(data))) {
                compte->AddListener(this, true);
                mComptes.insert(compte);
                CPFileSpec file;
                compte->GetFileSpec(&file);
                mNames[compte] = file.GetPath().filename().string();
            }
            return;
        }
        if (message == kORVContainerMessage && code == kORVCompteClosed && data) {
            if (ORVCompte* compte = ORVCompteOf(static_cast<ORVCompteDocumentInterface*>(data));
                compte && mComptes.erase(compte) != 0)
                compte->RemoveListener(this);
            return;
        }
        auto* compte = dynamic_cast<ORVCompte*>(sender);
        if (message != kORVCompteMessage || !compte || mComptes.count(compte) == 0)
            return;
        Heard& heard = of[mNames[compte]];
        if (code == kORVCompteLoadStarts && heard.depth++ == 0)
            ++heard.brackets;
        else if (code == kORVCompteLoadEnds)
            --heard.depth;
        else if (code == kORVCompteTiersAdded)
            ++(heard.depth > 0 ? heard.inside : heard.outside);
    }

    std::map<std::string, Heard> of;

private:
    std::set<ORVCompte*> mComptes;
    std::map<ORVCompte*, std::string> mNames;
};

// Every member of the group shown opened, as the summary under its
// accounts list opens them; the group, or null.
ORVUserDocumentInterface* OpenEveryMember()
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    EXPECT_NE(group, nullptr);
    if (group)
        group->OpenAllComptes(1, false);
    DeliverQueuedEvents();
    return group;
}

// The names of a list of an account or of the group, in order.
std::vector<std::string> ListNames(CPResourceSet& set)
{
    std::vector<std::string> names;
    unsigned char name[256];
    for (short n = 1, count = set.GetResourcesCount(); n <= count; ++n)
        names.push_back(CPPStringToUtf8(set.GetResourceName(set.GetNthResource(n, false), name)));
    std::sort(names.begin(), names.end());
    return names;
}

// A bank's file whose every operation names a payee of its own, imported
// into a new member, "Quitter", then three openings, each opening every
// member as the summary under the accounts list does: the first gives the
// group the new member's payees, the second gives them to "Courant" in one
// bulk change, which the group checks once at its end; neither opening
// writes what it copied (the next opening would make it again), each file
// takes it as it closes; the third copies nothing. Each file holds each
// payee once: "Courant" grows by what they need, and no more.
TEST_F(GroupQIFImportProgram, ThePayeesOfAnImportReachTheGroupAndItsOtherMemberAsEachFileCloses)
{
    constexpr int kPayees = 600;
    std::string qif = "!Type:Bank\r\n";
    for (int n = 1; n <= kPayees; ++n)
        qif += "D01/07/24\r\nT-1.50\r\nPMagasin " + std::to_string(n) + "\r\nLCourses\r\n^\r\n";
    Write("Magasins.qif", qif);
    int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        Answering answers(downloads / "Magasins.qif");
        EXPECT_TRUE(Import(answers));
        ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMember("Magasins") != nullptr; }, kProgramEventLimitMs));
    });
    ASSERT_EQ(code, 0);
    ASSERT_EQ(alerts, std::vector<std::string>{});

    struct Opening {
        int groupFileWrites = 0;
        int courantFileWrites = 0;
        PayeesHeard::Heard courant;
        std::vector<std::string> groupPayees, courantPayees, courantCategories;
        std::uintmax_t courantBytes = 0, groupBytes = 0;
    };
    const fs::path courantFile = examples / "Courant.rsrc";
    const fs::path groupFile = examples / "Exemple.rsrc";
    const std::uintmax_t groupBytesBefore = fs::file_size(groupFile);
    Opening openings[3];
    for (Opening& opening : openings) {
        alerts.clear();
        code = Run([&] {
            ASSERT_NE(ShowGroupAgain(), nullptr);
            WritesCounted counted;
            PayeesHeard heard;
            ORVUserDocumentInterface* group = nullptr;
            {
                FileAccessScope scope(counted);
                group = OpenEveryMember();
            }
            ASSERT_NE(group, nullptr);
            ORVCompte* courant = OpenMember("Courant");
            ASSERT_NE(courant, nullptr);
            ASSERT_NE(OpenMember("Magasins"), nullptr);
            opening.groupFileWrites = counted.Replaced("Exemple.rsrc");
            opening.courantFileWrites = counted.Replaced("Courant.rsrc");
            opening.courant = heard.of["Courant"];
            opening.groupPayees = ListNames(ORVUserPreferencesOf(group)->GetTiers());
            opening.courantPayees = ListNames(courant->GetTiers());
            opening.courantCategories = ListNames(courant->GetCategories());
            gContainer->CloseAllComptes();
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(alerts, std::vector<std::string>{});
        opening.courantBytes = fs::file_size(courantFile);
        opening.groupBytes = fs::file_size(groupFile);
    }

    // The group takes the payees as the new member opens, its file as it
    // closes.
    EXPECT_EQ(openings[0].groupFileWrites, 0);
    EXPECT_EQ(openings[0].courantFileWrites, 0);
    EXPECT_EQ(openings[0].groupPayees.size(), std::size_t(kPayees));
    EXPECT_GT(openings[0].groupBytes, groupBytesBefore + kPayees * sizeof(UserTiers));
    // "Courant", opened before it, takes them the next time, in one bulk
    // change, its file as it closes.
    EXPECT_EQ(openings[1].groupFileWrites, 0);
    EXPECT_EQ(openings[1].courantFileWrites, 0);
    EXPECT_EQ(openings[1].courant.brackets, 1);
    EXPECT_EQ(openings[1].courant.inside, kPayees);
    EXPECT_EQ(openings[1].courant.outside, 0);
    EXPECT_EQ(openings[1].courantPayees, openings[0].groupPayees);
    // Then nothing is copied or written, and nothing grows.
    EXPECT_EQ(openings[2].groupFileWrites, 0);
    EXPECT_EQ(openings[2].courantFileWrites, 0);
    EXPECT_EQ(openings[2].courant.brackets, 0);
    EXPECT_EQ(openings[2].courantPayees, openings[0].groupPayees);
    EXPECT_EQ(openings[2].courantBytes, openings[1].courantBytes);
    EXPECT_EQ(openings[2].groupBytes, openings[1].groupBytes);
    // Each record the copy brings: its bytes and their length, its
    // reference, its name and its entry in its list's order (whose record
    // may be new: a few bytes more).
    std::uintmax_t needed = 0;
    for (const std::string& name : openings[1].courantPayees)
        needed += sizeof(UserTiers) + 4 + 12 + 1 + name.size() + sizeof(CPHierResourceItem);
    for (const std::string& name : openings[1].courantCategories)
        if (std::find(openings[0].courantCategories.begin(), openings[0].courantCategories.end(), name) ==
            openings[0].courantCategories.end())
            needed += sizeof(Categorie) + 4 + 12 + 1 + name.size() + sizeof(CPHierResourceItem);
    const std::uintmax_t grown = openings[1].courantBytes - openings[0].courantBytes;
    EXPECT_LE(grown, needed + 64);
    EXPECT_GE(grown, needed);
}

// A bank's file of `count` operations, each naming a payee of its own: a
// long name that begins with `prefix`, so that some three hundred fill an
// account's 64 KB of names.
std::string LongPayeesQIF(const std::string& prefix, int count)
{
    std::string qif = "!Type:Bank\r\n";
    for (int n = 1; n <= count; ++n)
        qif += "D01/07/24\r\nT-1.50\r\nP" + prefix + std::to_string(n) + " " + std::string(190, 'x') +
               "\r\nLCourses\r\n^\r\n";
    return qif;
}

// Two members whose own payees fill their names, each made by the import
// of a bank's file: at the next opening the group takes the first one's
// payees (as many as its file holds, which it says once), and the second,
// without room for them, takes as many as fit and says so once; "Quitter"
// ends the program cleanly, and each opening after that says the second's
// again, once, and nothing else.
TEST_F(GroupQIFImportProgram, AMemberWithoutRoomForTheGroupsPayeesTakesWhatFitsAndSaysSoOnce)
{
    Write("Alpha.qif", LongPayeesQIF("Alpha ", 400));
    Write("Beta.qif", LongPayeesQIF("Beta ", 400));
    short betaBefore = 0;
    short alphaPayees = 0;
    int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        for (const char* member : {"Alpha", "Beta"}) {
            Answering answers(downloads / (std::string(member) + ".qif"));
            EXPECT_TRUE(Import(answers));
            ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMember(member) != nullptr; }, kProgramEventLimitMs));
            DeliverQueuedEvents();
        }
        betaBefore = OpenMember("Beta")->GetTiers().GetResourcesCount();
        alphaPayees = OpenMember("Alpha")->GetTiers().GetResourcesCount();
    });
    ASSERT_EQ(code, 0);
    ASSERT_EQ(alerts, std::vector<std::string>{});
    ASSERT_GT(betaBefore, 100);

    const std::string start = "Le compte \u00AB Beta \u00BB n'a de place que pour ";
    const std::string end = " tiers du groupe qui lui manquent : les autres n'y sont pas copi\u00E9s.";
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(testing::Message() << "opening " << opening + 1);
        alerts.clear();
        short groupPayees = 0;
        short betaPayees = 0;
        std::vector<std::string> lacked;
        code = Run([&] {
            ASSERT_NE(ShowGroupAgain(), nullptr);
            ORVUserDocumentInterface* group = OpenEveryMember();
            ASSERT_NE(group, nullptr);
            ASSERT_EQ(Members(), (std::vector<std::string>{"Courant", "Alpha", "Beta"}));
            ORVCompte* beta = OpenMember("Beta");
            ASSERT_NE(beta, nullptr);
            groupPayees = ORVUserPreferencesOf(group)->GetTiers().GetResourcesCount();
            betaPayees = beta->GetTiers().GetResourcesCount();
            gContainer->CloseAllComptes();
        });
        EXPECT_EQ(code, 0);
        // The group's own, as its room runs out, at the first opening alone.
        if (opening == 0) {
            ASSERT_FALSE(alerts.empty());
            EXPECT_EQ(alerts[0], GroupRoomMessage(std::size_t(groupPayees), std::size_t(alphaPayees), "Alpha"));
            alerts.erase(alerts.begin());
        }
        ASSERT_EQ(alerts.size(), 1u) << testing::PrintToString(alerts);
        const std::string& said = alerts[0];
        ASSERT_EQ(said.rfind(start, 0), 0u) << said;
        ASSERT_GT(said.size(), start.size() + end.size());
        ASSERT_EQ(said.substr(said.size() - end.size()), end) << said;
        // "N des M": N taken of the M the group holds and the member lacks.
        const std::string figures = said.substr(start.size(), said.size() - start.size() - end.size());
        const std::size_t des = figures.find(" des ");
        ASSERT_NE(des, std::string::npos) << said;
        const int kept = std::stoi(figures.substr(0, des));
        const int all = std::stoi(figures.substr(des + 5));
        EXPECT_GT(groupPayees, 100);
        EXPECT_EQ(all, groupPayees);
        EXPECT_LT(kept, all);
        EXPECT_EQ(betaPayees, betaBefore + kept);
    }
}

// One operation of 20,000 split lines from a bank's file: its block is
// written with each run of its lines, not once a line; every line comes in
// as the file gives it, "Quitter" ends the program cleanly, and the account
// opens again without a word, holding the same lines.
TEST_F(GroupQIFImportProgram, AnOperationOfTwentyThousandSplitLinesIsWrittenWithItsLinesAndOpensAgain)
{
    constexpr int kLines = 20000;
    Write("Lignes.qif", SplitLinesQIF(kLines));

    // The split lines of the member's one operation: whether each is the
    // file's, in its order, and how many it counts.
    struct Lines {
        int held = 0;
        short counted = 0;
        bool right = true;
    };
    auto linesOf = [](ORVCompte& compte) {
        Lines lines;
        ORVCompteStore& store = ORVCompteStoreOf(compte);
        Operation op;
        unsigned int position = 0;
        if (!store.GetFirstOperation(&op, &position))
            return lines;
        lines.counted = op.sousOpsNbr;
        SousOperation line;
        unsigned int linePosition = 0;
        for (bool more = store.GetFirstSousOperation(op.header.dataID, &line, &linePosition); more;
             more = store.GetNextSousOperation(op.header.dataID, &line, &linePosition)) {
            ++lines.held;
            lines.right = lines.right && line.montant == -1.0 &&
                          CPPStringToUtf8(line.libelle) == "ligne " + std::to_string(lines.held);
        }
        return lines;
    };

    Lines imported;
    int writes = 0;
    int code = Run([&] {
        ASSERT_NE(ShowGroupForImport(), nullptr);
        WritesCounted counted;
        {
            FileAccessScope scope(counted);
            Answering answers(downloads / "Lignes.qif");
            EXPECT_TRUE(Import(answers));
            ASSERT_TRUE(QTest::qWaitFor([&] { return OpenMember("Lignes") != nullptr; }, kProgramEventLimitMs));
            DeliverQueuedEvents();
        }
        writes = counted.Writes("Lignes");
        imported = linesOf(*OpenMember("Lignes"));
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(imported.held, kLines);
    EXPECT_EQ(imported.counted, kLines);
    EXPECT_TRUE(imported.right);
    // The account's making, then, each time the import's bulk change writes
    // what it holds (some 4,000 blocks at a time), the blocks, the
    // operation's block and the header.
    EXPECT_LE(writes, 24);

    Lines reopened;
    alerts.clear();
    code = Run([&] {
        ASSERT_NE(ShowGroupAgain(), nullptr);
        ASSERT_NE(OpenEveryMember(), nullptr);
        ORVCompte* compte = OpenMember("Lignes");
        ASSERT_NE(compte, nullptr);
        reopened = linesOf(*compte);
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    EXPECT_EQ(reopened.held, kLines);
    EXPECT_EQ(reopened.counted, kLines);
    EXPECT_TRUE(reopened.right);
}

}  // namespace
