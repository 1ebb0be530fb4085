// Where a table view's host comes from: the host factory when it makes
// tables, else the separately installed table factory, else nowhere.

#include "framework/core/CPException.h"
#include "framework/lists/CPTableViewHost.h"
#include "framework/ui/CPView.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// A client without parts, bands or cells, enough for a host to be made from.
class EmptyTableClient : public CPTableViewClient {
public:
    CPHostView* TablePartView(CPTableViewPart) override { return nullptr; }
    void TableBandSizes(short* rowHeaderWidth, short* columnHeaderHeight) override
    {
        *rowHeaderWidth = 0;
        *columnHeaderHeight = 0;
    }
    void TableCellsExtent(std::int32_t* width, std::int32_t* height) override
    {
        *width = 0;
        *height = 0;
    }
    void TableResizeDragged(bool, int, double) override {}
};

class TableHostSeam : public ::testing::Test {
protected:
    // The destructor body runs before the members go, so both factories are replaced while hosts
    // still exists.
    ~TableHostSeam() override
    {
        CPSetTableViewHostFactory(mPreviousTables);
        CPSetHostFactory(mPreviousHosts);
    }

    CPRecordingHostFactory hosts;
    // Initialisers run in order of declaration: the recording hosts are in place and the table
    // factory is cleared before the pane is built.
    CPHostFactory* mPreviousHosts = CPSetHostFactory(&hosts);
    CPTableViewHostFactory* mPreviousTables = CPSetTableViewHostFactory(nullptr);
    CPView pane{nullptr, nullptr, 1, 0, 0, 200, 100, 0};
    EmptyTableClient client;
    const CPHostRect frame{0, 0, 200, 100};
};

TEST_F(TableHostSeam, WithoutATableFactoryTheScreenHasNoTables)
{
    // With no table factory, and no tables from the host factory, the call throws instead of
    // returning null.
    EXPECT_THROW(CPMakeTableViewHost(pane, client, frame), CPException);
}

TEST_F(TableHostSeam, TheRecordingTableFactoryServesTheRecordingHosts)
{
    CPRecordingTableViewHostFactory tables;
    CPSetTableViewHostFactory(&tables);
    // The temporary returned lives to the end of the full expression, long enough for the cast.
    EXPECT_NE(dynamic_cast<CPRecordingTableViewHost*>(CPMakeTableViewHost(pane, client, frame).get()), nullptr);
}

}  // namespace
