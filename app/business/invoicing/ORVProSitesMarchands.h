#pragma once
// The DIVU web shop's order import: the orders placed since the last import
// are fetched page after page (ORVProDIVUOrders.h reads each page) and
// booked in the group, as invoices of the invoicing (their payment booked
// in the account of the payment service, PayPal or Ogone, when an invoices
// module is given) or as receipt operations of that account with a split
// line for each article, the shipping and the discount. The settings'
// next order (`divuIndex`) follows each order booked.
//
// The request goes over https only, to the settings' address with
// "/x/orders/list.xml?auth=" and the access key percent-encoded, then
// "&start=" and the next order once there is one. Neither the key nor the
// address that carries it is ever written to the log or shown.

#include "app/business/records/ORVProDownloadDIVU.h"

class ORVProDIVUImport : public ORVProDIVUService {
public:
    // True when at least one page was gone through without error, or with
    // `keyTest` when the service answered "success" (nothing is booked
    // then and the settings stay as they are). Every failure is told by an
    // alert and ends the import; what was booked before it stays.
    bool DownloadDIVUData(ORVUserPreferences& group, ORVUserSiteMarchandPrefs* settings, ORVUserFactures* window,
                          bool keyTest) override;
};

// The import the program installs (ORVSetProDIVUService).
ORVProDIVUImport& ORVTheProDIVUImport();
