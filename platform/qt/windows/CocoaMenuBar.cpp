#include "platform/qt/windows/CocoaMenuBar.h"

#include "framework/core/CPMenuDescription.h"
#include "framework/ui/CPCommandRun.h"
#include "framework/ui/CPDroppingErrors.h"
#include "platform/qt/views/CocoaMenuController.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/views/QtTextEntryHosts.h"
#include "platform/qt/bridge/QtWidgetRelease.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "system/SystemFeedback.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

CocoaMenuBar* gShared = nullptr;

constexpr long kApplicationMenu = 128;  // the description whose first item is the about item

std::string FromPascal(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

void ToPascal(const std::string& text, unsigned char* out)
{
    const size_t length = std::min<size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text.data(), length);
}

QString MenuText(const std::string& macRoman)
{
    return CocoaMenuItemText(macRoman);
}

Qt::KeyboardModifiers MaskOf(short modifiers)
{
    Qt::KeyboardModifiers mask;
    if (modifiers & kModifierCommand)
        mask |= Qt::ControlModifier;
    if (modifiers & kModifierShift)
        mask |= Qt::ShiftModifier;
    if (modifiers & kModifierOption)
        mask |= Qt::AltModifier;
    if (modifiers & kModifierControl)
        mask |= Qt::MetaModifier;
    return mask;
}

short ModifiersOf(Qt::KeyboardModifiers mask)
{
    short modifiers = 0;
    if (mask & Qt::ControlModifier)
        modifiers |= kModifierCommand;
    if (mask & Qt::ShiftModifier)
        modifiers |= kModifierShift;
    if (mask & Qt::AltModifier)
        modifiers |= kModifierOption;
    if (mask & Qt::MetaModifier)
        modifiers |= kModifierControl;
    return modifiers;
}

unsigned char LowerCase(unsigned char key)
{
    const QChar lower = QChar(char16_t(MacRomanToUnicode(key))).toLower();
    const int byte = UnicodeToMacRoman(lower.unicode());
    return byte < 0 ? key : static_cast<unsigned char>(byte);
}

// The Qt key of a key character (the framework's codes for the keys that
// type nothing); 0 when there is none.
int QtKeyOf(unsigned char key)
{
    switch (key) {
        case 0: return 0;
        case 1: return Qt::Key_Home;
        case 3: return Qt::Key_Enter;
        case 4: return Qt::Key_End;
        case 8: return Qt::Key_Backspace;
        case 9: return Qt::Key_Tab;
        case 11: return Qt::Key_PageUp;
        case 12: return Qt::Key_PageDown;
        case 13: return Qt::Key_Return;
        case 27: return Qt::Key_Escape;
        case 28: return Qt::Key_Left;
        case 29: return Qt::Key_Right;
        case 30: return Qt::Key_Up;
        case 31: return Qt::Key_Down;
        case 127: return Qt::Key_Delete;
        default: break;
    }
    if (key < 0x20)
        return 0;
    // Qt names a letter's key by its capital.
    return QChar(char16_t(MacRomanToUnicode(key))).toUpper().unicode();
}

QKeySequence SequenceOf(unsigned char key, Qt::KeyboardModifiers mask)
{
    const int code = QtKeyOf(key);
    return code ? QKeySequence(QKeyCombination(mask, Qt::Key(code))) : QKeySequence();
}

struct Item {
    QPointer<QAction> action;  // its menu's, or the sub-menu's own
    std::string title;         // Mac Roman
    unsigned long command = 0;
    unsigned char key = 0;  // lower-cased, Mac Roman; 0 for none
    Qt::KeyboardModifiers mask;
    long subMenu = 0;
    bool separator = false;
};

struct AppItem {
    QtApplicationAction action;
    QPointer<QAction> qaction;
};

struct MenuRecord {
    long id = 0;
    long ref = 0;
    std::string title;                            // Mac Roman
    std::unique_ptr<QtOwnedWidget<QMenu>> owned;  // top-level menus
    QPointer<QMenu> menu;
    bool hasBarItem = false;
    std::vector<Item> items;
    std::vector<std::unique_ptr<MenuRecord>> subMenus;
    // Before the application items, when the menu has any.
    QPointer<QAction> applicationSeparator;
    std::vector<AppItem> applicationItems;
};

MenuRecord* FindIn(const std::vector<std::unique_ptr<MenuRecord>>& menus, long ref)
{
    for (const auto& menu : menus) {
        if (menu->ref == ref)
            return menu.get();
        if (MenuRecord* found = FindIn(menu->subMenus, ref))
            return found;
    }
    return nullptr;
}

// The window last made active that has a window bound: the front window,
// which the menus follow while no window of the program is active (between
// an alert going and the system activating a window again).
QPointer<QWidget> gFrontWindow;

// The host of the active window, when it has a window bound; else the host
// of the front window while it is shown.
QtWindowHost* ActiveHost()
{
    QtWindowHost* host = QtWindowHost::OfWidget(QApplication::activeWindow());
    if (host && host->Window())
        return host;
    if (QApplication::activeWindow() != nullptr || !gFrontWindow || !gFrontWindow->isVisible())
        return nullptr;
    host = QtWindowHost::OfWidget(gFrontWindow);
    return host && host->Window() ? host : nullptr;
}

// The command route's state of a command: the active window's owner when it
// knows the command (check mark included), else the application's fallback.
void ValidateCommand(const QPointer<QAction>& action, unsigned long command)
{
    bool enabled = false;
    bool checked = false;
    bool known = false;
    try {
        // The edit menu acts on the entry field holding the focus first.
        if (CPTextEntryHost* entry = QtFocusedTextEntry())
            known = entry->EditCommandState(command, &enabled);
        // Then the list holding the focus.
        if (QtListViewHost* list = QtFocusedListView(); !known && list)
            known = list->CommandState(command, &enabled, &checked);
        if (QtWindowHost* host = ActiveHost(); !known && host)
            known = host->CommandState(command, &enabled, &checked);
        if (!known) {
            enabled = false;
            if (QtMenuCommandFallback* fallback = QtGetMenuCommandFallback())
                enabled = fallback->ValidateMenuCommand(command);
        }
    } catch (...) {
        // A validation that fails leaves the item disabled.
        enabled = false;
        known = false;
    }
    if (!action)
        return;
    action->setEnabled(enabled);
    if (known) {
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

// A menu command is where a user action starts: what its handler throws is
// told to the user once (the window's owner is told by its host, the rest
// here), and nothing is touched after the handler, which may have closed
// the window or removed the list.
void RunCommand(unsigned long command)
{
    // A request to end the program waits for the command's return.
    const CPCommandRun running;
    CPReportingErrors([command] {
        bool enabled = false;
        bool checked = false;
        if (CPTextEntryHost* entry = QtFocusedTextEntry(); entry && entry->EditCommandState(command, &enabled)) {
            entry->DoEditCommand(command);
            return;
        }
        if (QtListViewHost* list = QtFocusedListView(); list && list->CommandState(command, &enabled, &checked)) {
            list->DoCommand(command);
            return;
        }
        if (QtWindowHost* host = ActiveHost(); host && host->CommandState(command, &enabled, &checked)) {
            host->DoCommand(command);
            return;
        }
        if (QtMenuCommandFallback* fallback = QtGetMenuCommandFallback())
            fallback->HandleMenuCommand(command);
    });
}

void ValidateApplicationItem(QtApplicationAction action, const QPointer<QAction>& qaction)
{
    bool enabled = false;
    try {
        if (QtApplicationActions* actions = QtGetApplicationActions())
            enabled = actions->ValidateApplicationAction(action);
    } catch (...) {
        enabled = false;
    }
    if (qaction)
        qaction->setEnabled(enabled);
}

void RunApplicationItem(QtApplicationAction action)
{
    // "Quitter" reached through the events a running command lets through
    // waits for the command's return: the documents are not closed under it.
    if (action == QtApplicationAction::Quit && CPCommandRunning()) {
        CPAfterCommands([action] { RunApplicationItem(action); });
        return;
    }
    CPReportingErrors([action] {
        if (QtApplicationActions* actions = QtGetApplicationActions())
            actions->DoApplicationAction(action);
    });
}

// French elides "de" before a word that starts with a vowel: "À propos de
// Orvalis" reads "À propos d'Orvalis".
QString ElideFrench(QString text)
{
    static const QString kVowels = QStringLiteral("AEIOUYÀÂÉÈÊËÎÏÔÛÜaeiouyàâéèêëîïôûü");
    for (qsizetype at = text.indexOf(QStringLiteral("de ")); at >= 0; at = text.indexOf(QStringLiteral("de "), at + 1)) {
        const bool wordStart = at == 0 || text.at(at - 1).isSpace();
        if (wordStart && at + 3 < text.size() && kVowels.contains(text.at(at + 3)))
            text.replace(at, 3, QStringLiteral("d'"));
    }
    return text;
}

QString AboutTitle()
{
    if (const CPMenuDescription* menu = GetCocoaMenuDescription(kApplicationMenu))
        for (const CPMenuDescriptionItem& entry : menu->items)
            if (entry.type == "line" && !entry.title.empty())
                return ElideFrench(QString::fromStdString(entry.title)).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("À propos d'Orvalis…");
}

}  // namespace

namespace {

// Hands every key to `validate` before Qt matches it against the shortcuts,
// which run only when enabled.
class KeyWatcher final : public QObject {
public:
    explicit KeyWatcher(std::function<void(const QKeySequence&)> validate) : mValidate(std::move(validate))
    {
        qApp->installEventFilter(this);
    }
    ~KeyWatcher() override
    {
        if (qApp)
            qApp->removeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && QtWindowHost::OfWidget(widget) != nullptr)
                gFrontWindow = widget;
            return false;
        }
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == 0 || key->key() == Qt::Key_unknown)
            return false;
        const Qt::KeyboardModifiers mask =
            key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
        mValidate(QKeySequence(QKeyCombination(mask, Qt::Key(key->key()))));
        return false;
    }

private:
    std::function<void(const QKeySequence&)> mValidate;
};

}  // namespace

struct CocoaMenuBar::State {
    std::vector<std::unique_ptr<MenuRecord>> menus;
    long lastRef = 4;
    std::vector<QPointer<QMenuBar>> bars;
    // Removed menus waiting for the event loop to delete them.
    std::vector<QPointer<QMenu>> released;
    std::unique_ptr<KeyWatcher> watcher;

    MenuRecord* Find(long ref) const { return FindIn(menus, ref); }

    // The first number from `from` on that no menu of any level holds.
    long FreeRef(long from) const
    {
        while (Find(from))
            ++from;
        return from;
    }

    // The reference of a new top-level menu.
    long NextRef()
    {
        lastRef = FreeRef(lastRef + 1);
        return lastRef;
    }

    int TopIndex(long ref) const
    {
        for (size_t i = 0; i < menus.size(); ++i)
            if (menus[i]->ref == ref)
                return int(i);
        return -1;
    }

    Item* FindItem(long ref, int item) const
    {
        MenuRecord* menu = Find(ref);
        if (!menu || item < 1 || item > int(menu->items.size()))
            return nullptr;
        return &menu->items[item - 1];
    }

    // A new top-level menu, not yet placed.
    std::unique_ptr<MenuRecord> MakeMenu(long id, long ref, const std::string& title, bool hasBarItem)
    {
        auto record = std::make_unique<MenuRecord>();
        record->id = id;
        record->ref = ref;
        record->title = title;
        record->hasBarItem = hasBarItem;
        record->owned = std::make_unique<QtOwnedWidget<QMenu>>(new QMenu(MenuText(title)));
        record->menu = record->owned->Get();
        Watch(*record);
        return record;
    }

    void Watch(MenuRecord& record)
    {
        const long ref = record.ref;
        QObject::connect(record.menu.data(), &QMenu::aboutToShow, record.menu.data(), [this, ref] { Validate(ref); });
    }

    void Validate(long ref)
    {
        MenuRecord* record = Find(ref);
        if (!record)
            return;
        if (record->id == 4)
            for (const AppItem& item : record->applicationItems)
                if (item.action == QtApplicationAction::About && item.qaction)
                    item.qaction->setText(AboutTitle());
        // The owners may change the menus while they answer: work on copies.
        std::vector<std::pair<QPointer<QAction>, unsigned long>> commands;
        for (const Item& item : record->items)
            if (!item.separator && !item.subMenu)
                commands.emplace_back(item.action, item.command);
        const std::vector<AppItem> applicationItems = record->applicationItems;
        for (const auto& [action, command] : commands)
            ValidateCommand(action, command);
        for (const AppItem& item : applicationItems)
            ValidateApplicationItem(item.action, item.qaction);
    }

    void ValidateShortcut(const QKeySequence& sequence)
    {
        std::vector<std::pair<QPointer<QAction>, unsigned long>> commands;
        std::vector<AppItem> applicationItems;
        Collect(menus, sequence, commands, applicationItems);
        for (const auto& [action, command] : commands)
            ValidateCommand(action, command);
        for (const AppItem& item : applicationItems)
            ValidateApplicationItem(item.action, item.qaction);
    }

    static void Collect(const std::vector<std::unique_ptr<MenuRecord>>& records, const QKeySequence& sequence,
                        std::vector<std::pair<QPointer<QAction>, unsigned long>>& commands,
                        std::vector<AppItem>& applicationItems)
    {
        for (const auto& record : records) {
            for (const Item& item : record->items)
                if (item.action && !item.separator && !item.subMenu && item.key != 0 &&
                    item.action->shortcut() == sequence)
                    commands.emplace_back(item.action, item.command);
            for (const AppItem& item : record->applicationItems)
                if (item.qaction && item.qaction->shortcut() == sequence)
                    applicationItems.push_back(item);
            Collect(record->subMenus, sequence, commands, applicationItems);
        }
    }

    void AddApplicationItem(MenuRecord& record, QtApplicationAction action, const QString& title,
                            const QKeySequence& shortcut = QKeySequence())
    {
        QMenu* menu = record.menu.data();
        if (!record.applicationSeparator)
            record.applicationSeparator = menu->addSeparator();
        QAction* qaction = menu->addAction(title);
        qaction->setShortcut(shortcut);
        qaction->setEnabled(false);
        QObject::connect(qaction, &QAction::triggered, qaction, [action] { RunApplicationItem(action); });
        record.applicationItems.push_back(AppItem{action, qaction});
    }

    // Shows a top-level menu only when it has items, and the line above the
    // application items only when items of the menu come before them.
    static void UpdateShown(MenuRecord& record)
    {
        if (record.applicationSeparator)
            record.applicationSeparator->setVisible(!record.items.empty());
        if (record.menu)
            record.menu->menuAction()->setVisible(!record.items.empty() || !record.applicationItems.empty());
    }

    void RebuildBars()
    {
        bars.erase(std::remove_if(bars.begin(), bars.end(), [](const QPointer<QMenuBar>& bar) { return !bar; }),
                   bars.end());
        for (const QPointer<QMenuBar>& bar : bars) {
            bar->clear();
            for (const auto& record : menus)
                bar->addAction(record->menu->menuAction());
        }
    }

    // Takes an item out of its menu; a sub-menu stays registered (clearing
    // the menu drops them all).
    static void Release(MenuRecord& record, Item& item)
    {
        if (!item.action)
            return;
        if (record.menu)
            record.menu->removeAction(item.action.data());
        if (!item.subMenu)
            item.action->deleteLater();  // it may be the action running now
    }

    // The item's key; its action gets it when the menus are next resolved.
    static void SetKey(Item& item, unsigned char shortcut, short modifiers)
    {
        item.key = shortcut ? LowerCase(shortcut) : 0;
        item.mask = item.key ? MaskOf(modifiers) : Qt::KeyboardModifiers();
    }

    // A key that two items share runs the one met first, menu by menu from
    // the left and down each menu (into its sub-menus): only that item's
    // action holds it, since Qt runs neither of two actions with the same
    // shortcut.
    void ResolveShortcuts()
    {
        std::set<std::pair<unsigned char, int>> taken;
        for (const auto& record : menus)
            ResolveShortcuts(*record, taken);
    }
    static void ResolveShortcuts(MenuRecord& record, std::set<std::pair<unsigned char, int>>& taken)
    {
        for (Item& item : record.items) {
            if (item.subMenu) {
                if (MenuRecord* sub = FindIn(record.subMenus, item.subMenu))
                    ResolveShortcuts(*sub, taken);
                continue;
            }
            if (!item.action || item.separator)
                continue;
            const bool first = item.key != 0 && taken.emplace(item.key, int(item.mask)).second;
            const QKeySequence sequence = first ? SequenceOf(item.key, item.mask) : QKeySequence();
            if (item.action->shortcut() != sequence)
                item.action->setShortcut(sequence);
        }
    }
};

CocoaMenuBar::CocoaMenuBar() : mState(std::make_unique<State>())
{
    const char* titles[] = {"Fichier", "Édition", "Fenêtres", "Aide"};
    for (long k = 1; k <= 4; ++k)
        mState->menus.push_back(mState->MakeMenu(k, k, Utf8ToMacRoman(titles[k - 1]), false));
    State& state = *mState;
    state.AddApplicationItem(*state.menus[0], QtApplicationAction::Quit, QStringLiteral("Quitter"),
                             QKeySequence(Qt::CTRL | Qt::Key_Q));
    state.AddApplicationItem(*state.menus[1], QtApplicationAction::Preferences, QStringLiteral("Préférences…"));
    state.AddApplicationItem(*state.menus[3], QtApplicationAction::About, AboutTitle());
    state.AddApplicationItem(*state.menus[3], QtApplicationAction::CheckUpdate,
                             QStringLiteral("Rechercher une mise à jour…"));
    state.AddApplicationItem(*state.menus[3], QtApplicationAction::SupportInfos,
                             QStringLiteral("Informations pour l'assistance…"));
    for (const auto& record : state.menus)
        State::UpdateShown(*record);
    state.watcher = std::make_unique<KeyWatcher>([&state](const QKeySequence& keys) { state.ValidateShortcut(keys); });
    gShared = this;
}

CocoaMenuBar::~CocoaMenuBar()
{
    if (gShared == this)
        gShared = nullptr;
    mState->watcher.reset();
    // The windows' menu bars stay with their windows, emptied.
    for (const QPointer<QMenuBar>& bar : mState->bars)
        if (bar)
            bar->clear();
    // The program ends here, often with no event loop left to delete what
    // was released: the menus go now, with the items released from them.
    for (const QPointer<QMenu>& menu : mState->released)
        delete menu.data();
    for (const auto& record : mState->menus)
        delete record->menu.data();
}

CocoaMenuBar* CocoaMenuBar::Shared()
{
    return gShared;
}

QMenuBar* CocoaMenuBar::AttachTo(QMainWindow& window)
{
    auto* bar = new QMenuBar(&window);
    // In the window even where the desktop offers a global menu bar.
    bar->setNativeMenuBar(false);
    for (const auto& record : mState->menus)
        bar->addAction(record->menu->menuAction());
    window.setMenuBar(bar);
    mState->bars.emplace_back(bar);
    return bar;
}

QMenu* CocoaMenuBar::Menu(long ref) const
{
    MenuRecord* record = mState->Find(ref);
    return record ? record->menu.data() : nullptr;
}

QAction* CocoaMenuBar::ItemAction(long ref, int item) const
{
    Item* found = mState->FindItem(ref, item);
    return found ? found->action.data() : nullptr;
}

QAction* CocoaMenuBar::ApplicationItem(QtApplicationAction action) const
{
    for (const auto& record : mState->menus)
        for (const AppItem& item : record->applicationItems)
            if (item.action == action)
                return item.qaction.data();
    return nullptr;
}

void CocoaMenuBar::ValidateMenu(long ref)
{
    mState->Validate(ref);
}

int CocoaMenuBar::NumberOfMenus()
{
    return int(mState->menus.size());
}

long CocoaMenuBar::MenuAtIndex(int index)
{
    return index >= 0 && index < int(mState->menus.size()) ? mState->menus[index]->ref : 0;
}

long CocoaMenuBar::GetMenuID(long ref)
{
    const int index = mState->TopIndex(ref);
    return index < 0 ? 0 : mState->menus[index]->id;
}

long CocoaMenuBar::GetMenuRef(long id)
{
    for (const auto& record : mState->menus)
        if (record->id == id)
            return record->ref;
    return 0;
}

long CocoaMenuBar::AddMenu(const unsigned char* title, long id)
{
    const long ref = mState->NextRef();
    auto record = mState->MakeMenu(id, ref, FromPascal(title), true);
    State::UpdateShown(*record);
    mState->menus.push_back(std::move(record));
    mState->RebuildBars();
    return ref;
}

long CocoaMenuBar::InsertMenu(const unsigned char* title, long id, long beforeID)
{
    for (size_t i = 0; i < mState->menus.size(); ++i) {
        if (mState->menus[i]->id != beforeID)
            continue;
        const long ref = mState->NextRef();
        auto record = mState->MakeMenu(id, ref, FromPascal(title), true);
        State::UpdateShown(*record);
        mState->menus.insert(mState->menus.begin() + long(i), std::move(record));
        mState->RebuildBars();
        return ref;
    }
    return 0;
}

bool CocoaMenuBar::RemoveMenu(long ref)
{
    const int index = mState->TopIndex(ref);
    if (index < 0)
        return false;
    // Its popup and sub-menus are released with the record.
    auto& released = mState->released;
    released.erase(std::remove_if(released.begin(), released.end(), [](const QPointer<QMenu>& menu) { return !menu; }),
                   released.end());
    released.emplace_back(mState->menus[index]->menu);
    mState->menus.erase(mState->menus.begin() + index);
    mState->RebuildBars();
    mState->ResolveShortcuts();
    return true;
}

bool CocoaMenuBar::ClearMenu(long ref)
{
    const int index = mState->TopIndex(ref);
    if (index < 0)
        return false;
    MenuRecord& record = *mState->menus[index];
    for (Item& item : record.items)
        State::Release(record, item);
    record.items.clear();
    // The sub-menus go with their items; their popups take their own
    // sub-menus and items along.
    for (const auto& sub : record.subMenus)
        QtReleaseWidget(sub->menu.data());
    record.subMenus.clear();
    State::UpdateShown(record);
    mState->ResolveShortcuts();
    return true;
}

bool CocoaMenuBar::SetMenuTitle(long ref, const unsigned char* title)
{
    const int index = mState->TopIndex(ref);
    if (index < 0)
        return false;
    MenuRecord& record = *mState->menus[index];
    record.title = FromPascal(title);
    record.menu->setTitle(MenuText(record.title));
    return true;
}

void CocoaMenuBar::SetMenuEnabled(long ref, bool enabled)
{
    if (MenuRecord* record = mState->Find(ref); record && record->hasBarItem && record->menu)
        record->menu->menuAction()->setEnabled(enabled);
}

long CocoaMenuBar::AddSubMenu(long parent, const unsigned char* title)
{
    MenuRecord* record = mState->Find(parent);
    if (!record || !record->menu)
        return parent * 100 + 1;  // attached nowhere
    auto sub = std::make_unique<MenuRecord>();
    sub->ref = mState->FreeRef(record->subMenus.empty() ? parent * 100 + 1 : record->subMenus.back()->ref + 1);
    sub->id = sub->ref;
    sub->title = FromPascal(title);
    // A child of its parent's popup, which takes it along when it goes.
    sub->menu = new QMenu(MenuText(sub->title), record->menu.data());
    mState->Watch(*sub);
    Item item;
    item.title = sub->title;
    item.subMenu = sub->ref;
    item.action = record->menu->insertMenu(record->applicationSeparator.data(), sub->menu.data());
    record->items.push_back(item);
    const long ref = sub->ref;
    record->subMenus.push_back(std::move(sub));
    State::UpdateShown(*record);
    return ref;
}

int CocoaMenuBar::AddMenuItem(long ref, const unsigned char* title, unsigned long command, unsigned char shortcut,
                              short modifiers)
{
    MenuRecord* record = mState->Find(ref);
    if (!record || !record->menu)
        return -1;
    QMenu* menu = record->menu.data();
    Item item;
    if (!title) {
        item.separator = true;
        item.action = menu->insertSeparator(record->applicationSeparator.data());
    } else {
        item.title = FromPascal(title);
        item.command = command;
        auto* action = new QAction(MenuText(item.title), menu);
        action->setData(QVariant::fromValue<qulonglong>(command));
        QObject::connect(action, &QAction::triggered, action,
                         [action] { RunCommand(static_cast<unsigned long>(action->data().toULongLong())); });
        menu->insertAction(record->applicationSeparator.data(), action);
        item.action = action;
        State::SetKey(item, shortcut, modifiers);
    }
    record->items.push_back(item);
    State::UpdateShown(*record);
    if (item.key)
        mState->ResolveShortcuts();
    return int(record->items.size());
}

void CocoaMenuBar::RemoveMenuItem(long ref, int item)
{
    MenuRecord* record = mState->Find(ref);
    if (!record || item < 1 || item > int(record->items.size()))
        return;
    const long subMenu = record->items[item - 1].subMenu;
    State::Release(*record, record->items[item - 1]);
    record->items.erase(record->items.begin() + (item - 1));
    // A sub-menu goes with its item, its popup taking its own sub-menus and
    // items along, as when its menu is cleared.
    if (subMenu) {
        auto& subMenus = record->subMenus;
        const auto sub = std::find_if(subMenus.begin(), subMenus.end(),
                                      [subMenu](const auto& candidate) { return candidate->ref == subMenu; });
        if (sub != subMenus.end()) {
            QtReleaseWidget((*sub)->menu.data());
            subMenus.erase(sub);
        }
    }
    State::UpdateShown(*record);
    mState->ResolveShortcuts();
}

int CocoaMenuBar::NumberOfMenuItems(long ref)
{
    const MenuRecord* record = mState->Find(ref);
    return record ? int(record->items.size()) : -1;
}

int CocoaMenuBar::FindMenuItem(long ref, unsigned long command)
{
    if (const MenuRecord* record = mState->Find(ref))
        for (size_t i = 0; i < record->items.size(); ++i) {
            const Item& item = record->items[i];
            if (!item.separator && !item.subMenu && item.command == command)
                return int(i) + 1;
        }
    return 0;
}

bool CocoaMenuBar::FindMenuItem(unsigned long command, long* menu, int* item)
{
    for (const auto& record : mState->menus)
        if (const int found = FindMenuItem(record->ref, command)) {
            *menu = record->ref;
            *item = found;
            return true;
        }
    return false;
}

bool CocoaMenuBar::GetMenuItemName(long menu, int item, unsigned char* out)
{
    const Item* found = mState->FindItem(menu, item);
    if (!found)
        return false;
    ToPascal(found->title, out);
    return true;
}

bool CocoaMenuBar::SetMenuItemName(long menu, int item, const unsigned char* name)
{
    Item* found = mState->FindItem(menu, item);
    if (!found)
        return false;
    found->title = FromPascal(name);
    if (found->action && !found->separator)
        found->action->setText(MenuText(found->title));
    return true;
}

void CocoaMenuBar::SetMenuItem(long ref, int item, unsigned long command, unsigned char shortcut, short modifiers)
{
    Item* found = mState->FindItem(ref, item);
    if (!found || found->separator || found->subMenu)
        return;
    found->command = command;
    if (found->action)
        found->action->setData(QVariant::fromValue<qulonglong>(command));
    State::SetKey(*found, shortcut, modifiers);
    mState->ResolveShortcuts();
}

bool CocoaMenuBar::GetMenuItem(long ref, int item, unsigned long* command, unsigned char* shortcut, short* modifiers)
{
    const Item* found = mState->FindItem(ref, item);
    if (!found)
        return false;
    if (command)
        *command = found->command;
    if (shortcut)
        *shortcut = found->key;
    if (modifiers)
        *modifiers = ModifiersOf(found->mask);
    return true;
}

void CocoaMenuBar::SetMenuItemEnabled(long ref, int item, bool enabled, bool checked)
{
    Item* found = mState->FindItem(ref, item);
    if (!found || !found->action || found->separator)
        return;
    found->action->setEnabled(enabled);
    found->action->setCheckable(checked);
    found->action->setChecked(checked);
}
