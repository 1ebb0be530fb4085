/*
 * A controller edits the QMenu it serves by 1-based position and passes choices and validation on
 * to its CPMenu. Each item it makes carries its tag, title bytes, check mark and the controller's
 * id as Qt properties, so the item itself is the record and no parallel list has to be kept in
 * step. Signals arrive through a context object that is replaced whenever another menu is served.
 * Callbacks into the framework may delete the controller, its menu or an item, so guarded pointers
 * are tested again after them. The last chosen item is shared by all controllers, because a choice
 * in a sub-menu is handled by that sub-menu's controller while another one waits in DisplayMenu.
 */
#include "platform/qt/views/CocoaMenuController.h"
#include "framework/ui/CPDroppingErrors.h"

#include "framework/ui/CPMenu.h"

#include "system/MacRoman.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QVariant>

#include <stdexcept>

namespace {

// Properties of the items made here.
constexpr const char* kControllerProperty = "orvMenuController";
constexpr const char* kTagProperty = "orvMenuTag";
constexpr const char* kTitleProperty = "orvMenuTitle";  // Mac Roman bytes
// The mark the program asked for, kept apart from the action's own checked state because Qt
// changes that one on a click.
constexpr const char* kCheckedProperty = "orvMenuChecked";

// The item last chosen while DisplayMenu waited; one for all controllers.
QPointer<QAction> gSelectedItem;

quint64 NextControllerId()
{
    // Ids start at 1. An item without the id property reads as 0 and so matches no controller in
    // ValidateItems.
    static quint64 next = 0;
    return ++next;
}

QtPlatformMenu& QtMenuOf(CPPlatformMenu& menu)
{
    auto* qt = dynamic_cast<QtPlatformMenu*>(&menu);
    if (!qt)
        throw std::invalid_argument("a Qt menu controller serves Qt menus only");
    return *qt;
}

// The menu an item was made in.
QMenu* MenuOfItem(QAction* item)
{
    return item ? qobject_cast<QMenu*>(item->parent()) : nullptr;
}

void SetChecked(QAction* item, bool checked)
{
    // Both are written together; a change to the action alone would be undone when the item is
    // next chosen.
    item->setProperty(kCheckedProperty, checked);
    item->setChecked(checked);
}

// Depth first: the item of `menu` (or of its sub-menus) that opens `target`.
bool FindParentItem(QMenu* menu, QMenu* target, QAction** parentItem, QMenu** parentMenu, int depth)
{
    // The depth limit ends the search even if a menu is reachable from itself.
    if (!menu || depth > 32)
        return false;
    for (QAction* action : menu->actions()) {
        QMenu* sub = action->menu();
        if (!sub)
            continue;
        if (sub == target) {
            *parentItem = action;
            *parentMenu = menu;
            return true;
        }
        if (FindParentItem(sub, target, parentItem, parentMenu, depth + 1))
            return true;
    }
    return false;
}

int PositionIn(QMenu* menu, QAction* item)
{
    // indexOf gives -1 for an item that is not in the menu, so 0 means not found and the first
    // item is 1.
    return menu ? static_cast<int>(menu->actions().indexOf(item)) + 1 : 0;
}

}  // namespace

// '&' would mark a mnemonic.
QString CocoaMenuItemText(const std::string& macRoman)
{
    // Doubling makes Qt show the sign itself: "Cut & Paste" is stored as "Cut && Paste". ItemText
    // has to halve it again for items that have no title property.
    return QString::fromStdString(MacRomanToUtf8(macRoman)).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QtPlatformMenu::QtPlatformMenu(QMenu* menu) : mMenu(menu) {}

// The platform menu is built from the owned QMenu, so the header must go on declaring mOwnMenu
// before mOwnPlatformMenu.
CocoaMenuController::CocoaMenuController(CPMenu& menu)
    : mMenu(&menu),
      mContext(std::make_unique<QObject>()),
      mOwnMenu(std::make_unique<QtOwnedWidget<QMenu>>(new QMenu)),
      mOwnPlatformMenu(std::make_unique<QtPlatformMenu>(mOwnMenu->Get())),
      mId(NextControllerId())
{
    mOwnPlatformMenu->autoenables = false;
    Serve(*mOwnPlatformMenu);
}

CocoaMenuController::CocoaMenuController(CPMenu& menu, QtPlatformMenu& platformMenu)
    : mMenu(&menu), mContext(std::make_unique<QObject>()), mId(NextControllerId())
{
    // This overwrites whatever the given menu's flag was before.
    platformMenu.autoenables = true;
    Serve(platformMenu);
}

CocoaMenuController::~CocoaMenuController() = default;

// Keeps a plain pointer to the menu, which must therefore outlive its use here. Items made earlier
// for another menu stay in it but no longer report to this controller.
void CocoaMenuController::Serve(QtPlatformMenu& menu)
{
    // Connections made for the previous menu go with the old context.
    mContext = std::make_unique<QObject>();
    mServed = &menu;
    if (QMenu* qmenu = menu.Menu()) {
        CPGuardedHost<CocoaMenuController> self(this);
        QObject::connect(qmenu, &QMenu::aboutToShow, mContext.get(), [self] {
            if (CocoaMenuController* controller = self.Get())
                controller->ValidateItems();
        });
    }
}

void CocoaMenuController::SetPlatformMenu(CPPlatformMenu& menu)
{
    // A menu of another kind throws before Serve runs, so the current menu stays in service.
    Serve(QtMenuOf(menu));
}

QMenu* CocoaMenuController::QtMenu() const
{
    return mServed ? mServed->Menu() : nullptr;
}

int CocoaMenuController::NbOfItems() const
{
    QMenu* menu = QtMenu();
    return menu ? static_cast<int>(menu->actions().size()) : 0;
}

QAction* CocoaMenuController::ItemAt(int position) const
{
    QMenu* menu = QtMenu();
    // Positions outside 1 to the item count give null, which the callers treat as nothing to do.
    if (!menu || position < 1 || position > NbOfItems())
        return nullptr;
    return menu->actions().at(position - 1);
}

QAction* CocoaMenuController::MakeItem(const std::string& title, bool enabled, bool checked, long tag)
{
    // The menu becomes the item's parent. MenuOfItem finds the menu through this link, and
    // RemoveItemAtPosition uses it to decide whether the item may be deleted.
    auto* item = new QAction(CocoaMenuItemText(title), QtMenu());
    item->setProperty(kControllerProperty, QVariant::fromValue(mId));
    item->setProperty(kTagProperty, QVariant::fromValue(static_cast<qlonglong>(tag)));
    item->setProperty(kTitleProperty, QByteArray(title.data(), static_cast<qsizetype>(title.size())));
    // Made checkable even when unchecked, so that CheckItem can show a mark later.
    item->setCheckable(true);
    SetChecked(item, checked);
    item->setEnabled(enabled);
    CPGuardedHost<CocoaMenuController> self(this);
    QPointer<QAction> guarded(item);
    QObject::connect(item, &QAction::triggered, mContext.get(), [self, guarded] {
        if (CocoaMenuController* controller = self.Get())
            controller->HandleMenuAction(guarded.data());
    });
    return item;
}

void CocoaMenuController::Insert(QAction* item, int position)
{
    QMenu* menu = QtMenu();
    if (!menu)
        return;
    const QList<QAction*> actions = menu->actions();
    // Positions past the end append, before the first insert first.
    const int index = std::clamp(position, 1, static_cast<int>(actions.size()) + 1) - 1;
    // With three items, position 2 gives index 1 and inserts before the second item. Position 9 is
    // clamped to 4, gives index 3 and passes null, which Qt takes as append.
    menu->insertAction(index < actions.size() ? actions.at(index) : nullptr, item);
}

int CocoaMenuController::AddItem(const std::string& title, bool enabled, bool checked, long tag, bool bold, bool italic,
                                 bool underline)
{
    return InsertItem(title, NbOfItems() + 1, enabled, checked, tag, bold, italic, underline);
}

// The three style flags are ignored. The result is the number of items afterwards, not the
// position of the new one, and is 0 when the menu is gone.
int CocoaMenuController::InsertItem(const std::string& title, int position, bool enabled, bool checked, long tag, bool,
                                    bool, bool)
{
    if (QtMenu())
        Insert(MakeItem(title, enabled, checked, tag), position);
    return NbOfItems();
}

int CocoaMenuController::AddSubMenu(CPPlatformMenu& subMenu, const std::string& title, bool enabled, long tag)
{
    return InsertSubMenu(subMenu, NbOfItems() + 1, title, enabled, tag);
}

int CocoaMenuController::InsertSubMenu(CPPlatformMenu& subMenu, int position, const std::string& title, bool enabled,
                                       long tag)
{
    QMenu* sub = QtMenuOf(subMenu).Menu();
    // Checked before the item is made, so a deleted menu on either side leaves everything
    // unchanged.
    if (!QtMenu() || !sub)
        return NbOfItems();
    QAction* item = MakeItem(title, enabled, false, tag);
    // The item opens a menu and cannot hold a mark, so it gives up the checkable state MakeItem
    // set. The sub-menu stays with its owner.
    item->setCheckable(false);
    item->setMenu(sub);
    Insert(item, position);
    return NbOfItems();
}

int CocoaMenuController::AddSeparator()
{
    return InsertSeparatorAtPosition(NbOfItems() + 1);
}

int CocoaMenuController::InsertSeparatorAtPosition(int position)
{
    if (QMenu* menu = QtMenu()) {
        auto* separator = new QAction(menu);
        separator->setSeparator(true);
        // A separator takes up a position like any item. It gets no controller id, so validation
        // passes it by.
        separator->setProperty(kTagProperty, QVariant::fromValue(qlonglong(0)));
        Insert(separator, position);
    }
    return NbOfItems();
}

long CocoaMenuController::TagForItemAtPosition(int position) const
{
    QAction* item = ItemAt(position);
    return item ? static_cast<long>(item->property(kTagProperty).toLongLong()) : 0;
}

void CocoaMenuController::RemoveItemAtPosition(int position)
{
    QAction* item = ItemAt(position);
    if (!item)
        return;
    QMenu* menu = QtMenu();
    // The item leaves the list at once, though its deletion waits for the event loop. An item with
    // another parent is taken out but not deleted.
    menu->removeAction(item);
    // Later: the item may be the one whose choice is running.
    if (item->parent() == menu)
        item->deleteLater();
}

void CocoaMenuController::RemoveItems(int n)
{
    // The argument is how many items to keep from the top: with five items, 2 removes the fifth,
    // fourth and third. A negative count does nothing.
    if (n < 0)
        return;
    // Going from the end keeps the remaining positions valid. The loop finishes because removal
    // shortens the list immediately.
    while (NbOfItems() > n)
        RemoveItemAtPosition(NbOfItems());
}

void CocoaMenuController::RemoveAllItems()
{
    RemoveItems(0);
}

void CocoaMenuController::EnableItem(int position, bool enabled)
{
    if (QAction* item = ItemAt(position))
        item->setEnabled(enabled);
}

void CocoaMenuController::CheckItem(int position, bool checked)
{
    if (QAction* item = ItemAt(position))
        SetChecked(item, checked);
}

void CocoaMenuController::UnCheckAllItems()
{
    if (QMenu* menu = QtMenu())
        for (QAction* item : menu->actions())
            SetChecked(item, false);
}

void CocoaMenuController::SetItemText(int position, const std::string& title)
{
    QAction* item = ItemAt(position);
    if (!item)
        return;
    item->setText(CocoaMenuItemText(title));
    // The property must follow the text, since ItemText prefers it.
    item->setProperty(kTitleProperty, QByteArray(title.data(), static_cast<qsizetype>(title.size())));
}

bool CocoaMenuController::ItemText(int position, std::string* title) const
{
    QAction* item = ItemAt(position);
    if (!item)
        return false;
    const QVariant kept = item->property(kTitleProperty);
    // The stored bytes come back exactly as given, without a trip through Unicode and the doubled
    // signs.
    if (kept.isValid()) {
        const QByteArray bytes = kept.toByteArray();
        *title = std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    } else {
        // An item made elsewhere (a pull-down's face): its shown text.
        *title = Utf8ToMacRoman(item->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString());
    }
    return true;
}

void CocoaMenuController::HandleMenuAction(QAction* item)
{
    if (!item)
        return;
    // Qt flips a checkable item when it is chosen; the mark stays as set.
    item->setChecked(item->property(kCheckedProperty).toBool());
    // Recorded before any callback, so DisplayMenu can still tell what was chosen if the menu
    // changes while the choice is handled.
    gSelectedItem = item;
    QMenu* menu = MenuOfItem(item);
    const int position = PositionIn(menu, item);
    // An item already taken out of its menu has no position to report.
    if (position == 0)
        return;
    // The position was worked out above, before willChoose can rearrange the menu. That call may
    // also destroy this controller or detach its CPMenu, hence the second test below.
    CPGuardedHost<CocoaMenuController> self(this);
    if (mServed && mServed->Menu() == menu && mServed->willChoose)
        mServed->willChoose(item);
    if (!self || !mMenu)
        return;
    CPHostMenuItemAction(*mMenu, static_cast<short>(position));
}

bool CocoaMenuController::ValidateMenuItem(QAction* item)
{
    QMenu* menu = MenuOfItem(item);
    const int position = PositionIn(menu, item);
    if (!mMenu || position == 0)
        return false;
    // Just the enabled state is used; the mark the CPMenu reports is discarded, so validation does
    // not alter check marks.
    bool enabled = false;
    bool checked = false;
    return CPDroppingErrors([&] { return mMenu->GetMenuItemState(static_cast<short>(position), &enabled, &checked) && enabled; });
}

void CocoaMenuController::ValidateItems()
{
    QMenu* menu = QtMenu();
    if (!menu || !mServed->autoenables)
        return;
    CPGuardedHost<CocoaMenuController> self(this);
    // A copy of the list, because asking the CPMenu may add or remove items. Each entry is also
    // held by a guarded pointer, as an item may be deleted while its own state is being asked for.
    const QList<QAction*> actions = menu->actions();
    for (const QPointer<QAction> item : actions) {
        if (!item || item->isSeparator() || item->property(kControllerProperty).toULongLong() != mId)
            continue;
        const bool enabled = ValidateMenuItem(item.data());
        if (!self)
            return;
        if (item)
            item->setEnabled(enabled);
    }
}

bool CocoaMenuController::ItemIsInSubMenu(QAction* item, QMenu** menu, QAction** parentItem, QMenu** parentMenu) const
{
    QMenu* own = MenuOfItem(item);
    QMenu* served = QtMenu();
    // An item directly in the served menu is not in a sub-menu, so the answer is false.
    if (!own || !served || own == served)
        return false;
    // Results are collected in locals, so the caller's outputs stay untouched when the search
    // fails.
    QAction* foundItem = nullptr;
    QMenu* foundMenu = nullptr;
    if (!FindParentItem(served, own, &foundItem, &foundMenu, 0))
        return false;
    if (menu)
        *menu = own;
    if (parentItem)
        *parentItem = foundItem;
    if (parentMenu)
        *parentMenu = foundMenu;
    return true;
}

QAction* CocoaMenuController::SelectedItem()
{
    return gSelectedItem.data();
}

bool CocoaMenuController::DisplayMenu(CPHostView*, CPMenuChoice* choice)
{
    QMenu* menu = QtMenu();
    if (!menu)
        return false;
    // Cleared first, so that closing the menu without a choice is not taken for the previous one.
    gSelectedItem = nullptr;
    CPGuardedHost<CocoaMenuController> self(this);
    menu->exec(QCursor::pos());
    QAction* item = gSelectedItem.data();
    // The nested loop may have destroyed this controller, so nothing of it is touched before this
    // test.
    if (!self || !item)
        return false;
    CPMenuChoice made;
    QMenu* itemMenu = nullptr;
    QAction* parentItem = nullptr;
    QMenu* parentMenu = nullptr;
    // Choosing the second item of a sub-menu opened by item 4 with tag 70 gives position 2, parent
    // position 4 and parent tag 70.
    if (ItemIsInSubMenu(item, &itemMenu, &parentItem, &parentMenu)) {
        made.position = PositionIn(itemMenu, item);
        made.parentPosition = PositionIn(parentMenu, parentItem);
        made.parentTag = static_cast<long>(parentItem->property(kTagProperty).toLongLong());
    } else {
        made.position = PositionIn(menu, item);
        // The item is in neither the shown menu nor its sub-menus, for instance because handling
        // the choice removed it. The caller's choice is then left unwritten.
        if (made.position == 0)
            return false;
    }
    if (choice)
        *choice = made;
    return true;
}
