#include "platform/qt/host/QtHostFactory.h"

#include "platform/qt/host/QtDeferredWebViewHost.h"

#include "platform/qt/views/CocoaMenuController.h"
#include "platform/qt/views/QtControlHosts.h"
#include "platform/qt/views/QtCustomViewHost.h"
#include "platform/qt/views/QtHosts.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/lists/QtOutlineViewHost.h"
#include "platform/qt/views/QtScrollerViewHost.h"
#include "platform/qt/views/QtSplitViewHost.h"
#include "platform/qt/lists/QtTableViewHost.h"
#include "platform/qt/views/QtTextEntryHosts.h"
#include "system/Modules.h"
#include "platform/qt/web/QtWebModule.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"

#include <QFontDatabase>
#include <QString>
#include <QtGlobal>

#include <stdexcept>
#include <string>

std::unique_ptr<CPCustomViewHost> QtHostFactory::MakeCustomViewHost(CPView& view, const CPHostRect& frame)
{
    return std::make_unique<QtCustomViewHost>(view, frame);
}

std::unique_ptr<CPContainerViewHost> QtHostFactory::MakeContainerViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtContainerViewHost>(pane, frame);
}

// `type` is passed on as it comes; no range is checked here.
std::unique_ptr<CPBoxViewHost> QtHostFactory::MakeBoxViewHost(CPPane& pane, const CPHostRect& frame, int type)
{
    return std::make_unique<QtBoxViewHost>(pane, frame, type);
}

// The callback is taken by value and then moved, so the host gets its own function object and a
// caller passing a named one keeps that unchanged. The other creators that take callbacks or text
// entry events work the same way.
std::unique_ptr<CPTabViewHost> QtHostFactory::MakeTabViewHost(CPPane& pane, const CPHostRect& frame,
                                                              std::function<void()> selectionChanged)
{
    return std::make_unique<QtTabViewHost>(pane, frame, std::move(selectionChanged));
}

std::unique_ptr<CPTextViewHost> QtHostFactory::MakeTextViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtTextViewHost>(pane, frame);
}

std::unique_ptr<CPScrollerViewHost> QtHostFactory::MakeScrollerViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtScrollerViewHost>(pane, frame);
}

std::unique_ptr<CPSplitViewHost> QtHostFactory::MakeSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked)
{
    return std::make_unique<QtSplitViewHost>(pane, frame, stacked);
}

// Only the base host interface is returned, so what QtPageTabsViewHost adds to it cannot be
// reached through the result without a cast.
std::unique_ptr<CPPaneHost> QtHostFactory::MakePageTabsViewHost(CPPane& pane, const CPHostRect& frame)
{
    return std::make_unique<QtPageTabsViewHost>(pane, frame);
}

namespace {

// The engine's host of the pane, from the web module.
std::unique_ptr<CPWebViewHost> MakeEngineWebViewHost(CPWebView& pane, const CPHostRect& frame)
{
    // Loaded after the application object, the engine warns that it was not
    // set up before it; the module's entry does that set-up, so the warning
    // alone is dropped while the module loads.
    static QtMessageHandler previous = nullptr;
    // Qt takes a plain function pointer here, so the lambda can capture nothing and `previous` has
    // to be static. The null check covers a message that arrives the first time between the
    // installation and the assignment. The handler serves the whole process: meanwhile messages
    // from other code pass through it too, and those that do not start with this sentence go on to
    // the earlier handler.
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (previous && !text.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin")))
            previous(type, context, text);
    });
    std::string error;
    // The symbol comes back untyped, so the cast is right only as long as the module's entry keeps
    // the signature of QtMakeWebViewHostEntry; the compiler cannot check that across the module's
    // border.
    auto make = reinterpret_cast<QtMakeWebViewHostEntry>(ModuleSymbol("web", kMakeWebViewHostEntry, &error));
    // The earlier handler is back before the result is tested and before the entry runs, so
    // neither the throw below nor a message logged while the host is made meets the filter.
    qInstallMessageHandler(previous);
    if (!make)
        throw std::runtime_error("the web pane's module cannot be loaded: " + error);
    // The entry returns a bare pointer; ownership is taken here at once.
    return std::unique_ptr<CPWebViewHost>(make(pane, frame));
}

}  // namespace

// Chooses between the engine's own host and the deferred one. With the flag set and the module not
// loaded, the first pane gets a deferred host, and so does a second pane made before the load; a
// pane made after it gets the engine's host directly, as the place would no longer save anything.
// With the flag unset the deferred host is never used. Either way a missing module ends in
// std::runtime_error from this call.
std::unique_ptr<CPWebViewHost> QtHostFactory::MakeWebViewHost(CPWebView& pane, const CPHostRect& frame)
{
    // The web engine is loaded with the first web pane, never at start.
    if (!mWebEngineAfterFirstPaint || ModuleLoaded("web"))
        return MakeEngineWebViewHost(pane, frame);
    // A missing module fails the pane now, as a load would.
    if (!ModuleExists("web"))
        throw std::runtime_error("the web pane's module cannot be loaded: " + ModuleFolder() +
                                 "/liborvalis_web.so is missing");
    // Only the presence of the module was checked so far; one that is there but fails to load
    // makes the maker throw later, when the deferred host calls it. The maker is a free function,
    // so the host holds nothing that belongs to this factory.
    return std::make_unique<QtDeferredWebViewHost>(pane, frame, &MakeEngineWebViewHost);
}

std::unique_ptr<CPWindowHost> QtHostFactory::MakeWindowHost(CPWindow& window, CPWindowKind kind, long attributes)
{
    return std::make_unique<QtWindowHost>(window, kind, attributes);
}

std::unique_ptr<CPListViewHost> QtHostFactory::MakeListViewHost(CPPane& pane, CPListViewClient& client,
                                                                const CPHostRect& frame, bool withHeader)
{
    return std::make_unique<QtListViewHost>(pane, client, frame, withHeader);
}

std::unique_ptr<CPOutlineViewHost> QtHostFactory::MakeOutlineViewHost(CPPane& pane, CPOutlineViewClient& client,
                                                                      const CPHostRect& frame)
{
    return std::make_unique<QtOutlineViewHost>(pane, client, frame);
}

std::unique_ptr<CPTableViewHost> QtHostFactory::MakeTableViewHost(CPPane& pane, CPTableViewClient& client,
                                                                  const CPHostRect& frame)
{
    return std::make_unique<QtTableViewHost>(pane, client, frame);
}

std::unique_ptr<CPButtonHost> QtHostFactory::MakeButtonHost(CPPane& control, const CPHostRect& frame,
                                                            const std::string& title, std::function<void()> click)
{
    return std::make_unique<QtButtonHost>(control, frame, title, std::move(click));
}

// Check boxes and radio buttons share one host class; `radio` tells them apart.
std::unique_ptr<CPControlHost> QtHostFactory::MakeCheckBoxHost(CPPane& control, const CPHostRect& frame,
                                                               const std::string& title, bool value, bool radio,
                                                               std::function<void()> valueChanged)
{
    return std::make_unique<QtCheckBoxHost>(control, frame, title, value, radio, std::move(valueChanged));
}

std::unique_ptr<CPSegmentedControlHost> QtHostFactory::MakeSegmentedControlHost(CPPane& control,
                                                                                const CPHostRect& frame,
                                                                                int selectionMode, int style,
                                                                                std::function<void(short)> selection)
{
    return std::make_unique<QtSegmentedControlHost>(control, frame, selectionMode, style, std::move(selection));
}

std::unique_ptr<CPPopUpButtonHost> QtHostFactory::MakePopUpButtonHost(CPPane& control, const CPHostRect& frame,
                                                                      bool pullsDown, std::function<void()> faceAction,
                                                                      std::function<bool()> faceState)
{
    return std::make_unique<QtPopUpButtonHost>(control, frame, pullsDown, std::move(faceAction), std::move(faceState));
}

std::unique_ptr<CPStaticTextHost> QtHostFactory::MakeStaticTextHost(CPPane& control, const CPHostRect& frame)
{
    return std::make_unique<QtStaticTextHost>(control, frame);
}

// Without a platform menu given, the controller is built from the framework's menu alone; the
// overload below attaches it to an existing Qt menu.
std::unique_ptr<CPMenuHost> QtHostFactory::MakeMenuHost(CPMenu& menu)
{
    return std::make_unique<CocoaMenuController>(menu);
}

std::unique_ptr<CPMenuHost> QtHostFactory::MakeMenuHost(CPMenu& menu, CPPlatformMenu& platformMenu)
{
    // The pointer form of the cast gives null on a menu of another kind, which allows the clear
    // exception below in place of std::bad_cast.
    auto* qt = dynamic_cast<QtPlatformMenu*>(&platformMenu);
    if (!qt)
        throw std::invalid_argument("a Qt menu controller serves Qt menus only");
    return std::make_unique<CocoaMenuController>(menu, *qt);
}

// The names go from Qt's UTF-16 through UTF-8 to Mac Roman, the encoding the callers receive. An
// "é" in a family name, two bytes in UTF-8 (C3 A9), thus comes out as the single byte 8E. Qt's
// order is kept, and Qt's font database needs the application object to exist first.
std::vector<std::string> QtHostFactory::AvailableFontFamilies()
{
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families())
        families.push_back(Utf8ToMacRoman(family.toStdString()));
    return families;
}

// `secure` goes to the host's constructor; the edit field below has no such choice.
std::unique_ptr<CPTextEntryHost> QtHostFactory::MakeTextFieldHost(CPPane& control, const CPHostRect& frame, bool secure,
                                                                  CPTextEntryEvents events)
{
    return std::make_unique<QtTextFieldHost>(control, frame, secure, std::move(events));
}

std::unique_ptr<CPTextEntryHost> QtHostFactory::MakeEditFieldHost(CPPane& control, const CPHostRect& frame,
                                                                  CPTextEntryEvents events)
{
    return std::make_unique<QtEditFieldHost>(control, frame, std::move(events));
}
