#include "platform/qt/web/QtWebViewHost.h"
#include "framework/ui/CPDroppingErrors.h"

#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWebView.h"
#include "platform/qt/bridge/CPQtBridge.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWebEngineCore/QWebEngineCookieStore>
#include <QtWebEngineCore/QWebEngineDownloadRequest>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWebEngineCore/QWebEngineLoadingInfo>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/QWebEngineUrlRequestInfo>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWebEngineWidgets/QWebEngineView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <system_error>

namespace {

Q_LOGGING_CATEGORY(lcWeb, "orvalis.web")

// Addresses and paths are the user's business: they reach the log in
// debug builds only.
#ifdef NDEBUG
#define WEB_DEBUG(...) \
    do {               \
    } while (false)
#else
#define WEB_DEBUG(...) qCDebug(lcWeb, __VA_ARGS__)
#endif

// Input fields with thin borders, in the page and its frames.
const char* const kBorderScript =
    "function applyToInput(i) { i.style.borderWidth='thin'; }; \tfunction applyToDoc(d) \t{ \t\tvar inputs, "
    "frames, frame, i; \t\tif (d) \t\t{ \t\t\tinputs = d.getElementsByTagName('input'); \t\t\tfor (i = 0; i < "
    "inputs.length; ++i) applyToInput(inputs[i]); \t\t\tframes = d.getElementsByTagName('iFrame'); for (frame = 0; "
    "frame < frames.length; ++frame) applyToDoc(frames[frame].contentDocument); \t\t\tframes = "
    "d.getElementsByTagName('frame'); for (frame = 0; frame < frames.length; ++frame) "
    "applyToDoc(frames[frame].contentDocument); \t\t} \t}; \tapplyToDoc(document);";

constexpr double kMinimumZoom = 0.5;
constexpr double kMaximumZoom = 3.0;
constexpr double kZoomStep = 1.2;

std::filesystem::path& DownloadFolderSetting()
{
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path& StorageSetting()
{
    static std::filesystem::path path;
    return path;
}

std::filesystem::path PathOf(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}

QString QStringOf(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

// A text for the pane, as the bridge converts it.
struct PText {
    explicit PText(const QString& text) { CPQtUtf8ToPString(text.toStdString(), bytes); }
    unsigned char bytes[256];
};

// A JavaScript literal of the text.
QString Literal(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[...]" less the brackets.
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The title of a page's script dialogs: the host that shows them, so that a
// page cannot pose as the application.
QString DialogTitle(const QUrl& origin)
{
    const QString host = origin.host(QUrl::FullyEncoded);
    if (!host.isEmpty())
        return host;
    return origin.scheme().isEmpty() ? QStringLiteral("page") : origin.scheme();
}

class RequestInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    explicit RequestInterceptor(QObject* receiver, std::function<void(const QUrl&)> started, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), mReceiver(receiver), mStarted(std::move(started))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            return;
        // One event-loop turn later, on the receiver's (the UI) thread; a
        // host gone meanwhile takes its receiver with it.
        QMetaObject::invokeMethod(
            mReceiver, [started = mStarted, url = info.requestUrl()] { started(url); }, Qt::QueuedConnection);
    }

private:
    QObject* mReceiver;
    std::function<void(const QUrl&)> mStarted;
};

class WebPage final : public QWebEnginePage {
public:
    WebPage(QWebEngineProfile* profile, QtWebViewHost& host, QObject* parent)
        : QWebEnginePage(profile, parent), mHost(&host)
    {
    }

    QtWebViewHost* Host() const { return mHost.Get(); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        QtWebViewHost* host = Host();
        if (!host)
            return false;
        return host->AcceptNavigation(url, type == NavigationTypeLinkClicked, isMainFrame);
    }

    QWebEnginePage* createWindow(WebWindowType) override
    {
        QtWebViewHost* host = Host();
        return host ? host->CreateWindow() : nullptr;
    }

    void javaScriptAlert(const QUrl& origin, const QString& message) override
    {
        const PText title(DialogTitle(origin));
        const PText text(message);
        CPAlertDialog(text.bytes, title.bytes);
    }

    bool javaScriptConfirm(const QUrl& origin, const QString& message) override
    {
        const PText title(DialogTitle(origin));
        const PText text(message);
        return CPConfirmDialog(text.bytes, title.bytes);
    }

    bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& defaultValue,
                          QString* result) override
    {
        const PText title(DialogTitle(origin));
        const PText text(message);
        PText answer(defaultValue);
        // A cancelled prompt gives the page no text.
        if (!CPAskDialog(text.bytes, answer.bytes, title.bytes))
            return false;
        *result = CPQtStringFromPString(answer.bytes);
        return true;
    }

private:
    CPGuardedHost<QtWebViewHost> mHost;
};

QWebEngineProfile* Profile()
{
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    profile = new QWebEngineProfile(QStringLiteral("orvalis"), QCoreApplication::instance());
    if (!StorageSetting().empty()) {
        profile->setPersistentStoragePath(QStringOf(StorageSetting() / "storage"));
        profile->setCachePath(QStringOf(StorageSetting() / "cache"));
    }
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    // The sites' own cookies only.
    profile->cookieStore()->setCookieFilter(
        [](const QWebEngineCookieStore::FilterRequest& request) { return !request.thirdParty; });
    // The request's page is never read: the engine leaves it unset when the
    // page that asked has gone or moved on to another document meanwhile (a
    // download asked for just before going back), and reading it then
    // crashes. The host that asked for the address owns the download.
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, [](QWebEngineDownloadRequest* request) {
        QtWebViewHost* host = QtWebViewHost::DownloadOwner(request->url());
        if (!host) {
            request->cancel();
            return;
        }
        host->DownloadRequested(request);
    });
    return profile;
}

// The hosts alive (UI thread only), and the order of the addresses they
// await as downloads.
std::vector<QtWebViewHost*>& LiveHosts()
{
    static std::vector<QtWebViewHost*> hosts;
    return hosts;
}

// Whether two addresses share their origin; a blob's origin is that of the
// page that made it.
bool SameOrigin(const QUrl& first, const QUrl& second)
{
    const auto inner = [](const QUrl& url) {
        return url.scheme().compare(QLatin1String("blob"), Qt::CaseInsensitive) == 0 ? QUrl(url.path()) : url;
    };
    const QUrl a = inner(first);
    const QUrl b = inner(second);
    return !a.scheme().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port() == b.port();
}

std::uint64_t NextAwaitedOrder()
{
    static std::uint64_t order = 0;
    return ++order;
}

// Holds the deletion of an object while it is in use: a deferred delete
// that reaches it meanwhile (its host released it) waits for the end of
// the hold. A host that dies while its page prints releases its view
// inside the print's wait, and the engine, still printing into the view,
// then traps.
class DeletionHold final : public QObject {
public:
    explicit DeletionHold(QObject* held) : mHeld(held) { held->installEventFilter(this); }
    ~DeletionHold() override
    {
        if (!mHeld)
            return;
        mHeld->removeEventFilter(this);
        if (mDeleteAsked)
            mHeld->deleteLater();
    }
    DeletionHold(const DeletionHold&) = delete;
    DeletionHold& operator=(const DeletionHold&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != mHeld || event->type() != QEvent::DeferredDelete)
            return false;
        mDeleteAsked = true;
        return true;
    }

private:
    QPointer<QObject> mHeld;
    bool mDeleteAsked = false;
};

QPrinter& SharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

// The prints of every page under way (UI thread only). The print panels
// change the shared printer, which one of them may be printing on.
int& PrintsRunning()
{
    static int running = 0;
    return running;
}

bool RefusedWhilePrinting()
{
    if (PrintsRunning() == 0)
        return false;
    qCWarning(lcWeb, "a page prints: the print panels are refused until its end");
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

QtWebViewHost::QtWebViewHost(CPWebView& pane, const CPHostRect& frame)
    : QtPaneHost_T<CPWebViewHost>(&pane, new QWebEngineView, frame), mContext(std::make_unique<QObject>())
{
    QWebEngineView* view = WebView();
    auto* page = new WebPage(Profile(), *this, view);
    QObject* context = mContext.get();
    page->setUrlRequestInterceptor(new RequestInterceptor(
        context,
        [host = CPGuardedHost<QtWebViewHost>(this)](const QUrl& url) {
            if (host)
                host->ResourceRequested(url);
        },
        page));
    view->setPage(page);
    Connect();
    LiveHosts().push_back(this);
}

QtWebViewHost::~QtWebViewHost()
{
    std::vector<QtWebViewHost*>& hosts = LiveHosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
    SetCPPane(nullptr);
    // A download without its host would never be moved into place.
    mContext.reset();
    for (auto& entry : mDownloads) {
        Download& download = entry.second;
        if (download.request && !download.request->isFinished())
            download.request->cancel();
        std::error_code error;
        std::filesystem::remove(download.temporary, error);
    }
}

QWebEngineView* QtWebViewHost::WebView() const
{
    return static_cast<QWebEngineView*>(const_cast<QtWebViewHost*>(this)->HostView().Widget());
}

QWebEnginePage* QtWebViewHost::Page() const
{
    QWebEngineView* view = WebView();
    return view ? view->page() : nullptr;
}

CPWebView* QtWebViewHost::WebPane() const
{
    return static_cast<CPWebView*>(Pane());
}

void QtWebViewHost::SetCPPane(CPPane* pane)
{
    QtPaneHost_T<CPWebViewHost>::SetCPPane(pane);
    if (!pane) {
        if (QWebEnginePage* page = Page()) {
            // Stopping a page that prints crashes the engine: the end of the
            // print stops it.
            if (!mPrinting)
                page->triggerAction(QWebEnginePage::Stop);
            page->setUrlRequestInterceptor(nullptr);
        }
    }
}

void QtWebViewHost::Connect()
{
    QWebEnginePage* page = Page();
    QObject* context = mContext.get();
    CPGuardedHost<QtWebViewHost> guard(this);
    QObject::connect(page, &QWebEnginePage::loadingChanged, context, [guard](const QWebEngineLoadingInfo& info) {
        CPWebView* pane = guard ? guard->WebPane() : nullptr;
        if (!pane)
            return;
        // The engine announces, then stops, the navigations the pane
        // refused: they are no load of the page.
        if (guard->IsRefused(info.url(), info.status() != QWebEngineLoadingInfo::LoadStartedStatus))
            return;
        switch (info.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus: {
                const PText url(info.url().toString());
                CPDroppingErrors([&] { pane->PageLoadingStarted(url.bytes); });
                break;
            }
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                CPDroppingErrors([&] { pane->PageLoadingFinished(); });
                if (guard)
                    guard->MainFrameLoaded(info.url());
                break;
            case QWebEngineLoadingInfo::LoadStoppedStatus:
            case QWebEngineLoadingInfo::LoadFailedStatus: {
                const PText text(info.errorString().isEmpty() ? QStringLiteral("Chargement interrompu")
                                                              : info.errorString());
                CPDroppingErrors([&] { pane->LoadingErrorOccured(text.bytes); });
                break;
            }
        }
    });
    QObject::connect(page, &QWebEnginePage::titleChanged, context, [guard](const QString& title) {
        if (CPWebView* pane = guard ? guard->WebPane() : nullptr) {
            const PText text(title);
            CPDroppingErrors([&] { pane->PageTitleChanged(text.bytes); });
        }
    });
    QObject::connect(page, &QWebEnginePage::linkHovered, context, [guard](const QString& url) {
        if (CPWebView* pane = guard ? guard->WebPane() : nullptr) {
            const PText text(url);
            CPDroppingErrors([&] { pane->MouseOverLink(text.bytes); });
        }
    });
}

void QtWebViewHost::MainFrameLoaded(const QUrl& url)
{
    // Shown, so not downloaded by the engine.
    ForgetAwaited(mNavigations, Utf8(url.toString()));
    QWebEnginePage* page = Page();
    if (!page)
        return;
    page->runJavaScript(QString::fromLatin1(kBorderScript), QWebEngineScript::ApplicationWorld);
    // The engine shows plain texts, tables and XML itself: the pane may want
    // them downloaded instead.
    CPGuardedHost<QtWebViewHost> guard(this);
    page->runJavaScript(QStringLiteral("document.contentType"), QWebEngineScript::ApplicationWorld,
                        [guard, url](const QVariant& type) {
                            CPWebView* pane = guard ? guard->WebPane() : nullptr;
                            if (!pane || !type.isValid())
                                return;
                            const PText address(url.toString());
                            const PText mime(type.toString());
                            bool download = false;
                            CPDroppingErrors([&] { download = pane->DownloadFile(address.bytes, mime.bytes); });
                            if (!download || !guard)
                                return;
                            guard->StartDownload(url);
                            if (QWebEnginePage* page = guard->Page()) {
                                if (page->history()->canGoBack())
                                    page->triggerAction(QWebEnginePage::Back);
                            }
                        });
}

bool QtWebViewHost::AcceptNavigation(const QUrl& url, bool linkClick, bool mainFrame)
{
    CPWebView* pane = WebPane();
    if (!pane)
        return false;
    const QUrl page = Page() ? Page()->url() : QUrl();
    CPWebPageOrigin origin;
    origin.mainFrame = mainFrame;
    origin.isFile = page.isLocalFile();
    origin.filePath = origin.isFile ? Utf8(page.toLocalFile()) : std::string();
    origin.host = Utf8(page.host(QUrl::FullyEncoded));
    CPWebLink link{Utf8(url.host()), Utf8(url.path()), Utf8(url.query(QUrl::FullyDecoded)), Utf8(url.scheme())};
    CPGuardedHost<QtWebViewHost> guard(this);
    CPWebPolicy policy = CPWebPolicy::ignore;
    CPDroppingErrors([&] { policy = pane->DecideNavigation(linkClick, link, origin); });
    if (!guard)
        return false;
    if (policy == CPWebPolicy::use) {
        // The engine may download it rather than show it.
        Await(mNavigations, Utf8(url.toString()));
        return true;
    }
    if (mainFrame) {
        mRefused.push_back(url);
        // Each is forgotten when the engine stops it; a few at most wait.
        if (mRefused.size() > 16)
            mRefused.erase(mRefused.begin());
    }
    if (policy == CPWebPolicy::download)
        StartDownload(url);
    return false;
}

bool QtWebViewHost::IsRefused(const QUrl& url, bool forget)
{
    auto found = std::find(mRefused.begin(), mRefused.end(), url);
    if (found == mRefused.end())
        return false;
    if (forget)
        mRefused.erase(found);
    return true;
}

QWebEnginePage* QtWebViewHost::CreateWindow()
{
    CPWebView* pane = WebPane();
    if (!pane)
        return nullptr;
    const unsigned char empty[1] = {0};
    CPWebView* opened = nullptr;
    CPDroppingErrors([&] { opened = pane->OpenNewWebView(empty); });
    if (!opened)
        return nullptr;
    auto* host = dynamic_cast<QtWebViewHost*>(opened->GetWebViewHost());
    if (!host)
        return nullptr;
    CPGuardedHost<QtWebViewHost> guard(host);
    CPDroppingErrors([&] { opened->ShowWindowRequested(); });
    return guard ? guard->Page() : nullptr;
}

void QtWebViewHost::ResourceRequested(const QUrl& url)
{
    if (CPWebView* pane = WebPane()) {
        const PText text(url.toString());
        CPDroppingErrors([&] { pane->ResourceLoadingStarted(text.bytes); });
    }
}

void QtWebViewHost::StartDownload(const QUrl& url, const QString& name)
{
    QWebEnginePage* page = Page();
    if (!page)
        return;
    Await(mRequestedDownloads, Utf8(url.toString()));
    page->download(url, name);
}

void QtWebViewHost::Await(std::vector<Awaited>& list, const std::string& url)
{
    list.push_back(Awaited{url, NextAwaitedOrder()});
    // The engine answers each soon; a few at most wait.
    if (list.size() > kMaxAwaited)
        list.erase(list.begin());
}

bool QtWebViewHost::ForgetAwaited(std::vector<Awaited>& list, const std::string& url)
{
    // The oldest first: the engine answers in order.
    auto found = std::find_if(list.begin(), list.end(), [&](const Awaited& awaited) { return awaited.url == url; });
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

QtWebViewHost* QtWebViewHost::DownloadOwner(const QUrl& url)
{
    const std::string address = Utf8(url.toString());
    // The latest host to ask for the address, then the latest to let a
    // navigation to it through.
    for (std::vector<Awaited> QtWebViewHost::*list :
         {&QtWebViewHost::mRequestedDownloads, &QtWebViewHost::mNavigations}) {
        QtWebViewHost* owner = nullptr;
        std::uint64_t latest = 0;
        for (QtWebViewHost* host : LiveHosts()) {
            for (const Awaited& awaited : host->*list) {
                if (awaited.url == address && awaited.order > latest) {
                    owner = host;
                    latest = awaited.order;
                }
            }
        }
        if (owner)
            return owner;
    }
    // A file the page itself downloads (a link with a download name, a file
    // its script made) passes no navigation; it shares the page's origin.
    // Two hosts on that origin leave its owner unknown.
    QtWebViewHost* owner = nullptr;
    for (QtWebViewHost* host : LiveHosts()) {
        QWebEnginePage* page = host->Page();
        if (page && SameOrigin(url, page->url())) {
            if (owner)
                return nullptr;
            owner = host;
        }
    }
    return owner;
}

void QtWebViewHost::DownloadRequested(QWebEngineDownloadRequest* request)
{
    CPWebView* pane = WebPane();
    const std::string url = Utf8(request->url().toString());
    const PText address(request->url().toString());
    CPGuardedHost<QtWebViewHost> guard(this);
    if (!ForgetAwaited(mRequestedDownloads, url)) {
        // A navigation the engine turned into a download: the pane's MIME
        // rule decides, as for a page shown.
        ForgetAwaited(mNavigations, url);
        const PText mime(request->mimeType());
        bool wanted = false;
        if (pane)
            CPDroppingErrors([&] { wanted = pane->DownloadFile(address.bytes, mime.bytes); });
        if (!guard || !wanted) {
            qCWarning(lcWeb, "a download the page asked for was refused");
            request->cancel();
            return;
        }
    }
    if (!pane) {
        request->cancel();
        return;
    }

    const std::string safeName = CPWebSafeFileName(Utf8(request->suggestedFileName()));
    Download download;
    download.url = url;
    CPFileSpec folder;
    unsigned char name[256];
    CPQtUtf8ToPString(safeName, name);
    bool flag = false;
    const long id = static_cast<long>(request->id());
    bool chosen = false;
    CPDroppingErrors([&] { chosen = pane->GetDownloadDestination(id, address.bytes, &folder, name, &flag); });
    if (!guard) {
        request->cancel();
        return;
    }
    std::optional<std::string> chosenPath = chosen ? CPQtFolderPathWithName(folder, name) : std::nullopt;
    if (chosenPath) {
        download.destination = std::filesystem::path(*chosenPath);
        download.chosenByPane = true;
    } else {
        download.destination = DefaultDownloadFolder() / std::filesystem::path(safeName);
    }
    const std::filesystem::path directory = download.destination.parent_path();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // Written under a hidden name beside the destination, then renamed.
    const std::string temporaryName = "." + Utf8(QUuid::createUuid().toString(QUuid::WithoutBraces)) + ".download";
    download.temporary = directory / temporaryName;
    request->setDownloadDirectory(QStringOf(directory));
    request->setDownloadFileName(QString::fromStdString(temporaryName));
    WEB_DEBUG("download to %s", download.destination.string().c_str());

    const quint32 key = request->id();
    download.request = request;
    mDownloads[key] = download;
    QObject::connect(request, &QWebEngineDownloadRequest::stateChanged, mContext.get(),
                     [guard, key](QWebEngineDownloadRequest::DownloadState state) {
                         if (!guard)
                             return;
                         if (state == QWebEngineDownloadRequest::DownloadCompleted)
                             guard->DownloadFinished(key, true);
                         else if (state == QWebEngineDownloadRequest::DownloadCancelled ||
                                  state == QWebEngineDownloadRequest::DownloadInterrupted)
                             guard->DownloadFinished(key, false);
                     });
    request->accept();
    const PText text(request->url().toString());
    CPDroppingErrors([&] { pane->DownloadDidBegin(id, text.bytes); });
}

void QtWebViewHost::DownloadFinished(quint32 id, bool completed)
{
    auto found = mDownloads.find(id);
    if (found == mDownloads.end())
        return;
    const Download download = found->second;
    mDownloads.erase(found);
    std::error_code error;
    if (!completed) {
        qCWarning(lcWeb, "a download failed");
        std::filesystem::remove(download.temporary, error);
        return;
    }
    bool placed = false;
    if (download.chosenByPane) {
        // Replaces the pane's file in one step: it is never missing.
        std::filesystem::rename(download.temporary, download.destination, error);
        placed = !error;
    } else {
        // QFile::rename never replaces a file: an existing one keeps its name
        // and the download takes the next free one.
        const std::string name = download.destination.filename().string();
        const std::filesystem::path folder = download.destination.parent_path();
        for (int n = 1; n <= 9999 && !placed; ++n) {
            const std::filesystem::path candidate = folder / CPWebNumberedFileName(name, n);
            if (std::filesystem::exists(candidate, error))
                continue;
            placed = QFile::rename(QStringOf(download.temporary), QStringOf(candidate));
        }
    }
    if (!placed)
        qCWarning(lcWeb, "a download could not be moved into place; it stays under its temporary name");
    if (CPWebView* pane = WebPane()) {
        const PText text(QString::fromStdString(download.url));
        CPDroppingErrors([&] { pane->DownloadDidFinish(static_cast<long>(id), text.bytes); });
    }
}

void QtWebViewHost::LoadURL(const std::string& url)
{
    WEB_DEBUG("load %s", url.c_str());
    mStopHeld = false;
    if (QWebEnginePage* page = Page())
        page->load(QUrl(QString::fromStdString(url)));
}

void QtWebViewHost::LoadFile(const std::string& path)
{
    WEB_DEBUG("load file %s", path.c_str());
    mStopHeld = false;
    if (QWebEnginePage* page = Page())
        page->load(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void QtWebViewHost::SetUserAgent(const std::string& agent)
{
    // The profile's agent is shared: the page keeps its own through the
    // request headers of the profile only, so the whole profile follows.
    Profile()->setHttpUserAgent(QString::fromStdString(agent));
}

std::string QtWebViewHost::UserAgent() const
{
    return Utf8(Profile()->httpUserAgent());
}

bool QtWebViewHost::CanGoBack() const
{
    QWebEnginePage* page = Page();
    return page && page->history()->canGoBack();
}

void QtWebViewHost::GoBack()
{
    mStopHeld = false;
    if (QWebEnginePage* page = Page())
        page->triggerAction(QWebEnginePage::Back);
}

bool QtWebViewHost::CanGoForward() const
{
    QWebEnginePage* page = Page();
    return page && page->history()->canGoForward();
}

void QtWebViewHost::GoForward()
{
    mStopHeld = false;
    if (QWebEnginePage* page = Page())
        page->triggerAction(QWebEnginePage::Forward);
}

void QtWebViewHost::Reload()
{
    mStopHeld = false;
    if (QWebEnginePage* page = Page())
        page->triggerAction(QWebEnginePage::Reload);
}

void QtWebViewHost::StopLoading()
{
    // Stopping a page that prints crashes the engine: the end of the print
    // stops it, unless the page was sent elsewhere meanwhile.
    if (mPrinting) {
        mStopHeld = true;
        return;
    }
    if (QWebEnginePage* page = Page())
        page->triggerAction(QWebEnginePage::Stop);
}

bool QtWebViewHost::CanMakeTextLarger() const
{
    QWebEnginePage* page = Page();
    return page && page->zoomFactor() * kZoomStep <= kMaximumZoom + 1e-9;
}

void QtWebViewHost::MakeTextLarger()
{
    if (CanMakeTextLarger())
        Page()->setZoomFactor(Page()->zoomFactor() * kZoomStep);
}

bool QtWebViewHost::CanMakeTextSmaller() const
{
    QWebEnginePage* page = Page();
    return page && page->zoomFactor() / kZoomStep >= kMinimumZoom - 1e-9;
}

void QtWebViewHost::MakeTextSmaller()
{
    if (CanMakeTextSmaller())
        Page()->setZoomFactor(Page()->zoomFactor() / kZoomStep);
}

void QtWebViewHost::RunPageLayout()
{
    if (RefusedWhilePrinting())
        return;
    QPageSetupDialog dialog(&SharedPrinter(), WebView());
    dialog.exec();
}

void QtWebViewHost::Print()
{
    if (RefusedWhilePrinting())
        return;
    QPrinter& printer = SharedPrinter();
    QPrintDialog dialog(&printer, WebView());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (!PrintTo(printer))
        qCWarning(lcWeb, "the page could not be printed");
}

bool QtWebViewHost::PrintTo(QPrinter& printer)
{
    QWebEngineView* view = WebView();
    // The engine prints one job at a time on a page; it refuses another
    // without a word and the end of the first would be taken for its own.
    if (!view || mPrinting)
        return false;
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    printer.setDocName(view->title());
    bool done = false;
    bool success = false;
    // The host may go while the engine prints (the window closed): the
    // view, and the page in it, stay until the print ends, then go.
    const DeletionHold hold(view);
    const CPGuardedHost<QtWebViewHost> guard(this);
    mPrinting = true;
    ++PrintsRunning();
    QEventLoop loop;
    QObject::connect(view, &QWebEngineView::printFinished, &loop, [&](bool ok) {
        done = true;
        success = ok;
        loop.quit();
    });
    view->print(&printer);
    // The printer must outlive the engine's work on it.
    if (!done)
        loop.exec();
    --PrintsRunning();
    if (guard) {
        guard->mPrinting = false;
        // Stopped or unbound meanwhile: the page stops now.
        const bool stop = guard->mStopHeld || !guard->Pane();
        guard->mStopHeld = false;
        if (QWebEnginePage* page = guard->Page(); page && stop)
            page->triggerAction(QWebEnginePage::Stop);
    }
    return success;
}

void QtWebViewHost::Copy()
{
    if (QWebEnginePage* page = Page())
        page->triggerAction(QWebEnginePage::Copy);
}

void QtWebViewHost::InsertText(const std::string& text)
{
    if (QWebEnginePage* page = Page())
        page->runJavaScript(
            QStringLiteral("document.execCommand('insertText', false, %1);").arg(Literal(QString::fromStdString(text))),
            QWebEngineScript::ApplicationWorld);
}

std::string QtWebViewHost::SelectedText() const
{
    QWebEnginePage* page = Page();
    return page ? Utf8(page->selectedText()) : std::string();
}

bool QtWebViewHost::RunScript(const QString& script, QVariant* result)
{
    QWebEnginePage* page = Page();
    if (!page)
        return false;
    // The answer may come after the wait gave up, or after the host went.
    auto answer = std::make_shared<std::optional<QVariant>>();
    QPointer<QEventLoop> waiting;
    QEventLoop loop;
    waiting = &loop;
    page->runJavaScript(script, QWebEngineScript::MainWorld, [answer, waiting](const QVariant& value) {
        *answer = value;
        if (waiting)
            waiting->quit();
    });
    if (!answer->has_value()) {
        QTimer::singleShot(kScriptTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!answer->has_value()) {
        qCWarning(lcWeb, "a page script did not answer in time");
        return false;
    }
    *result = **answer;
    return true;
}

bool QtWebViewHost::CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments)
{
    QJsonArray list;
    for (const std::string& argument : arguments)
        list.append(QString::fromStdString(argument));
    const QString script = QStringLiteral(
                               "(function(){ try { var f = window[%1]; if (typeof f !== 'function') return false; "
                               "f.apply(window, %2); return true; } catch (e) { return false; } })()")
                               .arg(Literal(QString::fromStdString(name)),
                                    QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
    QVariant result;
    return RunScript(script, &result) && result.toBool();
}

bool QtWebViewHost::SetJavaScriptVariable(const std::string& name, const std::string& value)
{
    const QString script = QStringLiteral(
                               "(function(){ if (typeof window !== 'object' || window === null) return false; "
                               "window[%1] = %2; return true; })()")
                               .arg(Literal(QString::fromStdString(name)), Literal(QString::fromStdString(value)));
    QVariant result;
    return RunScript(script, &result) && result.toBool();
}

bool QtWebViewHost::GetJavaScriptVariable(const std::string& name, std::string* value)
{
    const QString script = QStringLiteral(
                               "(function(){ if (typeof window !== 'object' || window === null) return null; "
                               "var v = window[%1]; if (v === undefined || v === null) return null; "
                               "return [String(v)]; })()")
                               .arg(Literal(QString::fromStdString(name)));
    QVariant result;
    if (!RunScript(script, &result))
        return false;
    const QVariantList list = result.toList();
    if (result.isNull() || list.size() != 1)
        return false;
    *value = Utf8(list.front().toString());
    return true;
}

void QtWebViewHost::SetDefaultDownloadFolder(const std::filesystem::path& folder)
{
    DownloadFolderSetting() = folder;
}

std::filesystem::path QtWebViewHost::DefaultDownloadFolder()
{
    if (!DownloadFolderSetting().empty())
        return DownloadFolderSetting();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty())
        return PathOf(desktop);
    return PathOf(QDir::homePath()) / "Desktop";
}

void QtWebViewHost::SetProfileStoragePath(const std::filesystem::path& path)
{
    StorageSetting() = path;
}

#undef WEB_DEBUG
