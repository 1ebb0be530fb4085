// The group's table of deals by category and an account's deals in the
// running program: the sample group with "Courant", whose deal "Chantier"
// (in a colour of the group, as the group's namesake) names an operation of
// today under a category of the group. "Groupe > Affaires > Suivi des
// affaires par catégories" shows the deals by category under the deals' bar, the operation under the deal and
// its category, the table the group's registered one until another display
// takes its place; the account's deal list, selected in the main window,
// draws the deal's colour as a swatch with the colour's name right of it.

#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeAffairesDisplays.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/group/analyses/ORVUserAffairesSuiviCroise.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewerViews.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"
#include "app/group/document/ORVUserPreferencesOf.h"

#include <cstdlib>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>

namespace {

constexpr short kDealColour = 1;

bool NearColour(const QColor& pixel, const QColor& wanted)
{
    return std::abs(pixel.red() - wanted.red()) < 24 && std::abs(pixel.green() - wanted.green()) < 24 &&
           std::abs(pixel.blue() - wanted.blue()) < 24;
}

// The bounds of the runs of at least 12 pixels of `area` near `color` on
// one row: a swatch, not the letters of a line drawn in the same colour.
// Empty without any.
QRect SwatchBounds(const QImage& image, const QRect& area, const RGBColor& color)
{
    const QColor wanted(color.red >> 8, color.green >> 8, color.blue >> 8);
    QRect bounds;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        int run = 0;
        for (int x = inside.left(); x <= inside.right() + 1; ++x) {
            if (x <= inside.right() && NearColour(image.pixelColor(x, y), wanted)) {
                ++run;
                continue;
            }
            if (run >= 12)
                bounds = bounds.united(QRect(x - run, y, run, 1));
            run = 0;
        }
    }
    return bounds;
}

class GroupAffairesSuiviCroiseProgram : public GroupProgramTest {};

TEST_F(GroupAffairesSuiviCroiseProgram,
       TheAccountsDealsShowTheirSwatchAndCommandTwoThousandOneHundredTwentyFiveTheirTable)
{
    ProgramBoxAnswering boxes([](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons())
            if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Oui")) {
                button->click();
                return true;
            }
        return false;
    });
    bool listShown = false;
    QRect swatch;
    int nameInk = 0;
    std::string colourName, cellText;
    short displayID = 0;
    bool registered = false, released = false;
    double cell = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserCommandServices",
                     "ORVSetWindowFactory", "ORVSetUserServices", "ORVSetDisplayDetailService",
                     "CPSetLocalMenuItemSource", "CPSetDialogDescriptionProvider", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902"});
        ORVRegisterCompteDisplays(registry);
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            group.CheckModule(position, kORVUserAffairesModule, true);
            unsigned char name[256];
            CPUtf8ToPString("Chantier", name);
            UserAffaire deal;
            deal.colorID = kDealColour;
            auto& deals = dynamic_cast<CPResourceSet_T<UserAffaire>&>(group.GetAffaires());
            if (!deals.ResourceExists(name))
                deals.AddResource(deals.GetUniqueID(), name, deal, nullptr);
            const short dealID = compte->GetAffaires().GetUniqueID();
            compte->GetAffaires().AddResource(dealID, name, &deal, sizeof deal, nullptr);
            // The group's first category, which the account holds too.
            CPResourceSet& categories = group.GetCategories();
            if (categories.GetResourcesCount() == 0)
                return false;
            unsigned char categorie[256];
            categories.GetResourceName(categories.GetNthResource(1, true), categorie);
            CPResourceSet& own = compte->GetCategories();
            if (!own.ResourceExists(categorie)) {
                Categorie record;
                own.AddResource(own.GetUniqueID(), categorie, &record, sizeof record, nullptr);
            }
            Operation op;
            op.date = CPGetDate();
            unsigned short day = 0, month = 0, year = 0;
            CPGetDayMonthYear(op.date, &day, &month, &year);
            op.mois = static_cast<CPMonth>(month);
            op.montant = -320;
            op.status = kOpEngagee;
            op.affaire = dealID;
            op.categorie = own.GetResourceID(categorie);
            SetPascal(op.libelle, "Chantier");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        RGBColor colour{};
        unsigned char name[256] = {0};
        ASSERT_TRUE(group->GetColor(kDealColour, &colour, name));
        colourName = CPPStringToUtf8(name);

        // "Groupe > Affaires > Suivi des affaires par catégories": the table
        // under the deals' bar.
        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Affaires", "Suivi des affaires par catégories"}));
        auto* table = dynamic_cast<ORVMainWindowGroupeAffairesParCategoriesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(table, nullptr);
        displayID = table->GetDisplayID();
        registered = ORVGetUserAffairesSuiviCroise(*group, ORVUserSuiviAffairesKind::Categories) ==
                     static_cast<ORVUserSuiviCroise*>(table);
        auto& deals = dynamic_cast<CPResourceSet_T<UserAffaire>&>(group->GetAffaires());
        const int row = table->GetRows().GetHeaderIndex(deals.GetResourceID(PStr("Chantier")));
        CPResourceSet& categories = group->GetCategories();
        const int column = table->GetColumns().GetHeaderIndex(categories.GetNthResource(1, true));
        cell = table->GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);

        // The account's deals: the swatch, then the colour's name.
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        // The table left goes with its display, which the window deletes
        // from its loop: wait for the slot to be given back.
        released = WaitForEvent([&] {
            return ORVGetUserAffairesSuiviCroise(*group, ORVUserSuiviAffairesKind::Categories) == nullptr;
        });
        window->SelectDisplay(ORVMainWindowCompteAffairesDisplay::kDisplayID, false);
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowCompteAffairesDisplay*>(window->GetCurrentDisplay());
        listShown = display != nullptr;
        ASSERT_NE(display, nullptr);
        CPDataViewerListView* list = display->GetListView();
        ASSERT_NE(list, nullptr);
        unsigned char text[256] = {0};
        list->GetLineString(1, ORVCompteAffairesListe::kColorColumn, text);
        cellText = CPPStringToUtf8(text);
        QWidget* listWidget = WidgetOf(*list);
        const QImage image = listWidget->window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_deals_display.png")));
        const QRect place(listWidget->mapTo(listWidget->window(), QPoint(0, 0)), listWidget->size());
        swatch = SwatchBounds(image, place, colour);
        if (!swatch.isEmpty())
            nameInk = InkIn(image, QRect(swatch.right() + 2, swatch.top() - 2, 60, swatch.height() + 4));

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_TRUE(listShown);
    EXPECT_EQ(cellText, colourName);
    ASSERT_FALSE(swatch.isEmpty()) << "the swatch is drawn in the deal's colour";
    EXPECT_GE(swatch.width(), 20);
    EXPECT_LE(swatch.width(), 27);
    EXPECT_GT(nameInk, 0) << "the colour's name stands right of the swatch";
    EXPECT_EQ(displayID, 3063);
    EXPECT_TRUE(registered);
    EXPECT_DOUBLE_EQ(cell, -320);
    EXPECT_TRUE(released) << "the table left gives its slot back";
}

}  // namespace
