// The register's keys in the running program: an operation clicked in the
// sample account's register and the Delete key (or Backspace) pressed asks
// the question of "Édition > Effacer", "Confirmez-vous la suppression d'une
// ou plusieurs opérations ?"; confirmed, the operation goes; declined, it
// stays.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListView.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QMessageBox>
#include <QTest>

#include <string>
#include <vector>

namespace {

// Each case drives a whole run of the program: an operation is added to the sample account,
// selected, clicked and sent the key, while a handler set up beforehand records the text of each
// box and presses the answer. The body given to Run only fills locals such as the counts before
// and after; most of the checks on them follow once it has returned. The handler has to exist
// before the key is sent, since the question is answered from inside it.
const QString kDeleteQuestion = QStringLiteral("Confirmez-vous la suppression d'une ou plusieurs opérations ?");

class RegisterDeleteKeyProgram : public SampleAccountProgramTest {
protected:
    // Clears two of the hooks the test installs by name, before the base class tears down, so that
    // they don't outlast the test.
    void TearDown() override
    {
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
        SampleAccountProgramTest::TearDown();
    }

    // Counts by walking the account, with `position` carrying the place from one call to the next.
    // An empty account fails the first call and gives 0.
    static unsigned int OperationsOf(ORVCompte& compte)
    {
        unsigned int count = 0;
        Operation op;
        unsigned int position = 0;
        for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position))
            ++count;
        return count;
    }
};

struct KeyCase {
    const char* name;
    Qt::Key key;
    bool confirm;
    unsigned int left;  // operations after the answer
};

TEST_F(RegisterDeleteKeyProgram, TheDeleteKeysOnASelectedOperationAskAsEffacerDoes)
{
    const KeyCase cases[] = {
        {"Delete, confirmed", Qt::Key_Delete, true, 0},
        {"Delete, declined", Qt::Key_Delete, false, 1},
        {"Backspace, confirmed", Qt::Key_Backspace, true, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so an alert left by one would count against the next.
        alerts.clear();
        std::vector<std::string> questions;
        ProgramBoxAnswering boxes([&](QMessageBox& box) {
            questions.push_back(box.text().toStdString());
            // Clicks the first button whose role agrees with the answer wanted: an accepting one
            // when `confirm` is true, one of another role when it is false.
            for (QAbstractButton* button : box.buttons())
                if ((box.buttonRole(button) == QMessageBox::AcceptRole) == c.confirm) {
                    button->click();
                    return true;
                }
            return false;
        });
        // A failed ASSERT leaves only the body given to Run; `before` then stays 0 and the check
        // for 1 fails as well.
        unsigned int before = 0, after = 0;
        const int code = Run([&] {
            InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
            ORVMainWindow* window = ShowSampleAccount();
            auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
            ASSERT_NE(display, nullptr) << "the register does not show";
            ORVCompte& compte = display->ORVCompteList::GetCompte();
            Operation op;
            op.date = CPGetDate(5, 3, 2024);
            op.montant = -650.0;
            SetPascal(op.libelle, "Loyer");
            unsigned int position = 0;
            compte.AddOperation(op, &position, false);
            DeliverQueuedEvents();
            before = OperationsOf(compte);

            // The user clicks the operation's line, then presses the key.
            QWidget* widget = WidgetOf(*display->GetListPane());
            auto* table = qobject_cast<QAbstractItemView*>(widget);
            if (!table)
                table = widget->findChild<QAbstractItemView*>();
            ASSERT_NE(table, nullptr);
            // Selects the operation through the display, so that the selection tells which row of
            // the table to click.
            ASSERT_TRUE(display->ShowOperation(position, false));
            DeliverQueuedEvents();
            const QModelIndexList rows = table->selectionModel()->selectedRows();
            ASSERT_EQ(rows.size(), 1);
            // A cell halfway across the row: with 7 columns, 7 / 2 gives column 3.
            const QModelIndex cell = table->model()->index(rows.front().row(), table->model()->columnCount() / 2);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
            DeliverQueuedEvents();
            QTest::keyClick(table, c.key);
            // The deletion can follow the answer, so the events still queued are delivered before
            // the operations are counted again.
            WaitForEvent([&] { return !questions.empty(); });
            DeliverQueuedEvents();
            after = OperationsOf(compte);
            window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(before, 1u);
        // Exactly one question: a missing box or a second one fails here.
        EXPECT_EQ(questions, std::vector<std::string>{kDeleteQuestion.toStdString()});
        EXPECT_EQ(after, c.left);
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
}

}  // namespace
