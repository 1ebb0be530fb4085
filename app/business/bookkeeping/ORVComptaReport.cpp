/*
 * Collects the opening amounts and the period's entries of the chosen accounts for an accounting
 * report. The constructor copies the settings and opens the accounts; Gather then clears the
 * amounts, makes the result account and runs through the accounts. Openings come either from a
 * file or, account by account, from a balance and the earlier entries, and reach the totals
 * through AddOpening, while the period's entries go through AddEntry. The result account has to
 * exist before the first account is gathered, since computed openings are booked on it. Anomalies
 * of all accounts share one text stream, offered as a file at the end.
 */
#include "app/business/bookkeeping/ORVComptaReport.h"

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/bookkeeping/ORVANouveauxFile.h"
#include "app/business/bookkeeping/ORVComptaReportAssistants.h"
#include "app/business/bookkeeping/ORVExportComptable.h"
#include "app/group/business/ORVUserDocuments.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVMontant.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Arguments for OpenAllComptes, not values of whichComptes: the first goes with choice 1, the
// second with choice 2.
constexpr unsigned char kComptaProComptes = 12;
constexpr unsigned char kComptaAllComptes = 1;
constexpr short kComptaTexts = 647;  // the result account's texts
constexpr short kComptaResultNumber = 33, kComptaResultLabel = 34;
constexpr short kComptaErrorQuestion = 26, kComptaErrorPrompt = 27, kComptaErrorName = 28;
constexpr short kComptaTitle = 29, kComptaPageNumber = 30;
constexpr unsigned int kComptaTextType = 'TEXT';
constexpr unsigned int kComptaTextCreator = 'ttxt';
// Dates count seconds here, so subtracting this gives the same time on the day before.
constexpr CPDate kComptaOneDay = 86400;

// The fault of the opening-entries file `file` at its line `line`.
[[noreturn]] void ThrowComptaANouveauxFault(const CPFileSpec& file, const ORVANouveauxContent& content)
{
    CPString message;
    // The caller has already excluded `none`, so the default case stands for the credit. In the
    // literals an octal escape takes at most three digits, so the letters after \216 in "d\216bit"
    // stay ordinary characters.
    switch (content.fault) {
        case ORVANouveauxFault::fields:
            message = CPString("Le fichier des \210 nouveaux \307 ^1 \310 : la ligne ^2 n'a pas ses quatre champs "
                               "(compte, libell\216, d\216bit, cr\216dit).");
            break;
        case ORVANouveauxFault::debit:
            message = CPString("Le fichier des \210 nouveaux \307 ^1 \310 : le d\216bit de la ligne ^2 n'est pas un "
                               "montant.");
            break;
        default:
            message = CPString("Le fichier des \210 nouveaux \307 ^1 \310 : le cr\216dit de la ligne ^2 n'est pas un "
                               "montant.");
            break;
    }
    unsigned char name[256];
    // Cut to 255 characters, the most a length-prefixed text can hold.
    CPStrCopy(CPString(file.GetPath().filename().string().c_str(), 255), name);
    CPStrInsertVar(message, 1, name);
    unsigned char number[256];
    CPStrInsertVar(message, 2, MacNumToStr(double(content.faultLine), number, 0, false));
    unsigned char text[256];
    CPStrCopy(message, text);
    throw CPException(static_cast<short>(1), text);
}

}  // namespace

ORVComptaReport::ORVComptaReport(ORVUserPreferences& group, const ORVExportComptableInfos* settings,
                                 CPPrintFormat& format, short texts)
    // The base only keeps where the choice of accounts will be, read once
    // the settings are in place: the field's address, not its value.
    : ORVGroupedReport(group, format, &std::addressof(mInfos)->whichComptes), mInfos(false), mTexts(texts)
{
    // Null settings leave the defaults in place and open no account.
    if (!settings)
        return;
    mInfos = *settings;
    if (mInfos.whichComptes == 1)
        ORVUserDocumentOf(group).OpenAllComptes(kComptaProComptes, true);
    else if (mInfos.whichComptes == 2)
        ORVUserDocumentOf(group).OpenAllComptes(kComptaAllComptes, true);
}

// Fits the result account's number to the group's own numbering: the number from the string list
// is cut to the average length of the categories' account numbers, at most 14, and is never
// lengthened. Lengths 6, 6 and 7 give 19 / 3 = 6 in integer division, so an eight-character number
// keeps its first six. Without categories it stays whole.
CPComptaCompte ORVComptaReport::MakeResultCompte(ORVUserPreferences& group)
{
    CPResourceSet& categories = ORVUserStoreOf(group).GetCategories();
    const short count = categories.GetResourcesCount();
    unsigned char number[256];
    CPStrGet(kComptaTexts, kComptaResultNumber, number);
    if (count > 0) {
        long lengths = 0;
        for (short n = 1; n <= count; ++n) {
            Categorie categorie;
            // A category that cannot be read adds no length but still counts in the divisor, as
            // does one without a number.
            if (categories.ReadResource(categories.GetNthResource(n, true), &categorie, sizeof categorie))
                lengths += categorie.noCompte[0];
        }
        const long length = std::min<long>(lengths / count, 14);
        if (length < number[0])
            number[0] = static_cast<unsigned char>(length);
    }
    unsigned char label[256];
    CPStrGet(kComptaTexts, kComptaResultLabel, label);
    return CPComptaCompte(number, label);
}

double ORVComptaReport::Round(double value) const
{
    return CPArrondi(value, static_cast<unsigned short>(ORVUserDocumentOf(*mGroup).GetDecimals()), false);
}

CPString ORVComptaReport::GetTitle() const
{
    CPString title(mTexts, kComptaTitle);
    unsigned char date[256];
    // The buffer can serve twice because the first date is in the title before the second is
    // written.
    CPStrInsertVar(title, 1, CPDateToStr(mInfos.exportFrom, date));
    CPStrInsertVar(title, 2, CPDateToStr(mInfos.exportUpto, date));
    return title;
}

CPString ORVComptaReport::GetPageNumberPattern() const
{
    return CPString(mTexts, kComptaPageNumber);
}

void ORVComptaReport::Gather()
{
    // Starting from nothing lets the report be gathered again without counting an amount twice.
    ClearAmounts();
    mResultCompte = MakeResultCompte(*mGroup);
    // With 1 the openings come from the file, once for the whole group; with 0 GatherCompte
    // computes them for each account. Other values give no opening amounts.
    if (mInfos.aNouveaux == 1)
        ReadANouveauxFile();
    CPHandleStream reportBytes(true, true);
    bool errors = false;
    {
        // The inner block ends the formatted stream before the length of the bytes beneath it is
        // read.
        CPTabCrStream report(&reportBytes, true);
        const short count = GetNbOfComptes();
        for (short n = 1; n <= count; ++n) {
            ORVCompte* compte = nullptr;
            // An account that cannot be obtained is passed over, and the others are still
            // gathered.
            if (ORVComptaReportAssistantForm::GetNthCompte(*mGroup, mInfos, n, &compte) && compte)
                GatherCompte(*compte, report, errors);
        }
    }
    // Besides its anomalies, the report tells the categories booked on the
    // default account, which the accountant needs to hear of too.
    if (errors || reportBytes.GetLength() > 0)
        OfferErrorReport(reportBytes);
}

void ORVComptaReport::ReadANouveauxFile()
{
    CPFileSpec file;
    // No file for this start date is not an error: the report simply has no openings.
    if (!ORVUserDocuments(*mGroup).GetANouveauxFile(mInfos.exportFrom, &file) || !CPIsFile(file))
        return;
    std::string bytes;
    {
        CPFileStream stream(file);
        stream.Open(kCPReadAccess);
        bytes.resize(stream.GetLength());
        if (!bytes.empty())
            stream.ReadData(bytes.data(), static_cast<unsigned int>(bytes.size()));
        stream.Close();
    }
    const ORVANouveauxContent content = ORVReadANouveauxFile(bytes);
    // The whole file is parsed before its first line is booked, so a fault on a late line leaves
    // no partial openings behind.
    if (content.fault != ORVANouveauxFault::none) {
        ClearAmounts();
        ThrowComptaANouveauxFault(file, content);
    }
    for (const ORVANouveauxLine& line : content.lines)
        AddOpening(line.compte, line.debit, line.credit, Opening::file);
}

void ORVComptaReport::GatherCompte(ORVCompte& compte, CPTabCrStream& report, bool& errors)
{
    // The account's own bank journal and bank account, both passes.
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    ORVExportComptableInfos own(false);
    ORVAccountSettingsOf(compte).GetPrefs(&own);
    // Works on a copy, so that one account's bank journal and bank account do not carry over into
    // the next account's settings.
    ORVExportComptableInfos settings = mInfos;
    std::memcpy(settings.journalANBanque, own.journalANBanque, sizeof settings.journalANBanque);
    settings.compteBanque = own.compteBanque;
    unsigned char name[256] = {0};
    store.GetName(name);
    settings.compteBanque.SetIntitule(name);
    settings.exportSelection = 0;
    settings.exportAchatVente = 1;
    settings.exportBanque = store.GetType() != 7;

    if (mInfos.aNouveaux == 0) {
        MontantSet report0;
        store.GetReportValues(&report0);
        const double balance = report0.pointe;
        if (!IsZero(balance)) {
            // The balance is split into a positive amount and a side. A balance of -120.50 credits
            // the bank account with 120.50 and debits the result account with 120.50, so the two
            // openings cancel out.
            const double amount = Round(balance < 0 ? -balance : balance);
            const bool debit = balance > 0;
            AddOpening(settings.compteBanque, debit ? amount : 0, debit ? 0 : amount, Opening::solde);
            AddOpening(mResultCompte, debit ? 0 : amount, debit ? amount : 0, Opening::solde);
        }
        // A period from the first day has nothing before it.
        if (mInfos.exportFrom >= kComptaOneDay) {
            ORVExportComptableInfos before = settings;
            before.exportFrom = 0;
            // Ends the earlier pass the day before the period starts, so no day falls in both
            // passes.
            before.exportUpto = mInfos.exportFrom - kComptaOneDay;
            // Each line taken as it is made: none is kept.
            const auto earlier = [this](const CPComptaEcriture& entry) {
                // Expense and income accounts do not carry over from one period to the next: their
                // earlier amounts go to the result account. An earlier expense of 50 thus opens
                // the result account with a debit of 50, while other accounts keep their own
                // opening.
                const unsigned char type = CPComptaGetTypeOfCompte(entry.compte);
                const bool result = type == kCPCompteCharge || type == kCPCompteProduit;
                AddOpening(result ? mResultCompte : entry.compte, Round(entry.debit), Round(entry.credit),
                           Opening::earlier);
            };
            // A failure here only raises the flag; the period's own pass below still runs and
            // writes to the same report.
            if (!ORVExportComptableEcritures(compte, nullptr, before, earlier, report))
                errors = true;
        }
    }

    if (!ORVExportComptableEcritures(
            compte, nullptr, settings, [this](const CPComptaEcriture& entry) { AddEntry(entry); }, report))
        errors = true;
}

void ORVComptaReport::OfferErrorReport(CPHandleStream& report)
{
    // Refusing here or cancelling the save dialog drops only the anomaly text; the amounts
    // gathered are kept.
    if (!CPYesOrNotDialog(mTexts, kComptaErrorQuestion))
        return;
    unsigned char prompt[256];
    CPStrGet(mTexts, kComptaErrorPrompt, prompt);
    unsigned char defaultName[256];
    CPStrGet(mTexts, kComptaErrorName, defaultName);
    unsigned char groupName[256] = {0};
    ORVUserStoreOf(*mGroup).GetName(groupName);
    CPStrInsertVar(defaultName, 1, groupName);
    CPFileSpec spec;
    bool replace = false;
    if (!CPStandardSaveFile(prompt, defaultName, nullptr, kComptaTextType, &spec, &replace, nullptr))
        return;
    // A failure to write the file is reported here and goes no further, so it does not stop the
    // accounting report itself.
    try {
        const std::string text = ORVExportReportText(report);
        CPFileStream stream(spec);
        stream.Create(kComptaTextCreator, kComptaTextType, true, false);
        stream.Open(kCPWriteAccess);
        stream.WriteData(text.data(), static_cast<unsigned int>(text.size()));
        stream.Close();
    } catch (...) {
        CPReportCurrentException();
        return;
    }
    // Reached only once the file has been written and closed.
    CPOpenFile(spec, false, true);
}
