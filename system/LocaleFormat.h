#pragma once

// The decimal and grouping separators of the user's locale.

#include <string>

struct LocaleSeparators {
    std::string decimalSeparator;   // UTF-8, e.g. ","
    std::string groupingSeparator;  // UTF-8, e.g. a no-break space
};

// The separators of the system locale, read once and kept (or those set
// for testing).
LocaleSeparators CurrentLocaleSeparators();

// Replaces the separators until ResetLocaleSeparators is called.
void SetLocaleSeparatorsForTesting(const LocaleSeparators& separators);

// Forgets any separators set for testing; the system locale holds again.
void ResetLocaleSeparators();
