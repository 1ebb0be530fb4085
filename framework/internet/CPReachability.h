#pragma once
// Reachability of the servers the program talks to.

// Whether the host (a length-prefixed Mac Roman name or address, without
// scheme or port) can be reached, now or once a link is brought up; false
// for an empty name.
bool CPHostCanBeReached(const unsigned char* host);

// The state of the machine's connection to the Internet.
enum CPInternetConnectionStatus : unsigned char {
    kCPInternetUnreachable = 1,      // no route out
    kCPInternetNeedsConnection = 2,  // reachable once a link is brought up
    kCPInternetReachable = 3,        // reachable now
};

// The preference that names the host whose reachability stands for the
// Internet's (asked for a route only: nothing is sent to it), and its value
// when the preference holds none.
inline constexpr const char* kCPInternetProbeHostKey = "ORVInternet:ProbeHost";
inline constexpr const char* kCPDefaultInternetProbeHost = "www.wikipedia.org";

// Judged by whether the probe host can be reached. True when the state could
// be read (always here: no route reads as unreachable).
bool CPGetInternetConnectionStatus(CPInternetConnectionStatus* status);
// The state could be read and is kCPInternetReachable.
bool CPIsConnectedToInternet();
