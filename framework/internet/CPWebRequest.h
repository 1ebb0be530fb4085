#pragma once
// What the web sessions and the downloads share of a request: the check of
// the address as written, the log of a failure and the answer's handle.

#include "framework/core/CPMemory.h"
#include "system/HttpClient.h"

#include <string>
#include <string_view>
#include <vector>

// Whether the address (Mac Roman bytes as written) may be sent at all: no
// space or control character, no byte above 126 and none of " < > \ ^ ` { | }.
bool CPIsSendableWebAddress(std::string_view address);

// Sends the request, whose url is the address as written (sendable or not):
// a failure, an address refused at once included, goes to the log with the
// host and the reason only, never a path, a query, a body or a header value.
HttpResponse CPSendWebRequest(const HttpRequest& request);

// The bytes into a handle variable: a null one receives a new handle, an
// existing handle is resized.
void CPStoreWebAnswer(const std::vector<unsigned char>& bytes, Handle* answer);
