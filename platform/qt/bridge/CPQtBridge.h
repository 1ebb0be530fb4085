#pragma once
// Conversions between the framework's values and the platform's, in one
// place: texts (length-prefixed Mac Roman), four-character codes, file
// references, colours, font numbers, the dark-mode question and one member
// of a zip archive. This header is plain C++ for app/ and the start-up code;
// the forms that take or give Qt types are in CPQtBridgeQt.h.
//
// Texts crossing into the framework are cut at 254 bytes, and a character
// that Mac Roman lacks becomes "?" (the text is never emptied). UTF-8 texts
// are cut on a character boundary. File paths are kept whole.
//
// Main thread only: the font registry and the dark-mode answer are
// process-wide and not locked.

#include "framework/drawing/CPDrawingTypes.h"
#include "system/Visibility.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CPFileSpec;

// The longest text a bridge conversion writes, in bytes.
inline constexpr std::size_t kCPQtBridgeTextBytes = 254;

// Texts ---------------------------------------------------------------------

// A UTF-8 text as a length-prefixed Mac Roman string in the 256-byte `out`;
// answers `out`.
ORV_EXPORTED unsigned char* CPQtUtf8ToPString(std::string_view utf8, unsigned char* out);
// The same as a zero-ended Mac Roman string in the 255-byte `out`.
char* CPQtUtf8ToMacRomanCString(std::string_view utf8, char* out);
// A zero-ended UTF-8 string in the 255-byte `out`, cut before the character
// that would pass 254 bytes.
char* CPQtUtf8ToUtf8CString(std::string_view utf8, char* out);
// The four characters of a type or creator code, most significant byte
// first, read as Mac Roman.
std::string CPQtFourCharCodeToUtf8(std::uint32_t code);

// Files and data ------------------------------------------------------------

// The whole UTF-8 path of a reference, and the reference of a path.
std::string CPQtFileSpecToPath(const CPFileSpec& spec);
CPFileSpec CPQtPathToFileSpec(std::string_view utf8Path);
// The folder's path with the length-prefixed Mac Roman name appended as one
// component; nothing when the folder has no path.
ORV_EXPORTED std::optional<std::string> CPQtFolderPathWithName(const CPFileSpec& folder, const unsigned char* name);
// Copies at most `max` bytes of the data to `destination`; answers how many.
std::size_t CPQtCopyData(const std::vector<unsigned char>& data, void* destination, std::size_t max);

// The bytes of the member of that exact name in the zip archive, read in
// this process. Nothing when the archive cannot be read or has no such
// member; `error`, when given, then says why.
std::optional<std::vector<unsigned char>> CPQtExtractFileFromZip(const CPFileSpec& archive, std::string_view member,
                                                                 std::string* error = nullptr);

// Colours -------------------------------------------------------------------

struct CPQtColorComponents {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};
// Each 16-bit component divided by 65536 (so 65535 gives 0.9999847).
CPQtColorComponents CPQtColorComponentsOf(const RGBColor& color, double alpha = 1.0);

// Fonts ---------------------------------------------------------------------
// Font 0 is the user's font ("System"), 3 "Geneva" and 5 "Arial"; every
// other installed family has the number computed from its name. The
// registry is filled from the installed families on first need.

// The number computed from a family name (the fixed three give theirs). The
// name is hashed in its Mac Roman form.
unsigned short CPQtFontIDWithName(std::string_view utf8Name);
// Fills the registry from the installed families, in the font database's
// order; a family whose number is taken takes it over, with a log line.
void CPQtPreloadFonts();
// Registers one family under the number (the later one wins, logged).
void CPQtPreloadFontWithID(unsigned short id, std::string_view utf8Name);
// The family of a number; empty when none has it.
std::string CPQtFontName(unsigned short id);
// The number registered for a family; 0 when none.
unsigned short CPQtFontID(std::string_view utf8Name);

// Dark mode -----------------------------------------------------------------

// The preference (a boolean or a non-zero integer in the application's
// preferences domain) that keeps the light appearance whatever the desktop.
inline constexpr char kCPQtForceLightAppearanceKey[] = "ForceLightAppearance";

// Whether the interface is dark: the application palette's window colour
// is dark, unless the preference above forces light. Computed once, then
// kept until CPQtUpdateDarkMode.
bool CPQtIsDarkMode();
void CPQtUpdateDarkMode();
