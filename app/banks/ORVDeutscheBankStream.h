#pragma once
// Readers of Deutsche Bank's ";"-separated statements. The first layout, in
// English or German: a customer line, four lines passed over, one line an
// entry of six fields (the date month first, the amount in the fourth field
// or the fifth), and a closing balance line that is the file's last. The
// second: French titles, one line an entry of at least eight fields, no
// balance. Texts are taken as read; the view is the caller's and keeps ";".

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct DeutscheBankHeader {
    std::string title;  // the file's first field
    double balance = 0;
};

struct DeutscheBankEcriture {
    CPDate date = 0;
    std::string label;
    double amount = 0;
};

class ORVDeutscheBankStream {
public:
    explicit ORVDeutscheBankStream(CPCSVStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsDeutscheBankStream(CPCSVStream& view);
    // The same, giving the header read and where the first entry stands.
    static bool IsDeutscheBankStream(CPCSVStream& view, DeutscheBankHeader* header, unsigned int* entriesAt);

    // The customer line and the closing balance line, which must end the
    // file with six fields; the view is then at the first entry. A balance
    // that does not read throws (258, 11).
    bool GetHeader(DeutscheBankHeader* header);
    // False at the closing balance line (AtBalance() then says so) and at a
    // line that has not six fields. A date that does not read throws
    // (258, 9), an amount (258, 11).
    bool GetEcriture(const DeutscheBankHeader& header, DeutscheBankEcriture* entry);
    bool AtBalance() const { return mAtBalance; }

private:
    // The date of a text read before: a statement's dates repeat, and each
    // is switched to the day first before it is read.
    CPDate MonthFirstDate(std::string_view text);

    struct KnownDate {
        unsigned char size = 0;  // 0: none
        char text[15];
        CPDate date = 0;
    };
    // Room for the days of a few years, each text in the slot of its hash.
    static constexpr std::size_t kKnownDates = 1024;

    CPCSVStream* mView;
    bool mAtBalance = false;
    // Known for the calendar's settings and date order they were read with;
    // made at the first date read.
    std::unique_ptr<KnownDate[]> mKnownDates;
    unsigned mKnownGeneration = 0;
    short mKnownOrder = 0;
};

struct ORVDeutscheBankCSVHeader {};

struct ORVDeutscheBankCSVEcriture {
    CPDate date = 0;
    std::string label;
    std::uint32_t currency = 0;
    double amount = 0;
};

class ORVDeutscheBankCSVStream {
public:
    explicit ORVDeutscheBankCSVStream(CPCSVStream* view);

    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVDeutscheBankCSVHeader* header);
    bool GetEcriture(const ORVDeutscheBankCSVHeader& header, ORVDeutscheBankCSVEcriture* entry);

private:
    CPCSVStream* mView;
};
