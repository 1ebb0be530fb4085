/*
 * Cuts a note's text into short pieces with its control characters spelled out, and writes those
 * pieces as a list of an exchange file. The two steps are separate because the list states its
 * number of pieces before the first one, so all the cutting must be done by then.
 */
#include "app/account/document/ORVXMDNotes.h"

#include <cstring>

namespace {

// Pieces of a note stop growing at this many characters (escapes counted).
constexpr std::size_t kNotePieceLength = 200;

// Does not check room: `out` must hold the text's length plus one byte. The four-letter names used
// below take 5 of their 8 bytes.
void NoteName(const char* text, unsigned char* out)
{
    const std::size_t n = std::strlen(text);
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text, n);
}

}  // namespace

std::vector<std::string> ORVXMDNotePieces(const char* data, long size)
{
    std::vector<std::string> pieces;
    std::string piece;
    for (long i = 0; i < size; ++i) {
        const char c = data[i];
        if (c == '\r')
            piece += "<CR>";
        else if (c == '\n')
            piece += "<LF>";
        else if (c == '\t')
            piece += "<TAB>";
        else
            piece += c;
        // Tested after a whole character or escape is added, so an escape is never split between
        // pieces. The longest piece comes from 199 characters followed by a tab: 199 + 5 = 204.
        if (piece.size() >= kNotePieceLength) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    // A text that ends exactly on a closed piece leaves nothing here, so no empty piece is added.
    if (!piece.empty())
        pieces.push_back(piece);
    return pieces;
}

std::vector<std::string> ORVXMDNotePieces(Handle text)
{
    if (!text)
        return {};
    return ORVXMDNotePieces(*text, CPGetHandleSize(text));
}

void ORVXMDExportNote(CPStream& stream, short* depth, const std::vector<std::string>& pieces, CPPlatform platform)
{
    unsigned char note[8], line[8];
    NoteName("NOTE", note);
    NoteName("TEXT", line);
    CPXMD_ExportList(stream, depth, note, static_cast<unsigned int>(pieces.size()), platform);
    for (const std::string& piece : pieces) {
        unsigned char text[256];
        // One length byte can count no more than 255, so a longer piece would be cut; those made
        // above stay below that.
        const std::size_t n = piece.size() < 255 ? piece.size() : 255;
        text[0] = static_cast<unsigned char>(n);
        std::memcpy(text + 1, piece.data(), n);
        CPXMD_ExportValue(stream, *depth, line, text, platform);
    }
    CPXMD_ExportUnList(stream, depth, note, platform);
}
