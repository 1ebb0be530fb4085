/*
 * Turns the bytes of one downloaded order page into an ORVDIVUPage and books nothing itself. The
 * bytes are first screened as plain text, then parsed, and the tree is walked through DivuElement,
 * which looks children up by name. The helpers that read an order throw DivuOrderFault at the
 * first missing or malformed element; ORVReadDIVUPage catches it, keeps the orders already read
 * and puts the fault's text in the page. Trouble above the orders, such as a missing status, comes
 * back as a page with a fault and no orders, without an exception.
 */
#include "app/business/invoicing/ORVProDIVUOrders.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>

#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPXML.h"
#include "system/XmlDocument.h"

namespace {

// Counted in Mac Roman bytes, the space that Buyer puts before each name part included.
constexpr std::size_t kDivuBuyerLength = 99;

std::string DivuMacRoman(const char* utf8)
{
    // A Pascal string is one length byte and at most 255 bytes of text, so 256 bytes hold the
    // longest one.
    unsigned char text[256];
    return CPPascalBytes(CPUtf8ToPString(utf8, text));
}

std::string DivuMissing(const char* path)
{
    return DivuMacRoman(("Erreur de données lues (pas de balise <" + std::string(path) + ">).").c_str());
}

std::string DivuBadValue(const char* path)
{
    return DivuMacRoman(("Erreur de données lues (valeur incorrecte de la balise <" + std::string(path) + ">).").c_str());
}

bool DivuEqual(const std::string& text, const char* word)
{
    unsigned char a[256];
    unsigned char b[256];
    CPSetPascalBytes(a, text);
    CPSetPascalBytes(b, word);
    return CPStrEqual(a, b, false);
}

bool DivuStartsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    // `at` must not pass the end of `text`: the subtraction is unsigned and would wrap to a huge
    // size. `word` must be given in lower case, since only the bytes of `text` are lowered before
    // the comparison.
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i])
            return false;
    return true;
}

// A page the parser reads as its bytes stand: no NUL (no UTF-16 or UTF-32
// page, whose markup a byte search would not see), markup from its first
// byte, an encoding whose markup is ASCII, and no document type.
bool DivuPlainPage(std::string_view bytes)
{
    if (bytes.find('\0') != std::string_view::npos)
        return false;
    std::size_t at = 0;
    // A UTF-8 byte order mark may stand before the markup; its three bytes are stepped over so
    // that the test for "<" sees the real first character.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at])))
        ++at;
    if (at >= bytes.size() || bytes[at] != '<')
        return false;
    // The XML declaration is optional. Without one, or with one that names no encoding, the page
    // goes straight to the document type search.
    if (DivuStartsWithNoCase(bytes, at, "<?xml")) {
        const std::size_t end = bytes.find("?>", at);
        if (end == std::string_view::npos)
            return false;
        const std::string_view declaration = bytes.substr(at, end - at);
        if (const std::size_t encoding = declaration.find("encoding"); encoding != std::string_view::npos) {
            const std::size_t quote = declaration.find_first_of("\"'", encoding);
            if (quote == std::string_view::npos)
                return false;
            // The value ends at the same kind of quote that opened it, so both encoding="utf-8"
            // and encoding='utf-8' are read.
            const std::size_t close = declaration.find(declaration[quote], quote + 1);
            if (close == std::string_view::npos)
                return false;
            std::string name(declaration.substr(quote + 1, close - quote - 1));
            // Encoding names are compared in lower case: "UTF-8" becomes "utf-8" and passes, while
            // "UTF-16" becomes "utf-16", is not in the list and has the page refused.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            constexpr std::string_view kAsciiBased[] = {"utf-8", "us-ascii", "ascii", "iso-8859-1", "iso-8859-15",
                                                        "windows-1252"};
            if (std::find(std::begin(kAsciiBased), std::end(kAsciiBased), name) == std::end(kAsciiBased))
                return false;
        }
    }
    // The whole page is searched, not just its head. Comments and CDATA sections also start with
    // "<!" and pass, as the word after it differs; but the text "<!DOCTYPE" inside one of them
    // refuses the page as well, because this search does not follow the XML structure.
    for (std::size_t found = bytes.find("<!"); found != std::string_view::npos; found = bytes.find("<!", found + 2))
        if (DivuStartsWithNoCase(bytes, found + 2, "doctype"))
            return false;
    return true;
}

// The children of one element, by name.
class DivuElement {
public:
    // Takes ownership of the tree, which lives as long as this wrapper.
    explicit DivuElement(std::unique_ptr<CPXMLTree> tree) : mTree(std::move(tree)) {}

    bool Has(const char* name) const { return mTree->CountNodes(Name(name)) > 0; }
    // Null when there is no such child. The node handed out by GetNode is owned by the new
    // wrapper, so it does not depend on this one for its deletion.
    std::unique_ptr<DivuElement> Child(const char* name) const
    {
        CPXMLNode* node = nullptr;
        if (!mTree->GetNode(Name(name), &node) || !node)
            return nullptr;
        return std::make_unique<DivuElement>(std::unique_ptr<CPXMLTree>(node));
    }
    // False when the value cannot be had, and `text` then keeps what it held. The value passes
    // through a Pascal string, so no more than 255 bytes of it arrive.
    bool Text(const char* name, std::string* text) const
    {
        unsigned char value[256] = {0};
        if (!mTree->GetNodeValue(Name(name), value))
            return false;
        *text = CPPascalBytes(value);
        return true;
    }
    // For optional texts: a missing child and an empty one both give an empty string, so a caller
    // that must tell them apart uses Text.
    std::string TextOr(const char* name) const
    {
        std::string text;
        Text(name, &text);
        return text;
    }
    long Count(const char* name) const { return mTree->CountNodes(Name(name)); }
    // `index` counts from 1, as the loops over Count do.
    std::unique_ptr<DivuElement> Nth(const char* name, long index) const
    {
        CPXMLNode* node = nullptr;
        if (!mTree->GetNthNode(Name(name), index, &node) || !node)
            return nullptr;
        return std::make_unique<DivuElement>(std::unique_ptr<CPXMLTree>(node));
    }

private:
    // The result points into mName, which the next call on the same element overwrites. It is good
    // for one lookup at a time and must not be kept.
    const unsigned char* Name(const char* name) const
    {
        CPSetPascalBytes(mName, name);
        return mName;
    }

    std::unique_ptr<CPXMLTree> mTree;
    mutable unsigned char mName[256] = {0};
};

// Where an order fails: the alert text.
struct DivuOrderFault {
    std::string text;
};

[[noreturn]] void DivuFailMissing(const char* path)
{
    throw DivuOrderFault{DivuMissing(path)};
}

[[noreturn]] void DivuFailValue(const char* path)
{
    throw DivuOrderFault{DivuBadValue(path)};
}

// `name` is what is looked up among the children of `in`; `path` serves only the alert, where it
// shows the full position in the page. The result is never null.
std::unique_ptr<DivuElement> DivuRequired(const DivuElement& in, const char* name, const char* path)
{
    auto child = in.Child(name);
    if (!child)
        DivuFailMissing(path);
    return child;
}

std::string DivuRequiredText(const DivuElement& in, const char* name, const char* path)
{
    std::string text;
    if (!in.Text(name, &text))
        DivuFailMissing(path);
    return text;
}

// A number of the service's format: "." before the decimals, nothing else.
bool DivuNumber(const std::string& text, double* value)
{
    // The point is asked for explicitly, so the reading does not hang on the decimal sign of the
    // user's settings.
    unsigned char buffer[256];
    CPSetPascalBytes(buffer, text);
    return CPFileStrToNum(buffer, value, CPFileDecimalSign::point);
}

double DivuAmount(const DivuElement& in, const char* name, const char* path, short decimals)
{
    double value = 0;
    if (!DivuNumber(DivuRequiredText(in, name, path), &value))
        DivuFailValue(path);
    // A negative `decimals` is raised to 0 first; cast as it is, -1 would become 65535 decimals.
    return CPArrondi(value, static_cast<unsigned short>(std::max<short>(decimals, 0)));
}

std::int32_t DivuId(const std::string& text)
{
    // Ten digits at most keep the value within 9999999999, so std::stoll cannot overflow. Testing
    // each character also rules out the sign, the leading spaces and the trailing text that
    // std::stoll would accept.
    const bool digits = !text.empty() && text.size() <= 10 &&
                        std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
    if (!digits)
        DivuFailValue("result.orders.order.id");
    const long long value = std::stoll(text);
    // The next order's number must hold in the settings too.
    if (value <= 0 || value >= std::numeric_limits<std::int32_t>::max())
        DivuFailValue("result.orders.order.id");
    return static_cast<std::int32_t>(value);
}

// YYYY-MM-DD of a real day, a time of day after it allowed.
CPDate DivuDate(const std::string& text)
{
    // Reads without a bounds check; the loop below calls it only while `shaped` is true, which
    // already implies ten characters.
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // What follows a "T" or a space at index 10 is not looked at: "2024-03-05 18:20" gives the
    // same day as "2024-03-05".
    bool shaped = text.size() >= 10 && text[4] == '-' && text[7] == '-' &&
                  (text.size() == 10 || text[10] == ' ' || text[10] == 'T');
    constexpr std::size_t kDigits[] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (std::size_t i : kDigits)
        shaped = shaped && digit(i);
    CPDate date = 0;
    if (!shaped)
        DivuFailValue("result.orders.order.date");
    // The digits have been checked, so std::stol cannot throw, and it reads in base 10: "08" is 8.
    const long year = std::stol(text.substr(0, 4));
    const long month = std::stol(text.substr(5, 2));
    const long day = std::stol(text.substr(8, 2));
    // The shape alone would let "2024-02-30" through; CPGetValidDate decides whether the day
    // exists and fills `date`.
    if (year < 1904 || !CPGetValidDate(day, month, year, &date))
        DivuFailValue("result.orders.order.date");
    return date;
}

ORVDIVUAddress DivuAddress(const DivuElement& in)
{
    // No part of an address is required; what the page leaves out stays empty.
    ORVDIVUAddress address;
    address.firstname = in.TextOr("firstname");
    address.lastname = in.TextOr("lastname");
    address.address = in.TextOr("address");
    address.city = in.TextOr("city");
    address.state = in.TextOr("state");
    address.zip = in.TextOr("zip");
    address.country = in.TextOr("country");
    return address;
}

ORVDIVULine DivuLine(const DivuElement& line)
{
    ORVDIVULine read;
    std::string quantity;
    // A missing or empty quantity keeps the default of 1; a quantity that is there but is no
    // number fails the order.
    if (line.Text("quantity", &quantity) && !quantity.empty() && !DivuNumber(quantity, &read.quantity))
        DivuFailValue("result.orders.order.lines.line.quantity");
    auto item = DivuRequired(line, "item", "result.orders.order.lines.line.item");
    auto amount = DivuRequired(line, "amount", "result.orders.order.lines.line.amount");
    // `vat` and `vatrate` must be present, but nothing is read from them.
    DivuRequired(line, "vat", "result.orders.order.lines.line.vat");
    DivuRequired(line, "vatrate", "result.orders.order.lines.line.vatrate");
    read.name = item->TextOr("name");
    read.reference = item->TextOr("reference");
    // `productid` steps in when `reference` is missing or empty.
    if (read.reference.empty())
        read.reference = item->TextOr("productid");
    std::string price;
    // A line without `part` keeps the price 0. Unlike the order's own amounts, the unit price is
    // not rounded.
    if (amount->Text("part", &price)) {
        if (!DivuNumber(price, &read.unitPrice))
            DivuFailValue("result.orders.order.lines.line.amount.part");
    }
    return read;
}

ORVDIVUOrder DivuOrder(const DivuElement& order, short decimals)
{
    // Elements are read in a fixed order, so the alert names the first one in this sequence that
    // fails, even when several are wrong.
    ORVDIVUOrder read;
    read.id = DivuId(DivuRequiredText(order, "id", "result.orders.order.id"));
    read.date = DivuDate(DivuRequiredText(order, "date", "result.orders.order.date"));
    // The status has to be there but its value is not kept; the same goes for `taxtype` and
    // `shipcalctype` below.
    DivuRequiredText(order, "status", "result.orders.order.status");
    read.paid = DivuEqual(DivuRequiredText(order, "payStatus", "result.orders.order.payStatus"), "paid");
    const std::string payment = DivuRequiredText(order, "paymenttype", "result.orders.order.paymenttype");
    // An unknown payment type is no error: it becomes kOther.
    read.payment = DivuEqual(payment, "paypal")  ? ORVDIVUPayment::kPaypal
                   : DivuEqual(payment, "ogone") ? ORVDIVUPayment::kOgone
                                                 : ORVDIVUPayment::kOther;
    DivuRequiredText(order, "taxtype", "result.orders.order.taxtype");
    DivuRequiredText(order, "shipcalctype", "result.orders.order.shipcalctype");
    read.usd = DivuEqual(DivuRequiredText(order, "currency", "result.orders.order.currency"), "USD");

    auto amount = DivuRequired(order, "amount", "result.orders.order.amount");
    read.part = DivuAmount(*amount, "part", "result.orders.order.amount.part", decimals);
    read.ship = DivuAmount(*amount, "ship", "result.orders.order.amount.ship", decimals);
    read.discount = DivuAmount(*amount, "discount", "result.orders.order.amount.discount", decimals);
    read.salestax = DivuAmount(*amount, "salestax", "result.orders.order.amount.salestax", decimals);
    // The VAT amounts are checked, not used.
    auto vat = DivuRequired(order, "vat", "result.orders.order.vat");
    DivuAmount(*vat, "part", "result.orders.order.vat.part", decimals);
    DivuAmount(*vat, "ship", "result.orders.order.vat.ship", decimals);
    DivuAmount(*vat, "discount", "result.orders.order.vat.discount", decimals);

    read.billto = DivuAddress(*DivuRequired(order, "billto", "result.orders.order.billto"));
    if (auto shipto = order.Child("shipto")) {
        read.hasShipto = true;
        read.shipto = DivuAddress(*shipto);
    }
    auto lines = DivuRequired(order, "lines", "result.orders.order.lines");
    const long count = lines->Count("line");
    // Nth counts from 1, hence the bounds.
    for (long n = 1; n <= count; ++n)
        if (auto line = lines->Nth("line", n))
            read.lines.push_back(DivuLine(*line));
    return read;
}

}  // namespace

std::string ORVDIVUOrder::Numero() const
{
    // 1234 gives U001234, and 1234567, already longer than six digits, gives U1234567. The test
    // before the insertion also keeps the unsigned 6 - size from wrapping.
    std::string digits = std::to_string(id);
    if (digits.size() < 6)
        digits.insert(0, 6 - digits.size(), '0');
    return "U" + digits;
}

std::string ORVDIVUOrder::Buyer() const
{
    std::string buyer;
    // Each part brings its own leading space, so the result can be appended directly to a label
    // ending in "-", and is empty when both names are.
    for (const std::string* part : {&billto.lastname, &billto.firstname})
        if (!part->empty())
            buyer += " " + *part;
    // Mac Roman has one byte per character, so cutting by bytes cannot split one.
    if (buyer.size() > kDivuBuyerLength)
        buyer.resize(kDivuBuyerLength);
    return buyer;
}

ORVDIVUPage ORVReadDIVUPage(const unsigned char* bytes, std::size_t size, short decimals)
{
    ORVDIVUPage page;
    // Null `bytes` count as an empty page whatever `size` says, and DivuPlainPage refuses an empty
    // page.
    const std::string_view text(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
    // A page that fails the screening never reaches the parser and ends with the same fault as one
    // that does not parse.
    XmlNodeRef parsed = DivuPlainPage(text) ? ParseXml(text) : nullptr;
    XmlNodeRef root;
    if (parsed)
        for (const XmlNodeRef& child : parsed->Children())
            if (child->Kind() == XmlNodeKind::Element) {
                // The first element counts as the root; comments or processing instructions before
                // it are passed over.
                root = child;
                break;
            }
    if (!root) {
        page.fault = DivuMissing("result");
        return page;
    }
    const DivuElement document(std::make_unique<CPXMLDocument>(root));
    auto result = document.Child("result");
    if (!result) {
        page.fault = DivuMissing("result");
        return page;
    }
    std::string status;
    if (!result->Text("status", &status)) {
        page.fault = DivuMissing("result.status");
        return page;
    }
    // An error with a message returns here. One without a message falls through to the next test,
    // which gives it the generic text, as it does any other status that is not "success".
    if (DivuEqual(status, "error")) {
        page.answer = ORVDIVUPage::Answer::kServiceError;
        std::string message;
        if (result->Text("message", &message) && !message.empty()) {
            page.fault = message;
            return page;
        }
    }
    if (!DivuEqual(status, "success")) {
        page.answer = ORVDIVUPage::Answer::kServiceError;
        page.fault = DivuMacRoman(kORVDIVUServiceError);
        return page;
    }
    page.answer = ORVDIVUPage::Answer::kOrders;
    auto orders = result->Child("orders");
    // Success without an `orders` element is a valid answer with nothing in it: hasOrders stays
    // false and no fault is set.
    if (!orders)
        return page;
    page.hasOrders = true;
    // Counted before reading, so the caller can tell an empty list from one whose first order
    // failed.
    page.orderCount = orders->Count("order");
    for (long n = 1; n <= page.orderCount; ++n) {
        auto order = orders->Nth("order", n);
        if (!order)
            break;
        try {
            // DivuOrder returns only a complete order, so one that throws leaves nothing in
            // page.orders.
            page.orders.push_back(DivuOrder(*order, decimals));
        } catch (const DivuOrderFault& fault) {
            page.fault = fault.text;
            break;
        }
    }
    return page;
}
