#pragma once
// Write faults for crash-point tests: makes the file streams behave as if
// the process died at a chosen write. Once armed, the writes (WriteData and
// SetLength) to the chosen file, or to every file when none is chosen, are
// counted from 1; the chosen one is either stopped (nothing of it reaches
// the file) or torn (only the first half of its bytes does; a length change
// is never torn, only stopped). That write then throws CPSimulatedCrash, and
// so does every later write to a counted file until the faults are disarmed:
// a dead process writes nothing more. Reads are never affected.
//
// Production code never arms it; with nothing armed the streams only pay
// for one test of a flag.

#include <cstddef>
#include <filesystem>

// Thrown by a stream at the fault and after it. Deliberately not a
// CPException: no handler of the program's errors may take it for one.
struct CPSimulatedCrash {
    int write = 0;  // the number of the write that failed first
};

enum class CPStreamFault { Stop, Tear };

class CPStreamFaults {
public:
    // Arms the fault at the `write`-th counted write (from 1; 0 counts
    // without failing). An empty `file` counts the writes to every file.
    static void Arm(int write, CPStreamFault fault, const std::filesystem::path& file = {});
    static void Disarm();
    // Counted writes since Arm.
    static int Writes();
    // Whether the fault has fired.
    static bool Crashed();

    // For the file streams: how many of `count` bytes may reach `file`, and
    // whether the write must then fail (`crash`).
    static std::size_t BeforeWrite(const std::filesystem::path& file, std::size_t count, bool* crash);
    // Throws when a length change of `file` must not happen.
    static void BeforeLengthChange(const std::filesystem::path& file);
    [[noreturn]] static void Crash();
};

// Arms the faults for a scope and disarms them when it ends.
class CPStreamFaultsScope {
public:
    CPStreamFaultsScope(int write, CPStreamFault fault, const std::filesystem::path& file = {})
    {
        CPStreamFaults::Arm(write, fault, file);
    }
    ~CPStreamFaultsScope() { CPStreamFaults::Disarm(); }
    CPStreamFaultsScope(const CPStreamFaultsScope&) = delete;
    CPStreamFaultsScope& operator=(const CPStreamFaultsScope&) = delete;
};
