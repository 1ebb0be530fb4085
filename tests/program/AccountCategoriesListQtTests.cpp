// The account's categories list in the program on the offscreen platform:
// the sample account's categories shown in their own data viewer window,
// whose grab holds the order column, the five default columns and the
// swatch of a category's colour.
//
// No display of the program opens the account's categories list yet: the
// test makes its window on the open sample account as the categories
// display will.

#include "app/account/analyses/ORVCompteCategoriesListe.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/application/ORVWindow.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "framework/core/CPBridge.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ListWindowSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QImage>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class AccountCategoriesList : public SampleAccountProgramTest {};

TEST_F(AccountCategoriesList, TheSampleAccountsCategoriesShowInTheirWindowWithTheirKindsAndAColourSwatch)
{
    std::vector<std::string> titles;
    std::string kindCell;
    std::string colourCell;
    int swatchPixels = 0;
    int otherRowSwatchPixels = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* display = dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVCompte& compte = display->ORVCompteList::GetCompte();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);

        // Two categories after the sample's own, the first in the group's
        // colour 2 and marked as fees.
        RGBColor colour{};
        ASSERT_TRUE(group->GetColor(2, &colour, nullptr));
        CPResourceSet& categories = compte.GetCategories();
        const short before = categories.GetResourcesCount();
        unsigned char name[256];
        Categorie fees;
        fees.SetHonoraires();
        fees.colorID = 2;
        categories.AddResource(categories.GetUniqueID(), CPUtf8ToPString("Honoraires", name), &fees, sizeof fees,
                               nullptr);
        Categorie plain;
        categories.AddResource(categories.GetUniqueID(), CPUtf8ToPString("Divers", name), &plain, sizeof plain,
                               nullptr);

        auto list = std::make_unique<ORVCompteCategoriesListe>(compte);
        CPWindow* viewerWindow = MakeCompteListWindow(compte, *list);
        auto view = std::make_unique<ORVCompteCategoriesListView>(*group, compte, *list, viewerWindow, nullptr, 1, 0, 0,
                                                                  -1, -1, 48, &list->GetListHeader());
        list->IDataViewer(nullptr);
        DeliverQueuedEvents();

        QtListTableView& table = *static_cast<QtListViewHost*>(view->GetCocoaController())->Table();
        titles = VisibleColumnTitles(table);
        unsigned char text[256] = {0};
        view->GetLineString(before + 1, 2, text);
        kindCell = CPPStringToUtf8(text);
        view->GetLineString(before + 1, 5, text);
        colourCell = CPPStringToUtf8(text);

        const QImage image = table.window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_categories.png")));
        const int x = ColumnPosition(table, QStringLiteral("Couleur"));
        ASSERT_GE(x, 0) << "no colour column";
        const QColor swatch(colour.red >> 8, colour.green >> 8, colour.blue >> 8);
        swatchPixels = SwatchPixels(table, image, x, before, swatch);
        otherRowSwatchPixels = SwatchPixels(table, image, x, before + 1, swatch);

        view.reset();
        list.reset();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(titles, (std::vector<std::string>{"Tri", "Nom", "Type", "Objectif", "Couleur", "Famille"}));
    EXPECT_EQ(kindCell, "Honoraire (activité libérale)");
    EXPECT_FALSE(colourCell.empty());
    EXPECT_NE(colourCell, "2") << "the colour shows by its name";
    EXPECT_GT(swatchPixels, 100) << "a swatch of the category's colour";
    EXPECT_LT(otherRowSwatchPixels, 10) << "no swatch for a category without colour";
}

}  // namespace
