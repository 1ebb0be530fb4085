#pragma once
// The 160-character bank files: the LCR remittance (bills of exchange,
// operation code "60") and the national transfer ("02") and direct-debit
// ("08") files written when the emitter number is not a SEPA creditor
// identifier.
//
// A file is a header record ("03"), one record per payment ("06") and a
// total record ("08"); each record is exactly 160 characters in the
// Windows character set followed by CR LF. Numeric fields hold digits only.
// Amounts are whole cents of the absolute amount, rounded half away from
// zero; a payment or a running total that does not fit its field (12 digits
// in LCR files, 16 in the others) refuses the whole file.

#include <cstdint>
#include <string>

#include "app/account/actions/ORVPaymentFiles.h"

inline constexpr int kCfonbRecordLength = 160;
inline constexpr char kCfonbRecordEnd[] = "\r\n";

inline constexpr char kCfonbHeaderCode[] = "03";
inline constexpr char kCfonbDetailCode[] = "06";
inline constexpr char kCfonbTotalCode[] = "08";

inline constexpr char kCfonbLCROperation[] = "60";
inline constexpr char kCfonbVirementsOperation[] = "02";
inline constexpr char kCfonbPrelevementsOperation[] = "08";

inline constexpr int kLCRAmountDigits = 12;
inline constexpr int kCfonbAmountDigits = 16;
inline constexpr int kLCRSequenceDigits = 8;
inline constexpr int kCfonbReferenceLength = 7;  // transfer and direct-debit files
inline constexpr int kCfonbEmetteurLength = 6;

// One record being built, field after field, in the Windows character set.
// Control characters of a text become blanks: a record holds no line end.
class CfonbRecord {
public:
    // `text` as it is (a code of the format).
    CfonbRecord& Fixed(const char* text);
    CfonbRecord& Blanks(int width);
    // The text cut to its first `width` characters, blanks on the left.
    CfonbRecord& Code(const unsigned char* text, int width);
    // The text cut to its first `width` characters, blanks on the right.
    CfonbRecord& Text(const unsigned char* text, int width);
    // Cut to `width`, in capitals, without * ( ) . , / + - : and x, blanks on
    // the right. Upper-casing may lengthen the text (ß gives SS): it is cut
    // again to `width`.
    CfonbRecord& Cleaned(const unsigned char* text, int width);
    // `value` (not negative) in `width` digits, "0" on the left; the caller
    // has made sure it fits (std::logic_error otherwise).
    CfonbRecord& Number(std::int64_t value, int width);
    // The day and month in two digits each, then the last `yearDigits`
    // digits of the year.
    CfonbRecord& Date(CPDate date, int yearDigits);

    // The record with its line end; one of any other length than 160 is a
    // fault of the writer (std::logic_error).
    std::string Finish() const;

private:
    std::string mText;
};

// The largest number of `digits` digits.
std::int64_t CfonbLargest(int digits);

// The 160-character transfer (kind 1) or direct-debit (kind 2) file, the
// way GenerateVirementsFile and GeneratePrelevementsFile describe it.
bool GenerateCfonbFile(ORVCompte& compte, const CPFileSpec& file, const CPArray_T<ListDataItem>& lines,
                       const unsigned char* reference, CPDate date, ORVTeletransmissionType kind);
