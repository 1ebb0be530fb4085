#pragma once
// The invoices module in a window of its own, titled "<group> (Factures)":
// a toolbar with the quick-search field, a 34-pixel header strip over the
// list of documents with its corner button, and the 16-pixel status line
// under it; while it is in front the menu bar holds "Factures" and the
// invoices' "Édition". The program shows the
// group's invoices this way until a main window's display hosts them. One
// window per group: the module is the group's own while it lives, and the
// window's closing, or the group's, deletes it.

#include <memory>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesMenus.h"

class ORVUserFacturesBottomView;
class ORVUserFacturesDisplayView;
class ORVUserFacturesTopView;
class ORVUserFacturesView;

class ORVUserFacturesWindow : public ORVUserFactures {
public:
    // Brings the group's invoices window to the front, or opens it. Null
    // when the group's invoices module is shown elsewhere.
    static ORVUserFacturesWindow* Show(ORVUserPreferences& group);

    // The views go before the module.
    ~ORVUserFacturesWindow() override;

    // The module's own window, made by the base, then its toolbar and the
    // views on it.
    void IModule(CPWindow* window) override;
    void InstallMenus() override;
    void CleanUpMenus() override;

    ORVUserFacturesView* GetFacturesView() const { return mList.get(); }
    ORVUserFacturesBottomView* GetStatusView() const { return mBottom.get(); }

private:
    explicit ORVUserFacturesWindow(ORVUserPreferences& group);
    void MakeToolbar(CPWindow& window);
    void MakeViews(CPWindow& window);

    std::unique_ptr<ORVUserFacturesTopView> mTop;
    std::unique_ptr<ORVUserFacturesView> mList;
    std::unique_ptr<ORVUserFacturesDisplayView> mCorner;
    std::unique_ptr<ORVUserFacturesBottomView> mBottom;
    ORVUserFacturesMenus mMenus;
};
