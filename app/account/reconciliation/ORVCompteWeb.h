#pragma once
// The bank's web site inside an account's window (module 1071, type
// 'eWeb'): the site's commands, the stored bank login typed into the page,
// a balance selected on the page recorded for an account of the group, the
// filtering date of downloaded lines, and, once the web view has filed a
// downloaded statement, the offer to reconcile at once.
//
// The account's web displays derive from the module: they build the web
// view (ORVCompteWebView), its status bar and address field, and answer the
// three display hooks (GetURLEditField, DisplayURL,
// GoToRapprochementInternet).
//
// Downloads of the bank's pages are written into a private folder of the
// run (ORVCompteWebDownloadFolder), then filed: a PDF statement under the
// statement number the user types into the chosen account's PDF folder,
// any other file into the downloaded-statements folder of each account or
// card chosen. A download is deleted once every copy of it is made; a copy
// that fails is reported and the download kept.
//
// In debug mode (asked when a web module is built with the Option key
// held, then kept for the run) the view writes log files on the desktop:
// "ORV_WEB_LOG", "ORV_WEB_LINK" and "ORV_WEB_MIME". A clicked link's query
// is logged by its parameter names only, since its values may hold a
// session's token.

#include <filesystem>
#include <map>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWebView.h"

class CPWindow;
class CPWindowOwner;
class ORVCompte;
class ORVCompteWebBottomView;
class ORVCompteWebView;

// The setting (a text) naming the one bank domain whose "text/plain"
// responses are shown rather than downloaded; empty, none, by default.
inline constexpr const char* kORVCompteWebPlainTextBankKey = "WebPlainTextBankDomain";

// The commands of the bank web-site module.
enum : unsigned long {
    kORVCompteWebCopyCommand = 13,
    kORVCompteWebHomeCommand = 990,
    kORVCompteWebBackCommand = 991,
    kORVCompteWebForwardCommand = 992,
    kORVCompteWebReloadCommand = 993,
    kORVCompteWebStopCommand = 994,
    kORVCompteWebLoadCommand = 995,
    kORVCompteWebSaveURLCommand = 996,
    kORVCompteWebBrowserCommand = 997,
    kORVCompteWebLargerCommand = 998,
    kORVCompteWebSmallerCommand = 999,
    kORVCompteWebResetDateCommand = 3421,
    kORVCompteWebDateBackCommand = 3423,
    kORVCompteWebReadSoldeCommand = 4200,
    kORVCompteWebWriteLoginCommand = 4201,
};

// The run's private folder of downloads, readable by the user only; made at
// the first call (under the system's temporary folder) and reused for the
// rest of the run. False when it cannot be made.
bool ORVCompteWebDownloadFolder(std::filesystem::path* folder);

// Debug mode of the bank web views: off at start-up; once on, on for the run.
bool ORVCompteWebDebugMode();
void ORVSetCompteWebDebugMode(bool on);

// Appends one record (ended by a carriage return) to the desktop file of
// that name, made when missing; nothing without a desktop folder.
void ORVCompteWebViewLog(const char* fileName, const std::string& record);
// The same to "ORV_WEB_LOG".
void ORVCompteWebViewLog(const std::string& record);

class ORVCompteWeb : public ORVCompteModule {
public:
    static constexpr short kModuleID = 1071;
    static constexpr unsigned int kModuleType = 'eWeb';

    // With the Option key held, asks whether to turn debug mode on.
    explicit ORVCompteWeb(ORVCompte& compte);
    ~ORVCompteWeb() override;

    // Second-phase set-up; without a window the module's own is named
    // "Site web banque" and put back where it was.
    virtual void ICompteWeb(CPWindow* window);
    unsigned int GetModuleType() const override { return kModuleType; }

    // Set by the display before any command arrives; not owned.
    ORVCompteWebView* GetWebView() const { return webView; }
    void SetWebView(ORVCompteWebView* view) { webView = view; }
    ORVCompteWebBottomView* GetBottomView() const { return bottomView; }
    void SetBottomView(ORVCompteWebBottomView* view) { bottomView = view; }
    ORVCompte& GetCompteDocument() const { return *mCompte; }

    // A finished download of the web view, filed or not: after a confirmed
    // data file (never a PDF), asks whether to reconcile now.
    virtual void DownloadDidFinish(const CPFileSpec& file);
    // The display's: the base does nothing.
    virtual void GoToRapprochementInternet();
    // The address typed in the display's field; empty here.
    virtual unsigned char* GetURLEditField(unsigned char* text);
    // The address now loading, for the display's field; nothing here.
    virtual void DisplayURL(const unsigned char* text);

    void DoGoHome();
    // Loads the address; with no bank address stored yet, offers to keep it.
    virtual void DoLoadURL(const unsigned char* address);
    virtual void DoSaveURL(const unsigned char* address);
    // Through the browser hand-off (http and https addresses only).
    virtual void DoViewInBrowser(const unsigned char* address);
    // The balance selected on the page, recorded for a chosen account.
    virtual void DoReadSolde();
    // Types the stored login, or offers to keep the selection as login.
    virtual void DoWriteLogin();
    void DoUserInitLastDate();
    void DoUserLastDateBackOneDay();

    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

private:
    ORVCompte* mCompte;
    ORVCompteWebView* webView = nullptr;           // not owned
    ORVCompteWebBottomView* bottomView = nullptr;  // not owned
};

// The web view of the bank's site: which responses and links are
// downloaded, where a download is written, and the filing of the finished
// download. Pages opening a window get another such view in a window of
// its own, whose choices reach the views that opened it.
class ORVCompteWebView : public CPWebView {
public:
    // The display's view: no window owner, no opening view.
    ORVCompteWebView(ORVCompteWeb& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                     long top, long width, long height, long resizing);
    // A pop-up's view, in `window` of `owner`, opened from `opener`;
    // `titleWindow` follows the page title.
    ORVCompteWebView(ORVCompteWeb& module, CPWindowOwner* owner, ORVCompteWebView* opener, CPWindow* titleWindow,
                     CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                     long height, long resizing);
    // Deletes the pop-ups still open from this view.
    ~ORVCompteWebView() override;

    bool DownloadLinkClick(const unsigned char* host, const unsigned char* path, const unsigned char* query) override;
    bool DownloadFile(const unsigned char* url, const unsigned char* mimeType) override;
    void PageLoadingStarted(const unsigned char* url) override;
    CPWebView* OpenNewWebView(const unsigned char* url) override;
    void DownloadDidBegin(long download, const unsigned char* url) override;
    void DownloadDidFinish(long download, const unsigned char* url) override;
    bool GetDownloadDestination(long download, const unsigned char* url, CPFileSpec* folder, unsigned char* name,
                                bool* replace) override;

    // Kept here and in every view that opened this one; the file (when
    // given and confirmed) becomes the last download.
    virtual void SetLastDownloadConfirmed(bool confirmed, const CPFileSpec* file);
    bool GetLastDownloadConfirmed() const { return lastDownloadConfirmed; }
    const CPFileSpec& GetLastDownload() const { return lastDownload; }

    void AddSubWebViewOwner(CPWindowOwner& owner);
    void RemoveSubWebViewOwner(CPWindowOwner& owner);
    const std::vector<CPWindowOwner*>& GetSubWebViewOwners() const { return subWebViewOwners; }
    ORVCompteWebView* GetParentView() const { return parentView; }
    // The destination of a download decided and not finished yet; false when
    // there is none.
    bool GetPendingDownload(long download, CPFileSpec* destination, bool* pdf) const;

private:
    struct Pending {
        CPFileSpec destination;
        bool pdf = false;
    };
    void FilePDF(const CPFileSpec& download);
    void FileData(const CPFileSpec& download);

    ORVCompteWeb* compteWeb;                 // not owned
    CPWindowOwner* windowOwner = nullptr;    // the pop-up's, not owned
    ORVCompteWebView* parentView = nullptr;  // not owned
    std::vector<CPWindowOwner*> subWebViewOwners;
    CPFileSpec lastDownload;
    bool lastDownloadConfirmed = false;
    std::map<long, Pending> mPending;
};

// The status bar under the bank's page; the module points to it while it
// lives.
class ORVCompteWebBottomView : public CPWebStatusView {
public:
    ORVCompteWebBottomView(ORVCompteWeb& module, CPWebView& webView, CPPaneContainer* window, CPPane* parent,
                           unsigned int paneId, long left, long top, long width, long height, long resizing, bool flag);
    ~ORVCompteWebBottomView() override;

private:
    ORVCompteWeb* compteWeb;  // not owned
};
