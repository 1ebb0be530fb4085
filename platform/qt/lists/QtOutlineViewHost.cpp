/*
 * Shows a tree of named entries in a Qt tree view and reports clicks, keys and selection changes
 * to a client and a pane. Calls on the host go to the model, which announces each insertion or
 * removal to Qt around the change in its CPOutlineTree; the delegate then draws the rows from the
 * same nodes. A model index carries an entry's ref as its internal id, so refs outlast changes of
 * position while row numbers do not. Input takes the other way, from the view through the host to
 * the pane or client, which may change the tree or drop the host before the call returns.
 */
#include "platform/qt/lists/QtOutlineViewHost.h"

#include "framework/ui/CPPane.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "framework/ui/CPDroppingErrors.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/bridge/QtKeys.h"

#include "system/SystemFeedback.h"

#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionHeader>
#include <QtWidgets/QToolTip>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Saturates instead of wrapping: 40000 becomes 32767, where a plain cast would give -25536.
short Clamp16(int value)
{
    return static_cast<short>(std::clamp(value, SHRT_MIN, SHRT_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------
// The model

QtOutlineModel::QtOutlineModel() = default;

const QtOutlineModel::Node* QtOutlineModel::Find(long ref) const
{
    return mTree.Find(ref);
}

long QtOutlineModel::RefOf(const QModelIndex& index) const
{
    // The invalid index stands for the top level and gives ref 0. The id is a number and not a
    // node pointer, so an index kept past a deletion leads to a failed lookup, not to freed
    // memory.
    return index.isValid() ? static_cast<long>(index.internalId()) : 0;
}

QModelIndex QtOutlineModel::IndexOf(long ref) const
{
    // The row is worked out anew at each call, because inserting or deleting a sibling shifts it.
    // Make an index when it is needed and keep the ref, not the index.
    const int row = mTree.RowAmongSiblings(ref);
    return row < 0 ? QModelIndex() : createIndex(row, 0, static_cast<quintptr>(ref));
}

QModelIndex QtOutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    // An invalid parent gives ref 0, whose node holds the top-level entries, so the top level
    // needs no case of its own.
    const Node* group = Find(RefOf(parent));
    if (!group || column != 0 || row < 0 || row >= static_cast<int>(group->children.size()))
        return {};
    return createIndex(row, 0, static_cast<quintptr>(group->children[static_cast<std::size_t>(row)]));
}

QModelIndex QtOutlineModel::parent(const QModelIndex& child) const
{
    const Node* node = Find(RefOf(child));
    // The parent of a top-level entry is ref 0, for which IndexOf gives the invalid index; Qt
    // takes that as "no parent".
    return node ? IndexOf(node->parent) : QModelIndex();
}

int QtOutlineModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention children hang below column 0 alone.
    if (parent.column() > 0)
        return 0;
    const Node* node = Find(RefOf(parent));
    return node ? static_cast<int>(node->children.size()) : 0;
}

int QtOutlineModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool QtOutlineModel::hasChildren(const QModelIndex& parent) const
{
    // A group shows its disclosure mark even while empty.
    const Node* node = Find(RefOf(parent));
    return node && node->kind == CPOutlineKind::group;
}

QString QtOutlineModel::ShownName(long ref) const
{
    const Node* node = Find(ref);
    if (!node)
        return {};
    const QString name = CPQtStringFromMacRoman(node->entry.name);
    // Upper-casing is for show only. The stored name keeps its case, and that is what FindName
    // compares and GetEntry returns.
    return node->kind == CPOutlineKind::group ? name.toUpper() : name;
}

QVariant QtOutlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return mTitle;
    return {};
}

void QtOutlineModel::SetTitle(const QString& title)
{
    mTitle = title;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

QVariant QtOutlineModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole)
        return ShownName(RefOf(index));
    // Icon, row height and colors have no role here: the delegate takes them from the node, the
    // host and the style option.
    return {};
}

Qt::ItemFlags QtOutlineModel::flags(const QModelIndex& index) const
{
    const Node* node = Find(RefOf(index));
    if (!node)
        return Qt::NoItemFlags;
    // A space stays unselectable even when its entry says otherwise. A group may be selectable or
    // not, and Press treats the two kinds differently.
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (node->entry.selectable && node->kind != CPOutlineKind::space)
        flags |= Qt::ItemIsSelectable;
    if (node->kind != CPOutlineKind::group)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

long QtOutlineModel::Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry, int spaceHeight)
{
    // The row has to be known before the tree changes, since beginInsertRows must name the place
    // the entry is about to take. A negative row means the group cannot take it; leaving here
    // keeps Qt from hearing of an insertion that never happens.
    const int row = mTree.InsertionRow(groupRef, index);
    if (row < 0)
        return 0;
    beginInsertRows(IndexOf(groupRef), row, row);
    const long ref = mTree.Insert(groupRef, index, kind, entry, spaceHeight);
    endInsertRows();
    return ref;
}

bool QtOutlineModel::Delete(long ref)
{
    // Ref 0 is found in the tree too, but it is the top level and no entry, so it is turned away
    // by itself.
    if (ref == 0 || !Find(ref))
        return false;
    const QModelIndex at = IndexOf(ref);
    // Parent and row are read while the node still exists. Only the entry's own row is announced,
    // as Qt drops whatever lies below a removed row with it. The view may move its selection
    // during this call, so the client can hear of a new selection while the old entry is still in
    // the tree.
    beginRemoveRows(IndexOf(Find(ref)->parent), at.row(), at.row());
    mTree.Delete(ref);
    endRemoveRows();
    return true;
}

bool QtOutlineModel::Rename(long ref, const std::string& name)
{
    if (!mTree.Rename(ref, name))
        return false;
    const QModelIndex at = IndexOf(ref);
    // The index is the same before and after, as a new name does not move the entry; the signal
    // makes the view redraw the row.
    emit dataChanged(at, at);
    return true;
}

void QtOutlineModel::Walk(long ref, const std::function<bool(long)>& descend,
                          const std::function<bool(long)>& visit) const
{
    mTree.Walk(ref, descend, visit);
}

// ---------------------------------------------------------------------------
// Drawing

QtOutlineCellLayout QtLayOutOutlineCell(const QRect& cell, QSize imageSize, int iconHeight)
{
    QtOutlineCellLayout layout;
    QRect rest = cell;
    // A null image has an empty size, so an entry without an icon, or with an unknown one, takes
    // this way.
    if (imageSize.isEmpty()) {
        // The text starts 3 points in and one point lower.
        rest.setLeft(rest.left() + 3);
        // setLeft and setTop move one edge and keep the opposite one, so the rectangle shrinks: a
        // cell 17 high leaves 16 for the text.
        rest.setTop(rest.top() + 1);
        layout.text = rest;
        return layout;
    }
    // Icons are scaled down, never up. With an icon height of 16, an image of 48 by 32 becomes 24
    // by 16, while one of 12 by 12 stays as it is. The test for a height above 0 below keeps a
    // cell without height from shrinking the icon to nothing.
    const int height = iconHeight > 0 ? iconHeight : cell.height();
    QSize size = imageSize;
    if (size.height() > height && height > 0)
        size = QSize(static_cast<int>(std::lround(double(size.width()) * height / size.height())), height);
    // A slice of the icon's width and a 4-point gap, the icon after the gap,
    // its bottom at ceil((row + icon) / 2) - 1; then 3 more points before
    // the text.
    const int bottom = static_cast<int>(std::ceil((cell.height() + size.height()) / 2.0)) - 1;
    // For a cell 17 high and an icon of 16 by 16, bottom is ceil(16.5) - 1 = 16 and the icon
    // starts at the cell's top; it lies 4 points in, and the text starts at 16 + 4 + 3 = 23.
    const int top = cell.top() + bottom - size.height();
    layout.icon = QRect(QPoint(cell.left() + 4, top), size);
    rest.setLeft(cell.left() + size.width() + 4 + 3);
    layout.text = rest;
    return layout;
}

void QtOutlineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    // Fills the copy from the model, which is where the text comes from. Text and icon are then
    // cleared so that the style paints the row without them, and both are drawn by hand further
    // down; left in place, the name would appear twice.
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The background and the selection, as Qt draws them.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // The host is gone but the tree is not yet: the row keeps its background and loses its
    // contents.
    if (!mHost)
        return;
    const QtOutlineModel::Node* node = mHost->Model().Find(mHost->Model().RefOf(index));
    if (!node || node->kind == CPOutlineKind::space)
        return;
    // The image may hold more pixels than points. With an icon height of 16 on a screen of ratio 2
    // it is asked for at 32, the layout brings the rectangle back to 16, and drawImage fits the
    // finer image into it.
    const QImage image = mHost->IconImage(node->entry.icon);
    const QtOutlineCellLayout layout = QtLayOutOutlineCell(option.rect, image.size(), mHost->IconHeight());
    painter->save();
    if (!layout.icon.isEmpty())
        painter->drawImage(layout.icon, image);
    const QPalette::ColorRole role = (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->setPen(opt.palette.color(role));
    painter->setFont(opt.font);
    // The name is cut to the width left after the icon, so a long one ends in an ellipsis and does
    // not run past the cell.
    const QString shown = opt.fontMetrics.elidedText(text, Qt::ElideRight, layout.text.width());
    painter->drawText(layout.text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    painter->restore();
}

QSize QtOutlineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!mHost)
        return QStyledItemDelegate::sizeHint(option, index);
    // A row is as high as the outline says and as wide as its column, which
    // stretches over the view: its text is laid out only when it is drawn,
    // not to measure a width that nothing reads.
    const QtOutlineModel::Node* node = mHost->Model().Find(mHost->Model().RefOf(index));
    // A space has a height of its own, and the other rows share the host's. This is why the view
    // must not assume uniform row heights.
    const int height = node && node->kind == CPOutlineKind::space ? node->spaceHeight : mHost->RowHeight();
    return QSize(std::max(0, option.rect.width()), height);
}

// ---------------------------------------------------------------------------
// The tree view

namespace {

// The outline's title bar. Qt measures a title in bold, as it draws the
// title of a highlighted section; an outline's title is never highlighted,
// so it is measured in the font it is drawn in, and a start loads no bold
// face for a size that nothing draws in.
class QtOutlineHeaderView final : public QHeaderView {
public:
    explicit QtOutlineHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As the tree's own title bar is set.
        setSectionsMovable(true);
        setStretchLastSection(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        // The short way below is right only for a bare title. Highlighting, a sort arrow, a size
        // hint or an icon would each change the size, so Qt's own measurement is used for them.
        if (!model() || highlightSections() || isSortIndicatorShown() ||
            model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
            model()->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        // Polishing may change the font, so it has to come before the metrics are read.
        ensurePolished();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
        option.fontMetrics = font.canConvert<QFont>() ? QFontMetrics(qvariant_cast<QFont>(font)) : fontMetrics();
        option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

}  // namespace

QtOutlineTreeView::QtOutlineTreeView()
{
    setHeader(new QtOutlineHeaderView(this));
    setHeaderHidden(false);
    // With uniform heights Qt would measure one row and use the result for the others, and spaces
    // would lose their own height.
    setUniformRowHeights(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAnimated(false);
    setMouseTracking(false);
}

// Handles the first and the second press of a double click alike. What the outcome depends on
// (ref, modifiers, expanded state, place of the click) is read first; then Qt gets the press,
// unless it was a context click or fell on an unselectable entry; the reports follow. Qt's
// handling can run client code through the selection change, so host and entry are looked up again
// afterwards.
void QtOutlineTreeView::Press(QMouseEvent* event, int clickCount)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex at = indexAt(position);
    const short modifiers = keyModifier(event->modifiers());
    QtOutlineViewHost* host = mHost.Get();
    const long ref = host ? host->Model().RefOf(at) : 0;
    // Point takes the vertical coordinate first.
    const Point where{Clamp16(position.y()), Clamp16(position.x())};
    // Returns before Qt sees the press, so the selection stays as it was. A Control-click on empty
    // space has ref 0 and goes on as an ordinary press.
    if (host && ref != 0 && event->button() == Qt::LeftButton && (modifiers & kModifierControl) != 0) {
        // A Control-click is a context click and nothing else.
        host->ContextClicked(ref, where, modifiers);
        event->accept();
        return;
    }
    // Qt may open or close the group itself while it handles the press, so the state before it is
    // kept for the comparison at the end.
    const bool wasExpanded = at.isValid() && isExpanded(at);
    // The disclosure mark lies left of the row's cell.
    const bool onDisclosure = at.isValid() && position.x() < visualRect(at).left();
    // This pointer is good only until Qt handles the press, which may let the client delete the
    // entry. Later steps go by ref.
    const QtOutlineModel::Node* pressed = host ? host->Model().Find(ref) : nullptr;
    const bool selectable = pressed && pressed->entry.selectable && pressed->kind != CPOutlineKind::space;
    // A local copy, because the client may drop the host during the press and the view's own
    // member may go as well. Ask the guard before touching anything else.
    const CPGuardedHost<QtOutlineViewHost> guard = mHost;
    if (pressed && !selectable && !onDisclosure && event->button() == Qt::LeftButton)
        setFocus(Qt::MouseFocusReason);  // an entry that cannot be selected leaves the selection alone
    else
        QTreeView::mousePressEvent(event);
    host = guard.Get();
    // Nothing more to report when the host is gone, the press hit no entry, or the entry was
    // deleted meanwhile.
    if (!host || ref == 0 || !host->Model().Find(ref))
        return;
    if (event->button() == Qt::RightButton) {
        host->ContextClicked(ref, where, modifiers);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    const QtOutlineModel::Node* node = host->Model().Find(ref);
    // A selectable entry, groups included, is not opened by a press on its row. Its first press
    // has no report here, since the selection change has already reached the client through
    // SelectionChanged.
    if (node->entry.selectable && node->kind != CPOutlineKind::space) {
        if (clickCount > 1)
            host->DoubleClicked(ref, modifiers);
        return;
    }
    if (node->kind == CPOutlineKind::group && !onDisclosure) {
        // Made afresh from the ref, as the row may have moved since the press began.
        const QModelIndex now = host->Model().IndexOf(ref);
        // Toggles only if the state is still the one from before the press; otherwise a change
        // made in the meantime would be undone.
        if (isExpanded(now) == wasExpanded)
            setExpanded(now, !wasExpanded);
    }
}

void QtOutlineTreeView::mousePressEvent(QMouseEvent* event)
{
    Press(event, 1);
}

// Qt sends the second press as this event and not as a press. Two quick presses on an unselectable
// group therefore open it and close it again.
void QtOutlineTreeView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click.
    Press(event, 2);
}

void QtOutlineTreeView::keyPressEvent(QKeyEvent* event)
{
    const unsigned char code = getChar(*event);
    // A key typing no character (a dead key) is Qt's.
    if (code != 0 && mHost && mHost->KeyDown(code, keyModifier(event->modifiers()))) {
        // The key is taken and must not reach Qt too, or an arrow key the pane has used would also
        // move the selection.
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool QtOutlineTreeView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QtOutlineViewHost* host = mHost.Get();
        // The ref is nonzero only when there is a host, so the test below can call the host
        // without checking it again.
        const long ref = host ? host->Model().RefOf(indexAt(help->pos())) : 0;
        QString text;
        if (ref != 0 && host->Help(ref, &text) && !text.isEmpty())
            QToolTip::showText(help->globalPos(), text, this, visualRect(indexAt(help->pos())));
        else
            QToolTip::hideText();
        // The event ends here with or without a text, so Qt does not go on to ask the model for a
        // tool tip.
        event->accept();
        return true;
    }
    return QTreeView::viewportEvent(event);
}

// ---------------------------------------------------------------------------
// The host

QtOutlineViewHost::QtOutlineViewHost(CPPane& pane, CPOutlineViewClient& client, const CPHostRect& frame)
    : QtPaneHost_T<CPOutlineViewHost>(&pane, new QtOutlineTreeView, frame), mClient(client)
{
    QtOutlineTreeView* tree = Tree();
    // The view gets a guarded handle, as it may outlive the host.
    tree->Bind(this);
    // The text size comes before the model: the header, with no column
    // yet, does not measure its title at a size the pane may change at once.
    SetTextSize(12);
    mModel = new QtOutlineModel;
    mModel->setParent(tree);
    // setModel gives the tree its selection model, so the connection below has to come after it;
    // another setModel would replace the selection model and leave the connection behind.
    tree->setModel(mModel);
    // setItemDelegate takes no ownership; the delegate is deleted as a child of the tree.
    tree->setItemDelegate(new QtOutlineDelegate(*this, tree));
    // The connection lasts as long as the tree, which can be longer than the host. The guard turns
    // false when the host goes, and a late signal then does nothing.
    const CPGuardedHost<QtOutlineViewHost> self(this);
    QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, tree, [self] {
        if (self)
            self->SelectionChanged();
    });
}

// The delegate holds a plain pointer to the host, unlike the view, so it must be cleared here; a
// later paint would otherwise use a host that no longer exists.
QtOutlineViewHost::~QtOutlineViewHost()
{
    // The delegate and the model go with the tree, later (or went with it).
    if (QtOutlineTreeView* tree = Tree())
        if (auto* delegate = dynamic_cast<QtOutlineDelegate*>(tree->itemDelegate()))
            delegate->Unbind();
}

QtOutlineTreeView* QtOutlineViewHost::Tree() const
{
    // Null once the widget is gone, which callers test for. The cast holds because the constructor
    // makes the widget a QtOutlineTreeView.
    return static_cast<QtOutlineTreeView*>(const_cast<QtOutlineViewHost*>(this)->HostView().Widget());
}

long QtOutlineViewHost::Insert(long groupRef, long index, CPOutlineKind kind, const CPOutlineEntry& entry,
                               int spaceHeight)
{
    return mModel->Insert(groupRef, index, kind, entry, spaceHeight);
}

bool QtOutlineViewHost::Delete(long ref)
{
    return mModel->Delete(ref);
}

bool QtOutlineViewHost::Rename(long ref, const std::string& name)
{
    return mModel->Rename(ref, name);
}

bool QtOutlineViewHost::GetEntry(long ref, CPOutlineEntry* entry, bool* expanded, int* level) const
{
    // Ref 0 would find the top level, which has no entry to give. Each out pointer may be null
    // when the caller does not want that value.
    const QtOutlineModel::Node* node = ref == 0 ? nullptr : mModel->Find(ref);
    if (!node)
        return false;
    if (entry)
        *entry = node->entry;
    if (expanded)
        *expanded = IsExpanded(ref);
    if (level)
        *level = mModel->Tree().Level(ref);
    return true;
}

// Joins the model's order with the expanded states kept by the view, anew at each call. With group
// 1 holding 2 and 3, followed by entry 4, the rows are 1, 4 while the group is closed and 1, 2, 3,
// 4 once it is open. A row number is good only until the next insertion, deletion or toggle.
std::vector<long> QtOutlineViewHost::Rows() const
{
    QtOutlineTreeView* tree = Tree();
    return mModel->Tree().ShownRows([&](long group) { return tree && tree->isExpanded(mModel->IndexOf(group)); });
}

long QtOutlineViewHost::NumberOfRows() const
{
    return static_cast<long>(Rows().size());
}

long QtOutlineViewHost::RefAtRow(long row) const
{
    return CPOutlineRefAtRow(Rows(), row);
}

long QtOutlineViewHost::RowOfRef(long ref) const
{
    return CPOutlineRowOfRef(Rows(), ref);
}

long QtOutlineViewHost::NumberOfChildren(long groupRef) const
{
    return mModel->Tree().NumberOfChildren(groupRef);
}

long QtOutlineViewHost::NthChild(long groupRef, long index) const
{
    return mModel->Tree().NthChild(groupRef, index);
}

long QtOutlineViewHost::FindID(long long id) const
{
    return mModel->Tree().FindFirst([id](const CPOutlineEntry& entry) { return entry.id == id; });
}

long QtOutlineViewHost::FindName(const std::string& name) const
{
    // Compares the stored name exactly: a group stored as "Music" shows as "MUSIC" but is found
    // only as "Music".
    return mModel->Tree().FindFirst([&name](const CPOutlineEntry& entry) { return entry.name == name; });
}

bool QtOutlineViewHost::Expand(long ref, bool expand, bool all)
{
    QtOutlineTreeView* tree = Tree();
    // Ref 0 makes sense only together with `all`, where it means the groups of the whole outline.
    if (!tree || (ref == 0 && !all))
        return false;
    // Tells only whether the group named by `ref` changed, not the ones below it. For ref 0 or an
    // entry that is no group the answer is false, even if `all` opened something.
    bool changed = false;
    if (ref != 0) {
        const QtOutlineModel::Node* node = mModel->Find(ref);
        if (!node)
            return false;
        if (node->kind == CPOutlineKind::group) {
            const QModelIndex at = mModel->IndexOf(ref);
            changed = tree->isExpanded(at) != expand;
            tree->setExpanded(at, expand);
        }
    }
    // The walk goes into closed groups as well, so groups out of sight get the new state too and
    // show it once their parent is opened.
    if (all)
        mModel->Walk(
            ref, [](long) { return true; },
            [&](long child) {
                if (mModel->Find(child)->kind == CPOutlineKind::group)
                    tree->setExpanded(mModel->IndexOf(child), expand);
                return true;
            });
    return changed;
}

bool QtOutlineViewHost::IsExpanded(long ref) const
{
    QtOutlineTreeView* tree = Tree();
    const QtOutlineModel::Node* node = ref == 0 ? nullptr : mModel->Find(ref);
    // The group's own state: an open group inside a closed one still counts as expanded, though
    // its children are not on show.
    return tree && node && node->kind == CPOutlineKind::group && tree->isExpanded(mModel->IndexOf(ref));
}

void QtOutlineViewHost::SelectRow(long row)
{
    QtOutlineTreeView* tree = Tree();
    if (!tree)
        return;
    const long ref = RefAtRow(row);
    // A row that names no entry clears the selection. The client does not hear of it, since
    // SelectionChanged reports nothing when no row is selected.
    if (ref == 0) {
        tree->selectionModel()->clearSelection();
        return;
    }
    // Moves the current entry, where the arrow keys start from, along with the selection. If the
    // selection changes, the client is told just as after a click.
    tree->selectionModel()->setCurrentIndex(mModel->IndexOf(ref),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

long QtOutlineViewHost::SelectedRow() const
{
    QtOutlineTreeView* tree = Tree();
    if (!tree)
        return -1;
    const QModelIndexList selected = tree->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : RowOfRef(mModel->RefOf(selected.first()));
}

void QtOutlineViewHost::ScrollRowToVisible(long row)
{
    const long ref = RefAtRow(row);
    if (QtOutlineTreeView* tree = Tree(); tree && ref != 0)
        tree->scrollTo(mModel->IndexOf(ref));
}

void QtOutlineViewHost::SetBackgroundColor(double red, double green, double blue, double alpha)
{
    QtOutlineTreeView* tree = Tree();
    if (!tree)
        return;
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, QColor::fromRgbF(float(red), float(green), float(blue), float(alpha)));
    tree->setPalette(palette);
    // Undoes the switch in SetTransparentBackground, without which the new color would not be
    // filled in. The frame removed there does not come back.
    tree->viewport()->setAutoFillBackground(true);
}

void QtOutlineViewHost::SetTransparentBackground()
{
    QtOutlineTreeView* tree = Tree();
    if (!tree)
        return;
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    tree->setPalette(palette);
    tree->viewport()->setAutoFillBackground(false);
    tree->setFrameShape(QFrame::NoFrame);
}

void QtOutlineViewHost::SetRowHeight(short height)
{
    mRowHeight = height;
    // The view keeps the heights it has measured; a new layout makes it ask the delegate's
    // sizeHint again.
    if (QtOutlineTreeView* tree = Tree())
        tree->doItemsLayout();
}

void QtOutlineViewHost::SetHeaderTitle(const std::string& title, int alignment)
{
    mModel->SetTitle(CPQtStringFromMacRoman(title));
    QtOutlineTreeView* tree = Tree();
    if (!tree)
        return;
    // The caller's number is the position in this table, so the order matters: 1 is left, 2 right,
    // 3 centered. A number outside 0 to 4 keeps the old alignment, while the title still changes.
    static const Qt::Alignment kAlignments[] = {Qt::AlignLeading, Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                Qt::AlignJustify};
    if (alignment >= 0 && alignment <= 4)
        tree->header()->setDefaultAlignment(kAlignments[alignment] | Qt::AlignVCenter);
    tree->header()->viewport()->update();
}

void QtOutlineViewHost::SetIconNames(std::vector<std::string> names)
{
    // Entries hold a number into this list, not a name, so a new list can change the icon of
    // existing rows. The model does not change, hence the repaint asked for below.
    mIconNames.clear();
    for (const std::string& name : names)
        mIconNames.push_back(QString::fromStdString(name));
    if (QtOutlineTreeView* tree = Tree())
        tree->viewport()->update();
}

QImage QtOutlineViewHost::IconImage(unsigned int number) const
{
    // Beyond the list there is no icon.
    if (number == 0 || number > mIconNames.size())
        return {};
    // Held at the height it is drawn, in device pixels, so that a row's
    // paint reads no file and holds no more than it shows.
    int height = 0;
    if (mIconHeight > 0) {
        const QtOutlineTreeView* tree = Tree();
        const double ratio = tree ? tree->devicePixelRatioF() : 1.0;
        // Rounds up so the image is not a pixel short: 15 points at a ratio of 1.5 are 22.5
        // pixels, held as 23. Without an icon height, 0 is passed on.
        height = static_cast<int>(std::ceil(mIconHeight * ratio));
    }
    return QtPaintedImage(mIconNames[number - 1], height);
}

void QtOutlineViewHost::SetTextSize(double size)
{
    QtOutlineTreeView* tree = Tree();
    // QFont needs a point size above 0, so other values leave the font as it is.
    if (!tree || size <= 0)
        return;
    QFont font = tree->font();
    font.setPointSizeF(size);
    tree->setFont(font);
}

void QtOutlineViewHost::SelectionChanged()
{
    const long row = SelectedRow();
    // Losing the selection is not reported, only gaining one. The client is a plain reference and
    // is called only while the pane is there, so it has to live as long as the pane.
    if (row < 0 || !Pane())
        return;
    const long ref = RefAtRow(row);
    CPDroppingErrors([&] { mClient.OutlineSelected(ref); });
}

void QtOutlineViewHost::DoubleClicked(long ref, short modifiers)
{
    if (Pane())
        CPDroppingErrors([&] { mClient.OutlineDoubleClicked(ref, modifiers); });
}

void QtOutlineViewHost::ContextClicked(long ref, Point where, short modifiers)
{
    if (Pane())
        CPDroppingErrors([&] { mClient.OutlineContextClicked(ref, where, modifiers); });
}

bool QtOutlineViewHost::KeyDown(unsigned char key, short modifiers)
{
    CPPane* pane = Pane();
    // Stays false without a pane, or when the call does not return normally; the view then hands
    // the key to Qt.
    bool taken = false;
    if (pane)
        CPDroppingErrors([&] { taken = pane->HandleKeyDown(key, modifiers); });
    return taken;
}

bool QtOutlineViewHost::Help(long ref, QString* text)
{
    if (!Pane())
        return false;
    std::string help;
    bool shown = false;
    CPDroppingErrors([&] { shown = mClient.OutlineHelp(ref, &help); });
    // The text is written only when the client has help to show, so a caller must look at the
    // result first.
    if (shown)
        *text = CPQtStringFromMacRoman(help);
    return shown;
}
