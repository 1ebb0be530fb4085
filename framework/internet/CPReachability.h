#pragma once
// Reachability of the servers the program talks to.

// Whether the host (a length-prefixed Mac Roman name or address, without
// scheme or port) can be reached now; false for an empty name.
bool CPHostCanBeReached(const unsigned char* host);
