/*
 * Hosts one described dialog in a Qt window and runs it modally. The loaders make item objects,
 * hand them to the base class's table and return plain pointers to them; pages and box contents
 * are kept here for those items to take up. A modal pass blocks in a nested event loop until an
 * event method calls StopModal, and the passes form a stack through two saved pointers. Since a
 * handler may destroy the dialog while its pass runs, a shared token tells the window and the pass
 * whether the controller still exists.
 */
#include "platform/qt/dialogs/QtDialogController.h"
#include "platform/qt/dialogs/QtFrontWindow.h"

#include "framework/dialogs/CPDialogLog.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/dialogs/CocoaDialogList.h"

#include "system/MacRoman.h"
#include "system/RunLoop.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <utility>

// The window: its client area is the dialog's content view. Return and
// Escape press the buttons that answer them, never QDialog's accept or
// reject; a close asked by the window manager cancels the running pass and
// leaves the window to the dialog.
class CocoaDialogController::DialogWindow final : public QDialog {
public:
    // The token is held weakly: once the controller has dropped it, closeEvent no longer follows
    // the plain controller pointer.
    DialogWindow(CocoaDialogController* controller, std::weak_ptr<const bool> alive)
        : mController(controller), mAlive(std::move(alive))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Other keys go to QWidget's handler, passing over QDialog's, which has its own meaning
        // for some of them.
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: PressButtonAnswering(1); break;
            case Qt::Key_Escape: PressButtonAnswering(2); break;
            default: QWidget::keyPressEvent(event); return;
        }
        // Return and Escape count as handled even when no button answers them, so they travel no
        // further.
        event->accept();
    }

    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event keeps the window open. Outside a pass nothing more happens; inside
        // one the controller treats the close like Escape.
        event->ignore();
        if (!mAlive.expired() && mController->InPass())
            mController->DidReceiveEscape();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QDialog::resizeEvent(event);
        CPDialogLog("Window resize to : width = " + std::to_string(event->size().width()) +
                    ", height = " + std::to_string(event->size().height()));
    }

private:
    void PressButtonAnswering(int keyEquivalent)
    {
        // The search goes through nested widgets too, so a button on a tab page can answer. One on
        // a page that is not in front fails isVisibleTo and is passed over.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->property("keyEquivalent").toInt() == keyEquivalent && button->isVisibleTo(this) &&
                button->isEnabled()) {
                // The click may run a handler that ends the dialog, so the loop is left at once
                // and the list is not read again.
                button->click();
                return;
            }
        }
    }

    CocoaDialogController* mController;
    std::weak_ptr<const bool> mAlive;
};

namespace {

// The room a title bar keeps on each side of a centred title for its
// buttons.
constexpr int kTitleBarButtonsRoom = 80;

}  // namespace

CocoaDialogController::CocoaDialogController(CPDialog* dialog)
    : CPDialogHost(dialog), mDialogView(new DialogWindow(this, mAlive), true)
{
    QDialog* window = Window();
    window->setWindowModality(Qt::ApplicationModal);
    window->setSizeGripEnabled(false);
    // The size is set before the move because the centring uses it: on a 1920 × 1080 area at 0, 0
    // the centres are 959, 539 and 399, 249, which puts the window at 560, 290.
    window->resize(800, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

CocoaDialogController::~CocoaDialogController()
{
    // A dialog ended inside its own pass: the pass ends too, as cancelled.
    if (mLoop)
        mLoop->exit(2);
    // Dropping the token comes before the items and views go, so a close event during the teardown
    // finds it expired. RunModalSession sees the same once its loop returns, and leaves the
    // members alone.
    mAlive.reset();
    ReleaseDialogItems();
    mMadeViews.clear();
}

QDialog* CocoaDialogController::Window() const
{
    // The constructor put a DialogWindow in this container, which makes the cast valid. The
    // callers here test for null before they use the result.
    return static_cast<QDialog*>(mDialogView.Widget());
}

template <class Item, class... Args>
Item* CocoaDialogController::Register(int index, Args&&... args)
{
    // The item is built before it is in the table, so its constructor can look up items registered
    // earlier but not itself. The plain pointer is taken before ownership moves to the table.
    auto item = std::make_unique<Item>(this, index, std::forward<Args>(args)...);
    Item* made = item.get();
    SetDialogItem(std::move(item), index);
    return made;
}

CPDialogItemHost* CocoaDialogController::LoadButton(int index, int type, const std::string& title,
                                                    CPDialogContainer& container, const Rect& position, int buttonType)
{
    return Register<CocoaDialogButton>(index, type, title, container, position, buttonType);
}

CPDialogItemHost* CocoaDialogController::LoadRadioButton(int index, int type, const std::string& title,
                                                         CPDialogContainer& container, const Rect& position)
{
    return Register<CocoaDialogRadioButton>(index, type, title, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadCheckBox(int index, int type, const std::string& title,
                                                      CPDialogContainer& container, const Rect& position)
{
    return Register<CocoaDialogCheckBox>(index, type, title, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadStaticText(int index, int type, const std::string& title,
                                                        CPDialogContainer& container, const Rect& position)
{
    return Register<CocoaDialogStaticText>(index, type, title, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadEditField(int index, int type, const std::string& title,
                                                       CPDialogContainer& container, const Rect& position)
{
    return Register<CocoaDialogEditField>(index, type, title, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadPasswordField(int index, int type, const std::string& title,
                                                           CPDialogContainer& container, const Rect& position)
{
    return Register<CocoaDialogPasswordField>(index, type, title, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadPopUp(int index, int type, CPDialogContainer& container,
                                                   const Rect& position)
{
    return Register<CocoaDialogPopUp>(index, type, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadComboBox(int index, int type, CPDialogContainer& container,
                                                      const Rect& position)
{
    return Register<CocoaDialogComboBox>(index, type, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadProgressBar(int index, int type, long max, CPDialogContainer& container,
                                                         const Rect& position)
{
    return Register<CocoaDialogProgressBar>(index, type, max, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadTabView(int index, int type, CPDialogContainer& container,
                                                     const Rect& position)
{
    return Register<CocoaDialogTabView>(index, type, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadTabItem(int index, int type, int tabIndex, CPDialogContainer& page,
                                                     const std::string& title, CPDialogContainer&, const Rect&)
{
    // A tab item needs the page's QWidget, which a container of another kind cannot give; in that
    // case nothing is registered and the caller gets null.
    auto* qtPage = dynamic_cast<QtDialogContainer*>(&page);
    if (!qtPage) {
        CPDialogLog("CocoaDialogTabItem error = page of another host");
        return nullptr;
    }
    // The tab view numbered tabIndex must be loaded already, as the item's constructor looks it up
    // to add the page. The last two parameters are not used.
    return Register<CocoaDialogTabItem>(index, type, tabIndex, *qtPage, title);
}

CPDialogItemHost* CocoaDialogController::LoadList(int index, int type, CPDialogContainer& container,
                                                  const Rect& position, bool marks)
{
    return Register<CocoaDialogList>(index, type, container, position, marks);
}

CPDialogItemHost* CocoaDialogController::LoadUserItem(int index, int type, CPDialogContainer& container,
                                                      const Rect& position)
{
    return Register<CocoaDialogUserItem>(index, type, container, position);
}

CPDialogItemHost* CocoaDialogController::LoadBox(int index, int type, CPDialogContainer& container,
                                                 CPDialogContainer& content, const Rect& position)
{
    // Content of another kind of container leaves the box registered, returned and empty.
    CocoaDialogBox* box = Register<CocoaDialogBox>(index, type, container, position);
    if (auto* qtContent = dynamic_cast<QtDialogContainer*>(&content))
        box->InstallContent(*qtContent);
    return box;
}

CPDialogContainer& CocoaDialogController::MakeTabPageView(const CPHostRect& frame, const std::string& title)
{
    auto* page = new QWidget;
    page->setGeometry(int(frame.x), int(frame.y), int(frame.width), int(frame.height));
    page->setProperty("tab", CPQtStringFromMacRoman(title));
    // The vector holds pointers, so the reference returned stays good when later pages make the
    // vector grow. The page has no parent until a tab item adds it to its tab view.
    mMadeViews.push_back(std::make_unique<QtDialogContainer>(page, false));
    return *mMadeViews.back();
}

CPDialogContainer& CocoaDialogController::MakeBoxContentView(const CPHostRect& frame)
{
    auto* content = new QWidget;
    content->setGeometry(int(frame.x), int(frame.y), int(frame.width), int(frame.height));
    mMadeViews.push_back(std::make_unique<QtDialogContainer>(content, false));
    return *mMadeViews.back();
}

void CocoaDialogController::SetWindowTitle(const std::string& title)
{
    QDialog* window = Window();
    if (!window)
        return;
    const QString text = CPQtStringFromMacRoman(title);
    window->setWindowTitle(text);
    // The title bar centres the title between its buttons and cuts what
    // does not fit: the window is at least as wide as the title needs,
    // whatever its description gives.
    QFont font = window->font();
    font.setBold(true);
    // The title is measured in bold: 300 pixels of text ask for 300 + 2 * 80 = 460. An empty title
    // asks for 0, which lifts an earlier minimum.
    int least = text.isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(text) + 2 * kTitleBarButtonsRoom;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        least = std::min(least, screen->availableGeometry().width());
    // A window narrower than this grows at once, and a later SetWindowSize cannot take it below
    // this width.
    window->setMinimumWidth(least);
}

std::string CocoaDialogController::WindowTitle() const
{
    const QDialog* window = Window();
    return window ? Utf8ToMacRoman(window->windowTitle().toStdString()) : std::string();
}

void CocoaDialogController::SetWindowSize(double width, double height)
{
    if (QDialog* window = Window())
        window->resize(int(width), int(height));
}

CPHostRect CocoaDialogController::WindowFrame() const
{
    const QDialog* window = Window();
    if (!window)
        return {};
    // This is the client area without the title bar, the same rectangle SetWindowOrigin sets.
    const QRect g = window->geometry();
    return CPHostRect{double(g.x()), double(g.y()), double(g.width()), double(g.height())};
}

void CocoaDialogController::SetWindowOrigin(double x, double y)
{
    // The origin WindowFrame answers: the client area's, so that a position
    // read and set again does not creep by the title bar.
    if (QDialog* window = Window())
        window->setGeometry(QRect(QPoint(int(x), int(y)), window->size()));
}

void CocoaDialogController::CenterWindow()
{
    QDialog* window = Window();
    if (!window)
        return;
    // Both frameGeometry and move count the title bar, so the whole frame is centred: a frame of
    // 800 × 530 in 1920 × 1080 at 0, 0 goes to 560, 275.
    const CPHostRect area = WindowsArea();
    const QRect frame = window->frameGeometry();
    window->move(int(area.x + (area.width - frame.width()) / 2), int(area.y + (area.height - frame.height()) / 2));
}

CPHostRect CocoaDialogController::WindowsArea() const
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        return CPHostRect{double(a.x()), double(a.y()), double(a.width()), double(a.height())};
    }
    return WindowFrame();
}

void CocoaDialogController::RefreshDialogView()
{
    if (QWidget* view = mDialogView.Widget())
        view->update();
}

std::unique_ptr<CPGraphicEnv> CocoaDialogController::MakeGraphicEnv()
{
    const CPHostRect frame = mDialogView.Frame();
    return CPMakeImageGraphicEnv(CPHostCoordinate(frame.width), CPHostCoordinate(frame.height));
}

void CocoaDialogController::Show()
{
    if (QDialog* window = Window()) {
        // Over the window in front when it comes, a panel of the modal
        // level included.
        if (!window->isVisible())
            QtStackAbove(*window, QtFrontWindow());
        // A window already on screen is not stacked anew, but it is still raised and given the
        // keyboard.
        window->show();
        window->raise();
        window->activateWindow();
    }
}

int CocoaDialogController::RunModalSession()
{
    SetDoubleClick(false);
    QDialog* window = Window();
    if (!window)
        return 2;  // no window left to wait on: as cancelled
    if (!window->isVisible())
        Show();
    // This copy lives on the stack because the controller may be destroyed during exec; no member
    // may be touched after it until the copy has been tested.
    const std::weak_ptr<const bool> alive = mAlive;
    ModalRun modal;
    QEventLoop loop;
    // The enclosing pass's loop and flag are set aside, so that StopModal reaches the innermost
    // pass, and are put back when this one ends.
    QEventLoop* outer = std::exchange(mLoop, &loop);
    bool stopped = false;
    bool* outerStopped = std::exchange(mStopped, &stopped);
    // Control stays here, with events delivered, until the loop is told to exit; the result is the
    // code given to exit.
    const int code = loop.exec(QEventLoop::DialogExec);
    if (alive.expired())
        return code;  // the dialog went inside its pass: its end gave the code
    mLoop = outer;
    mStopped = outerStopped;
    // Nothing of the dialog's ended the pass: the application's event loop
    // was told to exit (the session ending, a quit) and took every loop
    // with it, with its own exit code, which is no item's; each later pass
    // would end at once the same way.
    if (!stopped)
        return kCPModalAbort;
    return code;
}

void CocoaDialogController::StopModal(int code)
{
    // Without a running pass a stop is dropped and not kept for the next one.
    if (!mLoop)
        return;
    // The flag marks the end as the dialog's own; without it RunModalSession would answer
    // kCPModalAbort in place of the code.
    if (mStopped)
        *mStopped = true;
    mLoop->exit(code);
}

void CocoaDialogController::Close()
{
    // The window is only hidden, so Show can bring it back. A running pass is not ended by this.
    if (QDialog* window = Window())
        window->hide();
}

std::unique_ptr<CPDialogHost> QtDialogHostFactory::MakeDialogHost(CPDialog& dialog)
{
    return std::make_unique<CocoaDialogController>(&dialog);
}
