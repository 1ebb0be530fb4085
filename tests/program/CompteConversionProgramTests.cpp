// The account's currency conversion and history date in the running
// program, the user's way: the sample group's account shown with two
// operations, the File menu's "Convertir en devise…" and "Date d'historique
// de travail…" open the account's assistants; completed, the first leaves
// the converted copy beside the account, its amounts converted and their
// origin kept, its register's settings as the register showed them, and
// opens it; the second rebuilds the account from the date given, its
// balances as they were.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteCommands.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>

namespace {

constexpr DeviseCode kDollar = ORVDeviseCode("USD");
constexpr Classement kSortKey = 3;

class CompteConversionProgram : public SampleAccountProgramTest {
protected:
    void TearDown() override
    {
        ORVSetAssistantService(nullptr);
        ORVSetCompteAssistantService(nullptr);
        SampleAccountProgramTest::TearDown();
    }

    // The sample account shown, with an expense of 30 in January and a
    // receipt of 100 in March, and the dollar among the group's currencies.
    ORVCompte* ShowAccountWithOperations()
    {
        InstallRows({"ORVSetAssistantService", "ORVSetCompteAssistantService", "ORVSetUserCommandServices",
                     "ORVSetGroupeDisplayCommands"});
        if (!ShowSampleAccount())
            return nullptr;
        auto* compte = ORVCompteOf(gContainer->GetNthCompte(1));
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        if (!compte || !group) {
            ADD_FAILURE() << "no account or no group";
            return nullptr;
        }
        CPResourceSet& devises = group->GetDevises();
        Devise dollar;
        dollar.taux = 0.8;
        dollar.base = 1;
        unsigned char name[256] = "\x03USD";
        if (!devises.ResourceExists(name))
            devises.AddResource(devises.GetUniqueID(), name, &dollar, sizeof dollar, nullptr);
        for (auto [day, month, amount] : {std::tuple<short, short, double>{15, 1, -30}, {10, 3, 100}}) {
            Operation op;
            op.date = CPGetDate(day, month, 2024);
            op.montant = amount;
            op.status = 2;
            unsigned int position = 0;
            compte->AddOperation(op, &position, false);
        }
        // The menus go to the window once it is the active one, as the
        // user finds it.
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kProgramEventLimitMs)) {
            ADD_FAILURE() << "the window is not active";
            return nullptr;
        }
        return compte;
    }

    // Chooses the File menu's item starting with `text`.
    static bool Choose(const QString& text)
    {
        QAction* item = MenuBarItem(text);
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        return true;
    }

    // Clicks `text` on the window titled `title` once it shows; false when
    // it does not come or the button is disabled.
    static bool Click(const QString& title, const QString& text)
    {
        if (!QTest::qWaitFor([&] { return WindowTitled(title) != nullptr; }, kProgramEventLimitMs))
            return false;
        QAbstractButton* button = ButtonReading(WindowTitled(title), text);
        if (!button || !button->isEnabled())
            return false;
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
};

TEST_F(CompteConversionProgram, ConvertirEnDeviseWritesTheConvertedCopyBesideTheAccountAndOpensIt)
{
    const QString title = QStringLiteral("Assistant de conversion en devise...");
    QString offered;
    DeviseCode sourceDevise = 0;
    double expense = 0, receipt = 0;
    DeviseCode copyDevise = 0, origin = 0;
    double originAmount = 0;
    int copied = 0;
    bool sourceKept = false;
    int copiedSort = 0;
    const int code = Run([&] {
        ORVCompte* compte = ShowAccountWithOperations();
        ASSERT_NE(compte, nullptr);
        sourceDevise = compte->GetCompteDevise();
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        // The register shown, sorted by another key than the stored one.
        ORVCompteList* shownRegister = compte->GetCompteList();
        ASSERT_NE(shownRegister, nullptr);
        shownRegister->SetClassement(kSortKey, false, 0, true);
        expense = group->MontantToDevise(kDollar, group->DeviseToMontant(sourceDevise, -30));
        receipt = group->MontantToDevise(kDollar, group->DeviseToMontant(sourceDevise, 100));

        // The assistant is modal: it is answered inside its run.
        bool answered = false;
        bool chosen = false;
        const bool ended = InAssistantRun(
            title,
            [&] {
                for (QPushButton* button : WindowTitled(title)->findChildren<QPushButton*>())
                    if (button->isVisible() && button->menu())
                        offered = button->text();
                answered = Click(title, QStringLiteral("Suite"));
            },
            [&] { chosen = Choose(QString::fromUtf8("Convertir en devise")); });
        ASSERT_TRUE(chosen);
        ASSERT_TRUE(ended && answered) << "the assistant was not answered";

        // The copy, opened beside the account.
        CPFileSpec file(examples / "Courant[USD]");
        ORVCompteDocumentInterface* opened = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return gContainer->GetCompte(file, &opened); }, kProgramEventLimitMs)) << "not opened";
        auto* copy = ORVCompteOf(opened);
        ASSERT_NE(copy, nullptr);
        copyDevise = copy->GetCompteDevise();
        ORVCompteListPrefs copiedList;
        copy->GetPrefs(&copiedList);
        copiedSort = copiedList.classement1;
        Operation op;
        unsigned int position = 0;
        for (bool more = copy->GetFirstOperation(&op, &position); more; more = copy->GetNextOperation(&op, &position)) {
            ++copied;
            if (op.montant > 0) {
                receipt -= op.montant;
                origin = op.deviseOrigine;
                originAmount = op.montantOrigine;
            } else {
                expense -= op.montant;
            }
        }
        // The group still lists the account itself (the box was left off).
        CPFileSpec member;
        sourceKept = group->GetNbOfComptes() == 1 && group->GetNthCompte(1, &member, false) &&
                     member.GetPath().filename() == "Courant";
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(offered, QStringLiteral("USD"));
    EXPECT_EQ(copied, 2);
    EXPECT_EQ(copyDevise, kDollar);
    EXPECT_EQ(copiedSort, kSortKey) << "the register's settings as it showed them";
    EXPECT_NEAR(expense, 0, 1e-9);
    EXPECT_NEAR(receipt, 0, 1e-9);
    EXPECT_EQ(origin, sourceDevise);
    EXPECT_EQ(originAmount, 100);
    EXPECT_TRUE(sourceKept);
    EXPECT_TRUE(std::filesystem::is_regular_file(examples / "Courant"));
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(CompteConversionProgram, DateDHistoriqueRebuildsTheAccountFromTheDateWithItsBalances)
{
    const QString title = QStringLiteral("Assistant de changement de la date d'historique de travail");
    MontantSet before, after;
    CPDate dated = 0;
    bool suiteAtFirst = true;
    const int code = Run([&] {
        ORVCompte* compte = ShowAccountWithOperations();
        ASSERT_NE(compte, nullptr);
        compte->GetSoldesValues(&before);
        CPFileSpec file;
        compte->GetFileSpec(&file);

        // The assistant is modal: it is answered inside its run.
        bool answered = false;
        bool chosen = false;
        const bool ended = InAssistantRun(
            title,
            [&] {
                if (!Click(title, QStringLiteral("Suite")))
                    return;
                // The date step: the field, empty, and Suite disabled until a
                // date is typed.
                if (!QTest::qWaitFor(
                        [&] {
                            QWidget* window = WindowTitled(title);
                            return window && !window->findChildren<QLineEdit*>().isEmpty() &&
                                   window->findChildren<QLineEdit*>().front()->isVisible();
                        },
                        kProgramEventLimitMs))
                    return;
                QWidget* window = WindowTitled(title);
                suiteAtFirst = ButtonReading(window, QStringLiteral("Suite"))->isEnabled();
                QLineEdit* field = window->findChildren<QLineEdit*>().front();
                unsigned char text[256] = {0};
                CPDateToStr(CPGetDate(1, 2, 2024), text);
                field->setFocus();
                QTest::keyClicks(field, QString::fromLatin1(reinterpret_cast<const char*>(text + 1), text[0]));
                answered = Click(title, QStringLiteral("Suite"));
            },
            [&] { chosen = Choose(QString::fromUtf8("Date d'historique de travail")); });
        ASSERT_TRUE(chosen);
        ASSERT_TRUE(ended && answered) << "the assistant was not answered";

        // The account, rebuilt and opened again.
        ORVCompteDocumentInterface* reopened = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                reopened = nullptr;
                auto* now = gContainer->GetCompte(file, &reopened) ? ORVCompteOf(reopened) : nullptr;
                return now && now->GetHistoriqueDate() != 0;
            },
            kProgramEventLimitMs))
            << "not reopened with a history date";
        auto* rebuilt = ORVCompteOf(reopened);
        ASSERT_NE(rebuilt, nullptr);
        dated = rebuilt->GetHistoriqueDate();
        rebuilt->GetSoldesValues(&after);
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(suiteAtFirst);
    EXPECT_TRUE(CPAreSameDates(dated, CPGetDate(1, 2, 2024), false));
    EXPECT_NEAR(double{after.prevu}, double{before.prevu}, 1e-9);
    EXPECT_NEAR(double{after.pointe}, double{before.pointe}, 1e-9);
    EXPECT_EQ(alerts.size(), 1u);
}

}  // namespace
