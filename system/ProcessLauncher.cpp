/*
 * Starts other programs through QProcess and picks a desktop calculator from the PATH. The free
 * functions pass their calls to the launcher held in gLauncher, so one put in by
 * InstallProcessLauncher answers for both.
 */
#include "system/ProcessLauncher.h"

#include "system/InstalledService.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace {

class SystemProcessLauncher : public ProcessLauncher {
public:
    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) override
    {
        if (program.empty())
            return false;
        QStringList list;
        for (const std::string& argument : arguments)
            list << QString::fromStdString(argument);
        return QProcess::startDetached(QString::fromStdString(program), list);
    }

    std::string DesktopCalculator() override
    {
        // The order is the preference: with both kcalc and xcalc installed, kcalc is returned. The
        // bare name goes back rather than the path found, so starting it looks it up in the PATH
        // again.
        for (const char* name : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"}) {
            if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
                return name;
        }
        return {};
    }
};

InstalledService<ProcessLauncher> gLauncher([]() -> std::unique_ptr<ProcessLauncher> {
    return std::make_unique<SystemProcessLauncher>();
});

}  // namespace

bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    return gLauncher.Get().StartDetached(program, arguments);
}

std::string DesktopCalculatorProgram()
{
    return gLauncher.Get().DesktopCalculator();
}

std::unique_ptr<ProcessLauncher> InstallProcessLauncher(std::unique_ptr<ProcessLauncher> launcher)
{
    return gLauncher.Install(std::move(launcher));
}
