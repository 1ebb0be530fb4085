#pragma once
// The downloaded-data file of an account: "^1 (Tel)" beside the account
// file, plain Mac Roman text, type 'TEXT', creator 'ttxt'.
//
//   record   fields separated by TAB, ended by CR (LF and CR LF read too);
//            written with CR alone
//   "SOLD"   date, amount                     balance read on the bank's site
//   "OPER"   date, label, amount, number, second label   a statement line
//   "ECCB"   date, label, amount, number, second label   a card-outstanding line
//            ("REPO" and "BCCE", the line tags backwards, read as these;
//            "DLOS" is dropped with "SOLD" by a rewrite)
//   other    any fields: kept as they are
//
// Dates are the user's short dates, amounts signed decimals in the user's
// number format without grouping, written with the group's decimals. A
// line's identity is the byte position where its record starts.
//
// Flags live in markers: a label in "(" ")" is forgotten; a card line's
// label in "{" "}" added (tested first); a card line's number in "[" "]"
// marked, and deleted once the line is more than 60 days old.

#include <cstdint>

#include "framework/core/CPDate.h"

namespace ORVInternetDataFormat {

inline constexpr unsigned char kFieldSeparator = '\t';
inline constexpr unsigned char kRecordEnd = '\r';
inline constexpr unsigned char kLineFeed = '\n';

inline constexpr char kSoldeTag[] = "SOLD";
inline constexpr char kSoldeTagBackwards[] = "DLOS";
inline constexpr char kLineTag[] = "OPER";
inline constexpr char kLineTagBackwards[] = "REPO";
inline constexpr char kCardTag[] = "ECCB";
inline constexpr char kCardTagBackwards[] = "BCCE";

// Fields of a line record after its tag.
inline constexpr int kLineFields = 5;
// Fields of a balance record after its tag.
inline constexpr int kSoldeFields = 2;

// A marked card line older than this (seconds before now) is read deleted.
inline constexpr CPDate kMarkedLifetime = 60 * 24 * 60 * 60;

inline constexpr unsigned int kFileType = 'TEXT';
inline constexpr unsigned int kFileCreator = 'ttxt';

}  // namespace ORVInternetDataFormat
