// The split-line editor and the settlement dialog on Qt widgets
// (offscreen), for a cheque account without VAT: after the rows they drop,
// every item they show stands inside the window and is drawn, and the
// split-line editor keeps no empty band where the VAT row stood.

#include "app/editors/ORVRegisterDialogs.h"
#include "app/editors/ORVSsOperationDialog.h"
#include "platform/qt/dialogs/CocoaDialogItem.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtDialogItems.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <set>

namespace {

// What a look at a running dialog found.
struct Seen {
    QImage grab;
    QRect window;
    std::vector<std::pair<int, QRect>> shown;  // visible items, window coordinates
};

class RegisterDialogsQt : public EditorQtTest {
protected:
    // Once the next modal loop runs: looks at the dialog's visible items
    // and grabs its window, then clicks item `close`.
    void LookThenClick(Seen& seen, int count, int close)
    {
        QTimer::singleShot(0, [this, &seen, count, close] {
            CocoaDialogController& controller = *factory.last;
            QWidget* window = controller.Window();
            seen.window = window->rect();
            for (int n = 1; n <= count; ++n) {
                auto* item = dynamic_cast<CocoaDialogItem*>(controller.GetDialogItemAtIndex(n));
                QWidget* view = item ? item->View() : nullptr;
                if (view && view->isVisible())
                    seen.shown.emplace_back(n, QRect(view->mapTo(window, QPoint(0, 0)), view->size()));
            }
            seen.grab = window->grab().toImage();
            auto* button = dynamic_cast<CocoaDialogButton*>(controller.GetDialogItemAtIndex(close));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button->Button(), Qt::LeftButton);
        });
    }

    // Every visible item inside the window and drawn (more than one colour
    // over its place; a separator line is one colour on its own).
    static void ExpectInsideAndDrawn(const Seen& seen, std::set<int> plain = {})
    {
        ASSERT_FALSE(seen.grab.isNull());
        ASSERT_FALSE(seen.shown.empty());
        for (const auto& [n, rect] : seen.shown) {
            SCOPED_TRACE("item " + std::to_string(n));
            EXPECT_TRUE(seen.window.contains(rect))
                << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
            if (plain.count(n) == 0) {
                EXPECT_GT(Colours(seen.grab, rect), 1);
            }
        }
    }
    static QRect RectOf(const Seen& seen, int n)
    {
        for (const auto& [item, rect] : seen.shown)
            if (item == n)
                return rect;
        return {};
    }
};

TEST_F(RegisterDialogsQt, TheSplitLineEditorShowsItsItemsInsideWithoutTheVatRow)
{
    ORVSsOperationDialog dialog(group.get(), compte.get(), &where);
    Operation op;
    op.montant = -100;
    SousOperation line;
    line.montant = -40;
    SetPascal(line.libelle, "Pain");
    Seen seen;
    LookThenClick(seen, 36, kORVSsOpCancel);
    EXPECT_FALSE(dialog.EditSousOperation(false, false, op, 0, &line));
    ExpectInsideAndDrawn(seen, {kORVSsOpLine});
    for (const auto& [n, rect] : seen.shown) {
        EXPECT_FALSE(n >= kORVSsOpTvaCaption && n <= kORVSsOpSaisieHT) << "VAT item " << n << " shown";
        EXPECT_FALSE(n >= kORVSsOpAffectationCaption && n < kORVSsOpAffectationCaption + 3) << n;
        EXPECT_FALSE(n >= kORVSsOpAffaireCaption && n < kORVSsOpAffaireCaption + 3) << n;
    }
    // The separator follows the amount's row with no room for a row
    // between them.
    const QRect amount = RectOf(seen, kORVSsOpMontant);
    const QRect separator = RectOf(seen, kORVSsOpLine);
    ASSERT_FALSE(amount.isNull());
    ASSERT_FALSE(separator.isNull());
    EXPECT_LT(separator.top() - amount.bottom(), amount.height() + 4);
    // The buttons moved up with the rows: below the third party's row they
    // stand less than two rows' distance away.
    const QRect categorie = RectOf(seen, kORVSsOpCategorie);
    const QRect tiers = RectOf(seen, kORVSsOpTiers);
    const QRect ok = RectOf(seen, kORVSsOpOK);
    ASSERT_FALSE(tiers.isNull());
    ASSERT_FALSE(ok.isNull());
    EXPECT_GT(ok.top(), tiers.bottom());
    EXPECT_LT(ok.top() - tiers.bottom(), 2 * (tiers.top() - categorie.top()));
}

TEST_F(RegisterDialogsQt, TheSettlementDialogShowsItsItemsInside)
{
    ORVRecordDialogs::ReglementChoices choices;
    Seen seen;
    LookThenClick(seen, 19, 2);
    EXPECT_FALSE(ORVRunReglementDialog(group.get(), compte.get(), 1, -80, &choices));
    ExpectInsideAndDrawn(seen);
    EXPECT_FALSE(RectOf(seen, 13).isNull()) << "the amount of a single operation shows";
    EXPECT_TRUE(RectOf(seen, 14).isNull()) << "the total of several does not";
}

}  // namespace
