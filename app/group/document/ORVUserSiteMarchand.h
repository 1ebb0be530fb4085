#pragma once
// The web-shop command of the invoices window and of the accounts list: the
// group's settings read (their key from the keyring), the download of the
// shop's orders (ORVProDownloadDIVU.h) run with them, and the settings
// stored back whatever it answered, so that the next order of the orders
// booked before a failure is kept. The copy of the key is wiped after.

class ORVUserFactures;
class ORVUserPreferences;

bool ORVUserDoDIVU(ORVUserPreferences& group, ORVUserFactures* window);
