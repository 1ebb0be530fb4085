#pragma once
// A reader of CIM exchange files: a first line naming the exchange
// ("FilBanque->CMI", "CyberMUT->CMI", "CyberMUT->CyberGestion"), then a
// flat sequence of tab-separated fields, each a one-character tag and its
// value, in the Windows character set. Accounts and their entries are
// blocks of fields closed by "|" (more entries follow) or "]" (the
// account's entries are over). The view is the caller's.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/CPDate.h"

class CPTabCrStream;
struct ORVBankFieldView;

struct CIMHeader {
    std::string texts[3];  // Mac Roman, at most 127 characters each
};

enum : unsigned char { kCIMNoKind = 0, kCIMCourant = 1, kCIMEncours = 2, kCIMDepot = 3 };

struct CIMAccount {
    unsigned char kind = kCIMNoKind;
    std::string label;          // at most 127 characters
    std::string accountNumber;  // at most 127
    std::uint32_t currency = 0;
    double balance = 0;      // the opening balance
    std::string cardNumber;  // at most 20
};

struct CIMEcriture {
    CPDate date = 0;
    std::string label;  // at most 127 characters
    double amount = 0;  // in the account's currency ("M")
    std::uint32_t currency = 0;
    double currencyAmount = 0;  // in that currency ("N")
};

class ORVCIMStream {
public:
    explicit ORVCIMStream(CPTabCrStream* view);

    // Whether the first field names an exchange; lets no exception out; the
    // view is left at its start.
    static bool IsCIMStream(CPTabCrStream& view);

    // From the view's start; false when the view ends first.
    bool GetHeader(CIMHeader* header);
    // The next account block, from an empty record: nothing of the block
    // before carries over. `closed` tells a block closed by "]". False at
    // the end of the view (an open block is dropped). A balance that does
    // not read throws (258, 11).
    bool GetAccount(CIMAccount* account, bool* closed);
    // The next entry block, the same; a date that does not read throws
    // (258, 9), an amount (258, 11).
    bool GetEcriture(CIMEcriture* entry, bool* closed);
    // Past the next field beginning with "]"; false at the end of the view.
    bool GoToNextAccount();

private:
    // The next non-empty field, converted: its tag and value, over the
    // field's own text when the conversion keeps it, else over `converted`;
    // valid until the next call. False at the end of the view.
    bool NextTagged(ORVBankFieldView& field, std::string& converted, char* tag, std::string_view* value);

    CPTabCrStream* mView;
    int mFieldsRead = 0;   // by NextTagged, counted by GetEcriture
    int mEntryFields = 4;  // the fields of the last entry read, when one line of at most 16
};
