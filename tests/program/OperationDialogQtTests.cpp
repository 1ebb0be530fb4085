// The operation editor on Qt widgets (offscreen), for a cheque account
// without VAT or vouchers: the third party's row stands right of the month
// and the VAT row is gone, in the widgets and in a grab of the window.

#include "app/editors/ORVOperationDialog.h"
#include "platform/qt/dialogs/CocoaDialogItem.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogItems.h"
#include "tests/program/DialogWindowsSupport.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <set>

namespace {

class OperationDialogQt : public EditorQtTest {};

TEST_F(OperationDialogQt, TheThirdPartyStandsRightOfTheMonthAndNoVatRowShows)
{
    ORVOperationDialog dialog(group.get(), compte.get(), false, &where);
    QRect mois;
    QRect tiersLabel;
    QRect tiersCombo;
    QRect vatRegion;
    bool vatShown = true;
    bool tiersShown = false;
    QImage grab;
    auto& controller = static_cast<CocoaDialogController&>(*dialog.GetCocoaDialogController());
    QTimer::singleShot(0, controller.Window(), [&] {
        QWidget* window = controller.Window();
        const auto rectOf = [&](int n) {
            QWidget* view = ViewOf(dialog, n);
            return view ? QRect(view->mapTo(window, QPoint(0, 0)), view->size()) : QRect();
        };
        mois = rectOf(kORVOpMois);
        tiersLabel = rectOf(kORVOpTiersCaption);
        tiersCombo = rectOf(kORVOpTiers);
        tiersShown = ViewOf(dialog, kORVOpTiers) && ViewOf(dialog, kORVOpTiers)->isVisible();
        vatShown = false;
        for (int n = kORVOpTvaCaption; n <= kORVOpSaisieHT; ++n)
            if (QWidget* view = ViewOf(dialog, n); view && view->isVisible())
                vatShown = true;
        // Where the VAT row stood: between the date's row and the mode's.
        const QRect date = rectOf(kORVOpType);
        const QRect mode = rectOf(kORVOpMode);
        vatRegion = QRect(QPoint(0, date.bottom() + 1), QPoint(window->width() - 1, mode.top() - 1));
        grab = window->grab().toImage();
        auto* cancel = dynamic_cast<CocoaDialogButton*>(controller.GetDialogItemAtIndex(kORVOpCancel));
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel->Button(), Qt::LeftButton);
    });
    Operation op;
    bool again = true;
    bool split = false;
    short list = 0;
    EXPECT_FALSE(dialog.EditOperation(true, false, false, 0, 0, &op, &again, &split, &list, nullptr, nullptr, nullptr,
                                      nullptr, nullptr));
    EXPECT_TRUE(tiersShown);
    EXPECT_FALSE(vatShown);
    EXPECT_LT(std::abs(tiersLabel.center().y() - mois.center().y()), 4);
    EXPECT_GT(tiersLabel.left(), mois.right());
    ASSERT_FALSE(grab.isNull());
    // The third party's combo is drawn; the mode's row follows the date's
    // with no room for a row between them, and that band is empty.
    EXPECT_GT(Colours(grab, tiersCombo), 2);
    EXPECT_LT(vatRegion.height(), tiersCombo.height());
    EXPECT_EQ(Colours(grab, vatRegion), 1);
}

}  // namespace
