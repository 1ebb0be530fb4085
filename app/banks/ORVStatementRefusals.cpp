/*
 * Words the refusals in Mac Roman and finds line numbers for them, the last line's number resting
 * on the general count.
 */
#include "app/banks/ORVStatementRefusals.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

unsigned char* ORVEmptyFileMessage(const std::string& fileName, unsigned char* out)
{
    return CPUtf8ToPString("Le fichier \u00AB " + fileName + " \u00BB est vide.", out);
}

CPException ORVCutStatementError(std::string_view where)
{
    const std::string text = "Le fichier s'arr\x90te avant la fin de son relev\x8E (" + std::string(where) + ").";
    unsigned char out[256];
    // A length-prefixed string counts its bytes in one byte, hence 255.
    return CPException(1, CPSetPascalBytes(out, std::string_view(text).substr(0, 255)));
}

unsigned long ORVLineNumberAt(std::string_view text, std::size_t offset)
{
    unsigned long number = 1;
    // In CR LF only the LF counts: offset 3 of "a\r\nb" gives 2.
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++number;
    return number;
}

unsigned long ORVLastLineNumber(std::string_view text)
{
    // Trailing blank lines are passed over; a text without anything else gives 1.
    const std::size_t last = text.find_last_not_of("\r\n");
    return last == std::string_view::npos ? 1 : ORVLineNumberAt(text, last);
}
