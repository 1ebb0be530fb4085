#pragma once
// One-call downloads from the web, without sessions or pages: no form value
// and no cookie of the program's own goes with them (the transport's cookie
// jar still applies).

#include "framework/core/CPMemory.h"

#include <cstddef>
#include <functional>
#include <string>

class CPFileSpec;
struct EventRecord;

// The largest document a download keeps: 64 MiB unless set otherwise. A
// longer one fails the download (the log says so) and nothing of it is kept.
inline constexpr std::size_t kCPDefaultDownloadByteLimit = std::size_t(64) << 20;
void CPSetDownloadByteLimit(std::size_t bytes);
std::size_t CPGetDownloadByteLimit();

// Fetches the document at `url` (length-prefixed Mac Roman) with an HTTP GET
// and puts its bytes into `*content`: a null variable receives a new handle,
// an existing handle is resized; the caller owns it. True then. False, with
// `*content` untouched and the host and the reason in the log, when the
// address cannot be sent (nothing is sent then), the server cannot be
// reached, answers an error status (400 and above), does not answer within
// 60 seconds, sends more than the byte limit, or redirects somewhere
// refused. Redirects are followed on the same host only, and never from
// https down to http.
bool CPDownloadURL(const unsigned char* url, Handle* content);

// The same, except that a redirect is followed only when `allowRedirect`
// accepts its target (a UTF-8 absolute address), as the first address was.
bool CPDownloadURL(const unsigned char* url, Handle* content,
                   const std::function<bool(const std::string& target)>& allowRedirect);

// The same within `timeoutSeconds` instead of 60, redirects included: for a
// question the user did not ask, which must not hold up the program.
bool CPDownloadURL(const unsigned char* url, Handle* content, int timeoutSeconds);

// Downloads into `file`, which is created with the creator and type codes
// given, replacing an existing file only once the whole answer is written:
// a failed download, or a failed write, leaves an existing file as it was.
// False when the download failed; a failed write throws the file stream's
// exception.
bool CPDownloadURL(const unsigned char* url, CPFileSpec& file, unsigned int creator, unsigned int type);

// Posts `body` (length-prefixed, sent as it is with its "Content-Length")
// and puts the answer into `*answer` as CPDownloadURL does.
bool CPDownloadURLUsingPostMethod(const unsigned char* url, const unsigned char* body, Handle* answer);

// Progress of a download: nothing to report here; 0.
long CPURLCallbackProc(void* context, EventRecord* event);
