#pragma once
// Reading and rewriting the downloaded-data file (ORVInternetDataFormat.h)
// over its bytes. Neither touches the file: the reconciliation module reads
// the bytes, hands them here and writes the new content back whole.
//
// A record that does not have the form of its tag (too few or too many
// fields, a date or an amount that does not read, no line end after the
// last record) is neither read nor changed: reading skips it, rewriting
// copies it as it is, like a record of an unknown tag.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/account/reconciliation/ORVInternetDataFormat.h"
#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/account/reconciliation/ORVInternetLines.h"
#include "framework/core/CPDate.h"

struct ORVInternetDataReading {
    ORVInternetLines lines;  // in the order of the file
    bool hasSolde = false;   // the last balance record's
    CPDate soldeDate = 0;
    double solde = 0;
    // The bytes end right after a record's line end (not empty, no record
    // cut short): the lines waiting to be dropped may go.
    bool complete = false;
    // Told by a reading given the decimals of the amounts: a rewrite of the
    // bytes with these decimals and the lines as read gives the same bytes
    // (every line end a CR, no balance record, no line deleted, each line's
    // record as a rewrite writes it).
    bool asRewritten = false;
};

// `now` decides which marked card lines are old enough to be deleted.
ORVInternetDataReading ORVReadInternetData(std::string_view bytes, CPDate now);
// The same, telling whether the bytes are their own rewrite with `decimals`.
ORVInternetDataReading ORVReadInternetData(std::string_view bytes, CPDate now, short decimals);
// The records of `bytes`, which stand at byte `start` of the file right
// after the bytes `reading` was read from, read on into it: the same lines
// and balance a read of the whole gives.
void ORVReadMoreInternetData(std::string_view bytes, std::size_t start, CPDate now, ORVInternetDataReading& reading);

// A record's date and amount fields as a reading reads them.
bool ORVReadInternetDate(std::string_view field, CPDate* date);
bool ORVReadInternetAmount(std::string_view field, double* amount);
// An amount's field as a record writes it, MacNumToStr's text at `decimals`
// without groups, into `text` (a Pascal string), and in `read` what
// ORVReadInternetAmount gives of that text: false when it does not read.
bool ORVWriteInternetAmount(double amount, short decimals, unsigned char* text, double* read);
// The same with the decimal sign MacGetSystemDecimalChar gives, looked up
// once by a caller that writes many amounts.
bool ORVWriteInternetAmount(double amount, short decimals, unsigned char decimalChar, unsigned char* text,
                            double* read);
// The line a reading makes of a record of a line's kind ("OPER", or "ECCB"
// when `card`) whose date and amount read, added to `lines`: the marks of
// its label and number taken off into its flags (a marked card line older
// than its lifetime at `now` deleted), and for a statement line without a
// reference the piece number found in its labels.
void ORVAddInternetLine(std::int32_t id, bool card, CPDate date, double amount, std::string_view label,
                        std::string_view number, std::string_view detail, CPDate now, ORVInternetLines& lines);

// Where the last record of `bytes` starts when no line end closes it (a
// reading skips it, and reads it once more bytes end it); the size of
// `bytes` when they end with a line end or are empty.
std::size_t ORVInternetDataTailStart(std::string_view bytes);

// Whether a line read at `now` is a marked card line old enough to go.
inline bool ORVInternetLineIsOld(std::uint32_t kind, bool marked, CPDate date, CPDate now)
{
    return kind == kORVInternetCardKind && marked && now > date && now - date > ORVInternetDataFormat::kMarkedLifetime;
}
inline bool ORVInternetLineIsOld(const ORVInternetDataItem& line, CPDate now)
{
    return ORVInternetLineIsOld(line.kind, line.marked, line.date, now);
}

// The line of a record's id as held in memory, or null.
using ORVInternetLineLookup = std::function<const ORVInternetDataItem*(std::int32_t id)>;

// Where the records of lines kept by a rewrite started, and where they
// start in the new content, in the order of the file.
using ORVInternetRecordMoves = std::vector<std::pair<std::int32_t, std::int32_t>>;

// The new content: balance records dropped, deleted lines dropped, the
// others with their flags' markers and, when found, the amount held in
// memory written with `decimals`; every other record as it was (line ends
// as CR).
// With `read`, the same pass reads the bytes as they stand, as
// ORVReadInternetData(bytes, now) would; with `moved`, the records of the
// lines kept, from their old places to their new ones.
std::string ORVRewriteInternetData(std::string_view bytes, const ORVInternetLineLookup& lookup, short decimals,
                                   ORVInternetDataReading* read = nullptr, CPDate now = 0,
                                   ORVInternetRecordMoves* moved = nullptr);

// Appends one record: its fields as they are, separated by TAB, ended by CR.
void ORVAppendInternetRecord(std::string& out, std::initializer_list<std::string_view> fields);
