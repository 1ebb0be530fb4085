#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/banks/ORVCFONB1Stream.h"
#include "app/banks/ORVCFONB2Stream.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/banks/ORVStatementAccounts.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kCFONBLabelLength = 128;

// The label's part a line holds, where the label stands.
std::string_view CFONBLabel(const std::string& label)
{
    return std::string_view(label).substr(0, kCFONBLabelLength);
}

}  // namespace

void ORVBanqueLoader::LoadCFONB1Data(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVCFONB1Stream reader(source);
    CFONB1Header header;
    unsigned char number[256];
    // A statement of another account gives nothing.
    if (reader.GetHeader(&header) && !entries.IsAccount(CPSetPascalBytes(number, header.accountNumber))) {
        entries.Finish();
        return;
    }
    if (entries.CardMode())
        entries.BeforeCards();
    CFONB1Ecriture entry;
    entries.ReadEntries(source, [&](bool* lastLine) {
        if (!reader.GetEcriture(&entry, lastLine))
            return false;
        entries.AddEntry(entry.date, entry.amount, CFONBLabel(entry.label), entry.entryNumber);
        return true;
    });
    entries.Finish();
    if (header.hasBalance)
        entries.SetSolde(CPGetDate(), header.balance);
}

void ORVBanqueLoader::LoadCFONB2Data(CPStream& data, CPStream& source, std::string_view bytes, bool mayAsk)
{
    std::optional<ORVStatementEntries> entries(std::in_place, Module(), data);
    const bool numbered = entries->BanqueInfos().numeroCompte[0] != 0;
    // The accounts the records name, each one's movements counted by the
    // first reading.
    std::vector<ORVStatementAccount> accounts;
    bool first = true, hasSolde = false;
    double solde = 0;
    // One reading of the whole file into the entries, made anew after the
    // first; the card lines are prepared for the load once. False when the
    // file holds no record.
    const auto read = [&](const std::function<bool(const std::string&)>& takes) {
        const bool counting = std::exchange(first, false);
        if (!counting)
            entries.emplace(Module(), data);
        hasSolde = false;
        solde = 0;
        source.SetMarker(0, kCPFromStart);
        ORVCFONB2Stream reader(source, bytes);
        CFONB2Header header;
        if (!reader.GetHeader(&header))
            return false;
        if (counting && entries->CardMode())
            entries->BeforeCards();
        CFONB2Ecriture entry;
        // The records of a statement name one account after the other: the
        // last number's account and answer serve again while it stays the
        // same (the list only grows at its end, so its first match stays).
        std::string lastNumber;
        std::size_t lastAccount = 0;
        bool lastTaken = false, hasLast = false;
        // Each record names its account: the statements of another are
        // passed over.
        entries->ReadEntries(source, [&](bool*) {
            if (!reader.GetEcriture(&entry, false))
                return false;
            const bool again = hasLast && entry.accountNumber == lastNumber;
            if (counting) {
                if (!again) {
                    const std::size_t known = accounts.size();
                    ORVStatementAccount& account = ORVStatementAccountOf(accounts, entry.accountNumber);
                    if (accounts.size() > known) {
                        account.bank = entry.bankCode;
                        account.branch = entry.branchCode;
                    }
                    lastAccount = static_cast<std::size_t>(&account - accounts.data());
                }
                if (entry.code != 7)
                    ++accounts[lastAccount].lines;
            }
            if (!again) {
                lastTaken = takes(entry.accountNumber);
                lastNumber = entry.accountNumber;
                hasLast = true;
            }
            if (!lastTaken)
                return true;
            if (entry.code == 7) {
                hasSolde = true;
                solde = entry.amount;
            } else {
                // The reference is left for the reading of the data file to
                // find in the label.
                entries->AddEntry(entry.date, entry.amount, CFONBLabel(entry.label), "");
            }
            return true;
        });
        return true;
    };
    std::string chosen;
    bool picked = false;
    if (numbered) {
        read([&](const std::string& account) {
            unsigned char number[256];
            return entries->IsAccount(CPSetPascalBytes(number, account.substr(0, 255)));
        });
    } else if (read([](const std::string&) { return true; }) && accounts.size() > 1) {
        // An account without a number loads one account of the file alone:
        // the user picks which.
        chosen = accounts[ORVChooseStatementAccount(accounts, mayAsk)].number;
        read([&](const std::string& account) { return ORVSameStatementAccount(account, chosen); });
        picked = true;
    }
    entries->Finish();
    if (picked)
        ORVOfferStatementAccountNumber(Module().GetCompteDocument(), chosen);
    if (hasSolde)
        entries->SetSolde(CPGetDate(), solde);
}

namespace {

bool DetectCFONB1(const CPFileSpec& file, ORVStatementViews& views)
{
    return ORVCFONB1Stream::IsCFONB1Stream(file, views.csv);
}

void LoadCFONB1(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool)
{
    loader.LoadCFONB1Data(data, views.csv);
}

bool DetectCFONB2(const CPFileSpec& file, ORVStatementViews& views)
{
    return ORVCFONB2Stream::IsCFONB2Stream(file, views.plain, views.bytes);
}

void LoadCFONB2(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadCFONB2Data(data, views.plain, views.bytes, mayAsk);
}

}  // namespace

ORVDetectorRow ORVCFONB1DetectorRow()
{
    return {
        "ORVCFONB1Stream::IsCFONB1Stream", "LoadCFONB1Data", ORVStatementView::kCSV, true, &DetectCFONB1, &LoadCFONB1};
}

ORVDetectorRow ORVCFONB2DetectorRow()
{
    // It asks for no balance, but may ask which account of a file of
    // several to load.
    return {"ORVCFONB2Stream::IsCFONB2Stream",
            "LoadCFONB2Data",
            ORVStatementView::kPlain,
            true,
            &DetectCFONB2,
            &LoadCFONB2};
}
