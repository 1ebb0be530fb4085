#include "app/banks/ORVBankFields.h"

#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr short kBankErrors = 258;
constexpr short kBankBadDate = 9;
constexpr short kBankBadAmount = 11;

}  // namespace

ORVBankField ORVReadBankField(CPFormattedStream& view)
{
    unsigned char text[256];
    ORVBankField field;
    // The view reports the end with the last field read; here the end is
    // reached by a read that finds nothing left.
    field.endOfStream = view.GetMarker() >= view.GetLength();
    view.ReadField(text, &field.endOfLine);
    field.text = CPPascalBytes(text);
    return field;
}

bool ORVBankEndsLine(CPFormattedStream& view, const ORVBankField& field)
{
    if (field.endOfLine)
        return true;
    // A last field without its line end is followed by nothing.
    return view.GetMarker() >= view.GetLength();
}

bool ORVBankFieldFits(CPFormattedStream& view, const ORVBankField& field, bool last)
{
    return !field.endOfStream && (last ? ORVBankEndsLine(view, field) : !field.endOfLine);
}

bool ORVSkipBankLine(CPFormattedStream& view)
{
    for (;;) {
        const ORVBankField field = ORVReadBankField(view);
        if (field.endOfStream)
            return false;
        if (field.endOfLine)
            return true;
    }
}

std::string ORVBankFromWindows(std::string_view text)
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPPascalBytes(CPWinToMac(pascal));
}

std::string ORVBankTrimmed(std::string_view text)
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPPascalBytes(CPStrRemoveSpaces(pascal));
}

std::string ORVBankReplaced(std::string_view text, char from, char to)
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPPascalBytes(CPStrReplaceChar(pascal, static_cast<unsigned char>(from), static_cast<unsigned char>(to)));
}

std::string ORVBankWithout(std::string_view text, char c)
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPPascalBytes(CPStrDeleteAll(pascal, static_cast<unsigned char>(c)));
}

std::string ORVBankUnquoted(std::string_view text)
{
    if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return std::string(text);
}

long ORVBankLong(std::string_view text)
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return CPStringToLong(pascal);
}

bool ORVBankEqual(std::string_view text, std::string_view other, bool sensitive)
{
    if (sensitive)
        return text == other;
    unsigned char a[256], b[256];
    CPSetPascalBytes(a, text);
    CPSetPascalBytes(b, other);
    return CPStrEqual(a, b, false, false);
}

bool ORVBankBeginsWith(std::string_view text, std::string_view prefix, bool sensitive)
{
    return text.size() >= prefix.size() && ORVBankEqual(text.substr(0, prefix.size()), prefix, sensitive);
}

CPDate ORVBankDate(std::string_view text)
{
    unsigned char pascal[256];
    CPDate date = 0;
    // An entry without its date is as damaged as one with a wrong date.
    if (ORVBankTrimmed(text).empty() || !CPStrToDate(CPSetPascalBytes(pascal, text), &date, false))
        throw CPException(kBankErrors, kBankBadDate);
    return date;
}

double ORVBankAmount(std::string_view text)
{
    if (ORVBankTrimmed(text).empty())
        return 0;
    unsigned char pascal[256];
    double amount = 0;
    if (!MacStrToNum(CPSetPascalBytes(pascal, text), &amount))
        throw CPException(kBankErrors, kBankBadAmount);
    return amount;
}

std::uint32_t ORVBankCode(std::string_view text)
{
    unsigned char pascal[256];
    CPSetPascalBytes(pascal, text);
    return static_cast<unsigned int>(CPString(pascal));
}

ORVBankSeparator::ORVBankSeparator(CPCSVStream& view, unsigned char separator)
    : mView(view), mSeparator(view.SetSepChar(separator)), mQuoting(view.SetExportGuillements(false))
{
}

ORVBankSeparator::~ORVBankSeparator()
{
    mView.SetSepChar(mSeparator);
    mView.SetExportGuillements(mQuoting);
}
