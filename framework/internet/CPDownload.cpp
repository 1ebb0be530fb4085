#include "framework/internet/CPDownload.h"

#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "system/HttpClient.h"
#include "system/MacRoman.h"

#include <cstring>
#include <string>

namespace {

std::size_t gByteLimit = kCPDefaultDownloadByteLimit;

// Only the host goes to the log: paths and queries of bank and rate pages
// may carry logins.
std::string HostOf(const std::string& url)
{
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (std::size_t at = host.rfind('@'); at != std::string::npos)
        host.erase(0, at + 1);
    return host;
}

void LogFailure(const std::string& url, const std::string& reason)
{
    std::string text = Utf8ToMacRoman("Téléchargement impossible depuis " + HostOf(url) + " : " + reason);
    unsigned char line[256];
    line[0] = static_cast<unsigned char>(text.size() > 255 ? 255 : text.size());
    std::memcpy(line + 1, text.data(), line[0]);
    CPLog(line);
}

}  // namespace

void CPSetDownloadByteLimit(std::size_t bytes)
{
    gByteLimit = bytes;
}

std::size_t CPGetDownloadByteLimit()
{
    return gByteLimit;
}

bool CPDownloadURL(const unsigned char* url, Handle* content)
{
    return CPDownloadURL(url, content, nullptr);
}

namespace {

bool Download(const unsigned char* url, Handle* content,
              const std::function<bool(const std::string& target)>& allowRedirect, int timeoutSeconds)
{
    *content = nullptr;
    if (!url || url[0] == 0 || timeoutSeconds <= 0)
        return false;
    HttpRequest request;
    request.url = MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(url + 1), url[0]));
    request.timeoutMilliseconds = timeoutSeconds * 1000;
    request.maximumBytes = gByteLimit;
    request.allowRedirect = allowRedirect;
    HttpResponse response = HttpGet(request);
    if (!response.ok) {
        LogFailure(request.url, response.error);
        return false;
    }
    if (response.body.size() > gByteLimit) {
        LogFailure(request.url, "answer larger than the limit of " + std::to_string(gByteLimit) + " bytes");
        return false;
    }
    Handle handle = CPNewHandle(static_cast<long>(response.body.size()));
    if (!response.body.empty())
        std::memcpy(*handle, response.body.data(), response.body.size());
    *content = handle;
    return true;
}

}  // namespace

bool CPDownloadURL(const unsigned char* url, Handle* content,
                   const std::function<bool(const std::string& target)>& allowRedirect)
{
    return Download(url, content, allowRedirect, kHttpDefaultTimeoutSeconds);
}

bool CPDownloadURL(const unsigned char* url, Handle* content, int timeoutSeconds)
{
    return Download(url, content, nullptr, timeoutSeconds);
}
