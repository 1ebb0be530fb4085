#pragma once
// Downloading a document from the web into memory.

#include "framework/core/CPMemory.h"

#include <cstddef>
#include <functional>
#include <string>

// The largest document a download keeps: 64 MiB unless set otherwise. A
// longer one fails the download (the log says so) and nothing of it is kept.
inline constexpr std::size_t kCPDefaultDownloadByteLimit = std::size_t(64) << 20;
void CPSetDownloadByteLimit(std::size_t bytes);
std::size_t CPGetDownloadByteLimit();

// Fetches the document at `url` (length-prefixed Mac Roman) with an HTTP GET
// and gives its bytes in a new handle that the caller owns; true then. False,
// with *content null and the reason in the log, when the address is not http
// or https, the server cannot be reached, answers an error status (400 and
// above), does not answer within 60 seconds, sends more than the byte limit,
// or redirects somewhere refused. Redirects are followed on the same host
// only, and never from https down to http.
bool CPDownloadURL(const unsigned char* url, Handle* content);

// The same, except that a redirect is followed only when `allowRedirect`
// accepts its target (a UTF-8 absolute address), as the first address was.
bool CPDownloadURL(const unsigned char* url, Handle* content,
                   const std::function<bool(const std::string& target)>& allowRedirect);

// The same within `timeoutSeconds` instead of 60, redirects included: for a
// question the user did not ask, which must not hold up the program.
bool CPDownloadURL(const unsigned char* url, Handle* content, int timeoutSeconds);
