#include "framework/internet/CPHtmlWebSession.h"

#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPHtmlWebPage.h"
#include "framework/internet/CPWebRequest.h"
#include "system/MacRoman.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// From this length on, an address that answered is kept without its query.
constexpr std::size_t kLongAddress = 254;

std::string_view SessionView(const unsigned char* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

unsigned char* SessionStore(unsigned char* out, std::string_view bytes)
{
    return CPSetPascalBytes(out, bytes);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != prefix[i])
            return false;
    }
    return true;
}

// Enclosed in double quotes, or with `alsoSingle` in single quotes.
bool IsQuotedValue(std::string_view value, bool alsoSingle)
{
    return value.size() >= 2 && value.front() == value.back() &&
           (value.front() == '"' || (alsoSingle && value.front() == '\''));
}

// The part of an absolute address that no relative address climbs above:
// the scheme and the host ("http://host"), or what precedes the first "/".
std::string_view AddressRoot(std::string_view base)
{
    const std::size_t scheme = base.find("://");
    const std::size_t hostStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const std::size_t hostEnd = base.find('/', hostStart);
    return base.substr(0, hostEnd == std::string_view::npos ? base.size() : hostEnd);
}

// One form value as the request sends it.
std::string EncodedFormLine(const CPHtmlInputItem& value, long clickH, long clickV)
{
    if (value.fKind == CPHtmlInputItem::kInputField && value.fType == CPHtmlInputItem::kImageButton)
        return "x=" + std::to_string(clickH) + "&y=" + std::to_string(clickV);
    std::string line(SessionView(value.fName));
    line += '=';
    const std::string_view text = SessionView(value.fValue);
    if (!text.empty() && (text.front() == '"' || text.back() == '"'))
        return line.append(text);
    for (const char c : text) {
        if (c == ' ')
            line += '+';
        else if (c == '/')
            line += "%2F";
        else
            line += c;
    }
    return line;
}

CPHtmlInputItem HiddenFormValue(std::string_view pair)
{
    CPHtmlInputItem value;
    value.fKind = CPHtmlInputItem::kInputField;
    value.fType = CPHtmlInputItem::kHidden;
    const std::size_t equal = pair.find('=');
    SessionStore(value.fName, pair.substr(0, equal));
    if (equal != std::string_view::npos)
        SessionStore(value.fValue, pair.substr(equal + 1));
    return value;
}

Handle NewHandleOrNull(const std::string& bytes)
{
    return bytes.empty() ? nullptr : CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
}

unsigned char* LogFirstBytes(Handle handle, unsigned char* out)
{
    CPSetPascalBytes(out, handle ? reinterpret_cast<const unsigned char*>(*handle) : out + 1,
                     static_cast<std::size_t>(CPGetHandleSize(handle)));
    if (handle)
        CPDisposeHandle(handle);
    return out;
}

// Appends to a text that a length-prefixed field will hold: what passes
// 255 bytes would be cut there anyway.
void KeepCookieByte(std::string& text, char c)
{
    if (text.size() < kCPStrMaxLength)
        text += c;
}

// "$Version="1"" and the cookies `keep` accepts, in list order; empty when
// it accepts none.
template <typename Keep>
std::string CookieText(const CPArray_T<CPHtmlCookie>* cookies, Keep keep)
{
    std::string text;
    const unsigned int count = cookies ? cookies->GetNumItems() : 0;
    for (unsigned int i = 1; i <= count; ++i) {
        const auto& cookie = *static_cast<const CPHtmlCookie*>(cookies->ItemAddress(i));
        if (!keep(cookie))
            continue;
        const std::string_view value = SessionView(cookie.fValue);
        text.append(";").append(SessionView(cookie.fName)).append("=");
        if (value.empty() || IsQuotedValue(value, true))
            text.append(value);
        else
            text.append("\"").append(value).append("\"");
        if (cookie.fPath[0] > 0)
            text.append(";$Path=").append(SessionView(cookie.fPath));
        if (cookie.fDomain[0] > 0)
            text.append(";$Domain=").append(SessionView(cookie.fDomain));
    }
    return text.empty() ? text : "$Version=\"1\"" + text;
}

// The host is the domain or lies under it ("www.b.example" under
// "b.example" or ".b.example"); no domain matches every host.
bool HostInCookieDomain(std::string_view host, std::string_view domain)
{
    if (!domain.empty() && domain.front() == '.')
        domain.remove_prefix(1);
    if (domain.empty())
        return true;
    if (host.size() < domain.size())
        return false;
    const std::string_view tail = host.substr(host.size() - domain.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = domain[i];
        if (tail[i] != (c >= 'A' && c <= 'Z' ? char(c + 32) : c))
            return false;
    }
    return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

std::uint32_t CookieNumber(std::string_view text)
{
    if (IsQuotedValue(text, false))
        text = text.substr(1, text.size() - 2);
    unsigned char digits[256];
    return static_cast<std::uint32_t>(CPStringToLong(SessionStore(digits, text)));
}

}  // namespace

CPHtmlInputItem::CPHtmlInputItem(const CPHtmlParserItem& item)
{
    SetData(item);
}

void CPHtmlInputItem::SetData(const CPHtmlParserItem& item)
{
    static constexpr struct {
        const char* word;
        FieldType type;
    } kFieldTypes[] = {
        {"text", kText},       {"password", kPassword},         {"radio", kRadioButton}, {"checkbox", kCheckBox},
        {"image", kImageButton}, {"submit", kSubmitButton}, {"hidden", kHidden},
    };
    switch (item.fType) {
    case kCPHtmlInputFieldItem:
        fKind = kInputField;
        fType = kText;
        for (const auto& field : kFieldTypes)
            if (CPHtmlNameIs(item.fText2, field.word))
                fType = field.type;
        CPStrCopy(item.fText1, fName);
        CPStrCopy(item.fText3, fValue);
        break;
    case kCPHtmlImageItem:
        fKind = kImageElement;
        CPStrCopy(item.fText1, fName);
        CPStrClear(fValue);
        break;
    case kCPHtmlSelectItem:
        fKind = kSelectList;
        CPStrCopy(item.fText1, fName);
        CPStrClear(fValue);
        break;
    case kCPHtmlOptionItem:
        if (fKind == kSelectList)
            item.GetValue(fValue, kCPHtmlMainValue);
        break;
    default:
        break;
    }
}

CPHtmlPageProp::CPHtmlPageProp(const unsigned char* name)
{
    CPStrCopy(name, fName);
}

CPHtmlCookie::CPHtmlCookie()
{
    fPath[0] = 1;
    fPath[1] = '/';
}

CPHtmlWebSession::CPHtmlWebSession() = default;

CPHtmlWebSession::CPHtmlWebSession(CPHtmlWebPage& page, std::int32_t index)
{
    page.GetRefUrl(mBaseAddress);
    CPHtmlParserItem item;
    page.GetItem(index, &item);
    switch (item.fType) {
    case kCPHtmlFrameItem:
        FollowAddress(item.fText2);
        break;
    case kCPHtmlLinkItem:
        FollowAddress(item.fText1);
        break;
    case kCPHtmlFormItem:
        FollowForm(page, index, item);
        break;
    default:
        break;
    }
}

CPHtmlWebSession::~CPHtmlWebSession() = default;

void CPHtmlWebSession::FollowAddress(const unsigned char* address)
{
    const std::string_view text = SessionView(address);
    const std::size_t question = text.find('?');
    SessionStore(mAddress, text.substr(0, question));
    if (question == std::string_view::npos)
        return;
    std::string_view query = text.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        if (!pair.empty())
            mFormValues.AddItem(HiddenFormValue(pair));
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
}

void CPHtmlWebSession::FollowForm(CPHtmlWebPage& page, std::int32_t index, const CPHtmlParserItem& form)
{
    CPStrCopy(form.fText2, mAddress);
    const std::int32_t count = page.GetNbOfItems();
    unsigned int pendingList = 0;
    CPHtmlParserItem item;
    for (std::int32_t i = index + 1; i <= count; ++i) {
        page.GetItem(i, &item);
        if (item.fLevel < form.fLevel || item.fType == kCPHtmlFormItem)
            break;
        switch (item.fType) {
        case kCPHtmlInputFieldItem: {
            const bool choice = CPHtmlNameIs(item.fText2, "radio") || CPHtmlNameIs(item.fText2, "checkbox");
            if ((choice && !item.fFlag) || CPHtmlNameIs(item.fText2, "submit"))
                break;
            mFormValues.AddItem(CPHtmlInputItem(item));
            break;
        }
        case kCPHtmlSelectItem:
            mFormValues.AddItem(CPHtmlInputItem(item), &pendingList);
            break;
        case kCPHtmlOptionItem:
            if (item.fFlag && pendingList != 0) {
                auto* list = static_cast<CPHtmlInputItem*>(mFormValues.ItemAddress(pendingList));
                list->SetData(item);
                pendingList = 0;
            }
            break;
        default:
            break;
        }
    }
}

unsigned char* CPHtmlWebSession::GetRequestUrl(unsigned char* out) const
{
    std::string_view address = SessionView(mAddress);
    const std::string_view base = SessionView(mBaseAddress);
    if (address.empty())
        return CPStrCopy(mBaseAddress, out);
    if (StartsWithIgnoringCase(address, "http"))
        return CPStrCopy(mAddress, out);
    std::string url;
    if (address.front() == '/') {
        url = std::string(AddressRoot(base)).append(address);
    } else if (address.front() == '.') {
        // Each leading "../" climbs one folder of the base, never above its
        // host; "./" stays where it is.
        const std::string_view root = AddressRoot(base);
        std::string_view folder = base;
        for (;;) {
            if (address.substr(0, 3) == "../") {
                address.remove_prefix(3);
                if (!folder.empty() && folder.back() == '/')
                    folder.remove_suffix(1);
                const std::size_t slash = folder.rfind('/');
                if (slash != std::string_view::npos && slash >= root.size())
                    folder = folder.substr(0, slash);
                else if (folder.size() > root.size())
                    folder = root;
            } else if (address.substr(0, 2) == "./") {
                address.remove_prefix(2);
            } else {
                break;
            }
        }
        if (!folder.empty() && folder.back() == '/')
            folder.remove_suffix(1);
        url = std::string(folder).append("/").append(address);
    } else {
        url = base;
        if (!url.empty() && url.back() != '/')
            url += '/';
        url += address;
    }
    return SessionStore(out, url);
}

Handle CPHtmlWebSession::GetRequestBody() const
{
    std::string body;
    const unsigned int count = mFormValues.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        const auto& value = *static_cast<const CPHtmlInputItem*>(mFormValues.ItemAddress(i));
        std::string line = EncodedFormLine(value, mClickH, mClickV);
        if (line.size() > kCPStrMaxLength)
            line.resize(kCPStrMaxLength);
        if (line.empty())
            continue;
        if (!body.empty())
            body += '&';
        body += line;
    }
    return NewHandleOrNull(body);
}

unsigned char* CPHtmlWebSession::GetRequestBody(unsigned char* out) const
{
    return LogFirstBytes(GetRequestBody(), out);
}

Handle CPHtmlWebSession::GetRequestHeader(const unsigned char*) const
{
    return GetCookiesHeader(true);
}

unsigned char* CPHtmlWebSession::GetRequestHeader(const unsigned char* text, unsigned char* out) const
{
    return LogFirstBytes(GetRequestHeader(text), out);
}

void CPHtmlWebSession::SetFormClicPos(long horizontal, long vertical)
{
    mClickH = horizontal;
    mClickV = vertical;
}

void CPHtmlWebSession::AddFormValue(const unsigned char* name, const unsigned char* value)
{
    CPHtmlInputItem record;
    CPStrCopy(name, record.fName);
    CPStrCopy(value, record.fValue);
    mFormValues.AddItem(record);
}

bool CPHtmlWebSession::SetFormValue(const unsigned char* name, const unsigned char* value)
{
    const unsigned int count = mFormValues.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        auto* record = static_cast<CPHtmlInputItem*>(mFormValues.ItemAddress(i));
        if (CPHtmlSameName(record->fName, name)) {
            CPStrCopy(value, record->fValue);
            return true;
        }
    }
    AddFormValue(name, value);
    return false;
}

bool CPHtmlWebSession::GetFormValue(const unsigned char* name, unsigned char* value) const
{
    const unsigned int count = mFormValues.GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        const auto* record = static_cast<const CPHtmlInputItem*>(mFormValues.ItemAddress(i));
        if (CPHtmlSameName(record->fName, name)) {
            CPStrCopy(record->fValue, value);
            return true;
        }
    }
    return false;
}

void CPHtmlWebSession::GetProperties(CPArray_T<CPHtmlPageProp>& out) const
{
    out.Clear();
    out.LoadArray(mProperties);
}

void CPHtmlWebSession::SetCookies(CPArray_T<CPHtmlCookie>* cookies)
{
    mCookies = cookies;
}

Handle CPHtmlWebSession::GetCookiesHeader(bool withFieldName) const
{
    const std::string text = CookieText(mCookies, [](const CPHtmlCookie&) { return true; });
    return text.empty() ? nullptr : NewHandleOrNull(withFieldName ? "Cookie:" + text : text);
}

std::string CPHtmlWebSession::CookieFieldFor(const std::string& host, bool secure) const
{
    return CookieText(mCookies, [&](const CPHtmlCookie& cookie) {
        return (secure || !cookie.fSecure) && HostInCookieDomain(host, SessionView(cookie.fDomain));
    });
}

bool CPHtmlWebSession::Send(const char* method, std::string url, Handle body, Handle* answer)
{
    HttpRequest request;
    request.method = method;
    request.url = std::move(url);
    // A site may send its visitor to another host (a bank to its login
    // service); the transport still keeps redirects on https.
    request.allowRedirect = [](const std::string&) { return true; };
    std::string cookies;
    if (CPIsSendableWebAddress(request.url)) {
        const HttpAddress outgoing = HttpOutgoingAddress(request.url);
        if (!outgoing.url.empty())
            cookies = CookieFieldFor(outgoing.host, outgoing.secure);
    }
    if (!cookies.empty())
        request.headerFields.emplace_back("Cookie", cookies);
    if (request.method == "POST") {
        const long size = CPGetHandleSize(body);
        request.headerFields.emplace_back("Content-Length", std::to_string(size));
        if (size > 0)
            request.body.assign(*body, *body + size);
    }
    const HttpResponse response = CPSendWebRequest(request);
    if (response.status != 0) {
        // A long address is most likely a long query, which later requests
        // would only repeat.
        std::string address = Utf8ToMacRoman(response.finalUrl);
        if (address.size() >= kLongAddress)
            address = address.substr(0, std::min(address.find('?'), kLongAddress));
        if (!address.empty())
            SessionStore(mAddress, address);
        mProperties.Clear();
        if (!cookies.empty()) {
            CPHtmlPageProp field;
            SessionStore(field.fName, "Cookie");
            SessionStore(field.fValue, cookies);
            mProperties.AddItem(field);
        }
    }
    if (!response.ok || !answer)
        return false;
    CPStoreWebAnswer(response.body, answer);
    return true;
}

bool CPHtmlWebSession::Get(const unsigned char* address, Handle* answer)
{
    std::string url(SessionView(address));
    if (Handle body = GetRequestBody()) {
        if (url.empty() || url.back() != '?')
            url += '?';
        url.append(*body, static_cast<std::size_t>(CPGetHandleSize(body)));
        CPDisposeHandle(body);
    }
    return Send("GET", std::move(url), nullptr, answer);
}

void CPHtmlWebSession::FillPage(bool received, Handle answer, CPHtmlWebPage& page)
{
    if (received)
        page.SetContent(*this, mAddress, answer);
}

void CPHtmlWebSession::Get(const unsigned char* address, CPHtmlWebPage& page)
{
    Handle answer = nullptr;
    const bool received = Get(address, &answer);
    FillPage(received, answer, page);
}

void CPHtmlWebSession::Get(CPHtmlWebPage& page)
{
    unsigned char address[256];
    Get(GetRequestUrl(address), page);
}

bool CPHtmlWebSession::Post(const unsigned char* address, const unsigned char* body, Handle* answer)
{
    Handle bytes = body ? CPNewHandle(body + 1, body[0]) : nullptr;
    const bool received = Post(address, bytes, answer);
    if (bytes)
        CPDisposeHandle(bytes);
    return received;
}

bool CPHtmlWebSession::Post(const unsigned char* address, Handle body, Handle* answer)
{
    return Send("POST", std::string(SessionView(address)), body, answer);
}

void CPHtmlWebSession::Post(CPHtmlWebPage& page)
{
    unsigned char address[256];
    Post(GetRequestUrl(address), page);
}

void CPHtmlWebSession::Post(const unsigned char* address, CPHtmlWebPage& page)
{
    Handle body = GetRequestBody();
    Handle answer = nullptr;
    const bool received = Post(address, body, &answer);
    if (body)
        CPDisposeHandle(body);
    FillPage(received, answer, page);
}

void CPHtmlWebSession::AddCookie(const CPHtmlCookie& cookie)
{
    if (!mCookies) {
        mOwnCookies = std::make_unique<CPArray_T<CPHtmlCookie>>(5);
        mCookies = mOwnCookies.get();
    }
    const unsigned int count = mCookies->GetNumItems();
    for (unsigned int i = 1; i <= count; ++i) {
        const auto& old = *static_cast<const CPHtmlCookie*>(mCookies->ItemAddress(i));
        if (CPHtmlSameName(old.fName, cookie.fName) && CPHtmlSameName(old.fDomain, cookie.fDomain) &&
            CPHtmlSameName(old.fPath, cookie.fPath)) {
            if (cookie.fMaxAge != 0)
                mCookies->SetArrayItem(i, cookie);
            else
                mCookies->DeleteItem(i);
            return;
        }
    }
    if (cookie.fMaxAge != 0)
        mCookies->AddItem(cookie);
}

void CPHtmlWebSession::ReadCookies(const void* text, std::uint32_t size)
{
    if (!mCookies || text == nullptr)
        return;
    enum class Step { BeforeName, Name, AfterName, BeforeValue, Value, QuotedValue, AfterQuotes };
    const auto* bytes = static_cast<const char*>(text);
    CPHtmlCookie current;
    std::string name;
    std::string value;
    Step step = Step::BeforeName;
    auto finishPair = [&] {
        unsigned char key[256];
        SessionStore(key, name);
        if (CPHtmlNameIs(key, "domain")) {
            SessionStore(current.fDomain, value);
        } else if (CPHtmlNameIs(key, "path")) {
            SessionStore(current.fPath, value);
        } else if (CPHtmlNameIs(key, "max-age")) {
            current.fMaxAge = CookieNumber(value);
        } else if (CPHtmlNameIs(key, "version")) {
            current.fVersion = static_cast<std::int32_t>(CookieNumber(value));
        } else if (CPHtmlNameIs(key, "secure")) {
            current.fSecure = true;
        } else if (!CPHtmlNameIs(key, "comment") && !name.empty() && name.front() != '$') {
            if (current.fName[0] > 0)
                AddCookie(current);
            current = CPHtmlCookie();
            CPStrCopy(key, current.fName);
            SessionStore(current.fValue, value);
        }
        name.clear();
        value.clear();
        step = Step::BeforeName;
    };
    for (std::uint32_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        switch (step) {
        case Step::BeforeName:
            if (c != ' ' && c != ';') {
                KeepCookieByte(name, c);
                step = Step::Name;
            }
            break;
        case Step::Name:
            if (c == ' ')
                step = Step::AfterName;
            else if (c == '=')
                step = Step::BeforeValue;
            else if (c == ';')
                finishPair();
            else
                KeepCookieByte(name, c);
            break;
        case Step::AfterName:
            if (c == ';')
                finishPair();
            else if (c == '=')
                step = Step::BeforeValue;
            break;
        case Step::BeforeValue:
            if (c == ';') {
                finishPair();
            } else if (c != ' ') {
                KeepCookieByte(value, c);
                step = c == '"' ? Step::QuotedValue : Step::Value;
            }
            break;
        case Step::Value:
            if (c == ';')
                finishPair();
            else
                KeepCookieByte(value, c);
            break;
        case Step::QuotedValue:
            KeepCookieByte(value, c);
            if (c == '"')
                step = Step::AfterQuotes;
            break;
        case Step::AfterQuotes:
            if (c == ';')
                finishPair();
            break;
        }
    }
    if (step != Step::BeforeName)
        finishPair();
    if (current.fName[0] > 0)
        AddCookie(current);
}
