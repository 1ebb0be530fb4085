#pragma once
// A reader of CFONB account statements in their CSV form: a file whose
// name ends with ".csv", fields separated by ";" in the Windows character
// set, a title line whose first title is "Code Enregistrement", then one
// line of 20 fields a record (field 1 its kind: 4 movement, 5 complement
// of the movement before it, 7 new balance; others are passed over). A line
// whose first field is "Fin du Relevé" (case and accents aside) ends the
// statement. The view is the caller's.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/CPDate.h"

class CPCSVStream;
class CPFileSpec;

// Texts are Mac Roman.
struct CFONB1Header {
    std::string accountNumber;  // at most 255 characters
    double balance = 0;
    CPDate date = 0;  // of the balance
    std::uint32_t currency = 0;
    bool hasBalance = false;  // the statement has a new-balance line
};

struct CFONB1Ecriture {
    CPDate date = 0;
    std::string label;  // with its complements, at most 255 characters
    double amount = 0;
    std::uint32_t currency = 0;
    std::string entryNumber;  // at most 7 characters
};

class ORVCFONB1Stream {
public:
    // Sets ";" as the view's separator.
    explicit ORVCFONB1Stream(CPCSVStream& view);

    // Lets no exception out; the view is left at its start.
    static bool IsCFONB1Stream(const CPFileSpec& file, CPCSVStream& view);

    // Scans the statement for its latest new balance (the first of its
    // date) and that line's account number; a statement without one takes
    // the account number of its first movement. The reading then stands
    // after the title line. False when the statement has neither. A date
    // that does not read throws (258, 9), an amount (258, 11). The scan
    // stops at a damaged line (not 20 fields), which GetEcriture meets.
    bool GetHeader(CFONB1Header* header);
    // The next movement with its complements' labels appended. False at the
    // end of the view, at the end line (`endLine` is set) and at a damaged
    // line (a movement held before it is handed out first), where the
    // view's position then stands.
    bool GetEcriture(CFONB1Ecriture* entry, bool* endLine);

private:
    enum class Line { kRead, kDamaged, kEnd };
    Line ReadLine();

    CPCSVStream& mView;
    std::vector<std::string> mFields;
    unsigned int mResume = 0;  // after the title line
    bool mEnded = false;       // the end line was met
};
