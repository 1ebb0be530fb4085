// An account's follow-ups in the running program, its window 1200 by 800:
// "Suivi des dépenses" of the menu bar opens with the current month in
// view, and its category's line chosen whole charts the line below
// at the size of the lower pane: the bars stand, and the value axis'
// labels each keep a height of their own.

#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Opens a sample account holding 900 of this month's expenses, triggers the follow-up from the
// menu bar, and judges the result from the table's scroll geometry and from the pixels of the
// grabbed chart. The test body takes its measurements while the program runs and keeps them in
// locals that it checks once Run has returned. The helpers reach the widget behind a pane, tell a
// bar's red from other colours, and turn the axis' strip of the image into heights of text. The
// widget lookup gives null for a null pane or one not hosted by a QtHostView, so callers check it
// first.
QWidget* AnalysesWidgetOf(CPPane* pane)
{
    auto* host = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return host ? host->Widget() : nullptr;
}

bool IsBarRed(const QColor& c)
{
    return c.red() > 150 && c.green() < 110 && c.blue() < 110;
}

// The heights of the bands of rows holding dark pixels (text) within
// columns [left, right) of the image, top to bottom.
std::vector<int> TextBands(const QImage& image, int left, int right)
{
    // Rows with ink at 1, 2 and 4 only give {2, 1}: a blank row closes a band, so two labels that
    // touch come out as one taller band.
    std::vector<int> bands;
    int run = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        // Both bounds are clamped to the image, and the row is left at its first dark pixel; a
        // `right` of zero or less finds no ink and so gives no bands.
        for (int x = std::max(0, left); x < std::min(right, image.width()) && !ink; ++x)
            ink = image.pixelColor(x, y).lightness() < 110;
        if (ink) {
            ++run;
        } else if (run > 0) {
            bands.push_back(run);
            run = 0;
        }
    }
    // A band that reaches the last row has no blank row after it to close it.
    if (run > 0)
        bands.push_back(run);
    return bands;
}

class AnalysesShownProgram : public GroupProgramTest {};

TEST_F(AnalysesShownProgram, TheExpensesFollowUpOpensOnTheCurrentMonthAndChartsItsLineAtThePanesSize)
{
    const unsigned short month = CPGetCurrentMonth();
    std::int32_t origin = -1;
    int cellWidth = 0, visibleWidth = 0, chartHeight = 0, tallestRed = 0, labelHeight = 0;
    std::vector<int> labels;
    // An ASSERT that fails in here leaves only this lambda; the checks after Run still execute, on
    // whatever the locals hold by then.
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 2101-2104"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [&](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
                auto* compte = ORVCompteOf(&made);
                if (!compte)
                    return false;
                Categorie courses;
                courses.type = kCategorieDepense;
                const short id = compte->GetCategories().GetUniqueID();
                compte->GetCategories().AddResource(id, PStr("Courses"), &courses, sizeof courses, nullptr);
                // 900 spent this month: the value axis' graduations every 100.
                for (double montant : {-400.0, -500.0}) {
                    Operation op;
                    // The first exists in every month, so both operations fall in the current
                    // month whatever day the test runs.
                    op.date = CPGetDate(1, month, CPGetCurrentYear());
                    op.mois = static_cast<short>(month);
                    op.montant = montant;
                    op.categorie = id;
                    SetPascal(op.libelle, "Courses");
                    unsigned int index = 0;
                    compte->AddOperation(op, &index, false);
                }
                return true;
            });
        ASSERT_NE(window, nullptr);
        QWidget* top = nullptr;
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->isVisible() && shown->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top = shown;
        ASSERT_NE(top, nullptr);
        top->resize(1200, 800);
        DeliverQueuedEvents();

        QAction* item = MenuBarItem(QString::fromUtf8("Suivi des dépenses"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteSubBilanDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        CPTableView& table = *display->GetTableView();
        std::int32_t v = 0;
        table.GetScrollOrigin(&origin, &v);
        cellWidth = table.GetCellWidth(0);
        Rect visible{};
        table.GetCellsView()->GetClipRect(&visible);
        visibleWidth = visible.right - visible.left;

        // The category's line chosen whole, as a click on its header does.
        int line = 0;
        // Rows count from 1, which leaves 0 to mean that no line bears the category's name.
        for (int row = 1; row <= display->ORVCompteSubBilan::GetResourcesCount(); ++row) {
            unsigned char name[256] = {0};
            display->ORVCompteSubBilan::GetResourceName(
                display->ORVCompteSubBilan::GetNthResource(static_cast<short>(row), true), name);
            if (Bytes(name) == "Courses")
                line = row;
        }
        ASSERT_GT(line, 0);
        table.GetSelection()->SelectRow(line, 0);
        table.SelectionChanged();
        DeliverQueuedEvents();
        auto* chart = dynamic_cast<ORVMainWindowGraphSubDisplay*>(display->GetSubDisplay());
        ASSERT_NE(chart, nullptr) << "the line is charted below";
        QWidget* chartWidget = AnalysesWidgetOf(chart->GetGraphView());
        ASSERT_NE(chartWidget, nullptr);
        const QImage image = chartWidget->grab().toImage();
        chartHeight = image.height();
        for (int x = 0; x < image.width(); ++x) {
            int run = 0;
            for (int y = 0; y < image.height(); ++y) {
                // Any pixel that isn't red resets the run, so only an unbroken vertical stretch
                // counts, not red pixels scattered down a column.
                run = IsBarRed(image.pixelColor(x, y)) ? run + 1 : 0;
                tallestRed = std::max(tallestRed, run);
            }
        }
        // The labels end a few pixels left of the value axis.
        labels = TextBands(image, 0, std::min(88, image.width() * 15 / 100 - 12));
        // The widget's own font gives the height one label may take, so the limit follows the
        // platform's font.
        labelHeight = chartWidget->fontMetrics().height();
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only on failure, when there is a first alert to read.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // Still 0 if the run stopped before the table was measured; the comparisons below would then
    // mean nothing.
    ASSERT_GT(cellWidth, 0);
    // Month m covers (m - 1) * cellWidth to m * cellWidth, taking column 0's width for every
    // month: with cells 80 wide, July spans 480 to 560, and both ends must lie within the visible
    // width from the scroll origin.
    EXPECT_LE(month * cellWidth, origin + visibleWidth) << "the current month ends in view";
    EXPECT_GE((month - 1) * cellWidth, origin) << "and begins in view";
    EXPECT_GT(tallestRed, chartHeight / 3) << "the month's bar stands in a pane " << chartHeight << " high";
    // The loop below passes on an empty list, so this count is what catches labels that are absent
    // or merged into a single band.
    EXPECT_GE(labels.size(), 3u) << "several graduations are labelled";
    for (int band : labels)
        EXPECT_LE(band, labelHeight + 2) << "two labels run into each other";
}

}  // namespace
