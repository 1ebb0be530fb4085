#include "framework/dialogs/CPWebAccess.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPHtmlWebData.h"
#include "framework/internet/CPWebBrowser.h"
#include "framework/languages/CPScriptParsing.h"
#include "framework/ui/CPWebView.h"

#include <algorithm>
#include <cctype>
#include <new>
#include <string_view>

namespace {

// Form field names are cut to this many characters.
constexpr short WebkFieldNameLength = 32;

bool WebSameName(const unsigned char* a, const unsigned char* b)
{
    return CPStrEqual(a, b, false);
}

std::string WebBytes(const unsigned char* text)
{
    return CPPascalBytes(text);
}

// A new object, or CPException 2 when there is no memory for it.
template <class T, class... Args>
std::shared_ptr<T> WebMakeShared(Args&... args)
{
    try {
        return std::make_shared<T>(args...);
    } catch (const std::bad_alloc&) {
        throw CPException(short(2));
    }
}

CPHtmlParserItemType WebTargetKind(const unsigned char* target)
{
    static const std::pair<std::string_view, CPHtmlParserItemType> kKinds[] = {
        {"PAGE", kCPHtmlPageItem},          {"FRAMESET", kCPHtmlFrameSetItem},
        {"FRAME", kCPHtmlFrameItem},        {"FORM", kCPHtmlFormItem},
        {"TABLE", kCPHtmlTableItem},        {"TABLEHEADER", kCPHtmlHeaderCellItem},
        {"TABLEROW", kCPHtmlRowItem},       {"TABLEDATA", kCPHtmlDataCellItem},
        {"LINK", kCPHtmlLinkItem},          {"IMAGE", kCPHtmlImageItem},
        {"INPUT", kCPHtmlInputFieldItem},   {"SELECT", kCPHtmlSelectItem},
        {"OPTION", kCPHtmlOptionItem},
    };
    for (const auto& [word, kind] : kKinds) {
        if (CPIsKeyword(target, word))
            return kind;
    }
    return kCPHtmlOtherItem;
}

CPHtmlMove WebLevelMove(const unsigned char* level)
{
    if (CPIsKeyword(level, "SAME"))
        return kCPHtmlMoveSiblings;
    if (CPIsKeyword(level, "SUB"))
        return kCPHtmlMoveChildren;
    if (CPIsKeyword(level, "ALLSUB"))
        return kCPHtmlMoveDescendants;
    return kCPHtmlMoveForward;
}

CPHtmlFindTest WebFindTest(const unsigned char* test)
{
    if (CPIsKeywordIgnoringCase(test, "NOTEQUAL"))
        return kCPHtmlNotEqual;
    if (CPIsKeywordIgnoringCase(test, "BEGINSWITH"))
        return kCPHtmlBeginsWith;
    if (CPIsKeywordIgnoringCase(test, "CONTAINS"))
        return kCPHtmlContains;
    return kCPHtmlEqual;
}

bool WebIsWebAddress(const unsigned char* url)
{
    std::string text = WebBytes(url);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

}  // namespace

// The options of one command line; an option given twice keeps its last
// value.
struct CPWebAccess::Options {
    struct Entry {
        unsigned char name[256];
        unsigned char raw[256];
        unsigned char value[256];
    };

    Options(CPSimpleScriptReader& reader, bool hasOptions)
    {
        end = CPReadScriptOptions(reader, hasOptions, [&](auto name, auto raw, auto value) {
            Entry entry;
            CPStrCopy(name, entry.name);
            CPStrCopy(raw, entry.raw);
            CPStrCopy(value, entry.value);
            entries.push_back(entry);
        });
    }

    // With `exact`, case and diacritics count.
    const Entry* Find(std::string_view keyword, bool exact = true) const
    {
        unsigned char word[256];
        CPSetPascalBytes(word, keyword);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (exact ? CPIsKeyword(it->name, keyword) : WebSameName(it->name, word))
                return &*it;
        }
        return nullptr;
    }

    const unsigned char* Value(std::string_view keyword, bool exact = true) const
    {
        static const unsigned char kEmpty[1] = {0};
        const Entry* entry = Find(keyword, exact);
        return entry ? entry->value : kEmpty;
    }

    std::vector<Entry> entries;
    bool end = false;
};

CPWebAccess::CPWebAccess(CPCommandHandler* handler, const CPFileContainer* container)
    : CPSimpleScriptRunner(handler, container)
{
}

CPWebAccess::~CPWebAccess()
{
    ClearPages(0);
    ClearSessions(0);
}

bool CPWebAccess::ExecuteCommand(long level, CPSimpleScriptReader& reader, const unsigned char* command,
                                 bool hasOptions, bool* stop)
{
    using Command = bool (CPWebAccess::*)(long, CPSimpleScriptReader&, bool);
    static const std::pair<std::string_view, Command> kCommands[] = {
        {"DOWNLOAD", &CPWebAccess::DoDownload},     {"SETMARKER", &CPWebAccess::DoSetMarker},
        {"GETMARKER", &CPWebAccess::DoGetMarker},   {"NEWSESSION", &CPWebAccess::DoNewSession},
        {"SETINPUT", &CPWebAccess::DoSetInput},     {"GETINPUT", &CPWebAccess::DoGetInput},
        {"BROWSER", &CPWebAccess::DoBrowser},
    };
    for (const auto& [word, run] : kCommands) {
        if (CPIsKeyword(command, word)) {
            *stop = (this->*run)(level, reader, hasOptions);
            return true;
        }
    }
    return false;
}

bool CPWebAccess::CallBack(CPSimpleScriptCallBackParams&)
{
    return false;
}

bool CPWebAccess::DoReturn(long level)
{
    ClearPages(level);
    ClearSessions(level);
    CPSimpleScriptRunner::DoReturn(level);
    return true;
}

void CPWebAccess::SetStandardVar()
{
    const CPDate now = CPGetDate();
    unsigned char name[256], value[256];
    SetVar(0, CPSetPascalBytes(name, "_DATE"), CPDateToStr(now, value), 0);
    SetVar(0, CPSetPascalBytes(name, "_JOUR"), CPLongToString(CPGetDayOfMonth(now), value), 0);
    SetVar(0, CPSetPascalBytes(name, "_MOIS"), CPLongToString(CPGetMonth(now), value), 0);
    SetVar(0, CPSetPascalBytes(name, "_ANNEE"), CPLongToString(CPGetYear(now), value), 0);
}

void CPWebAccess::SetWebView(CPWebView* view)
{
    mWebView = view;
}

void CPWebAccess::DisplayURL(const unsigned char* url)
{
    if (!mWebView) {
        CPDisplayWebBrowser(url);
        return;
    }
    // A script shows web pages, never a file or a script address.
    if (WebIsWebAddress(url))
        mWebView->SetURL(url);
}

namespace {

// The newest record of that name (and level, when one is given).
template <class Record>
auto WebNewest(Record& table, const unsigned char* name, const long* level)
{
    auto it = table.rbegin();
    for (; it != table.rend(); ++it) {
        if ((!level || it->fLevel == *level) && WebSameName(it->fName, name))
            break;
    }
    return it;
}

template <class Table, class Object>
bool WebStore(Table& table, long level, const unsigned char* name, const long* sameLevel, Object object,
              Object Table::value_type::*field)
{
    const auto found = WebNewest(table, name, sameLevel);
    if (found != table.rend()) {
        (*found).*field = std::move(object);  // the record keeps its level
        return true;
    }
    typename Table::value_type record;
    record.fLevel = level;
    CPStrCopy(name, record.fName);
    record.*field = std::move(object);
    table.push_back(std::move(record));
    return false;
}

template <class Table, class Object>
bool WebFind(const Table& table, const unsigned char* name, long* level, Object* object,
             Object Table::value_type::*field)
{
    const auto found = WebNewest(table, name, nullptr);
    if (found == table.rend())
        return false;
    *level = found->fLevel;
    *object = (*found).*field;
    return true;
}

template <class Table>
void WebClear(Table& table, long level)
{
    std::erase_if(table, [level](const auto& record) { return level == 0 || record.fLevel == level; });
}

}  // namespace

bool CPWebAccess::SetSession(long level, const unsigned char* name, std::shared_ptr<CPHtmlWebSession> session)
{
    return WebStore(mSessions, level, name, &level, std::move(session), &WebAccessSession::fSession);
}

bool CPWebAccess::GetSession(const unsigned char* name, long* level, std::shared_ptr<CPHtmlWebSession>* session) const
{
    return WebFind(mSessions, name, level, session, &WebAccessSession::fSession);
}

bool CPWebAccess::SetPage(long level, const unsigned char* name, std::shared_ptr<CPHtmlWebPage> page)
{
    return WebStore(mPages, level, name, nullptr, std::move(page), &WebAccessPage::fPage);
}

bool CPWebAccess::GetPage(const unsigned char* name, long* level, std::shared_ptr<CPHtmlWebPage>* page) const
{
    return WebFind(mPages, name, level, page, &WebAccessPage::fPage);
}

void CPWebAccess::ClearPages(long level)
{
    WebClear(mPages, level);
}

void CPWebAccess::ClearSessions(long level)
{
    WebClear(mSessions, level);
}

void CPWebAccess::LogText(const std::string& text)
{
    if (CPStream* log = GetLogStream())
        log->WriteData(text.data(), static_cast<unsigned int>(text.size()));
}

void CPWebAccess::LogRequest(CPHtmlWebSession& session)
{
    // Each password field and secret value is known by its encoded pair
    // "name=value" as the query or the body carries it, and written with
    // the bullets in place of the value.
    std::vector<std::pair<std::string, std::string>> hidden;
    unsigned char text[256];
    const CPArray_T<CPHtmlInputItem>& values = session.GetFormValues();
    for (unsigned int i = 1; i <= values.GetNumItems(); ++i) {
        const auto* value = static_cast<const CPHtmlInputItem*>(values.ItemAddress(i));
        if (value->fValue[0] == 0 ||
            (value->fType != CPHtmlInputItem::kPassword && !HoldsSecret(WebBytes(value->fValue))))
            continue;
        CPHtmlWebSession pair;
        pair.AddFormValue(value->fName, value->fValue);
        const std::string encoded = WebBytes(pair.GetRequestBody(text));
        const std::size_t equals = encoded.find('=');
        if (equals != std::string::npos)
            hidden.emplace_back(encoded, encoded.substr(0, equals + 1) + kCPScriptSecretMask);
    }
    const auto masked = [&](std::string line) {
        for (const auto& [pair, replacement] : hidden) {
            for (std::size_t at = line.find(pair); at != std::string::npos;
                 at = line.find(pair, at + replacement.size()))
                line.replace(at, pair.size(), replacement);
        }
        return MaskSecrets(std::move(line));
    };

    LogText(masked("\rURL: " + WebBytes(session.GetRequestUrl(text))));
    // Cookies are secrets: only the field's name is written.
    std::string header = WebBytes(session.GetRequestHeader(text, text));
    if (!header.empty()) {
        const std::size_t colon = header.find(':');
        header = (colon == std::string::npos ? std::string() : header.substr(0, colon + 1) + " ") + kCPScriptSecretMask;
    }
    LogText("\rHEADER: " + header);
    LogText(masked("\rBODY: " + WebBytes(session.GetRequestBody(text))));
}

bool CPWebAccess::OnError(long level, CPSimpleScriptReader& reader, const unsigned char* raw,
                          const unsigned char* value, bool end)
{
    if (!raw)
        return end;
    // Only the text as written: "RETURN" in quotes names a label.
    if (CPIsKeyword(raw, "RETURN")) {
        DoReturn(level);
        return true;
    }
    if (JumpToLabel(level, reader, value))
        return false;
    return end;
}

bool CPWebAccess::DoDownload(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    const Options options(reader, hasOptions);
    const unsigned char* sessionName = options.Value("SESSION");
    const unsigned char* pageName = options.Value("PAGE");
    long found = 0;
    std::shared_ptr<CPHtmlWebSession> session;
    if (sessionName[0] == 0 || !GetSession(sessionName, &found, &session))
        session = WebMakeShared<CPHtmlWebSession>();
    std::shared_ptr<CPHtmlWebPage> page;
    if (pageName[0] == 0 || !GetPage(pageName, &found, &page))
        page = WebMakeShared<CPHtmlWebPage>();
    session->SetCookies(&mCookies);

    const unsigned char* method = options.Value("METHOD");
    const bool get = method[0] == 0 || CPIsKeywordIgnoringCase(method, "GET");
    const bool post = CPIsKeywordIgnoringCase(method, "POST");
    bool succeeded = true;
    if (get || post) {
        succeeded = false;
        try {
            unsigned char address[256];
            const unsigned char* url = options.Value("URL");
            if (url[0] == 0)
                session->GetRequestUrl(address);
            else
                CPStrCopy(url, address);
            Handle answer = nullptr;
            if (get) {
                succeeded = session->Get(address, &answer);
            } else {
                Handle body = session->GetRequestBody();
                CPStackHandle bodyHolder(body);
                succeeded = session->Post(address, body, &answer);
            }
            if (succeeded) {
                unsigned char answered[256];
                page->SetContent(*session, session->GetRequestUrl(answered), answer);
            } else if (answer) {
                CPDisposeHandle(answer);
            }
        } catch (...) {
            succeeded = false;  // a failed request, as any other
        }
        if (GetLogStream())
            LogRequest(*session);
    }
    if (!succeeded) {
        const Options::Entry* onError = options.Find("ONERROR");
        return OnError(level, reader, onError ? onError->raw : nullptr, onError ? onError->value : nullptr,
                       options.end);
    }

    if (CPStream* log = GetLogStream()) {
        LogText("\rPROPERTIES:\r");
        page->SaveProperties(*log);
        LogText("\rCONTENT:\r");
        page->SaveContent(*log);
    }
    page->Parse();
    if (CPStream* log = GetLogStream()) {
        LogText("\rITEMS:\r");
        page->SaveItems(*log);
    }
    if (pageName[0] != 0)
        SetPage(level, pageName, page);
    if (sessionName[0] != 0)
        SetSession(level, sessionName, session);
    return options.end;
}

bool CPWebAccess::DoSetMarker(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    const Options options(reader, hasOptions);
    const unsigned char* pageName = options.Value("PAGE");
    long found = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    if (pageName[0] == 0 || !GetPage(pageName, &found, &page))
        return options.end;

    const unsigned char* action = options.Value("ACTION");
    if (CPIsKeyword(action, "SET")) {
        unsigned char value[256];
        long variableLevel = 0;
        if (GetVar(options.Value("MARKER"), &variableLevel, value, 0)) {
            page->SetMarker(CPStringToLong(value));
            LogText("\rRESULT: Marker=" + std::to_string(page->GetMarker()));
        }
        return options.end;
    }
    if (!CPIsKeyword(action, "FINDNEXT"))
        return options.end;

    const CPHtmlParserItemType kind = WebTargetKind(options.Value("TARGET"));
    const CPHtmlMove move = WebLevelMove(options.Value("LEVEL"));
    const CPHtmlFindTest test = WebFindTest(options.Value("TEST"));
    const unsigned char* name = options.Value("NAME");
    const unsigned char* value = options.Value("VALUE");
    const std::int32_t index = options.Find("INDEX") ? CPStringToLong(options.Value("INDEX")) : 1;
    bool succeeded = false;
    if (name[0] != 0)
        succeeded = page->SetMarker(kind, test, name, true, move);
    else if (value[0] != 0)
        succeeded = page->SetMarker(kind, test, value, false, move);
    else if (index > 0)
        succeeded = page->SetMarker(kind, index, move);
    if (!succeeded) {
        const Options::Entry* onError = options.Find("ONERROR");
        return OnError(level, reader, onError ? onError->raw : nullptr, onError ? onError->value : nullptr,
                       options.end);
    }
    const std::int32_t marker = page->GetMarker();
    LogText("\rRESULT: Marker=" + std::to_string(marker));

    const unsigned char* get = options.Value("GET");
    const bool source = CPIsKeyword(get, "SOURCE");
    const bool onClick = CPIsKeyword(get, "ONCLICK");
    const unsigned char* variable = options.Value("VAR");
    if (variable[0] != 0) {
        const int readKind = CPIsKeyword(get, "TEXT") || source ? 0 : kind;
        unsigned char text[256] = {0};
        if (readKind >= kCPHtmlLinkItem && readKind <= kCPHtmlOptionItem) {
            CPHtmlParserItem item;
            page->GetItem(marker, &item);
            item.GetValue(text, onClick ? kCPHtmlScriptValue : kCPHtmlMainValue);
            SetVar(level, variable, text, 0);
        } else {
            CPHtmlWebData data(*page, static_cast<std::uint32_t>(marker), 0);
            if (data.Parse()) {
                data.GetData(0, text, source);
                SetVar(level, variable, text, 0);
            }
        }
    }
    const unsigned char* array = options.Value("ARRAY");
    if (array[0] != 0) {
        const std::int32_t until = CPStringToLong(options.Value("UNTIL"));
        // Below 1 is no length: the default one, as above 254.
        const unsigned char* sizeText = options.Value("ARRAYSIZE");
        const long size = sizeText[0] == 0 ? 255 : CPStringToLong(sizeText);
        CPHtmlWebData data(*page, static_cast<std::uint32_t>(marker), static_cast<std::uint32_t>(std::max(until, 0)));
        if (data.Parse()) {
            Handle text = data.GetData(0, source);
            CPStackHandle holder(text);
            SetVarAsArray(level, array, text, size < 1 ? 255 : size);
        }
    }
    return options.end;
}

bool CPWebAccess::DoGetMarker(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    const Options options(reader, hasOptions);
    const unsigned char* pageName = options.Value("PAGE");
    const unsigned char* marker = options.Value("MARKER");
    long found = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    if (pageName[0] != 0 && marker[0] != 0 && GetPage(pageName, &found, &page)) {
        unsigned char text[256];
        SetVar(level, marker, CPLongToString(page->GetMarker(), text), 0);
    }
    return options.end;
}

bool CPWebAccess::DoNewSession(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    const Options options(reader, hasOptions);
    const unsigned char* pageName = options.Value("PAGE");
    long found = 0;
    std::shared_ptr<CPHtmlWebPage> page;
    std::shared_ptr<CPHtmlWebSession> session;
    if (pageName[0] != 0 && GetPage(pageName, &found, &page)) {
        const std::int32_t marker = page->GetMarker();
        session = WebMakeShared<CPHtmlWebSession>(*page, marker);
    } else {
        session = WebMakeShared<CPHtmlWebSession>();
    }
    const unsigned char* name = options.Value("NAME");
    if (name[0] != 0)
        SetSession(level, name, session);
    return options.end;
}

bool CPWebAccess::DoSetInput(long, CPSimpleScriptReader& reader, bool hasOptions)
{
    const Options options(reader, hasOptions);
    long found = 0;
    std::shared_ptr<CPHtmlWebSession> session;
    const unsigned char* sessionName = options.Value("SESSION");
    if (sessionName[0] == 0 || !GetSession(sessionName, &found, &session))
        return options.end;

    const unsigned char* from = options.Value("FROM", false);
    std::shared_ptr<CPHtmlWebSession> source;
    if (from[0] != 0 && GetSession(from, &found, &source)) {
        // Copied first: the source may be the session itself.
        const CPArray_T<CPHtmlInputItem> values = source->GetFormValues();
        for (unsigned int i = 1; i <= values.GetNumItems(); ++i)
            session->GetFormValues().AddItem(*static_cast<const CPHtmlInputItem*>(values.ItemAddress(i)));
        return options.end;
    }
    unsigned char name[256];
    CPStrCopy(options.Value("NAME"), name, WebkFieldNameLength);
    if (name[0] == 0) {
        const long x = CPStringToLong(options.Value("X", false));
        const long y = CPStringToLong(options.Value("Y", false));
        if (x > 0 || y > 0)
            session->SetFormClicPos(x, y);
        return options.end;
    }
    session->SetFormValue(name, options.Value("VALUE", false));
    return options.end;
}

bool CPWebAccess::DoGetInput(long level, CPSimpleScriptReader& reader, bool hasOptions)
{
    const Options options(reader, hasOptions);
    unsigned char name[256];
    CPStrCopy(options.Value("NAME"), name, WebkFieldNameLength);
    const unsigned char* sessionName = options.Value("SESSION");
    const unsigned char* variable = options.Value("VAR", false);
    long found = 0;
    std::shared_ptr<CPHtmlWebSession> session;
    if (name[0] != 0 && sessionName[0] != 0 && GetSession(sessionName, &found, &session) && variable[0] != 0) {
        unsigned char value[256] = {0};
        session->GetFormValue(name, value);
        SetVar(level, variable, value, 0);
    }
    return options.end;
}

bool CPWebAccess::DoBrowser(long, CPSimpleScriptReader& reader, bool hasOptions)
{
    const Options options(reader, hasOptions);
    const unsigned char* url = options.Value("URL");
    if (url[0] != 0)
        DisplayURL(url);
    return options.end;
}
