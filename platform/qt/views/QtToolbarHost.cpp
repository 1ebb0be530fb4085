/*
 * Builds a window's toolbar from declared items and turns their use into commands sent through the
 * route. Prepare makes an empty toolbar, the Add calls fill it with items, and Install reads the
 * saved choice, puts the toolbar into the window and shows it; an Add call before Prepare does
 * nothing. The item list fixes the order on screen, while the shown list only says which items
 * appear, and Rebuild lays the toolbar out anew from both. Items and lambdas hold widgets through
 * guarded pointers or look them up again, since a redeclared item or a new Prepare takes the old
 * widgets away.
 */
#include "platform/qt/views/QtToolbarHost.h"

#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/bridge/QtWidgetRelease.h"

#include "system/MacRoman.h"
#include "system/PreferencesDomain.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QtDebug>

#include <algorithm>

namespace {

// The identifier a flexible space goes by in the allowed and default sets.
const std::string kFlexibleSpace = "FlexibleSpace";
// Recent searches kept in the search field's menu.
constexpr std::size_t kMaxRecentSearches = 10;

// An image of the application's resources, read when its item is first
// drawn, else of the icon theme; null when neither has one of that name. A
// name without an extension is a PNG's stem; one with an extension is looked
// up as the application's images are.
QIcon NamedImage(const std::string& name)
{
    // With "Save" the file looked up is "Save.png"; "Save.tiff" is looked up unchanged. The theme
    // lookup at the end uses the name as it was given, without the added extension.
    QString file = CPQtStringFromMacRoman(name);
    if (!file.contains(QLatin1Char('.')))
        file += QStringLiteral(".png");
    const QIcon image = QtApplicationIcon(file);
    if (!image.isNull())
        return image;
    return QIcon::fromTheme(CPQtStringFromMacRoman(name));
}

// A control inside a plain container of a fixed size: a toolbar item with a
// view never grows or shrinks.
QWidget* FixedContainer(QWidget* control, int width, int height)
{
    // Adding the control to the layout makes it a child of the container, so whoever deletes the
    // container deletes the control too.
    auto* container = new QWidget;
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(control);
    container->setFixedSize(width, height);
    return container;
}

}  // namespace

// One declared item. Each lives in its own allocation, because the identifier map and the segment
// click handler keep plain pointers to it that must hold while the item vector grows.
struct QtToolbarHost::Item {
    enum class Kind { Button, Search, PopUp, Segmented, Space };

    Kind kind = Kind::Button;
    std::string identifier;
    unsigned long command = 0;
    bool inDefault = false;
    // A QAction for a button, a QWidgetAction (owning its view) otherwise;
    // a child of the toolbar.
    QPointer<QAction> action;
    // The search field, the combo box or the segments' container.
    QPointer<QWidget> control;
    // Segmented controls: the buttons and their commands, in order.
    QPointer<QButtonGroup> segments;
    // The position here is the button's id in the group: the first segment added has id 0 and its
    // command at index 0.
    std::vector<unsigned long> segmentCommands;
    // 0 leaves the segments uncheckable, 1 keeps one checked at a time, 2 lets them be checked
    // independently.
    int selectionMode = 1;
};

QtToolbarHost::QtToolbarHost(QMainWindow& window, Route route) : mWindow(window), mRoute(std::move(route)) {}

// Defined here because destroying the item vector needs the complete Item type, which the header
// only declares. The toolbar itself is left to the window, its parent.
QtToolbarHost::~QtToolbarHost() = default;

// An identifier "Main" gives the key "Toolbar Main". Changing this form would lose the choices
// users have already saved.
std::string QtToolbarHost::ConfigurationKey(const std::string& identifier)
{
    return "Toolbar " + MacRomanToUtf8(identifier);
}

// Must come before the Add calls. Everything declared or searched under the previous toolbar is
// forgotten, but its saved configuration stays in the preferences.
void QtToolbarHost::Prepare(const std::string& identifier)
{
    if (QToolBar* old = mToolBar.data()) {
        mWindow.removeToolBar(old);
        QtReleaseWidget(old);
    }
    mItems.clear();
    mByIdentifier.clear();
    mDefaultItems.clear();
    mAllowedItems.clear();
    mShown.clear();
    mSpaceCount = 0;
    mSearchString.clear();
    mRecentSearches.clear();
    mInstalled = false;
    mIdentifier = identifier;

    // The window is the parent from the start, though the toolbar joins the window's toolbar area
    // only in Install.
    mToolBar = new QToolBar(CPQtStringFromMacRoman(identifier), &mWindow);
    mToolBar->setObjectName(CPQtStringFromMacRoman(identifier));
    mToolBar->setMovable(false);
    mToolBar->setFloatable(false);
    mToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // A child that was not explicitly hidden would appear together with its window, so the toolbar
    // stays hidden until Install shows it.
    mToolBar->hide();
    // Without this policy a right click would pass on to the main window, which offers its own
    // menu for switching toolbars on and off.
    mToolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(mToolBar.data(), &QWidget::customContextMenuRequested, &mContext, [this](const QPoint& where) {
        if (QToolBar* toolBar = mToolBar.data())
            CustomizationMenu()->popup(toolBar->mapToGlobal(where));
    });
    // Both menus are children of the old toolbar or its search field and go with them. Null makes
    // the next request build new ones.
    mSearchMenu = nullptr;
    mCustomizationMenu = nullptr;
}

// Returns the item to fill in, listed in the allowed set and, if visible, in the default set. The
// caller sets the kind and the contents afterwards. The shown list is not touched, so an item
// first declared after Install stays out of the toolbar until the user picks it or Install runs
// again; a space needs no such choice.
QtToolbarHost::Item& QtToolbarHost::Register(const std::string& identifier, bool visible)
{
    // A second declaration of an identifier replaces the first, in place.
    if (Item* old = Find(identifier)) {
        // Has to precede the reset below, which drops the only pointer to the action. Deleting a
        // widget action deletes its view as well, so the old control and button group go with it.
        delete old->action.data();
        const Item::Kind kind = old->kind;
        *old = Item{};
        // The item keeps its address, so the map entry remains valid and its place in the
        // declaration order is unchanged.
        old->kind = kind;
        old->identifier = identifier;
        old->inDefault = visible;
        auto& defaults = mDefaultItems;
        const bool wasDefault = std::find(defaults.begin(), defaults.end(), identifier) != defaults.end();
        // An identifier that becomes visible joins the defaults at the end: with A and C visible
        // and B hidden, redeclaring B as visible gives A, C, B. The toolbar still shows A, B, C,
        // as Rebuild follows the item list.
        if (visible && !wasDefault)
            defaults.push_back(identifier);
        if (!visible && wasDefault)
            defaults.erase(std::find(defaults.begin(), defaults.end(), identifier));
        return *old;
    }
    auto item = std::make_unique<Item>();
    item->identifier = identifier;
    item->inDefault = visible;
    mAllowedItems.push_back(identifier);
    if (visible)
        mDefaultItems.push_back(identifier);
    // Taken before the move; moving the unique_ptr leaves the item where it is, so the reference
    // stays good.
    Item& added = *item;
    mItems.push_back(std::move(item));
    // Spaces all share one identifier, so they are kept out of the map. Find never returns one,
    // and each declaration adds another space instead of replacing the last.
    if (identifier != kFlexibleSpace)
        mByIdentifier[identifier] = &added;
    return added;
}

// Null for an unknown identifier and for the flexible space. Callers must still check the kind
// before casting the control.
QtToolbarHost::Item* QtToolbarHost::Find(const std::string& identifier) const
{
    const auto found = mByIdentifier.find(identifier);
    return found == mByIdentifier.end() ? nullptr : found->second;
}

void QtToolbarHost::AddButton(const std::string& identifier, const std::string& name, const std::string& toolTip,
                              const std::string& iconName, unsigned long command, bool visible)
{
    if (!mToolBar)
        return;
    Item& item = Register(identifier, visible);
    item.kind = Item::Kind::Button;
    item.command = command;
    auto* action = new QAction(NamedImage(iconName), CPQtStringFromMacRoman(name), mToolBar.data());
    action->setToolTip(CPQtStringFromMacRoman(toolTip));
    action->setData(QVariant::fromValue<qulonglong>(command));
    // The command is captured by value, so the handler does not depend on the item. Redeclaring
    // the identifier deletes this action and its connection with it.
    QObject::connect(action, &QAction::triggered, &mContext, [this, command] { mRoute.doCommand(command); });
    item.action = action;
    // Does nothing before Install; afterwards it brings the toolbar in line with the changed item.
    Rebuild();
}

void QtToolbarHost::AddSearch(const std::string& identifier, const std::string& name, unsigned long command,
                              bool visible)
{
    if (!mToolBar)
        return;
    Item& item = Register(identifier, visible);
    item.kind = Item::Kind::Search;
    item.command = command;
    auto* field = new QLineEdit;
    field->setPlaceholderText(CPQtStringFromMacRoman(name));
    field->setToolTip(CPQtStringFromMacRoman(name));
    field->setClearButtonEnabled(true);
    // Return searches for the text; emptying the field (its clear button,
    // or the user's deletions) searches for everything.
    QObject::connect(field, &QLineEdit::returnPressed, &mContext, [this, field] { Search(field->text()); });
    // textEdited reports the user's changes only, so setText and clear called from the code here
    // do not start a search.
    QObject::connect(field, &QLineEdit::textEdited, &mContext, [this](const QString& text) {
        if (text.isEmpty())
            Search(text);
    });
    auto* action = new QWidgetAction(mToolBar.data());
    action->setText(CPQtStringFromMacRoman(name));
    action->setDefaultWidget(FixedContainer(field, 200, 22));
    item.action = action;
    item.control = field;
    // A new field starts without a search text or history. Its menu has to be asked for again with
    // EnableSearchMenu, which attaches it to the new field.
    mSearchString.clear();
    mRecentSearches.clear();
    mSearchMenu = nullptr;
    Rebuild();
}

// Gives the first declared search item whose field still exists, so the search calls without an
// identifier all act on that one.
QLineEdit* QtToolbarHost::SearchField() const
{
    for (const auto& item : mItems)
        if (item->kind == Item::Kind::Search && item->control)
            return static_cast<QLineEdit*>(item->control.data());
    return nullptr;
}

// The common path for Return, an emptied field and a recent search. The text is stored before the
// command goes out, because the command's handler reads it through SearchString. An empty text
// leaves the history alone but still sends the command.
void QtToolbarHost::Search(const QString& text)
{
    mSearchString = CPQtStringToMacRoman(text);
    if (!text.isEmpty()) {
        // Removing an equal text first keeps the history free of duplicates: with b, a stored,
        // searching for a gives a, b. An eleventh distinct text pushes out the oldest. The
        // comparison is exact, so texts that differ in case are kept apart.
        mRecentSearches.erase(std::remove(mRecentSearches.begin(), mRecentSearches.end(), text), mRecentSearches.end());
        mRecentSearches.insert(mRecentSearches.begin(), text);
        if (mRecentSearches.size() > kMaxRecentSearches)
            mRecentSearches.resize(kMaxRecentSearches);
        RebuildSearchMenu();
    }
    mRoute.doCommand(kCPToolbarSearchCommand);  // last: it may take the toolbar away
}

// Clearing the field from code does not raise textEdited, so the command is sent once, by the last
// line.
void QtToolbarHost::ShowEverything()
{
    mSearchString.clear();
    if (QLineEdit* field = SearchField())
        field->clear();
    mRoute.doCommand(kCPToolbarSearchCommand);
}

// Needs a search field, so it has to follow AddSearch. A second call for the same field changes
// nothing.
void QtToolbarHost::EnableSearchMenu()
{
    QLineEdit* field = SearchField();
    if (!field || mSearchMenu)
        return;
    mSearchMenu = new QMenu(field);
    QIcon icon = QIcon::fromTheme(QStringLiteral("edit-find"));
    auto* opener = field->addAction(icon, QLineEdit::LeadingPosition);
    opener->setToolTip(QStringLiteral("Recherches récentes"));
    // The menu is looked up at each click and opens at the field's lower left corner.
    QObject::connect(opener, &QAction::triggered, &mContext, [this, field] {
        if (QMenu* menu = mSearchMenu.data())
            menu->popup(field->mapToGlobal(QPoint(0, field->height())));
    });
    RebuildSearchMenu();
}

// Refills the existing menu, so the opener keeps working. Clearing it deletes the old entries and
// their connections. Without a history, only the entry that shows everything remains.
void QtToolbarHost::RebuildSearchMenu()
{
    QMenu* menu = mSearchMenu.data();
    if (!menu)
        return;
    menu->clear();
    QObject::connect(menu->addAction(QStringLiteral("Tout montrer")), &QAction::triggered, &mContext,
                     [this] { ShowEverything(); });
    // The recent searches show only when there are some.
    if (mRecentSearches.empty())
        return;
    menu->addSeparator();
    menu->addAction(QStringLiteral("Recherches récentes"))->setEnabled(false);
    for (const QString& text : mRecentSearches) {
        // The text is copied into the handler, since Search erases and reinserts entries of the
        // history while using it. Filling the field sends nothing; the Search call does that.
        QObject::connect(menu->addAction(text), &QAction::triggered, &mContext, [this, text] {
            if (QLineEdit* field = SearchField())
                field->setText(text);
            Search(text);
        });
    }
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("Effacer les recherches récentes")), &QAction::triggered, &mContext,
                     [this] {
                         mRecentSearches.clear();
                         RebuildSearchMenu();
                     });
}

// Changes only what the field displays. SearchString keeps returning the text last searched until
// a new search runs.
void QtToolbarHost::SetSearchString(const std::string& text)
{
    if (QLineEdit* field = SearchField())
        field->setText(CPQtStringFromMacRoman(text));
}

// The stored search string and the history stay, and no command is sent, unlike in ShowEverything.
void QtToolbarHost::ClearSearchString()
{
    if (QLineEdit* field = SearchField())
        field->clear();
}

void QtToolbarHost::AddPopUp(const std::string& identifier, const std::string& name, unsigned long command,
                             bool visible)
{
    if (!mToolBar)
        return;
    Item& item = Register(identifier, visible);
    item.kind = Item::Kind::PopUp;
    item.command = command;
    auto* popUp = new QComboBox;
    popUp->setToolTip(CPQtStringFromMacRoman(name));
    // activated is raised by the user's choice, even of the entry already current, and not by
    // changes from code, so filling or clearing the pop-up sends nothing. One command serves all
    // entries; its handler learns which was chosen from PopUpSelection.
    QObject::connect(popUp, &QComboBox::activated, &mContext, [this, command] { mRoute.doCommand(command); });
    auto* action = new QWidgetAction(mToolBar.data());
    action->setText(CPQtStringFromMacRoman(name));
    action->setDefaultWidget(FixedContainer(popUp, 100, 40));
    item.action = action;
    item.control = popUp;
    Rebuild();
}

void QtToolbarHost::ClearPopUpItems(const std::string& identifier)
{
    Item* item = Find(identifier);
    if (item && item->kind == Item::Kind::PopUp && item->control)
        static_cast<QComboBox*>(item->control.data())->clear();
}

// The first entry added to an empty combo box becomes the current one, so PopUpSelection then
// gives 1.
void QtToolbarHost::AddPopUpItem(const std::string& identifier, const std::string& title)
{
    Item* item = Find(identifier);
    if (item && item->kind == Item::Kind::PopUp && item->control)
        static_cast<QComboBox*>(item->control.data())->addItem(CPQtStringFromMacRoman(title));
}

// Counts from 1. Qt's index is -1 when nothing is selected, which gives 0, the same answer as for
// an unknown identifier or another kind of item; the third entry has index 2 and gives 3.
int QtToolbarHost::PopUpSelection(const std::string& identifier) const
{
    Item* item = Find(identifier);
    if (!item || item->kind != Item::Kind::PopUp || !item->control)
        return 0;
    return static_cast<QComboBox*>(item->control.data())->currentIndex() + 1;
}

void QtToolbarHost::AddSegmentedControl(const std::string& identifier, const std::string& name, int selectionMode,
                                        int width, bool visible)
{
    if (!mToolBar)
        return;
    Item& item = Register(identifier, visible);
    item.kind = Item::Kind::Segmented;
    // 0 momentary, 2 any; any other mode selects one, as the default does.
    item.selectionMode = selectionMode == 0 || selectionMode == 2 ? selectionMode : 1;
    auto* control = new QWidget;
    control->setToolTip(CPQtStringFromMacRoman(name));
    auto* layout = new QHBoxLayout(control);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    item.segments = new QButtonGroup(control);
    item.segments->setExclusive(item.selectionMode == 1);
    // The handler keeps the item, not the commands, because the segments are added after this
    // connection is made and the list must be read at the time of the click.
    Item* segmented = &item;
    QObject::connect(item.segments.data(), &QButtonGroup::idClicked, &mContext, [this, segmented](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < segmented->segmentCommands.size())
            mRoute.doCommand(segmented->segmentCommands[static_cast<std::size_t>(index)]);
    });
    auto* action = new QWidgetAction(mToolBar.data());
    action->setText(CPQtStringFromMacRoman(name));
    // A width of zero or less becomes one pixel. The segments share the width given here, since
    // the container does not grow with them.
    action->setDefaultWidget(FixedContainer(control, std::max(width, 1), 40));
    item.action = action;
    item.control = control;
    Rebuild();
}

void QtToolbarHost::AddSegmentLabel(const std::string& identifier, const std::string& label, unsigned long command)
{
    Item* item = Find(identifier);
    if (!item || item->kind != Item::Kind::Segmented || !item->control || !item->segments)
        return;
    auto* segment = new QToolButton;
    segment->setText(CPQtStringFromMacRoman(label));
    segment->setCheckable(item->selectionMode != 0);
    segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    item->control->layout()->addWidget(segment);
    // The id is the number of commands before this one is appended, so it equals the index the
    // command gets on the next line. Swapping the two lines would send each click to the following
    // command.
    item->segments->addButton(segment, static_cast<int>(item->segmentCommands.size()));
    item->segmentCommands.push_back(command);
}

void QtToolbarHost::AddSegmentImage(const std::string& identifier, const std::string& imageName, unsigned long command)
{
    Item* item = Find(identifier);
    if (!item || item->kind != Item::Kind::Segmented || !item->segments)
        return;
    AddSegmentLabel(identifier, std::string(), command);
    // The call above has just appended the segment, so its id is the last index: with three
    // commands now stored, it is 2.
    QAbstractButton* segment = item->segments->button(static_cast<int>(item->segmentCommands.size() - 1));
    const QIcon icon = NamedImage(imageName);
    segment->setToolTip(CPQtStringFromMacRoman(imageName));
    if (icon.isNull())
        segment->setText(CPQtStringFromMacRoman(imageName));  // never an empty segment
    else
        segment->setIcon(icon);
}

// Disabling the container disables all its segments. Enabling it again leaves those disabled one
// by one through EnableSegment as they were.
void QtToolbarHost::EnableSegmentedControl(const std::string& identifier, bool enabled)
{
    Item* item = Find(identifier);
    if (item && item->kind == Item::Kind::Segmented && item->control)
        item->control->setEnabled(enabled);
}

// Segments count from 1 and ids from 0, so segment 2 is the button with id 1. A number outside the
// range finds no button and is ignored.
void QtToolbarHost::EnableSegment(const std::string& identifier, int segment, bool enabled)
{
    Item* item = Find(identifier);
    if (!item || item->kind != Item::Kind::Segmented || !item->segments)
        return;
    if (QAbstractButton* button = item->segments->button(segment - 1))
        button->setEnabled(enabled);
}

// In mode 1 the group unchecks the segment selected before; in mode 2 the others stay checked.
// Momentary segments are not checkable, so nothing happens to them.
void QtToolbarHost::SelectSegment(const std::string& identifier, int segment)
{
    Item* item = Find(identifier);
    if (!item || item->kind != Item::Kind::Segmented || !item->segments)
        return;
    if (QAbstractButton* button = item->segments->button(segment - 1))
        button->setChecked(true);  // no echo: only the user's clicks send commands
}

void QtToolbarHost::AddSpace(bool visible)
{
    if (!mToolBar)
        return;
    Item& item = Register(kFlexibleSpace, visible);
    item.kind = Item::Kind::Space;
    auto* spacer = new QWidget;
    // The other views have fixed widths, so the spacer takes up the width left over. Several
    // spaces divide it between them.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* action = new QWidgetAction(mToolBar.data());
    action->setDefaultWidget(spacer);
    item.action = action;
    ++mSpaceCount;
    Rebuild();
}

// Also null for a button, which has an action but no control of its own.
QWidget* QtToolbarHost::Control(const std::string& identifier) const
{
    Item* item = Find(identifier);
    return item ? item->control.data() : nullptr;
}

QAction* QtToolbarHost::ButtonAction(const std::string& identifier) const
{
    Item* item = Find(identifier);
    return item && item->kind == Item::Kind::Button ? item->action.data() : nullptr;
}

// Items should be declared first: saved identifiers not declared at this point are dropped.
// Calling it again reads the saved choice anew without adding the toolbar to the window twice.
void QtToolbarHost::Install()
{
    QToolBar* toolBar = mToolBar.data();
    if (!toolBar)
        return;
    // The user's last choice under this identifier, else the default set.
    mShown.clear();
    const std::optional<PreferenceValue> saved = ApplicationPreferencesDomain().Value(ConfigurationKey(mIdentifier));
    // A saved but empty text means the user hid every item, and is kept as such; the default set
    // applies only when no text value is saved.
    if (saved && saved->kind == PreferenceValue::Kind::Text) {
        // The trailing line end would otherwise give an empty last identifier. From
        // "Back\nOld\nFind\n", with Old no longer declared, Back and Find are shown.
        const QStringList identifiers =
            QString::fromStdString(saved->text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& identifier : identifiers)
            if (Find(CPQtStringToMacRoman(identifier)))
                mShown.push_back(CPQtStringToMacRoman(identifier));
    } else {
        // Spaces are left out because Rebuild decides on them by their own default flag.
        for (const std::string& identifier : mDefaultItems)
            if (identifier != kFlexibleSpace)
                mShown.push_back(identifier);
    }
    if (!mInstalled) {
        mWindow.addToolBar(Qt::TopToolBarArea, toolBar);
        mInstalled = true;
    }
    // Comes after the installed flag is set, as Rebuild returns at once without it.
    Rebuild();
    toolBar->show();
    Validate();
}

void QtToolbarHost::Show(bool shown)
{
    if (QToolBar* toolBar = mToolBar.data(); toolBar && mInstalled)
        toolBar->setVisible(shown);
}

void QtToolbarHost::Customize()
{
    QToolBar* toolBar = mToolBar.data();
    if (toolBar && mInstalled)
        CustomizationMenu()->popup(toolBar->mapToGlobal(QPoint(0, toolBar->height())));
}

// The menu object is reused, but its entries are deleted and made again at each call, so pointers
// to earlier entries must not be kept.
QMenu* QtToolbarHost::CustomizationMenu()
{
    if (!mCustomizationMenu)
        mCustomizationMenu = new QMenu(mToolBar.data());
    QMenu* menu = mCustomizationMenu.data();
    menu->clear();
    for (const auto& item : mItems) {
        if (item->kind == Item::Kind::Space || !item->action)
            continue;
        QAction* entry = menu->addAction(item->action->text());
        entry->setCheckable(true);
        // Set before the connection below; otherwise ticking the shown items while building the
        // menu would call SetShown for each.
        entry->setChecked(std::find(mShown.begin(), mShown.end(), item->identifier) != mShown.end());
        entry->setData(QString::fromStdString(MacRomanToUtf8(item->identifier)));
        const std::string identifier = item->identifier;
        QObject::connect(entry, &QAction::toggled, &mContext,
                         [this, identifier](bool checked) { SetShown(identifier, checked); });
    }
    return menu;
}

// A request for the state already in force is dropped, which keeps each identifier in the list at
// most once and avoids a needless save.
void QtToolbarHost::SetShown(const std::string& identifier, bool shown)
{
    const auto found = std::find(mShown.begin(), mShown.end(), identifier);
    if (shown == (found != mShown.end()))
        return;
    // The place in this list has no effect on the screen: an item chosen last still appears at its
    // declared position.
    if (shown)
        mShown.push_back(identifier);
    else
        mShown.erase(found);
    Rebuild();
    SaveConfiguration();
    Validate();
}

// Choosing C and then A saves "A\nC\n" when A was declared first. With no item shown the text is
// empty, which Install takes as a choice of nothing. Identifiers are stored as UTF-8 and turned
// back into Mac Roman on reading.
void QtToolbarHost::SaveConfiguration() const
{
    PreferenceValue value;
    value.kind = PreferenceValue::Kind::Text;
    // In declaration order, one identifier a line.
    for (const auto& item : mItems) {
        if (item->kind == Item::Kind::Space)
            continue;
        if (std::find(mShown.begin(), mShown.end(), item->identifier) != mShown.end())
            value.text += MacRomanToUtf8(item->identifier) + "\n";
    }
    // The toolbar has changed already; the choice just won't come back.
    if (!ApplicationPreferencesDomain().SetValue(ConfigurationKey(mIdentifier), value))
        qWarning("The toolbar configuration \"%s\" could not be saved.", MacRomanToUtf8(mIdentifier).c_str());
}

void QtToolbarHost::Rebuild()
{
    QToolBar* toolBar = mToolBar.data();
    if (!toolBar || !mInstalled)
        return;
    // Takes the actions out without deleting them; they remain children of the toolbar, so hidden
    // items can be put back later.
    toolBar->clear();
    for (const auto& item : mItems) {
        if (!item->action)
            continue;
        const bool shown = item->kind == Item::Kind::Space
                               ? item->inDefault
                               : std::find(mShown.begin(), mShown.end(), item->identifier) != mShown.end();
        if (shown)
            toolBar->addAction(item->action.data());
    }
}

// Reads the toolbar's own actions and matches them to items by pointer, so it reports what is
// really there, spaces included, and not what the shown list asks for. Empty before Install.
std::vector<std::string> QtToolbarHost::ShownItems() const
{
    std::vector<std::string> shown;
    QToolBar* toolBar = mToolBar.data();
    if (!toolBar || !mInstalled)
        return shown;
    for (QAction* action : toolBar->actions())
        for (const auto& item : mItems)
            if (item->action.data() == action)
                shown.push_back(item->kind == Item::Kind::Space ? kFlexibleSpace : item->identifier);
    return shown;
}

// Covers hidden buttons too. Adding a button does not call this, so one declared after Install
// keeps its initial enabled state until the next validation.
void QtToolbarHost::Validate()
{
    // Buttons only: the views' controls keep the state their owner gives
    // them.
    for (const auto& item : mItems) {
        if (item->kind != Item::Kind::Button || !item->action)
            continue;
        bool enabled = false;
        bool checked = false;
        const bool handled = mRoute.commandState(item->command, &enabled, &checked);
        // Both answers are needed: a command the route does not handle disables its button,
        // whatever was written to the flag.
        item->action->setEnabled(handled && enabled);
    }
}
