/*
 * Passes questions about the running system and the application on to the system layer, and
 * returns text as length-prefixed strings in the caller's buffer.
 */
#include "framework/core/CPSystemInfo.h"

#include "framework/core/CPBridge.h"
#include "system/SystemFeedback.h"
#include "system/SystemInfo.h"

#include <string>

unsigned short CPGetKeyModifiers()
{
    return CurrentSystemFeedback().KeyModifiers();
}

uint32_t CPMakeSystemVersion(int major, int minor, int patch)
{
    // Minor and patch have eight bits each, so versions compare in order only while both stay
    // below 256: 5.4.3 gives 11 * 65536 + 4 * 256 + 3 = 721923.
    return static_cast<uint32_t>(major + 6) * 65536 + static_cast<uint32_t>(minor) * 256 + static_cast<uint32_t>(patch);
}

uint32_t CPGetSystemVersion()
{
    SystemVersion version = RunningSystemVersion();
    return CPMakeSystemVersion(version.major, version.minor, version.patch);
}

unsigned char* CPGetSystemVersion(unsigned char* out)
{
    SystemVersion version = RunningSystemVersion();
    return CPUtf8ToPString(
        std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch), out);
}

unsigned char* CPGetSystemName(unsigned char* out)
{
    return CPUtf8ToPString(RunningSystemName(), out);
}

unsigned char* CPGetApplicationVersion(unsigned char* out)
{
    return CPUtf8ToPString(ApplicationVersionText(), out);
}

bool CPGetApplicationStringID(unsigned char* out)
{
    std::optional<std::string> identifier = ApplicationIdentifier();
    // Without an identifier out is left unwritten, so the caller must test the result before
    // reading it.
    if (!identifier)
        return false;
    CPUtf8ToPString(*identifier, out);
    return true;
}

bool CPApplicationIsInFront()
{
    return ApplicationIsActive();
}

short CPBringApplicationToFront()
{
    ActivateApplication();
    return 0;
}

void CPBeep()
{
    CurrentSystemFeedback().AlertSound();
}

void CPLog(const unsigned char* text)
{
    WriteSystemLog(CPPStringToUtf8(text));
}
