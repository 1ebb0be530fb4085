#pragma once
// Reading the accountant's text files line by line. A line ends at CR, LF
// or CR LF, or at the end of the file; every read stays within the bytes
// the stream holds. A line that breaks its layout is refused with a
// CPException naming its line number and the fault, so that the user knows
// where the file is damaged and nothing of it is taken in part.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPDate.h"

class CPStream;

class CPComptaLineReader {
public:
    // Reads from the stream's position; the stream is not owned.
    explicit CPComptaLineReader(CPStream& stream);

    // The next line without its line end; false at the end of the stream.
    bool ReadLine(std::string& line);
    // The same, empty lines passed over.
    bool ReadFilledLine(std::string& line);

    // The 1-based number of the line last read, counted from the start of
    // the stream.
    unsigned int LineNumber() const;
    // Raises the fault of the line last read: "Ligne <n> : <what>" (`what`
    // in UTF-8).
    [[noreturn]] void Fail(std::string_view what) const;

private:
    CPStream& mStream;
    unsigned int mLineStart = 0;
};

// The fields of a line separated by `separator`.
std::vector<std::string> CPComptaSplit(std::string_view line, char separator);
// The text without its leading and trailing spaces.
std::string_view CPComptaTrim(std::string_view text);
// The text without its trailing spaces.
std::string_view CPComptaTrimEnd(std::string_view text);

// A day/month/year date written whole: one or two digits for the day and
// the month, two or four for the year (a two-digit year below 50 is in the
// 2000s), spaces around it allowed. False for any other text and for a day
// the calendar does not have; nothing is ever taken from today.
bool CPComptaReadDate(std::string_view text, CPDate* date);
// Whether every character is a digit (and there is at least one).
bool CPComptaAllDigits(std::string_view text);
