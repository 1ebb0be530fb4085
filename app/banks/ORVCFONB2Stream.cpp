#include "app/banks/ORVCFONB2Stream.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/banks/ORVBankFields.h"
#include "app/banks/ORVStatementRefusals.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr short kCFONB2Errors = 258;
constexpr short kCFONB2BadDate = 9;
constexpr short kCFONB2BadAmount = 11;
constexpr std::size_t kCFONB2RecordLength = 120;
constexpr std::size_t kCFONB2LabelLength = 255;

// Zero-based offsets and widths of the fields a record gives.
struct CFONB2Zone {
    std::size_t at, width;
};
constexpr CFONB2Zone kCFONB2Code{0, 2};
constexpr CFONB2Zone kCFONB2Bank{2, 5};
constexpr CFONB2Zone kCFONB2Branch{11, 5};
constexpr CFONB2Zone kCFONB2Currency{16, 3};
constexpr CFONB2Zone kCFONB2Decimals{19, 1};
constexpr CFONB2Zone kCFONB2Account{21, 11};
constexpr CFONB2Zone kCFONB2Date{34, 6};
constexpr CFONB2Zone kCFONB2Label{48, 31};
constexpr CFONB2Zone kCFONB2Amount{90, 14};

// A zone converted from the Windows character set, trimmed, into `out`,
// whose room serves again.
void CFONB2Text(std::string_view record, CFONB2Zone zone, std::string& out)
{
    // A plain zone is its own Mac Roman: trimmed where it stands.
    if (const std::string_view bytes = ORVBankFieldText(record.substr(zone.at, zone.width));
        ORVBankPlainWindowsText(bytes)) {
        out.assign(ORVBankTrimmedView(bytes));
        return;
    }
    unsigned char text[256];
    CPSetPascalBytes(text, record.substr(zone.at, zone.width));
    CPWinToMac(text);
    const std::string_view converted(reinterpret_cast<const char*>(text + 1), text[0]);
    const std::size_t first = converted.find_first_not_of(' ');
    if (first == std::string_view::npos)
        out.clear();
    else
        out.assign(converted.substr(first, converted.find_last_not_of(' ') - first + 1));
}

// The number of the digits of the zone; -1 when one is none.
int CFONB2Digits(std::string_view record, CFONB2Zone zone)
{
    int value = 0;
    for (char c : record.substr(zone.at, zone.width)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

int CFONB2DaysInMonth(int month, int year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Day, month and year of two digits each.
CPDate CFONB2Date(std::string_view record)
{
    const int day = CFONB2Digits(record, {kCFONB2Date.at, 2});
    const int month = CFONB2Digits(record, {kCFONB2Date.at + 2, 2});
    int year = CFONB2Digits(record, {kCFONB2Date.at + 4, 2});
    if (day < 1 || month < 1 || month > 12 || year < 0)
        throw CPException(kCFONB2Errors, kCFONB2BadDate);
    year += year < 50 ? 2000 : 1900;
    if (day > CFONB2DaysInMonth(month, year))
        throw CPException(kCFONB2Errors, kCFONB2BadDate);
    // A day of the years the calendar holds whole is the same noon, and the
    // load's memory of days saves working it out again; a later year keeps
    // the calendar's own refusal.
    if (year < 2040)
        return ORVBankDayDate(day, month, year);
    return CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                     static_cast<unsigned short>(year));
}

bool CFONB2IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

double ORVCFONB2Stream::ReadAmount(std::string_view field, int decimals)
{
    if (field.empty())
        throw CPException(kCFONB2Errors, kCFONB2BadAmount);
    // Thirteen digits and a sign digit, the usual field, read as the whole
    // number they are (exact in a double); anything else as it always was.
    if (field.size() <= 15) {
        const char sign = field.back();
        int lastDigit = -1;
        bool negative = false;
        if (sign == '{' || sign == '}')
            lastDigit = 0, negative = sign == '}';
        else if (sign >= 'A' && sign <= 'I')
            lastDigit = 1 + (sign - 'A');
        else if (sign >= 'J' && sign <= 'R')
            lastDigit = 1 + (sign - 'J'), negative = true;
        std::uint64_t units = 0;
        bool digitsOnly = lastDigit >= 0;
        for (std::size_t n = 0; digitsOnly && n + 1 < field.size(); ++n) {
            const char c = field[n];
            digitsOnly = c >= '0' && c <= '9';
            units = units * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (digitsOnly) {
            double value = static_cast<double>(units * 10 + static_cast<std::uint64_t>(lastDigit));
            if (negative)
                value = -value;
            static const double scales[] = {1, 10, 100, 1000, 10000};
            if (decimals < 1 || decimals > 4)
                return value;
            return CPArrondi(value / scales[decimals], static_cast<unsigned short>(decimals));
        }
    }
    std::string digits(field);
    const char last = digits.back();
    bool debit = false;
    if (last == '{') {
        digits.back() = '0';
    } else if (last == '}') {
        digits.back() = '0';
        debit = true;
    } else if (last >= 'A' && last <= 'I') {
        digits.back() = static_cast<char>('1' + (last - 'A'));
    } else if (last >= 'J' && last <= 'R') {
        digits.back() = static_cast<char>('1' + (last - 'J'));
        debit = true;
    } else {
        throw CPException(kCFONB2Errors, kCFONB2BadAmount);
    }
    unsigned char text[256];
    CPSetPascalBytes(text, digits);
    CPWinToMac(text);
    // Digits only: the decimals are implied by the record.
    double value = 0;
    if (!CPFileStrToNum(text, &value, CPFileDecimalSign::point))
        throw CPException(kCFONB2Errors, kCFONB2BadAmount);
    if (debit)
        value = -value;
    static const double scales[] = {1, 10, 100, 1000, 10000};
    if (decimals < 1 || decimals > 4)
        return value;
    return CPArrondi(value / scales[decimals], static_cast<unsigned short>(decimals));
}

bool ORVCFONB2Stream::IsCFONB2Stream(const CPFileSpec& file, CPStream& stream)
{
    return IsCFONB2Stream(file, stream, {});
}

bool ORVCFONB2Stream::IsCFONB2Stream(const CPFileSpec& file, CPStream& stream, std::string_view bytes)
{
    try {
        CPFileStream named(file);
        if (!named.IsTextFile())
            return false;
        ORVCFONB2Stream reader(stream, bytes);
        CFONB2Ecriture scratch;
        const bool found = reader.GetEcriture(&scratch, true);
        stream.SetMarker(0, kCPFromStart);
        return found;
    } catch (...) {
        stream.SetMarker(0, kCPFromStart);
        return false;
    }
}

ORVCFONB2Stream::ORVCFONB2Stream(CPStream& stream) : mStream(stream), mOwned(ORVBankStreamBytes(stream)), mText(mOwned)
{
}

ORVCFONB2Stream::ORVCFONB2Stream(CPStream& stream, std::string_view bytes) : mStream(stream), mText(bytes)
{
    if (bytes.empty()) {
        mOwned = ORVBankStreamBytes(stream);
        mText = mOwned;
    }
}

bool ORVCFONB2Stream::GetHeader(CFONB2Header* header)
{
    mAt = 0;
    mAheadAt = std::string_view::npos;
    CFONB2Ecriture first;
    const bool found = GetEcriture(&first, true);
    mAt = 0;
    mAheadAt = std::string_view::npos;
    mStream.SetMarker(0, kCPFromStart);
    if (found)
        header->accountNumber = first.accountNumber;
    return found;
}

bool ORVCFONB2Stream::ReadNumbers(Numbers* numbers)
{
    // A record cut by the file's end: the file ends before its statement.
    if (mAt + kCFONB2RecordLength > mText.size())
        throw ORVCutStatementError("ligne " + std::to_string(ORVLineNumberAt(mText, mAt)) + " : " +
                                   std::to_string(mText.size() - mAt) + " caract\x8Fres au lieu de " +
                                   std::to_string(kCFONB2RecordLength));
    const std::string_view bytes(mText.data() + mAt, kCFONB2RecordLength);
    const std::size_t end = mAt + kCFONB2RecordLength;
    if (end < mText.size() && !CFONB2IsLineEnd(mText[end]))
        return false;
    *numbers = Numbers();
    numbers->code = CFONB2Digits(bytes, kCFONB2Code);
    // Only the balances and movements carry a date and an amount.
    if (numbers->code == 1 || numbers->code == 4 || numbers->code == 7) {
        numbers->date = CFONB2Date(bytes);
        numbers->amount =
            ReadAmount(bytes.substr(kCFONB2Amount.at, kCFONB2Amount.width), CFONB2Digits(bytes, kCFONB2Decimals));
    }
    numbers->end = end < mText.size() ? end + 1 : end;
    return true;
}

void ORVCFONB2Stream::ReadTexts(std::size_t at, const Numbers& numbers, CFONB2Ecriture* record) const
{
    // Every field of the record is set anew; its texts keep their room.
    const std::string_view bytes(mText.data() + at, kCFONB2RecordLength);
    record->code = numbers.code;
    record->date = numbers.date;
    record->amount = numbers.amount;
    CFONB2Text(bytes, kCFONB2Bank, record->bankCode);
    CFONB2Text(bytes, kCFONB2Branch, record->branchCode);
    const std::string_view currency = bytes.substr(kCFONB2Currency.at, kCFONB2Currency.width);
    record->currency =
        ORVBankPlainWindowsText(currency) ? ORVBankCode(currency) : ORVBankCode(ORVBankFromWindows(currency));
    CFONB2Text(bytes, kCFONB2Account, record->accountNumber);
    CFONB2Text(bytes, kCFONB2Label, record->label);
    record->entryNumber.clear();
}

bool ORVCFONB2Stream::GetEcriture(CFONB2Ecriture* entry, bool detecting)
{
    bool held = false;
    bool found = false;
    for (;;) {
        while (mAt < mText.size() && CFONB2IsLineEnd(mText[mAt]))
            ++mAt;
        // Blank lines after the last record end the file (a record most
        // often starts right here).
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        if ((mAt >= mText.size() || blank(mText[mAt])) &&
            mText.find_first_not_of(" \t\r\n", mAt) == std::string::npos) {
            mAt = mText.size();
            break;
        }
        const std::size_t start = mAt;
        // What may refuse a record is read first; its texts only once it is
        // taken, into the entry itself.
        Numbers numbers;
        if (mAheadAt == start) {
            numbers = mAhead;
            mAheadAt = std::string_view::npos;
        } else if (!ReadNumbers(&numbers)) {
            // A movement held is handed out first, so that the next call
            // stops right at this record.
            break;
        }
        if (held && (numbers.code == 4 || numbers.code == 7)) {
            // The next call starts with it.
            mAhead = numbers;
            mAheadAt = start;
            break;
        }
        mAt = numbers.end;
        if (numbers.code == 4) {
            ReadTexts(start, numbers, entry);
            held = found = true;
        } else if (numbers.code == 7 || (detecting && numbers.code == 1)) {
            ReadTexts(start, numbers, entry);
            found = true;
            break;
        } else if (numbers.code == 5 && held) {
            const std::string_view bytes(mText.data() + start, kCFONB2RecordLength);
            CFONB2Text(bytes, kCFONB2Label, mComplement);
            if (!mComplement.empty()) {
                if (!entry->label.empty())
                    entry->label += ", ";
                entry->label += mComplement;
                if (entry->label.size() > kCFONB2LabelLength)
                    entry->label.resize(kCFONB2LabelLength);
            }
        }
    }
    mStream.SetMarker(static_cast<int>(mAt), kCPFromStart);
    return found;
}
