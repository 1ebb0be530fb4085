#pragma once
// The web pane: a page shown inside a window or a pane, and the point where
// the application decides what a page may do. Every link the user clicks,
// every response to be downloaded, every download destination and every
// new window is put to one of its virtual operations, which derived panes
// override. Its status line changes broadcast 'CMDN' 1; CPWebStatusView
// shows it. A page that opens a window gets a CPSubWebViewWindowOwner with
// a second web pane.
//
// Command links ("…callback?cmd=<number>") run the command of the pane's
// handler, but only from pages of our own: local pages of the application's
// page folder, and pages of the hosts listed in the preference
// kCPWebCommandHostsKey. From any other page such a link is neither run nor
// loaded.
//
// Texts are length-prefixed Mac Roman, cut at 255 bytes.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPModelObject.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPWindowOwner.h"
#include "system/Visibility.h"

#include <filesystem>
#include <string>

class CPCommandHandler;
class CPFileSpec;
class CPWindow;

// The preference (a text) listing the hosts whose pages may run command
// links, separated by spaces, commas or semicolons; none by default.
inline constexpr const char* kCPWebCommandHostsKey = "WebCommandLinkHosts";

class ORV_EXPORTED CPWebView : public CPNullObject, public CPPane, public CPBroadcaster {
public:
    // Neither the supervisor nor the handler is owned; a null handler makes
    // command links ordinary links.
    CPWebView(CPPlateformWindowOwnerSupervisor& supervisor, CPPaneContainer* window, CPPane* parent,
              unsigned int paneId, long left, long top, long width, long height, long resizing,
              CPCommandHandler* handler);
    ~CPWebView() override;

    // The folder of the application's own pages (UTF-8); empty for none.
    static void SetApplicationPageFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& GetApplicationPageFolder();

    virtual void SetUserAgent(const unsigned char* agent);
    virtual void GetUserAgent(unsigned char* agent);
    // An empty text, or "http:/" in any case, loads "http://".
    virtual void SetURL(const unsigned char* url);
    virtual void GetURL(unsigned char* url);
    virtual void SetFilePath(const unsigned char* path);
    // True lets the link load; a command link runs its command and is not
    // loaded.
    virtual bool AcceptLinkClick(const unsigned char* host, const unsigned char* path, const unsigned char* query);
    // A path ending with .txt, .qif, .ofx or .csv.
    virtual bool DownloadLinkClick(const unsigned char* host, const unsigned char* path, const unsigned char* query);
    // The MIME types of tables and plain texts.
    virtual bool DownloadFile(const unsigned char* url, const unsigned char* mimeType);
    virtual void DoPageSetup();
    virtual void DoPrint();
    virtual bool CanCopy();
    virtual void DoCopy();
    virtual bool CanGoBack();
    virtual void DoGoBack();
    virtual bool CanGoForward();
    virtual void DoGoForward();
    virtual bool CanReload();
    virtual void DoReload();
    virtual bool CanStopLoading();
    virtual void DoStopLoading();
    virtual bool CanIncreaseTextSize();
    virtual void DoIncreaseTextSize();
    virtual bool CanDecreaseTextSize();
    virtual void DoDecreaseTextSize();
    virtual void EnterString(const unsigned char* text);
    // The page's selection (empty for none); the clipboard is left alone.
    virtual unsigned char* GetSelectedText(unsigned char* text);

    // The page's events, from the host.
    virtual void PageLoadingStarted(const unsigned char* url);
    virtual void PageLoadingFinished();
    virtual void PageTitleChanged(const unsigned char* title);
    virtual void LoadingErrorOccured(const unsigned char* text);
    virtual void ResourceLoadingStarted(const unsigned char* url);
    virtual void ResourceLoadingFinished(const unsigned char* url);
    virtual void ResourceLoadingFailed(const unsigned char* text);
    // Empty when the pointer left the link.
    virtual void MouseOverLink(const unsigned char* url);
    // A secondary window with a web pane, whose page the host loads; null
    // opens none.
    virtual CPWebView* OpenNewWebView(const unsigned char* url);
    virtual void ShowWebView();
    virtual void DownloadDidBegin(long download, const unsigned char* url);
    virtual void DownloadDidFinish(long download, const unsigned char* url);
    // True with a destination of the pane's own: the file `name` (which the
    // pane may change) in `folder`. False here: the host's default.
    virtual bool GetDownloadDestination(long download, const unsigned char* url, CPFileSpec* folder,
                                        unsigned char* name, bool* flag);

    virtual void SetStatus(const unsigned char* text);
    virtual void GetStatus(unsigned char* text);
    // Broadcasts 'CMDN' 1.
    virtual void StatusChanged();

    // Null argument texts are left out; the others are passed as strings.
    virtual bool CallJavaScriptFunction(const unsigned char* name, const unsigned char* a1, const unsigned char* a2,
                                        const unsigned char* a3, const unsigned char* a4, const unsigned char* a5);
    virtual bool SetJavaScriptVarValue(const unsigned char* name, const unsigned char* value);
    virtual bool GetJavaScriptVarValue(const unsigned char* name, unsigned char* value);

    // What the host asks, before the pane's own operations: a link click is
    // downloaded when DownloadLinkClick says so; a command link from a page
    // that is not one of ours is ignored; AcceptLinkClick decides the rest.
    // Anything but a link click (a form, a reload) is used.
    CPWebPolicy DecideNavigation(bool linkClick, const CPWebLink& link, const CPWebPageOrigin& origin);
    // Whether the page may run command links.
    static bool IsPageOfOurOwn(const CPWebPageOrigin& origin);
    // The page asks to show the pane's window (a new window): the window is
    // centred and shown, then ShowWebView.
    void ShowWindowRequested();

    CPWebViewHost* GetWebViewHost() const;
    CPHostView* GetPlatformWebView() const { return GetPlatformPane(); }
    CPCommandHandler* GetCommandHandler() const { return mHandler; }
    // While AcceptLinkClick decides on a link the user clicked: the link's
    // scheme (UTF-8, as the engine wrote it); "http" when the host did not
    // tell it.
    const std::string& GetClickedLinkScheme() const { return mClickedLinkScheme; }
    bool IsLoading() const { return mLoading; }
    bool LocationIsFile() const { return mLocationIsFile; }
    // When set, the window's name follows the page title. Not owned.
    void SetTitleWindow(CPWindow* window) { mTitleWindow = window; }
    CPPlateformWindowOwnerSupervisor& GetSupervisor() const { return mSupervisor; }

private:
    CPCommandHandler* mHandler;
    CPPlateformWindowOwnerSupervisor& mSupervisor;
    CPWindow* mTitleWindow = nullptr;
    unsigned char mLocation[256] = {0};
    bool mLocationIsFile = false;
    bool mLoading = false;
    unsigned char mStatus[256] = {0};
    std::string mClickedLinkScheme = "http";
};

// The owner of a window a page opened: a resizable, closable document
// window holding one web pane, which the owner deletes, and the window with
// it, when the window closes.
class CPSubWebViewWindowOwner : public CPWindowOwner {
public:
    // Makes the window. The opener is not owned nor called.
    CPSubWebViewWindowOwner(CPWebView* opener, CPPlateformWindowOwnerSupervisor& supervisor);
    ~CPSubWebViewWindowOwner() override;

    // Owned from now on.
    void SetWebView(CPWebView* webView);
    CPWebView* GetWebView() const { return mWebView; }
    CPWebView* GetOpener() const { return mOpener; }

private:
    CPWebView* mOpener;
    CPWebView* mWebView = nullptr;
};

// A strip that shows a web pane's status line, redrawn whenever the pane
// broadcasts 'CMDN' 1.
class CPWebStatusView : public CPPlacardView, public CPListener {
public:
    // The flag is kept for derived strips.
    CPWebStatusView(CPWebView& webView, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                    long top, long width, long height, long resizing, bool flag);

    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

protected:
    CPWebView& GetWebView() const { return *mWebView; }
    bool GetFlag() const { return mFlag; }

private:
    CPWebView* mWebView;
    bool mFlag;
};

// Downloads: the name a server suggests reduced to a plain file name (no
// folder part, no "..", no leading dot, no control character); "download"
// when nothing is left. UTF-8.
ORV_EXPORTED std::string CPWebSafeFileName(const std::string& suggested);
// The n-th candidate for a file that must not replace another: the name
// itself for 1, then "name (2).ext", "name (3).ext"…
ORV_EXPORTED std::string CPWebNumberedFileName(const std::string& name, int n);
