#pragma once
// What a user's screen shows, read from the X server the program draws on
// (the display tier runs on the X platform, under a virtual server with a
// window manager): a window's pixels as the server holds them, against the
// window's own rendering; the window manager's stacking order and active
// window; and the warnings of Qt's drawing classes, each of which fails the
// test that saw it. The user's keys and clicks are made through the server
// too, as a keyboard and a mouse make them, never through Qt's own events.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// How long a display test waits for the screen to show what it expects:
// the server answers within a few frames, so only a fault reaches this.
constexpr int kScreenLimitMs = 15000;

// The warnings of the drawing classes (the RHI, OpenGL contexts, backing
// stores) logged from its making to its end; every other message goes on
// to the handler before it.
class DrawingWarnings {
public:
    DrawingWarnings() { sPrevious = qInstallMessageHandler(&Note); }
    ~DrawingWarnings() { qInstallMessageHandler(sPrevious); }
    DrawingWarnings(const DrawingWarnings&) = delete;
    DrawingWarnings& operator=(const DrawingWarnings&) = delete;

    static std::vector<std::string> Seen()
    {
        QMutexLocker lock(&sMutex);
        return sSeen;
    }

    static void Clear()
    {
        QMutexLocker lock(&sMutex);
        sSeen.clear();
    }

private:
    static bool OfTheDrawingClass(const QMessageLogContext& context, const QString& message)
    {
        static const QRegularExpression drawing(
            QStringLiteral("QRhi|RHI|OpenGL|makeCurrent|EGL|GLX|backing ?store|QBackingStore|flush"),
            QRegularExpression::CaseInsensitiveOption);
        const QString category = QString::fromLatin1(context.category ? context.category : "");
        return category.startsWith(QStringLiteral("qt.rhi")) || category.startsWith(QStringLiteral("qt.opengl")) ||
               drawing.match(message).hasMatch();
    }

    static void Note(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && OfTheDrawingClass(context, message)) {
            QMutexLocker lock(&sMutex);
            sSeen.push_back(message.toStdString());
        }
        if (sPrevious)
            sPrevious(type, context, message);
    }

    static inline QtMessageHandler sPrevious = nullptr;
    static inline QMutex sMutex;
    static inline std::vector<std::string> sSeen;
};

// The window's pixels on the screen: what the server holds in its place,
// whatever window it shows there.
inline QImage ScreenPictureOf(QWidget& window)
{
    QScreen* screen = window.screen();
    if (!screen)
        return {};
    return screen->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window as it renders itself.
inline QImage OwnRenderingOf(QWidget& window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether two pixels differ to the eye: the window's picture reaches the
// screen through a texture when the window holds a web view, which rounds
// the edges of its text by a step or two.
inline bool PixelsDiffer(QRgb a, QRgb b)
{
    constexpr int kRounding = 8;
    return std::abs(qRed(a) - qRed(b)) > kRounding || std::abs(qGreen(a) - qGreen(b)) > kRounding ||
           std::abs(qBlue(a) - qBlue(b)) > kRounding;
}

// How many pixels of the two pictures differ (all of them when their sizes
// do), and the rectangle that holds them. The window's outermost column
// and row on the right and at the bottom are left out: the texture's flush
// of a window that holds a web view leaves them to the server, black.
inline qsizetype DifferingPixels(const QImage& a, const QImage& b, QRect* where = nullptr)
{
    if (a.isNull() || a.size() != b.size()) {
        if (where)
            *where = a.rect();
        return std::max<qsizetype>(1, qsizetype(a.width()) * a.height());
    }
    qsizetype count = 0;
    QRect found;
    for (int y = 0; y + 1 < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x + 1 < a.width(); ++x)
            if (PixelsDiffer(left[x], right[x])) {
                ++count;
                found |= QRect(x, y, 1, 1);
            }
    }
    if (where)
        *where = found;
    return count;
}

// A picture kept for a look by hand in the test's output folder, named
// after what it shows and whose it is.
inline void KeepPicture(const QImage& picture, const char* what, const char* whose)
{
    const QString output = qEnvironmentVariable("ORV_TEST_OUTPUT");
    if (output.isEmpty())
        return;
    const QString name = QString::fromUtf8(what).replace(QLatin1Char(' '), QLatin1Char('-'));
    picture.save(output + QLatin1Char('/') + name + QLatin1Char('-') + QString::fromLatin1(whose) +
                 QStringLiteral(".png"));
}

// Whether the screen shows the window as it renders itself, waiting for
// the server to catch up; the failure says how many pixels differ. With
// `over`, a window that stands over part of it, the place `over` covers
// (its frame included) is left out of both pictures.
inline bool ScreenShowsWindow(QWidget& window, const char* what, const QWidget* over = nullptr)
{
    const auto picture = [&](QImage image) {
        if (over != nullptr) {
            const QRect frame = over->frameGeometry();
            QPainter(&image).fillRect(QRect(window.mapFromGlobal(frame.topLeft()), frame.size()), Qt::black);
        }
        return image;
    };
    qsizetype differing = 0;
    QRect where;
    const bool shown = QTest::qWaitFor(
        [&] {
            if (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
                return false;
            differing = DifferingPixels(picture(ScreenPictureOf(window)), picture(OwnRenderingOf(window)), &where);
            return differing == 0;
        },
        kScreenLimitMs);
    if (!shown) {
        ADD_FAILURE() << what << ": " << differing << " pixels on the screen differ from the window's rendering, within "
                      << where.width() << "x" << where.height() << " at " << where.x() << "," << where.y();
        // Both pictures kept for a look by hand.
        KeepPicture(picture(ScreenPictureOf(window)), what, "screen");
        KeepPicture(picture(OwnRenderingOf(window)), what, "rendering");
    }
    return shown;
}

// The window manager's property of the root window, as the window ids it
// lists, bottom first (xprop of the X utilities reads it).
inline std::vector<WId> RootWindowList(const char* property)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(property)});
    if (!xprop.waitForFinished(10000))
        return {};
    std::vector<WId> windows;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    const QString text = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    for (const QRegularExpressionMatch& match : id.globalMatch(text))
        windows.push_back(static_cast<WId>(match.captured().toULongLong(nullptr, 16)));
    return windows;
}

// The client windows the window manager stacks, bottom first.
inline std::vector<WId> StackingOrder()
{
    return RootWindowList("_NET_CLIENT_LIST_STACKING");
}

// The window the window manager made active, or 0.
inline WId ActiveWindow()
{
    const std::vector<WId> windows = RootWindowList("_NET_ACTIVE_WINDOW");
    return windows.empty() ? 0 : windows.front();
}

// Whether `upper` stands above `lower` in the window manager's stacking.
inline bool StacksAbove(const QWidget& upper, const QWidget& lower)
{
    const std::vector<WId> order = StackingOrder();
    const auto top = std::find(order.begin(), order.end(), upper.internalWinId());
    const auto bottom = std::find(order.begin(), order.end(), lower.internalWinId());
    return top != order.end() && bottom != order.end() && top > bottom;
}

// Whether `window` is the window manager's active window and stands above
// every other window it stacks, waiting for the manager to get there.
inline bool InFrontOnTheScreen(const QWidget& window)
{
    return QTest::qWaitFor(
        [&] {
            const std::vector<WId> order = StackingOrder();
            return !order.empty() && order.back() == window.internalWinId() && ActiveWindow() == window.internalWinId();
        },
        kScreenLimitMs);
}

// The stacking, for a failure's message: each window bottom first.
inline std::string DescribeStacking()
{
    std::string text = "stacking (bottom first):";
    for (WId id : StackingOrder()) {
        text += " " + QString::number(id, 16).toStdString();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->internalWinId() == id)
                text += " \"" + top->windowTitle().toStdString() + "\"";
    }
    text += "; active " + QString::number(ActiveWindow(), 16).toStdString();
    return text;
}

// xdotool run with these arguments, never with --window: its keys and
// clicks are made through the X server's XTest extension, as a user's
// keyboard and mouse make them, and go through the window manager to the
// window the server shows under the pointer or has given the keyboard.
// False, with a failure, when it could not run.
inline bool XdoTool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    if (!xdotool.waitForFinished(10000) || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0) {
        ADD_FAILURE() << "xdotool " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << xdotool.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// A click of the left button at `at` of the screen, made through the
// server: it goes to whatever window the server shows there. The server
// takes the move and the click in turn, so the click is made where the
// pointer went (xdotool's wait for the move never ends when the pointer
// was there already).
inline bool ClickOnTheScreenAt(QPoint at)
{
    return XdoTool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// The same at `at` of `widget` (its middle by default).
inline bool ClickOnTheScreen(const QWidget& widget, std::optional<QPoint> at = std::nullopt)
{
    return ClickOnTheScreenAt(widget.mapToGlobal(at.value_or(widget.rect().center())));
}

// The keys pressed and released through the server, in xdotool's names
// ("Delete", "Escape", "ctrl+w"): they go to the window that has the
// keyboard.
inline bool PressKeysOnTheScreen(const char* keys)
{
    return XdoTool({QStringLiteral("key"), QString::fromLatin1(keys)});
}

// A click on the title bar the window manager draws over `window`, which
// brings it to the front as a user's click there does.
inline bool ClickTitleBarOnTheScreen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    if (inside.top() - frame.top() < 4) {
        ADD_FAILURE() << "the window manager drew no title bar over \"" << window.windowTitle().toStdString() << "\"";
        return false;
    }
    return ClickOnTheScreenAt(QPoint(inside.center().x(), (frame.top() + inside.top()) / 2));
}

// The visible item of `menu` whose text starts with `text`, not a sub-menu.
inline QAction* MenuItemStartingWith(const QMenu& menu, const QString& text)
{
    for (QAction* item : menu.actions())
        if (item->isVisible() && !item->menu() && item->text().remove(QLatin1Char('&')).startsWith(text))
            return item;
    return nullptr;
}

// The item of the active window's menu bar whose text starts with `text`
// chosen as a user does, through the server: its menu's title clicked in
// the bar, then the item clicked in the menu shown. False, with a failure,
// when there is no such item or it is greyed.
inline bool ChooseMenuItemOnTheScreen(const QString& text)
{
    QWidget* active = QApplication::activeWindow();
    QMenuBar* bar = active ? active->findChild<QMenuBar*>() : nullptr;
    if (!bar) {
        ADD_FAILURE() << "no menu bar in the active window";
        return false;
    }
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu || !title->isVisible())
            continue;
        // Which menu holds the item is read as its menu would show it.
        emit menu->aboutToShow();
        if (!MenuItemStartingWith(*menu, text))
            continue;
        if (!ClickOnTheScreen(*bar, bar->actionGeometry(title).center()))
            return false;
        QAction* item = nullptr;
        if (!QTest::qWaitFor([&] { return menu->isVisible() && (item = MenuItemStartingWith(*menu, text)); },
                             kScreenLimitMs)) {
            ADD_FAILURE() << "the menu of " << text.toStdString() << " did not open";
            return false;
        }
        if (!item->isEnabled()) {
            ADD_FAILURE() << text.toStdString() << ": greyed";
            PressKeysOnTheScreen("Escape");
            return false;
        }
        return ClickOnTheScreen(*menu, menu->actionGeometry(item).center());
    }
    ADD_FAILURE() << text.toStdString() << ": not in the menu bar";
    return false;
}
