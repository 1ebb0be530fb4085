// An account's detail window in the program, on the offscreen platform:
// opened as the account's "Détail" command opens it (through the account
// services the program installs), grabbed with its title, columns and
// lines; Ctrl+E on a line reaches the line's editor through the detail's
// "Édition" menu. Its totals strip above the list, the bar under it, the
// strip sliding to expenses and receipts, and the print preview it opens.

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/datasets/ORVPrintPreview.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVCompteDetail.h"
#include "app/details/ORVDetailListView.h"
#include "app/details/ORVDetailViews.h"
#include "app/main/ORVWiring.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/details/DetailTestSupport.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens an account's detail window inside the running program and checks what a user would find
// there. The fixture installs the wiring rows the window needs, then each test fills an in-memory
// account with operations and opens the detail through the account services. The test body copies
// titles, captions and images into locals and deletes the detail before the account goes. The
// expectations on those locals come after the run, together with the alerts collected on the way.
// The application class differs by a version check that does nothing.
class DetailApplication : public ORVCocoaApplication {
public:
    explicit DetailApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

class AccountDetailInTheProgram : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // The program's own rows of the wiring table: its module windows,
        // the account's services and the record editors' stand-in.
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam) == "ORVSetWindowFactory" || std::string(row.seam) == "ORVSetCompteServices" ||
                std::string(row.seam) == "ORVInstallPrintPreviewMaker")
                row.install();
    }
    // Undoes the wiring before the base fixture is torn down, so that no later test in the same
    // process finds this one's window factory, services or preview maker still installed.
    void TearDown() override
    {
        ORVInstallPrintPreviewMaker(nullptr);
        ORVSetCompteServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ApplicationFixture::TearDown();
    }

    // As the account's "Détail" command ends: a selection of every
    // operation, named "personnalisé", handed to its services. The detail
    // module and its new window; nulls when either is missing.
    static void OpenDetailWindow(MemoryCompte& compte, ORVCompteDetail** detail, QWidget** shown)
    {
        // Taken before the command, because the new window is recognised below by its absence from
        // this snapshot.
        const TopLevelWindows before;
        ORVSelectionMask mask;
        const CPDataEncoding encoding;
        Handle selection = nullptr;
        // An ASSERT that fails here returns from this helper alone. The caller's two pointers then
        // stay null, which is why the tests check them again after the call.
        ASSERT_TRUE(mask.ConvertMaskToSelection(&selection, encoding, compte.AsCompteInterface()));
        CPStackHandle holder(selection);
        unsigned char name[256];
        ASSERT_NE(ORVGetCompteServices(), nullptr);
        ORVGetCompteServices()->OpenSelectionDetail(compte, selection, encoding, CPUtf8ToPString("personnalisé", name));
        CPModelObject* module = nullptr;
        // The account was made by the test and had no detail yet, so the module at position 1 is
        // the one just opened.
        ASSERT_TRUE(compte.GetSubModelByAbsolutePosition(kORVModuleObjectType, 1, &module));
        *detail = dynamic_cast<ORVCompteDetail*>(module);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                *shown = widget;
    }
    // The captions of the strip's current panel.
    static std::vector<std::string> Captions(ORVDetailTotauxView& strip)
    {
        std::vector<std::string> captions;
        const short panel = strip.GetCurrentPanel();
        // Boxes count from 1. One for which GetPanelValues returns false is left out, so the
        // result may be shorter than the number of boxes; the amount and colour are fetched but
        // not kept.
        for (short box = 1; box <= strip.GetNbOfValues(panel); ++box) {
            double amount = 0;
            short caption = 0, color = 0;
            unsigned char text[256] = {0};
            if (strip.GetPanelValues(panel, box, &amount, &caption, &color))
                captions.push_back(CPPStringToUtf8(CPStrGet(375, caption, text)));
        }
        return captions;
    }
    // Whether the rectangle of the image holds more than one colour.
    static bool Drawn(const QImage& image, const QRect& area)
    {
        const QRgb first = image.pixel(area.topLeft());
        // The top left pixel serves as background and every second pixel is compared with it in
        // both directions. QRect's bottom is inclusive: an area starting at 2 and 30 high ends at
        // row 31, so rows 2 to 30 are sampled.
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                if (image.pixel(x, y) != first)
                    return true;
        return false;
    }

    ORVRecordingRecordDialogs recordDialogs;
    // Built from the recorder above, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    std::vector<std::string> alerts;
};

TEST_F(AccountDetailInTheProgram, TheAccountsDetailWindowShowsItsLinesAndCtrlEEditsOne)
{
    QImage image;
    QString title;
    int rows = 0;
    std::vector<std::string> columns;
    std::vector<std::string> menus;
    std::size_t editorsOpened = 0;
    unsigned int editedPosition = 0;
    unsigned int first = 0;
    // A failed ASSERT inside the body leaves the lambda and not the test, so execution still
    // reaches the checks after the run with whatever was copied into the locals so far.
    const int code = RunOnFrontMainWindow(
        [this] { return std::make_unique<DetailApplication>(CPFileSpec(root / "bin" / "orvalis")); },
        [&](ORVMainWindow&) {
            auto compte = std::make_unique<MemoryCompte>("Courant");
            for (int n = 0; n < 4; ++n) {
                Operation op = MakeOp(n % 2 ? 25.0 : -10.0 - n, 0, kOpEngagee, static_cast<unsigned short>(n + 1));
                SetPascal(op.libelle, "Achat " + std::to_string(n + 1));
                const unsigned int position = AddOp(*compte, op);
                if (n == 0)
                    first = position;
            }
            ORVCompteDetail* detail = nullptr;
            QWidget* shown = nullptr;
            OpenDetailWindow(*compte, &detail, &shown);
            ASSERT_NE(detail, nullptr) << "the account has no detail module";
            ASSERT_NE(shown, nullptr) << "no detail window";
            shown->resize(900, 400);
            // Qt matches window shortcuts in the active window, so Ctrl+E below depends on this
            // activation having been delivered.
            shown->activateWindow();
            DeliverQueuedEvents();
            title = shown->windowTitle();
            auto* host = static_cast<QtListViewHost*>(detail->GetListView()->GetCocoaController());
            QtListTableView& table = *host->Table();
            rows = table.model()->rowCount();
            for (int column = 0; column < table.model()->columnCount(); ++column)
                if (!table.isColumnHidden(column))
                    columns.push_back(table.model()->headerData(column, Qt::Horizontal).toString().toStdString());
            // The mnemonic marks are removed, so a title written with an ampersand still compares
            // equal to the plain one. Without a menu bar the list stays empty and the menu check
            // fails.
            if (auto* bar = shown->findChild<QMenuBar*>())
                for (QAction* menu : bar->actions())
                    menus.push_back(menu->text().remove(QLatin1Char('&')).toStdString());
            image = shown->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath("account_detail.png")));

            // Ctrl+E on the first line: its operation's editor.
            detail->GetListView()->SelectOneLine(0);
            // The key goes to the window rather than to the list, so it has to travel through the
            // menu's shortcut. The line must be selected first, as it is the one whose editor is
            // expected.
            QTest::keyClick(shown, Qt::Key_E, Qt::ControlModifier);
            DeliverQueuedEvents();
            editorsOpened = recordDialogs.operationDialogs.size();
            if (editorsOpened > 0)
                editedPosition = recordDialogs.operationDialogs[0].position;
            // The account is a local of this body and is destroyed when it ends, so the detail has
            // to go first.
            delete detail;
        },
        alerts);
    EXPECT_EQ(code, 0);
    // The message is evaluated when the expectation fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(title.startsWith(QStringLiteral("Courant"))) << title.toStdString();
    EXPECT_TRUE(title.contains(QStringLiteral("personnalisé"))) << title.toStdString();
    EXPECT_EQ(rows, 4);
    ASSERT_GE(columns.size(), 3u);
    EXPECT_EQ(columns.front(), "Date");
    EXPECT_NE(std::find(columns.begin(), columns.end(), "Montant"), columns.end());
    EXPECT_NE(std::find(menus.begin(), menus.end(), "Détail"), menus.end()) << "no \"Détail\" menu";
    EXPECT_EQ(editorsOpened, 1u) << "Ctrl+E did not reach the line's editor";
    EXPECT_EQ(editedPosition, first);
}

TEST_F(AccountDetailInTheProgram, TheDetailWindowShowsItsTotalsItsBarAndItsPreview)
{
    QImage image;
    QImage slid;
    std::vector<std::string> byStatus;
    std::vector<std::string> bySign;
    std::string summary;
    bool stripVisible = false;
    bool stripDrawn = false;
    bool previewShown = false;
    int stripHeight = 0;
    const int code = RunOnFrontMainWindow(
        [this] { return std::make_unique<DetailApplication>(CPFileSpec(root / "bin" / "orvalis")); },
        [&](ORVMainWindow&) {
            auto compte = std::make_unique<MemoryCompte>("Courant");
            for (int n = 0; n < 30; ++n) {
                // Ten of the thirty operations, n = 0, 3 and so on to 27, are of 40 and the other
                // twenty of -12.5: 400 - 250 = 150, the figures the summary must show.
                Operation op = MakeOp(n % 3 ? -12.5 : 40.0, 0, kOpEngagee,
                                                      static_cast<unsigned short>(n % 28 + 1));
                SetPascal(op.libelle, "Achat " + std::to_string(n + 1));
                AddOp(*compte, op);
            }
            ORVCompteDetail* detail = nullptr;
            QWidget* shown = nullptr;
            OpenDetailWindow(*compte, &detail, &shown);
            ASSERT_NE(detail, nullptr) << "the account has no detail module";
            ASSERT_NE(shown, nullptr) << "no detail window";
            shown->resize(900, 500);
            DeliverQueuedEvents();
            auto* strip = dynamic_cast<ORVDetailTotauxView*>(detail->GetTotauxView());
            auto* bar = dynamic_cast<ORVDetailBottomView*>(detail->GetBottomView());
            ASSERT_NE(strip, nullptr);
            ASSERT_NE(bar, nullptr);
            stripVisible = strip->IsVisible();
            stripHeight = strip->GetHeight();
            byStatus = Captions(*strip);
            // Selected before the summary is read, as its text counts and totals the selected
            // lines.
            detail->GetListView()->SelectAllLines(true);
            unsigned char text[256] = {0};
            summary = CPPStringToUtf8(bar->GetSummaryText(text));
            // The decimal separator is the platform's.
            std::replace(summary.begin(), summary.end(), '.', ',');
            image = shown->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath("detail_totals.png")));
            stripDrawn = Drawn(image, QRect(10, 2, image.width() - 20, 30));

            // The first panel's captions are already copied. Captions reads the current panel, so
            // the switch must come between the two calls.
            strip->SetCurrentPanel(2);
            DeliverQueuedEvents();
            bySign = Captions(*strip);
            slid = shown->grab().toImage();
            slid.save(QString::fromStdString(TestOutputPath("detail_totals_by_sign.png")));

            // A second snapshot, with the detail window in it, so that the detail itself is not
            // taken for the preview's window below.
            const TopLevelWindows withDetail;
            detail->DoUserPrintPreview();
            DeliverQueuedEvents();
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (!withDetail.contains(widget) && widget->isVisible())
                    previewShown = true;
            delete detail;
        },
        alerts);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(stripVisible);
    EXPECT_EQ(stripHeight, 35);
    EXPECT_TRUE(stripDrawn) << "the totals strip drew nothing";
    EXPECT_EQ(byStatus, (std::vector<std::string>{"Point\xC3\xA9", "Engag\xC3\xA9", "Pr\xC3\xA9vu", "Total"}));
    EXPECT_EQ(bySign, (std::vector<std::string>{"D\xC3\xA9pense", "Recette", "Total"}));
    // The literal is split after \xA9 because a hex escape takes all the hex digits that follow,
    // and the e of "e(s)" would be read as one of them.
    EXPECT_EQ(summary, "30 lignes, 30 s\xC3\xA9lectionn\xC3\xA9" "e(s) pour un total de 150,00 (-250,00 ; +400,00)");
    EXPECT_TRUE(previewShown) << "no print preview window";
}

}  // namespace
