#pragma once
// The group in a main window of recording hosts: a group in memory with its
// euro, current while the test lives, and a window that notes the displays
// it is asked to select.

#include "app/mainwindow/ORVMainWindow.h"
#include "app/records/ORVProPrefs.h"
#include "framework/lists/CPHierarchicView.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include "framework/ui/CPViewToolbarView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class NotingWindow : public ORVMainWindow {
public:
    using ORVMainWindow::ORVMainWindow;
    void SelectDisplay(short displayID, bool force) override
    {
        selections.emplace_back(displayID, force);
        ORVMainWindow::SelectDisplay(displayID, force);
    }
    std::vector<std::pair<short, bool>> selections;
};

class GroupeWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        group = std::make_unique<MemoryGroup>(storage);
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        gContainer = &container;
        gUserPrefs = &group->AsUserDocument();
    }
    void TearDown() override
    {
        if (window) {
            window->SetUserPreferences(nullptr, false);
            delete window;
        }
        gUserPrefs = nullptr;
        group.reset();
        MainWindowFixture::TearDown();
    }
    void OpenWindow()
    {
        window = new NotingWindow(container, supervisor);
        window->SetUserPreferences(&group->AsUserDocument(), false);
    }
    void ShowGroup() { ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true)); }
    // The group rows of the displays column that are open, by id.
    std::vector<long> OpenSections()
    {
        std::vector<long> open;
        ORVMainWindowDisplayView& column = *window->GetDisplayView();
        for (long line = 1; line <= column.GetNbOfItems(); ++line) {
            CPHierarchicViewItem item;
            long level = 0;
            bool expanded = false;
            column.GetNthItem(line, &item, &level, &expanded, nullptr);
            if (level == 0 && !item.selectable && item.id != 0 && expanded)
                open.push_back(item.id);
        }
        return open;
    }
    bool HasRow(long id)
    {
        long ref = 0;
        long line = 0;
        return window->GetDisplayView()->FindItemByID(id, &ref, &line);
    }
    void SetShop(bool link, bool factures)
    {
        ORVUserSiteMarchandPrefs shop;
        group->GetPrefs(&shop);
        shop.divu = link;
        shop.divuFactures = factures;
        group->SetPrefs(shop);
    }

    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    NotingWindow* window = nullptr;
};

// The pane ids of a strip's controls in the order they were added, "|"
// before the right group's and "~" before the stretched one.
inline std::vector<std::string> StripIDs(CPViewToolbarView& strip)
{
    std::vector<std::string> ids;
    bool right = false;
    for (unsigned int n = 1; n <= strip.GetNbOfItems(); ++n) {
        CPViewToolbarViewItem item;
        strip.GetItem(n, &item);
        if (item.position == kORVViewToolbarRight && !right) {
            ids.push_back("|");
            right = true;
        }
        if (item.position == kORVViewToolbarStretched)
            ids.push_back("~");
        unsigned int id = 0;
        strip.GetSubPaneID(*item.control, &id);
        ids.push_back(std::to_string(id));
    }
    return ids;
}
