#pragma once
// Handing an address to the user's browser, mail program or telephone.

#include <string>

// Opens the address (length-prefixed Mac Roman) with the desktop's program
// for it. Only http and https addresses, "mailto:" and "tel:" ones are
// handed over; anything else (a file, a script, a custom scheme) answers
// false and opens nothing, as does an address holding a blank or a control
// character. True when the desktop took the address.
bool CPDisplayWebBrowser(const unsigned char* address);
// The same; the number is not used.
bool CPDisplayWebBrowser(const unsigned char* address, unsigned int);
// The same for a UTF-8 address (which may be longer than a Mac Roman text).
bool CPDisplayWebBrowser(const std::string& address);
