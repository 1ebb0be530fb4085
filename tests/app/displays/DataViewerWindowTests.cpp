// The application's data viewer window: its remembered column layout and
// its detail command.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/application/ORVResourceSets.h"
#include "app/displays/ORVDataViewer.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Three lines of two columns; a third column once `thirdColumn` is set.
class Lines : public CPDataViewerDataProvider {
public:
    bool thirdColumn = false;
    unsigned short GetNbOfHeaders() override { return thirdColumn ? 3 : 2; }
    unsigned short GetNthHeader(unsigned short n) override { return n; }
    unsigned int GetNbOfLines() override { return 3; }
    bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min, short* max,
                   unsigned char* title, unsigned short* style, short* beforeId) override
    {
        *alwaysVisible = false;
        *visibleByDefault = true;
        *width = 100;
        *min = 20;
        *max = 300;
        title[0] = 1;
        title[1] = static_cast<unsigned char>('A' + id - 1);
        *style = 0;
        *beforeId = 0;
        return true;
    }
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override
    {
        const std::string cell = std::to_string(index) + ":" + std::to_string(column);
        text[0] = static_cast<unsigned char>(cell.size());
        cell.copy(reinterpret_cast<char*>(text + 1), cell.size());
        return text;
    }
};

class DetailViewer : public ORVDataViewer {
public:
    using ORVDataViewer::ORVDataViewer;
    void DoOpenDetail(unsigned int index) override { details.push_back(index); }
    std::vector<unsigned int> details;
};

class DataViewerWindow : public testing::Test {
protected:
    void SetUp() override { previousHosts = CPSetHostFactory(&hosts); }
    void TearDown() override
    {
        Close();
        CPSetHostFactory(previousHosts);
    }

    DetailViewer& Show()
    {
        Close();
        viewer = std::make_unique<DetailViewer>(supervisor, true, pageSetups, 1036, prefs, 1046, 10006);
        list = std::make_unique<CPDataViewerListView>(*viewer, nullptr, nullptr, 1, 0, 0, 600, 200, 0,
                                                      &viewer->GetListHeader());
        viewer->SetDataProvider(&lines, false);
        viewer->IDataViewer(nullptr);
        return *viewer;
    }
    void Close()
    {
        list.reset();
        viewer.reset();
    }
    // (id, visible, width) of each column, the font record left out.
    std::vector<std::string> Columns()
    {
        std::vector<std::string> out;
        CPListHeader& header = viewer->GetListHeader();
        for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
            CPListHeaderColumnID id = 0;
            bool visible = false;
            short width = 0;
            CPListHeaderStyle style = 0;
            header.GetColumn(position, &id, &visible, &width, &style);
            if (id != kCPListHeaderFontColumnID)
                out.push_back(std::to_string(id) + (visible ? " shown " : " hidden ") + std::to_string(width));
        }
        return out;
    }
    bool Enabled(unsigned long command)
    {
        bool enabled = false, checked = false;
        EXPECT_TRUE(viewer->GetCommandState(command, &enabled, &checked));
        return enabled;
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    CPPlateformWindowOwnerSupervisor supervisor;
    CPMemoryResourceStorage storage;
    ORVPageSetupSet pageSetups{storage};
    CPResourceSet prefs{storage, 'PREF', kCPVariableSize};
    Lines lines;
    std::unique_ptr<DetailViewer> viewer;
    std::unique_ptr<CPDataViewerListView> list;
};

TEST_F(DataViewerWindow, TheUsersColumnsComeBackAndANewColumnTakesItsDefaults)
{
    Show();
    CPListHeader& header = viewer->GetListHeader();
    header.ShowColumn(header.IdToColumn(1), false);
    header.ResizeColumn(header.IdToColumn(2), 150);
    Close();
    EXPECT_TRUE(prefs.ResourceExists(10006));

    lines.thirdColumn = true;
    Show();
    EXPECT_EQ(Columns(), (std::vector<std::string>{"1 hidden 100", "2 shown 150", "3 shown 100"}));
}

TEST_F(DataViewerWindow, OpenDetailTakesTheFirstHighlightedLine)
{
    Show();
    EXPECT_FALSE(Enabled(kORVDataOpenDetailCommand));
    EXPECT_FALSE(Enabled(kORVDataCopyToComptesCommand));

    CPArray_T<unsigned int> highlighted;
    highlighted.AddItem(3);
    highlighted.AddItem(2);
    viewer->SetUserSelection(highlighted);
    EXPECT_TRUE(Enabled(kORVDataOpenDetailCommand));
    EXPECT_FALSE(Enabled(kORVDataCopyToComptesCommand));
    EXPECT_TRUE(viewer->DoCommand(kORVDataOpenDetailCommand));
    EXPECT_EQ(viewer->details, (std::vector<unsigned int>{2}));
}

}  // namespace
