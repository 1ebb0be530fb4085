// The group's invoices in the running program: the sample group holds a
// quote, a delivery note and an invoice, its lines coloured by kind (colour
// mode 5); the toolbar's invoices command (2023, sent to the main window
// showing the group) selects the invoices display under the invoices bar.
// Its grab shows the 34-pixel strip, the list below it with the three
// documents' labels in the group's colours 3, 4 and 5, and the totals line
// in the window's bottom band with the count and totals; the help tag over
// the invoice's customer is its note as typed, markup shown as text; a
// second 2023 keeps the same display, and leaving it ends the module.
// Closing the group with the display shown ends the module too, its column
// layout kept in the group.

#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/business/invoicing/ORVUserFacturesViews.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPText.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "system/MacRoman.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FacturesDisplaySupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// The screen's drawing environment, keeping each text drawn.
class FacturesDrawnTexts : public CPQuartzGraphicEnv {
public:
    using CPQuartzGraphicEnv::CPQuartzGraphicEnv;
    // Texts are appended without separators, so a line painted in several calls reads as one
    // string in the order of drawing.
    std::string drawn;

    // The text is recorded first and then passed to the base class, so painting goes on as usual.
    // Text drawn through other calls isn't recorded.
    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        drawn += CPQtStringFromPString(s).toStdString();
        CPQuartzGraphicEnv::DrawLeftString(h, v, s);
    }
};

// Pixels of `area` within a small distance of `color`.
int PixelsOf(const QImage& image, const QRect& area, const RGBColor& color)
{
    // Clipping to the image keeps pixelColor within range when a cell lies partly outside the
    // grab; a cell wholly outside counts 0.
    const QRect inside = area.intersected(image.rect());
    // The colour channels hold 16 bits and Qt's hold 8, so the high byte is compared: 200 << 8
    // becomes 200 again.
    const int red = color.red >> 8, green = color.green >> 8, blue = color.blue >> 8;
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. For
    // an empty rectangle they fall before top() and left(), and the loops don't run.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The distance is the sum of the three channel differences, which lets softened text
            // edges count. Against (200, 40, 40), a pixel of (190, 55, 50) is 10 + 15 + 10 = 35
            // away and counts; one 41 away doesn't.
            if (std::abs(c.red() - red) + std::abs(c.green() - green) + std::abs(c.blue() - blue) <= 40)
                ++count;
        }
    return count;
}

// Both tests below start from this same group, so a change to its documents alters the expected
// totals, colours and help tag.
class GroupFacturesDisplayProgram : public GroupProgramTest {
protected:
    // The sample group holding a quote, a delivery note and an invoice with
    // a note, its lines coloured by kind, chosen in the main window with its
    // account; the program's rows the invoices display needs installed.
    ORVMainWindow* OpenGroupWithDocuments()
    {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3012", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface&, ORVUserPreferences& group, short) {
            const struct {
                EtatFacture etat;
                const char* libelle;
                double ht;
            } documents[] = {{kEtatDevis, "Devis cuisine équipée", 1000},
                             {kEtatBonLivraison, "Livraison cuisine équipée", 1000},
                             {kEtatFacture, "Facture cuisine équipée", 1200}};
            int day = 1;
            for (const auto& d : documents) {
                Facture facture;
                FactureHeader& h = facture.header;
                h.etat = d.etat;
                // The document date, quote date and delivery date get the same day, so a document
                // has its date filled whichever of the three applies to its kind. The documents
                // fall on 1, 2 and 3 March 2024.
                h.date = h.date_devis = h.date_bl = CPGetDate(day++, 3, 2024);
                SetPascal(h.libelle, Utf8ToMacRoman(d.libelle));
                // The three amounts add up to 1000 + 1000 + 1200 = 3200. The quote and the
                // delivery note also carry an outstanding amount, which the totals line must leave
                // out of its unpaid part.
                h.total_ht = h.total_ttc = h.solde = d.ht;
                unsigned int position = 0;
                group.AddFacture(facture, &position, false);
                // The note is attached by the position that AddFacture has just written, so it can
                // be set only after the document is in the group.
                if (d.etat == kEtatFacture) {
                    // The markup is deliberate: the help tag must show these characters literally,
                    // not a bold word.
                    CPText note(PStr("<b>Relancer</b> en mai"));
                    ORVSmallNoteInfos infos;
                    if (!group.SetNote('fact', position, 0, note, infos))
                        return false;
                }
            }
            // The preferences are read, changed in one field and written back, so the group's
            // other invoice settings keep their values.
            ORVUserFacturesPrefs prefs;
            group.GetPrefs(&prefs);
            prefs.colorMode = 5;
            group.SetPrefs(prefs);
            return true;
        };
        return OpenSampleGroupsAccounts({"Courant"}, fill);
    }
};

TEST_F(GroupFacturesDisplayProgram, TheInvoicesButtonShowsTheDisplayWithItsStripListColoursAndTotalsLine)
{
    std::string status, tooltip;
    bool enabled = false, marked = false, sameDisplayAgain = false, leftGone = false;
    int statusInk = 0, unpaidPicture = 0, listInk = 0, strips = 0;
    short displayID = 0;
    QRect strip, listed, band, totals, container;
    std::vector<int> lines;
    // For one document's label cell: pixels in the colour of its kind, and pixels in the colours
    // of the two other kinds.
    struct Seen {
        int own = 0, others = 0;
    };
    std::vector<Seen> seen;
    const int code = Run([&] {
        ORVMainWindow* window = OpenGroupWithDocuments();
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        bool ignored = false;
        // The state call returns two flags and one is wanted at a time. Enabled is read here,
        // before the display is shown; marked is read after it, when the command should be ticked.
        window->GetCommandState(2023, &enabled, &ignored);

        ORVMainWindowGroupeFacturesDisplay* factures = ShowFacturesDisplay(*window, *group);
        ASSERT_NE(factures, nullptr);
        displayID = window->GetDisplayID();
        window->GetCommandState(2023, &ignored, &marked);
        QWidget* top = FacturesTopOf(*factures);
        ASSERT_NE(top, nullptr);
        // The display must be on screen before its parts are measured and grabbed, as a hidden
        // widget may not have its final layout yet.
        ASSERT_TRUE(WaitForEvent([&] { return top->isVisible(); }));
        ORVUserFacturesView* list = factures->GetList();
        ASSERT_NE(list, nullptr);
        // Clears the selection, since a highlighted line could be painted in other colours than
        // those counted below.
        list->SelectAllLines(false);
        DeliverQueuedEvents();

        QTableView* table = FacturesTableOf(*factures);
        ASSERT_NE(table, nullptr);
        // One grab serves all the pixel counts, so the strip, list, totals and cells are measured
        // on the same state of the screen. The saved copy helps when a count fails.
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("group_factures_display.png")));
        strip = FacturesPlaceOf(factures->GetToolbar());
        listed = FacturesPlaceOf(list);
        band = FacturesPlaceOf(window->GetBottomView());
        totals = FacturesPlaceOf(factures->GetStatusView());
        container = FacturesPlaceOf(factures->GetContainerView());
        strips = InkIn(grab, strip);
        listInk = InkIn(grab, listed);
        statusInk = InkIn(grab, totals);
        // Each document's label, in its line: the colour of its kind.
        const unsigned int labelColumn = factures->GetHeader().GetVisibleColumnPosition(kFacturesColumnLibelle) - 1;
        RGBColor colours[3]{};
        // The group's colours 3, 4 and 5 go to indexes 0, 1 and 2.
        for (short n = 0; n < 3; ++n)
            ASSERT_TRUE(group->GetColor(short(3 + n), &colours[n], nullptr));
        for (EtatFacture etat : {kEtatDevis, kEtatBonLivraison, kEtatFacture}) {
            long row = -1;
            for (long line = 1; line <= long(factures->GetLines().GetNumItems()); ++line) {
                FactureHeader header;
                if (list->GetLineData(line, nullptr, &header) && header.etat == etat)
                    row = line - 1;
            }
            ASSERT_GE(row, 0) << int(etat);
            lines.push_back(int(row));
            // visualRect answers in the viewport's coordinates while the grab covers the whole top
            // widget, so the cell is moved into the latter's before its pixels are counted.
            QRect cell = table->visualRect(table->model()->index(int(row), int(labelColumn)));
            cell.moveTopLeft(table->viewport()->mapTo(top, cell.topLeft()));
            Seen counted;
            // The kind's value less one is the index of its colour: a kind of value 2 takes index
            // 1, the group's colour 4. The two other colours are added up together as the wrong
            // ones.
            for (int n = 0; n < 3; ++n)
                (n == etat - 1 ? counted.own : counted.others) += PixelsOf(grab, cell, colours[n]);
            seen.push_back(counted);
        }
        // The invoice, unpaid, shows the unpaid picture in its paid column.
        {
            // lines.back() is the invoice's row, because the loop above handles the invoice last.
            // Reordering its kinds would send this check and the help tag's to another document.
            const unsigned int paidColumn = factures->GetHeader().GetVisibleColumnPosition(kFacturesColumnSoldee) - 1;
            QRect cell = table->visualRect(table->model()->index(lines.back(), int(paidColumn)));
            cell.moveTopLeft(table->viewport()->mapTo(top, cell.topLeft()));
            unpaidPicture = PixelsOf(grab, cell, RGBColor{200 << 8, 40 << 8, 40 << 8});
        }
        // The help tag over the invoice's customer: its note, as typed.
        {
            const unsigned int customerColumn =
                factures->GetHeader().GetVisibleColumnPosition(kFacturesColumnClient) - 1;
            // The event goes to the viewport, which is where a Qt item view receives help
            // requests, with the point in viewport coordinates. The text is read before the tag is
            // hidden, as hiding it clears the text.
            const QPoint at = table->visualRect(table->model()->index(lines.back(), int(customerColumn))).center();
            QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
            QApplication::sendEvent(table->viewport(), &help);
            tooltip = QToolTip::text().toStdString();
            QToolTip::hideText();
        }
        // The totals line as it paints.
        ORVUserFacturesBottomView* bottom = factures->GetStatusView();
        ASSERT_NE(bottom, nullptr);
        // The totals line is painted a second time, off screen, to obtain its text. Rect lists
        // top, left, bottom, right, so {0, 0, 16, 900} matches an image 900 wide and 16 high.
        QImage image(900, 16, QImage::Format_ARGB32_Premultiplied);
        {
            // The inner block ends the painter before the image it paints on is destroyed.
            QPainter painter(&image);
            FacturesDrawnTexts env(painter, Rect{0, 0, 16, 900});
            bottom->DrawContents(&env, Rect{0, 0, 16, 900}, Rect{0, 0, 16, 900});
            status = env.drawn;
        }

        // Sending the command again while its display is shown must neither replace the display
        // nor create a second module, so both the window's and the group's pointers are compared.
        window->DoCommand(2023);
        DeliverQueuedEvents();
        sameDisplayAgain = window->GetCurrentDisplay() == factures &&
                           group->GetUserFactures() == static_cast<ORVUserModule*>(factures);
        window->SelectDisplay(1001, false);
        // The pointer to the display isn't used after this wait: once the group reports no module,
        // the display may be gone.
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserFactures() == nullptr; }));
        leftGone = true;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(enabled) << "the toolbar's invoices button";
    EXPECT_EQ(displayID, 3012);
    EXPECT_TRUE(marked);
    // The strip across the top of the display, the list under it, the
    // totals line in the window's bottom band.
    EXPECT_EQ(strip.height(), 34);
    // The strip starts where the display's container starts, so nothing stands above it.
    EXPECT_EQ(strip.top(), container.top());
    // QRect's bottom() is the last row inside, so the list begins one row further: a strip from 0
    // with height 34 ends at 33 and the list starts at 34.
    EXPECT_EQ(listed.top(), strip.bottom() + 1);
    EXPECT_GE(band.top(), listed.bottom());
    EXPECT_TRUE(band.contains(totals.topLeft())) << "in the bottom band";
    EXPECT_EQ(totals.height(), 16);
    // The ink thresholds are low bounds that tell a painted area from a blank one; they don't fix
    // an exact picture.
    EXPECT_GT(strips, 200) << "the strip's pictures";
    EXPECT_GT(listInk, 200);
    EXPECT_GT(statusInk, 50);
    // Stops here unless all three documents were measured, which keeps the indexing of seen and
    // lines below within range.
    ASSERT_EQ(seen.size(), 3u);
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_GT(seen[n].own, 5) << "line " << lines[n];
        // Having some pixels of the right colour isn't enough: they must outnumber those of the
        // two other kinds together.
        EXPECT_GT(seen[n].own, seen[n].others);
    }
    // All three documents count in the 3200.00, but just the invoice is unpaid, so that part stays
    // at 1200.00 and in the singular.
    EXPECT_EQ(status, "3 pièces affichées (3200.00 HT / 3200.00 TTC), 1 non soldée (1200.00)");
    EXPECT_GT(unpaidPicture, 5) << "the unpaid picture";
    // The tag's text holds the note with its angle brackets escaped, which is how a rich-text tag
    // shows them as typed.
    EXPECT_NE(tooltip.find("&lt;b&gt;Relancer&lt;/b&gt; en mai"), std::string::npos) << tooltip;
    EXPECT_TRUE(sameDisplayAgain);
    EXPECT_TRUE(leftGone) << "leaving the display ends the module";
}

}  // namespace

namespace {

// Here the group is closed without leaving the display first, so ending the module and storing its
// layout must come from the closing itself. The group is then opened again to read what was kept.
TEST_F(GroupFacturesDisplayProgram, ClosingTheGroupWithTheDisplayShownEndsTheModuleAndKeepsItsLayout)
{
    bool shownBefore = false, storedHidden = false, noModuleAfter = false;
    const int code = Run([&] {
        ORVMainWindow* window = OpenGroupWithDocuments();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ORVMainWindowGroupeFacturesDisplay* factures = ShowFacturesDisplay(*window, *group);
        ASSERT_NE(factures, nullptr);
        ORVUserFacturesHeader& header = factures->GetHeader();
        // The header works with column numbers, so the identifier is translated first. The earlier
        // visibility is noted to prove that the hidden state found later comes from this change.
        const unsigned int client = header.IdToColumn(kFacturesColumnClient);
        shownBefore = header.ColumnIsVisible(client);
        header.ShowColumn(client, false);

        // The accounts are closed before the group. From here on group, factures and header refer
        // to closed objects and must not be used; the reopened group gets its own pointer.
        gContainer->CloseAllComptes();
        gContainer->CloseUserPreferences(&gUserPrefs);
        DeliverQueuedEvents();

        // Opening the file anew makes the check read the stored layout and not a copy left in
        // memory.
        CPFileSpec groupFile(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(groupFile, false, false));
        auto* again = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(again, nullptr);
        noModuleAfter = again->GetUserFactures() == nullptr;
        CPListHeaderColumns stored;
        ASSERT_TRUE(again->GetPreferences().LoadArray(kORVFacturesColumnsRecord, stored));
        // Stored columns count from 1 and are searched by identifier, because their order may
        // differ. If the customer column is missing from the record, storedHidden stays false and
        // the test fails.
        for (unsigned int n = 1; n <= stored.GetNumItems(); ++n) {
            CPListHeaderItem item;
            stored.GetArrayItem(n, &item);
            if (item.columnId == kFacturesColumnClient)
                storedHidden = item.visible == 0;
        }
        gContainer->CloseUserPreferences(&gUserPrefs);
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(shownBefore);
    EXPECT_TRUE(storedHidden) << "the layout went into the group as the module ended";
    EXPECT_TRUE(noModuleAfter);
}

}  // namespace
