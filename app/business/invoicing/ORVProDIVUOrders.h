#pragma once
// One page of the DIVU web shop's order list, as its service answers the
// request "/x/orders/list.xml": an XML document
//
//   <result>
//     <status>success|error</status> <message>…</message>
//     <orders>
//       <order> id, date (YYYY-MM-DD), status, payStatus, paymenttype,
//               taxtype, shipcalctype, currency,
//               amount {part, ship, discount, salestax}, vat {part, ship, discount},
//               billto {firstname, lastname, address, city, state, zip, country},
//               shipto (optional, the same children),
//               lines { line { quantity?, item {name?, reference?, productid?},
//                              amount {part?, ship?}, vat, vatrate } … }
//       </order> …
//     </orders>
//   </result>
//
// The reader takes each order whole: every required element, the date as a
// real day, the id as a positive decimal number and every amount as a
// number of the "." format, before the order counts as read. Reading stops
// at the first order that fails, so that nothing of it is booked and the
// orders before it are. A page holding a document type declaration is
// refused: nothing a page says may pull in a DTD or define entities.
//
// Texts are the Mac Roman bytes of the document's texts, as the records
// keep them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/CPDate.h"

struct ORVDIVUAddress {
    std::string firstname, lastname, address, state, zip, city, country;
};

struct ORVDIVULine {
    double quantity = 1;  // 1 when the page gives none
    std::string name;
    std::string reference;  // `reference`, else `productid`
    double unitPrice = 0;   // 0 when the page gives none
};

enum class ORVDIVUPayment { kPaypal, kOgone, kOther };

struct ORVDIVUOrder {
    std::int32_t id = 0;  // positive, below the largest 32-bit number
    CPDate date = 0;       // noon of the order's day
    bool paid = false;
    ORVDIVUPayment payment = ORVDIVUPayment::kOther;
    bool usd = false;
    // Rounded to the group's decimals; `discount` is taken off.
    double part = 0, ship = 0, discount = 0, salestax = 0;
    ORVDIVUAddress billto;
    bool hasShipto = false;
    ORVDIVUAddress shipto;
    std::vector<ORVDIVULine> lines;

    double Total() const { return part + ship - discount + salestax; }
    // "U" and the id on at least six digits: 7 gives U000007.
    std::string Numero() const;
    // " lastname firstname", each part only when given, within 99 characters.
    std::string Buyer() const;
};

struct ORVDIVUPage {
    enum class Answer {
        kRefused,       // no readable result: `fault` says what is missing
        kServiceError,  // the service said "error": `fault` is its message or the generic one
        kOrders,        // success: the orders read, then `fault` for a bad one
    };
    Answer answer = Answer::kRefused;
    std::string fault;  // the alert text, Mac Roman; empty when none
    bool hasOrders = false;
    long orderCount = 0;  // `order` elements of the page, read or not
    // The orders read, in page order, up to the first that fails; a
    // non-empty `fault` with kOrders names what is wrong with the next one.
    std::vector<ORVDIVUOrder> orders;
};

// The page in `bytes`; amounts rounded to `decimals`.
ORVDIVUPage ORVReadDIVUPage(const unsigned char* bytes, std::size_t size, short decimals);

// The service's own words when it reports a failure without a message.
inline constexpr const char* kORVDIVUServiceError = "Le site DIVU a signalé une erreur.";
