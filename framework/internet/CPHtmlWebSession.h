#pragma once
// One conversation with a web site: the address to request (absolute or
// relative), the base address a relative one is resolved against, the form
// values that become the query of a GET or the body of a POST, the click
// position sent for an image button, a cookie list shared with other
// sessions and the header fields of the last request. A session is made
// empty, or from a form, link or frame item of a parsed page.
//
// Every text is a length-prefixed Mac Roman string of at most 255 bytes; a
// longer text built here keeps its first 255 bytes.

#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"
#include "framework/internet/CPHtmlUtils.h"

#include <cstdint>
#include <memory>
#include <string>

class CPHtmlWebPage;

// One form value.
struct CPHtmlInputItem {
    enum Kind : unsigned char { kNone = 0, kInputField = 1, kSelectList = 2, kImageElement = 3 };
    enum FieldType : unsigned char {
        kNoField = 0,
        kText = 1,
        kPassword = 2,
        kRadioButton = 3,
        kCheckBox = 4,
        kImageButton = 5,
        kSubmitButton = 6,
        kHidden = 7,
    };

    CPHtmlInputItem() = default;
    explicit CPHtmlInputItem(const CPHtmlParserItem& item);
    // An input takes its name, value and field type; an image its source as
    // the name; a selection list its name; an option gives its value to a
    // record that is already a selection list. Other items change nothing.
    void SetData(const CPHtmlParserItem& item);

    Kind fKind = kNone;
    FieldType fType = kNoField;
    unsigned char fName[256] = {};
    unsigned char fValue[256] = {};
};

// One header field of a request.
struct CPHtmlPageProp {
    CPHtmlPageProp() = default;
    explicit CPHtmlPageProp(const unsigned char* name);

    unsigned char fName[256] = {};
    unsigned char fValue[256] = {};
};

struct CPHtmlCookie {
    CPHtmlCookie();

    std::int32_t fReserved = 0;
    unsigned char fName[256] = {};
    unsigned char fValue[256] = {};
    unsigned char fDomain[256] = {};
    unsigned char fPath[256] = {};  // "/"
    std::int32_t fVersion = 1;
    std::uint32_t fMaxAge = 4294967295u;  // no limit
    bool fSecure = false;
};

class CPHtmlWebSession {
public:
    CPHtmlWebSession();
    // A session that follows item `index` of a parsed page: a frame's source
    // or a link's address (its query becoming hidden form values), or a
    // form's action with the values its inputs and lists would send.
    CPHtmlWebSession(CPHtmlWebPage& page, std::int32_t index);
    CPHtmlWebSession(const CPHtmlWebSession&) = delete;
    CPHtmlWebSession& operator=(const CPHtmlWebSession&) = delete;
    // Leaves the cookie list alone: its owner disposes it.
    virtual ~CPHtmlWebSession();

    // The absolute address to request.
    virtual unsigned char* GetRequestUrl(unsigned char* out) const;
    // The form values encoded as "name=value" pairs joined by "&", in a new
    // handle the caller owns; null when there is none.
    virtual Handle GetRequestBody() const;
    // The cookie header with its field name (the text is not used).
    virtual Handle GetRequestHeader(const unsigned char* text) const;
    virtual void SetFormClicPos(long horizontal, long vertical);
    // Appends a value, even when one of that name exists.
    virtual void AddFormValue(const unsigned char* name, const unsigned char* value);
    // Replaces the value of the first record of that name and gives true;
    // otherwise appends one and gives false.
    virtual bool SetFormValue(const unsigned char* name, const unsigned char* value);
    // False, `value` untouched, when there is none of that name.
    virtual bool GetFormValue(const unsigned char* name, unsigned char* value) const;

    // Requests. A GET sends the form values as the query (after a "?" unless
    // the address ends with one: an address with a query gets a second), a
    // POST sends the body with its "Content-Length". Each sends the cookies
    // of the list whose domain the host matches (a cookie without a domain
    // goes everywhere), secure ones only over https. Once an answer came the
    // address becomes the one that answered after redirects (only what
    // precedes its "?" when it takes 254 bytes or more) and the properties
    // hold the "Cookie" field sent, if any. True when the answer's bytes went
    // to `*answer` (a null variable receives a new handle, an existing one is
    // resized; the caller owns it); false, the answer untouched, for an
    // address that cannot be sent (nothing is sent then), no answer, a
    // status of 400 or above, or a POST with no answer variable. Failures
    // are logged by host and reason.
    virtual bool Get(const unsigned char* address, Handle* answer);
    // On success the page takes the answer with the session's address and
    // properties; on failure it is unchanged.
    virtual void Get(const unsigned char* address, CPHtmlWebPage& page);
    virtual void Get(CPHtmlWebPage& page);
    virtual bool Post(const unsigned char* address, const unsigned char* body, Handle* answer);
    // The body's bytes go as they are (none for a null handle).
    virtual bool Post(const unsigned char* address, Handle body, Handle* answer);
    virtual void Post(CPHtmlWebPage& page);
    virtual void Post(const unsigned char* address, CPHtmlWebPage& page);

    virtual void GetProperties(CPArray_T<CPHtmlPageProp>& out) const;
    // Installs a list owned by the caller (null for none).
    virtual void SetCookies(CPArray_T<CPHtmlCookie>* cookies);
    // "$Version="1"" (after "Cookie:" with `withFieldName`) and every cookie
    // of the list; null without cookies.
    virtual Handle GetCookiesHeader(bool withFieldName) const;
    // Replaces the cookie of the same name, domain and path, or appends it;
    // a max-age of 0 removes it instead.
    virtual void AddCookie(const CPHtmlCookie& cookie);
    // The attribute pairs of a cookie-setting response field.
    virtual void ReadCookies(const void* text, std::uint32_t size);

    // The first 255 bytes of the body and of the header, for logs.
    unsigned char* GetRequestBody(unsigned char* out) const;
    unsigned char* GetRequestHeader(const unsigned char* text, unsigned char* out) const;
    CPArray_T<CPHtmlInputItem>& GetFormValues() { return mFormValues; }
    CPArray_T<CPHtmlCookie>* GetCookies() const { return mCookies; }

private:
    bool Send(const char* method, std::string url, Handle body, Handle* answer);
    void FillPage(bool received, Handle answer, CPHtmlWebPage& page);
    // The cookie field for a host, without its name; empty without cookies.
    std::string CookieFieldFor(const std::string& host, bool secure) const;
    void FollowForm(CPHtmlWebPage& page, std::int32_t index, const CPHtmlParserItem& form);
    void FollowAddress(const unsigned char* address);

    unsigned char mAddress[256] = {};
    unsigned char mBaseAddress[256] = {};
    CPArray_T<CPHtmlPageProp> mProperties{5};
    CPArray_T<CPHtmlCookie>* mCookies = nullptr;  // not owned
    // A list AddCookie had to make, the session having none: kept here so
    // that it is released with the session.
    std::unique_ptr<CPArray_T<CPHtmlCookie>> mOwnCookies;
    CPArray_T<CPHtmlInputItem> mFormValues{5};
    long mClickH = 0;
    long mClickV = 0;
};
