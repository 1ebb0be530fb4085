#pragma once
// The host of a web pane on QtWebEngine (for the sources and tests of
// platform/qt): a QWebEngineView over a page of the application's own
// profile, which keeps the sites' own cookies and refuses third-party
// ones.
//
// Every decision goes to the pane: link clicks (CPWebView::DecideNavigation),
// new windows, downloads and their destinations. The engine reports no
// response's MIME type before showing it, so after each main-frame load the
// host reads the document's content type and, when the pane's DownloadFile
// answers true, downloads the address and goes back. Resource requests
// reach the pane one event-loop turn after the engine announced them; the
// engine reports no resource's completion or failure. Script calls wait in
// a local event loop, at most kScriptTimeoutMs, and fail when time runs out.
//
// Downloads are written to a hidden temporary file in the destination
// folder. A destination the pane chose is then replaced by a rename; the
// default destination (the Desktop) never loses a file: the download takes
// the first free name, "name (2).ext" and so on. The engine's download
// requests come through the shared profile and are matched by address to
// the host that asked for them or let a navigation to them through, else to
// the one host showing a page of their origin; any other is cancelled.

#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/QtHostView.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CPWebView;
class QObject;
class QPrinter;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineView;

class ORV_EXPORTED QtWebViewHost final : public QtPaneHost_T<CPWebViewHost> {
public:
    static constexpr int kScriptTimeoutMs = 5000;

    QtWebViewHost(CPWebView& pane, const CPHostRect& frame);
    // Stops the page and cancels the downloads still running.
    ~QtWebViewHost() override;

    // Unbinding also stops the page: nothing reaches a pane afterwards.
    void SetCPPane(CPPane* pane) override;

    void LoadURL(const std::string& url) override;
    void LoadFile(const std::string& path) override;
    void SetUserAgent(const std::string& agent) override;
    std::string UserAgent() const override;
    bool CanGoBack() const override;
    void GoBack() override;
    bool CanGoForward() const override;
    void GoForward() override;
    void Reload() override;
    // While the page prints, at the end of the print, unless a load,
    // a move in the history or a reload was asked for since.
    void StopLoading() override;
    bool CanMakeTextLarger() const override;
    void MakeTextLarger() override;
    bool CanMakeTextSmaller() const override;
    void MakeTextSmaller() override;
    // The panels on the shared printer (the print panel then PrintTo); while
    // a page prints, neither opens and nothing is printed.
    void RunPageLayout() override;
    void Print() override;
    void Copy() override;
    void InsertText(const std::string& text) override;
    std::string SelectedText() const override;
    bool CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments) override;
    bool SetJavaScriptVariable(const std::string& name, const std::string& value) override;
    bool GetJavaScriptVariable(const std::string& name, std::string* value) override;

    // Prints the page on the printer at zero margins, fitted to the paper,
    // and returns when the engine is done; false when it failed, or at once
    // while another print of the page runs. The host may be deleted during
    // the wait: the view lives on until the print is done.
    bool PrintTo(QPrinter& printer);

    QWebEngineView* WebView() const;
    QWebEnginePage* Page() const;

    // Where downloads go when the pane chooses no destination: the Desktop
    // unless set (empty puts the Desktop back).
    static void SetDefaultDownloadFolder(const std::filesystem::path& folder);
    static std::filesystem::path DefaultDownloadFolder();
    // Where the profile keeps its cookies and cache; set before the first
    // page is made (the application's data folder otherwise).
    static void SetProfileStoragePath(const std::filesystem::path& path);

    // The engine's calls, from the page and the profile.
    bool AcceptNavigation(const QUrl& url, bool linkClick, bool mainFrame);
    QWebEnginePage* CreateWindow();
    void ResourceRequested(const QUrl& url);
    void DownloadRequested(QWebEngineDownloadRequest* request);
    // Asks the engine to download the address, under the suggested name when
    // one is given: the request it then makes is accepted without asking
    // DownloadFile.
    void StartDownload(const QUrl& url, const QString& name = QString());
    // The live host a download of the address belongs to: the latest that
    // asked for it, else the latest whose page was let go to it (the engine
    // downloads what it does not show), else the one host whose page has
    // the address's origin (a page's own download); none otherwise.
    static QtWebViewHost* DownloadOwner(const QUrl& url);

private:
    static constexpr std::size_t kMaxAwaited = 16;

    // An address awaited as a download, in the order of every host's.
    struct Awaited {
        std::string url;  // UTF-8
        std::uint64_t order = 0;
    };

    struct Download {
        std::filesystem::path temporary;
        std::filesystem::path destination;
        bool chosenByPane = false;
        std::string url;  // UTF-8
        QPointer<QWebEngineDownloadRequest> request;
    };

    CPWebView* WebPane() const;
    void Connect();
    void MainFrameLoaded(const QUrl& url);
    void DownloadFinished(quint32 id, bool completed);
    // Whether the engine's load of the address is one the pane refused; the
    // end of it forgets it.
    bool IsRefused(const QUrl& url, bool forget);
    bool RunScript(const QString& script, QVariant* result);
    static void Await(std::vector<Awaited>& list, const std::string& url);
    // Removes the oldest entry of the address; false when there is none.
    static bool ForgetAwaited(std::vector<Awaited>& list, const std::string& url);

    std::unique_ptr<QObject> mContext;  // the receiver of the engine's signals
    std::map<quint32, Download> mDownloads;
    std::vector<Awaited> mRequestedDownloads;  // asked of the engine by the host
    std::vector<Awaited> mNavigations;         // let through, not yet shown
    std::vector<QUrl> mRefused;                // main-frame navigations
    bool mPrinting = false;
    bool mStopHeld = false;  // asked while the page printed, and no load since
};
