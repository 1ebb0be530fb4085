/*
 * Answers questions about the kernel and the application's identity, and passes log lines to a
 * sink. The kernel's name and release come from uname, the identity from what the program declared
 * to Qt. WriteSystemLog sends each line, under one lock, to the sink held by gLogSink: syslog, or
 * one installed in its place.
 */
#include "system/SystemInfo.h"

#include "system/InstalledService.h"

#include <QCoreApplication>
#include <QStringList>

#include <sys/utsname.h>
#include <syslog.h>

#include <algorithm>
#include <cctype>
#include <mutex>

std::string RunningSystemName()
{
    utsname names{};
    if (uname(&names) != 0 || names.sysname[0] == 0)
        return "Linux";
    return names.sysname;
}

SystemVersion ParseSystemVersion(const std::string& release)
{
    int numbers[3] = {0, 0, 0};
    size_t at = 0;
    for (int& number : numbers) {
        if (at >= release.size() || !std::isdigit(static_cast<unsigned char>(release[at])))
            break;
        // The bound keeps the number within an int: "1234567" stops at 123456, and since a digit
        // follows instead of a dot, parsing ends there. "6.1.0-18-amd64" gives 6, 1, 0.
        while (at < release.size() && std::isdigit(static_cast<unsigned char>(release[at])) && number < 100000)
            number = number * 10 + (release[at++] - '0');
        if (at >= release.size() || release[at] != '.')
            break;
        ++at;
    }
    return {numbers[0], numbers[1], numbers[2]};
}

SystemVersion RunningSystemVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return {};
    return ParseSystemVersion(names.release);
}

std::string ApplicationVersionText()
{
    return QCoreApplication::applicationVersion().toStdString();
}

std::optional<std::string> ApplicationIdentifier()
{
    // Without an application object Qt would not know the program's name.
    if (QCoreApplication::instance() == nullptr || QCoreApplication::applicationName().isEmpty())
        return std::nullopt;
    // Domain "example.fr" and name "App" give "fr.example.App". Empty parts are skipped, so
    // without a domain the result is the name alone, with no leading dot.
    QStringList parts = QCoreApplication::organizationDomain().split('.', Qt::SkipEmptyParts);
    std::reverse(parts.begin(), parts.end());
    parts.append(QCoreApplication::applicationName());
    return parts.join('.').toStdString();
}

namespace {

class SyslogSink : public SystemLogSink {
public:
    void Write(const std::string& utf8) override
    {
        // The text is data, never a format.
        syslog(LOG_NOTICE, "%s", utf8.c_str());
    }
};

InstalledService<SystemLogSink> gLogSink([]() -> std::unique_ptr<SystemLogSink> {
    return std::make_unique<SyslogSink>();
});

}  // namespace

namespace {

// Lines may come from the workers' threads as well: one at a time.
std::mutex gLogLock;

}  // namespace

void WriteSystemLog(const std::string& utf8)
{
    // The lock is taken before Get, so obtaining the sink is covered as well as the write.
    const std::lock_guard<std::mutex> lock(gLogLock);
    gLogSink.Get().Write(utf8);
}

std::unique_ptr<SystemLogSink> InstallSystemLogSink(std::unique_ptr<SystemLogSink> sink)
{
    return gLogSink.Install(std::move(sink));
}
