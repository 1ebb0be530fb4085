#pragma once
// A reader of the transaction history PayPal exports with French titles:
// comma-separated, UTF-8, in a detailed layout (eighth title "Hors taxe",
// 36 columns with the fee and the item's details) or a short one (eighth
// title "Montant", then the receipt number and the balance). The view is
// the caller's; the reader leaves "," set on it.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/CPDate.h"

class CPCSVStream;

struct PaypalHeader {
    std::string text;
};

struct PaypalEcriture {
    CPDate date = 0;
    std::string label;  // Mac Roman, at most 255 characters
    std::uint32_t currency = 0;
    double gross = 0;
    double fee = 0;
    double balance = 0;
};

class ORVPaypalStream {
public:
    enum Layout { kNone = 0, kDetailed = 1, kShort = 2 };

    explicit ORVPaypalStream(CPCSVStream* view);

    // Lets no exception out; the view is left at its start.
    static bool IsGoodStream(CPCSVStream& view);

    // Records the layout.
    bool GetHeader(PaypalHeader* header);
    // False at the end of the view, at a line of the wrong shape and at two
    // blank lines in a row. A date that does not read throws (258, 9), an
    // amount (258, 11).
    bool GetEcriture(const PaypalHeader& header, PaypalEcriture* entry);

    Layout GetLayout() const { return mLayout; }

    // An amount as PayPal writes it: the last "," or "." followed by one or
    // two digits ending the text is the decimal mark, any other groups
    // thousands. Throws (258, 11) when it does not read.
    static double ReadAmount(std::string_view text);

private:
    // The fields of a line of the short layout.
    static constexpr int kShortFields = 10;

    bool ReadDetailed(PaypalEcriture* entry, const std::string& name, const std::string& type);
    bool ReadShort(PaypalEcriture* entry, const std::string& name, const std::string& type);
    // A whole line of the short layout, its first field not empty.
    bool ReadShort(PaypalEcriture* entry, const std::string_view (&texts)[kShortFields]);

    CPCSVStream* mView;
    Layout mLayout = kNone;
};
