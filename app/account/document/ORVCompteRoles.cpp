// The account's calls that its roles answer, each handed to the role that
// holds it (the role's header is named at the head of each part); the
// account's own work beside them is in ORVCompte.cpp.

#include "app/account/document/ORVCompte.h"

#include "app/account/document/ORVAccountingLines.h"
#include "app/account/document/ORVExchangeFile.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/account/document/ORVScheduledTransfers.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/account/document/ORVTransfers.h"
#include "app/account/document/ORVXmlExport.h"
#include "app/records/ORVCompteRecords.h"

// Pointing dates (ORVPointingDates.h)

unsigned int ORVCompte::DateToDatePointe(unsigned int date, ModeTypeInfo rule)
{
    return ORVPointingDates::DateToDatePointe(date, rule);
}

bool ORVCompte::DateToDatePointe(unsigned int date, short modeID, MontantType kind, unsigned int* pointingDate)
{
    return mPointingDates->DateToDatePointe(date, modeID, kind, pointingDate);
}

bool ORVCompte::GetLastDatePointe(unsigned int* date)
{
    return mPointingDates->GetLastDatePointe(date);
}

bool ORVCompte::DatesPointageAjustees()
{
    return mPointingDates->DatesPointageAjustees();
}

bool ORVCompte::PointageFaitEnDateDu(unsigned int date)
{
    return mPointingDates->PointageFaitEnDateDu(date);
}

void ORVCompte::GetPointageState(unsigned int date, bool* ajustees, bool* faitEnDateDu)
{
    mPointingDates->GetPointageState(date, ajustees, faitEnDateDu);
}

// Scheduled transfers (ORVScheduledTransfers.h)

bool ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto* before,
                                                   OperationAuto* after, bool ask, bool open)
{
    return mScheduledTransfers->HandleOperationAutomatiqueVirement(name, before, after, ask, open);
}

void ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                   OperationAuto* after, bool ask, bool open)
{
    HandleOperationAutomatiqueVirement(name, &before, after, ask, open);
}

void ORVCompte::DeleteOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    RemoveOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
}

bool ORVCompte::RemoveOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    return mScheduledTransfers->RemoveOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
}

void ORVCompte::CreateTargetOpAutomatique(ORVCompte& source, OperationAuto& from, OperationAuto* mirror)
{
    mScheduledTransfers->CreateTargetOpAutomatique(*source.mTransferAccount, from, mirror);
}

void ORVCompte::UpdateTargetOpAutomatique(ORVCompte& source, OperationAuto& before, OperationAuto& after,
                                          OperationAuto* mirror)
{
    mScheduledTransfers->UpdateTargetOpAutomatique(*source.mTransferAccount, before, after, mirror);
}

// Security quotes (ORVSecurityQuotes.h)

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

// Accounting lines (ORVAccountingLines.h)

bool ORVCompte::ConvertToEcritureChargeProduit(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                               const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                               const CPComptaCompte* analytic, bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureChargeProduit(op, useDatePointe, out, journal, defaultAccount, analytic,
                                                            withoutSplitPart);
}

bool ORVCompte::ConvertToEcritureChargeProduit(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                               const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                               const CPComptaCompte* analytic) const
{
    return mAccountingLines->ConvertToEcritureChargeProduit(op, line, out, journal, defaultAccount, analytic);
}

bool ORVCompte::ConvertToEcritureTva(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                     const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                     bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureTva(op, useDatePointe, out, journal, defaultAccount, withoutSplitPart);
}

bool ORVCompte::ConvertToEcritureTva(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                     const unsigned char* journal, const CPComptaCompte& defaultAccount) const
{
    return mAccountingLines->ConvertToEcritureTva(op, line, out, journal, defaultAccount);
}

bool ORVCompte::ConvertToEcritureTvaAcquiCEE(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                             const unsigned char* journal, bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureTvaAcquiCEE(op, useDatePointe, out, journal, withoutSplitPart);
}

bool ORVCompte::ConvertToEcritureTvaAcquiCEE(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                             const unsigned char* journal) const
{
    return mAccountingLines->ConvertToEcritureTvaAcquiCEE(op, line, out, journal);
}

bool ORVCompte::ConvertToEcritureTiers(const Operation& op, bool settlement, CPComptaEcriture* out,
                                       const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                                       bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToEcritureTiers(op, settlement, out, journal, collectiveAccount, withoutSplitPart);
}

bool ORVCompte::ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement,
                                       CPComptaEcriture* out, const unsigned char* journal,
                                       const CPComptaCompte& collectiveAccount) const
{
    return mAccountingLines->ConvertToEcritureTiers(op, line, settlement, out, journal, collectiveAccount);
}

bool ORVCompte::ConvertToEcritureBanque(const Operation& op, CPComptaEcriture* out, const unsigned char* journal,
                                        const CPComptaCompte& bankAccount) const
{
    return mAccountingLines->ConvertToEcritureBanque(op, out, journal, bankAccount);
}

bool ORVCompte::ConvertToDepenseRecette(const Operation& op, CPComptaDepenseRecette* out, const unsigned char* journal,
                                        const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte& defaultThirdPartyAccount,
                                        const CPComptaCompte& thirdAccount, bool withoutSplitPart) const
{
    return mAccountingLines->ConvertToDepenseRecette(op, out, journal, defaultAccount, defaultThirdPartyAccount,
                                                     thirdAccount, withoutSplitPart);
}

bool ORVCompte::ConvertToDepenseRecette(const Operation& op, const SousOperation& line, CPComptaDepenseRecette* out,
                                        const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte& defaultThirdPartyAccount,
                                        const CPComptaCompte& thirdAccount) const
{
    return mAccountingLines->ConvertToDepenseRecette(op, line, out, journal, defaultAccount, defaultThirdPartyAccount,
                                                     thirdAccount);
}

// XML export (ORVXmlExport.h)

void ORVCompte::ExportXML(CPXMLWriterNode& parent)
{
    mXmlExport->ExportXML(parent);
}

// Exchange file (ORVExchangeFile.h)

void ORVCompte::ExportXMD(bool version2)
{
    ORVExchangeFile(*this, *mXmdExport).Export(version2);
}

void ORVCompte::ExportXMD(CPStream& stream, short depth, CPPlatform platform, bool version2)
{
    ORVExchangeFile(*this, *mXmdExport).Export(stream, depth, platform, version2);
}

bool ORVCompte::ImportXMD(CPStream& stream, CPPlatform platform, bool)
{
    return ORVExchangeFile(*this, *mXmdExport).Import(stream, platform);
}

bool ORVCompte::ImportXMD(CPFileSpec& file)
{
    return ORVExchangeFile(*this, *mXmdExport).Import(file);
}
