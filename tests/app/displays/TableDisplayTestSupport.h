#pragma once
// What the table display tests share: a fixed table of three value lines
// ("Budget", "Réalisé", "Ecart") whose cell openings are noted, a module
// to hold a table view, and a main window with the sets a table view uses.

#include "app/application/ORVModule.h"
#include "app/application/ORVResourceSets.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPView.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/lists/TableTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FixedTable : public CPTable {
public:
    struct Opened {
        int first;
        int other;
        short line;
        bool flag;
        bool operator==(const Opened&) const = default;
    };

    // Row 1 in blue, the others in red.
    double GetNumData(int column, int row, short line, RGBColor* colour, unsigned char*, CPHJustif*) override
    {
        if (colour)
            *colour = row == 1 ? RGBColor{0, 0, 65535} : RGBColor{65535, 0, 0};
        return 100.0 * line + 10.0 * row + column;
    }
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor*) override
    {
        static const char* const names[] = {"Budget", "R\216alis\216", "Ecart"};  // Mac Roman
        SetPascal(name, 256, line >= 1 && line <= 3 ? names[line - 1] : "");
        return name;
    }
    std::unique_ptr<CPCellViewer> OpenCell(int first, int other, short line, bool flag) override
    {
        opened.push_back({first, other, line, flag});
        return makeViewer ? makeViewer() : std::make_unique<CPCellViewer>();
    }

    std::vector<Opened> opened;
    std::function<std::unique_ptr<CPCellViewer>()> makeViewer;
};

// Entries named "<prefix><index>" whose ids are their indices, so that a
// chart finds the selected lines again.
class IndexedHeader : public NamedHeader {
public:
    using NamedHeader::NamedHeader;
    int GetHeaderID(int index) override { return index >= 1 && index <= count ? index : 0; }
    int GetHeaderIndex(int id) override { return id >= 1 && id <= count ? id : 0; }
};

// The twelve months, in French (Mac Roman).
class MonthsHeader : public IndexedHeader {
public:
    MonthsHeader(CPTable& table, bool first) : IndexedHeader(table, first, 12, 'M') {}
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* colour) override
    {
        static const char* const months[] = {"Janvier", "F\x8E" "vrier", "Mars",      "Avril",   "Mai",      "Juin",
                                             "Juillet", "Ao\x9E" "t",    "Septembre", "Octobre", "Novembre", "D\x8E" "cembre"};
        if (index < 1 || index > 12)
            return IndexedHeader::GetHeaderName(index, name, face, colour);
        SetPascal(name, 256, months[index - 1]);
        return name;
    }
};

class TableModule : public ORVModule {
public:
    using ORVModule::ORVModule;
    unsigned int GetModuleType() const override { return 'eTab'; }
};

// The items of a menu as the recording host holds them (Mac Roman), "-" for
// a separator.
inline std::vector<std::string> MenuTitles(CPMenu& menu)
{
    std::vector<std::string> items;
    for (const auto& item : static_cast<CPRecordingPlatformMenu*>(menu.GetCocoaMenu())->items)
        items.push_back(item.separator ? "-" : item.title);
    return items;
}

class TableDisplayFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gContainer = &container;
        RecordDisplays(1, 2);
        window = Open();
        module = std::make_unique<TableModule>(supervisor, nullptr, 3000, positions, pageSetups);
        module->IModule(window->GetWindow());
    }
    void TearDown() override
    {
        module.reset();
        delete window;
        MainWindowFixture::TearDown();
    }

    // A pane of `width` x `height` in the window, for a chart or a table.
    CPContainerView* Pane(long width, long height)
    {
        panes.push_back(std::make_unique<CPContainerView>(window->GetWindow(), nullptr, 90, 0, 0, width, height, 0));
        return panes.back().get();
    }

    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};
    ORVPageSetupSet pageSetups{storage};
    ORVTablePrefsSet tablePrefs{storage};
    FixedTable table;
    MonthsHeader columns{table, true};
    IndexedHeader rows{table, false, 2, 'C'};
    CPTableTopLeft corner{table};
    ORVMainWindow* window = nullptr;
    std::unique_ptr<TableModule> module;
    std::vector<std::unique_ptr<CPContainerView>> panes;
};
