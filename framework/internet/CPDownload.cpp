#include "framework/internet/CPDownload.h"

#include "framework/internet/CPHtmlWebSession.h"
#include "framework/internet/CPWebRequest.h"
#include "framework/persistence/CPFileStream.h"

#include <memory>
#include <string>

namespace {

std::size_t gByteLimit = kCPDefaultDownloadByteLimit;

bool Download(const unsigned char* url, Handle* content,
              const std::function<bool(const std::string& target)>& allowRedirect, int timeoutSeconds)
{
    if (!url || timeoutSeconds <= 0)
        return false;
    HttpRequest request;
    request.url.assign(reinterpret_cast<const char*>(url + 1), url[0]);
    request.timeoutMilliseconds = timeoutSeconds * 1000;
    request.maximumBytes = gByteLimit;
    request.allowRedirect = allowRedirect;
    const HttpResponse response = CPSendWebRequest(request);
    if (!response.ok)
        return false;
    CPStoreWebAnswer(response.body, content);
    return true;
}

struct HandleRelease {
    void operator()(Handle handle) const { CPDisposeHandle(handle); }
};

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
    return Download(url, content, nullptr, kHttpDefaultTimeoutSeconds);
}

bool CPDownloadURL(const unsigned char* url, Handle* content,
                   const std::function<bool(const std::string& target)>& allowRedirect)
{
    return Download(url, content, allowRedirect, kHttpDefaultTimeoutSeconds);
}

bool CPDownloadURL(const unsigned char* url, Handle* content, int timeoutSeconds)
{
    return Download(url, content, nullptr, timeoutSeconds);
}

bool CPDownloadURL(const unsigned char* url, CPFileSpec& file, unsigned int creator, unsigned int type)
{
    Handle bytes = nullptr;
    if (!CPDownloadURL(url, &bytes))
        return false;
    const std::unique_ptr<std::remove_pointer_t<Handle>, HandleRelease> held(bytes);
    // The stream writes a replacement beside the file and puts it in the
    // file's place only when closed after a complete write.
    CPFileStream stream(file);
    stream.Create(creator, type, true, false);
    stream.Open(kCPReadWriteAccess);
    stream.WriteData(bytes);
    stream.Close();
    return true;
}

bool CPDownloadURLUsingPostMethod(const unsigned char* url, const unsigned char* body, Handle* answer)
{
    CPHtmlWebSession session;
    return session.Post(url, body, answer);
}

long CPURLCallbackProc(void*, EventRecord*)
{
    return 0;
}
