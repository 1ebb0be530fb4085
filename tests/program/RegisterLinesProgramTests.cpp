// The register's lines and settings across showings in the running
// program: an operation added to an account opened from its file still has
// its line in "Liste des opérations" after the program is started again on
// the same files, a transfer's counterpart has its line at once in the other
// account's register, "Liste > Tout montrer" is offered exactly while the
// register hides lines, and the sort chosen in the shown register stays when
// a register left from an earlier display goes.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListActionMaker.h"
#include "app/application/ORVContainer.h"
#include "framework/core/CPDate.h"
#include "platform/qt/lists/QtListTableView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/RegisterProgramSupport.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPointer>
#include <QTest>

#include <vector>

namespace {

class RegisterLinesProgram : public GroupProgramTest {
protected:
    static ORVMainWindowCompteListDisplay* Register(ORVMainWindow& window) { return ShownRegister(&window); }
    static QAbstractItemView* Table(ORVMainWindowCompteListDisplay& display) { return RegisterTable(display); }

    // Whether the register shows a line of the operation at `position`, and
    // the table draws it.
    static bool ShowsLine(ORVMainWindowCompteListDisplay& display, unsigned int position)
    {
        unsigned int line = 0;
        QAbstractItemView* table = Table(display);
        return display.FindOperation(position, &line) && table && int(line) <= table->model()->rowCount();
    }

    // "Liste > Tout montrer" as the menu bar offers it when the menu opens.
    static bool ToutMontrerOffered()
    {
        QAction* item = MenuBarItem(QStringLiteral("Tout montrer"));
        if (!item) {
            ADD_FAILURE() << "no \"Tout montrer\" in the menu bar";
            return false;
        }
        for (QObject* owner : item->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(owner))
                emit menu->aboutToShow();
        return item->isEnabled();
    }

    // The sample group with "Courant" and "Livret", chosen in the window,
    // and only "Courant" opened from the documents column.
    ORVMainWindow* ShowCourantOfTwo()
    {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        CPFileSpec groupFile(examples / "Exemple");
        if (!gContainer->ChangeUserPreferences(groupFile, false, false))
            return nullptr;
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        for (const char* name : {"Courant", "Livret"}) {
            ORVCompteDocumentInterface* made = nullptr;
            CPFileSpec file(examples / name);
            if (!group || !gContainer->CreateCompte(file, &made, false) || group->AddCompte(file, 0) == 0)
                return nullptr;
        }
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        ORVMainWindow* window = Window();
        if (!window || !window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true) ||
            !window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true))
            return nullptr;
        return window;
    }

    // An operation added to the account as its editor adds it; with a
    // target, a transfer whose counterpart is made in the target account.
    static unsigned int AddOperation(ORVCompte& compte, const char* libelle, double montant, short virementId = 0)
    {
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.montant = montant;
        op.virementId = virementId;
        SetPascal(op.libelle, libelle);
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        if (virementId != 0 && compte.HandleOperationVirement(position, &op, true, false, false, true))
            compte.ModifyOperation(position, op);
        return position;
    }
};

TEST_F(RegisterLinesProgram, AnOperationAddedToAnOpenedAccountHasItsLineAfterTheProgramStartsAgain)
{
    unsigned int added = 0;
    bool shownAtFirst = false;
    int code = Run([&] {
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ORVMainWindowCompteListDisplay* display = Register(*window);
        ASSERT_NE(display, nullptr);
        added = AddOperation(display->ORVCompteList::GetCompte(), "Boulangerie", -12);
        DeliverQueuedEvents();
        shownAtFirst = ShowsLine(*display, added);
    });
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(shownAtFirst);

    bool shownAgain = false, allShown = false, offeredWhole = true, offeredHidden = false;
    code = Run([&] {
        InstallRows({"ORVSetCompteListActionMaker"});
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kProgramEventLimitMs));
        ORVMainWindowCompteListDisplay* display = Register(*window);
        ASSERT_NE(display, nullptr);
        shownAgain = ShowsLine(*display, added);
        allShown = display->IsAllShown();
        offeredWhole = ToutMontrerOffered();
        // The line hidden the user's way: picked, then "Masquer la sélection".
        unsigned int line = 0;
        ASSERT_TRUE(display->FindOperation(added, &line));
        QAbstractItemView* table = Table(*display);
        const QModelIndex index = table->model()->index(int(line) - 1, 1);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
        QAction* hide = MenuBarItem(QStringLiteral("Masquer la sélection"));
        ASSERT_NE(hide, nullptr);
        hide->trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ShowsLine(*display, added); }, kProgramEventLimitMs)) << "the line stays";
        offeredHidden = ToutMontrerOffered();
        ORVSetCompteListActionMaker(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(shownAgain) << "the operation added before the restart has no line";
    EXPECT_TRUE(allShown);
    EXPECT_FALSE(offeredWhole) << "\"Tout montrer\" is offered while every line shows";
    EXPECT_TRUE(offeredHidden) << "\"Tout montrer\" is not offered while a line is hidden";
}

TEST_F(RegisterLinesProgram, ATransfersCounterpartHasItsLineAtOnceInTheOtherAccountsRegister)
{
    bool counterpartShown = false, allShown = false;
    int counterparts = 0;
    const int code = Run([&] {
        // "Courant" shows its register, "Livret" is closed: the transfer
        // opens it for its counterpart.
        ORVMainWindow* window = ShowCourantOfTwo();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(gContainer->GetNbOfComptes(), 1);
        ORVMainWindowCompteListDisplay* courant = Register(*window);
        ASSERT_NE(courant, nullptr);
        ORVCompte& source = courant->ORVCompteList::GetCompte();
        CPFileSpec livretFile(examples / "Livret");
        unsigned char name[256] = "\x06Livret";
        short target = 0;
        CompteTarget link;
        ASSERT_TRUE(source.AddCompteTarget(livretFile, name, &target, &link));
        AddOperation(source, "Vers le livret", -50, target);
        ASSERT_EQ(gContainer->GetNbOfComptes(), 2);

        ASSERT_TRUE(window->SelectDocumentItem(short(ORVMainWindow::kFirstMember + 1), false, true));
        DeliverQueuedEvents();
        ORVMainWindowCompteListDisplay* livret = Register(*window);
        ASSERT_NE(livret, nullptr);
        ORVCompte& other = livret->ORVCompteList::GetCompte();
        Operation op;
        unsigned int position = 0;
        for (bool more = other.GetFirstOperation(&op, &position); more; more = other.GetNextOperation(&op, &position))
            if (op.montant == 50) {
                ++counterparts;
                counterpartShown = ShowsLine(*livret, position);
            }
        allShown = livret->IsAllShown();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_EQ(counterparts, 1);
    EXPECT_TRUE(counterpartShown) << "the counterpart has no line in the other account's register";
    EXPECT_TRUE(allShown);
}

TEST_F(RegisterLinesProgram, TheSortChosenInTheShownRegisterStaysWhenARegisterLeftBeforeGoes)
{
    int shownKey = -1, storedKey = -1, chosenKey = -1;
    int leftTables = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ORVMainWindowCompteListDisplay* display = Register(*window);
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        auto* table = qobject_cast<QTableView*>(Table(*display));
        ASSERT_NE(table, nullptr);
        // The registers' tables of the displays that left the screen,
        // waiting to be deleted.
        std::vector<QPointer<QTableView>> left;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (QtListTableView* other : top->findChildren<QtListTableView*>())
                if (other != table && !other->isVisible())
                    left.emplace_back(other);
        leftTables = int(left.size());

        // The label column's header clicked: the register sorts by it.
        Classement before = 0, key = 0;
        bool up = true;
        display->GetClassement(&before, &up, &key, &up);
        QHeaderView* header = table->horizontalHeader();
        int section = -1;
        for (int n = 0; n < header->count() && section < 0; ++n)
            if (table->model()->headerData(n, Qt::Horizontal).toString().startsWith(QStringLiteral("Libell")))
                section = n;
        ASSERT_GE(section, 0) << "no label column";
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        display->GetClassement(&key, &up, &before, &up);
        chosenKey = key;

        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (const QPointer<QTableView>& each : left)
                    if (each)
                        return false;
                return true;
            },
            kProgramEventLimitMs))
            << "the displays left are not deleted";
        display->GetClassement(&key, &up, &before, &up);
        shownKey = key;
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true));
        // The register stores its settings as its display goes, on the loop.
        ORVCompteListPrefs prefs;
        WaitForEvent([&] {
            compte.GetPrefs(&prefs);
            return prefs.classement1 == chosenKey;
        });
        storedKey = prefs.classement1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_GE(leftTables, 1) << "no register was left from an earlier display";
    EXPECT_NE(chosenKey, 0) << "the header click did not sort by the label";
    EXPECT_EQ(shownKey, chosenKey);
    EXPECT_EQ(storedKey, chosenKey);
}

}  // namespace
