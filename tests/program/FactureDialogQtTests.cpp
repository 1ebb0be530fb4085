// The invoice dialog on Qt widgets (offscreen), over the application's own
// description 1504: on its "Articles" tab the totals panel is painted as a
// frame holding the total before tax on its right, nothing on its left, and
// each row of the lines list shows what its kind of line holds.

#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogLog.h"
#include "platform/qt/dialogs/CocoaDialogItem.h"
#include "platform/qt/dialogs/CocoaDialogList.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "system/LocaleFormat.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

class FactureDialogQtTest : public ::testing::Test {
    ScopedQtApplication mApplication;

protected:
    FactureDialogQtTest()
    {
        ORVInstallDialogDescriptions();
        ORVInstallMenuDescriptions();
        ORVInstallApplicationStringTable();
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        mPreviousFactory = CPSetDialogHostFactory(&mFactory);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        group = std::make_unique<MemoryGroup>(storage);
    }
    ~FactureDialogQtTest() override
    {
        dialog.reset();
        DeleteReleasedWidgets();
        group.reset();
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogHostFactory(mPreviousFactory);
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }

    // The dark pixels of `image` inside `area`.
    static int Ink(const QImage& image, const QRect& area)
    {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    }

    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<ORVFactureDialogClass> dialog;
    Point where{-1, -1};

private:
    QtDialogHostFactory mFactory;
    CPDialogHostFactory* mPreviousFactory = nullptr;
    CPDialogLogSink mPreviousSink;
};

TEST_F(FactureDialogQtTest, TheTotalsPanelFramesTheTotalBeforeTaxOnItsRight)
{
    Article article;
    group->GetArticles().AddResource(1, PStr("Pose"), &article, sizeof article, nullptr);
    Facture facture;
    LigneFacture line;
    line.article = 1;
    line.quantity = 4;
    line.pu = 250;
    facture.lignes.AddItem(line);
    dialog = std::make_unique<ORVFactureDialogClass>(*group, &where);
    dialog->SetFacture(facture, true);
    static_cast<CPDialogTabItem*>(dialog->GetDialogItem(kORVFactureTabs))->SetValue(2);
    dialog->Show();
    auto& controller = static_cast<CocoaDialogController&>(*dialog->GetCocoaDialogController());
    QDialog* window = controller.Window();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    auto* panel = dynamic_cast<CocoaDialogItem*>(controller.GetDialogItemAtIndex(kORVFactureTotaux));
    ASSERT_NE(panel, nullptr);
    QWidget* view = panel->View();
    ASSERT_TRUE(view && view->isVisible());
    const QImage image = window->grab().toImage();
    const QRect area(view->mapTo(window, QPoint(0, 0)), view->size());
    ASSERT_GT(area.width(), 100);

    // The frame: its left and right edges are drawn nearly all the way down.
    const QRect leftEdge(area.left(), area.top(), 1, area.height());
    const QRect rightEdge(area.right(), area.top(), 1, area.height());
    EXPECT_GT(Ink(image, leftEdge), area.height() * 3 / 4);
    EXPECT_GT(Ink(image, rightEdge), area.height() * 3 / 4);
    // Inside it, "Total HT : 1 000,00" on the right; no purchase price, no
    // eco-participation and no VAT: nothing on the left.
    const QRect inside = area.adjusted(2, 2, -2, -2);
    const QRect leftHalf(inside.left(), inside.top(), inside.width() / 2, inside.height());
    const QRect rightThird(inside.right() - inside.width() / 3, inside.top(), inside.width() / 3, inside.height());
    EXPECT_EQ(Ink(image, leftHalf), 0);
    EXPECT_GT(Ink(image, rightThird), 40);
    dialog->Hide();
}

TEST_F(FactureDialogQtTest, EachRowOfTheLinesListShowsWhatItsKindOfLineHolds)
{
    Article article;
    unsigned char text[256];
    CPUtf8ToPString("POSE", text);
    CPStrCopy(text, article.reference, short(sizeof article.reference - 1));
    group->GetArticles().AddResource(1, PStr("Pose"), &article, sizeof article, nullptr);
    Facture facture;
    LigneFacture line;
    line.article = 1;
    CPStrCopy(text, line.reference, short(sizeof line.reference - 1));
    line.quantity = 4;
    line.pu = 250;
    facture.lignes.AddItem(line);
    LigneFacture subtotal;
    CPStrCopy(CPUtf8ToPString("=SSTOT", text), subtotal.reference, short(sizeof subtotal.reference - 1));
    CPStrCopy(CPUtf8ToPString("Sous-total", text), subtotal.libelle, short(sizeof subtotal.libelle - 1));
    facture.lignes.AddItem(subtotal);
    LigneFacture comment;
    CPStrCopy(CPUtf8ToPString("Livraison comprise", text), comment.libelle, short(sizeof comment.libelle - 1));
    facture.lignes.AddItem(comment);

    dialog = std::make_unique<ORVFactureDialogClass>(*group, &where);
    dialog->SetFacture(facture, false);
    static_cast<CPDialogTabItem*>(dialog->GetDialogItem(kORVFactureTabs))->SetValue(2);
    dialog->Show();
    auto& controller = static_cast<CocoaDialogController&>(*dialog->GetCocoaDialogController());
    QDialog* window = controller.Window();
    ASSERT_NE(window, nullptr);
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    auto* list = dynamic_cast<CocoaDialogList*>(controller.GetDialogItemAtIndex(kORVFactureLignes));
    ASSERT_NE(list, nullptr);
    QTableView* table = list->TableView();
    ASSERT_TRUE(table && table->isVisible());
    ASSERT_EQ(table->model()->rowCount(), 3);
    const QImage image = window->grab().toImage();
    // Parts of a row by the share of its width: the reference and the
    // designation on the left, quantity, price and discount in the middle,
    // the amount on the right.
    auto part = [&](int row, double from, double to) {
        const QRect r = table->visualRect(table->model()->index(row, 0));
        const QPoint origin = table->viewport()->mapTo(window, r.topLeft());
        const int width = table->viewport()->width();
        return QRect(origin.x() + int(width * from), origin.y(), int(width * (to - from)), r.height());
    };
    const double kLeft = 0.12, kMiddle = 0.45, kAmount = 0.86;
    // The article line: every column.
    EXPECT_GT(Ink(image, part(0, 0, kLeft)), 0);
    EXPECT_GT(Ink(image, part(0, kMiddle, kAmount)), 0);
    EXPECT_GT(Ink(image, part(0, kAmount, 1)), 0);
    // The subtotal: its code and label, its amount on the right, nothing
    // between.
    EXPECT_GT(Ink(image, part(1, 0, kLeft)), 0);
    EXPECT_EQ(Ink(image, part(1, kMiddle, kAmount)), 0);
    EXPECT_GT(Ink(image, part(1, kAmount, 1)), 0);
    // The comment: its text alone.
    EXPECT_EQ(Ink(image, part(2, 0, kLeft - 0.02)), 0);
    EXPECT_GT(Ink(image, part(2, kLeft, kMiddle)), 0);
    EXPECT_EQ(Ink(image, part(2, kMiddle, 1)), 0);
    dialog->Hide();
}

}  // namespace
