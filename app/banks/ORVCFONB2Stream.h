#pragma once
// A reader of CFONB account statements in their fixed-width form: records
// of 120 characters in the Windows character set, each followed by a line
// end (CR, CR LF, LF, or blank lines between them; the last may have none).
// A record's first two characters give its kind: 01 old balance, 04
// movement, 05 complement of the movement before it, 07 new balance; other
// kinds are passed over. A file may hold several statements, one after the
// other. The stream is the caller's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/CPDate.h"

class CPFileSpec;
class CPStream;

struct CFONB2Header {
    std::string accountNumber;  // of the first record
    std::uint64_t unused = 0;
};

// Texts are Mac Roman, trimmed.
struct CFONB2Ecriture {
    long long code = 0;
    std::string bankCode;       // at most 5 characters
    std::string branchCode;     // at most 5
    std::string accountNumber;  // at most 11
    CPDate date = 0;
    std::string label;  // with its complements, at most 255 characters
    double amount = 0;
    std::uint32_t currency = 0;  // four-character code, a blank last
    std::string entryNumber;     // no position fills it
};

class ORVCFONB2Stream {
public:
    // A text file (type 'TEXT' or a name ending ".txt") whose first record
    // reads; lets no exception out. The stream is left at its start.
    static bool IsCFONB2Stream(const CPFileSpec& file, CPStream& stream);
    // The same with the stream's bytes, held by the caller (none: read).
    static bool IsCFONB2Stream(const CPFileSpec& file, CPStream& stream, std::string_view bytes);

    // Reads the stream's whole text, from its start.
    explicit ORVCFONB2Stream(CPStream& stream);
    // Reads `bytes`, the stream's whole text, where they stand (none: the
    // stream is read); they must last as long as the reader.
    ORVCFONB2Stream(CPStream& stream, std::string_view bytes);

    // The account number of the first record; the reading stays at the
    // start, so that a file starting with a movement keeps it.
    bool GetHeader(CFONB2Header* header);
    // The next movement (code 4) with its complements' labels appended, or
    // the next new balance (code 7, its amount the balance); with
    // `detecting` an old balance (code 1) too. False at the end, and at a
    // record not followed by a line end (a movement held before it is
    // handed out first), where the stream's position then stands. A date that does not read throws (258, 9), an amount (258,
    // 11); a record cut short by the end of the file, the stream's end
    // error. The stream's position follows the reading.
    bool GetEcriture(CFONB2Ecriture* entry, bool detecting);

    // The amount of the 14 characters, its last one the last digit and the
    // sign ("{" and "A" to "I" a credit, "}" and "J" to "R" a debit), over
    // 10 to the power of `decimals` (1 to 4; other values: whole) and
    // rounded to them; throws (258, 11) for anything else.
    static double ReadAmount(std::string_view field, int decimals);

private:
    // What may refuse a record: its kind, and the date and amount of a
    // balance or a movement.
    struct Numbers {
        long long code = 0;
        CPDate date = 0;
        double amount = 0;
        std::size_t end = 0;  // past the record and its line end
    };
    // The numbers of the record at mAt, which stays; false when no line end
    // follows it.
    bool ReadNumbers(Numbers* numbers);
    // The record at `at`, of those numbers, into `record`.
    void ReadTexts(std::size_t at, const Numbers& numbers, CFONB2Ecriture* record) const;

    CPStream& mStream;
    std::string mOwned;  // the text, when read from the stream
    std::string_view mText;
    std::size_t mAt = 0;
    // The numbers of the record read past the movement it ended, kept for
    // the next call that starts where it stands (the text does not change),
    // so that a record is read once.
    Numbers mAhead;
    std::size_t mAheadAt = std::string_view::npos;
    std::string mComplement;  // a complement's label, its room kept
};
