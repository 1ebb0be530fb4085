// The voucher numbers of purchase operations, from the group's three
// purchase sequences.

#include <algorithm>
#include <cstring>

#include "app/group/document/ORVNoFactureVarProvider.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"

namespace {

// As many characters as a voucher number holds.
constexpr unsigned char kNoPieceLength = 12;

struct Sequence {
    std::int32_t* next;
    unsigned char pattern[sizeof(FormatNoFacture)];
};

// The three sequences in order, each template read within its field
// whatever its stored length says.
void ReadSequences(ORVUserAchatsPrefs& prefs, Sequence (&sequences)[3])
{
    const struct {
        std::int32_t* next;
        const FormatNoFacture* format;
    } fields[] = {{&prefs.next1, &prefs.format1}, {&prefs.next2, &prefs.format2}, {&prefs.next3, &prefs.format3}};
    for (int n = 0; n < 3; ++n) {
        const unsigned char* format = *fields[n].format;
        const unsigned char length = std::min<unsigned char>(format[0], sizeof(FormatNoFacture) - 1);
        sequences[n].next = fields[n].next;
        sequences[n].pattern[0] = length;
        std::memcpy(sequences[n].pattern + 1, format + 1, length);
    }
}

}  // namespace

bool ORVUserPreferences::GetNextNoPiece(const unsigned char* text, CPDate date, unsigned char* result) const
{
    if (text[0] == 0)
        return false;
    ORVUserAchatsPrefs prefs;
    GetPrefs(&prefs);
    Sequence sequences[3];
    ReadSequences(prefs, sequences);
    for (const Sequence& sequence : sequences) {
        if (sequence.pattern[0] == 0 || !CPStrBeginsWith(sequence.pattern, text, false))
            continue;
        ORVExpandNoFacture(sequence.pattern, *sequence.next, date, kNoPieceLength, result);
        return true;
    }
    return false;
}

bool ORVUserPreferences::ValidateNextNoPiece(const unsigned char* noPiece, CPDate date)
{
    if (noPiece[0] == 0)
        return false;
    ORVUserAchatsPrefs prefs;
    GetPrefs(&prefs);
    Sequence sequences[3];
    ReadSequences(prefs, sequences);
    const unsigned char first[2] = {1, noPiece[1]};
    for (const Sequence& sequence : sequences) {
        if (sequence.pattern[0] == 0 || !CPStrBeginsWith(sequence.pattern, first, false))
            continue;
        // Compared with the number as proposed: a template that expands
        // beyond a voucher's 12 characters still validates its own numbers.
        unsigned char current[256];
        ORVExpandNoFacture(sequence.pattern, *sequence.next, date, kNoPieceLength, current);
        if (!CPStrEqual(noPiece, current, false))
            return false;
        ++*sequence.next;
        SetPrefs(prefs);
        return true;
    }
    return false;
}
