/*
 * Decodes a statement of ";"-separated records in two passes over one view. GetHeader scans the
 * lines for the balance, then returns to the one after the title, where GetEcriture starts and
 * gathers one movement a call. Both go through ReadLine, which refills mFields with the next line
 * and tells whether it is whole; the fields are then taken by position. GetHeader comes first, as
 * it also clears mEnded, which once set keeps GetEcriture from reading on.
 */
#include "app/banks/ORVCFONB1Stream.h"

#include <cctype>

#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr short kCFONB1Errors = 258;
constexpr short kCFONB1BadDate = 9;
constexpr short kCFONB1BadAmount = 11;
constexpr std::size_t kCFONB1Fields = 20;
constexpr std::size_t kCFONB1LabelLength = 255;
constexpr std::size_t kCFONB1EntryNumberLength = 7;

// Zero-based positions of the fields the reader takes.
constexpr std::size_t kCFONB1Code = 0;
constexpr std::size_t kCFONB1Currency = 4;
constexpr std::size_t kCFONB1Account = 7;
constexpr std::size_t kCFONB1Date = 9;
constexpr std::size_t kCFONB1Label = 12;
constexpr std::size_t kCFONB1EntryNumber = 14;
constexpr std::size_t kCFONB1Amount = 17;

constexpr char kCFONB1Title[] = "Code Enregistrement";
// In Mac Roman, because the field is converted from the Windows set before it is compared.
constexpr char kCFONB1EndTitle[] = "Fin du Relev\x8E";

std::string CFONB1FromWindows(const std::string& field)
{
    unsigned char text[256];
    CPSetPascalBytes(text, field);
    return CPPascalBytes(CPWinToMac(text));
}

std::string CFONB1Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

long long CFONB1Code(const std::string& field)
{
    const std::string text = CFONB1Trimmed(field);
    // Eighteen digits stay within a long long. A code that is empty, longer or not all digits
    // counts as 0, a kind no caller looks for, so its line is passed over; "04" gives 4.
    if (text.empty() || text.size() > 18)
        return 0;
    long long code = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        code = code * 10 + (c - '0');
    }
    return code;
}

bool CFONB1IsEndLine(const std::string& field)
{
    unsigned char text[256], end[256];
    CPSetPascalBytes(text, CFONB1FromWindows(field));
    CPSetPascalBytes(end, kCFONB1EndTitle);
    return EqualString(text, end, false, false);
}

CPDate CFONB1Date(const std::string& field)
{
    unsigned char text[256];
    CPDate date = 0;
    if (!CPStrToDate(CPSetPascalBytes(text, CFONB1FromWindows(field)), &date, false))
        throw CPException(kCFONB1Errors, kCFONB1BadDate);
    return date;
}

double CFONB1Amount(const std::string& field)
{
    // A French bank's export: "." or "," as its decimal sign, whatever the
    // machine's locale.
    double amount = 0;
    if (!CPFileStrToNum(CFONB1FromWindows(field), &amount, CPFileDecimalSign::either, kCPFileBlankGrouping))
        throw CPException(kCFONB1Errors, kCFONB1BadAmount);
    return amount;
}

std::uint32_t CFONB1Currency(const std::string& field)
{
    unsigned char text[256];
    CPSetPascalBytes(text, CFONB1FromWindows(field));
    return static_cast<unsigned int>(CPString(text));
}

}  // namespace

ORVCFONB1Stream::ORVCFONB1Stream(CPCSVStream& view) : mView(view)
{
    mView.SetSepChar(';');
    mFields.reserve(kCFONB1Fields);
}

bool ORVCFONB1Stream::IsCFONB1Stream(const CPFileSpec& file, CPCSVStream& view)
{
    try {
        view.SetSepChar(';');
        if (!CPFileNameEndsWith(file, ".csv", false))
            return false;
        view.SetMarker(0, kCPFromStart);
        unsigned char text[256];
        char terminator = 0;
        bool end = false;
        CPReadText(view, text, &terminator, &end, kCPCSVTextFormat, ';');
        view.SetMarker(0, kCPFromStart);
        // The title must match to the letter, case included, and have another field after it; a
        // file with that title alone on its line is refused.
        return terminator == ';' && CPPascalBytes(CPWinToMac(text)) == kCFONB1Title;
    } catch (...) {
        return false;
    }
}

ORVCFONB1Stream::Line ORVCFONB1Stream::ReadLine()
{
    mFields.clear();
    unsigned char text[256];
    for (std::size_t field = 1; field <= kCFONB1Fields; ++field) {
        char terminator = 0;
        bool end = false;
        CPReadText(mView, text, &terminator, &end, kCPCSVTextFormat, ';');
        mFields.push_back(CPPascalBytes(text));
        // The end line may stand alone.
        if (field == 1 && CFONB1IsEndLine(mFields.front()))
            return Line::kEnd;
        const bool another = terminator == ';';
        // Fewer fields, or a 21st; a last line without its line end is whole.
        if (field < kCFONB1Fields ? !another : another)
            return Line::kDamaged;
    }
    // Only this result promises 20 fields; after the others mFields may be shorter, so callers
    // test it before they index.
    return Line::kRead;
}

bool ORVCFONB1Stream::GetHeader(CFONB1Header* header)
{
    *header = CFONB1Header();
    mView.SetMarker(0, kCPFromStart);
    mResume = 0;
    mEnded = false;
    bool titleRead = false;
    bool hasMovement = false;
    std::string movementAccount;
    while (mView.GetRemainingLength() != 0) {
        const Line line = ReadLine();
        // A damaged line or the end line stops the scan without failing it: what was found before
        // it stands.
        if (line != Line::kRead)
            break;
        if (!titleRead) {
            titleRead = true;
            mResume = mView.GetMarker();
            continue;
        }
        const long long code = CFONB1Code(mFields[kCFONB1Code]);
        if (code == 4 && !hasMovement) {
            hasMovement = true;
            movementAccount = mFields[kCFONB1Account];
        } else if (code == 7) {
            // Both are read before the dates are compared, so a balance that would not be kept
            // still throws when its date or amount does not read.
            const CPDate date = CFONB1Date(mFields[kCFONB1Date]);
            const double balance = CFONB1Amount(mFields[kCFONB1Amount]);
            // The first balance is taken whatever its date, later ones only when strictly newer:
            // of balances dated 31 January, 28 February and 28 February again, the second is kept.
            if (!header->hasBalance || date > header->date) {
                header->hasBalance = true;
                header->accountNumber = mFields[kCFONB1Account];
                header->balance = balance;
                header->date = date;
                header->currency = CFONB1Currency(mFields[kCFONB1Currency]);
            }
        }
    }
    mView.SetMarker(static_cast<int>(mResume), kCPFromStart);
    if (!header->hasBalance && hasMovement)
        header->accountNumber = movementAccount;
    return header->hasBalance || hasMovement;
}

bool ORVCFONB1Stream::GetEcriture(CFONB1Ecriture* entry, bool* endLine)
{
    *entry = CFONB1Ecriture();
    bool held = false;
    while (!mEnded && mView.GetRemainingLength() != 0) {
        const unsigned int start = mView.GetMarker();
        const Line line = ReadLine();
        if (line == Line::kEnd) {
            mEnded = true;
            break;
        }
        if (line == Line::kDamaged) {
            // Back to the start of the damaged line: the next call meets it at once, with no
            // movement held, and returns false.
            mView.SetMarker(static_cast<int>(start), kCPFromStart);
            return held;
        }
        const long long code = CFONB1Code(mFields[kCFONB1Code]);
        if (code == 4) {
            if (held) {
                // Read again by the next call.
                mView.SetMarker(static_cast<int>(start), kCPFromStart);
                return true;
            }
            entry->label = CFONB1Trimmed(CFONB1FromWindows(mFields[kCFONB1Label]));
            // Trimmed before it is cut, so leading blanks do not use up the seven characters: "
            // 123456789" gives "1234567".
            entry->entryNumber = CFONB1Trimmed(mFields[kCFONB1EntryNumber]).substr(0, kCFONB1EntryNumberLength);
            entry->currency = CFONB1Currency(mFields[kCFONB1Currency]);
            entry->date = CFONB1Date(mFields[kCFONB1Date]);
            entry->amount = CFONB1Amount(mFields[kCFONB1Amount]);
            held = true;
        } else if (code == 5 && held) {
            // "VIREMENT" with the complement "LOYER MAI" gives "VIREMENT, LOYER MAI"; an empty
            // label takes no leading comma. A complement met before any movement is passed over.
            if (!entry->label.empty())
                entry->label += ", ";
            entry->label += CFONB1FromWindows(mFields[kCFONB1Label]);
            if (entry->label.size() > kCFONB1LabelLength)
                entry->label.resize(kCFONB1LabelLength);
        }
    }
    // A movement held when the end line is met is returned first, with endLine untouched; the next
    // call reads nothing, sets endLine and returns false. It is not cleared here, so the caller
    // sets it to false beforehand to tell the end line from a damaged line or the end of the view.
    if (!held && mEnded)
        *endLine = true;
    return held;
}
