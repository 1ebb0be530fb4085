#pragma once

// Starting another program: by its name or path, with a list of arguments
// passed as they are (no shell reads them), detached from this process so
// that it outlives it.

#include <memory>
#include <string>
#include <vector>

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // UTF-8 program (a name looked up in the PATH, or a path) and
    // arguments; true when the program started.
    virtual bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // The calculator program the desktop offers (the first of the usual
    // ones found in the PATH); empty when there is none.
    virtual std::string DesktopCalculator() = 0;
};

bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& arguments);
std::string DesktopCalculatorProgram();

// Puts a launcher in place of the system's (null: the system's again);
// returns the one installed before.
std::unique_ptr<ProcessLauncher> InstallProcessLauncher(std::unique_ptr<ProcessLauncher> launcher);
