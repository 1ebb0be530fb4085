// An account's reference-list windows in the program on the offscreen
// platform: the sample account's payment modes shown in their own data
// viewer window, whose grab holds the order column, the default columns
// and the swatch of a mode's colour.
//
// No display or menu of the program opens an account's list window yet:
// the test makes the modes window on the open sample account as such a
// command would.

#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/settings/ORVCompteListViews.h"
#include "app/account/settings/ORVCompteListes.h"
#include "app/application/ORVWindow.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "framework/core/CPBridge.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/ListWindowSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class AccountReferenceLists : public SampleAccountProgramTest {};

TEST_F(AccountReferenceLists, TheSampleAccountsPaymentModesShowInTheirWindowWithAColourSwatch)
{
    std::vector<std::string> titles;
    std::vector<std::string> names;
    std::string colourCell;
    std::string kindCell;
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

        // Four modes after the sample's own, the second in the group's
        // colour 2.
        RGBColor colour{};
        ASSERT_TRUE(group->GetColor(2, &colour, nullptr));
        CPResourceSet& modes = compte.GetModes();
        const short before = modes.GetResourcesCount();
        unsigned char name[256];
        int k = 0;
        for (const char* text : {"Carte bleue", "Cheque", "Prelevement", "Virement"}) {
            Mode mode;
            mode.type = static_cast<TypeOfMode>(k == 1 ? kModeCheque : kModeAutres);
            mode.colorID = static_cast<CPResID>(k == 0 ? 2 : 0);
            modes.AddResource(modes.GetUniqueID(), CPUtf8ToPString(text, name), &mode, sizeof mode, nullptr);
            ++k;
        }

        auto list = std::make_unique<ORVCompteModesListe>(compte);
        CPWindow* viewerWindow = MakeCompteListWindow(compte, *list);
        auto view = std::make_unique<ORVCompteModesListView>(*group, compte, *list, viewerWindow, nullptr, 1, 0, 0, -1,
                                                             -1, 48, &list->GetListHeader());
        list->IDataViewer(nullptr);
        DeliverQueuedEvents();

        QtListTableView& table = *static_cast<QtListViewHost*>(view->GetCocoaController())->Table();
        titles = VisibleColumnTitles(table);
        for (int row = 0; row < table.model()->rowCount(); ++row) {
            unsigned char text[256] = {0};
            view->GetLineString(row + 1, 1, text);
            names.push_back(CPPStringToUtf8(text));
        }
        unsigned char text[256] = {0};
        view->GetLineString(before + 1, 16, text);
        colourCell = CPPStringToUtf8(text);
        view->GetLineString(before + 2, 2, text);
        kindCell = CPPStringToUtf8(text);

        const QImage image = table.window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_payment_modes.png")));
        // The colour column's cells of the coloured mode and of the next.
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
    EXPECT_EQ(titles, (std::vector<std::string>{"Tri", "Nom", "Type", "Débit", "Crédit", "Couleur"}));
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
              (std::vector<std::string>{"Carte bleue", "Cheque", "Prelevement", "Virement"}));
    EXPECT_EQ(kindCell, "Chèque");
    EXPECT_FALSE(colourCell.empty());
    EXPECT_NE(colourCell, "2") << "the colour shows by its name";
    EXPECT_GT(swatchPixels, 100) << "a swatch of the mode's colour";
    EXPECT_LT(otherRowSwatchPixels, 10) << "no swatch for a mode without colour";
}

}  // namespace
