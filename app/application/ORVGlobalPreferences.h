#pragma once
// The user's settings that belong to no document: the update check, how
// bank pages are requested, the outgoing mail server, the welcome sound, the
// main window's frame and splitters and the account group used last. Each
// is a key of the application's preferences domain, read again at every
// call and written at once; the outgoing-mail password alone lives in the
// system keyring. The object also roots the chains of formula functions and
// text variables that the account groups extend.

#include "framework/core/CPDate.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPPreferences.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"
#include "framework/persistence/CPFileUtils.h"

#include <filesystem>
#include <string>
#include <vector>

// The days between two update checks when the user has set none.
inline constexpr int kORVDefaultCheckDelay = 7;

class ORVGlobalPreferences : public CPPreferences, public CPStandardFunctions, public CPStandardVariables {
public:
    ORVGlobalPreferences();

    // Reads what must be read once.
    virtual void IGlobalPreferences() = 0;

    virtual bool GetCheckForNewVersion();
    virtual bool SetCheckForNewVersion(bool on);
    virtual int GetNewVersionCheckDelay();
    virtual bool SetNewVersionCheckDelay(int days);
    // Today when no check was ever recorded.
    virtual CPDate GetLastNewVersionCheckDate();
    virtual bool SetLastNewVersionCheckDate(CPDate date);
    // Whether a check was ever recorded.
    virtual bool HasLastNewVersionCheckDate();

    // The base address of the maker's web service (an https address ending
    // with "/"); false, with an empty text, when none is set or the one set
    // is not https: the program then asks the service nothing.
    virtual bool GetWebServiceAddress(unsigned char* out);
    virtual bool SetWebServiceAddress(const unsigned char* address);

    // The page of the phone application of the balances in the platform's
    // application store; false, with an empty text, when none is set or the
    // one set is not https.
    virtual bool GetSoldesStoreAddress(unsigned char* out);
    virtual bool SetSoldesStoreAddress(const unsigned char* address);

    // The address prefixes (UTF-8) from which downloaded scripts may run;
    // only those beginning with "https://" are given. None by default.
    virtual std::vector<std::string> GetTrustedScriptSources();
    virtual bool SetTrustedScriptSources(const std::vector<std::string>& sources);

    // The account-group files opened lately, most recent first, at most
    // kMaxRecentUserFiles of them, as stored (they may no longer exist).
    static constexpr int kMaxRecentUserFiles = 10;
    virtual std::vector<std::filesystem::path> GetRecentUserFiles();
    // Stores the first kMaxRecentUserFiles of the list in its order; false
    // when something was not stored.
    virtual bool SetRecentUserFiles(const std::vector<std::filesystem::path>& files);

    virtual bool GetWebViewHasUserAgent();
    virtual bool SetWebViewHasUserAgent(bool on);
    // 1 to 4: Safari, Firefox, Opera, Chrome.
    virtual int GetWebViewUserAgentBrowser();
    virtual bool SetWebViewUserAgentBrowser(int browser);
    // The identification text of the chosen browser, also kept under its
    // key; false with an empty text for a browser number outside 1 to 4.
    virtual bool GetWebViewUserAgent(unsigned char* out);
    virtual bool SetWebViewUserAgent(const unsigned char* text);
    virtual bool GetLoadOnlineWebPages();
    virtual bool SetLoadOnlineWebPages(bool on);

    // The program's own server when one is stored (port 25, no
    // authentication and empty login and password unless stored), else the
    // mail client's outgoing account. False when neither gives a server.
    virtual bool GetSMTPPreferences(unsigned char* server, int* port, bool* authentication, unsigned char* login,
                                    unsigned char* password);
    // Writes server, port, flag and login, then the password into the
    // keyring, dropping the password a former version kept in the settings.
    // False (and *error, when given, says why) when something was not stored.
    virtual bool SetSMTPPreferences(const unsigned char* server, int port, bool authentication,
                                    const unsigned char* login, const unsigned char* password,
                                    std::string* error = nullptr);

    virtual bool GetWelcomeSound();
    virtual bool SetWelcomeSound(bool on);

    // The account-group file: the one remembered, else the last, else
    // sample 1, else the one the user points at.
    virtual bool HasUserFileSpec() const { return mHasUserFileSpec; }
    virtual bool GetUserFileSpec(CPFileSpec* out);
    // Remembers the file for this run; true when it is kept.
    virtual bool SetUserFileSpec(const CPFileSpec& spec);
    virtual bool GetLastUserFileSpec(CPFileSpec* out);
    // Sample 1 or 2 of the application's examples folder; false when it
    // does not exist.
    virtual bool GetSampleUserFileSpec(int number, CPFileSpec* out);
    // Whether `file` is sample `number` (false when there is no such sample).
    bool IsSampleUserFileSpec(int number, const CPFileSpec& file);
    // False here.
    virtual bool GetAskedUserFileSpec(CPFileSpec* out);

    // The main window's frame; false when a key was missing (its field then
    // holds the default).
    virtual bool GetMainWindowPosition(Rect* frame);
    virtual bool SetMainWindowPosition(const Rect& frame);
    virtual bool SetLeftViewVisible(bool visible);
    virtual bool GetLeftViewVisible();
    // Height of the groups and accounts list above the displays list.
    virtual bool SetLeftSplitterHPosition(int position);
    virtual int GetLeftSplitterHPosition();
    // Width of the left column.
    virtual bool SetLeftSplitterVPosition(int position);
    virtual int GetLeftSplitterVPosition();
    virtual bool SetShowViewEnabled(bool on);
    virtual bool GetShowViewEnabled();
    virtual bool SetShowViewTheme(const unsigned char* theme);
    // True when the key exists.
    virtual bool GetShowViewTheme(unsigned char* out);

protected:
    bool mHasUserFileSpec = false;
    CPFileSpec mUserFileSpec;
};

// The global preferences this system makes: the remembered group file is
// kept under "ORVLastGroup:Path" and the user is asked for one when needed.
class ORV5GlobalPreferences : public ORVGlobalPreferences {
public:
    // Remembers the last group file when it still exists.
    void IGlobalPreferences() override;
    // Also stores it for the next runs; false when that failed.
    bool SetUserFileSpec(const CPFileSpec& spec) override;
    // The stored file, when it still exists.
    bool GetLastUserFileSpec(CPFileSpec* out) override;
    // The open panel for 'SOC3' and 'USR3' files; the chosen file is
    // remembered.
    bool GetAskedUserFileSpec(CPFileSpec* out) override;
};
