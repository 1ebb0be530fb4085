/*
 * Stands between the application and the platform host that shows the page. Calls from the
 * application (load, print, text size, scripts) turn length-prefixed texts into UTF-8 and go to
 * the host; the host's events come back through the Page, Resource and Loading methods, which keep
 * mLoading and mStatus and broadcast the change to listeners such as the status strip.
 * DecideNavigation sorts clicked links into download, ignore or use, and consults the page folder
 * and the host preference before a command link may reach the handler. The last two functions make
 * file names for downloads.
 */
#include "framework/ui/CPWebView.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

// One folder shared by all web panes, empty until SetApplicationPageFolder is called. Being local
// to the function, it is built on first use and does not depend on the order in which globals are
// initialised.
std::filesystem::path& PageFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// A C text as a length-prefixed one, in `out`.
unsigned char* PString(const char* text, unsigned char* out)
{
    // The length must fit the single byte in front, so a longer text is cut; `out` needs room for
    // 256 bytes.
    const std::size_t length = std::min<std::size_t>(std::strlen(text), 255);
    out[0] = static_cast<unsigned char>(length);
    std::memcpy(out + 1, text, length);
    return out;
}

void CopyPString(const unsigned char* from, unsigned char* to)
{
    // Null counts as an empty text, so callers may pass on what they were given without a test.
    if (!from) {
        to[0] = 0;
        return;
    }
    // The length byte goes along with the text: a text of 3 characters copies 4 bytes. memmove
    // allows source and target to be the same buffer.
    std::memmove(to, from, from[0] + 1u);
}

// `prefix` followed by `text`, cut at 255 bytes.
void Joined(const char* prefix, const unsigned char* text, unsigned char* out)
{
    PString(prefix, out);
    if (text)
        CPStrConcat(out, text, 255);
}

std::string Lowered(std::string text)
{
    // The parameter is an unsigned char because tolower is undefined for negative values, which a
    // plain char above 0x7F may have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The hosts of the preference, lower case.
std::vector<std::string> CommandHosts()
{
    // The preference is read again on each call, so a changed list counts from the next decision
    // on.
    unsigned char key[256];
    unsigned char value[256];
    CPPreferences preferences(PString("", key));
    const unsigned char empty[1] = {0};
    if (!preferences.ReadPreference(PString(kCPWebCommandHostsKey, key), empty, value))
        return {};
    std::vector<std::string> hosts;
    std::string current;
    // Runs one step past the text and supplies a space there, so the last host is stored like the
    // others. In "a, b" the comma stores "a", the space after it finds nothing collected and
    // stores nothing, and the added space stores "b". The int counter can reach 256 for a full
    // text, but value[256] is not read.
    for (int i = 1; i <= value[0] + 1; ++i) {
        const char c = i <= value[0] ? static_cast<char>(value[i]) : ' ';
        if (c == ' ' || c == ',' || c == ';' || c == '\t' || c == '\r' || c == '\n') {
            if (!current.empty())
                hosts.push_back(Lowered(current));
            current.clear();
        } else {
            current += c;
        }
    }
    return hosts;
}

// Whether `path` lies inside `folder`, both made absolute and normal first.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    std::error_code error;
    // Resolves symbolic links and ".." parts first, so a path that starts in the folder and climbs
    // out of it is compared by where it really leads. An error counts as outside.
    const std::filesystem::path file = std::filesystem::weakly_canonical(path, error);
    if (error)
        return false;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error || root.empty())
        return false;
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f) {
        // A trailing separator of the folder is an empty last part.
        if (r->empty() && std::next(r) == root.end())
            break;
        if (f == file.end() || *f != *r)
            return false;
    }
    // Something must remain after the folder's parts, so the folder itself is not inside itself.
    return f != file.end();
}

// Used by both DecideNavigation and AcceptLinkClick, so the two agree on what a command link is. A
// path ending in "callback" with the query "cmd=12" is one.
bool IsCommandLink(const unsigned char* path, const unsigned char* query)
{
    // One buffer serves both words: && finishes the first comparison before the second word
    // overwrites it.
    unsigned char word[256];
    return CPStrEndsWith(path, PString("callback", word), false) &&
           CPStrBeginsWith(query, PString("cmd=", word), false);
}

}  // namespace

// ---------------------------------------------------------------------------

CPWebView::CPWebView(CPPlateformWindowOwnerSupervisor& supervisor, CPPaneContainer* window, CPPane* parent,
                     unsigned int paneId, long left, long top, long width, long height, long resizing,
                     CPCommandHandler* handler)
    : CPNullObject(nullptr, 0), mHandler(handler), mSupervisor(supervisor)
{
    AttachHost(CPGetHostFactory().MakeWebViewHost(
        *this, CPHostRect{double(left), double(top), double(width), double(height)}));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

// ~CPPane unbinds the host (which stops its page) before releasing it.
CPWebView::~CPWebView() = default;

void CPWebView::SetApplicationPageFolder(const std::filesystem::path& folder)
{
    PageFolder() = folder;
}

const std::filesystem::path& CPWebView::GetApplicationPageFolder()
{
    return PageFolder();
}

CPWebViewHost* CPWebView::GetWebViewHost() const
{
    // The cast holds because the constructor attached a host made by MakeWebViewHost; attaching
    // another kind of host to this pane would break it.
    return static_cast<CPWebViewHost*>(GetCocoaController());
}

void CPWebView::SetUserAgent(const unsigned char* agent)
{
    GetWebViewHost()->SetUserAgent(CPPStringToUtf8(agent));
}

void CPWebView::GetUserAgent(unsigned char* agent)
{
    CPUtf8ToPString(GetWebViewHost()->UserAgent(), agent);
}

void CPWebView::SetURL(const unsigned char* url)
{
    CopyPString(url, mLocation);
    mLocationIsFile = false;
    unsigned char bare[256];
    if (mLocation[0] == 0 || CPStrEqual(mLocation, PString("http:/", bare), false))
        PString("http://", mLocation);
    GetWebViewHost()->LoadURL(CPPStringToUtf8(mLocation));
}

void CPWebView::GetURL(unsigned char* url)
{
    // This is the last location given to SetURL or SetFilePath, not the page reached by following
    // links; after SetFilePath it is a file path, and LocationIsFile tells the two apart.
    CopyPString(mLocation, url);
}

void CPWebView::SetFilePath(const unsigned char* path)
{
    CopyPString(path, mLocation);
    mLocationIsFile = true;
    GetWebViewHost()->LoadFile(CPPStringToUtf8(mLocation));
}

bool CPWebView::AcceptLinkClick(const unsigned char*, const unsigned char* path, const unsigned char* query)
{
    // The origin of the page is not looked at here; DecideNavigation has done so before it calls.
    // An override that still wants command links to work must pass them on to this method.
    if (!mHandler || !IsCommandLink(path, query))
        return true;
    // The whole rest of the query after "cmd=" is the command number.
    unsigned char number[256];
    // Texts count from 1, after the length byte, and "cmd=" takes places 1 to 4, so "cmd=42"
    // leaves "42".
    CPStrCopy(query, 5, number);
    mHandler->ExecuteCommand(static_cast<unsigned long>(CPStringToLong(number)));
    return false;
}

bool CPWebView::DownloadLinkClick(const unsigned char*, const unsigned char* path, const unsigned char*)
{
    static const char* const kExtensions[] = {".txt", ".qif", ".ofx", ".csv"};
    unsigned char extension[256];
    // The path comes without its query, so a link to /export.csv with parameters still matches.
    for (const char* e : kExtensions) {
        if (CPStrEndsWith(path, PString(e, extension), false))
            return true;
    }
    return false;
}

bool CPWebView::DownloadFile(const unsigned char*, const unsigned char* mimeType)
{
    static const char* const kTypes[] = {"text/tab-separated-value", "text/plain", "text/csv", "text/xml",
                                         "application/x-csv"};
    unsigned char type[256];
    for (const char* t : kTypes) {
        if (CPStrEqual(mimeType, PString(t, type), false))
            return true;
    }
    return false;
}

void CPWebView::DoPageSetup()
{
    GetWebViewHost()->RunPageLayout();
}

void CPWebView::DoPrint()
{
    GetWebViewHost()->Print();
}

// Copying, reloading and stopping are offered at all times, without asking the host, unlike going
// back or forward and changing the text size.
bool CPWebView::CanCopy()
{
    return true;
}

void CPWebView::DoCopy()
{
    GetWebViewHost()->Copy();
}

bool CPWebView::CanGoBack()
{
    return GetWebViewHost()->CanGoBack();
}

void CPWebView::DoGoBack()
{
    GetWebViewHost()->GoBack();
}

bool CPWebView::CanGoForward()
{
    return GetWebViewHost()->CanGoForward();
}

void CPWebView::DoGoForward()
{
    GetWebViewHost()->GoForward();
}

bool CPWebView::CanReload()
{
    return true;
}

void CPWebView::DoReload()
{
    GetWebViewHost()->Reload();
}

bool CPWebView::CanStopLoading()
{
    return true;
}

void CPWebView::DoStopLoading()
{
    GetWebViewHost()->StopLoading();
}

bool CPWebView::CanIncreaseTextSize()
{
    return GetWebViewHost()->CanMakeTextLarger();
}

void CPWebView::DoIncreaseTextSize()
{
    GetWebViewHost()->MakeTextLarger();
}

bool CPWebView::CanDecreaseTextSize()
{
    return GetWebViewHost()->CanMakeTextSmaller();
}

void CPWebView::DoDecreaseTextSize()
{
    GetWebViewHost()->MakeTextSmaller();
}

void CPWebView::EnterString(const unsigned char* text)
{
    GetWebViewHost()->InsertText(CPPStringToUtf8(text));
}

unsigned char* CPWebView::GetSelectedText(unsigned char* text)
{
    return CPUtf8ToPString(GetWebViewHost()->SelectedText(), text);
}

void CPWebView::PageLoadingStarted(const unsigned char* url)
{
    // Set before the status, so a listener that checks IsLoading on the broadcast sees the new
    // state.
    mLoading = true;
    unsigned char status[256];
    Joined("Chargement de ", url, status);
    SetStatus(status);
}

void CPWebView::PageLoadingFinished()
{
    mLoading = false;
    unsigned char status[256];
    // "Chargement terminé" in Mac Roman.
    SetStatus(PString("Chargement termin\x8E", status));
}

void CPWebView::PageTitleChanged(const unsigned char* title)
{
    // The window is not owned, so it must outlive the pane or be reset with
    // SetTitleWindow(nullptr).
    if (mTitleWindow)
        mTitleWindow->SetName(title);
    StatusChanged();
}

// A failed or stopped load ends as a finished one does; the host's text
// says why.
void CPWebView::LoadingErrorOccured(const unsigned char* text)
{
    mLoading = false;
    SetStatus(text);
}

void CPWebView::ResourceLoadingStarted(const unsigned char* url)
{
    // Resources that arrive after the page has finished or failed do not touch the status, so its
    // final text stays in view.
    if (!mLoading)
        return;
    unsigned char status[256];
    Joined("Attente de ", url, status);
    SetStatus(status);
}

void CPWebView::ResourceLoadingFinished(const unsigned char* url)
{
    if (!mLoading)
        return;
    unsigned char status[256];
    // Replaces the "Attente de" text set when the resource started, while the page as a whole is
    // still loading.
    Joined("Chargement de ", url, status);
    SetStatus(status);
}

void CPWebView::ResourceLoadingFailed(const unsigned char* text)
{
    // One failed resource does not end the load: mLoading stays true until PageLoadingFinished or
    // LoadingErrorOccured.
    if (!mLoading)
        return;
    unsigned char status[256];
    Joined("Erreur lors du chargement de ", text, status);
    SetStatus(status);
}

void CPWebView::MouseOverLink(const unsigned char* url)
{
    // The link's address replaces whatever the status showed, and leaving the link empties it; the
    // earlier text is not put back.
    unsigned char status[256];
    CopyPString(url, status);
    SetStatus(status);
}

CPWebView* CPWebView::OpenNewWebView(const unsigned char*)
{
    // The owner goes when its window closes, and deletes the pane then.
    auto* owner = new CPSubWebViewWindowOwner(this, mSupervisor);
    // The owner comes first because the pane needs its window. The new pane shares this one's
    // handler, so command links there reach the same commands, under the same check of the page.
    auto* pane = new CPWebView(mSupervisor, owner->GetWindow(), nullptr, 1, 0, 0, -1, -1, 0x30, mHandler);
    owner->SetWebView(pane);
    return pane;
}

void CPWebView::ShowWebView() {}

void CPWebView::DownloadDidBegin(long, const unsigned char*) {}

void CPWebView::DownloadDidFinish(long, const unsigned char*) {}

bool CPWebView::GetDownloadDestination(long, const unsigned char*, CPFileSpec*, unsigned char*, bool*)
{
    return false;
}

void CPWebView::SetStatus(const unsigned char* text)
{
    CopyPString(text, mStatus);
    StatusChanged();
}

void CPWebView::GetStatus(unsigned char* text)
{
    CopyPString(mStatus, text);
}

void CPWebView::StatusChanged()
{
    // The code 1 is what CPWebStatusView::ListenTo tests for; changing one without the other would
    // stop the strip from redrawing.
    BroadcastMessage(kCPCommandsChangedMessage, 1, nullptr);
}

bool CPWebView::CallJavaScriptFunction(const unsigned char* name, const unsigned char* a1, const unsigned char* a2,
                                       const unsigned char* a3, const unsigned char* a4, const unsigned char* a5)
{
    std::vector<std::string> arguments;
    // A null in the middle closes the gap: with a1 "x", a2 null and a3 "y", the script function
    // receives "x" and "y" as its first two arguments.
    for (const unsigned char* argument : {a1, a2, a3, a4, a5}) {
        if (argument)
            arguments.push_back(CPPStringToUtf8(argument));
    }
    return GetWebViewHost()->CallJavaScriptFunction(CPPStringToUtf8(name), arguments);
}

bool CPWebView::SetJavaScriptVarValue(const unsigned char* name, const unsigned char* value)
{
    return GetWebViewHost()->SetJavaScriptVariable(CPPStringToUtf8(name), CPPStringToUtf8(value));
}

bool CPWebView::GetJavaScriptVarValue(const unsigned char* name, unsigned char* value)
{
    std::string text;
    // On failure `value` is left untouched, so callers must test the result before they read it.
    if (!GetWebViewHost()->GetJavaScriptVariable(CPPStringToUtf8(name), &text))
        return false;
    CPUtf8ToPString(text, value);
    return true;
}

CPWebPolicy CPWebView::DecideNavigation(bool linkClick, const CPWebLink& link, const CPWebPageOrigin& origin)
{
    if (!linkClick)
        return CPWebPolicy::use;
    unsigned char host[256];
    unsigned char path[256];
    unsigned char query[256];
    CPUtf8ToPString(link.host, host);
    CPUtf8ToPString(link.path, path);
    CPUtf8ToPString(link.query, query);
    // Comes before the command check, so a link taken as a download never reaches AcceptLinkClick.
    if (DownloadLinkClick(host, path, query))
        return CPWebPolicy::download;
    // A page from elsewhere could otherwise run the application's commands.
    if (IsCommandLink(path, query) && !IsPageOfOurOwn(origin))
        return CPWebPolicy::ignore;
    // Valid during the call below and put back to "http" after it. The member is written once
    // AcceptLinkClick has returned, so neither an override nor the command it runs may delete the
    // pane.
    mClickedLinkScheme = link.scheme.empty() ? "http" : link.scheme;
    const bool accepted = AcceptLinkClick(host, path, query);
    mClickedLinkScheme = "http";
    // For a command link that was run, the answer is ignore: the command has been carried out and
    // the current page stays.
    return accepted ? CPWebPolicy::use : CPWebPolicy::ignore;
}

bool CPWebView::IsPageOfOurOwn(const CPWebPageOrigin& origin)
{
    // A page inside a frame does not count, even when its own host is listed.
    if (!origin.mainFrame)
        return false;
    // Local pages are judged by the folder alone, and none qualifies while no folder is set.
    if (origin.isFile)
        return !origin.filePath.empty() && !PageFolder().empty() && IsInside(origin.filePath, PageFolder());
    if (origin.host.empty())
        return false;
    const std::string host = Lowered(origin.host);
    const std::vector<std::string> hosts = CommandHosts();
    // The whole host name must be equal, case aside: listing a domain does not cover its
    // subdomains, which need entries of their own.
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

void CPWebView::ShowWindowRequested()
{
    // The parent may be a pane rather than a window; nothing is then centred or shown, and just
    // ShowWebView runs.
    if (auto* window = dynamic_cast<CPWindow*>(GetParent())) {
        window->Center();
        window->Show();
    }
    ShowWebView();
}

// ---------------------------------------------------------------------------

CPSubWebViewWindowOwner::CPSubWebViewWindowOwner(CPWebView* opener, CPPlateformWindowOwnerSupervisor& supervisor)
    : CPWindowOwner(supervisor), mOpener(opener)
{
    KillWindowOnDelete(true);
    // A resizable, closable document window, as the main windows are.
    SetWindow(new CPWindow(*this, 1, nullptr, 14, nullptr));
}

CPSubWebViewWindowOwner::~CPSubWebViewWindowOwner()
{
    // The pane is deleted here, before the base class destructor runs, so it goes while the
    // owner's window still exists.
    delete mWebView;
    mWebView = nullptr;
}

void CPSubWebViewWindowOwner::SetWebView(CPWebView* webView)
{
    // A pane set earlier is not deleted, so this is meant to be called once per owner.
    mWebView = webView;
}

// ---------------------------------------------------------------------------

CPWebStatusView::CPWebStatusView(CPWebView& webView, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                 long left, long top, long width, long height, long resizing, bool flag)
    : CPPlacardView(window, parent, paneId, left, top, width, height, resizing), mWebView(&webView), mFlag(flag)
{
    // The strip keeps a pointer to the pane and reads it at each drawing, so the pane must exist
    // as long as the strip can be drawn.
    webView.AddListener(this, false);
}

void CPWebStatusView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    env->ClearGraphicMode();
    unsigned char status[256];
    // The text is fetched at drawing time, so ListenTo needs no more than a refresh to show the
    // latest status.
    mWebView->GetStatus(status);
    env->SetTextStyle(0, 10, 0, 1);
    env->SetForeColor(kCPBlackColor);
    env->DrawLeftString(static_cast<short>(frame.left + 6), static_cast<short>(frame.top + 14), status);
}

void CPWebStatusView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The pane has several base classes, so the sender is compared with its CPBroadcaster part.
    // Other messages and codes cause no redraw.
    if (from == static_cast<CPBroadcaster*>(mWebView) && message == kCPCommandsChangedMessage && code == 1)
        Refresh();
}

// ---------------------------------------------------------------------------

std::string CPWebSafeFileName(const std::string& suggested)
{
    // Traced for "../docs/.notes. ": the cut after the last separator leaves ".notes. ", the front
    // trim "notes. ", and the end trim "notes". A name of "..", or an empty one, ends up empty and
    // becomes "download".
    std::string name = suggested;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    // Must come before the dots are trimmed: a control character in front of a dot would otherwise
    // shield it and leave a leading dot. As unsigned values, UTF-8 bytes from 0x80 up are kept.
    name.erase(std::remove_if(name.begin(), name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; }),
               name.end());
    // Nor hidden nor a way up.
    const std::size_t first = name.find_first_not_of(". ");
    name.erase(0, first == std::string::npos ? name.size() : first);
    while (!name.empty() && (name.back() == ' ' || name.back() == '.'))
        name.pop_back();
    return name.empty() ? std::string("download") : name;
}

std::string CPWebNumberedFileName(const std::string& name, int n)
{
    // Zero and negative numbers also give the plain name.
    if (n <= 1)
        return name;
    const std::size_t dot = name.rfind('.');
    // The last dot splits the name, so "data.tar.gz" with 2 gives "data.tar (2).gz". A dot in
    // first place starts no extension: ".notes" becomes ".notes (2)", and "notes" with 3 gives
    // "notes (3)".
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    return stem + " (" + std::to_string(n) + ")" + extension;
}
