#pragma once
// The host of an outline (for the sources and tests of platform/qt): a tree
// view over a model of our own that keeps the whole tree. Entries are kept
// by ref (1, 2, ... in order of insertion, never handed out twice); the
// expanded states live in the tree view. Groups show their names upper-case;
// each row draws its icon (an application image named by the icon list)
// before the name.
//
// Clicks: a press selects as Qt does, and the pane hears of every change of
// the selected row; the second press of a double click on a selectable
// entry is reported as a double click; a press on a group that cannot be
// selected opens or closes it (once, also on its disclosure mark); a right
// click, or a Meta-click (which leaves the selection alone), is a context
// click with the point in the tree's coordinates. Keys go to the pane's
// HandleKeyDown first; the keys it leaves (and keys typing no character)
// are Qt's.

#include "framework/ui/CPOutlineTree.h"
#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/QtHostView.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeView>

#include <functional>
#include <string>
#include <vector>

class QtOutlineViewHost;

// The tree of entries, by ref; entry 0 is the top level.
class QtOutlineModel final : public QAbstractItemModel {
public:
    using Node = CPOutlineTree::Node;

    QtOutlineModel();

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void SetTitle(const QString& title);

    // Null for an unknown or deleted ref.
    const Node* Find(long ref) const;
    long RefOf(const QModelIndex& index) const;
    // The invalid index for ref 0 and for an unknown ref.
    QModelIndex IndexOf(long ref) const;
    // 0 when `groupRef` names no group.
    long Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry, int spaceHeight);
    bool Delete(long ref);
    bool Rename(long ref, const std::string& name);
    // Depth first, each entry before its children; `descend` says whether
    // to go into a group. `visit` answers false to stop.
    void Walk(long ref, const std::function<bool(long)>& descend, const std::function<bool(long)>& visit) const;
    const CPOutlineTree& Tree() const { return mTree; }
    // The text a row shows: a group's name upper-case.
    QString ShownName(long ref) const;

private:
    CPOutlineTree mTree;
    QString mTitle;
};

// Draws a row: the icon and the name, with the gaps of a source list.
class QtOutlineDelegate final : public QStyledItemDelegate {
public:
    QtOutlineDelegate(QtOutlineViewHost& host, QObject* parent) : QStyledItemDelegate(parent), mHost(&host) {}
    void Unbind() { mHost = nullptr; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

private:
    QtOutlineViewHost* mHost;
};

// Where a row's parts go within the cell rectangle `cell`: the icon (empty
// without one) and the rectangle left to the text. The icon is scaled down
// to `iconHeight` (the cell's height when 0) when taller, and sits about
// the middle of the row.
struct QtOutlineCellLayout {
    QRect icon;
    QRect text;
};
QtOutlineCellLayout QtLayOutOutlineCell(const QRect& cell, QSize imageSize, int iconHeight);

class QtOutlineTreeView final : public QTreeView {
public:
    QtOutlineTreeView();
    void Bind(QtOutlineViewHost* host) { mHost = CPGuardedHost<QtOutlineViewHost>(host); }

protected:
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Press(QMouseEvent* event, int clickCount);

    CPGuardedHost<QtOutlineViewHost> mHost;
};

class QtOutlineViewHost final : public QtPaneHost_T<CPOutlineViewHost> {
public:
    QtOutlineViewHost(CPPane& pane, CPOutlineViewClient& client, const CPHostRect& frame);
    ~QtOutlineViewHost() override;

    long Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry, int spaceHeight) override;
    bool Delete(long ref) override;
    bool Rename(long ref, const std::string& name) override;
    bool GetEntry(long ref, CPOutlineEntry* entry, bool* expanded, int* level) const override;
    long NumberOfRows() const override;
    long RefAtRow(long row) const override;
    long RowOfRef(long ref) const override;
    long NumberOfChildren(long groupRef) const override;
    long NthChild(long groupRef, long index) const override;
    long FindID(long long id) const override;
    long FindName(const std::string& name) const override;
    bool Expand(long ref, bool expand, bool all) override;
    bool IsExpanded(long ref) const override;
    void SelectRow(long row) override;
    long SelectedRow() const override;
    void ScrollRowToVisible(long row) override;
    void SetBackgroundColor(double red, double green, double blue, double alpha) override;
    void SetTransparentBackground() override;
    void SetRowHeight(short height) override;
    void SetIconHeight(short height) override { mIconHeight = height; }
    void SetHeaderTitle(const std::string& title, int alignment) override;
    void SetIconNames(std::vector<std::string> names) override;
    void SetTextSize(double size) override;

    // For the widgets and the tests.
    QtOutlineTreeView* Tree() const;
    QtOutlineModel& Model() const { return *mModel; }
    short RowHeight() const { return mRowHeight; }
    short IconHeight() const { return mIconHeight; }
    // The image of icon `number` (1-based); null for 0, beyond the list or
    // when the application has no image of that name.
    QImage IconImage(unsigned int number) const;

    // What the widgets report.
    void SelectionChanged();
    void DoubleClicked(long ref, short modifiers);
    void ContextClicked(long ref, Point where, short modifiers);
    bool KeyDown(unsigned char key, short modifiers);
    bool Help(long ref, QString* text);

private:
    // The rows shown, in order.
    std::vector<long> Rows() const;

    CPOutlineViewClient& mClient;
    QtOutlineModel* mModel;  // owned by the tree
    std::vector<QString> mIconNames;
    short mRowHeight = 17;
    short mIconHeight = 0;
};
