/*
 * Puts a Qt widget behind each framework pane: the host's constructor makes the widget, later
 * calls fetch it back through HostView(), and a null widget is met with an empty answer or no
 * action. Texts and titles are Mac Roman on the framework's side and are converted on the way in
 * and out. The box and tab hosts ask the Qt style where their contents go and size the views that
 * receive sub-panes from that. In the tab host, inserting, removing and selecting all report
 * through Qt's currentChanged signal, and CurrentChanged alone decides whether the callback runs.
 */
#include "platform/qt/views/QtHosts.h"

#include "framework/ui/CPPane.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"

#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

CPHostRect HostRect(const QRect& r)
{
    return CPHostRect{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

class ContainerViewWidget final : public QWidget {
public:
    void Bind(QtContainerViewHost* host) { mHost = CPGuardedHost<QtContainerViewHost>(host); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        CPPane* pane = mHost.Pane();
        // The cast gives null both for a missing image and for an image of another class, and then
        // nothing is painted.
        const auto* cache = pane ? dynamic_cast<const QtContentImage*>(pane->GetCocoaImageRep()) : nullptr;
        if (!cache)
            return;
        // The capture was taken of this view: it goes at the view's own
        // origin, whatever the view's place in its parent.
        QPainter painter(this);
        painter.drawImage(QPointF(0, 0), cache->Image());
    }

private:
    CPGuardedHost<QtContainerViewHost> mHost;
};

class PageTabsWidget final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }
};

class BoxWidget final : public QGroupBox {
public:
    // The inside of the frame, below the title.
    QRect ContentRect() const
    {
        // initStyleOption is protected in QGroupBox, which is why this needs a subclass. The
        // rectangle depends on the title and the font, so it has to be asked for again after
        // either changes.
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    }
};

class TabViewWidget final : public QTabWidget {
public:
    // Where the pages go, in the tab widget.
    QRect ContentRect() const
    {
        QStyleOptionTabWidgetFrame option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
    }
};

}  // namespace

// ---------------------------------------------------------------------------

QtContainerViewHost::QtContainerViewHost(CPPane& pane, const CPHostRect& frame)
    : QtPaneHost_T<CPContainerViewHost>(&pane, new ContainerViewWidget, frame)
{
    // The widget is made as an argument of the base constructor, before the host exists, so it can
    // learn of its host only here.
    static_cast<ContainerViewWidget*>(HostView().Widget())->Bind(this);
}

QtPageTabsViewHost::QtPageTabsViewHost(CPPane& pane, const CPHostRect& frame)
    : QtPaneHost_T<CPPaneHost>(&pane, new PageTabsWidget, frame)
{
}

// ---------------------------------------------------------------------------

QtTextViewHost::QtTextViewHost(CPPane& pane, const CPHostRect& frame)
    : QtPaneHost_T<CPTextViewHost>(&pane, new QTextEdit, frame)
{
    QTextEdit* edit = TextEdit();
    // Formatted text from the clipboard is pasted as plain text.
    edit->setAcceptRichText(false);
    edit->setReadOnly(false);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
    edit->setFont(CPQtFontWithID(0, 14));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::black);
    edit->setPalette(palette);
    // The palette colours the widget's text in general; this sets the format of the text typed
    // from now on.
    edit->setTextColor(Qt::black);
}

QTextEdit* QtTextViewHost::TextEdit() const
{
    // The cast down holds because the constructor put a QTextEdit there. The const_cast lets const
    // readers such as Text() share this accessor.
    return static_cast<QTextEdit*>(const_cast<QtTextViewHost*>(this)->HostView().Widget());
}

std::string QtTextViewHost::Text() const
{
    QTextEdit* edit = TextEdit();
    if (!edit)
        return std::string();
    // The raw text keeps what the plain text would change (non-breaking
    // spaces become spaces there); paragraphs and forced line breaks are
    // separators of their own.
    const QString raw = edit->document()->toRawText();
    const QString lineEnd = QString::fromLatin1(mLineEnd.data(), qsizetype(mLineEnd.size()));
    QString text;
    text.reserve(raw.size());
    // With mLineEnd at CR LF, the paragraphs "a" and "b" read back as "a\r\nb". The reserved size
    // is only a first estimate, since each separator may grow to two characters.
    for (const QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += lineEnd;
        else
            text += c;
    }
    return CPQtStringToMacRoman(text);
}

void QtTextViewHost::SetText(const std::string& text)
{
    QTextEdit* edit = TextEdit();
    if (!edit)
        return;
    // Only the first line end counts: "a\r\nb\rc" sets CR LF and reads back as "a\r\nb\r\nc". A CR
    // that ends the text compares unequal to CR LF and is kept as a lone CR. A text without line
    // ends leaves mLineEnd as it was.
    const std::size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        mLineEnd = text.compare(end, 2, "\r\n") == 0 ? "\r\n" : text.substr(end, 1);
    // One edit, so that an undo puts the previous text back whole.
    QTextCursor cursor = edit->textCursor();
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(CPQtStringFromMacRoman(text));
    cursor.endEditBlock();
    // textCursor() gave a copy, so the widget's own cursor moves only when the copy is put back.
    edit->setTextCursor(cursor);
}

void QtTextViewHost::InsertText(const std::string& text)
{
    QTextEdit* edit = TextEdit();
    if (!edit)
        return;
    // Replaces the selection, if there is one. mLineEnd is left alone, so line ends inserted here
    // read back as those of the last SetText.
    QTextCursor cursor = edit->textCursor();
    cursor.insertText(CPQtStringFromMacRoman(text));
    edit->setTextCursor(cursor);
}

bool QtTextViewHost::HasSelectedText() const
{
    QTextEdit* edit = TextEdit();
    return edit && edit->textCursor().hasSelection();
}

void QtTextViewHost::Cut()
{
    if (QTextEdit* edit = TextEdit())
        edit->cut();
}

void QtTextViewHost::Copy()
{
    if (QTextEdit* edit = TextEdit())
        edit->copy();
}

void QtTextViewHost::Clear()
{
    // QTextEdit::clear() would empty the whole text: only the selection goes.
    QTextEdit* edit = TextEdit();
    if (!edit)
        return;
    // Without a selection this changes nothing. Unlike Cut, it leaves the clipboard alone.
    QTextCursor cursor = edit->textCursor();
    cursor.removeSelectedText();
    edit->setTextCursor(cursor);
}

void QtTextViewHost::Paste()
{
    if (QTextEdit* edit = TextEdit())
        edit->paste();
}

void QtTextViewHost::SelectAll()
{
    if (QTextEdit* edit = TextEdit())
        edit->selectAll();
}

void QtTextViewHost::SetBackgroundColor(const RGBColor& color)
{
    QTextEdit* edit = TextEdit();
    if (!edit)
        return;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, CPQtColor(color));
    edit->setPalette(palette);
}

// ---------------------------------------------------------------------------

QtBoxViewHost::QtBoxViewHost(CPPane& pane, const CPHostRect& frame, int type)
    : QtPaneHost_T<CPBoxViewHost>(&pane, new BoxWidget, frame),
      mContent(new QWidget, CPHostRect{0, 0, frame.width, frame.height})
{
    // Types 0 and 1 are the primary box, 2 the secondary one; Qt's group box
    // is framed by default.
    Box()->setFlat(type == 2);
    // PlaceContent runs only here and after a new title or font size; the mask is what lets the
    // content follow when the box is resized.
    mContent.SetAutoresizingMask(kCPViewWidthSizable | kCPViewHeightSizable);
    HostView().AddSubview(mContent);
    PlaceContent();
}

QGroupBox* QtBoxViewHost::Box() const
{
    return static_cast<QGroupBox*>(const_cast<QtBoxViewHost*>(this)->HostView().Widget());
}

void QtBoxViewHost::PlaceContent()
{
    // The cast is valid because the constructor made a BoxWidget, though Box() shows it as a plain
    // QGroupBox.
    if (auto* box = static_cast<BoxWidget*>(Box()))
        mContent.SetFrame(HostRect(box->ContentRect()));
}

void QtBoxViewHost::SetTitle(const std::string& title)
{
    if (QGroupBox* box = Box()) {
        box->setTitle(CPQtStringFromMacRoman(title));
        PlaceContent();
    }
}

void QtBoxViewHost::SetFontSize(int size)
{
    QGroupBox* box = Box();
    // Qt accepts only pixel sizes above zero, so other sizes leave the font as it is.
    if (!box || size <= 0)
        return;
    QFont font = box->font();
    font.setPixelSize(size);  // the framework's points are pixels on the screen
    box->setFont(font);
    PlaceContent();
}

// ---------------------------------------------------------------------------

QtTabViewHost::QtTabViewHost(CPPane& pane, const CPHostRect& frame, std::function<void()> selectionChanged)
    : QtPaneHost_T<CPTabViewHost>(&pane, new TabViewWidget, frame), mSelectionChanged(std::move(selectionChanged))
{
    // The tab widget outlives the host (it is released later) and reports
    // changes while Qt takes it apart: the host is asked for again.
    const CPGuardedHost<QtTabViewHost> self(this);
    // With the tab widget as the receiver too, the connection lasts exactly as long as the widget.
    QObject::connect(TabWidget(), &QTabWidget::currentChanged, TabWidget(), [self] {
        if (QtTabViewHost* host = self.Get())
            host->CurrentChanged();
    });
    HostView().SetResizeHook([this] { FitPages(); });
}

QTabWidget* QtTabViewHost::TabWidget() const
{
    return static_cast<QTabWidget*>(const_cast<QtTabViewHost*>(this)->HostView().Widget());
}

CPHostRect QtTabViewHost::ContentRect() const
{
    auto* tabs = static_cast<TabViewWidget*>(TabWidget());
    return tabs ? HostRect(tabs->ContentRect()) : CPHostRect{};
}

void QtTabViewHost::FitPages()
{
    // Only the size is used: a page lies inside the content area, so its own origin is 0, 0
    // wherever that area is in the tab widget.
    const CPHostRect content = ContentRect();
    for (Item& item : mItems)
        item.view->SetFrame(CPHostRect{0, 0, content.width, content.height});
}

int QtTabViewHost::Position(int id) const
{
    QTabWidget* tabs = TabWidget();
    if (!tabs)
        return -1;
    // mItems is in order of creation, not of display, so the position comes from the tab widget.
    // Adding id 10 and then inserting id 20 before it leaves mItems as 10, 20, while Position(20)
    // is 0 and Position(10) is 1. If an id occurs twice, the item created first is found.
    for (const Item& item : mItems)
        if (item.id == id)
            return tabs->indexOf(item.view->Widget());
    return -1;
}

int QtTabViewHost::IdAt(int position) const
{
    QTabWidget* tabs = TabWidget();
    // An empty tab widget has the current index -1, which ends here as id 0. Since 0 means "no
    // tab", a tab with id 0 could not be told from none.
    QWidget* page = tabs && position >= 0 ? tabs->widget(position) : nullptr;
    if (!page)
        return 0;
    for (const Item& item : mItems)
        if (item.view->Widget() == page)
            return item.id;
    return 0;
}

void QtTabViewHost::Insert(int position, const std::string& label, int id)
{
    QTabWidget* tabs = TabWidget();
    if (!tabs)
        return;
    const CPHostRect content = ContentRect();
    auto view = std::make_unique<QtHostView>(new QWidget, CPHostRect{0, 0, content.width, content.height});
    QWidget* page = view->Widget();
    // The item must be in mItems before insertTab. Otherwise the signal for a first tab would find
    // no id for the page, read it as 0, equal to the initial mFrontId, and go unreported.
    mItems.push_back(Item{id, std::move(view)});
    // The first tab comes to the front and is reported from here.
    tabs->insertTab(position, page, CPQtStringFromMacRoman(label));
}

void QtTabViewHost::AddTabItem(const std::string& label, int id)
{
    Insert(NbOfTabItems(), label, id);
}

bool QtTabViewHost::InsertTabItem(const std::string& label, int id, int beforeId)
{
    // An unknown beforeId inserts nothing; the caller learns of it from the false.
    const int position = Position(beforeId);
    if (position < 0)
        return false;
    Insert(position, label, id);
    return true;
}

bool QtTabViewHost::RemoveTabItemWithID(int id)
{
    const int position = Position(id);
    if (position < 0)
        return false;
    QWidget* page = TabWidget()->widget(position);
    // Position has just found this page through mItems, so the search cannot fail.
    const auto found =
        std::find_if(mItems.begin(), mItems.end(), [&](const Item& item) { return item.view->Widget() == page; });
    // Out of the tab widget first: the next tab may come to the front and
    // be reported.
    std::unique_ptr<QtHostView> view = std::move(found->view);
    // The item goes before removeTab, so that lookups made during the signal no longer see it,
    // while the local pointer keeps the view until the method returns.
    mItems.erase(found);
    TabWidget()->removeTab(position);
    return true;
}

void QtTabViewHost::SetTabItemTitle(const std::string& title, int id)
{
    const int position = Position(id);
    if (position >= 0)
        TabWidget()->setTabText(position, CPQtStringFromMacRoman(title));
}

CPHostView* QtTabViewHost::TabItemViewWithID(int id)
{
    // mItems owns the view, so the pointer is good until the tab is removed. Adding tabs may move
    // the items, but not the views they point to.
    for (Item& item : mItems)
        if (item.id == id)
            return item.view.get();
    return nullptr;
}

void QtTabViewHost::SelectTabItemWithID(int id)
{
    const int position = Position(id);
    // The signal is sent from inside this call, so the selection callback has run by the time it
    // returns. Selecting the tab already in front sends none.
    if (position >= 0)
        TabWidget()->setCurrentIndex(position);
}

int QtTabViewHost::NbOfTabItems() const
{
    QTabWidget* tabs = TabWidget();
    return tabs ? tabs->count() : 0;
}

int QtTabViewHost::NthTabItemID(int n) const
{
    // With three tabs, n = 3 reads position 2, while 0 and 4 give 0.
    return n < 1 || n > NbOfTabItems() ? 0 : IdAt(n - 1);
}

int QtTabViewHost::TabItemIndexWithID(int id) const
{
    // An absent tab has position -1 and so gives 0, outside the 1-based range.
    return Position(id) + 1;
}

int QtTabViewHost::SelectedTabItemID() const
{
    QTabWidget* tabs = TabWidget();
    return tabs ? IdAt(tabs->currentIndex()) : 0;
}

void QtTabViewHost::CurrentChanged()
{
    // Qt also reports a move of the front tab's position (a tab removed or
    // inserted before it): only another tab coming to the front counts.
    const int front = SelectedTabItemID();
    // If the tab in front has id 7 at position 2 and the tab at position 0 is removed, the
    // position becomes 1 but the id is still 7, and nothing is reported.
    if (front == mFrontId)
        return;
    // Recorded before the callback, which may itself select another tab and come back here. It is
    // recorded even when no callback follows: after the last tab goes it is 0, so a tab added
    // later is reported even under the same id.
    mFrontId = front;
    if (front != 0 && mSelectionChanged && Pane())
        mSelectionChanged();
}
