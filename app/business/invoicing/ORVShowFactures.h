#pragma once
// What the windows beside the invoices (the sales tables, the article list,
// the dashboard) do to show the invoices behind a figure: the group's
// show-invoices command, then the eleven-value filter handed to the group's
// invoices module when it has one.

#include "app/records/ORVFacture.h"

class ORVUserPreferences;

void ORVShowUserFactures(ORVUserPreferences& group, EtatFacture kind, bool fromDevis, bool unpaid, bool overdue,
                         short article, short client, bool bySalesMonth, unsigned short year, unsigned short month,
                         unsigned short endYear, unsigned short endMonth);
