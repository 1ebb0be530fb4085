// The account's security quotes, which its quotes role (ORVSecurityQuotes)
// holds.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVSecurityQuotes.h"

// Passes updates of security rates, from preferences, a file, given values or the Internet, to
// mQuotes, and hands its success result back where there is one. The writing of a rates file and
// the display of a security's details in a web view go the same way.
bool ORVCompte::AutoUpdateTitres(ORVCompteTitresPrefs& prefs)
{
    return mQuotes->AutoUpdateTitres(prefs);
}

bool ORVCompte::UpdateTitresRates(CPFileSpec& file)
{
    return mQuotes->UpdateTitresRates(file);
}

bool ORVCompte::MakeTitresRatesFile(CPFileSpec& file)
{
    return mQuotes->MakeTitresRatesFile(file);
}

// Both rates are taken by non-const reference, so the caller must pass variables, not constants.
bool ORVCompte::UpdateTitreRate(unsigned char* code, unsigned int date, double& buy, double& sell)
{
    return mQuotes->UpdateTitreRate(code, date, buy, sell);
}

void ORVCompte::UpdateRatesOnInternet()
{
    mQuotes->UpdateRatesOnInternet();
}

bool ORVCompte::UpdateRateOnInternet(short titreId, unsigned char* error)
{
    return mQuotes->UpdateRateOnInternet(titreId, error);
}

bool ORVCompte::DisplayTitreInfosOnInternet(short titreId, CPWebView* view, unsigned char* error)
{
    return mQuotes->DisplayTitreInfosOnInternet(titreId, view, error);
}
