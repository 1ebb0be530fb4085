// A data viewer's list on a real table: text and text files dropped from
// elsewhere are pasted through its provider, and its highlighted lines
// leave as plain text.
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "tests/framework/core/StringTestSupport.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Property indexes count from 1: index 1 is named "Nom", and any other index gets "Saison".
class TwoColumns : public CPDataStructure {
public:
    TwoColumns() : CPDataStructure(2) {}
    unsigned char* GetPropertyName(short index, unsigned char* name) const override
    {
        return SetPascal(name, 256, index == 1 ? "Nom" : "Saison");
    }
};

// Keeps its records as rows of Mac Roman fields; imports read every line
// after the names line.
class RowsProvider : public CPDataViewerStructureProvider {
public:
    explicit RowsProvider(CPDataStructure& structure) : CPDataViewerStructureProvider(structure) {}
    std::vector<std::vector<std::string>> rows;

    unsigned int GetNbOfLines() override { return static_cast<unsigned int>(rows.size()); }
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override
    {
        // Lines and columns both count from 1, hence the two subtractions. at() checks the range:
        // an index of 0 wraps to a huge unsigned number and throws instead of reading outside the
        // rows.
        const std::string& field = rows.at(index - 1).at(column - 1);
        // Pascal form: the length byte comes first and no zero ends the text, so "Hiver" gives 5
        // and then its five letters. A field must therefore fit in 255 bytes.
        text[0] = static_cast<unsigned char>(field.size());
        std::copy(field.begin(), field.end(), text + 1);
        return text;
    }
    bool CanPasteData() override { return true; }
    using CPDataViewerStructureProvider::ExportToStream;
    using CPDataViewerStructureProvider::ImportFromStream;
    void ImportFromStream(CPStream& stream, unsigned int type, CPImExStructure&) override
    {
        // A failed ASSERT returns from this method only, so a wrong data type leaves `imported` as
        // it was and the test goes on to its own checks.
        ASSERT_EQ(type, kCPTextDataType);
        CPTabCrStream text(&stream, true);
        text.SetMarker(0, kCPFromStart);
        const unsigned int records = text.GetNbOfRecords(false);
        // Record 1 is taken for the names line. The texts dropped in the tests have none, yet
        // their first line is expected among the imports, so the drop has to put a names line
        // ahead of them.
        text.GoToRecord(2);
        for (unsigned int r = 2; r <= records; ++r) {
            std::vector<std::string> row;
            bool endOfRecord = false;
            unsigned char field[256];
            while (!endOfRecord) {
                // Two signs end a row: `endOfRecord` after the last field of a line, and a true
                // return at the end of the text. The second leaves the loop by its break, and the
                // row is still kept below.
                const bool end = text.ReadField(field, &endOfRecord);
                row.emplace_back(reinterpret_cast<const char*>(field + 1), field[0]);
                if (end) {
                    // A last line without its CR reads one empty field more.
                    if (row.size() > 1 && row.back().empty())
                        row.pop_back();
                    break;
                }
            }
            imported.push_back(row);
        }
    }
    // `lines` holds line numbers counted from 1, as GetNthLine wants them. The flag of WriteField
    // closes the record after the second field, which gives "Gaz", a tab, the season and a CR. No
    // names line is written.
    void ExportToStream(CPArray_T<unsigned int>& lines, unsigned int, CPImExStructure&, CPStream& stream) override
    {
        CPTabCrStream text(&stream, true);
        unsigned char field[256];
        for (unsigned int k = 1; k <= lines.GetNumItems(); ++k) {
            unsigned int index = 0;
            lines.GetArrayItem(k, &index);
            text.WriteField(GetNthLine(index, 1, field), false);
            text.WriteField(GetNthLine(index, 2, field), true);
        }
    }
    std::vector<std::vector<std::string>> imported;
};

class Supervisor : public CPPlateformWindowOwnerSupervisor {};

// A drop from outside the list offering both copy and move, as a file
// manager does; `action` gets what the list answered.
bool SendDrop(QWidget* viewport, const QMimeData& data, Qt::DropAction* action = nullptr)
{
    const QPoint where(30, 10);
    // The drop below is sent whatever the enter event was answered, so a refusal has to come from
    // the handling of the drop itself.
    QDragEnterEvent enter(where, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(where, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starting from refused means that a true result can only come from the receiver accepting the
    // event.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(viewport, &drop);
    if (action)
        *action = drop.dropAction();
    return drop.isAccepted();
}

class QtListViewDragTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, so the factory is installed before the
    // window, the viewer and the list exist. Only the address of `hosts` is used here, as that
    // member is built later.
    QtListViewDragTest() : mPrevious(CPSetHostFactory(&hosts))
    {
        window.Widget()->show();
        // The fields are Mac Roman: 0x83 and 0x8E are the capital and the small e acute of "Été".
        provider.rows = {{"Eau", "Hiver"}, {"Gaz", "\x83t\x8E"}};
        list = std::make_unique<CPDataViewerListView>(viewer, &window, nullptr, 1, 0, 0, 300, 200, 0,
                                                      &viewer.GetListHeader());
        viewer.SetDataProvider(&provider, false);
        viewer.IDataViewer(nullptr);
        QCoreApplication::processEvents();
    }
    ~QtListViewDragTest() override
    {
        // The provider is detached and the list destroyed while the test's factory is still
        // installed. The released widgets are deleted last, once nothing here uses them.
        viewer.SetDataProvider(nullptr, false);
        list.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }
    // The cast is unchecked. It holds because the list was created while QtHostFactory was the
    // installed factory.
    QtListViewHost& Host() { return *static_cast<QtListViewHost*>(list->GetCocoaController()); }
    QWidget* Viewport() { return Host().Table()->viewport(); }

private:
    // The comma expression is there for its call; the bool only gives it a place among the
    // members. It has to stay first, since no widget may be created before the QApplication.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    QtTestWindow window;
    Supervisor supervisor;
    TwoColumns structure;
    RowsProvider provider{structure};
    CPDataViewer viewer{supervisor};
    std::unique_ptr<CPDataViewerListView> list;
};

TEST_F(QtListViewDragTest, DroppedUtf8TextImportsOneRecord)
{
    QMimeData data;
    // The bytes C3 89 and C3 A9 are UTF-8 and must reach the provider as the single Mac Roman
    // bytes 0x83 and 0x8E.
    data.setText(QString::fromUtf8("Loyer\t\xC3\x89t\xC3\xA9"));
    EXPECT_TRUE(SendDrop(Viewport(), data));
    EXPECT_EQ(provider.imported, (std::vector<std::vector<std::string>>{{"Loyer", "\x83t\x8E"}}));
}

TEST_F(QtListViewDragTest, DroppedTextFileImportsItsLinesAndOtherFilesAreRefused)
{
    const auto folder = std::filesystem::temp_directory_path() / ("orv-drag-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Binary mode keeps the CRs and the Mac Roman bytes unchanged. The temporary stream closes at
    // the end of the statement, so the file is complete before it is dropped.
    std::ofstream(folder / "charges.txt", std::ios::binary) << "Loyer\tHiver\rTaxe\t\x83t\x8E\r";
    // The length is given because the literal contains zero bytes: without it the string would
    // stop after the first 8 of its 16 bytes.
    const std::string png8("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    std::ofstream(folder / "image.png", std::ios::binary) << png8;
    QMimeData png;
    png.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "image.png").string()))});
    EXPECT_FALSE(SendDrop(Viewport(), png));
    EXPECT_TRUE(provider.imported.empty());
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(QString::fromStdString((folder / "charges.txt").string()))});
    Qt::DropAction action = Qt::IgnoreAction;
    EXPECT_TRUE(SendDrop(Viewport(), text, &action));
    EXPECT_EQ(provider.imported.size(), 2u);
    // Copied, never moved: the file manager must keep its file.
    EXPECT_EQ(action, Qt::CopyAction);
    std::filesystem::remove_all(folder);
}

TEST_F(QtListViewDragTest, DraggedLinesCarryUtf8Text)
{
    list->SelectLine(1, true);
    const std::unique_ptr<QMimeData> data = Host().DragData({1});
    EXPECT_EQ(data->text().toStdString(), "Gaz\t\xC3\x89t\xC3\xA9\r");
}

}  // namespace
