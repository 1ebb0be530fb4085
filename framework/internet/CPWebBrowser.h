#pragma once
// Handing a web address to the user's browser.

// Opens the address (length-prefixed Mac Roman) in the user's browser. Only
// http and https addresses are handed over; anything else (a file, a
// script, a custom scheme) answers false and opens nothing. True when the
// desktop took the address.
bool CPDisplayWebBrowser(const unsigned char* address);
// The same; the number is not used.
bool CPDisplayWebBrowser(const unsigned char* address, unsigned int);
