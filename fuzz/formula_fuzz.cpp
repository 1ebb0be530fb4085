// Formulas typed where an amount or a date is expected, and the date texts
// of selections: the input is the text (its first 255 bytes).

#include <algorithm>
#include <cstring>

#include "framework/languages/CPFormule.h"
#include "fuzz/FuzzTarget.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    unsigned char text[256];
    text[0] = static_cast<unsigned char>(std::min<std::size_t>(size, 255));
    std::memcpy(text + 1, data, text[0]);

    static CPStandardFunctions standard;
    static CPStdDateFxDateFunctions dates;
    CPFunctionsProvider* const providers[] = {nullptr, &standard, &dates};
    for (CPFunctionsProvider* provider : providers) {
        double result = 0;
        short error = 0, position = 0, length = 0;
        if (CPEvaluateFormule(text, provider, &result, &error, &position, &length))
            continue;
        FuzzCheck(error > 0 && error <= kCPFormuleBadParams, "a refused formula gives a known error");
        // A missing closing parenthesis is shown just past the end.
        FuzzCheck(position >= 0 && length >= 0 && position + length <= text[0] + 2,
                  "the faulty stretch lies within the formula");
    }
    CPEvaluateSelectionDate(text);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    for (const char* formula : {"1+2*3", "-2^2", "(12,5+7.5)/3", "1 234,56 - 34", "MAX(3;ABS(-7);2)", "100EUR",
                                "DebM()-30", "Date(14;3;2024)", "FinA(Date())", "14/03/2024", "2^-1*(4-(3))"})
        seeds.push_back(FuzzBytesOf(formula));
    return seeds;
}
