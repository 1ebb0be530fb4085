#pragma once
// The widgets of a line list's host (QtListViewHost.h): the table view,
// its column header, the model of empty rows and the delegate through
// which the list draws its cells. Each reaches its host through a guarded
// pointer and asks again after every call into the framework.

#include "framework/ui/CPPaneHost.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>

class QtListViewHost;

// Rows without data: the host says how many rows and columns there are and
// what the column titles show.
class QtListModel final : public QAbstractTableModel {
public:
    explicit QtListModel(QtListViewHost& host) : mHost(&host) {}
    // The host is going: titles answer nothing from now on.
    void Unbind() { mHost = nullptr; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The host changed its count of rows or columns, or the titles.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    void TitlesChanged();

private:
    QtListViewHost* mHost;
    int mRows = 0;
    int mColumns = 1;
};

class QtListCellDelegate final : public QStyledItemDelegate {
public:
    QtListCellDelegate(QtListViewHost& host, QObject* parent) : QStyledItemDelegate(parent), mHost(&host) {}
    void Unbind() { mHost = nullptr; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

private:
    QtListViewHost* mHost;
};

// The column titles: a right click (or a Meta-click) goes to the list
// header's LongClick for the column under the mouse.
class QtListHeaderView final : public QHeaderView {
public:
    QtListHeaderView();
    void Bind(QtListViewHost* host);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CPGuardedHost<QtListViewHost> mHost;
};

class QtListTableView final : public QTableView {
public:
    QtListTableView();
    void Bind(QtListViewHost* host);
    // Lays the rows out now rather than at the next turn of the event loop,
    // so that the scroll range is right at once.
    void UpdateLayoutNow() { updateGeometries(); }
    // Null once the host is gone.
    QtListViewHost* Host() const { return mHost.Get(); }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class QtListViewHost;
    // The platform's own handling of a press, for the host.
    void PlatformPress(QMouseEvent* event) { QTableView::mousePressEvent(event); }
    void PlatformRelease(QMouseEvent* event) { QTableView::mouseReleaseEvent(event); }
    void PlatformKey(QKeyEvent* event) { QTableView::keyPressEvent(event); }
    void DrawSeparators();
    // The row a drop at the point goes before.
    long DropRow(const QPoint& position) const;
    void SetDropAction(QDropEvent* event) const;

    CPGuardedHost<QtListViewHost> mHost;
    // A key that the list took as a shortcut, not to be handled again.
    int mKeyTaken = 0;
};
