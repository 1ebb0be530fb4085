// The register's list view on the Qt list (offscreen): in the colour mode
// of the statuses, each line's text is drawn in its status's colour.

#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListView.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <memory>

namespace {

// The fixture stands the register's view up on real Qt widgets. The list and the view are left
// empty by SetUp, so a test makes them itself once its operations are in the account.
class RegisterViewQt : public EditorQtTest {
protected:
    void SetUp() override
    {
        EditorQtTest::SetUp();
        // The factory must be in place before a test makes the view, since Table() takes the
        // view's host to be a Qt one. The previous factory is kept for TearDown to put back.
        mPrevious = CPSetHostFactory(&hosts);
        window = std::make_unique<QtTestWindow>();
        window->Widget()->resize(700, 200);
        window->Widget()->show();
    }
    void TearDown() override
    {
        // Reverse order of making: the view was built on the list and the window, so it goes
        // before both.
        view.reset();
        list.reset();
        window.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        EditorQtTest::TearDown();
    }
    // The cast is unchecked: call this only once `view` exists and while the Qt factory made its
    // host.
    QtListTableView& Table() { return *static_cast<QtListViewHost*>(view->GetCocoaController())->Table(); }
    int ColumnTitled(const QString& title)
    {
        for (int column = 0; column < Table().model()->columnCount(); ++column)
            if (Table().model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                return column;
        // No column has exactly this title; callers must check before building an index from it.
        return -1;
    }

    QtHostFactory hosts;
    std::unique_ptr<QtTestWindow> window;
    std::unique_ptr<ORVCompteList> list;
    std::unique_ptr<ORVCompteListView> view;

private:
    CPHostFactory* mPrevious = nullptr;
};

// How many pixels of `area` are near each of red, green and blue.
struct Hues {
    int red = 0, green = 0, blue = 0;
};
Hues CountHues(const QImage& image, const QRect& area)
{
    Hues hues;
    // Clipping keeps pixelColor within the image. QRect's bottom() and right() are inclusive,
    // hence the <= in both loops.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                ++hues.red;
            // The green floor is lower because the test's green is 0x9999, about 153 of 255, which
            // would barely pass 150.
            if (c.green() > 100 && c.red() < 90 && c.blue() < 90)
                ++hues.green;
            if (c.blue() > 150 && c.red() < 100 && c.green() < 100)
                ++hues.blue;
        }
    return hues;
}

TEST_F(RegisterViewQt, EachLineIsDrawnInItsStatusColour)
{
    group->ColorTable().items[3].color = RGBColor{0xFFFF, 0, 0};  // planned
    group->ColorTable().items[4].color = RGBColor{0, 0x9999, 0};  // committed
    group->ColorTable().items[5].color = RGBColor{0, 0, 0xFFFF};  // reconciled
    const OpStatus statuses[] = {kOpPrevue, kOpEngagee, kOpPointee};
    for (int n = 0; n < 3; ++n) {
        Operation op;
        // Dates run from 1 to 3 March, so the sort by date below puts statuses[n] on row n.
        op.date = CPGetDate(static_cast<unsigned short>(n + 1), 3, 2024);
        op.montant = -10;
        op.status = statuses[n];
        SetPascal(op.libelle, "MMMMMMMMMM");
        compte->AddMemoryOperation(op);
    }
    list = std::make_unique<ORVCompteList>(*compte);
    view = std::make_unique<ORVCompteListView>(*compte, *list, window.get(), nullptr, 1, 0, 0, 700, 200, 0,
                                               &list->GetHeader());
    list->GetPrefs().displayGroups = 0;
    list->GetHeader().CheckColumns();
    list->SetClassement(kClassementDate, true, kClassementCreation, true);
    list->Preload();
    list->SetListDisplay(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(Table().model()->rowCount(), 3);

    const int label = ColumnTitled(QString::fromUtf8("Libell\xC3\xA9"));
    ASSERT_GE(label, 0);
    // visualRect gives viewport coordinates, so the viewport is grabbed rather than the whole
    // table, whose header would shift the rows.
    const QImage image = Table().viewport()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const QRect cell = Table().visualRect(Table().model()->index(row, label));
        ASSERT_FALSE(cell.isEmpty());
        const Hues hues = CountHues(image, cell);
        // Equality checks both ways: row 1 needs some green and not one pixel counted as red or
        // blue.
        EXPECT_EQ(hues.red > 0, row == 0) << hues.red;
        EXPECT_EQ(hues.green > 0, row == 1) << hues.green;
        EXPECT_EQ(hues.blue > 0, row == 2) << hues.blue;
    }
}

}  // namespace
