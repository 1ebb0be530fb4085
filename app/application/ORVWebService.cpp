// The maker's web service: queries with the standard values, the plain-text
// replies, the script-address cache and the update check.

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPTextConverter.h"
#include "framework/internet/CPDownload.h"
#include "framework/internet/CPReachability.h"
#include "framework/internet/CPWebBrowser.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The standard values of every query.
constexpr const char* kProduct = "ORV_MIROLDA";
constexpr const char* kPlatform = "MAC";
constexpr const char* kLocation = "FR";
constexpr const char* kRegistered = "no";

// A question the user did not ask must not hold up the start for long; one
// the user asked for waits as any download does.
constexpr int kScheduledCheckTimeoutSeconds = 5;
// GetORVWebSiteInfo waits this long too, so the limit covers the script-address and key queries as
// well as a check the user asked for.
constexpr int kForcedCheckTimeoutSeconds = 60;
// Bounds the stored delay before it is turned into seconds: 3650 days times 86400 is 315360000,
// which still fits in 32 bits.
constexpr int kMaximumCheckDelayDays = 3650;

// What a check the user asked for answers when the service gives no answer
// of its own.
constexpr std::string_view kNoUpdateService =
    "La recherche de mise à jour est impossible : aucun service de mise à jour n'est configuré.";
constexpr std::string_view kUpdateServiceSilent =
    "La recherche de mise à jour n'a pas pu aboutir : le service de mise à jour n'a pas répondu.";
constexpr std::string_view kNoUpdate = "Aucune mise à jour n'est disponible.";

// The messages are UTF-8 literals while the dialog takes a length-prefixed string, hence the
// conversion through a 256-byte buffer (a length byte and up to 255 characters).
void TellCheckResult(std::string_view message)
{
    unsigned char text[256];
    CPAlertDialog(CPUtf8ToPString(message, text));
}

// Slots of the container's mScriptURLs. A slot whose length byte is 0 holds no answer yet, and the
// service is asked. The last two slots are filled together by GetScriptURLandPOST.
enum ScriptCache {
    kDevisesUpdateScript = 0,
    kTitreUpdateScript = 1,
    kTitreInfosScript = 2,
    kSoldesFTPAddress = 3,
    kSoldesHTTPAddress = 4,
    kSoldesHTTPPost = 5,
};

using Pair = std::pair<std::string, std::string>;  // Mac Roman key and value

// Percent-encodes the UTF-8 form of a length-prefixed Mac Roman value.
std::string EncodeValue(const unsigned char* value)
{
    std::string encoded;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values. A
    // character outside ASCII gives one escape per UTF-8 byte: é becomes %C3%A9. An ampersand
    // becomes %26, so a value cannot start another parameter.
    for (const unsigned char c : CPPStringToUtf8(value)) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hexadecimal digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            encoded += escaped;
        }
    }
    return encoded;
}

std::string EncodeValue(const char* value)
{
    return EncodeValue(CPString(value));
}

// True for an address with the https scheme in either case, at least one character after it, and
// no space, tab or line end. The callers rely on the length: HostOf skips eight characters without
// testing, and BuildWebServiceAddress reads the last one.
bool IsHttps(const unsigned char* address)
{
    const std::string text(reinterpret_cast<const char*>(address + 1), address[0]);
    if (text.size() <= 8)
        return false;
    std::string scheme = text.substr(0, 8);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "https://" && text.find_first_of(" \t\r\n") == std::string::npos;
}

// The host of an https address, without user, port or path.
std::string HostOf(const std::string& address)
{
    std::string host = address.substr(8);
    // The path goes first, so that an @ or a colon in the path or query is not taken for part of
    // the host. With "u@h:81/x" after the scheme, the steps leave "u@h:81", then "h:81", then "h".
    host = host.substr(0, host.find_first_of("/?#"));
    if (const std::size_t at = host.rfind('@'); at != std::string::npos)
        host.erase(0, at + 1);
    // A bracketed host has colons of its own, so it must be handled before the cut at the first
    // colon. In "[a:b]:81" the closing bracket is at index 4, and the three characters from index
    // 1 give "a:b". Without a closing bracket the rest is taken whole.
    if (!host.empty() && host.front() == '[')
        return host.substr(1, host.find(']') == std::string::npos ? std::string::npos : host.find(']') - 1);
    return host.substr(0, host.find(':'));
}

// The pairs of a reply: lines of a key, a tab and a value, ended by CR, LF
// or CR LF; each field at most 255 bytes (cut). Reading stops at a line
// without a value, at a line of more than two fields, and at the end.
std::vector<Pair> ReadReply(const char* data, std::size_t size)
{
    // Pairs completed before the reading stops are kept, and the line that stops it is dropped. A
    // blank line also stops it, since it reads as an empty key with no tab after it.
    std::vector<Pair> pairs;
    std::size_t position = 0;
    auto readField = [&](std::string* field) {
        const std::size_t start = position;
        while (position < size && data[position] != '\t' && data[position] != '\r' && data[position] != '\n')
            ++position;
        // Only the stored text is cut; the position has already passed the whole field, so a long
        // value does not disturb the next line. The limit of 255 is what lets CopyField put the
        // length in one byte.
        field->assign(data + start, std::min<std::size_t>(position - start, 255));
    };
    while (position < size) {
        Pair pair;
        readField(&pair.first);
        if (position >= size || data[position] != '\t')
            break;  // a key without a value
        ++position;
        readField(&pair.second);
        if (position < size && data[position] == '\t')
            break;  // more than two fields
        pairs.push_back(std::move(pair));
        // Each end character is optional and taken at most once, in this order, so CR LF counts as
        // one line end and not as a line end and a blank line.
        if (position < size && data[position] == '\r')
            ++position;
        if (position < size && data[position] == '\n')
            ++position;
    }
    return pairs;
}

// Writes the length-prefixed form. The field must have at most 255 bytes and `out` room for 256;
// ReadReply's cut and the size test in BuildWebServiceAddress see to the first.
void CopyField(const std::string& field, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(field.size());
    std::memcpy(out + 1, field.data(), field.size());
}

// Compares with the same options as GetORVWebSiteInfo, so that reply keys match alike in both
// places.
bool KeyIs(const std::string& key, const char* wanted)
{
    unsigned char text[256];
    CopyField(key, text);
    return CPStrEqual(text, CPString(wanted), false, false);
}

}  // namespace

// Joins the address from the preferences with the standard values and, when `values` has a first
// entry, a key parameter. False when there are no preferences, no https address or no host, or
// when the result is too long. `address` is written only on success, but `host` may be set even
// when the answer is false.
bool ORVContainer::BuildWebServiceAddress(const unsigned char* query, const unsigned char* const* values,
                                          CPString* address, std::string* host)
{
    unsigned char base[256];
    if (!gGlobalPrefs || !gGlobalPrefs->GetWebServiceAddress(base) || !IsHttps(base))
        return false;
    std::string text(reinterpret_cast<const char*>(base + 1), base[0]);
    *host = HostOf(CPPStringToUtf8(base));
    if (host->empty())
        return false;
    // The text cannot be empty here, as IsHttps asked for more than eight characters.
    if (text.back() != '/')
        text += '/';
    unsigned char version[256];
    CPGetApplicationVersion(version);
    text += "index.php?query=" + EncodeValue(query) + "&product=" + EncodeValue(kProduct) +
            "&version=" + EncodeValue(version) + "&platform=" + EncodeValue(kPlatform) +
            "&loc=" + EncodeValue(kLocation) + "&reg=" + EncodeValue(kRegistered);
    // Only the first entry is looked at, so an array of one is enough. A null entry leaves the
    // parameter out; an empty string sends it with no value.
    if (values && values[0])
        text += "&key=" + EncodeValue(values[0]);
    // A cut address would ask something else.
    if (text.size() > 255)
        return false;
    unsigned char bytes[256];
    CopyField(text, bytes);
    *address = CPString(bytes);
    return true;
}

// On success the caller owns the reply and must dispose of it; on failure the callers leave
// without disposing. The connection and the host are tested first, so that no download is started
// when either test fails.
bool ORVContainer::FetchWebService(const CPString& address, const std::string& host, int timeoutSeconds, Handle* reply)
{
    *reply = nullptr;
    if (!CPIsConnectedToInternet() || !CPHostCanBeReached(CPString(host.c_str())))
        return false;
    return CPDownloadURL(address, reply, timeoutSeconds);
}

// Sends the query and copies the values of up to four wanted keys; the unnamed parameters are
// ignored. True as soon as one key was found, so a caller asking for several must clear its
// buffers first: those of absent keys are left as they were. Each value buffer needs 256 bytes.
bool ORVContainer::GetORVWebSiteInfo(const unsigned char* query, const unsigned char* p6, const unsigned char*,
                                     const unsigned char*, const unsigned char*, const unsigned char*, int,
                                     const unsigned char* key1, unsigned char* value1, const unsigned char* key2,
                                     unsigned char* value2, const unsigned char* key3, unsigned char* value3,
                                     const unsigned char* key4, unsigned char* value4)
{
    // Only the key queries carry a value of their own, as ^6.
    const unsigned char* values[] = {p6};
    CPString address;
    std::string host;
    Handle reply = nullptr;
    if (!BuildWebServiceAddress(query, values, &address, &host) ||
        !FetchWebService(address, host, kForcedCheckTimeoutSeconds, &reply))
        return false;
    // The pairs are copies, so the handle can be disposed of before they are used.
    const std::vector<Pair> pairs = ReadReply(*reply, static_cast<std::size_t>(CPGetHandleSize(reply)));
    CPDisposeHandle(reply);

    // A null key or a null buffer marks an unused place and is skipped below.
    const std::pair<const unsigned char*, unsigned char*> wanted[] = {
        {key1, value1}, {key2, value2}, {key3, value3}, {key4, value4}};
    bool copied = false;
    // The whole reply is gone through without stopping at a match, so when a key comes twice its
    // last value stays.
    for (const Pair& pair : pairs) {
        unsigned char key[256];
        CopyField(pair.first, key);
        for (const auto& [wantedKey, value] : wanted) {
            if (wantedKey && value && CPStrEqual(key, wantedKey, false, false)) {
                CopyField(pair.second, value);
                copied = true;
            }
        }
    }
    return copied;
}

// Answers from the cache when it is filled, otherwise asks the service for its URL value and fills
// the cache. A failure or an address that is not https leaves both `url` and the cache alone, so
// the next call asks again. A null `cache` means asking each time.
bool ORVContainer::GetScriptURL(const unsigned char* query, unsigned char* cache, unsigned char* url,
                                const unsigned char* p6, const unsigned char* p7, const unsigned char* p8,
                                const unsigned char* p9, const unsigned char* p10)
{
    if (cache && cache[0]) {
        CPStrCopy(cache, url);
        return true;
    }
    // Needs no initial value: with a single key wanted, a true answer means it was filled.
    unsigned char found[256];
    if (!GetORVWebSiteInfo(query, p6, p7, p8, p9, p10, 0, CPString("URL"), found, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) ||
        !IsHttps(found))
        return false;
    CPStrCopy(found, url);
    if (cache)
        CPStrCopy(found, cache);
    return true;
}

bool ORVContainer::GetScriptURLandPOST(const unsigned char* query, unsigned char* urlCache, unsigned char* url,
                                       unsigned char* postCache, unsigned char* post, const unsigned char* p6,
                                       const unsigned char* p7, const unsigned char* p8, const unsigned char* p9,
                                       const unsigned char* p10)
{
    // The address alone tells whether the pair is cached, because the POST text may rightly be
    // empty.
    if (urlCache && urlCache[0]) {
        CPStrCopy(urlCache, url);
        if (postCache)
            CPStrCopy(postCache, post);
        return true;
    }
    // Cleared because one key found is enough for a true answer. A reply with POST alone leaves
    // foundURL empty, which IsHttps refuses; one with URL alone gives an empty POST text.
    unsigned char foundURL[256] = {0};
    unsigned char foundPost[256] = {0};
    if (!GetORVWebSiteInfo(query, p6, p7, p8, p9, p10, 0, CPString("URL"), foundURL, CPString("POST"), foundPost,
                           nullptr, nullptr, nullptr, nullptr) ||
        !IsHttps(foundURL))
        return false;
    // Written only after the address is accepted, so a failed call changes neither the caller's
    // buffers nor the caches.
    CPStrCopy(foundURL, url);
    CPStrCopy(foundPost, post);
    if (urlCache)
        CPStrCopy(foundURL, urlCache);
    if (postCache)
        CPStrCopy(foundPost, postCache);
    return true;
}

// `cacheIndex` must be one of the ScriptCache values; it is used as an index without a test.
bool ORVContainer::GetCachedScriptURL(const char* query, int cacheIndex, unsigned char* url)
{
    return GetScriptURL(CPString(query), mScriptURLs[cacheIndex].data(), url, nullptr, nullptr, nullptr, nullptr,
                        nullptr);
}

void ORVSplitScriptAddress(const unsigned char* url, unsigned char* folder, unsigned char* name)
{
    // Positions count from 1, byte 0 being the length, so 0 or less means no slash and the whole
    // text goes to `folder`. With the slash of "ab/cd" at 3, `folder` gets "ab/" and `name` gets
    // "cd".
    const short slash = CPStrPos(url, '/', true);
    if (slash <= 0) {
        CPStrCopy(url, folder);
        CPStrClear(name);
        return;
    }
    CPStrCopy(url, folder, slash);
    CPStrCopy(url, static_cast<short>(slash + 1), name);
}

bool ORVGetScriptCacheFolder(CPFileSpec* folder)
{
    CPFileSpec caches;
    // The application's own folder is made only once the cache folder is known; `folder` is passed
    // on to no call before that.
    return CPGetCacheFolder(&caches) && CPMakeDirectory(caches, std::string_view(kORVApplicationFullName), folder);
}

bool ORVContainer::GetDevisesUpdateScriptURL(unsigned char* url)
{
    return GetCachedScriptURL("devisesUpdateScript", kDevisesUpdateScript, url);
}

bool ORVContainer::GetTitreUpdateScriptURL(unsigned char* url)
{
    return GetCachedScriptURL("titreUpdateScript", kTitreUpdateScript, url);
}

bool ORVContainer::GetTitreInfosScriptURL(unsigned char* url)
{
    return GetCachedScriptURL("titreInfosScript", kTitreInfosScript, url);
}

bool ORVContainer::GetiPhoneSoldesKEY(unsigned char* key)
{
    // Not cached: each call asks the service.
    return GetORVWebSiteInfo(CPString("iPhoneSoldesKEY"), nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                             CPString("KEY"), key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool ORVContainer::GetiPhoneSoldesFTP(unsigned char* url, unsigned char* key)
{
    // The key travels as the query's key parameter, and only when the service is asked; with a
    // filled slot the stored address is the answer.
    return GetScriptURL(CPString("iPhoneSoldesFTP"), mScriptURLs[kSoldesFTPAddress].data(), url, key, nullptr, nullptr,
                        nullptr, nullptr);
}

bool ORVContainer::GetiPhoneSoldesHTTP(unsigned char* url, unsigned char* post, unsigned char* key)
{
    return GetScriptURLandPOST(CPString("iPhoneSoldesHTTP"), mScriptURLs[kSoldesHTTPAddress].data(), url,
                               mScriptURLs[kSoldesHTTPPost].data(), post, key, nullptr, nullptr, nullptr, nullptr);
}

bool ORVContainer::GetiPhoneSoldesSENT(unsigned char* ack)
{
    return GetORVWebSiteInfo(CPString("iPhoneSoldesKEY"), nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                             CPString("ACK"), ack, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool ORVContainer::GetSupportURL(unsigned char*)
{
    return false;
}

// A forced check, one the user asked for, ignores the preference and the delay and tells why it
// failed. A scheduled one gives up silently and shows a dialog only for an update that comes with
// a message.
void ORVContainer::CheckApplicationVersion(bool forced)
{
    CPString address;
    std::string host;
    // Must come first: success here also proves that gGlobalPrefs exists, which the rest uses
    // without a test.
    if (!BuildWebServiceAddress(CPString("checkUpdates"), nullptr, &address, &host)) {
        if (forced)
            TellCheckResult(kNoUpdateService);
        return;
    }
    if (!forced) {
        if (!gGlobalPrefs->GetCheckForNewVersion())
            return;
        // With no check on record the check is due.
        if (gGlobalPrefs->HasLastNewVersionCheckDate()) {
            // A negative delay counts as 0. With 7 days, the check becomes due 604800 seconds
            // after the last one, and the comparison below lets it through only once that moment
            // has passed.
            const int days = std::clamp(gGlobalPrefs->GetNewVersionCheckDelay(), 0, kMaximumCheckDelayDays);
            const CPDate due = gGlobalPrefs->GetLastNewVersionCheckDate() + static_cast<CPDate>(days) * 86400u;
            if (CPCompareDates(CPGetDate(), due, false) <= 0)
                return;
        }
    }
    Handle reply = nullptr;
    // Leaving here skips the recording of the date at the end, so an unanswered check does not put
    // off the next one.
    if (!FetchWebService(address, host, forced ? kForcedCheckTimeoutSeconds : kScheduledCheckTimeoutSeconds, &reply)) {
        if (forced)
            TellCheckResult(kUpdateServiceSilent);
        return;
    }
    const std::vector<Pair> pairs = ReadReply(*reply, static_cast<std::size_t>(CPGetHandleSize(reply)));
    CPDisposeHandle(reply);

    bool update = false;
    unsigned char message[256] = {0};
    unsigned char web[256] = {0};
    for (const Pair& pair : pairs) {
        if (KeyIs(pair.first, "UPDATE")) {
            // Only the single letter counts, in either case: "Y" and "y" announce an update, "Yes"
            // does not.
            update = pair.second.size() == 1 && std::toupper(static_cast<unsigned char>(pair.second[0])) == 'Y';
        } else if (KeyIs(pair.first, "MESSAGE")) {
            // Copied first, since the HTML is converted in place in the length-prefixed buffer.
            CopyField(pair.second, message);
            CPHTMLToMac(message);
        } else if (KeyIs(pair.first, "WEB")) {
            CopyField(pair.second, web);
        }
    }

    // The service's own message is preferred to the standard one when there is no update.
    if (forced && !update) {
        if (message[0])
            CPAlertDialog(message);
        else
            TellCheckResult(kNoUpdate);
    } else if (update && message[0]) {
        // The download page opens only over https.
        if (CPConfirmDialog(message) && web[0] && IsHttps(web))
            CPDisplayWebBrowser(web);
    }
    // Reached after any reply that was received, forced or not and whatever it held, so a forced
    // check also restarts the delay of the scheduled ones.
    gGlobalPrefs->SetLastNewVersionCheckDate(CPGetDate());
}

void ORVContainer::DoGoHome()
{
    if (gFrontMainWindow)
        gFrontMainWindow->GoHome();
}

void ORVContainer::DoGetSupportInfos()
{
    if (gFrontMainWindow)
        gFrontMainWindow->GoAssistance();
}
