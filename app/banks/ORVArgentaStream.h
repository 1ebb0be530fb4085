#pragma once
// Readers of three ";"-separated Belgian statement exports: Argenta's (the
// account line and ten titles), CBC's (ten titles, each line with the
// account's balance) and BCI's (an account line, up to two empty lines
// around it, six titles in capitals). The views are the caller's.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct ArgentaHeader {
    std::string accountNumber;  // at most 255 characters, not used
    std::string second;         // at most 255, not used
};

struct ArgentaEcriture {
    CPDate date = 0;
    std::string label;  // as written, at most 255 characters
    std::uint32_t currency = 0;
    double amount = 0;
};

class ORVArgentaStream {
public:
    // Sets ";".
    explicit ORVArgentaStream(CPCSVStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsArgentaStream(CPCSVStream& view);

    bool GetHeader(ArgentaHeader* header);
    // False at the end of the view and at a line that is not ten fields. A
    // date that does not read throws (258, 9), an amount (258, 11).
    bool GetEcriture(const ArgentaHeader& header, ArgentaEcriture* entry);

private:
    CPCSVStream* mView;
    std::vector<std::string> mFields;  // a line's fields, their room kept from line to line
};

struct ORVCBCHeader {
    std::string text;
};

struct ORVCBCEcriture {
    CPDate date = 0;
    std::string label;  // as written, at most 255 characters
    std::uint32_t currency = 0;
    double amount = 0;
    double balance = 0;
};

class ORVCBCStream {
public:
    // Sets ";".
    explicit ORVCBCStream(CPCSVStream* view);

    static bool IsCBCStream(CPCSVStream& view);

    bool GetHeader(ORVCBCHeader* header);
    // False at the end of the view and at a line of fewer than ten fields.
    bool GetEcriture(const ORVCBCHeader& header, ORVCBCEcriture* entry);

private:
    CPCSVStream* mView;
};

struct ORVBCIHeader {
    std::string account;  // at most 255 characters, not used
};

struct ORVBCIEcriture {
    CPDate date = 0;
    std::string label;  // as written, blanks reduced, at most 255 characters
    std::uint32_t currency = 0;
    double amount = 0;
};

class ORVBCIStream {
public:
    // Reads with the view's separator.
    explicit ORVBCIStream(CPCSVStream* view);

    static bool IsGoodStream(CPCSVStream& view);

    bool GetHeader(ORVBCIHeader* header);
    // False at the end of the view and at a line of another shape; a line
    // of three fields with an empty first one is passed over.
    bool GetEcriture(ORVBCIEcriture* entry);

private:
    CPCSVStream* mView;
};
