/*
 * Stands in for a web view whose engine is costly to load, and makes the real host only when it is
 * needed. Start creates it, either after the placeholder's first paint or when a call cannot be
 * answered without it. Until then the latest load and the user agent are kept, and the pane hears
 * of the load at once. Start then places the engine's view over the placeholder and replays both;
 * from there calls are forwarded. A failed start is final, and later loads are ignored.
 */
#include "platform/qt/host/QtDeferredWebViewHost.h"

#include "framework/ui/CPDroppingErrors.h"
#include "framework/ui/CPWebView.h"
#include "platform/qt/bridge/CPQtBridge.h"
#include "platform/qt/host/QtShownWindowsDrawn.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QUrl>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <exception>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcDeferredWeb, "orvalis.web")

}  // namespace

// The pane's place until the engine's view covers it: the page's colour.
class QtDeferredWebViewHost::Place final : public QWidget {
public:
    // Qt need not erase the background first, because paintEvent fills the whole exposed area.
    Place() { setAttribute(Qt::WA_OpaquePaintEvent); }
    // Set after construction, because the widget is made while the host's base class is still
    // being built.
    void Bind(QtDeferredWebViewHost* host) { mHost = CPGuardedHost<QtDeferredWebViewHost>(host); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The painter is a temporary that ends with this statement, so painting is over before the
        // host is told.
        QPainter(this).fillRect(event->rect(), palette().base());
        if (QtDeferredWebViewHost* host = mHost.Get())
            host->PlacePainted();
    }

private:
    CPGuardedHost<QtDeferredWebViewHost> mHost;
};

QtDeferredWebViewHost::QtDeferredWebViewHost(CPWebView& pane, const CPHostRect& frame, EngineHostMaker makeEngineHost)
    : QtPaneHost_T<CPWebViewHost>(&pane, new Place, frame), mMake(std::move(makeEngineHost))
{
    static_cast<Place*>(HostView().Widget())->Bind(this);
}

// Clearing the pane while the engine still exists passes the null on to it, so it cannot report to
// the pane as it goes. The engine goes before the base class's view, which contains its own.
QtDeferredWebViewHost::~QtDeferredWebViewHost()
{
    SetCPPane(nullptr);
    mEngine.reset();
}

void QtDeferredWebViewHost::SetCPPane(CPPane* pane)
{
    QtPaneHost_T<CPWebViewHost>::SetCPPane(pane);
    if (mEngine)
        mEngine->SetCPPane(pane);
}

// The cast relies on SetCPPane being given web panes only; null stays null.
CPWebView* QtDeferredWebViewHost::WebPane() const
{
    return static_cast<CPWebView*>(Pane());
}

void QtDeferredWebViewHost::PlacePainted()
{
    if (mPainted)
        return;
    // Set before the start is scheduled, so repaints in the meantime do not schedule another. The
    // start may come after this host is gone, hence the guard it carries.
    mPainted = true;
    // After the paint that is going on, and after the windows shown
    // meanwhile are drawn: the windows show whole first.
    QtRunOnceShownWindowsDrawn(HostView().Widget(), [host = CPGuardedHost<QtDeferredWebViewHost>(this)] {
        if (host)
            host->Start();
    });
}

// May be called any number of times: it returns the engine already made, or null after a failure
// without trying again. Without a pane it returns null but marks no failure, so a later call can
// still succeed.
CPWebViewHost* QtDeferredWebViewHost::Start()
{
    if (mEngine || mFailed)
        return mEngine.get();
    CPWebView* pane = WebPane();
    if (!pane)
        return nullptr;
    // The engine's view lies inside the placeholder, so its frame starts at 0, 0: a place at 20,
    // 40 of 600 by 400 gives 0, 0, 600, 400.
    const CPHostRect place = HostView().Frame();
    std::string error;
    try {
        mEngine = mMake(*pane, CPHostRect{0, 0, place.width, place.height});
    } catch (const std::exception& e) {
        error = e.what();
    }
    // A maker that throws a standard exception and one that returns null end here alike, the
    // latter with an empty reason.
    if (!mEngine) {
        // Both are settled before the pane is told, so a load it asks for in answer is ignored
        // rather than left waiting.
        mFailed = true;
        mPending.reset();
        qCWarning(lcDeferredWeb, "the web engine could not be loaded: %s", error.c_str());
        unsigned char text[256];
        CPQtUtf8ToPString("Chargement impossible : le moteur web manque", text);
        CPDroppingErrors([&] { pane->LoadingErrorOccured(text); });
        return nullptr;
    }
    auto& view = static_cast<QtHostView&>(mEngine->View());
    view.SetAutoresizingMask(kCPViewWidthSizable | kCPViewHeightSizable);
    HostView().AddSubview(view);
    // Before the waiting load, so that its first request already carries the agent.
    if (mAgent)
        mEngine->SetUserAgent(*mAgent);
    if (mPending) {
        // Taken out before loading, so a call that comes back during the load finds nothing
        // waiting.
        const PendingLoad load = std::move(*mPending);
        mPending.reset();
        if (load.file)
            mEngine->LoadFile(load.target);
        else
            mEngine->LoadURL(load.target);
    }
    return mEngine.get();
}

// Replaces a load already waiting: only the last one reaches the engine.
void QtDeferredWebViewHost::Wait(PendingLoad load)
{
    const QString target = QString::fromStdString(load.target);
    const QUrl url = load.file ? QUrl::fromLocalFile(target) : QUrl(target);
    // After the target was copied out above, as the move empties `load`; before the pane is told,
    // so that StopLoading called from there finds the load.
    mPending = std::move(load);
    if (CPWebView* pane = WebPane()) {
        // The most a Pascal string takes: a length byte and 255 characters.
        unsigned char text[256];
        CPQtUtf8ToPString(url.toString().toStdString(), text);
        CPDroppingErrors([&] { pane->PageLoadingStarted(text); });
    }
}

void QtDeferredWebViewHost::LoadURL(const std::string& url)
{
    if (mEngine)
        mEngine->LoadURL(url);
    else if (!mFailed)
        Wait(PendingLoad{url, false});
}

void QtDeferredWebViewHost::LoadFile(const std::string& path)
{
    if (mEngine)
        mEngine->LoadFile(path);
    else if (!mFailed)
        Wait(PendingLoad{path, true});
}

void QtDeferredWebViewHost::SetUserAgent(const std::string& agent)
{
    if (mEngine)
        mEngine->SetUserAgent(agent);
    else
        mAgent = agent;
}

// An agent set earlier is returned without loading anything. Otherwise only the engine knows its
// own, so even this const query starts it; the result is empty when it cannot start.
std::string QtDeferredWebViewHost::UserAgent() const
{
    if (!mEngine && mAgent)
        return *mAgent;
    CPWebViewHost* engine = const_cast<QtDeferredWebViewHost*>(this)->Start();
    return engine ? engine->UserAgent() : std::string();
}

// Before the engine no page has a history.
bool QtDeferredWebViewHost::CanGoBack() const
{
    return mEngine && mEngine->CanGoBack();
}

void QtDeferredWebViewHost::GoBack()
{
    if (mEngine)
        mEngine->GoBack();
}

bool QtDeferredWebViewHost::CanGoForward() const
{
    return mEngine && mEngine->CanGoForward();
}

void QtDeferredWebViewHost::GoForward()
{
    if (mEngine)
        mEngine->GoForward();
}

// The page waiting is loaded afresh anyway.
void QtDeferredWebViewHost::Reload()
{
    if (mEngine)
        mEngine->Reload();
}

// A page still waiting is dropped, as the engine stops a load.
void QtDeferredWebViewHost::StopLoading()
{
    if (mEngine) {
        mEngine->StopLoading();
        return;
    }
    // With no load waiting the pane hears nothing; otherwise the start that Wait announced gets
    // its end here.
    if (!mPending)
        return;
    mPending.reset();
    if (CPWebView* pane = WebPane()) {
        unsigned char text[256];
        CPQtUtf8ToPString("Chargement interrompu", text);
        CPDroppingErrors([&] { pane->LoadingErrorOccured(text); });
    }
}

// At the engine's first zoom the text may grow and shrink.
bool QtDeferredWebViewHost::CanMakeTextLarger() const
{
    return !mEngine || mEngine->CanMakeTextLarger();
}

void QtDeferredWebViewHost::MakeTextLarger()
{
    // Unlike the query above, this needs the engine and starts it; a waiting page begins to load
    // before the zoom. Nothing happens when it cannot start.
    if (CPWebViewHost* engine = Start())
        engine->MakeTextLarger();
}

bool QtDeferredWebViewHost::CanMakeTextSmaller() const
{
    return !mEngine || mEngine->CanMakeTextSmaller();
}

void QtDeferredWebViewHost::MakeTextSmaller()
{
    if (CPWebViewHost* engine = Start())
        engine->MakeTextSmaller();
}

void QtDeferredWebViewHost::RunPageLayout()
{
    if (CPWebViewHost* engine = Start())
        engine->RunPageLayout();
}

void QtDeferredWebViewHost::Print()
{
    if (CPWebViewHost* engine = Start())
        engine->Print();
}

// Before the engine there is no page: nothing is selected, nothing takes
// text and no script runs.
void QtDeferredWebViewHost::Copy()
{
    if (mEngine)
        mEngine->Copy();
}

void QtDeferredWebViewHost::InsertText(const std::string& text)
{
    if (mEngine)
        mEngine->InsertText(text);
}

std::string QtDeferredWebViewHost::SelectedText() const
{
    return mEngine ? mEngine->SelectedText() : std::string();
}

bool QtDeferredWebViewHost::CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments)
{
    return mEngine && mEngine->CallJavaScriptFunction(name, arguments);
}

bool QtDeferredWebViewHost::SetJavaScriptVariable(const std::string& name, const std::string& value)
{
    return mEngine && mEngine->SetJavaScriptVariable(name, value);
}

bool QtDeferredWebViewHost::GetJavaScriptVariable(const std::string& name, std::string* value)
{
    // Without an engine the result is false and `value` is left untouched.
    return mEngine && mEngine->GetJavaScriptVariable(name, value);
}
