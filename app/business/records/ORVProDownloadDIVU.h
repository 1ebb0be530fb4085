#pragma once
// The web shop's order download, which the invoicing fills: it fetches the
// shop's new orders with the settings' address, key and next order number
// and books them, or with the key test only checks the service's answer.
// The invoicing installs its download here; until it does, asking for one
// tells the user it is not available and answers false.

class ORVUserFactures;
class ORVUserPreferences;
struct ORVUserSiteMarchandPrefs;

class ORVProDIVUService {
public:
    virtual ~ORVProDIVUService() = default;
    // True when the service answered with a valid result; its failures are
    // told by its own alerts. `window` is the invoices window that takes
    // the orders (null for none).
    virtual bool DownloadDIVUData(ORVUserPreferences& group, ORVUserSiteMarchandPrefs* settings,
                                  ORVUserFactures* window, bool keyTest) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
ORVProDIVUService* ORVSetProDIVUService(ORVProDIVUService* service);
ORVProDIVUService* ORVGetProDIVUService();

// False at once, telling nothing, when the settings' switch is off; else
// the installed download, or without one an alert that says why and false.
bool ORVProDownloadDIVUData(ORVUserPreferences& group, ORVUserSiteMarchandPrefs* settings, ORVUserFactures* window,
                            bool keyTest);
