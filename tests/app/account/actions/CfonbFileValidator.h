/*
 * ValidCfonbFile cuts the bytes into 162-byte records, picks a rule table for each by its place in
 * the file, and tests the table's slices from left to right. The tables describe the formats as
 * data, and the loop that walks them also checks that a table covers positions 1 to 160 without a
 * gap or an overlap. Two values last from one record to the next, the first emitter field met and
 * the running sum of amounts, so the records must be taken in file order. The first breach ends
 * the check with a failure that names the place.
 */
#pragma once
// Checks a 160-character bank file against the layouts of its records,
// written field by field from the published tables: every record 160
// characters then CR LF, a header first and a total last with details
// between, the fixed codes, blanks and digits where the tables put them,
// the sequence numbers of LCR files, the same emitter field in every record
// of the transfer and direct-debit files, and a total equal to the sum of
// the details.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The kind selects the operation code and the tables. LCR has three tables of its own, while
// Virements and Prelevements share the kCfonb ones and differ in the code alone.
enum class CfonbFileKind { LCR, Virements, Prelevements };

namespace cfonb_layout {

// What a rule demands of its slice. The switch in ValidCfonbFile has no default, so a value added
// here without a case there would let any text through.
enum class Field {
    Fixed,      // the text given
    Operation,  // the file's operation code
    Blank,
    Digits,
    Sequence,  // the record's number from 1, in digits
    // Compared as raw text, so six blanks are accepted as long as every record has the same six
    // blanks.
    Emetteur,  // the same in every record of the file
    Amount,    // a detail's amount, in digits
    Total,     // in digits, the sum of the details' amounts
    // Bytes above 127, such as accented letters, pass, because the test looks for a to z and the
    // listed signs.
    Cleaned,   // no lower-case letter and none of * ( ) . , / + - : x
    Any,
};

// Both ends are included: {13, 18} is six characters. A Fixed rule must give a text exactly as
// long as its range, or no record could match it; for the other fields `fixed` is not read.
struct Rule {
    int first, last;  // positions from 1
    Field field;
    const char* fixed = nullptr;
};

using Layout = std::vector<Rule>;

// Rules stand in ascending order and each starts right after the one before. Neighbouring Any
// ranges could be merged without changing the result; they keep separate fields apart in failure
// messages.
inline const Layout kLCRHeader{
    {1, 2, Field::Fixed, "03"},  {3, 4, Field::Operation},    {5, 12, Field::Sequence}, {13, 24, Field::Blank},
    {25, 30, Field::Digits},     {31, 54, Field::Cleaned},    {55, 78, Field::Cleaned}, {79, 79, Field::Fixed, "3"},
    {80, 80, Field::Fixed, "0"}, {81, 81, Field::Fixed, "E"}, {82, 86, Field::Any},     {87, 91, Field::Any},
    {92, 102, Field::Any},       {103, 134, Field::Blank},    {135, 149, Field::Any},   {150, 160, Field::Any},
};
// The amount has twelve digits, in hundredths, so the largest bill is 9999999999.99.
inline const Layout kLCRBill{
    {1, 2, Field::Fixed, "06"}, {3, 4, Field::Operation}, {5, 12, Field::Sequence},  {13, 20, Field::Blank},
    {21, 30, Field::Any},       {31, 54, Field::Cleaned}, {55, 78, Field::Any},      {79, 79, Field::Fixed, "0"},
    {80, 81, Field::Blank},     {82, 86, Field::Any},     {87, 91, Field::Any},      {92, 102, Field::Any},
    {103, 114, Field::Amount},  {115, 118, Field::Blank}, {119, 124, Field::Digits}, {125, 130, Field::Digits},
    {131, 141, Field::Blank},   {142, 150, Field::Any},   {151, 160, Field::Any},
};
// The total lies at the same positions as a bill's amount, with the same twelve digits.
inline const Layout kLCRTotal{
    {1, 2, Field::Fixed, "08"}, {3, 4, Field::Operation}, {5, 12, Field::Sequence},
    {13, 102, Field::Blank},    {103, 114, Field::Total}, {115, 160, Field::Blank},
};

// Positions 5 to 12 are blank here, where the LCR tables number the record, and the emitter field
// follows at 13.
inline const Layout kCfonbHeader{
    {1, 2, Field::Fixed, "03"}, {3, 4, Field::Operation},    {5, 12, Field::Blank},    {13, 18, Field::Emetteur},
    {19, 25, Field::Blank},     {26, 30, Field::Digits},     {31, 54, Field::Cleaned}, {55, 61, Field::Any},
    {62, 80, Field::Blank},     {81, 81, Field::Fixed, "E"}, {82, 86, Field::Blank},   {87, 91, Field::Any},
    {92, 102, Field::Any},      {103, 149, Field::Blank},    {150, 154, Field::Any},   {155, 160, Field::Blank},
};
// Amounts take sixteen digits here, four more than in an LCR bill.
inline const Layout kCfonbDetail{
    {1, 2, Field::Fixed, "06"}, {3, 4, Field::Operation}, {5, 12, Field::Blank},     {13, 18, Field::Emetteur},
    {19, 30, Field::Any},       {31, 54, Field::Cleaned}, {55, 78, Field::Any},      {79, 86, Field::Blank},
    {87, 91, Field::Any},       {92, 102, Field::Any},    {103, 118, Field::Amount}, {119, 149, Field::Cleaned},
    {150, 154, Field::Any},     {155, 160, Field::Blank},
};
inline const Layout kCfonbTotal{
    {1, 2, Field::Fixed, "08"}, {3, 4, Field::Operation}, {5, 12, Field::Blank},    {13, 18, Field::Emetteur},
    {19, 102, Field::Blank},    {103, 118, Field::Total}, {119, 160, Field::Blank},
};

// Called before each std::stoll below, which would throw on empty or letter-led text and would
// read "12AB" as 12.
inline bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace cfonb_layout

// The records of a file, CR LF removed; empty when the file is not made
// of 162-byte lines.
inline std::vector<std::string> CfonbRecords(const std::string& bytes)
{
    std::vector<std::string> records;
    // Empty input passes this test and also gives no records, so the caller can't tell it from a
    // malformed file.
    if (bytes.size() % 162 != 0)
        return {};
    for (std::size_t at = 0; at < bytes.size(); at += 162) {
        if (bytes.compare(at + 160, 2, "\r\n") != 0)
            return {};
        records.push_back(bytes.substr(at, 160));
    }
    return records;
}

// The field of a record at positions first to last (from 1).
inline std::string CfonbField(const std::string& record, int first, int last)
{
    // Positions 13 to 18 become offset 12 and length 6. substr throws when the record ends before
    // `first`, and returns a shorter text when it ends before `last`.
    return record.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

inline ::testing::AssertionResult ValidCfonbFile(const std::string& bytes, CfonbFileKind kind)
{
    using namespace cfonb_layout;
    const bool lcr = kind == CfonbFileKind::LCR;
    const char* operation = lcr ? "60" : kind == CfonbFileKind::Virements ? "02" : "08";

    // Zero bytes pass here and are refused below for want of two records.
    if (bytes.size() % 162 != 0)
        return ::testing::AssertionFailure() << bytes.size() << " bytes: not records of 160 characters and CR LF";
    for (std::size_t at = 0; at < bytes.size(); at += 162) {
        // Comparing the last two bytes alone would miss a stray line end. An LF at offset 40 of
        // the second record is found at 202, not at the 322 expected.
        const std::size_t lineEnd = bytes.find_first_of("\r\n", at);
        if (lineEnd != at + 160 || bytes.compare(at + 160, 2, "\r\n") != 0)
            return ::testing::AssertionFailure() << "record " << at / 162 + 1 << " is not 160 characters then CR LF";
    }
    const std::vector<std::string> records = CfonbRecords(bytes);
    // A lone record would be first and last at once, and would be checked as a header with no
    // total.
    if (records.size() < 2)
        return ::testing::AssertionFailure() << "a file needs a header and a total record";

    std::string emetteur;
    // In hundredths. 64 bits hold the sum of 922 amounts of sixteen nines.
    std::int64_t sum = 0;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const std::string& record = records[index];
        const bool header = index == 0, total = index + 1 == records.size();
        const Layout& layout = lcr ? (header  ? kLCRHeader
                                      : total ? kLCRTotal
                                              : kLCRBill)
                                   : (header  ? kCfonbHeader
                                      : total ? kCfonbTotal
                                              : kCfonbDetail);
        // The position the next rule must start at.
        int next = 1;
        for (const Rule& rule : layout) {
            // Starts the message with the record, the positions and the text found; each caller
            // appends what is wrong.
            auto fail = [&]() {
                return ::testing::AssertionFailure()
                       << "record " << index + 1 << ", positions " << rule.first << "-" << rule.last << ": \""
                       << CfonbField(record, rule.first, rule.last) << "\"\n"
                       << record;
            };
            // This failure points at the table, not at the file under test.
            if (rule.first != next)
                return ::testing::AssertionFailure() << "the layout skips or repeats position " << next;
            next = rule.last + 1;
            const std::string field = CfonbField(record, rule.first, rule.last);
            switch (rule.field) {
                case Field::Fixed:
                    if (field != rule.fixed)
                        return fail() << " is not \"" << rule.fixed << "\"";
                    break;
                case Field::Operation:
                    if (field != operation)
                        return fail() << " is not the operation code " << operation;
                    break;
                case Field::Blank:
                    if (field.find_first_not_of(' ') != std::string::npos)
                        return fail() << " is not blank";
                    break;
                case Field::Digits:
                    if (!AllDigits(field))
                        return fail() << " is not digits";
                    break;
                case Field::Sequence:
                    // The header counts as 1, so the first bill must hold 00000002.
                    if (!AllDigits(field) || std::stoll(field) != static_cast<long long>(index + 1))
                        return fail() << " is not the sequence number " << index + 1;
                    break;
                case Field::Emetteur:
                    // The header comes first, so its field becomes the reference for the details
                    // and the total.
                    if (emetteur.empty())
                        emetteur = field;
                    else if (field != emetteur)
                        return fail() << " is not the emitter field of the header, \"" << emetteur << "\"";
                    break;
                case Field::Amount:
                    if (!AllDigits(field))
                        return fail() << " is not an amount in digits";
                    sum += std::stoll(field);
                    break;
                case Field::Total:
                    if (!AllDigits(field))
                        return fail() << " is not a total in digits";
                    // Complete by now, since the total is the last record: 10000, 50 and 1235 must
                    // give 11285.
                    if (std::stoll(field) != sum)
                        return fail() << " is not the sum of the details, " << sum;
                    break;
                case Field::Cleaned:
                    // strchr also matches the string's terminating zero, so a zero byte in the
                    // field is refused too.
                    for (char c : field)
                        if ((c >= 'a' && c <= 'z') || std::strchr("*().,/+-:", c) != nullptr)
                            return fail() << " holds '" << c << "' which a cleaned text leaves out";
                    break;
                case Field::Any: break;
            }
        }
        // A last rule ending at 160 leaves 161 here.
        if (next != 161)
            return ::testing::AssertionFailure() << "the layout ends at position " << next - 1;
    }
    return ::testing::AssertionSuccess();
}
