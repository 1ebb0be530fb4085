// The group's list editors on the Qt list: their lines and columns reach the
// table, follow the group's set, and paint.

#include "app/group/lists/ORVUserCategoriesListe.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/resources/strings/ORVStrings.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/app/group/lists/ListsTestGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <memory>
#include <string>

namespace {

// The group, the editor and the list live side by side here: tests fill the group's categories,
// OpenReceipts builds the editor and its list on them, and the Qt table is then read as a user
// would see it. Table and the list are usable only after OpenReceipts has run.
class UserListsOnQt : public ::testing::Test {
protected:
    // The Qt factory is set while mPrevious is initialised, so it is already in place when the
    // later members, the window among them, are built.
    UserListsOnQt() : mPrevious(CPSetHostFactory(&hosts)) { window.Widget()->show(); }
    ~UserListsOnQt() override
    {
        // The list holds a reference to the editor and a pointer to its header, so it goes first.
        // Both go while the Qt factory is still set, and the released widgets are deleted while
        // mApplication still lives.
        list.reset();
        editor.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    void AddCategorie(const std::string& name, TypeOfCategorie type)
    {
        Categorie categorie;
        categorie.type = type;
        ORVUserCategoriesSet& set = group.GetCategories();
        set.AddResource(set.GetUniqueID(), liststest::P(name).data(), categorie, nullptr);
    }
    void OpenReceipts()
    {
        editor = std::make_unique<ORVUserListeRecettes>(group);
        list = std::make_unique<ORVUserCategoriesListView>(group, *editor, &window, nullptr, 1, 0, 0, 300, 200, 0,
                                                           &editor->GetListHeader());
        editor->IDataViewer(nullptr);
        QCoreApplication::processEvents();
    }
    QtListTableView& Table() { return *static_cast<QtListViewHost*>(list->GetCocoaController())->Table(); }

private:
    ScopedQtApplication mApplication;
    // A member only for its constructor's effect: the string table is installed after the
    // application exists and before the group and the editors are made.
    struct StringLists {
        StringLists() { ORVInstallApplicationStringTable(); }
    } mStringLists;
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    QtTestWindow window;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    liststest::ListsGroup group;
    std::unique_ptr<ORVUserDataViewer> editor;
    std::unique_ptr<CPDataViewerListView> list;
};

TEST_F(UserListsOnQt, TheReceiptsWindowShowsItsLinesAndColumnsAndFollowsTheSet)
{
    AddCategorie("Loyer", kCategorieDepense);
    AddCategorie("Salaire", kCategorieRecette);
    OpenReceipts();
    EXPECT_EQ(Table().model()->rowCount(), 1);

    // The table's first column is the header's first one (the font record
    // set aside), with its title.
    CPListHeader& header = editor->GetListHeader();
    // Header columns count from 1 and table columns from 0. With the font record at position 1,
    // first becomes 2, yet its title is compared with table column 0.
    unsigned int first = 1;
    if (header.ColumnToId(first) == kCPListHeaderFontColumnID)
        ++first;
    unsigned char title[256] = {0};
    bool always = false, visible = false;
    short width = 0, min = 0, max = 0, before = 0;
    unsigned short style = 0;
    ASSERT_TRUE(editor->GetHeader(static_cast<unsigned short>(header.ColumnToId(first)), &always, &visible, &width,
                                  &min, &max, title, &style, &before));
    EXPECT_EQ(Table().model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().toStdString(),
              liststest::Text(title));

    // A receipt added to the group's set appears; an expense does not.
    AddCategorie("Prime", kCategorieRecette);
    // The set now holds four categories, two of them receipts, hence two rows.
    AddCategorie("EDF", kCategorieDepense);
    QCoreApplication::processEvents();
    EXPECT_EQ(Table().model()->rowCount(), 2);

    // The lines paint on the Qt host.
    const QImage image = Table().viewport()->grab().toImage();
    EXPECT_FALSE(image.isNull());
}

}  // namespace
