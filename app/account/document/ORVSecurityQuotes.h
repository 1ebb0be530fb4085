#pragma once
// The quotes of one account's securities ('TITR'): the quotes text file,
// read, linked to the account or written, and the maker's web service.

class CPFileSpec;
class CPWebView;
class ORVCompteContext;
class ORVCompteSetsAccount;
class ORVCompteStore;
struct ORVCompteTitresPrefs;
struct Titre;

class ORVSecurityQuotes {
public:
    // None is owned; `display` gives the account's number format.
    ORVSecurityQuotes(ORVCompteStore& store, ORVCompteContext& context, ORVCompteSetsAccount& display)
        : mStore(store), mContext(context), mDisplay(display)
    {
    }
    ORVSecurityQuotes(const ORVSecurityQuotes&) = delete;
    ORVSecurityQuotes& operator=(const ORVSecurityQuotes&) = delete;

    // The update from the quotes file linked to the account, when the prefs
    // ask for it; false (after an alert) only when that file is malformed.
    bool AutoUpdateTitres(ORVCompteTitresPrefs& prefs);
    // Reads a quotes file (name, code, buy, sell per line) into the
    // securities; false when its first line has fewer than four fields. A
    // file that cannot be opened is thrown (CPException).
    bool UpdateTitresRates(CPFileSpec& file);
    // Writes the quotes file of the account's securities, replacing `file`
    // through a temporary file; a write failure is thrown (CPException).
    bool MakeTitresRatesFile(CPFileSpec& file);
    // Sets the quotes of the first security whose local or ISIN code is
    // `code`; false when none has it.
    bool UpdateTitreRate(unsigned char* code, unsigned int date, double& buy, double& sell);
    // Every security from the web service, with progress and one summary.
    void UpdateRatesOnInternet();
    // One security from the web service; `error` (null or 256 bytes) gets
    // the reason of a failure. The first request of the account's life
    // tells the service so.
    bool UpdateRateOnInternet(short titreId, unsigned char* error);
    // The security's page from the web service in `view`.
    bool DisplayTitreInfosOnInternet(short titreId, CPWebView* view, unsigned char* error);

private:
    ORVCompteStore& mStore;
    ORVCompteContext& mContext;
    ORVCompteSetsAccount& mDisplay;
    bool mFirstQuoteRequest = true;
};

// The summary of a quotes update from the web service: the platform's
// attention request when nothing failed, else one alert, for one failure or
// several, with the last failure's text when there is one.
void ORVReportQuotesUpdate(int failures, const unsigned char* lastError);
// Whether the web service can be asked for the security: it has an ISIN or
// a SICOVAM code.
bool ORVTitreHasCode(const Titre& titre);
