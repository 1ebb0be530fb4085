#pragma once

// The running system and the application's identity, as the host says them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SystemVersion {
    int major = 0;
    int minor = 0;
    int patch = 0;
};

// The running kernel's name ("Linux") and release numbers (all 0 when they
// cannot be read).
std::string RunningSystemName();
SystemVersion RunningSystemVersion();
// The leading "major.minor.patch" numbers of a release text such as
// "6.1.0-18-amd64"; missing numbers are 0.
SystemVersion ParseSystemVersion(const std::string& release);

// The application's version and identifier as the program declared them at
// start-up (application version, organisation domain and name); the
// identifier is the reversed domain followed by the name ("fr.example.App"),
// or nothing when the application has no name.
std::string ApplicationVersionText();
std::optional<std::string> ApplicationIdentifier();

// Whether the application is the active one, and making it so with all its
// windows.
bool ApplicationIsActive();
void ActivateApplication();

// One line to the system log, through the installed sink; from any thread,
// one line at a time.
void WriteSystemLog(const std::string& utf8);

// Where the log lines go: the system log (syslog) unless another sink is
// installed.
class SystemLogSink {
public:
    virtual ~SystemLogSink() = default;
    virtual void Write(const std::string& utf8) = 0;
};

// Puts a sink in place of the system log (null: the system log again);
// returns the one installed before.
std::unique_ptr<SystemLogSink> InstallSystemLogSink(std::unique_ptr<SystemLogSink> sink);
