// The sales tables and the article catalogue in the running program: the
// sample group with two articles and three invoices of this year made by
// the test; the group's command 2024 (sent to the main window showing the
// group) shows the sales by article in the main window under the sales'
// bar, with the "Ventes" menu in the bar; its header bands draw the
// months, the bold "Total" column and the bold "Cumul" row, its cells the
// invoices' amounts, and the grab of the window is written for a look.
// Opening March of an article's row shows the invoices display listing
// that article's invoice of March. Command 2030 shows the sales by
// customer in the sales' place, and 2152 then lists the test's articles
// in the main window with its "Articles" menu, the list growing with the
// window.

#include "app/business/displays/ORVMainWindowGroupeArticlesDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeFacturesDisplay.h"
#include "app/business/displays/ORVMainWindowGroupeVentesDisplays.h"
#include "app/displays/ORVTableView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QImage>
#include <QPainter>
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

QWidget* VentesWidgetOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

using GroupVentesProgram = GroupProgramTest;

TEST_F(GroupVentesProgram, TheGroupsCommandsShowTheSalesAndTheArticlesInTheMainWindow)
{
    short salesShown = 0, clientsShown = 0, articlesShown = 0, invoicesShown = 0;
    int rows = 0, months = 0, threeMonths = 0, ink = 0, clientRows = 0, stripHeight = 0, listGrowth = 0;
    bool menuInstalled = false, articlesMenu = false, salesMenuGone = false;
    double februaryVis = 0, marchVis = 0, marchPlanche = 0, totalRowMarch = 0, cumulMarch = 0;
    std::vector<unsigned int> listed;
    unsigned int marchVisInvoice = 0;
    std::vector<VentesDrawnTexts::Drawn> texts;
    std::vector<std::string> articles;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "CPSetLocalMenuItemSource", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"});
        ASSERT_NE(window, nullptr);
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        CPResourceSet& set = group->GetArticles();
        Article article;
        const short vis = set.GetUniqueID();
        set.AddResource(vis, PStr("Vis").bytes, &article, sizeof article, nullptr);
        const short planche = set.GetUniqueID();
        set.AddResource(planche, PStr("Planche").bytes, &article, sizeof article, nullptr);
        int added = 0;
        for (Facture facture : {SalesInvoice(2, vis, 10, 1.5), SalesInvoice(3, vis, 4, 1.5),
                                SalesInvoice(3, planche, 2, 40)}) {
            unsigned int position = 0;
            group->AddFacture(facture, &position, false);
            if (added++ == 1)
                marchVisInvoice = position;
        }
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        // "Groupe > Articles > Ventes par articles".
        window->DoCommand(2024);
        DeliverQueuedEvents();
        auto* ventes = dynamic_cast<ORVMainWindowGroupeVentesParArticlesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(ventes, nullptr);
        salesShown = ventes->GetDisplayID();
        rows = ventes->GetRows().GetNbOfHeaders();
        months = ventes->GetColumns().GetNbOfDataHeaders();
        menuInstalled = MenuBarItem(QString::fromUtf8("Montants et quantités")) != nullptr;
        const int visRow = set.GetResourceIndex(vis);
        const int plancheRow = set.GetResourceIndex(planche);
        auto& table = ventes->GetTable();
        februaryVis = table.GetNumData(visRow, 2, 1, nullptr, nullptr, nullptr);
        marchVis = table.GetNumData(visRow, 3, 1, nullptr, nullptr, nullptr);
        marchPlanche = table.GetNumData(plancheRow, 3, 1, nullptr, nullptr, nullptr);
        totalRowMarch = table.GetNumTotal(3, 1, nullptr, nullptr, nullptr);
        cumulMarch = table.GetNumCumul(3, 1, nullptr, nullptr, nullptr);

        // Three months, so that the Total column fits in the grab; the
        // period's "3" as a click sends it.
        ASSERT_TRUE(window->DoCommand(kVentes3MoisCommand));
        DeliverQueuedEvents();
        threeMonths = ventes->GetColumns().GetNbOfDataHeaders();
        QWidget* strip = VentesWidgetOf(ventes->GetToolbar());
        QWidget* tableWidget = VentesWidgetOf(ventes->GetTableView());
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(tableWidget, nullptr);
        stripHeight = strip->height();
        QWidget* top = tableWidget->window();
        // Wide enough for the whole strip.
        top->resize(1400, 800);
        DeliverQueuedEvents();
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("group_ventes.png")));
        const QRect tablePlace(tableWidget->mapTo(top, QPoint(0, 0)), tableWidget->size());
        const double ratio = grab.width() / double(top->width());
        ink = InkIn(grab, QRect(int(tablePlace.x() * ratio), int(tablePlace.y() * ratio),
                                int(tablePlace.width() * ratio), int(tablePlace.height() * ratio)));
        // The header bands as they paint: the rows down, the columns across.
        ORVTableView& view = *ventes->GetTableView();
        QImage image(400, 60, QImage::Format_ARGB32_Premultiplied);
        for (CPTableHeaderKind kind : {kCPTableRowHeaderKind, kCPTableColumnHeaderKind}) {
            CPTableHeaderView* header = view.GetHeaderView(kind);
            ASSERT_NE(header, nullptr);
            const int count = kind == kCPTableRowHeaderKind ? rows : ventes->GetColumns().GetNbOfHeaders();
            for (int index = 1; index <= count; ++index) {
                QPainter painter(&image);
                VentesDrawnTexts env(painter, Rect{0, 0, 60, 400});
                header->DrawHeaderItem(&env, index, Rect{0, 0, 60, 400}, true);
                texts.insert(texts.end(), env.drawn.begin(), env.drawn.end());
            }
        }

        // March of the screws' row opened from the menu: the invoices
        // display, at the window's next idle time, lists that invoice.
        view.GetSelection()->SelectCell(3, visRow, 0);
        ASSERT_TRUE(window->DoCommand(900));
        ASSERT_TRUE(WaitForEvent([&] {
            return dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window->GetCurrentDisplay()) != nullptr;
        }));
        auto* factures = dynamic_cast<ORVMainWindowGroupeFacturesDisplay*>(window->GetCurrentDisplay());
        invoicesShown = factures->GetDisplayID();
        DeliverQueuedEvents();
        CPBroadcastArray_T<FacturesDataItem>& lines = factures->GetLines();
        for (unsigned int n = 1; n <= lines.GetNumItems(); ++n) {
            FacturesDataItem item;
            lines.GetArrayItem(n, &item);
            const unsigned int number = item.facture;  // of a packed record
            listed.push_back(number);
        }

        // "Ventes par clients": the customers' table in the sales' place.
        window->DoCommand(2030);
        DeliverQueuedEvents();
        auto* clients = dynamic_cast<ORVMainWindowGroupeVentesParClientsDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(clients, nullptr);
        clientsShown = clients->GetDisplayID();
        clientRows = clients->GetRows().GetNbOfHeaders();

        // "Liste des articles".
        window->DoCommand(2152);
        DeliverQueuedEvents();
        auto* liste = dynamic_cast<ORVMainWindowGroupeArticlesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(liste, nullptr);
        articlesShown = liste->GetDisplayID();
        articlesMenu = MenuBarItem(QString::fromUtf8("Trier alphabétiquement")) != nullptr;
        salesMenuGone = MenuBarItem(QString::fromUtf8("Montants et quantités")) == nullptr;
        // The list follows the window's height, its content container with it.
        QWidget* listWidget = VentesWidgetOf(liste->GetListView());
        ASSERT_NE(listWidget, nullptr);
        QWidget* mainTop = listWidget->window();
        const int listBefore = listWidget->height();
        mainTop->resize(mainTop->width(), mainTop->height() + 120);
        DeliverQueuedEvents();
        listGrowth = listWidget->height() - listBefore;
        CPDataViewerResourceProvider& provider = *liste;
        for (unsigned int line = 1; line <= provider.GetNbOfLines(); ++line) {
            unsigned char text[256] = {0};
            articles.push_back(CPPStringToUtf8(provider.GetNthLine(line, 1, text)));
        }

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(salesShown, 3021);
    EXPECT_EQ(rows, 4) << "two articles, Total and Cumul";
    EXPECT_EQ(months, 12);
    EXPECT_EQ(threeMonths, 3);
    EXPECT_TRUE(menuInstalled);
    EXPECT_EQ(stripHeight, 34);
    EXPECT_GT(ink, 200);
    EXPECT_DOUBLE_EQ(februaryVis, 15);
    EXPECT_DOUBLE_EQ(marchVis, 6);
    EXPECT_DOUBLE_EQ(marchPlanche, 80);
    EXPECT_DOUBLE_EQ(totalRowMarch, 86);
    EXPECT_DOUBLE_EQ(cumulMarch, 101);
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
    EXPECT_EQ(invoicesShown, 3012);
    EXPECT_NE(marchVisInvoice, 0u);
    EXPECT_EQ(listed, (std::vector<unsigned int>{marchVisInvoice})) << "the screws' invoice of March alone";
    EXPECT_EQ(clientsShown, 3022);
    EXPECT_EQ(clientRows, 2) << "no customer: Total and Cumul";
    EXPECT_EQ(articlesShown, 3200);
    EXPECT_TRUE(articlesMenu);
    EXPECT_TRUE(salesMenuGone);
    EXPECT_GE(listGrowth, 100) << "the articles list grows with the window";
    std::sort(articles.begin(), articles.end());
    EXPECT_EQ(articles, (std::vector<std::string>{"Planche", "Vis"}));
}

}  // namespace
