/*
 * Evaluates a typed formula held as a length-prefixed text and yields a double, or an error code
 * with the place in the text where it arose. The evaluator scans one nesting level into a list of
 * operands and operators, calls itself for parentheses and function arguments, then reduces the
 * list by priority. Names and units are looked up through a chain of function providers, each
 * passing what it does not know to its parent. The date provider works in day numbers, so dates
 * can be added and subtracted like other values, and a selection text is turned into a date
 * through it.
 */
#include "framework/languages/CPFormule.h"

#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kBar = '|';
// Longest name, syntax or help, in characters, that is copied into a FunctionInfos.
constexpr short kFunctionInfoLength = 31;

// ---------------------------------------------------------------------------
// Evaluation

enum FormuleOperator : unsigned char { kAdd, kSubtract, kMultiply, kDivide, kPower };

// One operand of a level and the operator written before it.
struct FormuleEntry {
    double value;
    FormuleOperator op;
    // Where the operator stands in the whole formula, so an overflow or a division by zero can be
    // reported on it; 0 when no operator was written.
    int opPosition;
};

// Keeps its no-error values until Fail is called, so the code can be read after a success as well.
struct FormuleFailure {
    short code = kCPFormuleNoError;
    int position = 0;
    int length = 0;
};

// Evaluates stretches of one formula. Positions are those of the whole
// formula (1-based), so an error inside a sub-formula or an argument is
// reported where it stands in the text the user typed.
class FormuleEvaluator {
public:
    FormuleEvaluator(const unsigned char* text, CPFunctionsProvider* provider) : mText(text), mProvider(provider) {}

    // Characters first to end - 1.
    bool Evaluate(int first, int end, double* result);

    FormuleFailure failure;

private:
    // The state of one nesting level while it is scanned.
    struct Level {
        // Operands in the order written; Reduce applies the priorities once the level has been
        // scanned to its end.
        std::vector<FormuleEntry> entries;
        FormuleOperator pending = kAdd;
        int pendingPosition = 0;
        // True at the start and after an operator. It decides whether "+" or "-" is a sign or an
        // operator, and whether an operand may begin here.
        bool expectOperand = true;
        bool negate = false;
    };

    // Always returns false so that a caller can return it directly. Callers stop at the first
    // false, so the innermost failure is not overwritten on the way out.
    bool Fail(short code, int position, int length)
    {
        failure = {code, position, length};
        return false;
    }
    // For example, "(1)(2)" is refused at position 4, where the second operand begins.
    bool StartOperand(const Level& level, int position)
    {
        // Two operands need an operator between them.
        return level.expectOperand || Fail(kCPFormuleBadCharacter, position, 1);
    }
    static void Push(Level& level, double value);
    bool ReadNumber(Level& level, int& position, int end);
    bool ReadFunctionCall(Level& level, int& position, int end);
    bool ReadSubFormule(Level& level, int& position, int end);
    bool CallFunction(const unsigned char* name, int position, int length, ParamStack& params, double* result);
    bool Reduce(std::vector<FormuleEntry>& entries, double* result);
    // The matching ")" of the "(" at `open`, or 0 when the text ends first.
    int FindClosing(int open, int end) const;

    // Byte 0 is the length, which is why positions begin at 1.
    const unsigned char* mText;
    CPFunctionsProvider* mProvider;
};

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Capital letters and currency signs ($, £, €) after a number name a unit.
bool IsUnitCharacter(unsigned char c)
{
    return c == '$' || c == 0xA3 || c == 0xDB || (c >= 'A' && c <= 'Z');
}

// An empty stretch has no entries and gives 0, so "()" and an empty formula are worth 0. Each
// reader moves position past what it consumed; on failure position no longer matters, since the
// scan ends.
bool FormuleEvaluator::Evaluate(int first, int end, double* result)
{
    Level level;
    const unsigned char decimal = CPGetDecimalChar();
    for (int position = first; position < end;) {
        const unsigned char c = mText[position];
        bool ok = true;
        if (IsDigit(c) || c == '.' || (decimal != 0 && c == decimal)) {
            ok = ReadNumber(level, position, end);
        } else if (IsLetter(c)) {
            ok = ReadFunctionCall(level, position, end);
        } else if (c == '(') {
            ok = ReadSubFormule(level, position, end);
        } else if (c == ' ') {
            ++position;
        } else if (c == ')') {
            ok = Fail(kCPFormuleParenthesisError, position, 1);
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
            // In "2--3" the first "-" is the operator and the second a sign, which gives 5. The
            // sign is applied when the operand is pushed, before any power is computed, so "-2^2"
            // is (-2)^2, or 4.
            if (level.expectOperand && (c == '+' || c == '-')) {
                // A sign of the operand to come.
                if (c == '-')
                    level.negate = !level.negate;
            } else {
                // A second operator before an operand replaces the first.
                level.pending = c == '+'   ? kAdd
                                : c == '-' ? kSubtract
                                : c == '*' ? kMultiply
                                : c == '/' ? kDivide
                                           : kPower;
                // In "2+*3" the "*" takes the place of the "+", which gives 6. A "+" or "-" does
                // not get here while an operand is expected, because it is then a sign.
                level.pendingPosition = position;
                level.expectOperand = true;
            }
            ++position;
        } else {
            ok = Fail(kCPFormuleBadCharacter, position, 1);
        }
        if (!ok)
            return false;
    }
    // A trailing operator has no operand and is ignored.
    return Reduce(level.entries, result);
}

// Stores the operand with the operator and sign gathered before it, then resets them so that
// nothing carries over to the next operand. Clearing expectOperand makes an operator compulsory
// before another operand.
void FormuleEvaluator::Push(Level& level, double value)
{
    level.entries.push_back({level.negate ? -value : value, level.pending, level.pendingPosition});
    level.pending = kAdd;
    level.pendingPosition = 0;
    level.negate = false;
    level.expectOperand = false;
}

// Reads a literal with the unit that may follow it and pushes one operand. Position is left after
// the unit.
bool FormuleEvaluator::ReadNumber(Level& level, int& position, int end)
{
    if (!StartOperand(level, position))
        return false;
    const unsigned char decimal = CPGetDecimalChar();
    const unsigned char thousands = CPGetThousandSep();
    // The literal runs over digits, decimal signs, blanks and grouping marks;
    // it is then read whole by the typed rule, or refused.
    const int start = position;
    std::string literal;
    bool point = false;
    bool decimalSeen = false;
    for (; position < end; ++position) {
        const unsigned char c = mText[position];
        // A "." counts as a point only when the locale gives it no other role. With "," as decimal
        // sign and "." as grouping mark, the "." in "1.500" is therefore a grouping mark and the
        // locale's own reading applies.
        const bool isPoint = c == '.' && c != thousands && c != decimal;
        if (!IsDigit(c) && !isPoint && c != decimal && c != ' ' &&
            (thousands == 0 || c != thousands))
            break;
        if (isPoint || (decimal != 0 && c == decimal)) {
            // The point and the locale's decimal sign share one flag, so a literal holds one of
            // them at most. The error is placed on the second sign, not on the whole literal.
            if (decimalSeen)
                return Fail(kCPFormuleBadCharacter, position, 1);
            decimalSeen = true;
        }
        point = point || isPoint;
        literal += static_cast<char>(c);
    }
    double value = 0;
    bool read = false;
    if (point) {
        // A point is a decimal sign in a formula whatever the locale.
        std::string grouping(kCPFileBlankGrouping);
        if (thousands != 0)
            grouping += static_cast<char>(thousands);
        read = literal.find(static_cast<char>(decimal)) == std::string::npos &&
               CPFileStrToNum(literal, &value, CPFileDecimalSign::point, grouping);
    } else {
        unsigned char text[256];
        // The size is tested before the copy because the reader takes a length-prefixed text in a
        // buffer of 256 bytes.
        read = literal.size() <= kCPStrMaxLength && MacStrToNum(CPSetPascalBytes(text, literal), &value);
    }
    if (!read)
        return Fail(kCPFormuleBadCharacter, start, position - start);

    // A unit is a function of one argument: 12 followed by "K" calls the function "K" with 12, and
    // its result becomes the operand. Lower-case letters end the unit, so in "12Km" the "m" would
    // begin a new operand and is refused.
    const int unit = position;
    while (position < end && IsUnitCharacter(mText[position]))
        ++position;
    if (position > unit) {
        unsigned char name[256];
        CPSetPascalBytes(name, mText + unit, position - unit);
        // The number is copied into the parameters first, so the same variable can then receive
        // the result.
        ParamStack params{1, {value}};
        if (!CallFunction(name, unit, position - unit, params, &value))
            return false;
    }
    Push(level, value);
    return true;
}

// Takes everything from the first letter up to "(" as the name, evaluates each argument as a
// formula of its own, and only then looks the name up. An error in an argument is thus reported
// before an unknown name.
bool FormuleEvaluator::ReadFunctionCall(Level& level, int& position, int end)
{
    if (!StartOperand(level, position))
        return false;
    const int nameStart = position;
    int open = nameStart;
    while (open < end && mText[open] != '(')
        ++open;
    // A name without a parenthesis is an error covering the rest of the stretch, since names stand
    // only for calls.
    if (open == end)
        return Fail(kCPFormuleCallError, nameStart, end - nameStart);
    const int nameLength = open - nameStart;

    ParamStack params{};
    int argument = open + 1;
    for (;;) {
        // The argument runs to the next ";" or ")" outside its own parentheses.
        int stop = argument;
        for (int depth = 0; stop < end; ++stop) {
            const unsigned char c = mText[stop];
            if (depth == 0 && (c == ';' || c == ')'))
                break;
            if (c == '(')
                ++depth;
            else if (c == ')')
                --depth;
        }
        // Empty arguments are skipped and not counted: "(3;;1)" passes two parameters and "()"
        // passes none.
        if (stop > argument) {
            // Tested before the write below, which would otherwise go past the end of the
            // parameter array.
            if (params.count == kCPMaxFunctionParams)
                return Fail(kCPFormuleTooManyParams, nameStart, nameLength);
            if (!Evaluate(argument, stop, &params.params[params.count]))
                return false;
            ++params.count;
        }
        // The stretch ended before the closing parenthesis, so the error is put just after its
        // last character.
        if (stop == end)
            return Fail(kCPFormuleParenthesisError, end, 1);
        // After a ";" this is the start of the next argument; after the ")" it is the first
        // character behind the call, where the caller's scan resumes.
        argument = stop + 1;
        if (mText[stop] == ')')
            break;
    }

    unsigned char name[256];
    CPSetPascalBytes(name, mText + nameStart, nameLength);
    double value = 0;
    if (!CallFunction(name, nameStart, nameLength, params, &value))
        return false;
    Push(level, value);
    position = argument;
    return true;
}

// Evaluates what lies between the matching parentheses as a level of its own, so its result enters
// the outer level as a single operand whatever operators it holds.
bool FormuleEvaluator::ReadSubFormule(Level& level, int& position, int end)
{
    if (!StartOperand(level, position))
        return false;
    const int close = FindClosing(position, end);
    if (close == 0)
        return Fail(kCPFormuleParenthesisError, end, 1);
    double value = 0;
    if (!Evaluate(position + 1, close, &value))
        return false;
    Push(level, value);
    position = close + 1;
    return true;
}

// Counts depth from the opening parenthesis: in "(1+(2))" the first ")" brings it from 2 to 1 and
// the last one to 0. Returning 0 is unambiguous because positions begin at 1.
int FormuleEvaluator::FindClosing(int open, int end) const
{
    int depth = 0;
    for (int position = open; position < end; ++position) {
        if (mText[position] == '(')
            ++depth;
        else if (mText[position] == ')' && --depth == 0)
            return position;
    }
    return 0;
}

// The provider gives two answers: its return value says whether the name is known, and ok whether
// the arguments suited. They become different error codes, both placed on the name or unit.
bool FormuleEvaluator::CallFunction(const unsigned char* name, int position, int length, ParamStack& params,
                                    double* result)
{
    bool ok = false;
    if (mProvider == nullptr || !mProvider->EvaluateFunction(name, &params, result, &ok))
        return Fail(kCPFormuleUnknownFunction, position, length);
    if (!ok)
        return Fail(kCPFormuleBadParams, position, length);
    // Catches what a function computes without refusing, such as a tax rate of -100, which makes
    // the divisor zero.
    if (!std::isfinite(*result))
        return Fail(kCPFormuleCalculationError, position, length);
    return true;
}

// Powers first, grouped from the right; then products and quotients, then
// sums and differences, both grouped from the left.
bool FormuleEvaluator::Reduce(std::vector<FormuleEntry>& entries, double* result)
{
    const std::size_t count = entries.size();
    std::vector<bool> folded(count, false);
    // Running from the last entry to the second folds "2^3^2" as 3^2 = 9, then 2^9 = 512. The
    // result goes into the left entry, which keeps its own operator for the next pass. With no
    // entries the loop does not start.
    for (std::size_t i = count; i-- > 1;) {
        if (entries[i].op != kPower)
            continue;
        const double power = std::pow(entries[i - 1].value, entries[i].value);
        // A fractional power of a negative number is not a number and is refused here, as an
        // overflow is.
        if (!std::isfinite(power))
            return Fail(kCPFormuleCalculationError, entries[i].opPosition, 1);
        entries[i - 1].value = power;
        folded[i] = true;
    }

    // The current product is held back in term until the next "+" or "-", because "*" and "/"
    // still act on it. For "10-4/2+1", sum goes 0, 10, 10, 8 while term goes 10, 4, 2, 1, and the
    // last addition gives 9.
    double sum = 0;
    double term = 0;
    bool subtractTerm = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (folded[i])
            continue;
        const FormuleEntry& entry = entries[i];
        // The first operand starts the first term whatever operator stood before it, so "*5" is
        // worth 5.
        const FormuleOperator op = i == 0 ? kAdd : entry.op;
        if (op == kMultiply) {
            term *= entry.value;
        } else if (op == kDivide) {
            if (entry.value == 0)
                return Fail(kCPFormuleCalculationError, entry.opPosition, 1);
            term /= entry.value;
        } else {
            sum = subtractTerm ? sum - term : sum + term;
            term = entry.value;
            subtractTerm = op == kSubtract;
        }
        if (!std::isfinite(term) || !std::isfinite(sum))
            return Fail(kCPFormuleCalculationError, entry.opPosition, 1);
    }
    // The last term is still waiting when the loop ends and has to be added here.
    sum = subtractTerm ? sum - term : sum + term;
    if (!std::isfinite(sum))
        return Fail(kCPFormuleCalculationError, count > 0 ? entries[count - 1].opPosition : 1, 1);
    *result = sum;
    return true;
}

// ---------------------------------------------------------------------------
// Descriptions

// Copies at most `max` characters from `from` into the length-prefixed `out`.
void CopyField(unsigned char* out, const unsigned char* from, int length, int max)
{
    CPSetPascalBytes(out, from, length < max ? length : max);
}

// Position (0-based in `chars`) of the first "|" among `length` characters,
// or `length` when there is none.
int FindBar(const unsigned char* chars, int length)
{
    // A length of 0 finds nothing and returns 0, which callers read as no bar.
    const void* bar = std::memchr(chars, kBar, static_cast<std::size_t>(length));
    return bar ? static_cast<int>(static_cast<const unsigned char*>(bar) - chars) : length;
}

// ---------------------------------------------------------------------------
// Standard functions

using StandardFunction = bool (*)(const ParamStack& params, double* result);

// Like the others in the table that check their arguments, it returns false on a wrong count and
// leaves the result unwritten.
bool AbsFunction(const ParamStack& p, double* r)
{
    if (p.count != 1)
        return false;
    *r = std::fabs(p.params[0]);
    return true;
}

bool MinFunction(const ParamStack& p, double* r)
{
    if (p.count < 1)
        return false;
    *r = p.params[0];
    for (short i = 1; i < p.count; ++i)
        *r = p.params[i] < *r ? p.params[i] : *r;
    return true;
}

bool MaxFunction(const ParamStack& p, double* r)
{
    if (p.count < 1)
        return false;
    *r = p.params[0];
    for (short i = 1; i < p.count; ++i)
        *r = p.params[i] > *r ? p.params[i] : *r;
    return true;
}

// Drops the fraction toward zero, so -2.7 gives -2 and not -3.
bool EntFunction(const ParamStack& p, double* r)
{
    if (p.count != 1)
        return false;
    *r = std::trunc(p.params[0]);
    return true;
}

// The arguments are ignored, so any number of them is accepted; the month and day functions below
// do the same.
bool YearFunction(const ParamStack&, double* r)
{
    *r = CPGetCurrentYear();
    return true;
}

bool MonthFunction(const ParamStack&, double* r)
{
    *r = CPGetCurrentMonth();
    return true;
}

bool DayFunction(const ParamStack&, double* r)
{
    *r = CPGetCurrentDayOfMonth();
    return true;
}

// The tax part and the net part of an amount that includes a rate in percent.
bool TVAFunction(const ParamStack& p, double* r)
{
    // The amount comes first, then the rate: 120 at 20 percent gives 20 / 120 * 120 = 20.
    if (p.count != 2)
        return false;
    *r = (p.params[1] / (100 + p.params[1])) * p.params[0];
    return true;
}

// The complement of the tax part: 120 at 20 percent gives 100 / 120 * 120 = 100, and the two parts
// add up to the amount.
bool HTFunction(const ParamStack& p, double* r)
{
    if (p.count != 2)
        return false;
    *r = (100 / (100 + p.params[1])) * p.params[0];
    return true;
}

// Ties a function to the string list entry that holds its name, syntax and help, so the names
// users type come from the list and not from the code.
struct StandardFx {
    short list;
    short entry;
    StandardFunction function;
};

// The order is also the numbering used by GetFunctionsInfos, where function n is row n - 1.
constexpr StandardFx standardFx[] = {
    {kCPFunctionsList, 1, AbsFunction}, {kCPFunctionsList, 2, MinFunction},  {kCPFunctionsList, 3, MaxFunction},
    {kCPFunctionsList, 4, EntFunction}, {kCPFunctionsList, 5, YearFunction}, {kCPFunctionsList, 6, MonthFunction},
    {kCPFunctionsList, 7, DayFunction}, {kCPFunctionsList, 8, TVAFunction},  {kCPFunctionsList, 9, HTFunction},
};
constexpr short kStandardCount = sizeof standardFx / sizeof standardFx[0];

// ---------------------------------------------------------------------------
// Date functions

// Day numbers count the days from 1 January 1904 to a date's day in the
// user's calendar, so a day keeps its number whatever the time zone.
CPDate DateOfDayNumber(double dayNumber)
{
    // Day 0 is 1 January 1904 and day 31 is 1 February. The upper limit keeps day + 1 within 16
    // bits, and the negated test also turns away a value that is not a number.
    const double day = std::trunc(dayNumber);
    if (!(day >= 0 && day <= 65534))
        throw CPDateOutOfRange();
    // The calendar carries a day past the month's end into the months after.
    return CPGetDate(static_cast<unsigned short>(day + 1), 1, 1904);
}

// An argument truncated toward zero to a 16-bit integer; false when it has
// no such value.
bool ShortParam(double value, int* out)
{
    // The range is tested before the conversion, because converting a double that does not fit an
    // int is undefined. A value that is not a number fails the test too.
    const double truncated = std::trunc(value);
    if (!(truncated >= -32768 && truncated <= 32767))
        return false;
    *out = static_cast<int>(truncated);
    return true;
}

// The day number of day/month/year, the month brought into 1 to 12 by
// carrying whole years (a two-digit year is read first, so month 13 of 49
// is January 2050).
double DayNumberOf(int day, int month, int year)
{
    if (year >= 0 && year < 50)
        year += 2000;
    else if (year >= 50 && year < 100)
        year += 1900;
    // Month 13 carries +1 and becomes month 1 of the next year; month 0 carries -1 and becomes
    // month 12 of the year before. Months below 1 need their own formula because integer division
    // rounds toward zero.
    const int carry = month >= 1 ? (month - 1) / 12 : -((12 - month) / 12);
    month -= carry * 12;
    year += carry;
    // Checked after the carry, which can move the year out of range. The casts below would wrap a
    // negative day or a year beyond 16 bits into a different, plausible date.
    if (day < 0 || year < 100 || year > 65535)
        throw CPDateOutOfRange();
    return CPGetDayNumber(CPGetDate(static_cast<unsigned short>(day), static_cast<unsigned short>(month),
                                    static_cast<unsigned short>(year)));
}

// The values follow the string list: entry kFirstDateEntry + value names the function, so kJour is
// entry 10 and kFinA entry 17. Reordering one without the other would run the wrong function.
enum DateFunction : short { kJour, kMois, kAn, kDate, kDebM, kFinM, kDebA, kFinA };
constexpr short kFirstDateEntry = 10;
constexpr short kDateFunctionCount = 8;

// False when the function refuses its arguments.
bool EvaluateDateFunction(DateFunction function, const ParamStack& params, double* result)
{
    const short count = params.count;
    if (function == kJour || function == kMois || function == kAn) {
        // The argument is a day number.
        if (count > 1)
            return false;
        // Without an argument the function applies to today.
        const CPDate date = count == 0 ? CPGetDate() : DateOfDayNumber(params.params[0]);
        *result = function == kJour ? CPGetDayOfMonth(date) : function == kMois ? CPGetMonth(date) : CPGetYear(date);
        return true;
    }
    // Arguments are converted before their number is checked, so the array has room for as many as
    // a call can carry.
    int values[kCPMaxFunctionParams] = {};
    for (short i = 0; i < count; ++i)
        if (!ShortParam(params.params[i], &values[i]))
            return false;
    // Missing arguments are completed from today's month and year, so a day given alone falls in
    // the current month.
    const int month = CPGetCurrentMonth();
    const int year = CPGetCurrentYear();
    switch (function) {
        case kDate:
            if (count > 3)
                return false;
            *result = count == 0 ? CPGetDayNumber(CPGetDate())
                                 : DayNumberOf(values[0], count > 1 ? values[1] : month, count > 2 ? values[2] : year);
            return true;
        case kDebM:
        case kFinM: {
            if (count > 2)
                return false;
            // The last day of a month is the day before the first of the next, which avoids
            // knowing month lengths: for month 2 of 2024, 1 March less one day is 29 February.
            // December becomes month 13, which DayNumberOf carries into January.
            const int m = (count > 0 ? values[0] : month) + (function == kFinM ? 1 : 0);
            *result = DayNumberOf(1, m, count > 1 ? values[1] : year) - (function == kFinM ? 1 : 0);
            return true;
        }
        case kDebA:
        case kFinA:
            if (count > 1)
                return false;
            *result = function == kDebA ? DayNumberOf(1, 1, count > 0 ? values[0] : year)
                                        : DayNumberOf(31, 12, count > 0 ? values[0] : year);
            return true;
        default: return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

bool CPEvaluateFormule(const unsigned char* formula, CPFunctionsProvider* provider, double* result, short* error,
                       short* errorPos, short* errorLen)
{
    static const unsigned char kEmpty[1] = {0};
    // A null formula is treated as an empty one: it succeeds with the value 0.
    if (formula == nullptr)
        formula = kEmpty;
    FormuleEvaluator evaluator(formula, provider);
    double value = 0;
    // The end is exclusive, hence one past the length byte's count.
    const bool ok = evaluator.Evaluate(1, formula[0] + 1, &value);
    // The code is written on success too, whereas the result is written only on success and the
    // position and length only on failure. Callers must not read the others.
    if (error)
        *error = evaluator.failure.code;
    if (ok) {
        *result = value;
    } else {
        if (errorPos)
            *errorPos = static_cast<short>(evaluator.failure.position);
        if (errorLen)
            *errorLen = static_cast<short>(evaluator.failure.length);
    }
    return ok;
}

// Tries the text as a date first, then as a formula giving a day number, and falls back on today
// when neither yields a date.
CPDate CPEvaluateSelectionDate(const unsigned char* text)
{
    CPDate date = CPGetDate();
    // A text recognised as a date is not tried as a formula, even when reading it fails; today is
    // returned then.
    if (CPIsValidDateStr(text)) {
        CPDate read = 0;
        if (CPStrToDate(text, &read, false))
            date = read;
        return date;
    }
    // Only the date functions are known here, since this provider has no parent; any other name
    // makes the evaluation fail and leaves today.
    CPStdDateFxDateFunctions dates;
    double value = 0;
    if (CPEvaluateFormule(text, &dates, &value, nullptr, nullptr, nullptr)) {
        try {
            // A day number outside the accepted range throws before the assignment, so today is
            // kept.
            date = DateOfDayNumber(value);
        } catch (const CPDateOutOfRange&) {
        }
    }
    return date;
}

unsigned char* CPFormuleSelectionService::DecodeString(unsigned char* text, const CPDataEncoding& from)
{
    return CPDecodeString(text, from);
}

CPDate CPFormuleSelectionService::DecodeDate(CPDate date, const CPDataEncoding& from)
{
    return CPDecodeDate(date, from);
}

CPDate CPFormuleSelectionService::EvaluateSelectionDate(const unsigned char* text)
{
    return CPEvaluateSelectionDate(text);
}

// An entry with a bar is matched on its first field alone, one without a bar on its whole text.
// The two cases also pass different comparison flags to CPStrEqual.
bool CPFunctionCompare(const unsigned char* name, const unsigned char* entry)
{
    const int bar = FindBar(entry + 1, entry[0]);
    if (bar == entry[0])
        return CPStrEqual(name, entry, true, true);
    unsigned char field[256];
    CPSetPascalBytes(field, entry + 1, bar);
    return CPStrEqual(name, field, false, false);
}

bool CPFunctionCompare(const unsigned char* name, short list, short index)
{
    unsigned char entry[256];
    return CPFunctionCompare(name, CPStrGet(list, index, entry));
}

// Splits "name|syntax|help" into its fields. A missing field takes the text of the one before it,
// so an entry without bars gives the same text three times.
void CPStrToFunctionInfo(const unsigned char* text, FunctionInfos* infos)
{
    const unsigned char* chars = text + 1;
    const int length = text[0];
    const int nameEnd = FindBar(chars, length);
    CopyField(infos->name, chars, nameEnd, kFunctionInfoLength);
    if (nameEnd == length) {
        CPStrCopy(infos->name, infos->syntax);
        CPStrCopy(infos->name, infos->help);
        return;
    }
    // The rest is cut before it is split, so a long syntax shortens the help.
    const unsigned char* rest = chars + nameEnd + 1;
    // Syntax, bar and help share these 31 characters: a syntax of 25 leaves 31 - 25 - 1 = 5 for
    // the help.
    const int restLength = std::min(length - nameEnd - 1, static_cast<int>(kFunctionInfoLength));
    const int syntaxEnd = FindBar(rest, restLength);
    CopyField(infos->syntax, rest, syntaxEnd, kFunctionInfoLength);
    if (syntaxEnd == restLength)
        CPStrCopy(infos->syntax, infos->help);
    else
        CopyField(infos->help, rest + syntaxEnd + 1, restLength - syntaxEnd - 1, kFunctionInfoLength);
}

// ---------------------------------------------------------------------------

CPFunctionsProvider::CPFunctionsProvider(CPFunctionsProvider* parent, short count)
    : mParent(parent), mCount(count), mListID(0), mFirstEntry(0), mLastEntry(0)
{
}

// Serves entries first to last of the list, both included, which is why one is added to the count.
// The other constructor leaves the list at 0, meaning that descriptions are not read from a list
// here.
CPFunctionsProvider::CPFunctionsProvider(CPFunctionsProvider* parent, short list, short first, short last)
    : mParent(parent), mCount(static_cast<short>(last - first + 1)), mListID(list), mFirstEntry(first), mLastEntry(last)
{
}

// Counts the whole chain, parents included; this is the range of n that GetFunctionsInfos can
// number.
short CPFunctionsProvider::GetNbOfFunctions() const
{
    return static_cast<short>(mCount + (mParent ? mParent->GetNbOfFunctions() : 0));
}

void CPFunctionsProvider::GetFunctionsInfos(short n, FunctionInfos* infos) const
{
    if (n >= 1 && n <= mCount && mListID != 0) {
        unsigned char entry[256];
        CPStrToFunctionInfo(CPStrGet(mListID, mFirstEntry + n - 1, entry), infos);
    } else if (n > mCount && mParent) {
        // A provider's own functions come first and the parent's follow, renumbered from 1: with 8
        // of its own, number 10 is the parent's number 2.
        mParent->GetFunctionsInfos(static_cast<short>(n - mCount), infos);
    } else {
        // A number outside the chain, or one of a provider without a list, gives three empty
        // texts.
        infos->name[0] = infos->syntax[0] = infos->help[0] = 0;
    }
}

// Knows no function itself and asks the parent. At the end of the chain it returns false, which
// the evaluator reports as an unknown function; ok is not written then.
bool CPFunctionsProvider::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    return mParent != nullptr && mParent->EvaluateFunction(name, params, result, ok);
}

CPStandardFunctions::CPStandardFunctions() : CPFunctionsProvider(nullptr, kStandardCount) {}

// Descriptions are found through the table rather than a run of entries, because this provider is
// built without a list. Other numbers go to the base class, which has no parent to ask here and
// empties the texts.
void CPStandardFunctions::GetFunctionsInfos(short n, FunctionInfos* infos) const
{
    if (n >= 1 && n <= kStandardCount) {
        unsigned char entry[256];
        CPStrToFunctionInfo(CPStrGet(standardFx[n - 1].list, standardFx[n - 1].entry, entry), infos);
    } else {
        CPFunctionsProvider::GetFunctionsInfos(n, infos);
    }
}

// The first row whose name matches settles the call. Returning true with ok false means the name
// is known but its arguments were refused, so no parent is tried.
bool CPStandardFunctions::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    for (const StandardFx& row : standardFx) {
        if (CPFunctionCompare(name, row.list, row.entry)) {
            *ok = row.function(*params, result);
            return true;
        }
    }
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}

CPStdDateFxDateFunctions::CPStdDateFxDateFunctions()
    : CPFunctionsProvider(nullptr, kCPFunctionsList, kFirstDateEntry, kFirstDateEntry + kDateFunctionCount - 1)
{
}

// The loop index is both the offset into the string list and the DateFunction value. Names found
// in neither way go to the base class.
bool CPStdDateFxDateFunctions::EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok)
{
    for (short function = 0; function < kDateFunctionCount; ++function) {
        if (CPFunctionCompare(name, kCPFunctionsList, static_cast<short>(kFirstDateEntry + function))) {
            // The exception is stopped here so that an impossible date becomes a parameter error
            // placed on the function's name instead of leaving the evaluator.
            try {
                *ok = EvaluateDateFunction(static_cast<DateFunction>(function), *params, result);
            } catch (const CPDateOutOfRange&) {
                // A day that a date cannot hold: the arguments do not suit.
                *ok = false;
            }
            return true;
        }
    }
    return CPFunctionsProvider::EvaluateFunction(name, params, result, ok);
}
