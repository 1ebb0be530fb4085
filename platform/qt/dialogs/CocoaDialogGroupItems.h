#pragma once
// Progress bars, tab views and their pages, boxes and user items of a described dialog on Qt widgets; the rules
// every item follows are in platform/qt/dialogs/QtDialogItems.h.

#include "platform/qt/dialogs/CocoaDialogItem.h"

#include <memory>
#include <string>
#include <vector>

// From 0 to the maximum given; the value is the bar's.
class CocoaDialogProgressBar final : public CocoaDialogItem {
public:
    CocoaDialogProgressBar(CPDialogHost* controller, int index, int type, long max, CPDialogContainer& container,
                           const Rect& position);
    QProgressBar* ProgressIndicator() const;
    void SetValue(long value) override;
    long GetValue() const override;
};

// Tabs carry the item number of their tab item; every change of the front
// tab that the user makes is reported, none that the program makes.
class CocoaDialogTabView final : public CocoaDialogItem {
public:
    CocoaDialogTabView(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                       const Rect& position);
    QTabWidget* TabView() const;
    // Appends `page` as a tab titled `title` identified by `tabItem`.
    void AddPage(QWidget* page, const std::string& title, int tabItem);

    int TabCount() const override;
    void RemoveTab(int tab) override;
    void SetTabLabel(int tab, const std::string& label) override;
    std::string TabLabel(int tab) const override;
    void SelectTab(int tab) override;
    int SelectedTab() const override;

private:
    // Set while the program changes the tabs: nothing is reported.
    bool mProgramChange = false;
};

// A tab page: no view of its own, so no rectangle.
class CocoaDialogTabItem final : public CocoaDialogItem {
public:
    // Appends `page` to the tab view registered under `tabIndex`; with none
    // the page stays out of sight, logged.
    CocoaDialogTabItem(CPDialogHost* controller, int index, int type, int tabIndex, QtDialogContainer& page,
                       const std::string& title);
    // The page it stands for.
    QWidget* Page() const { return mPage.data(); }

    Rect GetRect() const override { return Rect{0, 0, 0, 0}; }
    void SetRect(const Rect&) override {}
    void Show() override {}
    void Hide() override {}
    bool IsHidden() const override { return false; }
    void Refresh() override {}

private:
    QPointer<QWidget> mPage;
};

// A titleless group box; the loader installs its contents view.
class CocoaDialogBox final : public CocoaDialogItem {
public:
    CocoaDialogBox(CPDialogHost* controller, int index, int type, CPDialogContainer& container, const Rect& position);
    QGroupBox* Box() const;
    // `content` fills the inside of the frame from now on.
    void InstallContent(QtDialogContainer& content);
};

// Drawn by the item's wrapper through a drawing environment over the whole
// view, (0, 0, height, width).
class CocoaDialogUserItem final : public CocoaDialogItem {
public:
    CocoaDialogUserItem(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                        const Rect& position);
    QWidget* CustomView() const { return View(); }
    // Called by the view at each paint.
    void Draw(QWidget& view);
};

// The list item (CocoaDialogList) has a header of its own:
// platform/qt/dialogs/CocoaDialogList.h.
