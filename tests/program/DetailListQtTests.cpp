// A detail's list on the Qt list: twenty lines painted offscreen and
// grabbed, their status ovals, note picture and row colours read back
// from the pixels.

#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>

#include <array>
#include <memory>

namespace {

// Feeds a detail with the operations of a single account, with every status, both signs and
// amounts including tax. It keeps a reference, so the account must outlive the filter.
class QtListFilter : public ORVDetailFilter {
public:
    explicit QtListFilter(ORVCompte& compte) : ORVDetailFilter(false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC), mCompte(compte) {}
    void Preload() override { PreloadCompte(mCompte); }

private:
    ORVCompte& mCompte;
};

class DetailListOnQt : public DetailFixture {
protected:
    void SetUp() override
    {
        DetailFixture::SetUp();
        // Installed before the test makes its list view, because the later cast to QtListViewHost
        // relies on this factory having made the host.
        mPrevious = CPSetHostFactory(&hosts);
        window = std::make_unique<QtTestWindow>();
        window->Widget()->resize(800, 480);
        window->Widget()->show();
    }
    void TearDown() override
    {
        // The detail goes while its window still exists, then the window while the Qt factory is
        // still installed. Released widgets are deleted last, before the base fixture takes down
        // the account and group. Deleting a null detail is harmless when a test stopped early.
        delete detail;
        window.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        DetailFixture::TearDown();
    }

    // The program's own runs in this executable make and end applications
    // of their own: this one goes with the test.
    ScopedQtApplication application;
    QtHostFactory hosts;
    std::unique_ptr<QtTestWindow> window;
    ORVDetail* detail = nullptr;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(DetailListOnQt, TwentyLinesShowTheirStatusNoteAndSignInTheGroupsColours)
{
    // Colours no text anti-aliasing or picture comes near.
    const std::array<RGBColor, 6> colours{RGBColor{0, 0, 0},         RGBColor{0xFFFF, 0, 0},
                                          RGBColor{0, 0xC000, 0},    RGBColor{0, 0, 0xFFFF},
                                          RGBColor{0xFFFF, 0, 0xFFFF}, RGBColor{0, 0xA000, 0xA000}};
    // Ids 1 to 5 take the array entries of the same index; entry 0 is only filler that keeps the
    // two aligned.
    for (short id = 1; id <= 5; ++id)
        group->ColorTable().items[id].color = colours[static_cast<std::size_t>(id)];
    constexpr int kLines = 20;
    constexpr int kNoted = 6;
    for (int n = 0; n < kLines; ++n) {
        // Even n gives an expense and odd n a receipt, while the status cycles by three, so six
        // lines cover every pairing. For n = 3 the amount is 13 with status 0; for n = 4 it is -14
        // with status 1.
        Operation op = MakeOp(n % 2 ? 10.0 + n : -(10.0 + n), 0, static_cast<OpStatus>(n % 3),
                              static_cast<unsigned short>(n + 1));
        SetPascal(op.libelle, "Ligne " + std::to_string(n + 1));
        op.note = n == kNoted ? 1 : 0;
        AddOp(*compte, op);
    }
    detail = new ORVDetail(supervisor, nullptr, *new QtListFilter(*compte), 0, 0, kTotauxBySign,
                           compte->GetWindowPos(), compte->GetPageSetup(), true);
    auto* list = new ORVDetailListView(*detail, window.get(), nullptr, 2, 0, 0, 780, 460, 0, &detail->GetListHeader());
    detail->GetListHeader().ClearColumns();
    detail->LoadPreferences();
    detail->Reset();
    detail->Preload();
    // Lets queued events run before the table is read and grabbed.
    QCoreApplication::processEvents();

    QtListTableView& table = *static_cast<QtListViewHost*>(list->GetCocoaController())->Table();
    ASSERT_EQ(table.model()->rowCount(), kLines);
    // Grabbing the viewport leaves the header out, so the row positions below are directly image
    // coordinates.
    const QImage image = table.viewport()->grab().toImage();
    // Saved ahead of the checks, so the picture is there to look at when one fails.
    image.save(QString::fromStdString(TestOutputPath("detail_list.png")));
    ASSERT_FALSE(image.isNull());

    const QColor noteYellow(255, 236, 120);
    for (int row = 0; row < kLines; ++row) {
        SCOPED_TRACE(row);
        const int top = table.rowViewportPosition(row);
        const int bottom = top + table.rowHeight(row);
        // Stops before any pixel is read outside the image when a row does not fit in the
        // viewport.
        ASSERT_LE(bottom, image.height());
        std::array<int, 6> counts{};
        int yellow = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Group colours are matched with a tolerance of 8, while the note's yellow must
                // match exactly.
                for (std::size_t id = 1; id <= 5; ++id)
                    counts[id] += ColourNear(pixel, colours[id], 8);
                yellow += pixel == noteYellow;
            }
        }
        // The oval of the line's status, in its colour, and no other.
        const int status = row % 3;
        // Statuses 0, 1 and 2 use colour ids 3, 4 and 5. Row 7 has status 1, so id 4 needs at
        // least 40 pixels and ids 3 and 5 none at all.
        for (int other = 0; other < 3; ++other) {
            if (other == status)
                EXPECT_GE(counts[static_cast<std::size_t>(3 + other)], 40);
            else
                EXPECT_EQ(counts[static_cast<std::size_t>(3 + other)], 0);
        }
        // Display mode 1: expenses in colour 1, receipts in colour 2.
        const bool expense = row % 2 == 0;
        EXPECT_EQ(counts[1] > 0, expense);
        EXPECT_EQ(counts[2] > 0, !expense);
        // Only row 6, "Ligne 7", carries a note, so yellow in another row fails as surely as its
        // absence here.
        EXPECT_EQ(yellow > 0, row == kNoted);
    }
}

}  // namespace
