// The loaders of the SG and BNP business statements and of the CA, CCP and
// CIM statements, and their rows of the detector chain.

#include <string>
#include <string_view>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/banks/ORVBNPProStream.h"
#include "app/banks/ORVCAStream.h"
#include "app/banks/ORVCCPStream.h"
#include "app/banks/ORVCIMStream.h"
#include "app/banks/ORVSGProStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kBankLabelLength = 128;

// The label's part a line holds, where the label stands.
std::string_view BankLabel(const std::string& label)
{
    // The view points into `label` and copies nothing, so the string must outlive its use. The
    // loaders pass it straight to the call that writes the line, before the next entry is read
    // into the same object.
    return std::string_view(label).substr(0, kBankLabelLength);
}

bool IsAccount(const ORVStatementEntries& entries, const std::string& number)
{
    // A Pascal string is a length byte followed by at most 255 characters, hence 256 bytes.
    unsigned char text[256];
    return entries.IsAccount(CPSetPascalBytes(text, number));
}

// The group's currencies: an amount of one in another, through the
// reference currency. Without a group, amounts stay as they are.
class Currencies {
public:
    // The group and the account's currency are read once here, so one object serves a whole load.
    // The group may be null.
    explicit Currencies(ORVCompteTel& module)
        : mGroup(ORVCurrentUserDocument()), mCompte(module.GetCompte().GetCompteDevise())
    {
    }
    DeviseCode Compte() const { return mCompte; }
    // The order matters: code 0 and a null group are both ruled out before the group is asked.
    bool Known(DeviseCode code) const { return code != 0 && mGroup && mGroup->DeviseCodeToId(code) != 0; }
    // The amount of currency `code` in the account's currency.
    double InCompte(DeviseCode code, double amount) const
    {
        // An unknown currency leaves the amount unconverted rather than dropping the entry, and an
        // equal one avoids a needless round trip through the reference currency.
        if (!Known(code) || code == mCompte)
            return amount;
        // Two steps: an amount of 10 worth 5 in the reference currency becomes 20 if one reference
        // unit makes 4 of the account's. Known has already excluded a null group.
        return mGroup->MontantToDevise(mCompte, mGroup->DeviseToMontant(code, amount));
    }

private:
    const ORVUserDocumentInterface* mGroup;
    DeviseCode mCompte;
};

}  // namespace

void ORVBanqueLoader::LoadSGProData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVSGProStream reader(&source);
    SGProHeader header;
    // Used for the looser match below. An empty number is kept out of that search because finding
    // an empty string succeeds at position 0, which would accept any account.
    const std::string number = CPPascalBytes(entries.BanqueInfos().numeroCompte);
    // The account text may be a longer reference holding the number.
    if (!reader.GetHeader(&header) || !(IsAccount(entries, header.account) ||
                                        (!number.empty() && header.account.find(number) != std::string::npos))) {
        entries.Finish();
        return;
    }
    // Comes before the first AddEntry, and only once the account has matched, so a file for
    // another account does not touch the card lines.
    if (entries.CardMode())
        entries.BeforeCards();
    SGProEcriture entry;
    // This reader also receives the `lastLine` pointer, which the other loaders here ignore.
    entries.ReadEntries(source, [&](bool* lastLine) {
        if (!reader.GetEcriture(&entry, lastLine))
            return false;
        entries.AddEntry(entry.date, entry.amount, BankLabel(entry.label), "");
        return true;
    });
    entries.Finish();
    // The balance is dated with the current day. The early return above skips this call, so a file
    // for another account leaves the balance alone.
    entries.SetSolde(CPGetDate(), header.balance);
}

void ORVBanqueLoader::LoadBNPProData(CPStream& data, CPTabCrStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVBNPProStream reader(&source);
    ORVBNPProHeader header;
    // Only the header is required: unlike the SG, CA and CCP loaders, this one does not compare
    // account numbers.
    if (!reader.GetHeader(&header)) {
        entries.Finish();
        return;
    }
    ORVBNPProEcriture entry;
    // Statement lines whatever the module shows.
    entries.ReadEntries(source, [&](bool*) {
        if (!reader.GetEcriture(&entry))
            return false;
        entries.AddStatementLine(entry.date, entry.amount, BankLabel(entry.label), "");
        return true;
    });
    entries.Finish();
    // Dated by the statement's own header, not by the current day.
    entries.SetSolde(header.date, header.balance);
}

void ORVBanqueLoader::LoadCAData(CPStream& data, CPTabCrStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCAStream reader(&source);
    CAHeader header;
    // The account number is looked at only after GetHeader succeeds, as the `||` stops at the
    // first failure.
    if (!reader.GetHeader(&header) || !IsAccount(entries, header.accountNumber)) {
        entries.Finish();
        return;
    }
    const Currencies currencies(Module());
    if (entries.CardMode())
        entries.BeforeCards();
    CAEcriture entry;
    entries.ReadEntries(source, [&](bool*) {
        if (!reader.GetEcriture(&entry))
            return false;
        // Entries may each carry their own currency, so conversion is done line by line.
        entries.AddEntry(entry.date, currencies.InCompte(entry.currency, entry.amount), BankLabel(entry.label), "");
        return true;
    });
    entries.Finish();
    entries.SetSolde(CPGetDate(), header.balance);
}

// Takes the base stream type so that the tab and CSV rows can share one loader.
void ORVBanqueLoader::LoadCCPData(CPStream& data, CPFormattedStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCCPStream reader(&source);
    CCPHeader header;
    if (!reader.GetHeader(&header) || !IsAccount(entries, header.accountNumber)) {
        entries.Finish();
        return;
    }
    // The file says whether it holds a card's outstanding lines, whatever
    // the module shows.
    if (header.card)
        entries.BeforeCards();
    CCPEcriture entry;
    entries.ReadEntries(source, [&](bool*) {
        if (!reader.GetEcriture(header, &entry))
            return false;
        // Card lines take the opposite sign: an amount read as -25 is recorded as 25. Account
        // lines keep the sign they were read with.
        if (header.card)
            entries.AddCardLine(entry.date, -entry.amount, BankLabel(entry.label));
        else
            entries.AddStatementLine(entry.date, entry.amount, BankLabel(entry.label), "");
        return true;
    });
    entries.Finish();
    // A card file's balance is not recorded as the account's.
    if (!header.card)
        entries.SetSolde(CPGetDate(), header.balance);
}

void ORVBanqueLoader::LoadCIMData(CPStream& data, CPTabCrStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCIMStream reader(&source);
    const Currencies currencies(Module());
    CIMHeader header;
    CIMAccount account;
    CIMEcriture entry;
    // Tells that the current block has ended. It guards each GoToNextAccount, which would
    // otherwise be called from a block already left behind, and it stops the entry loop.
    bool closed = false;
    // The entry's amount in the account's currency: the one of the block's
    // currency, or the entry's own when the block is in another.
    const auto amount = [&] {
        // Reads `account` and `entry` by reference, so it must be called after both are filled.
        // Take an account in A and a block in B, with an entry of 110 in B and 100 in A: the 100
        // is chosen and needs no conversion. If the entry's currency is unknown, the 110 is
        // converted from B instead.
        DeviseCode chosen = account.currency;
        double value = entry.amount;
        if (currencies.Known(entry.currency) && account.currency != currencies.Compte()) {
            chosen = entry.currency;
            value = entry.currencyAmount;
        }
        return currencies.InCompte(chosen, value);
    };
    // Balances of the blocks, recorded once the lines are written.
    bool hasSolde = false;
    double solde = 0;
    if (reader.GetHeader(&header)) {
        // One file can hold several blocks, so a mismatch moves on to the next instead of ending
        // the load. A failed skip leaves the loop, and Finish still runs with whatever was
        // written.
        while (reader.GetAccount(&account, &closed)) {
            if (!IsAccount(entries, account.accountNumber)) {
                // Another account's entries are read through.
                if (!closed && !reader.GoToNextAccount())
                    break;
                continue;
            }
            const bool card = account.kind == kCIMEncours;
            // Only these three kinds are loaded; a block of another kind is passed over even when
            // its account number matches.
            if (account.kind != kCIMCourant && account.kind != kCIMDepot && !card) {
                if (!closed && !reader.GoToNextAccount())
                    break;
                continue;
            }
            // Filled for card blocks only, and read only under `card`. BeforeCard comes ahead of
            // that card's lines.
            unsigned char cardNumber[256];
            if (card) {
                CPSetPascalBytes(cardNumber, account.cardNumber);
                entries.BeforeCard(cardNumber);
            }
            // The block's figure is the starting point and its entries are added to it: 1000 with
            // entries of -30 and 50 ends at 1020. An entry counts whether or not AddStatementLine
            // wrote it, since that result is not consulted.
            double balance = account.balance;
            while (!closed && reader.GetEcriture(&entry, &closed)) {
                const double value = amount();
                if (card) {
                    entries.AddCardLine(entry.date, value, BankLabel(entry.label), cardNumber);
                } else {
                    balance += value;
                    entries.AddStatementLine(entry.date, value, BankLabel(entry.label), "");
                }
            }
            if (!card) {
                // With several matching blocks that are not cards, the last one read decides the
                // balance.
                hasSolde = true;
                solde = balance;
            }
        }
    }
    entries.Finish();
    // With card blocks alone, or no matching block, the balance is left as it was.
    if (hasSolde)
        entries.SetSolde(CPGetDate(), solde);
}

namespace {

// Passes the file on as well as the view, which the other detectors here do not.
bool DetectSGPro(const CPFileSpec& file, ORVStatementViews& views)
{
    return ORVSGProStream::IsSGProStream(file, views.csv);
}

void LoadSGPro(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadSGProData(data, views.csv, mayAsk);
}

bool DetectBNPPro(const CPFileSpec&, ORVStatementViews& views)
{
    return ORVBNPProStream::IsGoodStream(views.tabCr);
}

void LoadBNPPro(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool)
{
    loader.LoadBNPProData(data, views.tabCr);
}

bool DetectCCPTabs(const CPFileSpec&, ORVStatementViews& views)
{
    return ORVCCPStream::IsCCPStream(views.tabCr);
}

void LoadCCPTabs(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadCCPData(data, views.tabCr, mayAsk);
}

// Runs the same test as DetectCCPTabs, on the CSV view. Each detector must stay paired with the
// loader wrapper of its own view.
bool DetectCCPCSV(const CPFileSpec&, ORVStatementViews& views)
{
    return ORVCCPStream::IsCCPStream(views.csv);
}

void LoadCCPCSV(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadCCPData(data, views.csv, mayAsk);
}

bool DetectCIM(const CPFileSpec&, ORVStatementViews& views)
{
    return ORVCIMStream::IsCIMStream(views.tabCr);
}

void LoadCIM(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadCIMData(data, views.tabCr, mayAsk);
}

bool DetectCA(const CPFileSpec&, ORVStatementViews& views)
{
    return ORVCAStream::IsCAStream(views.tabCr);
}

void LoadCA(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadCAData(data, views.tabCr, mayAsk);
}

}  // namespace

ORVDetectorRow ORVSGProDetectorRow()
{
    return {"ORVSGProStream::IsSGProStream", "LoadSGProData", ORVStatementView::kCSV, true, &DetectSGPro, &LoadSGPro};
}

// Asking is off because LoadBNPProData takes no such flag.
ORVDetectorRow ORVBNPProDetectorRow()
{
    return {
        "ORVBNPProStream::IsGoodStream", "LoadBNPProData", ORVStatementView::kTabCr, false, &DetectBNPPro, &LoadBNPPro};
}

ORVDetectorRow ORVCCPTabsDetectorRow()
{
    return {"ORVCCPStream::IsCCPStream", "LoadCCPData", ORVStatementView::kTabCr, true, &DetectCCPTabs, &LoadCCPTabs};
}

// Bears the same detector and loader names as the tabs row, so only the view tells the two apart.
ORVDetectorRow ORVCCPCSVDetectorRow()
{
    return {"ORVCCPStream::IsCCPStream", "LoadCCPData", ORVStatementView::kCSV, true, &DetectCCPCSV, &LoadCCPCSV};
}

ORVDetectorRow ORVCIMDetectorRow()
{
    return {"ORVCIMStream::IsCIMStream", "LoadCIMData", ORVStatementView::kTabCr, true, &DetectCIM, &LoadCIM};
}

ORVDetectorRow ORVCADetectorRow()
{
    return {"ORVCAStream::IsCAStream", "LoadCAData", ORVStatementView::kTabCr, true, &DetectCA, &LoadCA};
}
