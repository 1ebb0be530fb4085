// The window manager's close of the main window on a real display, sent
// while a command's alert is up over the window: the window stays while the
// command runs and closes once it has returned, as a close sent while the
// command runs with no alert up does. On X, Qt drops the close of a window
// that a modal window blocks: only the X platform and a window manager show
// it, so the case lives here.

#include "tests/display/GroupOnTheScreen.h"
#include "tests/display/ProgramOnTheScreen.h"
#include "tests/display/ScreenSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace {

xcb_connection_t* XConnection()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

// Asks the window manager to close the window, as its close button or a
// taskbar's does (_NET_CLOSE_WINDOW to the root window): the manager then
// sends the window WM_DELETE_WINDOW. False, with a failure, when the X
// connection is not there.
bool AskTheWindowManagerToClose(const QWidget& window)
{
    xcb_connection_t* connection = XConnection();
    if (!connection) {
        ADD_FAILURE() << "no X connection: the display tier runs on the X platform";
        return false;
    }
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.internalWinId());
    event.type = Atom(connection, "_NET_CLOSE_WINDOW");
    event.data.data32[0] = XCB_CURRENT_TIME;
    // The user's own request, as a pager's or the close button's.
    event.data.data32[1] = 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
    return true;
}

// Counts the WM_DELETE_WINDOW messages the window manager sends to the
// window, as the program receives them.
class DeleteWindowMessages final : public QAbstractNativeEventFilter {
public:
    explicit DeleteWindowMessages(const QWidget& window) : mWindow(static_cast<xcb_window_t>(window.internalWinId()))
    {
        if (xcb_connection_t* connection = XConnection()) {
            mProtocols = Atom(connection, "WM_PROTOCOLS");
            mDeleteWindow = Atom(connection, "WM_DELETE_WINDOW");
        }
        qApp->installNativeEventFilter(this);
    }
    ~DeleteWindowMessages() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_client_message_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_CLIENT_MESSAGE && event->format == 32 && event->window == mWindow &&
            event->type == mProtocols && event->data.data32[0] == mDeleteWindow)
            ++count;
        return false;
    }

    int count = 0;

private:
    xcb_window_t mWindow;
    xcb_atom_t mProtocols = 0;
    xcb_atom_t mDeleteWindow = 0;
};

class ClosesOnTheScreen : public GroupOnTheScreenTest {};

TEST_F(ClosesOnTheScreen, TheWindowManagersCloseUnderAnAlertWaitsForTheImport)
{
    // A QIF file whose amount line is empty: the import asks whether to make
    // the account, then its reader's alert comes up while the command runs.
    const std::filesystem::path downloads = root / "Telechargements";
    std::filesystem::create_directories(downloads);
    const std::filesystem::path file = downloads / "Vide.qif";
    std::ofstream(file, std::ios::binary) << "!Type:Bank\r\nD05/03/2024\r\nT\r\nPBoulangerie\r\n^\r\n";

    QPointer<QWidget> main;
    std::optional<DeleteWindowMessages> messages;
    std::vector<std::string> said;
    bool closeArrived = false, openUnderTheAlert = false, ended = false;
    QPointer<QMessageBox> answered;
    ProgramBoxAnswering boxes([&](QMessageBox& box) {
        // The click made through the server reaches the box a few events
        // later.
        if (&box == answered)
            return true;
        answered = &box;
        said.push_back(box.text().toStdString());
        if (box.text().contains(QStringLiteral("Montant incorrect")) && main && messages) {
            // The user closes the main window while the alert is up, then
            // answers the alert.
            closeArrived =
                AskTheWindowManagerToClose(*main) && WaitForEvent([&] { return messages->count > 0; }, kScreenLimitMs);
            DeliverQueuedEvents();
            openUnderTheAlert = main && main->isVisible();
        }
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) == QMessageBox::AcceptRole || box.buttonRole(button) == QMessageBox::YesRole)
                return InFrontOnTheScreen(box) && ClickOnTheScreen(*button);
        return false;
    });
    const int code = Run([&] {
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetRecordDialogs", "ORVSetCompteListActionMaker",
                     "ORVSetCompteListServices", "ORVSetUserExchangeService", "ORVSetCompteServices"});
        ASSERT_TRUE(HomePageLoaded());
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        DeliverQueuedEvents();
        main = WidgetOf(*window->GetDocumentsView())->window();
        ASSERT_TRUE(ScreenShowsWindow(*main, "the group's window before the import"));
        messages.emplace(*main);
        FilePanelAnswer panel(file);
        ASSERT_TRUE(ChooseMenuItemOnTheScreen(QStringLiteral("Importer")));
        // The last window closes, and the program ends with it.
        ended = WaitForEvent([] { return gCocoaApplication == nullptr; }, kScreenLimitMs);
        messages.reset();
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(said.size(), 2u) << testing::PrintToString(said);
    EXPECT_EQ(said[0], "Cr\u00E9er un nouveau compte et importer le fichier QIF ?");
    EXPECT_NE(said[1].find("Montant incorrect"), std::string::npos) << said[1];
    EXPECT_TRUE(closeArrived) << "the window manager's close did not reach the program";
    EXPECT_TRUE(openUnderTheAlert) << "the window closed under the command";
    EXPECT_TRUE(ended) << "the window stayed open after the command";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
