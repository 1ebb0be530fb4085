/*
 * Carries out the commands of an account's web page and files what is downloaded from it. A
 * download first goes to a private folder under a name chosen here and is remembered in mPending;
 * when it finishes, it is copied to the places the user picks and then deleted, or kept if a copy
 * fails. The outcome is passed from a view to the one that opened it, where the module reads it
 * before proposing a reconciliation. Dialogs and settings use Pascal strings: a length byte, then
 * at most 255 characters.
 */
#include "app/account/reconciliation/ORVCompteWeb.h"

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/group/document/ORVReleveInternetCompte.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDateOffset.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/internet/CPWebBrowser.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Mac Roman texts of the module and its view.
constexpr const char* kDebugQuestion = "Activer le mode debug ?";
constexpr const char* kOwnWindowName = "Site web banque";
// The literals are split where a letter from a to f follows an escape: "\x8E" directly before "f"
// would be read as one longer hexadecimal escape.
constexpr const char* kDefaultURLQuestion =
    "Voulez-vous d\x8E"
    "finir l'adresse de ce site comme l'adresse par d\x8E"
    "faut de votre banque ?";
constexpr const char* kUnreadableSolde = "Impossible de lire le solde !";
constexpr const char* kSoldeRecorded = "Le solde de ^1 a \x8Et\x8E m\x8Emoris\x8E pour le compte ^2 !";
constexpr const char* kLoginQuestion =
    "Aucun identifiant n'est d\x8E"
    "fini dans les pr\x8E"
    "f\x8Erences. Voulez-vous m\x8Emoriser celui-ci ?";
constexpr const char* kReconcileQuestion =
    "Relev\x8E t\x8El\x8E"
    "charg\x8E, souhaitez-vous proc\x8E"
    "der au rapprochement maintenant ?";
constexpr const char* kPDFNumberQuestion =
    "Veuillez indiquer le num\x8Ero de relev\x8E associ\x8E \x88 ce relev\x8E PDF :";
// AlertCopyFailed counts on "^1" and "^2" standing here once each when it works out the room left
// for the paths.
constexpr const char* kCopyFailed =
    "Le relev\x8E t\x8El\x8E"
    "charg\x8E n'a pas pu \x90tre copi\x8E sous \xC7 ^1 \xC8. Il reste dans \xC7 ^2 \xC8.";

constexpr const char* kTemporaryName = "com.orv.releve";
constexpr const char* kLogFile = "ORV_WEB_LOG";
constexpr const char* kLinkLogFile = "ORV_WEB_LINK";
constexpr const char* kMimeLogFile = "ORV_WEB_MIME";

// One switch for all modules and views of the process. It controls the log records, which are
// written to files on the desktop.
bool gDebugMode = false;

// Cuts the text at 255 characters, the most a length byte can hold, so out needs 256 bytes for a
// text of unknown length. Returning out lets the call stand inside another call's arguments.
unsigned char* PText(const char* text, unsigned char* out)
{
    const std::size_t length = std::min<std::size_t>(std::char_traits<char>::length(text), 255);
    out[0] = static_cast<unsigned char>(length);
    std::copy(text, text + length, out + 1);
    return out;
}

// Takes the length from the string, so a zero byte inside it does not end the text as it would in
// the overload above.
unsigned char* PText(const std::string& text, unsigned char* out)
{
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(length);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), out + 1);
    return out;
}

std::string Bytes(const unsigned char* text)
{
    // A null text reads as empty, so callers need no test of their own.
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

bool Alert(const char* text)
{
    unsigned char message[256];
    CPAlertDialog(PText(text, message));
    return true;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    // The size is tested first, for otherwise the start of the comparison would lie before the
    // beginning of a short text.
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          // tolower is undefined for negative values, and accented Mac Roman
                          // letters are negative where char is signed; hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The extension of a suggested name, from its last "." on; empty when it
// has none, or when what follows the "." is not letters and digits alone
// (a name from outside never reaches a path through it).
std::string Extension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // Refuses a name without a dot, one that ends in a dot, and more than 15 characters after it.
    // "releve.ofx" gives ".ofx", while "releve." and "a.b/c" give nothing.
    if (dot == std::string::npos || dot + 1 >= name.size() || name.size() - dot > 16)
        return {};
    const std::string extension = name.substr(dot);
    if (!std::all_of(extension.begin() + 1, extension.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
        return {};
    return extension;
}

// A text from a page as one field of a log record: its control characters
// (which would end the field or the record) become "?".
std::string LogField(std::string text)
{
    // The tab separates the fields of a record and the carriage return ends it, and both are below
    // the space.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, '?');
    return text;
}

// A link's query with its values left out: "a=1&b=2" gives "a&b".
std::string QueryNames(const std::string& query)
{
    std::string names;
    std::size_t start = 0;
    // The "<=" lets an empty query or a final "&" pass once with an empty part, which adds
    // nothing; start then moves beyond the end. "a=1&&b=2" gives "a&b" for the same reason.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string part = query.substr(start, end - start);
        const std::string name = part.substr(0, part.find('='));
        if (!name.empty()) {
            if (!names.empty())
                names += '&';
            names += name;
        }
        start = end + 1;
    }
    return names;
}

ORVCompteServices* Services()
{
    return ORVGetCompteServices();
}

// The whole of a UTF-8 text in Mac Roman, "?" for what it lacks.
std::string MacRomanOf(const std::string& utf8)
{
    // The handle belongs to this function and is disposed of once its bytes have been copied.
    Handle handle = CPUtf8ToHandle(utf8);
    const std::vector<unsigned char> bytes = CPHandleToData(handle);
    CPDisposeHandle(handle);
    return std::string(bytes.begin(), bytes.end());
}

// The alert of a statement that could not be filed, naming where it should
// have gone and where it stays. An alert holds 255 characters: paths too
// long for it lose their beginning to an ellipsis, so that both still end
// with their folder and file names and nothing is cut unmarked.
void AlertCopyFailed(const std::string& target, const std::string& download)
{
    unsigned char message[256];
    PText(kCopyFailed, message);
    std::string paths[2] = {MacRomanOf(target), MacRomanOf(download)};
    // With a text of 80 characters, 76 remain without the two marks, which leaves 179 for both
    // paths. Paths of 40 and 200 become 40 and 139, as the short one gives up the room it does not
    // need; two of 150 become 89 and 90.
    const std::size_t room = 255 - (message[0] - 4);  // the text but "^1" and "^2"
    // The ellipsis takes one character of the limit, so the last limit - 1 characters of the path
    // are kept.
    const auto shorten = [](std::string& path, std::size_t limit) {
        if (path.size() > limit)
            path = "\xC9" + path.substr(path.size() - (limit - 1));
    };
    if (paths[0].size() + paths[1].size() > room) {
        const std::size_t half = room / 2;
        if (paths[0].size() <= half) {
            shorten(paths[1], room - paths[0].size());
        } else if (paths[1].size() <= half) {
            shorten(paths[0], room - paths[1].size());
        } else {
            shorten(paths[0], half);
            shorten(paths[1], room - half);
        }
    }
    // The numbers match the marks in the text: "^1" receives the target and "^2" the download.
    for (short n = 1; n <= 2; ++n) {
        unsigned char text[256];
        const std::string& path = paths[n - 1];
        text[0] = static_cast<unsigned char>(std::min<std::size_t>(path.size(), 255));
        std::copy_n(path.begin(), text[0], text + 1);
        CPStrInsertVar(message, n, text);
    }
    CPAlertDialog(message);
}

}  // namespace

// Debug log ---------------------------------------------------------------------------------------------

bool ORVCompteWebDebugMode()
{
    return gDebugMode;
}

void ORVSetCompteWebDebugMode(bool on)
{
    gDebugMode = on;
}

// Adds one record to a file on the desktop. With no desktop folder, or a file that will not open,
// it returns silently, so logging never holds up the work being logged.
void ORVCompteWebViewLog(const char* fileName, const std::string& record)
{
    CPFileSpec desktop;
    if (!CPGetDesktopFolder(&desktop) || !CPIsFolder(desktop))
        return;
    const CPFileSpec file(desktop.GetPath() / fileName);
    // Asked before the stream is opened, because opening creates the file.
    const bool existed = CPIsFile(file);
    {
        // The inner block closes the stream, so the record is written before the file's type and
        // creator are set.
        std::ofstream out(file.GetPath(), std::ios::binary | std::ios::app);
        if (!out)
            return;
        // A carriage return ends the record, which is why texts from a page go through LogField
        // first.
        out << record << '\r';
    }
    if (!existed) {
        CPSetFileType(file, 'TEXT');
        CPSetFileCreator(file, 'ttxt');
    }
}

void ORVCompteWebViewLog(const std::string& record)
{
    ORVCompteWebViewLog(kLogFile, record);
}

// Gives the same folder for the whole run, making it on the first call and again if it has
// disappeared. A false leaves the caller's path untouched.
bool ORVCompteWebDownloadFolder(std::filesystem::path* folder)
{
    // Removed at the end of the run when nothing was left in it (a download
    // whose filing failed stays there, as its alert says).
    static struct RunFolder {
        std::filesystem::path path;
        ~RunFolder()
        {
            // remove deletes a directory only when it is empty, and the form with an error code
            // reports failure without throwing, as a destructor at the end of the run must.
            std::error_code error;
            if (!path.empty())
                std::filesystem::remove(path, error);
        }
    } run;
    std::filesystem::path& made = run.path;
    std::error_code error;
    // symlink_status does not follow links, so a link that has taken the folder's place is not
    // accepted as the folder and a new one is made.
    if (!made.empty() && std::filesystem::is_directory(std::filesystem::symlink_status(made, error))) {
        *folder = made;
        return true;
    }
    CPFileSpec temporary;
    if (!CPGetTemporaryFolder(&temporary))
        return false;
    std::random_device random;
    // A name already taken leads to another random one; after 16 attempts the function gives up,
    // and GetDownloadDestination then refuses the download.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path candidate =
            temporary.GetPath() / ("orv-releves-" + std::to_string(random()) + std::to_string(random()));
        // Made here, never taken over: a folder of that name already there is
        // someone else's.
        if (!std::filesystem::create_directory(candidate, error))
            continue;
        // Replaces the default rights by the owner's alone, so that other accounts on the machine
        // cannot read the statements. If that fails, the folder is removed rather than used.
        std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, error);
        if (error) {
            std::filesystem::remove(candidate, error);
            return false;
        }
        made = candidate;
        *folder = made;
        return true;
    }
    return false;
}

// Module --------------------------------------------------------------------------------------------------

ORVCompteWeb::ORVCompteWeb(ORVCompte& compte)
    : ORVCompteModule(ORVCompteModuleHostOf(compte), kModuleID), mCompte(&compte)
{
    // Holding one modifier key while the module is being made brings up the question. A yes turns
    // the debug mode on; a no leaves it as it was.
    if ((CPGetKeyModifiers() & 0x0800) != 0) {
        unsigned char question[256];
        if (CPConfirmDialog(PText(kDebugQuestion, question)))
            gDebugMode = true;
    }
}

ORVCompteWeb::~ORVCompteWeb() = default;

void ORVCompteWeb::ICompteWeb(CPWindow* window)
{
    ICompteModule(window);
    // Only a window the module made for itself gets the name and the stored position; one passed
    // in keeps its own.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256];
            own->SetName(PText(kOwnWindowName, title));
            own->LoadPosition();
        }
    }
}

// Called by the view once the download has been filed, so the flag read here already holds the
// user's answer for a data file.
void ORVCompteWeb::DownloadDidFinish(const CPFileSpec& file)
{
    if (!webView || !webView->GetLastDownloadConfirmed())
        return;
    // FilePDF leaves the flag as GetDownloadDestination set it, so this test is what keeps a PDF
    // from bringing up the question.
    if (EndsWithNoCase(file.GetPath().filename().string(), ".pdf"))
        return;
    unsigned char question[256];
    if (CPYesOrNotDialog(PText(kReconcileQuestion, question)))
        GoToRapprochementInternet();
}

void ORVCompteWeb::GoToRapprochementInternet() {}

unsigned char* ORVCompteWeb::GetURLEditField(unsigned char* text)
{
    // This empty text is what disables the save and browser commands in GetCommandState, which
    // need an address.
    text[0] = 0;
    return text;
}

void ORVCompteWeb::DisplayURL(const unsigned char*) {}

void ORVCompteWeb::DoGoHome()
{
    ORVComptePointagePrefs prefs;
    ORVAccountSettingsOf(*mCompte).GetPrefs(&prefs);
    webView->SetURL(prefs.url);
}

void ORVCompteWeb::DoLoadURL(const unsigned char* address)
{
    // The page is loaded before the question, so the answer has no bearing on it. The question
    // comes only while the account has no address stored.
    webView->SetURL(address);
    ORVComptePointagePrefs prefs;
    ORVAccountSettingsOf(*mCompte).GetPrefs(&prefs);
    if (prefs.url[0] != 0)
        return;
    unsigned char question[256];
    if (CPYesOrNotDialog(PText(kDefaultURLQuestion, question))) {
        // Stores the address the view reports, not the text passed in.
        webView->GetURL(prefs.url);
        ORVAccountSettingsOf(*mCompte).SetPrefs(prefs);
    }
}

void ORVCompteWeb::DoSaveURL(const unsigned char* address)
{
    ORVComptePointagePrefs prefs;
    // The settings are read whole, changed in one field and written back, so that the others, such
    // as the login, survive.
    ORVAccountSettingsOf(*mCompte).GetPrefs(&prefs);
    CPStrCopy(address, prefs.url, 255);
    ORVAccountSettingsOf(*mCompte).SetPrefs(prefs);
}

void ORVCompteWeb::DoViewInBrowser(const unsigned char* address)
{
    CPDisplayWebBrowser(address);
}

// Reads the selected text of the page as a balance and records it, dated today, for the account
// the user picks. Nothing is stored when the text cannot be read or the choice is cancelled.
void ORVCompteWeb::DoReadSolde()
{
    CPFileSpec compteFile;
    ORVCompteStoreOf(*mCompte).GetFileSpec(&compteFile);
    unsigned char selection[256];
    webView->GetSelectedText(selection);
    if (selection[0] == 0)
        return;
    std::string kept;
    // Drops spaces, currency signs and words: "1 234,56 EUR" becomes "1234,56".
    for (const char c : Bytes(selection)) {
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',')
            kept += c;
    }
    double balance = 0;
    // A selection without a digit holds no balance: it would read as 0. The
    // page's own decimal sign is the last "." or "," before one or two
    // digits, whatever the machine's locale; the other one groups thousands.
    const bool hasDigit = std::any_of(kept.begin(), kept.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!hasDigit || !CPFileStrToNum(kept, &balance, CPFileDecimalSign::either, ".,")) {
        Alert(kUnreadableSolde);
        return;
    }
    ORVCompteServices* services = Services();
    ORVReleveInternetCompte target;
    if (!services || !services->ChooseReleveInternetCompte(compteFile, false, &target))
        return;
    // The message further down says that the balance was recorded, so it must not appear when
    // storing it failed.
    if (!services->SetReleveInternetSolde(target.file, CPGetDate(), balance))
        return;
    unsigned char message[256];
    unsigned char amount[256];
    unsigned char name[256];
    PText(kSoldeRecorded, message);
    // Shown with the account's own decimal and thousands signs, whatever signs the page used.
    MacNumToStr(balance, amount, ORVCompteDecimalsOf(*mCompte), ORVCompteThousandsOf(*mCompte));
    // The file name is UTF-8 and has to be converted for the dialog, unlike the amount.
    CPUtf8ToPString(target.file.GetPath().filename().string(), name);
    CPStrInsertVar(message, 1, amount);
    CPStrInsertVar(message, 2, name);
    CPAlertDialog(message);
}

// With a login stored, types it into the page. Without one, offers to store the selected text
// instead; that call enters nothing, and the next one will use it.
void ORVCompteWeb::DoWriteLogin()
{
    ORVComptePointagePrefs prefs;
    ORVAccountSettingsOf(*mCompte).GetPrefs(&prefs);
    if (prefs.login[0] != 0) {
        webView->EnterString(prefs.login);
        return;
    }
    unsigned char selection[256];
    webView->GetSelectedText(selection);
    if (selection[0] == 0)
        return;
    unsigned char question[256];
    if (!CPConfirmDialog(PText(kLoginQuestion, question)))
        return;
    CPStrCopy(selection, prefs.login, 255);
    ORVAccountSettingsOf(*mCompte).SetPrefs(prefs);
}

void ORVCompteWeb::DoUserInitLastDate()
{
    ORVCompteInternetPrefs prefs;
    ORVViewSettingsOf(*mCompte).Get(&prefs);
    // Zero stands for no date: GetCommandState then disables both date commands and shows the name
    // without a date.
    prefs.importDate = 0;
    ORVViewSettingsOf(*mCompte).Set(prefs);
}

void ORVCompteWeb::DoUserLastDateBackOneDay()
{
    ORVCompteInternetPrefs prefs;
    ORVViewSettingsOf(*mCompte).Get(&prefs);
    // There is no test for a zero date here; GetCommandState keeps the command disabled in that
    // case.
    prefs.importDate = DateOffset(prefs.importDate, -1, kUnitDay);
    ORVViewSettingsOf(*mCompte).Set(prefs);
}

// Returns true when the command is one of its own, even if disabled, and otherwise asks the base
// class. The marked value is not touched for the commands handled here. The view is used without a
// test, so it must exist before commands are asked about.
bool ORVCompteWeb::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    unsigned char text[256];
    switch (command) {
        case kORVCompteWebCopyCommand: *enabled = webView->CanCopy(); return true;
        case kORVCompteWebHomeCommand:
        case kORVCompteWebLoadCommand:
        case kORVCompteWebWriteLoginCommand: *enabled = true; return true;
        case kORVCompteWebBackCommand: *enabled = webView->CanGoBack(); return true;
        case kORVCompteWebForwardCommand: *enabled = webView->CanGoForward(); return true;
        case kORVCompteWebReloadCommand: *enabled = webView->CanReload(); return true;
        case kORVCompteWebStopCommand: *enabled = webView->CanStopLoading(); return true;
        case kORVCompteWebSaveURLCommand:
        case kORVCompteWebBrowserCommand: *enabled = GetURLEditField(text)[0] != 0; return true;
        case kORVCompteWebLargerCommand: *enabled = webView->CanIncreaseTextSize(); return true;
        case kORVCompteWebSmallerCommand: *enabled = webView->CanDecreaseTextSize(); return true;
        case kORVCompteWebResetDateCommand: {
            ORVCompteInternetPrefs prefs;
            ORVViewSettingsOf(*mCompte).Get(&prefs);
            GetCommandName(command, text);
            // Takes off the date left by an earlier call, or the dates would pile up in the name.
            // In "Date (x)" the "(" is character 6, and a length of 4 drops it together with the
            // space before it.
            const short open = CPStrPos(text, '(', false);
            if (open > 0)
                text[0] = static_cast<unsigned char>(std::max(0, open - 2));
            if (prefs.importDate != 0) {
                unsigned char date[256];
                unsigned char part[8];
                // Each addition stops at 255 characters, the limit of the buffer. The small part
                // buffer only ever holds " (" or ")".
                CPStrConcat(text, PText(" (", part), 255);
                CPStrConcat(text, CPDateToStr(prefs.importDate, date), 255);
                CPStrConcat(text, PText(")", part), 255);
            }
            SetCommandName(command, text);
            *enabled = prefs.importDate != 0;
            return true;
        }
        case kORVCompteWebDateBackCommand: {
            ORVCompteInternetPrefs prefs;
            ORVViewSettingsOf(*mCompte).Get(&prefs);
            *enabled = prefs.importDate != 0;
            return true;
        }
        case kORVCompteWebReadSoldeCommand: {
            // A balance is read from the selection, so the command follows the copy command's own
            // state; copyMark is only there to fill the argument.
            bool copy = false;
            bool copyMark = false;
            *enabled = GetCommandState(kORVCompteWebCopyCommand, &copy, &copyMark) && copy;
            return true;
        }
        case 930: *enabled = false; return true;
        case 8:
        case 9: *enabled = true; return true;
        default: break;
    }
    return ORVCompteModule::GetCommandState(command, enabled, marked);
}

bool ORVCompteWeb::DoCommand(unsigned long command)
{
    unsigned char text[256];
    switch (command) {
        case kORVCompteWebCopyCommand: webView->DoCopy(); return true;
        case kORVCompteWebHomeCommand: DoGoHome(); return true;
        case kORVCompteWebBackCommand: webView->DoGoBack(); return true;
        case kORVCompteWebForwardCommand: webView->DoGoForward(); return true;
        case kORVCompteWebReloadCommand: webView->DoReload(); return true;
        case kORVCompteWebStopCommand: webView->DoStopLoading(); return true;
        case kORVCompteWebLoadCommand: DoLoadURL(GetURLEditField(text)); return true;
        case kORVCompteWebSaveURLCommand:
            // The text is checked again here, so a command that arrives without its state having
            // been asked stores no empty address. It still counts as handled.
            if (GetURLEditField(text)[0] != 0)
                DoSaveURL(text);
            return true;
        case kORVCompteWebBrowserCommand:
            if (GetURLEditField(text)[0] != 0)
                DoViewInBrowser(text);
            return true;
        case kORVCompteWebLargerCommand: webView->DoIncreaseTextSize(); return true;
        case kORVCompteWebSmallerCommand: webView->DoDecreaseTextSize(); return true;
        case kORVCompteWebResetDateCommand: DoUserInitLastDate(); return true;
        case kORVCompteWebDateBackCommand: DoUserLastDateBackOneDay(); return true;
        case kORVCompteWebReadSoldeCommand: DoReadSolde(); return true;
        case kORVCompteWebWriteLoginCommand: DoWriteLogin(); return true;
        default: break;
    }
    return ORVCompteModule::DoCommand(command);
}

// Web view -----------------------------------------------------------------------------------------------

ORVCompteWebView::ORVCompteWebView(ORVCompteWeb& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                   long left, long top, long width, long height, long resizing)
    : ORVCompteWebView(module, nullptr, nullptr, nullptr, window, parent, paneId, left, top, width, height, resizing)
{
}

// Builds both kinds of view. The account's own view comes through the shorter constructor with no
// owner, opener or title window; OpenNewWebView passes all three for a window opened by a page.
ORVCompteWebView::ORVCompteWebView(ORVCompteWeb& module, CPWindowOwner* owner, ORVCompteWebView* opener,
                                   CPWindow* titleWindow, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                   long left, long top, long width, long height, long resizing)
    : CPWebView(module.GetCompte().GetWindowOwnerSupervisor(), window, parent, paneId, left, top, width, height,
                resizing, &module),
      compteWeb(&module),
      windowOwner(owner),
      parentView(opener)
{
    // Room for five to begin with, not a limit.
    subWebViewOwners.reserve(5);
    if (titleWindow)
        SetTitleWindow(titleWindow);
    // Registering with the opener hands it the owner of this window, which its destructor will
    // delete.
    if (parentView && windowOwner)
        parentView->AddSubWebViewOwner(*windowOwner);
}

ORVCompteWebView::~ORVCompteWebView()
{
    // The list is copied because deleting an owner can destroy its view, whose destructor calls
    // RemoveSubWebViewOwner on this one and would change the list during the loop.
    const std::vector<CPWindowOwner*> owners = subWebViewOwners;
    // Leaves the opener's list first, so that the opener does not later delete an owner that is
    // already going away.
    if (parentView && windowOwner)
        parentView->RemoveSubWebViewOwner(*windowOwner);
    for (CPWindowOwner* owner : owners)
        delete owner;
}

void ORVCompteWebView::AddSubWebViewOwner(CPWindowOwner& owner)
{
    // An owner listed twice would be deleted twice by the destructor.
    if (std::find(subWebViewOwners.begin(), subWebViewOwners.end(), &owner) == subWebViewOwners.end())
        subWebViewOwners.push_back(&owner);
}

void ORVCompteWebView::RemoveSubWebViewOwner(CPWindowOwner& owner)
{
    subWebViewOwners.erase(std::remove(subWebViewOwners.begin(), subWebViewOwners.end(), &owner),
                           subWebViewOwners.end());
}

bool ORVCompteWebView::DownloadLinkClick(const unsigned char* host, const unsigned char* path,
                                         const unsigned char* query)
{
    if (gDebugMode) {
        ORVCompteWebViewLog("DownloadLinkClick");
        // Only the names in the query are written, since its values may hold session or account
        // data.
        ORVCompteWebViewLog(kLinkLogFile, LogField(Bytes(path)) + '\t' + LogField(QueryNames(Bytes(query))));
    }
    return CPWebView::DownloadLinkClick(host, path, query);
}

// Decides whether a response is downloaded: false for plain text from the bank named in the
// settings, true for the known data types and for the rest of "application/", and the base class's
// answer otherwise. The bank's exception must come first. The type is compared in lower case, the
// address as it stands.
bool ORVCompteWebView::DownloadFile(const unsigned char* url, const unsigned char* mimeType)
{
    const std::string type = Lowered(Bytes(mimeType));
    if (gDebugMode) {
        ORVCompteWebViewLog("DownloadFile");
        ORVCompteWebViewLog(kMimeLogFile, LogField(Bytes(mimeType)));
    }
    unsigned char bank[256];
    ORVWebLinkSetting(kORVCompteWebPlainTextBankKey, bank);
    // An empty setting has to be ruled out, because an empty text is found in every address and
    // the exception would apply to all plain text.
    if (bank[0] != 0 && type == "text/plain" && Bytes(url).find(Bytes(bank)) != std::string::npos)
        return false;
    static const char* const kDataTypes[] = {"text/x-bank-data",
                                             "text/ofx",
                                             "text/qif",
                                             "application/x-msmoney",
                                             "application/x-quicken",
                                             "application/x-ecriture-qif",
                                             "application/x-ecriture-ofx",
                                             "application/x-ecriture-msmoney",
                                             "application/x-ecriture-quicken",
                                             "application/ofx",
                                             "application/x-csv"};
    for (const char* data : kDataTypes) {
        if (type == data)
            return true;
    }
    // Searching backwards from 0 can match at the start only, which makes this a test of the
    // prefix.
    if (type.rfind("application/", 0) == 0)
        return true;
    return CPWebView::DownloadFile(url, mimeType);
}

void ORVCompteWebView::PageLoadingStarted(const unsigned char* url)
{
    compteWeb->DisplayURL(url);
    // The preferences may be absent, and the agent is replaced only when they both ask for one and
    // supply it. This is done before the base class handles the start of the page.
    if (gGlobalPrefs && gGlobalPrefs->GetWebViewHasUserAgent()) {
        unsigned char agent[256];
        if (gGlobalPrefs->GetWebViewUserAgent(agent))
            SetUserAgent(agent);
    }
    CPWebView::PageLoadingStarted(url);
}

CPWebView* ORVCompteWebView::OpenNewWebView(const unsigned char*)
{
    // The owner comes first because its window is needed to build the view, and it learns of the
    // view at the end. The view's constructor registers the owner with this view, whose destructor
    // deletes it if the window is still open then.
    auto* owner = new CPSubWebViewWindowOwner(this, GetSupervisor());
    CPWindow* window = owner->GetWindow();
    auto* view = new ORVCompteWebView(*compteWeb, owner, this, window, window, nullptr, 1, 0, 0, -1, -1, 0x30);
    if (gDebugMode)
        ORVCompteWebViewLog("OpenNewWebView");
    owner->SetWebView(view);
    return view;
}

void ORVCompteWebView::DownloadDidBegin(long, const unsigned char*)
{
    if (gDebugMode)
        ORVCompteWebViewLog("DownloadDidBegin");
}

// The name arrives as the page's suggestion and leaves as the one chosen here; only its extension
// is taken over. Returning false means that there is no place for the file.
bool ORVCompteWebView::GetDownloadDestination(long download, const unsigned char*, CPFileSpec* folder,
                                              unsigned char* name, bool* replace)
{
    if (gDebugMode)
        ORVCompteWebViewLog("GetDownloadDestination");
    // Cleared first, so that giving up below does not leave the previous download's confirmation
    // standing.
    SetLastDownloadConfirmed(false, nullptr);
    std::filesystem::path privateFolder;
    if (!ORVCompteWebDownloadFolder(&privateFolder))
        return false;
    const std::string suggested = Bytes(name);
    Pending pending;
    // Judged from the suggested name and remembered, as it later decides between FilePDF and
    // FileData.
    pending.pdf = EndsWithNoCase(suggested, ".pdf");
    if (gDebugMode)
        ORVCompteWebViewLog(pending.pdf ? "\t-> PDF" : "\t-> Not PDF");
    const std::string base = std::string(kTemporaryName) + (pending.pdf ? std::string(".pdf") : Extension(suggested));
    // A name no download in flight holds and no kept download has.
    std::string chosen;
    for (int n = 1; n <= 9999 && chosen.empty(); ++n) {
        const std::string candidate = CPWebNumberedFileName(base, n);
        const std::filesystem::path path = privateFolder / candidate;
        std::error_code error;
        // The disk alone is not enough: a download that has just begun may have no file yet, so
        // the names in mPending count as taken too. A broken link also counts, as symlink_status
        // does not follow it.
        const bool taken = std::filesystem::exists(std::filesystem::symlink_status(path, error)) ||
                           std::any_of(mPending.begin(), mPending.end(),
                                       [&](const auto& entry) { return entry.second.destination.GetPath() == path; });
        if (!taken)
            chosen = candidate;
    }
    if (chosen.empty())
        return false;
    *folder = CPFileSpec(privateFolder);
    PText(chosen, name);
    pending.destination = CPFileSpec(privateFolder / chosen);
    // Must be in place before the download ends, for DownloadDidFinish ignores a number it does
    // not find here.
    mPending[download] = pending;
    // Provisional for a data file: FileData replaces it with the user's answer.
    SetLastDownloadConfirmed(true, &pending.destination);
    *replace = true;
    return true;
}

bool ORVCompteWebView::GetPendingDownload(long download, CPFileSpec* destination, bool* pdf) const
{
    const auto found = mPending.find(download);
    // On false, the two results are left as they were.
    if (found == mPending.end())
        return false;
    *destination = found->second.destination;
    *pdf = found->second.pdf;
    return true;
}

void ORVCompteWebView::DownloadDidFinish(long download, const unsigned char*)
{
    const auto found = mPending.find(download);
    if (gDebugMode) {
        ORVCompteWebViewLog("DownloadDidFinish");
        ORVCompteWebViewLog("Download destination : " +
                            (found != mPending.end() ? found->second.destination.GetPath().string() : std::string()));
    }
    // A download not recorded here, or one already handled, is neither filed nor announced.
    if (found == mPending.end())
        return;
    // Copied because the erase destroys the entry. It is erased before the filing dialogs open,
    // and from then on the file on disk alone keeps its name taken.
    const Pending pending = found->second;
    mPending.erase(found);
    if (pending.pdf)
        FilePDF(pending.destination);
    else
        FileData(pending.destination);
    // Comes after the filing, since the module reads the confirmation that FileData has just set.
    compteWeb->DownloadDidFinish(pending.destination);
}

// Asks for the account and the statement number, then copies the PDF into that account's folder.
// Each way out before the final deletion leaves the download where it is, but only a failed copy
// is announced with an alert.
void ORVCompteWebView::FilePDF(const CPFileSpec& download)
{
    if (gDebugMode)
        ORVCompteWebViewLog("\t-> PDF");
    ORVCompteServices* services = Services();
    CPFileSpec compteFile;
    ORVCompteStoreOf(compteWeb->GetCompteDocument()).GetFileSpec(&compteFile);
    CPFileSpec target;
    if (!services || !services->ChooseRelevePDFCompte(compteFile, &target))
        return;
    unsigned char question[256];
    // Starts as an empty Pascal string, so the dialog opens without a number.
    unsigned char number[256] = {0};
    if (!CPAskDialog(PText(kPDFNumberQuestion, question), number))
        return;
    if (number[0] == 0) {
        CPBeep();
        return;
    }
    CPFileSpec folder;
    CPFileSpec file;
    if (!services->GetRelevePDFFolder(target, &folder, true) || !services->GetRelevePDFFileSpec(target, number, &file))
        return;
    const std::string fileName = file.GetPath().filename().string();
    if (!CPCopyFile(download, folder, fileName)) {
        AlertCopyFailed((folder.GetPath() / fileName).string(), download.GetPath().string());
        return;
    }
    // Deleted only once the copy has succeeded, as it is the sole other copy.
    CPDeleteFile(download);
}

// Copies one download to all the accounts the user picks. The download is deleted only when every
// copy succeeded.
void ORVCompteWebView::FileData(const CPFileSpec& download)
{
    if (gDebugMode)
        ORVCompteWebViewLog(std::string("Download file exists ? ") + (CPIsFile(download) ? "Y" : "N"));
    ORVCompteServices* services = Services();
    CPFileSpec compteFile;
    ORVCompteStoreOf(compteWeb->GetCompteDocument()).GetFileSpec(&compteFile);
    std::vector<ORVReleveInternetCompte> targets;
    // Without services there is no choice to make, which counts as a refusal.
    const bool confirmed = services && services->ChooseReleveInternetComptes(compteFile, true, targets);
    // Reaches the views that opened this one too: the module asks the
    // display's view.
    SetLastDownloadConfirmed(confirmed, &download);
    if (!confirmed)
        return;
    // A failure does not stop the loop: the remaining accounts still get their copy, and the alert
    // names the first failure alone.
    bool allCopied = true;
    std::string failed;
    for (ORVReleveInternetCompte& target : targets) {
        CPFileSpec folder;
        CPFileSpec file;
        unsigned char name[256];
        CPUtf8ToPString(download.GetPath().filename().string(), name);
        bool named = false;
        if (services->GetRelevesInternetFolder(target.file, &folder, true)) {
            // A flagged target gets its file from the card call, which also takes the target's own
            // name; the others need only the account file and the download's name.
            if (target.flag) {
                unsigned char card[256];
                CPStrCopy(target.name, card);
                named = services->GetReleveCarteFileSpec(target.file, card, name, &file);
            } else {
                named = services->GetReleveInternetFileSpec(target.file, name, &file);
            }
        }
        // A target whose folder or file name could not be obtained counts as failed without a copy
        // being tried. The alert then names the account file, as there is no destination to show.
        if (!named || !CPCopyFile(download, folder, file.GetPath().filename().string())) {
            allCopied = false;
            if (failed.empty())
                failed = named ? file.GetPath().string() : target.file.GetPath().string();
        }
    }
    if (allCopied) {
        CPDeleteFile(download);
        return;
    }
    AlertCopyFailed(failed, download.GetPath().string());
}

// Climbs through the openers up to the first view, so a download from a window opened by a page
// reaches the view that the module asks.
void ORVCompteWebView::SetLastDownloadConfirmed(bool confirmed, const CPFileSpec* file)
{
    lastDownloadConfirmed = confirmed;
    // A refusal, or a call without a file, leaves the last confirmed download in place.
    if (confirmed && file)
        lastDownload = *file;
    if (parentView)
        parentView->SetLastDownloadConfirmed(confirmed, file);
}

// Status bar ---------------------------------------------------------------------------------------------

ORVCompteWebBottomView::ORVCompteWebBottomView(ORVCompteWeb& module, CPWebView& webView, CPPaneContainer* window,
                                               CPPane* parent, unsigned int paneId, long left, long top, long width,
                                               long height, long resizing, bool flag)
    : CPWebStatusView(webView, window, parent, paneId, left, top, width, height, resizing, flag), compteWeb(&module)
{
    // The module keeps a plain pointer to this bar, so the destructor has to take it back.
    compteWeb->SetBottomView(this);
}

ORVCompteWebBottomView::~ORVCompteWebBottomView()
{
    // Cleared only if it still points here; a bar made since then stays registered.
    if (compteWeb->GetBottomView() == this)
        compteWeb->SetBottomView(nullptr);
}
