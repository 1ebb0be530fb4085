/*
 * Carries text between the panes' UTF-8 literals, Mac Roman fields and length-prefixed record
 * strings, and the clipboard's Unicode text; the functions share no state.
 */
#include "app/account/settings/ORVComptePrefsSupport.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPTextControls.h"
#include "system/Clipboard.h"

#include <vector>

namespace {

// Where other programs look for text.
constexpr const char* kComptePrefsPlainText = "text/plain";

}  // namespace

CPString ORVComptePrefsText(const char* utf8)
{
    unsigned char text[256] = {0};
    CPUtf8ToPString(utf8, text);
    return CPString(text);
}

void ORVComptePrefsGetField(CPTextField& text, unsigned char* field, short length)
{
    // Reads the whole entry, up to 255 characters, into a local buffer first, so that only the cut
    // copy reaches the shorter record field.
    unsigned char typed[256] = {0};
    text.GetText(typed, 255);
    CPStrCopy(typed, field, length);
}

void ORVComptePrefsPutText(const std::string& macRoman)
{
    // The pane's texts are Mac Roman; the clipboard is shared with programs
    // that read Unicode.
    std::string utf8;
    // A length-prefixed string holds at most 255 characters, hence the slices: 600 characters
    // convert as 255, 255 and 90. Mac Roman uses one byte per character, so no cut splits one. An
    // empty text skips the loop and puts empty data on the clipboard.
    for (std::size_t at = 0; at < macRoman.size(); at += 255) {
        const std::string part = macRoman.substr(at, 255);
        unsigned char text[256] = {0};
        text[0] = static_cast<unsigned char>(part.size());
        part.copy(reinterpret_cast<char*>(text + 1), part.size());
        utf8 += CPPStringToUtf8(text);
    }
    GeneralClipboard().Put(kComptePrefsPlainText, std::vector<unsigned char>(utf8.begin(), utf8.end()));
}
