// A customer's account statement in the running program: written as a PDF
// by the program's PDF service and read back with its page count; and shown
// in the main window, over the sample group with the customer "Martin" and
// twenty of his operations in its member account: "Extrait de compte" of
// the customers' list, Martin selected, shows the statement's display
// (3034), its strip of buttons over the preview, whose white page carries
// the statement's frame; the first page drawn into an offscreen image shows
// the frame, the column titles and the totals row inside the drawing
// rectangle and nothing beside it. The grab is kept for a look.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeCompteTiersDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeTiersDisplays.h"
#include "app/business/parties/ORVCompteTiersReport.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/group/document/ORVUserServices.h"
#include "app/mainwindow/ORVMainWindowItems.h"
#include "framework/core/CPDate.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"
#include "framework/drawing/CPPdfService.h"
#include "framework/drawing/views/CPPrintPreview.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/app/business/parties/CompteTiersReportTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ExamplesRunSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// Martin's id in the in-memory group of WithStatement, where it fills the group's list and picks
// the report's customer. The member account gives him 11 instead, and the display test takes its
// ids from GetUniqueID, so neither value may stand in for the other.
constexpr short kMartin = 3;

// Whether any pixel of the region (left, top inclusive; right, bottom
// exclusive) holds dark ink.
bool HasInk(CPOffscreenImage& image, int left, int top, int right, int bottom)
{
    // Pixels() starts at row 0, and a row is BytesPerRow() bytes long, so the offset is y *
    // BytesPerRow() + x * 4 and never assumes that a row is exactly Width() * 4.
    const unsigned char* pixels = image.Pixels();
    // The region is clipped to the image, so callers may pass edges that lie outside it: a left of
    // -1 starts at column 0. A region wholly outside yields false.
    for (int y = std::max(top, 0); y < std::min(bottom, image.Height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.Width()); ++x) {
            // Copied out rather than read through a cast pointer, which would break the alignment
            // and aliasing rules.
            std::uint32_t p;
            std::memcpy(&p, pixels + y * image.BytesPerRow() + x * 4, 4);
            const unsigned alpha = p >> 24;
            // The mean of the three colour bytes, compared at double weight with alpha. Opaque
            // black (alpha 255, grey 0) is ink, as is a half-covered black pixel (128, 0); opaque
            // white gives 510 against 255 and is not. The floor of 32 leaves out untouched
            // transparent pixels and the faintest edges.
            const unsigned grey = (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
            // Premultiplied: dark ink has little colour for its alpha; a
            // hairline scaled to the image is partly covered pixels.
            if (alpha >= 32 && grey * 2 < alpha)
                return true;
        }
    return false;
}

// Builds a customer's report without any window, for tests that call the report's own pagination
// and printing.
class AccountStatementProgram : public ExamplesProgramTest {
protected:
    // A group of one member whose third party "Martin" has `lines` planned
    // operations, made in memory inside the running program; the program's
    // container and current group (none) are back in place afterwards.
    void WithStatement(int lines, const std::function<void(ORVCompteClientReport&)>& use)
    {
        // Remembered because the block below works with a container of its own; the last statement
        // puts this one back.
        ORVContainer* program = gContainer;
        // Only gContainer is restored by hand, so the helper insists on starting with no group
        // open. A failure here returns before anything has been changed.
        ASSERT_EQ(gUserPrefs, nullptr) << "the program has no group open";
        {
            // The inner block fixes the order of teardown: the report goes first, then the format
            // and the world, and only then does gContainer point to the program's container again.
            std::filesystem::create_directories(root / "statement");
            ReportGroup world(root / "statement");
            world.AddGroupTiers(kMartin, "Martin");
            ReportMember& compte = world.AddMember("Banque", false);
            // Id 11 here against 3 in the group: the two lists have just the name "Martin" in
            // common. The operations below carry the member's id, while the report is asked for
            // the group's.
            FakeResourceLists::AddNamed(compte.GetTiers(), 11, "Martin");
            for (int i = 0; i < lines; ++i) {
                Operation op;
                // Distinct amounts: 130 lines run from 10 to 139.
                op.montant = 10 + i;
                op.status = kOpPrevue;
                op.date = CPGetDate(3, 2, 2025);
                op.tiers = 11;
                compte.Add(op);
            }
            world.Open("Banque");
            CPPrintFormat format;
            ORVCompteClientReport report(*world.group, kMartin, format);
            // An ASSERT failing inside `use` returns from that lambda alone, so the restoring line
            // below is still reached.
            use(report);
        }
        gContainer = program;
    }
};

TEST_F(AccountStatementProgram, OneHundredThirtyLinesMakeATwoPagePdfOnPagesOf800Points)
{
    const std::filesystem::path file = root / "Extrait.pdf";
    // These start at values the final checks refuse. An ASSERT inside the run leaves just its
    // lambda, and the test then still fails on 0, false or -1.
    short pages = 0;
    bool closed = false;
    short counted = -1;
    const int code = Run([&] {
        WithStatement(130, [&](ORVCompteClientReport& report) {
            CPPdfService* pdf = CPGetPdfService();
            ASSERT_NE(pdf, nullptr);
            // The 800 comes third here and fourth in the CPPdfBox below: the same page of 560 by
            // 800, with the members in two orders.
            const Rect rect{0, 0, 800, 560};
            short h = 0;
            bool across = false;
            // Must come before the print document, whose page range is made from the count written
            // to `pages`. That variable belongs to the test, so the same count is checked at the
            // end.
            report.Paginate(rect, &h, &pages, &across);
            std::unique_ptr<CPPdfOutput> output = pdf->CreatePdf(CPFileSpec(file), CPPdfBox{0, 0, 560, 800}, rect);
            ASSERT_NE(output, nullptr);
            CPPrintSession session(report, report.GetFormat());
            CPPrintDoc doc(session, report.GetFormat(), 1, pages, 1, pages);
            // Pages are numbered from 1, and the contents of each are drawn between its own
            // BeginPage and EndPage.
            for (short p = 1; p <= pages; ++p) {
                CPPrintPage page(session, doc, report.GetFormat(), p, 1, p);
                output->BeginPage();
                report.PrintContents(doc, page, &output->GetGraphicEnv(), rect);
                output->EndPage();
            }
            // The file is closed before it is opened again for counting. The count comes from the
            // written PDF, not from the pagination, so the two results check each other.
            closed = output->Close();
            counted = pdf->GetPageCount(CPFileSpec(file));
        });
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(closed);
    EXPECT_EQ(counted, 2);
}

// The pane's rectangle in its window, in the widget's logical units; a grab on a scaled screen
// needs it multiplied by the pixel ratio. A null pane, or one without a Qt widget behind it, gives
// an empty rectangle.
QRect StatementPlaceOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = view ? view->Widget() : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

using StatementDisplaysProgram = GroupProgramTest;

TEST_F(StatementDisplaysProgram, TheCustomersStatementShowsItsStripOverAFramedWhitePage)
{
    // Filled during the run and checked after it. Each flag starts at the value its check refuses,
    // which is why `margin` alone starts true: a run that stops early cannot pass for an empty
    // margin.
    struct Seen {
        short shown = 0, tiers = 0, pages = 0;
        int stripInk = 0;
        QRect strip, page;   // in the grab's pixels
        int frameMarks = 0;  // dark runs across the page's middle row
        bool image = false, frameLeft = false, frameRight = false, titles = false, totals = false;
        bool margin = true;  // ink outside the frame, beside it
    } seen;
    short martin = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902",
                     "ORVMainWindowRegistry::RegisterDisplays 3034 3044", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // Fills the sample account before it is shown: Martin goes into the group's list as a
        // customer and into the account's list under a separate id.
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            UserTiers client;
            client.type = kTiersClient;
            martin = group.GetTiers().GetUniqueID();
            group.GetTiers().AddResource(martin, PStr("Martin"), &client, sizeof client, nullptr);
            const short own = compte->GetTiers().GetUniqueID();
            UserTiers copy;
            compte->GetTiers().AddResource(own, PStr("Martin"), &copy, sizeof copy, nullptr);
            for (int i = 0; i < 20; ++i) {
                Operation op;
                op.date = CPGetDate(3, 2, 2025);
                op.mois = 2;
                op.montant = 10 + i;
                // The operation names the account's own Martin, not the group's id kept in
                // `martin`.
                op.tiers = own;
                op.status = kOpPrevue;
                SetPascal(op.libelle, "Martin");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            group.CheckModule(position, kORVUserTiersSuiviModule, true);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // A fixed, roomy size for the layout; the events are then delivered so that later
        // measurements see the new geometry.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        DeliverQueuedEvents();

        // "Liste des clients", Martin selected, then "Extrait de compte".
        ASSERT_TRUE(window->GetCurrentDisplay()->DoCommand(2117));
        ASSERT_TRUE(WaitForEvent([&] { return window->GetSelectedDisplayItem() == 3031; }));
        DeliverQueuedEvents();
        auto* clients = dynamic_cast<ORVMainWindowGroupeClientsDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(clients, nullptr);
        // Stays -1 when Martin is not in the list, which the ASSERT below catches before a
        // selection is made.
        long line = -1;
        // Items count from 1 but the view's rows from 0, hence n - 1: Martin found at n = 1
        // selects row 0. ListToDataIndex turns the shown position into the one GetNthResource
        // expects.
        for (unsigned int n = 1; n <= clients->GetLines().GetNumItems(); ++n)
            if (clients->GetShownTiers().GetNthResource(static_cast<short>(clients->ListToDataIndex(n)), true) ==
                martin)
                line = static_cast<long>(n) - 1;
        ASSERT_GE(line, 0);
        clients->GetListView()->SetSelection({line});
        ASSERT_TRUE(clients->DoCommand(kORVUserTiersExtraitCommand));
        ASSERT_TRUE(WaitForEvent([&] { return window->GetSelectedDisplayItem() == 3034; }));
        DeliverQueuedEvents();
        auto* statement = dynamic_cast<ORVMainWindowGroupeCompteClientDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(statement, nullptr);
        seen.shown = statement->GetDisplayID();
        seen.tiers = statement->GetTiers();
        CPPrintPreview& preview = *statement;
        seen.pages = preview.GetNbOfPages();

        // The window as the user sees it, once the page shows its white.
        seen.strip = StatementPlaceOf(statement->GetToolbarView());
        const QRect pane = StatementPlaceOf(preview.GetView());
        auto* side = dynamic_cast<QtHostView*>(statement->GetToolbarView()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        QWidget* top = side->Widget()->window();
        QImage grab;
        double ratio = 1;
        // Each try takes a new grab and measures the white area again from nothing. The result of
        // the wait is not tested here: if no white page appears, the checks of its size fail at
        // the end.
        WaitForEvent([&] {
            grab = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ratio = grab.width() / double(top->width());
            // Logical units become grab pixels: at a ratio of 2, a pane starting at x = 300 starts
            // at 600 in the image.
            const QRect inside(int(pane.x() * ratio), int(pane.y() * ratio), int(pane.width() * ratio),
                               int(pane.height() * ratio));
            seen.page = QRect();
            for (int y = inside.top(); y <= inside.bottom() && y < grab.height(); ++y)
                for (int x = inside.left(); x <= inside.right() && x < grab.width(); ++x)
                    if (grab.pixel(x, y) == qRgb(255, 255, 255))
                        seen.page |= QRect(x, y, 1, 1);
            return seen.page.width() > 100 && seen.page.height() > 100;
        });
        grab.save(QString::fromStdString(TestOutputPath("customer_statement.png")));
        seen.strip = QRect(int(seen.strip.x() * ratio), int(seen.strip.y() * ratio), int(seen.strip.width() * ratio),
                           int(seen.strip.height() * ratio));
        seen.stripInk = InkIn(grab, seen.strip);
        if (!seen.page.isEmpty()) {
            // Counts changes from light to dark along one row, not dark pixels: light, dark, dark,
            // light, dark makes 2. A thick side of the frame therefore counts once.
            const int y = seen.page.center().y();
            bool dark = false;
            for (int x = seen.page.left(); x <= seen.page.right(); ++x) {
                const bool now = qGray(grab.pixel(x, y)) < 230;
                if (now && !dark)
                    ++seen.frameMarks;
                dark = now;
            }
        }

        // The first page at scale 1: the drawing rectangle's points land on
        // the image's pixels.
        const Rect paper = preview.GetPaperRect();
        const Rect r = preview.GetDrawingRect();
        std::unique_ptr<CPOffscreenImage> image =
            CPMakeOffscreenImage(paper.right - paper.left, paper.bottom - paper.top);
        seen.image = image != nullptr;
        if (image) {
            preview.DrawPage(&image->Environment(), 1, 0, 0, short(image->Width()), short(image->Height()));
            // The frame is expected 25 below the top of the drawing rectangle and 20 above its
            // bottom. The title probe covers r.top + 28 to r.top + 38, the totals probe r.bottom -
            // 37 to r.bottom - 27.
            const int frameTop = r.top + 25;
            const int frameBottom = r.bottom - 20;
            const int middle = (frameTop + frameBottom) / 2;
            // Ten rows around mid-height, away from the titles and the totals. The probes are a
            // few columns wide, so a side may fall slightly off the rectangle's edge.
            seen.frameLeft = HasInk(*image, r.left - 1, middle - 5, r.left + 2, middle + 5);
            seen.frameRight = HasInk(*image, r.right - 5, middle - 5, r.right + 1, middle + 5);
            seen.titles = HasInk(*image, r.left + 5, frameTop + 3, r.left + 40, frameTop + 14);
            seen.totals = HasInk(*image, r.left + 5, frameBottom - 17, r.left + 40, frameBottom - 6);
            // Starts at r.right + 3, beyond the last column probed for the right side (r.right),
            // so the frame's own line is not taken for stray ink.
            seen.margin = HasInk(*image, r.right + 3, middle - 50, r.right + 12, middle + 50);
        }

        // The window leaves the statement before the accounts behind it are closed, with the
        // queued events delivered in between; the user services are withdrawn last.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(seen.shown, 3034);
    EXPECT_EQ(seen.tiers, martin) << "the customer selected, without a chooser";
    EXPECT_EQ(seen.pages, 1);
    EXPECT_GT(seen.stripInk, 50) << "the strip's buttons";
    EXPECT_GT(seen.page.width(), 100) << "a white page";
    // QRect::bottom() is the last row inside the rectangle: a strip at 0 with a height of 30 ends
    // at 29.
    EXPECT_GE(seen.page.top(), seen.strip.bottom()) << "the page under the strip";
    EXPECT_GE(seen.frameMarks, 2) << "the frame's sides across the page";
    ASSERT_TRUE(seen.image);
    EXPECT_TRUE(seen.frameLeft);
    EXPECT_TRUE(seen.frameRight);
    EXPECT_TRUE(seen.titles);
    EXPECT_TRUE(seen.totals);
    EXPECT_FALSE(seen.margin);
}

}  // namespace
