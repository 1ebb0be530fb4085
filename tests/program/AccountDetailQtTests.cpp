// An account's detail window in the program, on the offscreen platform:
// opened as the account's "Détail" command opens it (through the account
// services the program installs), grabbed with its title, columns and
// lines; Ctrl+E on a line reaches the line's editor through the detail's
// "Édition" menu.

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVWindow.h"
#include "app/details/ORVCompteDetail.h"
#include "app/details/ORVDetailListView.h"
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
            if (std::string(row.seam) == "ORVSetWindowFactory" || std::string(row.seam) == "ORVSetCompteServices")
                row.install();
    }
    void TearDown() override
    {
        ORVSetCompteServices(nullptr);
        ORVSetWindowFactory(nullptr);
        ApplicationFixture::TearDown();
    }

    ORVRecordingRecordDialogs recordDialogs;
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
            // As the account's "Détail" command ends: a selection of every
            // operation, named "personnalisé", handed to its services.
            const QWidgetList before = QApplication::topLevelWidgets();
            ORVSelectionMask mask;
            const CPDataEncoding encoding;
            Handle selection = nullptr;
            ASSERT_TRUE(mask.ConvertMaskToSelection(&selection, encoding, compte->AsCompteInterface()));
            CPStackHandle holder(selection);
            unsigned char name[256];
            ASSERT_NE(ORVGetCompteServices(), nullptr);
            ORVGetCompteServices()->OpenSelectionDetail(*compte, selection, encoding,
                                                        CPUtf8ToPString("personnalisé", name));

            CPModelObject* module = nullptr;
            ASSERT_TRUE(compte->GetSubModelByAbsolutePosition(kORVModuleObjectType, 1, &module));
            auto* detail = dynamic_cast<ORVCompteDetail*>(module);
            ASSERT_NE(detail, nullptr) << "the account has no detail module";
            QWidget* shown = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (!before.contains(widget) && widget->isVisible())
                    shown = widget;
            ASSERT_NE(shown, nullptr) << "no detail window";
            shown->resize(900, 400);
            shown->activateWindow();
            QTest::qWait(100);
            title = shown->windowTitle();
            auto* host = static_cast<QtListViewHost*>(detail->GetListView()->GetCocoaController());
            QtListTableView& table = *host->Table();
            rows = table.model()->rowCount();
            for (int column = 0; column < table.model()->columnCount(); ++column)
                if (!table.isColumnHidden(column))
                    columns.push_back(table.model()->headerData(column, Qt::Horizontal).toString().toStdString());
            if (auto* bar = shown->findChild<QMenuBar*>())
                for (QAction* menu : bar->actions())
                    menus.push_back(menu->text().remove(QLatin1Char('&')).toStdString());
            image = shown->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath("account_detail.png")));

            // Ctrl+E on the first line: its operation's editor.
            detail->GetListView()->SelectOneLine(0);
            QTest::keyClick(shown, Qt::Key_E, Qt::ControlModifier);
            QTest::qWait(50);
            editorsOpened = recordDialogs.operationDialogs.size();
            if (editorsOpened > 0)
                editedPosition = recordDialogs.operationDialogs[0].position;
            delete detail;
        },
        alerts);
    EXPECT_EQ(code, 0);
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

}  // namespace
