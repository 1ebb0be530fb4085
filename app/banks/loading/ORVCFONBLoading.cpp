#include <string>

#include "app/banks/ORVCFONB1Stream.h"
#include "app/banks/ORVCFONB2Stream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kCFONBLabelLength = 128;

std::string CFONBLabel(const std::string& label)
{
    return label.substr(0, kCFONBLabelLength);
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

void ORVBanqueLoader::LoadCFONB2Data(CPStream& data, CPStream& source, std::string_view bytes)
{
    ORVStatementEntries entries(Module(), data);
    ORVCFONB2Stream reader(source, bytes);
    CFONB2Header header;
    if (!reader.GetHeader(&header)) {
        entries.Finish();
        return;
    }
    if (entries.CardMode())
        entries.BeforeCards();
    bool hasSolde = false;
    double solde = 0;
    CFONB2Ecriture entry;
    // Each record names its account: the statements of another are passed
    // over.
    entries.ReadEntries(source, [&](bool*) {
        if (!reader.GetEcriture(&entry, false))
            return false;
        unsigned char number[256];
        if (!entries.IsAccount(CPSetPascalBytes(number, entry.accountNumber)))
            return true;
        if (entry.code == 7) {
            hasSolde = true;
            solde = entry.amount;
        } else {
            // The reference is left for the reading of the data file to find
            // in the label.
            entries.AddEntry(entry.date, entry.amount, CFONBLabel(entry.label), "");
        }
        return true;
    });
    entries.Finish();
    if (hasSolde)
        entries.SetSolde(CPGetDate(), solde);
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

void LoadCFONB2(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool)
{
    loader.LoadCFONB2Data(data, views.plain, views.bytes);
}

}  // namespace

ORVDetectorRow ORVCFONB1DetectorRow()
{
    return {
        "ORVCFONB1Stream::IsCFONB1Stream", "LoadCFONB1Data", ORVStatementView::kCSV, true, &DetectCFONB1, &LoadCFONB1};
}

ORVDetectorRow ORVCFONB2DetectorRow()
{
    return {"ORVCFONB2Stream::IsCFONB2Stream",
            "LoadCFONB2Data",
            ORVStatementView::kPlain,
            false,
            &DetectCFONB2,
            &LoadCFONB2};
}
