#pragma once

// The user's web browser: a web address handed to it opens there.

#include <memory>
#include <string>

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    // The address is an absolute UTF-8 URL; true when the desktop took it.
    virtual bool Open(const std::string& url) = 0;
};

// Hands the address to the browser installed, by default the desktop's
// (which needs a running GUI application and answers false without one).
bool OpenInWebBrowser(const std::string& url);

// Puts a browser in place of the desktop's (null: the desktop's again);
// returns the one installed before.
std::unique_ptr<WebBrowser> InstallWebBrowser(std::unique_ptr<WebBrowser> browser);
