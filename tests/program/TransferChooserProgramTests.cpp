// The transfer's destination chooser in the running program: an operation of
// the sample account's register, "Édition > Virement…", the transfer's
// options confirmed; the chooser titled "Choisissez une destination :" is
// wide enough for its title beside the title bar's buttons.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QTimer>

#include <string>

namespace {

const QString kChooserTitle = QStringLiteral("Choisissez une destination\u00A0:");

class TransferChooserProgram : public SampleAccountProgramTest {
protected:
    void TearDown() override
    {
        ORVSetCompteListActionMaker(nullptr);
        ORVSetRecordDialogs(nullptr);
        SampleAccountProgramTest::TearDown();
    }
};

TEST_F(TransferChooserProgram, TheDestinationChooserIsWideEnoughForItsTitle)
{
    bool seen = false;
    int width = 0;
    int titleWidth = 0;
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker"});
        ORVMainWindow* window = ShowSampleAccount();
        auto* display = window ? dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) : nullptr;
        ASSERT_NE(display, nullptr) << "the register does not show";
        Operation op;
        op.date = CPGetDate(5, 3, 2024);
        op.montant = -650.0;
        SetPascal(op.libelle, "Loyer");
        unsigned int position = 0;
        display->ORVCompteList::GetCompte().AddOperation(op, &position, false);
        DeliverQueuedEvents();
        ASSERT_TRUE(display->ShowOperation(position, false));

        // The options are confirmed; the chooser is measured, then left.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (dialog->windowTitle() == kChooserTitle) {
                if (seen)
                    return;
                seen = true;
                width = dialog->frameGeometry().width();
                QFont font = dialog->font();
                font.setBold(true);
                titleWidth = QFontMetrics(font).horizontalAdvance(kChooserTitle);
                if (QAbstractButton* cancel = ButtonReading(dialog, QStringLiteral("Annuler")))
                    cancel->click();
                else
                    dialog->reject();
                return;
            }
            if (QAbstractButton* ok = ButtonReading(dialog, QStringLiteral("OK")))
                ok->click();
        });
        watch.start(10);
        QAction* virement = MenuBarItem(QStringLiteral("Virement"));
        ASSERT_NE(virement, nullptr);
        virement->trigger();
        WaitForEvent([&] { return seen; });
        DeliverQueuedEvents();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(seen);
    // The title bar keeps room on both sides of a centred title for its
    // buttons.
    EXPECT_GE(width, titleWidth + 2 * 80) << "title " << titleWidth << " wide";
}

}  // namespace
