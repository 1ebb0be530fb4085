#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a web page's host does with a navigation.
enum class CPWebPolicy { use, download, ignore };

// The parts of a link's address, UTF-8.
struct CPWebLink {
    std::string host;
    std::string path;
    std::string query;
    std::string scheme;  // "http", "https" …; empty when not known
};

// The page a navigation starts from. `mainFrame` is false for a navigation
// of an inner frame: such a page is never taken for one of our own.
struct CPWebPageOrigin {
    bool mainFrame = false;
    bool isFile = false;
    std::string host;      // of a remote page
    std::string filePath;  // of a local page, UTF-8
};

// A web page (CPWebView). Addresses, texts and script values are UTF-8;
// the pane converts its Mac Roman texts. The host asks its pane for every
// decision (link clicks, downloads, new windows) and tells it the page's
// events, through the pane's own operations.
class CPWebViewHost : public CPPaneHost {
public:
    // The text made an address as the engine reads it, loaded in the page.
    virtual void LoadURL(const std::string& url) = 0;
    // The local file at the path.
    virtual void LoadFile(const std::string& path) = 0;
    virtual void SetUserAgent(const std::string& agent) = 0;
    virtual std::string UserAgent() const = 0;
    virtual bool CanGoBack() const = 0;
    virtual void GoBack() = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoForward() = 0;
    virtual void Reload() = 0;
    virtual void StopLoading() = 0;
    virtual bool CanMakeTextLarger() const = 0;
    virtual void MakeTextLarger() = 0;
    virtual bool CanMakeTextSmaller() const = 0;
    virtual void MakeTextSmaller() = 0;
    // The page setup panel; the page printed through the print panel at
    // zero margins, fitted to the paper.
    virtual void RunPageLayout() = 0;
    virtual void Print() = 0;
    // The page's selection to the clipboard.
    virtual void Copy() = 0;
    // At the page's insertion point, as if typed.
    virtual void InsertText(const std::string& text) = 0;
    // The page's selection, read without the clipboard; empty for none.
    virtual std::string SelectedText() const = 0;
    // The script bridge, on the page's window object. A call passes every
    // argument as a string and is true when the page has a function of that
    // name and it ran without an exception. Reading is false when the page
    // has no such variable (undefined or null).
    virtual bool CallJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments) = 0;
    virtual bool SetJavaScriptVariable(const std::string& name, const std::string& value) = 0;
    virtual bool GetJavaScriptVariable(const std::string& name, std::string* value) = 0;
};
