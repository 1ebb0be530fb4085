// The numbers of the group's business documents and the voucher numbers of
// purchase operations.

#include "app/group/document/ORVDocumentNumbering.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVNoFactureVarProvider.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

// As many characters as a voucher or document number holds.
constexpr unsigned char kNoPieceLength = 12;

// The preference blocks of the invoicing and purchase settings.
constexpr short kFacturesPrefsID = 1027;
constexpr short kAchatsPrefsID = 1059;

// One purchase sequence as read from the settings: its counter (a copy,
// the record being packed) and its template.
struct Sequence {
    std::int32_t next;
    unsigned char pattern[sizeof(FormatNoFacture)];
};

// The three sequences in order, each template read within its field
// whatever its stored length says.
void ReadSequences(const ORVUserAchatsPrefs& prefs, Sequence (&sequences)[3])
{
    const struct {
        std::int32_t next;
        const unsigned char* format;
    } fields[] = {{prefs.next1, prefs.format1}, {prefs.next2, prefs.format2}, {prefs.next3, prefs.format3}};
    for (int n = 0; n < 3; ++n) {
        const unsigned char* format = fields[n].format;
        const unsigned char length = std::min<unsigned char>(format[0], sizeof(FormatNoFacture) - 1);
        sequences[n].next = fields[n].next;
        sequences[n].pattern[0] = length;
        std::memcpy(sequences[n].pattern + 1, format + 1, length);
    }
}

// Sets the counter of sequence `n` (0 to 2).
void SetSequenceNext(ORVUserAchatsPrefs& prefs, int n, std::int32_t next)
{
    switch (n) {
        case 0: prefs.next1 = next; break;
        case 1: prefs.next2 = next; break;
        default: prefs.next3 = next; break;
    }
}

// A counter that cannot move on is refused rather than wrapped to a number
// already given.
void CheckCounterCanMoveOn(std::int32_t counter)
{
    if (counter < std::numeric_limits<std::int32_t>::max())
        return;
    unsigned char message[256];
    throw CPException(CPUtf8ToPString(
        "Le compteur de cette numérotation a atteint sa plus grande valeur : modifiez-le dans les réglages.",
        message));
}

}  // namespace

ORVDocumentNumbering::ORVDocumentNumbering(ORVUserFacturesPrefs& factures, ORVUserAchatsPrefs& achats,
                                           WriteBlock write, Announce announce)
    : mFactures(factures), mAchats(achats), mWrite(std::move(write)), mAnnounce(std::move(announce))
{
}

unsigned char* ORVDocumentNumbering::NextDocumentNumber(unsigned char kind, long* counter, CPDate date,
                                                        unsigned char* number, bool take)
{
    ORVUserFacturesPrefs prefs = mFactures;
    // The fields are read and written by name: the record is packed.
    std::int32_t current = 0;
    const unsigned char* stored = nullptr;
    switch (kind) {
        case kEtatDevis: current = prefs.nextNoDevis, stored = prefs.formatNoDevis; break;
        case kEtatBonLivraison: current = prefs.nextNoBL, stored = prefs.formatNoBL; break;
        default: current = prefs.nextNoFacture, stored = prefs.formatNoFacture; break;
    }
    // The template is read within its field whatever its stored length says.
    unsigned char pattern[sizeof(FormatNoFacture)];
    pattern[0] = std::min<unsigned char>(stored[0], sizeof(FormatNoFacture) - 1);
    std::memcpy(pattern + 1, stored + 1, pattern[0]);
    if (take) {
        CheckCounterCanMoveOn(current);
        switch (kind) {
            case kEtatDevis: prefs.nextNoDevis = current + 1; break;
            case kEtatBonLivraison: prefs.nextNoBL = current + 1; break;
            default: prefs.nextNoFacture = current + 1; break;
        }
        mWrite(kFacturesPrefsID, &prefs);
        mFactures = prefs;
        mAnnounce(kORVUserFacturesPrefsChanged, &prefs);
    }
    if (counter)
        *counter = current;
    return ORVExpandNoFacture(pattern, current, date, kNoPieceLength, number);
}

bool ORVDocumentNumbering::GetNextNoPiece(const unsigned char* text, CPDate date, unsigned char* result) const
{
    if (text[0] == 0)
        return false;
    ORVUserAchatsPrefs prefs = mAchats;
    Sequence sequences[3];
    ReadSequences(prefs, sequences);
    for (const Sequence& sequence : sequences) {
        if (sequence.pattern[0] == 0 || !CPStrBeginsWith(sequence.pattern, text, false))
            continue;
        ORVExpandNoFacture(sequence.pattern, sequence.next, date, kNoPieceLength, result);
        return true;
    }
    return false;
}

bool ORVDocumentNumbering::ValidateNextNoPiece(const unsigned char* noPiece, CPDate date)
{
    if (noPiece[0] == 0)
        return false;
    ORVUserAchatsPrefs prefs = mAchats;
    Sequence sequences[3];
    ReadSequences(prefs, sequences);
    const unsigned char first[2] = {1, noPiece[1]};
    for (int n = 0; n < 3; ++n) {
        const Sequence& sequence = sequences[n];
        if (sequence.pattern[0] == 0 || !CPStrBeginsWith(sequence.pattern, first, false))
            continue;
        // Compared with the number as proposed: a template that expands
        // beyond a voucher's 12 characters still validates its own numbers.
        unsigned char current[256];
        ORVExpandNoFacture(sequence.pattern, sequence.next, date, kNoPieceLength, current);
        if (!CPStrEqual(noPiece, current, false))
            return false;
        CheckCounterCanMoveOn(sequence.next);
        SetSequenceNext(prefs, n, sequence.next + 1);
        mWrite(kAchatsPrefsID, &prefs);
        mAchats = prefs;
        mAnnounce(kORVUserAchatsPrefsChanged, &prefs);
        return true;
    }
    return false;
}
