#include <string>

#include "app/banks/ORVOFXStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPStringUtils.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kOFXLabelLength = 128;
// The reference of a statement line: the check number.
constexpr std::size_t kOFXReferenceLength = 20;

// The name, then the memo; a memo that starts with the name stands alone.
std::string Label(const OFXEcriture& transaction, bool memoMayRepeatName)
{
    const std::string& name = transaction.name;
    const std::string& memo = transaction.memo;
    std::string label;
    if (memoMayRepeatName && !name.empty() && !memo.empty() && memo.compare(0, name.size(), name) == 0)
        label = memo;
    else
        label = name + (!name.empty() && !memo.empty() ? " " : "") + memo;
    if (label.size() > kOFXLabelLength)
        label.resize(kOFXLabelLength);
    return label;
}

}  // namespace

void ORVBanqueLoader::LoadOFXData(CPStream& data, CPStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    source.SetMarker(0, kCPFromStart);
    ORVOFXStream reader(source);
    OFXHeader header;
    if (!reader.GetHeader(&header))
        return;
    bool hasSolde = false;
    double solde = 0;
    OFX_SegmentType segment = kOFXNoSegment;
    while (reader.GetSegment(&segment)) {
        OFXAccount account;
        while (reader.GetAccount(segment, &account)) {
            unsigned char number[256];
            CPSetPascalBytes(number, account.id);
            OFXEcriture transaction;
            if (segment == kOFXCreditCardSegment) {
                entries.BeforeCard(number);
                while (reader.GetEcriture(&transaction))
                    entries.AddCardLine(transaction.date, transaction.amount, Label(transaction, false), number);
            } else if (entries.IsAccount(number)) {
                if (entries.CardMode())
                    entries.BeforeCards();
                while (reader.GetEcriture(&transaction))
                    entries.AddEntry(transaction.date, transaction.amount, Label(transaction, true),
                                     transaction.checkNumber.substr(0, kOFXReferenceLength));
                double balance = 0;
                hasSolde = reader.GetSolde(&balance);
                if (hasSolde)
                    solde = balance;
            }
            if (!reader.GoToNextAccount(segment))
                break;
        }
    }
    entries.Finish();
    if (hasSolde)
        entries.SetSolde(CPGetDate(), solde);
    else
        entries.AskSolde(mayAsk);
}

namespace {

bool DetectOFX(const CPFileSpec&, ORVStatementViews& views)
{
    return ORVOFXStream::IsOFXStream(views.plain);
}

void LoadOFX(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadOFXData(data, views.plain, mayAsk);
}

}  // namespace

ORVDetectorRow ORVOFXDetectorRow()
{
    return {"ORVOFXStream::IsOFXStream", "LoadOFXData", ORVStatementView::kTabCr, true, &DetectOFX, &LoadOFX};
}
