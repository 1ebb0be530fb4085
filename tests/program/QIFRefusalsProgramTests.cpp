// QIF files that cannot be read as they stand, imported the user's ways:
// "Importer…" of an account's register and "Importer…" of the group's
// accounts list, which makes a new account for the file. Each is refused
// with one message that says why, the same on both roads, and leaves the
// account as it was (the group without a new member): an empty file, a
// file in UTF-16, a zero byte inside a payee, a security's sale or cash
// record that gives no figure. A securities file imported into an account
// that holds operations asks first whether the account is to become a
// securities account; "Non" leaves it as it was.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// UTF-16 of an ASCII text, low byte first, after its mark when asked.
std::string Utf16(const std::string& ascii, bool mark)
{
    std::string bytes = mark ? "\xFF\xFE" : "";
    for (const char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

const std::string kBank = "!Type:Bank\r\nD01/03/2025\r\nPBoulangerie\r\nT-4,20\r\n^\r\n";

// The files refused and what each road says of them, "Erreur : 1, " aside.
const struct Refused {
    const char* file;
    std::string bytes;
    std::string said;
} kRefused[] = {
    {"vide.qif", "", "Le fichier \u00AB vide.qif \u00BB est vide."},
    {"utf16.qif", Utf16(kBank, true),
     "Ce fichier QIF est en UTF-16, que le programme ne lit pas : enregistrez-le en UTF-8 ou en texte Windows pour "
     "l'importer."},
    {"utf16-sans-marque.qif", Utf16(kBank, false),
     "Ce fichier QIF est en UTF-16, que le programme ne lit pas : enregistrez-le en UTF-8 ou en texte Windows pour "
     "l'importer."},
    {"nul.qif", "!Type:Bank\r\nD01/03/2025\r\nT-4,20\r\nPBou\0langerie\r\n^\r\n"s,
     "Ce fichier QIF contient un caract\u00E8re nul, qu'aucun texte ne contient : il est sans doute ab\u00EEm\u00E9 "
     "(ligne 4 : \u00ABPBou?langerie\u00BB)"},
    {"vente.qif", "!Type:Invst\r\nD10/03/2025\r\nNSell\r\nYACME\r\nI\r\nQ\r\nT\r\n^\r\n",
     "Montant absent ! (ni montant, ni quantit\u00E9, ni cours dans l'op\u00E9ration sur titres des lignes 2 \u00E0 8 "
     ": \u00ABACME\u00BB)"},
    {"especes.qif", "!Type:Invst\r\nD10/03/2025\r\nNCash\r\nPVersement\r\n^\r\n",
     "Montant absent ! (ni montant, ni quantit\u00E9, ni cours dans l'op\u00E9ration sur titres des lignes 2 \u00E0 5 "
     ": \u00ABVersement\u00BB)"},
};

// The refusal as the alert shows it: a reader's error with its code.
std::string Told(const Refused& refused)
{
    return refused.bytes.empty() ? refused.said : "Erreur : 1, " + refused.said;
}

// The account as the refusals must leave it.
struct AccountState {
    unsigned int operations = 0;
    ORVTypeOfCompte type = 0;
    bool titres = false;
    bool operator==(const AccountState&) const = default;
};

AccountState AccountStateOf(ORVCompte& compte)
{
    return {compte.GetNbOfOperations(), compte.GetType(), compte.HasTitres()};
}

// Answers each question box with `yes` ("Oui" or "OK") or "Non", its text
// noted; the run's watch notes and closes the alerts.
class Questions {
public:
    explicit Questions(bool yes) : mYes(yes) {}
    std::vector<std::string> asked;
    bool yes() const { return mYes; }
    void Set(bool yes) { mYes = yes; }

private:
    bool Answer(QMessageBox& box)
    {
        std::vector<QAbstractButton*> buttons;
        for (QAbstractButton* button : box.buttons())
            buttons.push_back(button);
        if (buttons.size() < 2)
            return false;
        asked.push_back(box.text().toStdString());
        for (QAbstractButton* button : buttons) {
            const QString text = button->text().remove(QLatin1Char('&'));
            if (mYes ? (text == QStringLiteral("Oui") || text == QStringLiteral("OK"))
                     : text == QStringLiteral("Non")) {
                button->click();
                return true;
            }
        }
        ADD_FAILURE() << "no button to answer " << box.text().toStdString();
        return false;
    }
    bool mYes;
    ProgramBoxAnswering mBoxes{[this](QMessageBox& box) { return Answer(box); }};
};

class QIFRefusalsProgram : public GroupProgramTest {
protected:
    // Each file alone in a folder of its own: the group's import offers the
    // other QIF files of a folder too.
    fs::path Write(const std::string& name, const std::string& bytes) const
    {
        const fs::path folder = root / fs::path(name).stem();
        fs::create_directories(folder);
        const fs::path file = folder / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // "Importer…" of the window's menu bar with `file` chosen in the panel;
    // whether the panel came.
    static bool Import(const fs::path& file)
    {
        FilePanelAnswer answer(file, 5);
        const bool chosen = ChooseMenuBarItem(QStringLiteral("Importer"), Qt::NoModifier) &&
                            WaitForEvent([&] { return answer.Seen(); });
        DeliverQueuedEvents();
        return chosen;
    }
    // The register of the sample account, holding the operation of a bank's
    // file imported as the user imports it.
    ORVCompte* ShowAccountHoldingAnOperation()
    {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices"});
        ORVMainWindow* window = ShowSampleAccount();
        auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
        if (!display)
            return nullptr;
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        EXPECT_TRUE(Import(Write("banque.qif", kBank)));
        EXPECT_EQ(compte.GetNbOfOperations(), 1u);
        return &compte;
    }
};

// The register's "Importer…": one message a file, the account as it was.
TEST_F(QIFRefusalsProgram, TheRegistersImportRefusesEachFileWithOneMessageAndChangesNothing)
{
    std::vector<std::vector<std::string>> said;
    std::vector<AccountState> before, after;
    const int code = Run([&] {
        ORVCompte* compte = ShowAccountHoldingAnOperation();
        ASSERT_NE(compte, nullptr);
        ASSERT_TRUE(alerts.empty()) << alerts.front();
        for (const Refused& refused : kRefused) {
            before.push_back(AccountStateOf(*compte));
            alerts.clear();
            EXPECT_TRUE(Import(Write(refused.file, refused.bytes))) << refused.file;
            said.push_back(alerts);
            after.push_back(AccountStateOf(*compte));
        }
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(said.size(), std::size(kRefused));
    for (std::size_t n = 0; n < said.size(); ++n) {
        EXPECT_EQ(said[n], std::vector<std::string>{Told(kRefused[n])}) << kRefused[n].file;
        EXPECT_EQ(after[n], before[n]) << kRefused[n].file;
    }
}

// The accounts list's "Importer…": the new account it would make for each
// file is not kept, and the same message says why.
TEST_F(QIFRefusalsProgram, TheGroupsImportIntoANewAccountRefusesEachFileWithTheSameMessage)
{
    const std::string question = "Cr\u00E9er un nouveau compte et importer le fichier QIF ?";
    std::vector<std::vector<std::string>> said, asked;
    std::vector<short> members;  // the group's, "Courant" alone before
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices", "ORVSetUserExchangeService", "ORVSetCompteServices"});
        ASSERT_NE(ShowSampleGroup(), nullptr);
        DeliverQueuedEvents();
        for (const Refused& refused : kRefused) {
            Questions questions(true);
            alerts.clear();
            EXPECT_TRUE(Import(Write(refused.file, refused.bytes))) << refused.file;
            said.push_back(alerts);
            asked.push_back(questions.asked);
            ORVUserDocumentInterface* group = ORVCurrentUserDocument();
            members.push_back(group ? group->GetNbOfComptes() : -1);
        }
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(said.size(), std::size(kRefused));
    for (std::size_t n = 0; n < said.size(); ++n) {
        EXPECT_EQ(said[n], std::vector<std::string>{Told(kRefused[n])}) << kRefused[n].file;
        // An empty file is told before any account is offered.
        EXPECT_EQ(asked[n], kRefused[n].bytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{question})
            << kRefused[n].file;
        EXPECT_EQ(members[n], 1) << kRefused[n].file;
    }
}

// A purchase of shares imported into a bank account that holds an
// operation: the question comes first; "Non" leaves the account a bank
// account without the purchase, "Oui" makes it a securities account
// holding it.
TEST_F(QIFRefusalsProgram, ASecuritiesFileAsksBeforeTheAccountBecomesASecuritiesAccount)
{
    const std::string purchase = "!Type:Invst\r\nD10/03/2025\r\nNBuy\r\nYACME\r\nI150,00\r\nQ10\r\nT1500,00\r\n^\r\n";
    std::vector<std::string> askedNo, askedYes;
    AccountState before, afterNo, afterYes;
    const int code = Run([&] {
        ORVCompte* compte = ShowAccountHoldingAnOperation();
        ASSERT_NE(compte, nullptr);
        before = AccountStateOf(*compte);
        const fs::path file = Write("titres.qif", purchase);
        {
            Questions questions(false);
            EXPECT_TRUE(Import(file));
            askedNo = questions.asked;
        }
        afterNo = AccountStateOf(*compte);
        {
            Questions questions(true);
            EXPECT_TRUE(Import(file));
            askedYes = questions.asked;
        }
        afterYes = AccountStateOf(*compte);
        Window()->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    const std::vector<std::string> question = {
        "Ce fichier QIF contient des op\u00E9rations sur titres : les importer fera de \u00AB Courant \u00BB un compte "
        "titres. Continuer ?"};
    EXPECT_EQ(askedNo, question);
    EXPECT_EQ(askedYes, question);
    EXPECT_EQ(before, (AccountState{1, 1, false}));
    EXPECT_EQ(afterNo, before);
    EXPECT_EQ(afterYes, (AccountState{2, 3, true}));
}

}  // namespace
