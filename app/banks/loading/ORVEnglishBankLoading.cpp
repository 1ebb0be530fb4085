// The loaders of the HSBC Premier, HSBC2XLS, UniCredit, CSV1 and Desjardins
// statements, and their rows of the detector chain. None names the account
// nor honours card-outstanding mode: every entry is a statement line.

#include <string>

#include "app/banks/ORVCPDesjardinsStream.h"
#include "app/banks/ORVCSV1Stream.h"
#include "app/banks/ORVHSBC2XLSStream.h"
#include "app/banks/ORVHSBCPremierStream.h"
#include "app/banks/ORVUniCreditStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kOtherBankLabelLength = 128;

// The entries `next` reads, after the header `Reader::GetHeader` reads, as
// statement lines; `kept` sees each entry written.
template <class Reader, class Header, class Entry, class Next, class Kept>
void LoadLines(ORVStatementEntries& entries, CPStream& source, Reader& reader, Next next, Kept kept)
{
    Header header;
    // An unreadable header skips the entries but not the Finish below.
    if (reader.GetHeader(&header)) {
        Entry entry;
        // The callback returns false only when `next` finds no further entry. A line that
        // AddStatementLine turns down still returns true, so it does not end the reading.
        entries.ReadEntries(source, [&](bool*) {
            if (!next(reader, header, entry))
                return false;
            // A label of 200 bytes is cut to its first 128, while one of 40 passes whole, since
            // substr from 0 accepts a shorter string. `kept` runs only on a true result, so a
            // refused line leaves no trace in the running balance.
            if (entries.AddStatementLine(entry.date, entry.amount, entry.label.substr(0, kOtherBankLabelLength), ""))
                kept(entry);
            return true;
        });
    }
    entries.Finish();
}

// Stands in for `kept` in the loaders whose entries give no balance to follow.
const auto kNothingMore = [](const auto&) {};

}  // namespace

void ORVBanqueLoader::LoadHSBCPremierData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVHSBCPremierStream reader(&source);
    // The lambda hides how each reader is called: this one needs no header to read an entry, so
    // the parameter stays unnamed. The UniCredit and CSV1 readers take the header back with each
    // call.
    LoadLines<ORVHSBCPremierStream, ORVHSBCPremierHeader, ORVHSBCPremierEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e) { return r.GetEcriture(&e); }, kNothingMore);
}

void ORVBanqueLoader::LoadHSBC2XLSData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVHSBC2XLSStream reader(&source);
    LoadLines<ORVHSBC2XLSStream, ORVHSBC2XLSHeader, ORVHSBC2XLSEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e) { return r.GetEcriture(&e); }, kNothingMore);
}

void ORVBanqueLoader::LoadUniCreditData(CPStream& data, CPCSVStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    ORVUniCreditStream reader(&source);
    LoadLines<ORVUniCreditStream, ORVUniCreditHeader, ORVUniCreditEcriture>(
        entries, source, reader, [](auto& r, auto& h, auto& e) { return r.GetEcriture(h, &e); }, kNothingMore);
    // The file gives no balance.
    entries.AskSolde(mayAsk);
}

// The ask flag is accepted to fit the row's call but not used, because the balance comes from the
// entries themselves.
void ORVBanqueLoader::LoadCSV1Data(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCSV1Stream reader(&source);
    // Each written entry hands over its date and balance. The capture by reference is sound
    // because LoadLines calls the lambda before `entries` goes out of scope.
    LoadLines<ORVCSV1Stream, CSV1Header, CSV1Ecriture>(
        entries, source, reader, [](auto& r, auto& h, auto& e) { return r.GetEcriture(h, &e); },
        [&](const CSV1Ecriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadCPDesjardinsData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCPDesjardinsStream reader(&source);
    // Puts the view back at its start before the header is read. It has to precede LoadLines,
    // whose first act is GetHeader.
    source.SetMarker(0, kCPFromStart);
    LoadLines<ORVCPDesjardinsStream, CPDesjardinsHeader, CPDesjardinsEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e) { return r.GetEcriture(&e); },
        [&](const CPDesjardinsEcriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

namespace {

// The detector is a template argument rather than a captured value, so each instantiation is an
// ordinary function whose address fits the row's `detect` pointer. The file specification goes
// unused, as these layouts are recognised from content alone.
template <bool (*Detect)(CPCSVStream&)>
bool DetectOnCSV(const CPFileSpec&, ORVStatementViews& views)
{
    return Detect(views.csv);
}

}  // namespace

// The view named in the row, the one the detector reads and the one the lambda passes on must
// agree. Here all three are the CSV view.
ORVDetectorRow ORVCSV1DetectorRow()
{
    return {"ORVCSV1Stream::IsCSV1Stream",
            "LoadCSV1Data",
            ORVStatementView::kCSV,
            true,
            &DetectOnCSV<&ORVCSV1Stream::IsCSV1Stream>,
            [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk) {
                loader.LoadCSV1Data(data, views.csv, mayAsk);
            }};
}

ORVDetectorRow ORVUniCreditDetectorRow()
{
    return {"ORVUniCreditStream::IsUniCreditStream",
            "LoadUniCreditData",
            ORVStatementView::kCSV,
            true,
            &DetectOnCSV<&ORVUniCreditStream::IsUniCreditStream>,
            [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk) {
                loader.LoadUniCreditData(data, views.csv, mayAsk);
            }};
}

// The row allows asking and forwards the flag, though the Desjardins loader takes its balance from
// the entries.
ORVDetectorRow ORVCPDesjardinsDetectorRow()
{
    return {"ORVCPDesjardinsStream::IsGoodStream",
            "LoadCPDesjardinsData",
            ORVStatementView::kCSV,
            true,
            &DetectOnCSV<&ORVCPDesjardinsStream::IsGoodStream>,
            [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk) {
                loader.LoadCPDesjardinsData(data, views.csv, mayAsk);
            }};
}

// Asking is off and the lambda drops the flag, since LoadHSBCPremierData has no parameter for it.
ORVDetectorRow ORVHSBCPremierDetectorRow()
{
    return {"ORVHSBCPremierStream::IsGoodStream",
            "LoadHSBCPremierData",
            ORVStatementView::kCSV,
            false,
            &DetectOnCSV<&ORVHSBCPremierStream::IsGoodStream>,
            [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool) {
                loader.LoadHSBCPremierData(data, views.csv);
            }};
}

// Like the HSBC Premier row, it never asks for a balance, and its loader records none.
ORVDetectorRow ORVHSBC2XLSDetectorRow()
{
    return {"ORVHSBC2XLSStream::IsGoodStream",
            "LoadHSBC2XLSData",
            ORVStatementView::kCSV,
            false,
            &DetectOnCSV<&ORVHSBC2XLSStream::IsGoodStream>,
            [](ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool) {
                loader.LoadHSBC2XLSData(data, views.csv);
            }};
}
