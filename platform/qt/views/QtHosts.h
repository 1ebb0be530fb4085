#pragma once
// The hosts of the panes that only show something or group sub-panes (for
// the sources and tests of platform/qt): a container, the page tabs, an
// editable text, a titled box and a tab view.

#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/QtHostView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QTabWidget;
class QTextEdit;

// Draws nothing of its own; while its pane has a cached image of its
// content, shows that image instead.
class QtContainerViewHost final : public QtPaneHost_T<CPContainerViewHost> {
public:
    QtContainerViewHost(CPPane& pane, const CPHostRect& frame);
};

// A plain view painted white.
class QtPageTabsViewHost final : public QtPaneHost_T<CPPaneHost> {
public:
    QtPageTabsViewHost(CPPane& pane, const CPHostRect& frame);
};

// An editable text, scrolling vertically, in the user's font at 14 points,
// black on the background colour. Texts are Mac Roman: a character Mac
// Roman lacks reads back as "?"; every other byte, zeros and non-breaking
// spaces included, comes back as it went in. Qt keeps paragraphs, not line
// ends: the text reads back with the line ends of the last text set (the
// first one found in it: CR, LF or CR LF), CR until a text sets one.
class QtTextViewHost final : public QtPaneHost_T<CPTextViewHost> {
public:
    QtTextViewHost(CPPane& pane, const CPHostRect& frame);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    void InsertText(const std::string& text) override;
    bool HasSelectedText() const override;
    void SetBackgroundColor(const RGBColor& color) override;
    // Through the system clipboard.
    void Cut() override;
    void Copy() override;
    void Clear() override;
    void Paste() override;
    void SelectAll() override;

    QTextEdit* TextEdit() const;

private:
    std::string mLineEnd = "\r";
};

// A group box: types 0 and 1 framed, 2 flat, other types Qt's default. Its
// content view fills the inside of the frame, below the title, and receives
// the sub-panes. An empty title shows none; a later title shows again.
class QtBoxViewHost final : public QtPaneHost_T<CPBoxViewHost> {
public:
    QtBoxViewHost(CPPane& pane, const CPHostRect& frame, int type);

    CPHostView& ContentView() override { return mContent; }
    void SetTitle(const std::string& title) override;
    void SetFontSize(int size) override;

    QGroupBox* Box() const;

private:
    void PlaceContent();

    QtHostView mContent;
};

// Tabs identified by ids, 1-based positions; each tab's page is a view of
// the content area that receives the tab's sub-panes. Each time another tab
// comes to the front, whatever brought it, `selectionChanged` runs once.
class QtTabViewHost final : public QtPaneHost_T<CPTabViewHost> {
public:
    QtTabViewHost(CPPane& pane, const CPHostRect& frame, std::function<void()> selectionChanged);

    CPHostRect ContentRect() const override;
    void AddTabItem(const std::string& label, int id) override;
    bool InsertTabItem(const std::string& label, int id, int beforeId) override;
    bool RemoveTabItemWithID(int id) override;
    void SetTabItemTitle(const std::string& title, int id) override;
    CPHostView* TabItemViewWithID(int id) override;
    void SelectTabItemWithID(int id) override;
    int NbOfTabItems() const override;
    int NthTabItemID(int n) const override;
    int TabItemIndexWithID(int id) const override;
    int SelectedTabItemID() const override;

    QTabWidget* TabWidget() const;

private:
    struct Item {
        int id;
        std::unique_ptr<QtHostView> view;
    };

    // 0-based position in the tab widget, -1 when absent.
    int Position(int id) const;
    int IdAt(int position) const;
    void Insert(int position, const std::string& label, int id);
    void CurrentChanged();
    void FitPages();

    std::function<void()> mSelectionChanged;
    std::vector<Item> mItems;
    int mFrontId = 0;
};
