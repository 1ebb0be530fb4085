#pragma once
// A checker of the FEC, for the tests of every FEC the program writes.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// What a checker of the FEC holds a file to: the header's 18 names in
// order, 18 tab-separated fields a line ended by CR LF, the mandatory
// fields filled, real days as AAAAMMJJ, amounts with a decimal comma and
// never negative, the paired columns both filled or both empty; each entry
// (JournalCode, EcritureNum) balanced, of one date, its lines together;
// and in each journal the entries numbered from 1 up, a new entry always
// one more than the last one and never dated before it.
inline void ExpectAnAcceptedFEC(const std::string& text)
{
    const std::vector<std::string> names = {"JournalCode", "JournalLib",    "EcritureNum", "EcritureDate", "CompteNum",
                                            "CompteLib",   "CompAuxNum",    "CompAuxLib",  "PieceRef",     "PieceDate",
                                            "EcritureLib", "Debit",         "Credit",      "EcritureLet",  "DateLet",
                                            "ValidDate",   "Montantdevise", "Idevise"};
    const auto fieldsOf = [](const std::string& line) {
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == '\t')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        return fields;
    };
    const auto isDate = [](const std::string& field) {
        if (field.size() != 8 || field.find_first_not_of("0123456789") != std::string::npos)
            return false;
        const int year = std::stoi(field.substr(0, 4)), month = std::stoi(field.substr(4, 2)),
                  day = std::stoi(field.substr(6, 2));
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= days[month - 1];
    };
    const auto cents = [](const std::string& field) -> long {
        const std::size_t comma = field.find(',');
        if (field.empty() || comma == std::string::npos || comma == 0 || field.size() - comma != 3 ||
            field.find_first_not_of("0123456789,") != std::string::npos ||
            field.find(',', comma + 1) != std::string::npos)
            return -1;
        return std::stol(field.substr(0, comma)) * 100 + std::stol(field.substr(comma + 1));
    };
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "a line without its CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(fieldsOf(lines[0]), names);
    using Entry = std::pair<std::string, std::string>;
    std::map<Entry, long> balance;
    std::map<Entry, std::string> dateOf;
    std::map<std::string, long> lastOfJournal;
    std::map<std::string, std::string> lastDateOfJournal;
    std::set<Entry> seen;
    Entry previous;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        SCOPED_TRACE(lines[n]);
        const std::vector<std::string> f = fieldsOf(lines[n]);
        ASSERT_EQ(f.size(), 18u);
        for (std::size_t i : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 9u, 10u, 11u, 12u, 15u})
            EXPECT_FALSE(f[i].empty()) << names[i];
        for (std::size_t i : {3u, 9u, 15u})
            EXPECT_TRUE(isDate(f[i])) << names[i];
        EXPECT_TRUE(f[4].size() >= 3 && f[4].find_first_not_of("0123456789") >= 3) << "CompteNum is of the chart";
        EXPECT_EQ(f[6].empty(), f[7].empty()) << "CompAuxNum and CompAuxLib";
        EXPECT_EQ(f[13].empty(), f[14].empty()) << "EcritureLet and DateLet";
        EXPECT_EQ(f[16].empty(), f[17].empty()) << "Montantdevise and Idevise";
        if (!f[16].empty()) {
            EXPECT_GE(cents(f[16]), 0) << "Montantdevise";
        }
        const long debit = cents(f[11]), credit = cents(f[12]);
        ASSERT_GE(debit, 0) << f[11];
        ASSERT_GE(credit, 0) << f[12];
        const Entry entry{f[0], f[2]};
        balance[entry] += debit - credit;
        if (seen.insert(entry).second) {
            ASSERT_EQ(f[2].find_first_not_of("0123456789"), std::string::npos) << "EcritureNum";
            EXPECT_EQ(std::stol(f[2]), lastOfJournal[f[0]] + 1) << "the next entry of " << f[0];
            EXPECT_GE(f[3], lastDateOfJournal[f[0]]) << "an entry dated before the last one of " << f[0];
            lastOfJournal[f[0]] = std::stol(f[2]);
            lastDateOfJournal[f[0]] = f[3];
            dateOf[entry] = f[3];
        } else {
            EXPECT_EQ(entry, previous) << "the lines of " << f[0] << " " << f[2] << " are not together";
            EXPECT_EQ(f[3], dateOf[entry]) << "two dates in one entry";
        }
        previous = entry;
    }
    for (const auto& [entry, difference] : balance)
        EXPECT_EQ(difference, 0) << entry.first << " " << entry.second << " does not balance";
}

// The lines of a FEC after its header, each line's fields.
inline std::vector<std::vector<std::string>> FECLines(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    std::size_t at = text.find("\r\n");
    while (at != std::string::npos && at + 2 < text.size()) {
        const std::size_t start = at + 2;
        at = text.find("\r\n", start);
        std::vector<std::string> fields(1);
        for (char c : text.substr(start, at == std::string::npos ? std::string::npos : at - start)) {
            if (c == '\t')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        lines.push_back(fields);
    }
    return lines;
}

// The balance, debit less credit in cents, of each account of a FEC's
// lines, keyed by CompteNum, then by CompAuxNum after a "/" when the line
// has one ("4110000/C0012"): what a lettering of the ledgers starts from.
inline std::map<std::string, long> FECBalances(const std::string& text)
{
    const auto cents = [](std::string field) {
        const std::size_t comma = field.find(',');
        if (comma != std::string::npos)
            field.erase(comma, 1);
        return std::stol(field);
    };
    std::map<std::string, long> balances;
    for (const std::vector<std::string>& f : FECLines(text))
        if (f.size() == 18)
            balances[f[6].empty() ? f[4] : f[4] + "/" + f[6]] += cents(f[11]) - cents(f[12]);
    return balances;
}
