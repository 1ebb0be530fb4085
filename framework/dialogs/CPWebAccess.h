#pragma once
// The web-access script runner: the line script language with seven more
// commands that drive web pages. DOWNLOAD requests and parses a page through
// a session, SETMARKER and GETMARKER move over and read a page's items,
// NEWSESSION follows a form or link, SETINPUT and GETINPUT fill and read form
// values, BROWSER shows an address to the user. Sessions and pages are kept
// by name for the rest of the run; names match without regard to case or
// diacritics, the newest record of a name winning.
//
// A session stored at two levels is shared by both records and deleted once,
// when no record names it any more. The trace never holds a password field's
// value, a value the owner marked secret nor a cookie: each is written as
// three bullets.

#include "framework/core/CPCollections.h"
#include "framework/internet/CPHtmlWebPage.h"
#include "framework/internet/CPHtmlWebSession.h"
#include "framework/languages/CPSimpleScript.h"

#include <memory>
#include <string>
#include <vector>

class CPWebView;

struct WebAccessSession {
    long fLevel = 0;
    unsigned char fName[256] = {};
    std::shared_ptr<CPHtmlWebSession> fSession;
};

struct WebAccessPage {
    long fLevel = 0;
    unsigned char fName[256] = {};
    std::shared_ptr<CPHtmlWebPage> fPage;
};

class CPWebAccess : public CPSimpleScriptRunner {
public:
    CPWebAccess(CPCommandHandler* handler, const CPFileContainer* container);
    ~CPWebAccess() override;

    bool ExecuteCommand(long level, CPSimpleScriptReader& reader, const unsigned char* command, bool hasOptions,
                        bool* stop) override;
    // Reads the parameters and lets the script go on.
    bool CallBack(CPSimpleScriptCallBackParams& params) override;
    // The pages, sessions, labels and variables of that level go.
    bool DoReturn(long level) override;
    using CPSimpleScriptRunner::DoReturn;

    // "_DATE", "_JOUR", "_MOIS" and "_ANNEE" of today, at level 0.
    virtual void SetStandardVar();
    // Not owned.
    virtual void SetWebView(CPWebView* view);
    // Into the web view when there is one, else to the user's browser; only
    // http and https addresses are shown.
    virtual void DisplayURL(const unsigned char* url);

    // True when a record of that level and name was given the session.
    bool SetSession(long level, const unsigned char* name, std::shared_ptr<CPHtmlWebSession> session);
    bool GetSession(const unsigned char* name, long* level, std::shared_ptr<CPHtmlWebSession>* session) const;
    // True when a record of that name (any level) was given the page.
    bool SetPage(long level, const unsigned char* name, std::shared_ptr<CPHtmlWebPage> page);
    bool GetPage(const unsigned char* name, long* level, std::shared_ptr<CPHtmlWebPage>* page) const;
    // The records of that level; 0 for every record.
    void ClearPages(long level);
    void ClearSessions(long level);
    std::size_t SessionCount() const { return mSessions.size(); }
    std::size_t PageCount() const { return mPages.size(); }

private:
    struct Options;
    bool DoDownload(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoSetMarker(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoGetMarker(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoNewSession(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoSetInput(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoGetInput(long level, CPSimpleScriptReader& reader, bool hasOptions);
    bool DoBrowser(long level, CPSimpleScriptReader& reader, bool hasOptions);
    // What a failed command does with its ONERROR option; true ends the
    // script level.
    bool OnError(long level, CPSimpleScriptReader& reader, const unsigned char* raw, const unsigned char* value,
                 bool end);
    void LogText(const std::string& text);
    void LogRequest(CPHtmlWebSession& session);

    std::vector<WebAccessSession> mSessions;
    std::vector<WebAccessPage> mPages;
    CPArray_T<CPHtmlCookie> mCookies{5};
    CPWebView* mWebView = nullptr;
};
