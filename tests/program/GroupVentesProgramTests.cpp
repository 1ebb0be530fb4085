// The sales tables and the article catalogue in the running program: the
// sample group with two articles and two invoices of this year made by the
// test; the group's command 2024 (sent to the main window showing the
// group) opens the sales by article in a window of its own, titled with
// the group's name, with the "Ventes" menu in the bar; its header bands
// draw the months, the bold "Total" column and the bold "Cumul" row, its
// cells the invoices' amounts, and the grab of the window is written for a
// look. A second 2024 brings the same window back; closing it ends the
// module. Command 2030 shows the sales by customer the same way, and 2152
// then lists the test's articles in a window of its own.

#include "app/business/invoicing/ORVUserListeArticles.h"
#include "app/business/invoicing/ORVUserVentesWindow.h"
#include "app/displays/ORVTableView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The screen's drawing environment, keeping each text drawn and whether it
// was drawn bold.
class VentesDrawnTexts : public CPQuartzGraphicEnv {
public:
    using CPQuartzGraphicEnv::CPQuartzGraphicEnv;
    struct Drawn {
        std::string text;
        bool bold;
    };
    std::vector<Drawn> drawn;

    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        Keep(s);
        CPQuartzGraphicEnv::DrawLeftString(h, v, s);
    }
    void DrawJustifString(CPHJustif hj, short left, short right, CPVJustif vj, short top, short bottom,
                          const unsigned char* s) override
    {
        Keep(s);
        CPQuartzGraphicEnv::DrawJustifString(hj, left, right, vj, top, bottom, s);
    }

private:
    void Keep(const unsigned char* s)
    {
        unsigned short font = 0, size = 0, mode = 0;
        unsigned char face = 0;
        GetTextStyle(&font, &size, &face, &mode);
        drawn.push_back({CPQtStringFromPString(s).toStdString(), (face & 1) != 0});
    }
};

// An invoice of this year's `month` with one line of the article.
Facture SalesInvoice(unsigned short month, short article, double quantity, double pu)
{
    const unsigned short year = CPGetCurrentYear();
    Facture facture;
    facture.header.etat = kEtatFacture;
    facture.header.date = CPGetDate(10, month, year);
    facture.header.date_bl = facture.header.date;
    facture.header.date_devis = facture.header.date;
    facture.header.mois = month;
    LigneFacture line;
    line.article = article;
    line.quantity = quantity;
    line.pu = pu;
    facture.lignes.AddItem(line);
    return facture;
}

// The article list shown since `before`, or null.
ORVUserListeArticles* NewArticlesList(const QWidgetList& before, QPointer<QWidget>* shown)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (before.contains(widget) || !widget->isVisible())
            continue;
        QtWindowHost* host = QtWindowHost::OfWidget(widget);
        CPWindow* window = host ? host->Window() : nullptr;
        if (auto* liste = window ? dynamic_cast<ORVUserListeArticles*>(window->GetWindowOwner()) : nullptr) {
            *shown = widget;
            return liste;
        }
    }
    return nullptr;
}

using GroupVentesProgram = GroupProgramTest;

TEST_F(GroupVentesProgram, TheGroupsCommandsShowTheSalesByArticleAndTheArticleList)
{
    std::string title, clientsTitle, listTitle;
    bool visible = false, sameWindowAgain = false, menuInstalled = false, closedGone = false;
    int rows = 0, months = 0, threeMonths = 0, ink = 0;
    double februaryVis = 0, marchPlanche = 0, totalRowMarch = 0, cumulMarch = 0;
    std::vector<VentesDrawnTexts::Drawn> texts;
    std::vector<std::string> articles;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"});
        ASSERT_NE(window, nullptr);
        auto* group = dynamic_cast<ORVUserPreferences*>(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        CPResourceSet& set = group->GetArticles();
        Article article;
        const short vis = set.GetUniqueID();
        set.AddResource(vis, PStr("Vis").bytes, &article, sizeof article, nullptr);
        const short planche = set.GetUniqueID();
        set.AddResource(planche, PStr("Planche").bytes, &article, sizeof article, nullptr);
        Facture february = SalesInvoice(2, vis, 10, 1.5);
        unsigned int position = 0;
        group->AddFacture(february, &position, false);
        Facture march = SalesInvoice(3, planche, 2, 40);
        position = 0;
        group->AddFacture(march, &position, false);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        window->DoCommand(2024);
        DeliverQueuedEvents();
        auto* ventes = dynamic_cast<ORVUserVentesParArticlesWindow*>(group->GetUserVentesParArticles());
        ASSERT_NE(ventes, nullptr);
        CPWindow* shown = ventes->GetWindow();
        ASSERT_NE(shown, nullptr);
        QWidget* top = static_cast<QtWindowHost*>(shown->GetCocoaController())->Widget();
        ASSERT_TRUE(WaitForEvent([&] { return top->isVisible(); }));
        visible = true;
        title = top->windowTitle().toStdString();
        rows = ventes->GetRows().GetNbOfHeaders();
        months = ventes->GetColumns().GetNbOfDataHeaders();
        menuInstalled = MenuBarItem(QString::fromUtf8("Montants et quantités")) != nullptr;
        const int visRow = set.GetResourceIndex(vis);
        const int plancheRow = set.GetResourceIndex(planche);
        auto& table = ventes->GetTable();
        februaryVis = table.GetNumData(visRow, 2, 1, nullptr, nullptr, nullptr);
        marchPlanche = table.GetNumData(plancheRow, 3, 1, nullptr, nullptr, nullptr);
        totalRowMarch = table.GetNumTotal(3, 1, nullptr, nullptr, nullptr);
        cumulMarch = table.GetNumCumul(3, 1, nullptr, nullptr, nullptr);

        // Three months, so that the Total column fits in the grab.
        ventes->DoCommand(kVentes3MoisCommand);
        DeliverQueuedEvents();
        threeMonths = ventes->GetColumns().GetNbOfDataHeaders();
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("group_ventes.png")));
        ink = InkIn(grab, QRect(0, 40, grab.width(), grab.height() - 40));
        // The header bands as they paint: the rows down, the columns across.
        ORVTableView& view = *ventes->GetTableView();
        QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
        for (CPTableHeaderKind kind : {kCPTableRowHeaderKind, kCPTableColumnHeaderKind}) {
            CPTableHeaderView* header = view.GetHeaderView(kind);
            ASSERT_NE(header, nullptr);
            const int count =
                kind == kCPTableRowHeaderKind ? rows : ventes->GetColumns().GetNbOfHeaders();
            for (int index = 1; index <= count; ++index) {
                QPainter painter(&image);
                VentesDrawnTexts env(painter, Rect{0, 0, 60, 400});
                header->DrawHeaderItem(&env, index, Rect{0, 0, 60, 400}, true);
                texts.insert(texts.end(), env.drawn.begin(), env.drawn.end());
            }
        }

        window->DoCommand(2024);
        DeliverQueuedEvents();
        sameWindowAgain = group->GetUserVentesParArticles() == ventes && ventes->GetWindow() == shown;
        top->close();
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserVentesParArticles() == nullptr; }));
        closedGone = true;

        window->DoCommand(2030);
        DeliverQueuedEvents();
        auto* clients = dynamic_cast<ORVUserVentesParClientsWindow*>(group->GetUserVentesParClients());
        ASSERT_NE(clients, nullptr);
        QWidget* clientsTop = static_cast<QtWindowHost*>(clients->GetWindow()->GetCocoaController())->Widget();
        ASSERT_TRUE(WaitForEvent([&] { return clientsTop->isVisible(); }));
        clientsTitle = clientsTop->windowTitle().toStdString();
        clientsTop->close();
        ASSERT_TRUE(WaitForEvent([&] { return group->GetUserVentesParClients() == nullptr; }));

        const QWidgetList before = QApplication::topLevelWidgets();
        window->DoCommand(2152);
        QPointer<QWidget> listWindow;
        ORVUserListeArticles* liste = nullptr;
        ASSERT_TRUE(WaitForEvent([&] { return (liste = NewArticlesList(before, &listWindow)) != nullptr; }));
        listTitle = listWindow->windowTitle().toStdString();
        CPDataViewerResourceProvider& lines = *liste;
        for (unsigned int line = 1; line <= lines.GetNbOfLines(); ++line) {
            unsigned char text[256] = {0};
            articles.push_back(CPPStringToUtf8(lines.GetNthLine(line, 1, text)));
        }
        listWindow->close();
        DeliverQueuedEvents();

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(visible);
    EXPECT_EQ(title, "Exemple (Ventes par articles)");
    EXPECT_EQ(rows, 4) << "two articles, Total and Cumul";
    EXPECT_EQ(months, 12);
    EXPECT_EQ(threeMonths, 3);
    EXPECT_TRUE(menuInstalled);
    EXPECT_GT(ink, 200);
    EXPECT_DOUBLE_EQ(februaryVis, 15);
    EXPECT_DOUBLE_EQ(marchPlanche, 80);
    EXPECT_DOUBLE_EQ(totalRowMarch, 80);
    EXPECT_DOUBLE_EQ(cumulMarch, 95);
    const auto find = [&](const std::string& text) {
        return std::find_if(texts.begin(), texts.end(), [&](const auto& d) { return d.text == text; });
    };
    const std::string yy = std::to_string(CPGetCurrentYear() % 100);
    for (const char* month : {"Janvier ", "Février ", "Mars "}) {
        SCOPED_TRACE(month);
        EXPECT_NE(find(month + yy), texts.end());
    }
    for (const char* bold : {"Total", "Cumul"}) {
        SCOPED_TRACE(bold);
        int found = 0;
        for (const auto& drawn : texts)
            if (drawn.text == bold) {
                ++found;
                EXPECT_TRUE(drawn.bold);
            }
        EXPECT_GE(found, 1);
    }
    EXPECT_NE(find("Vis"), texts.end());
    EXPECT_TRUE(sameWindowAgain);
    EXPECT_TRUE(closedGone) << "closing the window ends the module";
    EXPECT_EQ(clientsTitle, "Exemple (Ventes par clients)");
    EXPECT_EQ(listTitle, "Exemple (Liste des articles)");
    std::sort(articles.begin(), articles.end());
    EXPECT_EQ(articles, (std::vector<std::string>{"Planche", "Vis"}));
}

}  // namespace
