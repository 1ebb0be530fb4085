#pragma once
// What this machine and this application are.

#include <cstdint>

// Modifier keys of the event being handled: command 0x0100, shift 0x0200,
// option 0x0800, control 0x1000.
unsigned short CPGetKeyModifiers();

// System versions as one comparable number: (major + 6) * 65536 +
// minor * 256 + patch.
uint32_t CPMakeSystemVersion(int major, int minor, int patch);
// The running system's (kernel) version; 0.0.0 when it cannot be read.
uint32_t CPGetSystemVersion();
// The same as "major.minor.patch".
unsigned char* CPGetSystemVersion(unsigned char* out);
// The running system's name ("Linux").
unsigned char* CPGetSystemName(unsigned char* out);

// The application's version text; empty when it has none.
unsigned char* CPGetApplicationVersion(unsigned char* out);
// The application's identifier (reverse domain form); false when it has none.
bool CPGetApplicationStringID(unsigned char* out);
bool CPApplicationIsInFront();
// Activates the application with all its windows; returns 0.
short CPBringApplicationToFront();

void CPBeep();
// Writes the text to the system log.
void CPLog(const unsigned char* text);
