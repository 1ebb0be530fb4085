// A page of the web shop's order list as the order import reads it: what
// the reader answers must hold together (orders only on a success page,
// never more than the page counts, each with a positive id, a number and a
// buyer that fit their fields), and a page holding a document type is
// refused whatever else it holds.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVProDIVUOrders.h"
#include "fuzz/FuzzTarget.h"

namespace {

bool DivuFuzzHoldsDoctype(std::string bytes)
{
    std::transform(bytes.begin(), bytes.end(), bytes.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return bytes.find("<!doctype") != std::string::npos;
}

std::string DivuFuzzOrder(const std::string& id, const std::string& extra)
{
    return "<order><id>" + id +
           "</id><date>2024-03-05</date><status>done</status><payStatus>paid</payStatus>"
           "<paymenttype>paypal</paymenttype><taxtype>none</taxtype><shipcalctype>flat</shipcalctype>"
           "<currency>USD</currency><amount><part>20.50</part><ship>4.90</ship><discount>5</discount>"
           "<salestax>0</salestax></amount><vat><part>0</part><ship>0</ship><discount>0</discount></vat>"
           "<billto><firstname>Anne</firstname><lastname>Martin</lastname><zip>69001</zip></billto>" +
           extra +
           "<lines><line><quantity>2</quantity><item><name>Livre</name><reference>LIV</reference></item>"
           "<amount><part>10.25</part></amount><vat/><vatrate/></line></lines></order>";
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ORVDIVUPage page = ORVReadDIVUPage(data, size, static_cast<short>(size % 3));
    if (DivuFuzzHoldsDoctype(bytes))
        FuzzCheck(page.answer == ORVDIVUPage::Answer::kRefused, "a page with a document type is refused");
    if (page.answer != ORVDIVUPage::Answer::kOrders)
        FuzzCheck(page.orders.empty() && !page.fault.empty(), "a page refused or in error books nothing and says why");
    FuzzCheck(page.fault.size() <= 255, "the alert is shown whole");
    FuzzCheck(page.orders.size() <= static_cast<std::size_t>(std::max(page.orderCount, 0L)),
              "no more orders than the page holds");
    if (!page.fault.empty() && page.answer == ORVDIVUPage::Answer::kOrders)
        FuzzCheck(page.orders.size() < static_cast<std::size_t>(page.orderCount), "a bad order is one of the page's");
    for (const ORVDIVUOrder& order : page.orders) {
        FuzzCheck(order.id > 0 && order.date != 0, "an order read has its id and its day");
        FuzzCheck(order.Numero().size() <= 12, "the order's number fits an invoice number");
        FuzzCheck(order.Buyer().size() <= 99, "the buyer fits a label");
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><result><status>success</status>";
    return {
        FuzzBytesOf(head + "<orders>" + DivuFuzzOrder("41", "") +
                    DivuFuzzOrder("42", "<shipto><city>Lyon</city></shipto>") + "</orders></result>"),
        FuzzBytesOf(head + "<orders>" + DivuFuzzOrder("7", "") + "<order><id>8</id></order></orders></result>"),
        FuzzBytesOf("<result><status>error</status><message>Cl&#233; inconnue</message></result>"),
        FuzzBytesOf("<result><status>success</status><orders/></result>"),
    };
}
