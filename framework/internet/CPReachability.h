#pragma once
// Reachability of the servers the program talks to.

// Whether the host (a length-prefixed Mac Roman name or address, without
// scheme or port) can be reached now; false for an empty name.
bool CPHostCanBeReached(const unsigned char* host);

// The state of the machine's connection to the Internet.
enum CPInternetConnectionStatus : unsigned char {
    kCPInternetUnreachable = 1,      // no route out
    kCPInternetNeedsConnection = 2,  // reachable once a link is brought up
    kCPInternetReachable = 3,        // reachable now
};

// Judged by whether a well-known public host can be reached. True when the
// state could be read (always here: no route reads as unreachable).
bool CPGetInternetConnectionStatus(CPInternetConnectionStatus* status);
// The state could be read and is kCPInternetReachable.
bool CPIsConnectedToInternet();
