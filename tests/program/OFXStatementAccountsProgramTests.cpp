// An OFX file of two accounts' statements read into the sample account,
// which has no bank number, in the running program: the account's
// "Rapprochement Internet" chosen in the displays column, then "Lecture du
// relevé Internet…" with the file picked in the open panel. The program asks
// which account to load, the question in the window and each account named
// in full by its number and lines, then its bank and branch; the one picked
// alone gives its lines, and the number kept when the user says so.

#include "app/account/document/ORVCompte.h"
#include "app/records/ORVCompteRecords.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string AccountsStatementText(const std::string& bank, const std::string& branch, const std::string& account,
                      const std::vector<std::string>& names)
{
    std::string text = "<STMTTRNRS>\r\n<TRNUID>1\r\n<STMTRS>\r\n<CURDEF>EUR\r\n<BANKACCTFROM>\r\n<BANKID>" + bank +
                       "\r\n<BRANCHID>" + branch + "\r\n<ACCTID>" + account +
                       "\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20240101\r\n"
                       "<DTEND>20240131\r\n";
    int n = 0;
    for (const std::string& name : names)
        text += "<STMTTRN>\r\n<TRNTYPE>OTHER\r\n<DTPOSTED>20240131\r\n<TRNAMT>-12.50\r\n<FITID>" + account +
                std::to_string(++n) + "\r\n<NAME>" + name + "\r\n</STMTTRN>\r\n";
    return text + "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>10\r\n<DTASOF>20240131\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
                  "</STMTTRNRS>\r\n";
}

std::string TwoAccountsFile()
{
    return std::string("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n") +
           "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n</STATUS>\r\n<DTSERVER>20240201\r\n"
           "<LANGUAGE>FRA\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n" +
           AccountsStatementText("30004", "00001", "11111111111", {"COURANT UN", "COURANT DEUX"}) +
           AccountsStatementText("30004", "00002", "22222222222", {"LIVRET UN"}) + "</BANKMSGSRSV1>\r\n</OFX>\r\n";
}

std::string ReadAccountsDataFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The choice list, when it comes up: its title, the question it shows and
// its rows are noted, with whether each shows whole, the row that holds
// `pick` is clicked, then "OK" once the choice enables it.
class StatementChoiceAnswer {
public:
    explicit StatementChoiceAnswer(QString pick) : mPick(std::move(pick))
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Answer(); });
        mPoll.start(20);
    }

    std::string title;
    std::string question;
    bool questionWhole = false;
    std::vector<std::string> rows;
    // Every row in sight, and each text in its column's width.
    bool rowsWhole = false;
    bool answered = false;

private:
    void Answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (answered || !modal || modal->inherits("QMessageBox"))
            return;
        auto* table = modal->findChild<QTableView*>();
        if (!table || table->model()->rowCount() == 0)
            return;
        if (mClicked != modal) {
            title = modal->windowTitle().toStdString();
            for (QLabel* label : modal->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty()) {
                    question = label->text().toStdString();
                    questionWhole = label->heightForWidth(label->width()) <= label->height() &&
                                    label->geometry().bottom() < table->geometry().top();
                }
            const int textColumn = table->model()->columnCount() - 1;
            rowsWhole = table->viewport()->height() >= table->model()->rowCount() * table->rowHeight(0) &&
                        table->columnWidth(textColumn) >= static_cast<QAbstractItemView*>(table)->sizeHintForColumn(textColumn) &&
                        table->horizontalHeader()->length() <= table->viewport()->width();
            rows.clear();
            QAbstractItemModel& model = *table->model();
            QModelIndex picked;
            for (int r = 0; r < model.rowCount(); ++r) {
                QString text;
                for (int c = 0; c < model.columnCount(); ++c) {
                    const QString cell = model.data(model.index(r, c)).toString();
                    if (cell.isEmpty())
                        continue;
                    text = cell;
                    if (!picked.isValid() && cell.contains(mPick))
                        picked = model.index(r, c);
                }
                rows.push_back(text.toStdString());
            }
            if (!picked.isValid())
                return;
            mClicked = modal;
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(picked).center());
            return;
        }
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->isEnabled() &&
                button->text().remove(QLatin1Char('&')) == QStringLiteral("OK")) {
                answered = true;
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    }

    QString mPick;
    QPointer<QWidget> mClicked;
    QTimer mPoll;
};

class OFXStatementAccountsProgram : public SampleAccountProgramTest {};

TEST_F(OFXStatementAccountsProgram, AFileOfTwoAccountsAsksWhichOneAndLoadsItAlone)
{
    // The question to keep the number is answered yes.
    std::vector<std::string> questions;
    ProgramBoxAnswering boxes([&](QMessageBox& box) {
        if (!box.text().startsWith(QStringLiteral("Enregistrer le numéro de compte")))
            return false;
        questions.push_back(box.text().toStdString());
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::YesRole || box.buttonRole(button) == QMessageBox::AcceptRole) {
                button->click();
                return true;
            }
        return false;
    });
    bool panelSeen = false;
    std::string data, number;
    std::string title, question;
    bool questionWhole = false, rowsWhole = false;
    std::vector<std::string> rows;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 2002-2005 2500", "ORVSetStatementLoader",
                     "CPSetDialogDescriptionProvider"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* compte = ORVCompteOf(window->GetCompte());
        ASSERT_NE(compte, nullptr);
        ORVCompteBanqueInfos infos;
        compte->GetBanqueInfos(&infos);
        ASSERT_EQ(infos.numeroCompte[0], 0) << "the sample account has no bank number";
        // The window is up and active before the user acts.
        DeliverQueuedEvents();
        // "Rapprochement Internet", chosen in the displays column.
        ASSERT_TRUE(ClickColumnRow(*window->GetDisplayView(), QStringLiteral("Rapprochement Internet")));
        ASSERT_TRUE(
            WaitForEvent([&] { return MenuBarItem(QStringLiteral("Lecture du relevé Internet")) != nullptr; }));
        const std::filesystem::path statement = root / "releve.ofx";
        std::ofstream(statement, std::ios::binary) << TwoAccountsFile();
        QAction* read = MenuBarItem(QStringLiteral("Lecture du relevé Internet"));
        ASSERT_NE(read, nullptr);
        {
            StatementChoiceAnswer choice(QStringLiteral("22222222222"));
            FilePanelAnswer answer(statement);
            read->trigger();
            panelSeen = answer.Seen();
            title = choice.title;
            question = choice.question;
            questionWhole = choice.questionWhole;
            rows = choice.rows;
            rowsWhole = choice.rowsWhole;
        }
        DeliverQueuedEvents();
        CPFileSpec dataFile;
        compte->GetInternetDataFileSpec(&dataFile);
        data = ReadAccountsDataFile(dataFile.GetPath());
        compte->GetBanqueInfos(&infos);
        number = std::string(reinterpret_cast<const char*>(infos.numeroCompte + 1), infos.numeroCompte[0]);
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(panelSeen);
    EXPECT_EQ(title, "Ce fichier contient les relevés de plusieurs comptes. Lequel charger dans ce compte ?");
    // The question stands in the window above the list, and every row shows
    // whole, its number and lines first.
    EXPECT_EQ(question, title);
    EXPECT_TRUE(questionWhole);
    EXPECT_TRUE(rowsWhole);
    EXPECT_EQ(rows, (std::vector<std::string>{"Compte 11111111111 : 2 lignes (banque 30004, guichet 00001)",
                                              "Compte 22222222222 : 1 ligne (banque 30004, guichet 00002)"}));
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(alerts, std::vector<std::string>{});
    // The picked account's line alone.
    EXPECT_NE(data.find("\tLIVRET UN\t"), std::string::npos) << data;
    EXPECT_EQ(data.find("COURANT"), std::string::npos) << data;
    EXPECT_EQ(number, "22222222222");
}

}  // namespace
