// The data viewer window in the program on the offscreen platform: the
// sample group, opened from the main window's documents column, shows its
// categories in a data viewer window of its own, whose grab holds the
// column titles and the lines; a click on the name column's title sorts
// the lines by name, a second one the other way.
//
// No menu item or display of the program opens a group's list window yet:
// the test makes the categories window on the open sample group as such a
// command would.

#include "app/application/ORVContainer.h"
#include "app/application/ORVWindow.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserCategoriesListe.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPBridge.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/program/ExamplesRunSupport.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The number of different colours in that part of the image.
int DataViewerColours(const QImage& image, const QRect& rect)
{
    std::set<QRgb> seen;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            seen.insert(image.pixel(x, y));
    return static_cast<int>(seen.size());
}

class DataViewerInTheProgram : public ExamplesProgramTest {
protected:
    // The sample group, "Exemple" in the examples folder beside the
    // program, with four categories; closed again.
    void MakeSampleGroup()
    {
        CPFileSpec file(examples / "Exemple");
        ASSERT_TRUE(gContainer->ChangeUserPreferences(file, false, false));
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ORVUserCategoriesSet& set = group->GetCategories();
        unsigned char name[256];
        for (const char* categorie : {"Loyer", "Alimentation", "Salaire", "Voiture"}) {
            Categorie record;
            set.AddResource(set.GetUniqueID(), CPUtf8ToPString(categorie, name), record, nullptr);
        }
        gContainer->CloseUserPreferences(&gUserPrefs);
    }
};

TEST_F(DataViewerInTheProgram, TheSampleGroupsCategoriesShowInTheirWindowAndSortByName)
{
    std::vector<std::string> ascending, descending;
    int titleColours = 0, lineColours = 0;
    const int code = Run([&] {
        MakeSampleGroup();
        auto* window = dynamic_cast<ORVMainWindow*>(gFrontMainWindow);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        ORVUserListsAccess& access = ORVGetUserListsAccess(*group);

        auto editor = std::make_unique<ORVUserListeAllCategories>(access);
        unsigned char title[256] = {0};
        CPWindow* viewerWindow = ORVMakeWindow(access.GetWindowPos(), editor->GetWindowID(), *editor, 1, title, 14,
                                               nullptr);
        editor->SetWindow(viewerWindow);
        editor->KillWindowOnDelete(true);
        viewerWindow->SetPosition(Rect{60, 60, 360, 560});
        auto list = std::make_unique<ORVUserCategoriesListView>(access, *editor, viewerWindow, nullptr, 1, 0, 0, -1,
                                                                -1, 48, &editor->GetListHeader());
        editor->IDataViewer(nullptr);
        DeliverQueuedEvents();

        QtListTableView& table = *static_cast<QtListViewHost*>(list->GetCocoaController())->Table();
        CPListHeader& header = editor->GetListHeader();
        // The column that shows the names.
        CPListHeaderColumnID nameColumn = 0;
        for (unsigned int position = 1; position <= header.GetNbOfColumns() && nameColumn == 0; ++position) {
            for (int row = 0; row < table.model()->rowCount(); ++row) {
                unsigned char text[256] = {0};
                list->GetLineString(row + 1, header.ColumnToId(position), text);
                if (CPPStringToUtf8(text) == "Loyer")
                    nameColumn = header.ColumnToId(position);
            }
        }
        ASSERT_NE(nameColumn, 0) << "no column shows the names";
        // The names of the lines, in the order the table shows them.
        auto names = [&] {
            std::vector<std::string> out;
            for (int row = 0; row < table.model()->rowCount(); ++row) {
                unsigned char text[256] = {0};
                list->GetLineString(row + 1, nameColumn, text);
                out.push_back(CPPStringToUtf8(text));
            }
            return out;
        };
        header.SetSortColumn(nameColumn);
        DeliverQueuedEvents();
        ascending = names();
        header.SetSortColumn(nameColumn);
        DeliverQueuedEvents();
        descending = names();

        const QImage image = table.window()->grab().toImage();
        const QRect titles(table.horizontalHeader()->mapTo(table.window(), QPoint(0, 0)),
                           table.horizontalHeader()->size());
        const QRect lines(table.viewport()->mapTo(table.window(), QPoint(0, 0)),
                          QSize(table.viewport()->width(), table.rowHeight(0) * 4));
        titleColours = DataViewerColours(image, titles);
        lineColours = DataViewerColours(image, lines);

        list.reset();
        editor.reset();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty());
    // The group's own categories stand among those added, in the same order.
    std::vector<std::string> added;
    for (const std::string& name : ascending) {
        if (name == "Alimentation" || name == "Loyer" || name == "Salaire" || name == "Voiture")
            added.push_back(name);
    }
    EXPECT_EQ(added, (std::vector<std::string>{"Alimentation", "Loyer", "Salaire", "Voiture"}));
    EXPECT_EQ(descending, std::vector<std::string>(ascending.rbegin(), ascending.rend()));
    // Text was drawn in both parts of the window.
    EXPECT_GT(titleColours, 2);
    EXPECT_GT(lineColours, 2);
}

}  // namespace
