/*
 * Expands a document-number template by replacing its variables with a counter and parts of a
 * date. ORVExpandNoFacture copies the template, builds a provider on the stack and lets
 * CPEvaluateString ask it for each variable. The provider looks the name up in a table, picks the
 * number and fits it to the width given there. Strings carry their length in the first byte, so
 * 255 characters is the ceiling throughout.
 */
#include "app/group/document/ORVNoFactureVarProvider.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kNumberVariablesList = 643;
// One less than the table below holds: entry 8 can be evaluated without being offered in the
// menus.
constexpr short kOfferedVariables = 7;

// What each entry of list 643 gives: its width (0: as it comes) and which
// value it reads.
enum class Source { kCounter, kYear, kMonth, kDay };
struct NumberVariable {
    short entry;
    Source source;
    std::size_t width;
};
constexpr NumberVariable kVariables[] = {
    {1, Source::kCounter, 0}, {2, Source::kCounter, 3}, {3, Source::kCounter, 4}, {4, Source::kCounter, 5},
    {5, Source::kYear, 2},    {6, Source::kYear, 0},    {7, Source::kMonth, 2},   {8, Source::kDay, 2},
};

// Zeros on the left while shorter than `width`, the leading characters
// dropped while longer.
std::string FitToWidth(std::string digits, std::size_t width)
{
    // With width 3, "7" becomes "007", and "12345" becomes "345" because substr starts at 5 - 3 =
    // 2. A year of 2024 at width 2 gives "24". Width 0 must leave first, otherwise the substr
    // would return an empty string.
    if (width == 0)
        return digits;
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits.substr(digits.size() - width);
}

}  // namespace

ORVNoFactureVarProvider::ORVNoFactureVarProvider(std::int32_t counter, CPDate date)
    : CPVariablesProvider(nullptr, kNumberVariablesList, 1, kOfferedVariables), mCounter(counter), mDate(date)
{
}

bool ORVNoFactureVarProvider::EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const
{
    for (const NumberVariable& variable : kVariables) {
        if (!CPVarCompare(name, kNumberVariablesList, variable.entry))
            continue;
        long number = 0;
        switch (variable.source) {
            case Source::kCounter: number = mCounter; break;
            case Source::kYear: number = CPGetYear(mDate); break;
            case Source::kMonth: number = CPGetMonth(mDate); break;
            case Source::kDay: number = CPGetDayOfMonth(mDate); break;
        }
        const std::string text = FitToWidth(std::to_string(number), variable.width);
        // The length byte is set first because it also serves as the byte count of the copy; the
        // limit keeps it from wrapping.
        value[0] = static_cast<unsigned char>(std::min<std::size_t>(text.size(), 255));
        std::memcpy(value + 1, text.data(), value[0]);
        return true;
    }
    // Names outside the table must still reach the base class, which decides whether they are
    // known.
    return CPVariablesProvider::EvaluateVariable(name, ask, value);
}

unsigned char* ORVExpandNoFacture(const unsigned char* format, std::int32_t counter, CPDate date, unsigned char max,
                                  unsigned char* out)
{
    // The evaluation rewrites its text in place, so it works on a copy and the const template
    // stays intact.
    unsigned char text[256];
    CPStrCopy(format, text);
    const ORVNoFactureVarProvider provider(counter, date);
    CPEvaluateString(text, false, provider, kCPVariableOpen, kCPVariableClose);
    // The cut comes after the expansion, so max limits the finished number and not the template.
    // "F2024-007" with a max of 6 becomes "F2024-". The caller's buffer needs max + 1 bytes,
    // counting the length byte.
    out[0] = std::min(text[0], max);
    std::memcpy(out + 1, text + 1, out[0]);
    return out;
}
