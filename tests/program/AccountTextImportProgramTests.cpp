// The register's import of a text file whose columns name records of the
// account's lists, as the user makes it: "Importer…", the file, the columns
// dialog confirmed as it maps them from the first line.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPStringUtils.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupImportSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct ImportedOperations {
    std::size_t count = 0;
    std::size_t namingAPayee = 0;
    std::size_t payeeInLabel = 0;
    std::size_t inCategory = 0;
};

ImportedOperations Imported(ORVCompte& compte, const std::string& payeePrefix)
{
    ImportedOperations held;
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    Operation op;
    unsigned int position = 0;
    for (bool more = store.GetFirstOperation(&op, &position); more; more = store.GetNextOperation(&op, &position)) {
        // The sample account holds no amount of -2.
        if (op.montant != -2)
            continue;
        ++held.count;
        held.namingAPayee += op.tiers != 0 ? 1 : 0;
        held.payeeInLabel += CPPStringToUtf8(op.libelle).rfind(payeePrefix, 0) == 0 ? 1 : 0;
        held.inCategory += op.categorie != 0 ? 1 : 0;
    }
    return held;
}

// Each columns dialog that comes up confirmed with "Importer", as the user
// does once the columns are mapped; the file panels are left to
// FilePanelAnswer, the messages to the run's watch.
class ColumnsConfirmed {
public:
    ColumnsConfirmed()
    {
        QObject::connect(&mPoll, &QTimer::timeout, [this] { Confirm(); });
        mPoll.start(20);
    }
    int confirmed = 0;

private:
    void Confirm()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == mLast || IsFilePanel(modal) || qobject_cast<QMessageBox*>(modal))
            return;
        for (QPushButton* button : modal->findChildren<QPushButton*>())
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QStringLiteral("Importer")) {
                mLast = modal;
                ++confirmed;
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
    }
    QTimer mPoll;
    QPointer<QWidget> mLast;
};

// What the account holds once the import is done.
struct AfterImport {
    int code = -1;
    bool panel = false;
    int confirmed = 0;
    ImportedOperations held;
    short payees = 0;
    short categories = 0;
    short groupPayees = 0;
};

class AccountTextImportProgram : public SampleAccountProgramTest {
protected:
    // One line a name of its own, long names that fill the account's 64 KB
    // of names after some three hundred: a payee (`payees`) or a category
    // of its own on every line, the other one always the same.
    static constexpr std::size_t kOperations = 400;
    static std::string Lines(bool payees)
    {
        // Mac Roman, the columns named as the operation's properties.
        std::string text = "Date\tTiers\tCat\x8Egorie\tMontant\r";
        for (std::size_t n = 1; n <= kOperations; ++n) {
            const std::string own = kPrefix + std::to_string(n) + " " + std::string(190, 'x');
            text += "01/07/2024\t" + (payees ? own : "Boutique") + "\t" + (payees ? "Courses" : own) + "\t-2\r";
        }
        return text;
    }
    static constexpr const char* kPrefix = "Nom ";

    // "Importer…" of the sample account's register with that text, its
    // columns confirmed as mapped from the first line.
    AfterImport Import(const std::string& text)
    {
        const std::filesystem::path file = root / "Lignes.txt";
        std::ofstream(file, std::ios::binary) << text;
        AfterImport after;
        after.code = Run([&] {
            InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                         "ORVSetCompteListServices"});
            ORVMainWindow* window = ShowSampleAccount();
            auto* display =
                window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
            ASSERT_NE(display, nullptr);
            ORVCompte& compte = display->ORVCompteList::GetCompte();
            after.categories = -compte.GetCategories().GetResourcesCount();
            {
                ColumnsConfirmed columns;
                FilePanelAnswer answer(file, 20);
                after.panel = ChooseMenuBarItem(QStringLiteral("Importer"), Qt::NoModifier) &&
                              WaitForEvent([&] { return answer.Seen(); });
                DeliverQueuedEvents();
                after.confirmed = columns.confirmed;
            }
            after.held = Imported(compte, kPrefix);
            after.payees = compte.GetTiers().GetResourcesCount();
            after.groupPayees = ORVUserPreferencesOf(ORVCurrentUserDocument())->GetTiers().GetResourcesCount();
            after.categories += compte.GetCategories().GetResourcesCount();
            window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        });
        EXPECT_EQ(after.code, 0);
        EXPECT_TRUE(after.panel);
        EXPECT_EQ(after.confirmed, 1);
        return after;
    }
};

// Every operation comes in with its category, the payees past the room in
// front of their labels, told once; the group takes those its own file has
// room for, told once.
TEST_F(AccountTextImportProgram, PayeesPastTheAccountsRoomOfNamesStayInTheirLabelsToldOnce)
{
    const AfterImport after = Import(Lines(true));
    EXPECT_EQ(after.held.count, kOperations);
    EXPECT_EQ(after.held.inCategory, kOperations);
    // Some payees are named, the others are in their labels, none is lost.
    EXPECT_GT(after.payees, 100);
    EXPECT_EQ(after.held.namingAPayee, std::size_t(after.payees));
    EXPECT_EQ(after.held.namingAPayee + after.held.payeeInLabel, kOperations);
    EXPECT_GT(after.held.payeeInLabel, 0u);
    ASSERT_EQ(alerts.size(), 2u) << testing::PrintToString(alerts);
    EXPECT_EQ(alerts[0], GroupRoomMessage(std::size_t(after.groupPayees), std::size_t(after.payees), "Courant"));
    EXPECT_NE(alerts[1].find("est gard\u00E9 dans le libell\u00E9 de leurs op\u00E9rations"), std::string::npos)
        << alerts[1];
}

// Categories have no label to go to: the file is refused with what does not
// fit, before anything is added, not a payee nor a category made.
TEST_F(AccountTextImportProgram, CategoriesPastTheAccountsRoomOfNamesRefuseTheFileChangingNothing)
{
    const AfterImport after = Import(Lines(false));
    EXPECT_EQ(after.held.count, 0u);
    EXPECT_EQ(after.payees, 0);
    EXPECT_EQ(after.categories, 0);
    EXPECT_EQ(alerts, std::vector<std::string>{"Impossible d'importer ce fichier : ses 401 noms nouveaux (" +
                                               ORVThousands(79501) +
                                               " octets) ne tiennent pas dans les ressources du compte, dont la liste "
                                               "des noms tient en 64 Ko."});
}

}  // namespace
