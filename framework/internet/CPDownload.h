#pragma once
// Downloading a document from the web into memory.

#include "framework/core/CPMemory.h"

// Fetches the document at `url` (length-prefixed Mac Roman) with an HTTP GET
// and gives its bytes in a new handle that the caller owns; true then. False,
// with *content null, when the address is not http or https, the server
// cannot be reached, answers an error status (400 and above) or does not
// answer within 60 seconds.
bool CPDownloadURL(const unsigned char* url, Handle* content);
