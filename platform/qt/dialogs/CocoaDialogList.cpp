/*
 * Puts a dialog's list on a table widget: the item keeps the rows in a table model, and the view
 * pulls texts, colours and marks through the CPDialogList functions whenever it paints. A change
 * outside the rows therefore shows only after a refresh, which makes the view ask again. Keys and
 * selection changes go from the table to the item and from there to the list functions or the
 * dialog host. Insertions, deletions, sorting and selections made by the program run under a Quiet
 * guard that stops this reporting. View, model and delegate hold plain back pointers to the item,
 * which its destructor clears.
 */
#include "platform/qt/dialogs/CocoaDialogList.h"

#include "framework/core/CPException.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/dialogs/CPDialogLog.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtKeys.h"

#include "system/MacRoman.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

constexpr int kMarkColumnWidth = 20;
constexpr int kRowHeight = 18;
constexpr qreal kFontSize = 12.0;

// Keeps the high byte of each 16-bit channel: 0xFFFF gives 255 and 0x8000 gives 128.
QColor ToQColor(const RGBColor& c)
{
    return QColor::fromRgb(c.red >> 8, c.green >> 8, c.blue >> 8);
}

}  // namespace

// The rows, in display order, and the table's view of them. Texts, colours
// and marks are asked of the list while it lives.
class CocoaDialogList::Model final : public QAbstractTableModel {
public:
    Model(CocoaDialogList* list, QObject* parent) : QAbstractTableModel(parent), list(list) {}

    // A valid parent means Qt is asking for the children of a cell; a flat table has none.
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    // Drops to no columns once the item is gone, even though the rows are still stored.
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() || list == nullptr ? 0 : (list->mMarks ? 2 : 1);
    }

    // Answers each role on demand and keeps no copy, so a repaint reflects what the list functions
    // say at that moment. An empty QVariant leaves the matter to the view's defaults.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (list == nullptr || !index.isValid())
            return {};
        const std::int64_t row = index.row();
        const bool markColumn = list->mMarks && index.column() == 0;
        switch (role) {
            case Qt::DisplayRole:
                if (markColumn)
                    return {};
                // The shown text is Mac Roman, while QString reads UTF-8, so it is converted
                // before it leaves the model.
                return QString::fromStdString(MacRomanToUtf8(CPDialogListShownText(*list, row)));
            // Only the mark column may answer this role: any value here makes the delegate draw a
            // check box in the cell.
            case Qt::CheckStateRole:
                if (!markColumn)
                    return {};
                return CPDialogListRowMarked(*list, row) ? Qt::Checked : Qt::Unchecked;
            case Qt::ForegroundRole: {
                // Each row asks afresh: a row without a colour of its own
                // takes the palette's text colour.
                RGBColor colour{};
                if (!markColumn && CPDialogListRowColour(*list, row, &colour))
                    return ToQColor(colour);
                return {};
            }
            case Qt::FontRole: {
                QFont font;
                font.setPointSizeF(kFontSize);
                return font;
            }
            default: return {};
        }
    }

    // Called by the delegate when a check box is toggled, with the state the user asked for. The
    // model stores nothing itself: it passes the click on, then has the whole row read again,
    // since the text or colour may depend on the mark.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (list == nullptr || !index.isValid() || role != Qt::CheckStateRole)
            return false;
        CPDialogListMarkClicked(*list, index.row(), value.toInt() == Qt::Checked);
        // What shows is what the list item answers now.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount({}) - 1));
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Without this flag the delegate would draw the check box but ignore clicks on it.
        if (list != nullptr && list->mMarks && index.column() == 0)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    void RefreshAll()
    {
        // An empty model has no valid first or last index to put in the signal.
        if (!rows.empty())
            emit dataChanged(index(0, 0), index(static_cast<int>(rows.size()) - 1, columnCount({}) - 1));
    }
    // Does no range check of its own; SetRow and RefreshRow check the row first.
    void RefreshOne(int row) { emit dataChanged(index(row, 0), index(row, columnCount({}) - 1)); }

    void SortRows()
    {
        emit layoutAboutToBeChanged();
        // Stable, so rows that compare equal keep the order they had before.
        std::stable_sort(rows.begin(), rows.end(), CPDialogListRowLess);
        emit layoutChanged();
    }

    // Puts the rows in front of position `at`; `at` equal to the row count appends.
    void Insert(std::size_t at, std::vector<CPDialogListRow> added)
    {
        // Qt needs a last row not below the first, and with nothing added the inclusive end would
        // fall one short of `at`.
        if (added.empty())
            return;
        // Qt takes inclusive bounds: two rows added at 3 are announced as 3 to 4. The vector may
        // change only between the begin and end calls, or the view's idea of the rows would no
        // longer match.
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at + added.size() - 1));
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(added.begin()),
                    std::make_move_iterator(added.end()));
        endInsertRows();
    }
    void Remove(std::size_t at)
    {
        beginRemoveRows({}, static_cast<int>(at), static_cast<int>(at));
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(at));
        endRemoveRows();
    }
    void Clear()
    {
        // A reset drops the view's selection and current cell along with the rows.
        beginResetModel();
        rows.clear();
        rows.shrink_to_fit();
        endResetModel();
    }

    CocoaDialogList* list;
    std::vector<CPDialogListRow> rows;
};

// Rows of a list whose wrapper draws them: through a drawing environment
// over the cell, top-left corner at the origin.
class CocoaDialogList::Delegate final : public QStyledItemDelegate {
public:
    Delegate(CocoaDialogList* list, QObject* parent) : QStyledItemDelegate(parent), list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CPDialogListItem* wrapper = list ? CPDialogListWrapper(*list) : nullptr;
        // Qt's own painting serves the mark column, text lists and a list without a wrapper.
        if (wrapper == nullptr || index.column() != list->TextColumn() || !CPDialogListDrawsRows(*list)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Ordered top, left, bottom, right: a cell 200 wide and 18 high gives (0, 0, 18, 200).
        const Rect r{0, 0, CPHostCoordinate(option.rect.height()), CPHostCoordinate(option.rect.width())};
        painter->save();
        // The move must come before the clip, because the clip rectangle is given in the cell's
        // own coordinates.
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(0, 0, option.rect.width(), option.rect.height()));
        try {
            // Lives only inside the try block, so it is destroyed before the painter's state is
            // restored, on failure too.
            CPQuartzGraphicEnv env(*painter, r);
            wrapper->DrawLine(&env, index.row(), r, (option.state & QStyle::State_Selected) != 0);
        } catch (...) {
            // Nothing the framework throws may reach Qt's event loop.
            CPDialogLog("CocoaDialogList drawing failed");
        }
        // Also reached after a failed drawing; otherwise the shifted origin and the clip would
        // carry over into the next cells.
        painter->restore();
    }

    CocoaDialogList* list;
};

namespace {

class ListTableView final : public QTableView {
public:
    CocoaDialogList* list = nullptr;

protected:
    // The item sees the key first. One it takes ends here; the others get the table's normal
    // handling, such as moving with the arrow keys.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (list != nullptr && list->KeyPressed(*event)) {
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }
};

}  // namespace

// Selections made by the program are not the user's.
class CocoaDialogList::Quiet {
public:
    // Remembers the earlier state instead of assuming false, so the end of a nested guard does not
    // switch reporting back on while an outer one is still active.
    explicit Quiet(CocoaDialogList& list) : mList(list), mWas(list.mQuiet) { list.mQuiet = true; }
    ~Quiet() { mList.mQuiet = mWas; }

private:
    CocoaDialogList& mList;
    bool mWas;
};

CocoaDialogList::CocoaDialogList(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                                 const Rect& position, bool marks)
    : CocoaDialogItem(controller, index, type, new ListTableView, &container, position), mMarks(marks)
{
    auto* table = static_cast<ListTableView*>(TableView());
    table->list = this;
    // The table is the Qt parent of the model and of the delegate below, and deletes both; the
    // item only points at them.
    mModel = new Model(this, table);
    // Must precede the header and selection calls further down: the columns exist only once a
    // model is set, and setModel creates the selection model that the connection uses.
    table->setModel(mModel);
    table->setItemDelegate(new Delegate(this, table));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = table->horizontalHeader();
    if (mMarks) {
        // Lowered first because resizeSection does not go below the minimum, and the style's own
        // minimum may be wider than 20.
        header->setMinimumSectionSize(kMarkColumnWidth);
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, kMarkColumnWidth);
    }
    // The texts take all the width that is left, which suits a table without a horizontal scroll
    // bar.
    header->setSectionResizeMode(TextColumn(), QHeaderView::Stretch);

    // The connections belong to the table, which can outlive the item, so each lambda tests this
    // before it touches `this`.
    const std::weak_ptr<const bool> alive = Alive();
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, table, [this, alive] {
        if (!alive.expired())
            UserSelectionChanged();
    });
    QObject::connect(table, &QAbstractItemView::doubleClicked, table, [this, alive](const QModelIndex&) {
        if (alive.expired())
            return;
        // Without a controller the double click is dropped.
        if (CPDialogHost* host = Controller())
            host->ListDoubleClick(*this);
    });
}

CocoaDialogList::~CocoaDialogList()
{
    // The table may outlive this item for a while: it must ask nothing more.
    if (auto* table = static_cast<ListTableView*>(TableView()))
        table->list = nullptr;
    mModel->list = nullptr;
    // Null when the view is gone or a delegate of another class is installed.
    if (auto* delegate = dynamic_cast<Delegate*>(TableView() ? TableView()->itemDelegate() : nullptr))
        delegate->list = nullptr;
}

// The cast holds because the constructor hands the base a ListTableView as its view.
QTableView* CocoaDialogList::TableView() const
{
    return static_cast<QTableView*>(View());
}

// Runs while the selection is changing, inside the call that caused it, so a guard held by that
// caller is still in force here.
void CocoaDialogList::UserSelectionChanged()
{
    if (mQuiet)
        return;
    if (CPDialogHost* host = Controller())
        host->ListSelectionChanged(*this);
}

bool CocoaDialogList::KeyPressed(const QKeyEvent& event)
{
    return CPDialogListKeyDown(*this, getChar(event), keyModifier(event.modifiers()));
}

// Rows ------------------------------------------------------------------------

std::int64_t CocoaDialogList::Count() const
{
    return static_cast<std::int64_t>(mModel->rows.size());
}

void CocoaDialogList::AddRow(CPDialogListRow row)
{
    InsertRow(std::move(row), Count());
}

// Appends n default-made rows in a single insertion, so the view is told once and not n times.
// Zero or a negative n adds nothing.
void CocoaDialogList::AddRows(std::int64_t n)
{
    if (n <= 0)
        return;
    Quiet quiet(*this);
    mModel->Insert(mModel->rows.size(), std::vector<CPDialogListRow>(static_cast<std::size_t>(n)));
}

void CocoaDialogList::InsertRow(CPDialogListRow row, std::int64_t r)
{
    // The row count itself is allowed and appends: with 5 rows, 0 to 5 are accepted and 6 throws.
    if (r < 0 || r > Count())
        throw CPException(7);
    Quiet quiet(*this);
    std::vector<CPDialogListRow> added;
    added.push_back(std::move(row));
    mModel->Insert(static_cast<std::size_t>(r), std::move(added));
}

void CocoaDialogList::DeleteRow(std::int64_t r)
{
    if (r < 0 || r >= Count())
        throw CPException(7);
    // Removing a selected row makes the selection model signal a change, which must not pass for
    // the user's.
    Quiet quiet(*this);
    mModel->Remove(static_cast<std::size_t>(r));
}

// Replaces the row in place, so the selection stays as it is and no guard is needed.
void CocoaDialogList::SetRow(CPDialogListRow row, std::int64_t r)
{
    if (r < 0 || r >= Count())
        throw CPException(7);
    mModel->rows[static_cast<std::size_t>(r)] = std::move(row);
    mModel->RefreshOne(static_cast<int>(r));
}

// The reference points into the row vector: use it before the next insertion, deletion or sort.
const CPDialogListRow& CocoaDialogList::GetRow(std::int64_t r) const
{
    if (r < 0 || r >= Count())
        throw CPException(7);
    return mModel->rows[static_cast<std::size_t>(r)];
}

void CocoaDialogList::DeleteAllRows()
{
    Quiet quiet(*this);
    mModel->Clear();
}

void CocoaDialogList::SortRows()
{
    Quiet quiet(*this);
    mModel->SortRows();
}

void CocoaDialogList::RefreshRows()
{
    mModel->RefreshAll();
}

// Ignores a row out of range, where SetRow and GetRow throw.
void CocoaDialogList::RefreshRow(std::int64_t r)
{
    if (r >= 0 && r < Count())
        mModel->RefreshOne(static_cast<int>(r));
}

// Selection ---------------------------------------------------------------------

void CocoaDialogList::SetAllowsMultipleSelection(bool on)
{
    TableView()->setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool CocoaDialogList::AllowsMultipleSelection() const
{
    return TableView()->selectionMode() != QAbstractItemView::SingleSelection;
}

bool CocoaDialogList::IsRowSelected(std::int64_t r) const
{
    if (r < 0 || r >= Count())
        return false;
    // Asking for column 0 is enough, since rows are selected whole.
    return TableView()->selectionModel()->isSelected(mModel->index(static_cast<int>(r), 0));
}

void CocoaDialogList::SelectRow(std::int64_t r)
{
    if (r < 0 || r >= Count())
        return;
    Quiet quiet(*this);
    // The selection model does not enforce the view's mode, so the choice is made here. With row 2
    // selected, selecting row 5 leaves 2 and 5 in multiple mode, but only 5 in single mode.
    const auto flags = AllowsMultipleSelection() ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    TableView()->selectionModel()->select(mModel->index(static_cast<int>(r), 0), flags | QItemSelectionModel::Rows);
}

void CocoaDialogList::DeselectRow(std::int64_t r)
{
    if (r < 0 || r >= Count())
        return;
    Quiet quiet(*this);
    TableView()->selectionModel()->select(mModel->index(static_cast<int>(r), 0),
                                          QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void CocoaDialogList::DeselectAll()
{
    Quiet quiet(*this);
    // Leaves the table's current cell where it is; only the selection goes.
    TableView()->selectionModel()->clearSelection();
}

void CocoaDialogList::SelectAll()
{
    if (!AllowsMultipleSelection() || Count() == 0)
        return;
    Quiet quiet(*this);
    // One range from the first row to the last, however long the list is.
    const QItemSelection all(mModel->index(0, 0), mModel->index(static_cast<int>(Count()) - 1, 0));
    TableView()->selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

std::int64_t CocoaDialogList::FirstSelectedRow() const
{
    // Starting after -1 lets row 0 count as a candidate.
    return NextSelectedRow(-1);
}

std::int64_t CocoaDialogList::NextSelectedRow(std::int64_t r) const
{
    // Over the selection's ranges, not the rows: cheap on long lists.
    std::int64_t next = -1;
    // The ranges come in no promised order, so the smallest candidate wins. With rows 2 to 4 and 8
    // to 9 selected, r = 3 gives candidates 4 and 8, so 4; r = 4 skips the first range and gives
    // 8; r = 9 gives -1.
    for (const QItemSelectionRange& range : TableView()->selectionModel()->selection()) {
        if (range.bottom() <= r)
            continue;
        const std::int64_t candidate = std::max<std::int64_t>(range.top(), r + 1);
        if (next < 0 || candidate < next)
            next = candidate;
    }
    return next;
}

void CocoaDialogList::ScrollRowToVisible(std::int64_t r)
{
    if (r >= 0 && r < Count())
        TableView()->scrollTo(mModel->index(static_cast<int>(r), 0));
}

// Computes the size that shows `rows` rows, which need not equal the number held. Without a widget
// it returns false and leaves both outputs untouched.
bool CocoaDialogList::FittingSize(std::int64_t rows, double* width, double* height) const
{
    QTableView* table = TableView();
    if (table == nullptr)
        return false;
    // Counts the frame on both sides: with a frame width of 1, ten rows of 18 need 2 + 180 = 182
    // in height.
    const int frame = 2 * table->frameWidth();
    // Each text as the table's delegate lays it out (the item view's
    // measure, public there), and the scroll bar's room when some rows stay
    // out of sight.
    int texts = Count() > 0 ? static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(TextColumn()) : 0;
    if (mMarks)
        texts += kMarkColumnWidth;
    // Asking for 10 rows of a list of 30 adds the scroll bar's width; asking for all 30 does not.
    if (rows < Count())
        texts += table->verticalScrollBar()->sizeHint().width();
    *width = frame + texts;
    *height = frame + static_cast<double>(rows) * table->verticalHeader()->defaultSectionSize();
    return true;
}
