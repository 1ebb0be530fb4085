#pragma once
// The variables of a document-number template: made on the stack for one
// expansion with the counter and the date of the number. The variables
// menus offer the first seven names of string list 643; "JJ" is evaluated
// but not offered.
//
//   «N»       the counter in decimal, without leading zeros
//   «NNN»     the counter on exactly 3 characters (likewise «NNNN», «NNNNN»):
//             zeros added on the left, leading digits dropped when longer
//   «AA»      the year's last two digits     «AAAA» the year
//   «MM»      the month on 2 digits          «JJ»   the day on 2 digits

#include <cstdint>

#include "framework/core/CPDate.h"
#include "framework/languages/CPVariables.h"

class ORVNoFactureVarProvider : public CPVariablesProvider {
public:
    ORVNoFactureVarProvider(std::int32_t counter, CPDate date);

    // The eight names above, compared exactly; any other name is the base's
    // (which, without a parent, knows none).
    bool EvaluateVariable(const unsigned char* name, bool ask, unsigned char* value) const override;

private:
    std::int32_t mCounter;
    CPDate mDate;
};

// The template `format` expanded with `counter` and `date`, cut to `max`
// characters (at most 255), into `out`.
unsigned char* ORVExpandNoFacture(const unsigned char* format, std::int32_t counter, CPDate date, unsigned char max,
                                  unsigned char* out);
