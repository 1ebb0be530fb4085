#pragma once
// The criteria that the finance masks write into a selection block
// (framework/core/CPSelection.h) and read back, and the comparisons that the
// matchers apply while a block is evaluated.
//
// Each writer appends at most one criterion to `block`, in the integer,
// text and date form of `encoding`; a setting that selects everything
// writes nothing. Each reader takes the criterion just read with
// GetSelectionCriteria and moves `*position` past its parameter, skipping
// any parameter of a type it does not expect.
//
// Parameter contents written here (beyond the framework's own types):
//   4  yes/no, 1 byte             5  status or document state, 1 byte
//   6  16-bit integer             3  a whole nested block (split lines)
//   10 record identifier, 16 bits
// Texts (9) are written as the length byte and the characters; texts of a
// range lie in fixed fields (length byte, characters, then zeros).
//
// Comparison choices of the masks' range criteria:
//   1 all, 2 equal, 3 different, 4 between, 5 not between,
//   6 at least / from / begins with, 7 at most / up to / ends with.

#include <cstdint>

#include "app/records/ORVUserInterface.h"
#include "app/totals/ORVAmountTolerance.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPSelection.h"

class CPResourceSet;
struct CPDataEncoding;

// Parameter types beyond the framework's.
inline constexpr CPSelectionParamType kORVSelectionBlock = CPSelectionParamType(3);
inline constexpr CPSelectionParamType kORVSelectionBool = CPSelectionParamType(4);
inline constexpr CPSelectionParamType kORVSelectionEnum = CPSelectionParamType(5);
inline constexpr CPSelectionParamType kORVSelectionShort = CPSelectionParamType(6);
inline constexpr CPSelectionParamType kORVSelectionResID = CPSelectionParamType(10);

// Comparators as the four tests understand them.
enum : unsigned char {
    kORVCompareNone = 0,  // ranges, nested blocks: every test fails
    kORVCompareEqual = 1,
    kORVCompareGreater = 2,  // texts: sorts after
    kORVCompareGreaterOrEqual = 3,
    kORVCompareContains = 4,    // texts only
    kORVCompareBeginsWith = 5,  // numbers and dates: greater or equal
    kORVCompareEndsWith = 6,    // numbers and dates: less or equal
};

// Comparison choices.
enum : short {
    kORVChoiceAll = 1,
    kORVChoiceEqual = 2,
    kORVChoiceDifferent = 3,
    kORVChoiceBetween = 4,
    kORVChoiceNotBetween = 5,
    kORVChoiceAtLeast = 6,
    kORVChoiceAtMost = 7,
};

// Amount directions of the operation masks (expenses are held negative).
enum : short { kORVDirectionAny = 1, kORVDirectionExpenses = 2, kORVDirectionReceipts = 3 };

// Subjects this vocabulary writes or treats apart.
inline constexpr short kORVSubjectMontant = 1002;     // signed amount
inline constexpr short kORVSubjectStatus = 1005;      // operation status
inline constexpr short kORVSubjectAbsMontant = 1008;  // amount without sign
inline constexpr short kORVSubjectSousOperations = 1900;

// The separator of alternative words in a label criterion (Mac Roman ¬).
inline constexpr unsigned char kORVWordSeparator = 0xC2;

// --- Writers --------------------------------------------------------------

// The statuses kept (planned 0, committed 1, reconciled 2); the subject is
// always kORVSubjectStatus.
void AddStatusOpCriteria(Handle block, const CPDataEncoding& encoding, short subject, bool planned, bool committed,
                         bool reconciled);
// The three document states (1, 2, 3) kept.
void AddEtatFactureCriteria(Handle block, const CPDataEncoding& encoding, short subject, bool first, bool second,
                            bool third);
void AddEtatDevisFactureCriteria(Handle block, const CPDataEncoding& encoding, short subject, bool first, bool second,
                                 bool third);
// Words separated by kORVWordSeparator, each a "contains" alternative
// combined by `listOp`.
void AddStringCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                       const unsigned char* text, CPSelectionListOperator listOp);
// `lower` and `upper` point to `size` bytes each, already in the block's
// encoding.
void AddRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject, short choice,
                      CPSelectionParamType type, const void* lower, const void* upper, unsigned int size);
void AddShortRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                           short choice, short lower, short upper);
// Whole numbers as 32-bit integers of type 7; a bound outside the 32-bit
// range is refused (CPException), never cut.
void AddLongRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                          short choice, std::int64_t lower, std::int64_t upper);
// Texts in fixed fields of `size` bytes (2 to 256), cut to size - 1
// characters.
void AddStringRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                            short choice, const unsigned char* lower, const unsigned char* upper, short size);
void AddDateRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                          short choice, CPDate lower, CPDate upper);
// Two date texts: written as dates when both read as dates, otherwise both
// as 32-byte texts, evaluated as formulas whenever the block is applied.
void AddDateRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                          short choice, const unsigned char* lower, const unsigned char* upper);
void AddMontantRangeCriteria(Handle block, const CPDataEncoding& encoding, CPSelectionOperator op, short subject,
                             short choice, double lower, double upper);
// An amount setting of an operation mask, in cents.
void AddMontantAsCompCriteria(Handle block, const CPDataEncoding& encoding, short absSubject, short signedSubject,
                              short choice, short direction, double first, double second);
// Twelve flags, January first. No month kept writes an empty list, which
// selects nothing.
void AddMonthCriteria(Handle block, const CPDataEncoding& encoding, short subject, const bool months[12]);
// `ids`: a handle holding a saved CPArray_T<short>, or null.
void AddResListCriteria(Handle block, const CPDataEncoding& encoding, short subject, Handle ids);
// The same ids written as the names `set` gives them (0 as an empty text).
// Ids the set does not hold are left out; when none is left, an empty list
// is written so that a choice of deleted records selects nothing.
void AddResNameListCriteria(Handle block, const CPDataEncoding& encoding, short subject, CPResourceSet& set,
                            Handle ids);
void AddBoolCriteria(Handle block, const CPDataEncoding& encoding, short subject, bool yes, bool no);
// The criteria so far, applied to the split lines (or'ed with them).
void AddSousOpCriteria(Handle block, const CPDataEncoding& encoding, bool withSousOperations);

// --- Readers --------------------------------------------------------------

// Texts are buffers of 256 bytes unless a size is given.
void GetStringCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                       unsigned char* text, CPSelectionListOperator* listOp);
// Bounds copied raw (in the block's encoding), at most `size` bytes, when
// they have `type`.
void GetRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                      short* choice, CPSelectionParamType type, unsigned int size, void* lower, void* upper);
// The same, a text bound (type 9) going to its text output (at most
// `textSize` bytes with the length byte) with its is-text flag set.
void GetRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                      short* choice, CPSelectionParamType type, unsigned int size, short textSize, void* lower,
                      unsigned char* lowerText, bool* lowerIsText, void* upper, unsigned char* upperText,
                      bool* upperIsText);
void GetStringRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                            int* position, short* choice, short size, unsigned char* lower, unsigned char* upper);
// Dates come back as date texts (empty for no date); formulas as written.
void GetDateRangeCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                          int* position, short* choice, unsigned char* lower, unsigned char* upper);
void GetMontantCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                        int* position, short* choice, short* direction, double* first, double* second);
void GetAbsMontantCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                           int* position, short* choice, short* direction, double* first, double* second);
// A new handle (the caller's) holding a saved CPArray_T<short>, or null.
Handle GetResListCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                          int* position);
Handle GetResNameListCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria,
                              CPResourceSet& set, int* position);
void GetBoolCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                     bool* value);
void GetMonthCriteria(Handle block, const CPDataEncoding& encoding, const CPSelectionCriteria& criteria, int* position,
                      bool months[12]);

// --- Comparisons ----------------------------------------------------------
// `value` is the record's, `parameter` the criterion's.

bool ORVSelectionLongTest(std::int64_t value, std::int64_t parameter, unsigned char comparator);
// By calendar day.
bool ORVSelectionDateTest(CPDate value, CPDate parameter, unsigned char comparator);
// Length-prefixed texts.
bool ORVSelectionStringTest(const unsigned char* value, const unsigned char* parameter, unsigned char comparator);
// The parameter is first rounded to the current group's decimals; values
// within 0.0001 of it count as equal.
bool ORVSelectionNumTest(double value, double parameter, unsigned char comparator);
// The same in two steps, for a parameter tested against many values: the
// decimals parameters are rounded to (the open group's, else 2), and the
// test with a parameter already rounded to them.
// Both inline: the filters of the totals engine run them for every
// operation and split line they test.
inline unsigned short ORVSelectionNumDecimals()
{
    // Without an open group, amounts keep the usual two decimals.
    return static_cast<unsigned short>(gUserPrefs ? gUserPrefs->GetDecimals() : 2);
}
inline bool ORVSelectionRoundedNumTest(double value, double rounded, unsigned char comparator)
{
    const double d = value - rounded;
    const bool equal = -kORVAmountTolerance < d && d < kORVAmountTolerance;
    switch (comparator) {
        case kORVCompareEqual: return equal;
        case kORVCompareGreater: return d > kORVAmountTolerance;
        case kORVCompareGreaterOrEqual:
        case kORVCompareBeginsWith: return equal || d > kORVAmountTolerance;
        case kORVCompareEndsWith: return equal || d < kORVAmountTolerance;
        default: return false;
    }
}
