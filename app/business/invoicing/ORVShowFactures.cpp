/*
 * Hands the eleven filter values unchanged to ShowDetail of the group's invoices module; the cast
 * yields null both for a group without such a module and for a module of another type, and then
 * nothing happens.
 */
#include "app/business/invoicing/ORVShowFactures.h"

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/group/document/ORVUserPreferences.h"

void ORVShowUserFactures(ORVUserPreferences& group, EtatFacture kind, bool fromDevis, bool unpaid, bool overdue,
                         short article, short client, bool bySalesMonth, unsigned short year, unsigned short month,
                         unsigned short endYear, unsigned short endMonth)
{
    auto* factures = dynamic_cast<ORVUserFactures*>(group.GetUserFactures());
    if (!factures)
        return;
    factures->ShowDetail(kind, fromDevis, unpaid, overdue, article, client, bySalesMonth, year, month, endYear,
                         endMonth);
}
