/*
 * Decides whether an account and the selected register lines can go into a payment file, and stops
 * at the first obstacle. The account-wide conditions come first, then the operations are read from
 * the store in one go and tested in line order against their third party. The general tests apply
 * to every kind of file, and the SEPA ones are added when the emitter number selects that format.
 * The outcome is a bool plus a message text, which the public entry point shows only on request.
 */
#include "app/account/actions/ORVPaymentRules.h"
#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "framework/core/CPDialogs.h"

namespace {

// True when everything passes; otherwise false with the first failure.
bool CheckPaymentLines(ORVCompte& compte, const CPArray_T<ListDataItem>& lines, ORVTeletransmissionType kind,
                       unsigned char* message)
{
    ORVCompteBanqueInfos bank = ORVAccountSettingsOf(compte).BanqueInfos();
    ORVUserAddress holder = ORVAccountSettingsOf(compte).UserAddress();
    const bool transferOrDebit = kind == kTeletransmissionVirements || kind == kTeletransmissionPrelevements;

    // Byte 0 of these strings is the length, so this tests how many characters the emitter number
    // has: 13 leads to SEPA XML, 6 to the 160-character file. LCR files skip the test.
    if (transferOrDebit && bank.noEmetteur[0] != 6 && bank.noEmetteur[0] != 13)
        return FailPaymentCheck(kPaymentEmetteurLength, nullptr, message);
    if (holder.company[0] == 0)
        return FailPaymentCheck(kPaymentNoCompany, nullptr, message);
    if (bank.guichet[0] == 0 || bank.etablissement[0] == 0 || bank.numeroCompte[0] == 0)
        return FailPaymentCheck(kPaymentIncompleteRIB, nullptr, message);
    if (kind == kTeletransmissionLCR && bank.banque[0] == 0)
        return FailPaymentCheck(kPaymentNoBankName, nullptr, message);

    const bool sepa = transferOrDebit && GetPaymentFileFormat(bank) == ORVPaymentFileFormat::SepaXml;
    if (sepa && !CheckSepaCompte(compte, message))
        return false;

    // Keyed by stored position, so each line below finds its operation without another walk
    // through the store.
    const std::map<unsigned int, Operation> operations = ReadLineOperations(compte, lines);
    // Shared by the whole loop, so a third party paid by several operations is looked up once.
    ORVPaymentTiersResolver resolver(compte);
    bool anyOperation = false;
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
        ListDataItem item;
        lines.GetArrayItem(index, &item);
        if (item.type != kListOperation)
            continue;
        const auto found = operations.find(LineOperation(item));
        if (found == operations.end())
            continue;  // no longer stored: nothing to pay
        anyOperation = true;
        const Operation& operation = found->second;
        // Expenses are negative and receipts positive. An amount of 0.00 passes both sign tests,
        // and in a SEPA file CheckSepaPayment then refuses it.
        if (kind == kTeletransmissionVirements && operation.montant > kPaymentSignTolerance)
            return FailPaymentCheck(kPaymentNotDepense, operation.libelle, message);
        if ((kind == kTeletransmissionPrelevements || kind == kTeletransmissionLCR) &&
            operation.montant < -kPaymentSignTolerance)
            return FailPaymentCheck(kPaymentNotRecette, operation.libelle, message);
        if (operation.status == kOpPointee)
            return FailPaymentCheck(kPaymentPointee, operation.libelle, message);
        if (operation.tiers == 0)
            return FailPaymentCheck(kPaymentNoTiers, operation.libelle, message);
        const ORVPaymentTiers* tiers = resolver.Resolve(operation.tiers);
        if (!tiers)
            return FailPaymentCheck(kPaymentUnknownTiers, operation.libelle, message);
        if (PaymentRIBIsEmpty(tiers->record))
            return FailPaymentCheck(kPaymentTiersNoRIB, tiers->name, message);
        if (kind == kTeletransmissionLCR && tiers->record.noCompte[0] == 0)
            return FailPaymentCheck(kPaymentTiersNoCompte, tiers->name, message);
        if (kind == kTeletransmissionPrelevements && tiers->record.numeroMandat[0] == 0)
            return FailPaymentCheck(kPaymentTiersNoMandat, tiers->name, message);
        if (kind == kTeletransmissionPrelevements && tiers->record.dateMandat == 0)
            return FailPaymentCheck(kPaymentTiersNoMandatDate, tiers->name, message);
        if (sepa && !CheckSepaPayment(operation, *tiers, kind, message))
            return false;
    }
    // Only a SEPA file needs at least one payment; for the 160-character formats a selection
    // without operations passes.
    if (sepa && !anyOperation)
        return FailPaymentCheck(kSepaNoPayment, nullptr, message);
    return true;
}

}  // namespace

bool CheckForTeletransmission(ORVCompte& compte, const CPArray_T<ListDataItem>& lines, ORVTeletransmissionType kind,
                              bool alert)
{
    // Filled only when the check fails, so it is read only after that.
    unsigned char message[256];
    if (CheckPaymentLines(compte, lines, kind, message))
        return true;
    if (alert)
        CPAlertDialog(message);
    return false;
}
