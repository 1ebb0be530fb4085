#pragma once
// Readers of CBSL's statements in their three layouts, all read through the
// tab/CR view. The first: tab-separated, a title line of eight fields
// ("Account#", "Date-Posted", "Effective-Date", "Amount", …), one line an
// entry of six. The second: the same kind of file in two-byte Unicode, low
// byte first (a byte-order mark allowed), titles "Account Number" …
// "Description". The third: the first layout's titles in fixed columns with
// no separator. Each entry gives its effective date, amount, cheque number
// and label; the view is the caller's.

#include <string>

#include "framework/core/CPDate.h"

class CPTabCrStream;

struct CBSL1Header {};
struct CBSL2Header {};
struct CBSL3Header {};

// One entry of any of the three layouts.
struct CBSL1Ecriture {
    CPDate date = 0;           // the effective date
    std::string label;         // at most 255 characters
    std::string chequeNumber;  // at most 7
    double amount = 0;         // signed as in the file
};
using CBSL2Ecriture = CBSL1Ecriture;
using CBSL3Ecriture = CBSL1Ecriture;

// In every layout a date that does not read throws (258, 9) and an amount
// (258, 11); the detectors let no exception out and leave the view at its
// start, and GetHeader leaves it at the first entry.
class ORVCBSL1Stream {
public:
    explicit ORVCBSL1Stream(CPTabCrStream* view);

    static bool IsCBSL1Stream(CPTabCrStream& view);

    bool GetHeader(CBSL1Header* header);
    // False at the end of the view and at a line that has not six fields.
    bool GetEcriture(CBSL1Ecriture* entry);

private:
    CPTabCrStream* mView;
};

class ORVCBSL2Stream {
public:
    explicit ORVCBSL2Stream(CPTabCrStream* view);

    static bool IsCBSL2Stream(CPTabCrStream& view);

    // The title line must have a tab after "Description".
    bool GetHeader(CBSL2Header* header);
    // False at the end of the view and at a line that has not six fields
    // and the one after its label's tab.
    bool GetEcriture(CBSL2Ecriture* entry);

private:
    CPTabCrStream* mView;
};

class ORVCBSL3Stream {
public:
    explicit ORVCBSL3Stream(CPTabCrStream* view);

    static bool IsGoodStream(CPTabCrStream& view);

    bool GetHeader(CBSL3Header* header);
    // False at the end of the view, at an empty line and at a line that
    // holds a tab.
    bool GetEcriture(CBSL3Ecriture* entry);

    // The six columns of a line (length-prefixed, Mac Roman), each trimmed:
    // the fourth starts at the 44th character in the title line and at the
    // 40th in an entry line. Always true.
    static bool GetLineItems(bool titleLine, const unsigned char* line, unsigned char* account, unsigned char* posted,
                             unsigned char* effective, unsigned char* amount, unsigned char* cheque,
                             unsigned char* description);

private:
    CPTabCrStream* mView;
};
