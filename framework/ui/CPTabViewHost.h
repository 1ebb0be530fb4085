#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Tabs identified by ids; positions are 1-based.
class CPTabViewHost : public CPPaneHost {
public:
    // The area of the tabs' contents, in the tab view.
    virtual CPHostRect ContentRect() const = 0;
    // Labels are Mac Roman. Each tab has a view of the content area.
    virtual void AddTabItem(const std::string& label, int id) = 0;
    // False, nothing inserted, when no tab has the id `beforeId`.
    virtual bool InsertTabItem(const std::string& label, int id, int beforeId) = 0;
    virtual bool RemoveTabItemWithID(int id) = 0;
    virtual void SetTabItemTitle(const std::string& title, int id) = 0;
    virtual CPHostView* TabItemViewWithID(int id) = 0;
    virtual void SelectTabItemWithID(int id) = 0;
    virtual int NbOfTabItems() const = 0;
    // 0 when there is no such tab, no tab with that id, or none selected.
    virtual int NthTabItemID(int n) const = 0;
    virtual int TabItemIndexWithID(int id) const = 0;
    virtual int SelectedTabItemID() const = 0;
};
