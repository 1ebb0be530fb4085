#include "app/application/ORVGlobalPreferences.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVGroupFileTypes.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPMailAccounts.h"
#include "framework/persistence/CPFileUtils.h"

#include <string>

namespace {

// Keys of the preferences domain.
const CPString kCheckDoIt("ORVCheckNewVersion:DoIt");
const CPString kCheckDelay("ORVCheckNewVersion:Delay");
const CPString kCheckLastDate("ORVCheckNewVersion:LastDate");
const CPString kHasUserAgent("ORVWebViewHasUserAgent");
const CPString kUserAgentBrowser("ORVWebViewUserAgentBrowser");
const CPString kUserAgent("ORVWebViewUserAgent");
const CPString kLoadOnline("ORVLoadOnlineWebPages");
const CPString kWelcomeSound("ORVWelcomeSound");
const CPString kSMTPServer("ORVSMTP:Server");
const CPString kSMTPPort("ORVSMTP:Port");
const CPString kSMTPHasAuthentication("ORVSMTP:HasAuthentification");
const CPString kSMTPLogin("ORVSMTP:Login");
// Where former versions kept the password in the clear; read, never written.
const CPString kSMTPLegacyPassword("ORVSMTP:Password");
const CPString kFrameTop("ORVMainWindow:Position:Top");
const CPString kFrameLeft("ORVMainWindow:Position:Left");
const CPString kFrameBottom("ORVMainWindow:Position:Bottom");
const CPString kFrameRight("ORVMainWindow:Position:Right");
const CPString kLeftViewVisible("ORVLeftView:Visible");
const CPString kLeftSplitterV("ORVLeftSplitter:Position:V");
const CPString kLeftSplitterH("ORVLeftSplitter:Position:H");
const CPString kShowViewEnabled("ORVShowView:Enabled");
const CPString kShowViewTheme("ORVShowView:Theme");
const CPString kLastGroup("ORVLastGroup:Path");
const CPString kWebService("ORVWebService:Address");
const CPString kSoldesStore("ORVSoldes:StoreAddress");
const CPString kTrustedScriptSources("ORVScripts:TrustedSources");

// Entry n (from 1) of the recent group files.
CPString RecentFileKey(int n)
{
    return CPString(("ORVRecentGroups:" + std::to_string(n)).c_str());
}

bool IsHttpsAddress(const unsigned char* address)
{
    const std::string text(reinterpret_cast<const char*>(address + 1), address[0]);
    return text.size() > 8 && text.rfind("https://", 0) == 0 && text.find_first_of(" \t\r\n") == std::string::npos;
}

constexpr int kDefaultBrowser = 1;
constexpr int kDefaultSMTPPort = 25;
constexpr Rect kDefaultFrame{10, 10, 500, 800};
constexpr int kDefaultLeftSplitterV = 200;
constexpr int kDefaultLeftSplitterH = 220;

// Browser identification texts, 1 to 4.
constexpr const char* kUserAgents[] = {
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_2) AppleWebKit/601.3.9 (KHTML, like Gecko) Version/9.0.2 "
    "Safari/601.3.9",
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11; rv:43.0) Gecko/20100101 Firefox/43.0",
    "Opera/9.80 (Macintosh; Intel Mac OS X 10.7.4; U; en) Presto/2.10.229 Version/11.62",
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_11_2) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/49.0.2623.112 Safari/537.36",
};

// The keyring entry of the password of one login on one server; false when
// the pair does not fit a key.
bool PasswordKey(const unsigned char* server, const unsigned char* login, CPString* key)
{
    if (8 + login[0] + 1 + server[0] > 255)
        return false;
    *key = CPString("ORVSMTP:");
    CPStrConcat(*key, login);
    CPStrConcat(*key, static_cast<unsigned char>('@'));
    CPStrConcat(*key, server);
    return true;
}

// A sample group file of the examples folder: the name itself, or the name
// with the group extension, when it is a group file.
bool FindSampleFile(const CPFileSpec& folder, const unsigned char* name, CPFileSpec* out)
{
    CPFileSpec candidate;
    for (const char* extension : {"", ".soc"}) {
        CPGetSubFile(folder, name, &candidate);
        CPFileNameConcat(&candidate, std::string_view(extension));
        if (CPIsFile(candidate) && CPGetFileType(candidate) == kORVGroupFileType) {
            *out = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace

ORVGlobalPreferences::ORVGlobalPreferences() : CPPreferences(CPString()) {}

bool ORVGlobalPreferences::GetCheckForNewVersion()
{
    bool on = true;
    ReadPreference(kCheckDoIt, true, &on);
    return on;
}

bool ORVGlobalPreferences::SetCheckForNewVersion(bool on)
{
    return WritePreference(kCheckDoIt, on);
}

int ORVGlobalPreferences::GetNewVersionCheckDelay()
{
    int days = kORVDefaultCheckDelay;
    ReadPreference(kCheckDelay, kORVDefaultCheckDelay, &days);
    return days;
}

bool ORVGlobalPreferences::SetNewVersionCheckDelay(int days)
{
    return WritePreference(kCheckDelay, days);
}

CPDate ORVGlobalPreferences::GetLastNewVersionCheckDate()
{
    const CPDate today = CPGetDate();
    CPDate date = today;
    ReadDatePreference(kCheckLastDate, today, &date);
    return date;
}

bool ORVGlobalPreferences::SetLastNewVersionCheckDate(CPDate date)
{
    return WriteDatePreference(kCheckLastDate, date);
}

bool ORVGlobalPreferences::HasLastNewVersionCheckDate()
{
    return HasPreference(kCheckLastDate);
}

bool ORVGlobalPreferences::GetWebServiceAddress(unsigned char* out)
{
    out[0] = 0;
    unsigned char address[256];
    if (!ReadPreference(kWebService, CPString(), address) || !IsHttpsAddress(address))
        return false;
    CPStrCopy(address, out);
    return true;
}

bool ORVGlobalPreferences::SetWebServiceAddress(const unsigned char* address)
{
    return WritePreference(kWebService, address);
}

bool ORVGlobalPreferences::GetSoldesStoreAddress(unsigned char* out)
{
    out[0] = 0;
    unsigned char address[256];
    if (!ReadPreference(kSoldesStore, CPString(), address) || !IsHttpsAddress(address))
        return false;
    CPStrCopy(address, out);
    return true;
}

bool ORVGlobalPreferences::SetSoldesStoreAddress(const unsigned char* address)
{
    return WritePreference(kSoldesStore, address);
}

std::vector<std::string> ORVGlobalPreferences::GetTrustedScriptSources()
{
    std::vector<std::string> sources;
    Handle data = ReadPreference(kTrustedScriptSources);
    if (!data)
        return sources;
    const std::string text(*data, static_cast<std::size_t>(CPGetHandleSize(data)));
    CPDisposeHandle(data);
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string source = text.substr(start, end - start);
        if (source.size() > 8 && source.rfind("https://", 0) == 0)
            sources.push_back(std::move(source));
        start = end + 1;
    }
    return sources;
}

bool ORVGlobalPreferences::SetTrustedScriptSources(const std::vector<std::string>& sources)
{
    std::string text;
    for (const std::string& source : sources) {
        // One per line: a source holding a line end would be two.
        if (source.find_first_of("\r\n") != std::string::npos)
            return false;
        if (!text.empty())
            text += '\n';
        text += source;
    }
    return WritePreference(kTrustedScriptSources, text.data(), static_cast<unsigned int>(text.size()));
}

std::vector<std::filesystem::path> ORVGlobalPreferences::GetRecentUserFiles()
{
    std::vector<std::filesystem::path> files;
    for (int i = 1; i <= kMaxRecentUserFiles; ++i) {
        const CPString key = RecentFileKey(i);
        if (!HasPreference(key))
            break;
        std::filesystem::path path;
        // The path comes back whether or not the file still exists.
        ReadPathPreference(key, &path);
        if (!path.empty())
            files.push_back(std::move(path));
    }
    return files;
}

bool ORVGlobalPreferences::SetRecentUserFiles(const std::vector<std::filesystem::path>& files)
{
    bool stored = true;
    for (int i = 1; i <= kMaxRecentUserFiles; ++i) {
        const CPString key = RecentFileKey(i);
        if (static_cast<std::size_t>(i) <= files.size())
            stored = WritePathPreference(key, files[i - 1]) && stored;
        else if (HasPreference(key))
            stored = RemovePreference(key) && stored;
    }
    return stored;
}

bool ORVGlobalPreferences::GetWebViewHasUserAgent()
{
    bool on = false;
    ReadPreference(kHasUserAgent, false, &on);
    return on;
}

bool ORVGlobalPreferences::SetWebViewHasUserAgent(bool on)
{
    return WritePreference(kHasUserAgent, on);
}

int ORVGlobalPreferences::GetWebViewUserAgentBrowser()
{
    int browser = kDefaultBrowser;
    ReadPreference(kUserAgentBrowser, kDefaultBrowser, &browser);
    return browser;
}

bool ORVGlobalPreferences::SetWebViewUserAgentBrowser(int browser)
{
    return WritePreference(kUserAgentBrowser, browser);
}

// The pages of this system's web view are those of a current browser, so
// the first browser is always given its current identification.
bool ORVGlobalPreferences::GetWebViewUserAgent(unsigned char* out)
{
    out[0] = 0;
    const int browser = GetWebViewUserAgentBrowser();
    if (browser < 1 || browser > 4)
        return false;
    CPStrCopy(CPString(kUserAgents[browser - 1]), out);
    WritePreference(kUserAgent, out);
    return true;
}

bool ORVGlobalPreferences::SetWebViewUserAgent(const unsigned char* text)
{
    return WritePreference(kUserAgent, text);
}

bool ORVGlobalPreferences::GetLoadOnlineWebPages()
{
    bool on = true;
    ReadPreference(kLoadOnline, true, &on);
    return on;
}

bool ORVGlobalPreferences::SetLoadOnlineWebPages(bool on)
{
    return WritePreference(kLoadOnline, on);
}

bool ORVGlobalPreferences::GetSMTPPreferences(unsigned char* server, int* port, bool* authentication,
                                              unsigned char* login, unsigned char* password)
{
    ReadPreference(kSMTPServer, CPString(), server);
    if (!HasPreference(kSMTPServer))
        return CPGetDefaultSMTPServer(server, port, authentication, login, password) && server[0] > 0;

    *port = kDefaultSMTPPort;
    *authentication = false;
    login[0] = 0;
    password[0] = 0;
    ReadPreference(kSMTPPort, kDefaultSMTPPort, port);
    if (ReadPreference(kSMTPHasAuthentication, false, authentication)) {
        ReadPreference(kSMTPLogin, CPString(), login);
        CPString key;
        if (!PasswordKey(server, login, &key) || !ReadSecretPreference(key, password))
            ReadPreference(kSMTPLegacyPassword, CPString(), password);
    }
    return server[0] > 0;
}

bool ORVGlobalPreferences::SetSMTPPreferences(const unsigned char* server, int port, bool authentication,
                                              const unsigned char* login, const unsigned char* password,
                                              std::string* error)
{
    if (!WritePreference(kSMTPServer, server) || !WritePreference(kSMTPPort, port) ||
        !WritePreference(kSMTPHasAuthentication, authentication) || !WritePreference(kSMTPLogin, login)) {
        if (error)
            *error = "The mail settings could not be written.";
        return false;
    }
    CPString key;
    if (!PasswordKey(server, login, &key)) {
        if (error)
            *error = "The server name and the login are too long to file the password.";
        return false;
    }
    const bool stored =
        password[0] > 0 ? WriteSecretPreference(key, password, error) : RemoveSecretPreference(key, error);
    // The clear copy goes only once the keyring holds the password.
    if (stored && HasPreference(kSMTPLegacyPassword) && !RemovePreference(kSMTPLegacyPassword)) {
        if (error)
            *error = "The former copy of the password could not be removed from the settings.";
        return false;
    }
    return stored;
}

bool ORVGlobalPreferences::GetWelcomeSound()
{
    bool on = true;
    ReadPreference(kWelcomeSound, true, &on);
    return on;
}

bool ORVGlobalPreferences::SetWelcomeSound(bool on)
{
    return WritePreference(kWelcomeSound, on);
}

bool ORVGlobalPreferences::GetUserFileSpec(CPFileSpec* out)
{
    if (mHasUserFileSpec) {
        *out = mUserFileSpec;
        return true;
    }
    return GetLastUserFileSpec(out) || GetSampleUserFileSpec(1, out) || GetAskedUserFileSpec(out);
}

bool ORVGlobalPreferences::SetUserFileSpec(const CPFileSpec& spec)
{
    mUserFileSpec = spec;
    mHasUserFileSpec = true;
    return true;
}

bool ORVGlobalPreferences::GetLastUserFileSpec(CPFileSpec* out)
{
    if (!mHasUserFileSpec)
        return false;
    *out = mUserFileSpec;
    return true;
}

bool ORVGlobalPreferences::GetSampleUserFileSpec(int number, CPFileSpec* out)
{
    CPFileSpec folder;
    if ((number != 1 && number != 2) || !gContainer || !gContainer->GetExamplesFolder(&folder) || !CPIsFolder(folder))
        return false;
    const CPString name(361, static_cast<short>(number == 1 ? 7 : 8));
    return name.GetLength() > 0 && FindSampleFile(folder, name, out);
}

bool ORVGlobalPreferences::IsSampleUserFileSpec(int number, const CPFileSpec& file)
{
    CPFileSpec sample;
    return GetSampleUserFileSpec(number, &sample) && CPEqualFileSpec(sample, file);
}

bool ORVGlobalPreferences::GetAskedUserFileSpec(CPFileSpec*)
{
    return false;
}

bool ORVGlobalPreferences::GetMainWindowPosition(Rect* frame)
{
    int top = kDefaultFrame.top, left = kDefaultFrame.left;
    int bottom = kDefaultFrame.bottom, right = kDefaultFrame.right;
    bool complete = ReadPreference(kFrameTop, top, &top);
    complete = ReadPreference(kFrameLeft, left, &left) && complete;
    complete = ReadPreference(kFrameBottom, bottom, &bottom) && complete;
    complete = ReadPreference(kFrameRight, right, &right) && complete;
    frame->top = static_cast<short>(top);
    frame->left = static_cast<short>(left);
    frame->bottom = static_cast<short>(bottom);
    frame->right = static_cast<short>(right);
    return complete;
}

bool ORVGlobalPreferences::SetMainWindowPosition(const Rect& frame)
{
    bool written = WritePreference(kFrameTop, static_cast<int>(frame.top));
    written = WritePreference(kFrameLeft, static_cast<int>(frame.left)) && written;
    written = WritePreference(kFrameBottom, static_cast<int>(frame.bottom)) && written;
    return WritePreference(kFrameRight, static_cast<int>(frame.right)) && written;
}

bool ORVGlobalPreferences::SetLeftViewVisible(bool visible)
{
    return WritePreference(kLeftViewVisible, visible);
}

bool ORVGlobalPreferences::GetLeftViewVisible()
{
    bool visible = true;
    ReadPreference(kLeftViewVisible, true, &visible);
    return visible;
}

bool ORVGlobalPreferences::SetLeftSplitterHPosition(int position)
{
    return WritePreference(kLeftSplitterH, position);
}

int ORVGlobalPreferences::GetLeftSplitterHPosition()
{
    int position = kDefaultLeftSplitterH;
    ReadPreference(kLeftSplitterH, kDefaultLeftSplitterH, &position);
    return position;
}

bool ORVGlobalPreferences::SetLeftSplitterVPosition(int position)
{
    return WritePreference(kLeftSplitterV, position);
}

int ORVGlobalPreferences::GetLeftSplitterVPosition()
{
    int position = kDefaultLeftSplitterV;
    ReadPreference(kLeftSplitterV, kDefaultLeftSplitterV, &position);
    return position;
}

bool ORVGlobalPreferences::SetShowViewEnabled(bool on)
{
    return WritePreference(kShowViewEnabled, on);
}

bool ORVGlobalPreferences::GetShowViewEnabled()
{
    bool on = true;
    ReadPreference(kShowViewEnabled, true, &on);
    return on;
}

bool ORVGlobalPreferences::SetShowViewTheme(const unsigned char* theme)
{
    return WritePreference(kShowViewTheme, theme);
}

bool ORVGlobalPreferences::GetShowViewTheme(unsigned char* out)
{
    return ReadPreference(kShowViewTheme, CPString(), out);
}

// ORV5GlobalPreferences -------------------------------------------------------

void ORV5GlobalPreferences::IGlobalPreferences()
{
    std::filesystem::path path;
    mHasUserFileSpec = ReadPathPreference(kLastGroup, &path);
    mUserFileSpec = mHasUserFileSpec ? CPFileSpec(path) : CPFileSpec();
}

bool ORV5GlobalPreferences::SetUserFileSpec(const CPFileSpec& spec)
{
    ORVGlobalPreferences::SetUserFileSpec(spec);
    return WritePathPreference(kLastGroup, spec.GetPath());
}

bool ORV5GlobalPreferences::GetLastUserFileSpec(CPFileSpec* out)
{
    std::filesystem::path path;
    if (!ReadPathPreference(kLastGroup, &path))
        return false;
    *out = CPFileSpec(path);
    return true;
}

bool ORV5GlobalPreferences::GetAskedUserFileSpec(CPFileSpec* out)
{
    CPString prompt(353, 1);
    unsigned int types[] = {kORVGroupFileType, kORVOldGroupFileType};
    CPFileSpec chosen;
    if (!CPStandardOpenFile(prompt, nullptr, types, 2, false, nullptr, &chosen, nullptr))
        return false;
    SetUserFileSpec(chosen);
    *out = chosen;
    return true;
}
