// The loaders of the HSBC Premier, HSBC2XLS, UniCredit, CSV1, Desjardins,
// Boursorama, Carte Carrefour, Macif / Socram Banque, PayPal, AXA Belgique,
// Argenta, CBC, BCI, ING and Deutsche Bank statements,
// and their rows of the detector chain. None names the account; only ING's
// honour card-outstanding mode, every other entry is a statement line.

#include <string>

#include "app/account/document/ORVCompte.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/banks/ORVAXABelgiqueStream.h"
#include "app/banks/ORVArgentaStream.h"
#include "app/banks/ORVBoursoramaStream.h"
#include "app/banks/ORVCPDesjardinsStream.h"
#include "app/banks/ORVCSV1Stream.h"
#include "app/banks/ORVDeutscheBankStream.h"
#include "app/banks/ORVHSBC2XLSStream.h"
#include "app/banks/ORVHSBCPremierStream.h"
#include "app/banks/ORVINGStream.h"
#include "app/banks/ORVPaypalStream.h"
#include "app/banks/ORVUniCreditStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

// A statement line's label holds at most this.
constexpr std::size_t kOtherBankLabelLength = 128;

// The entries `next` reads from `source`, after the header
// `Reader::GetHeader` reads, as statement lines (with `cards`, as card lines
// in card mode); `kept` sees each entry written. `next` may tell that it
// stopped at the line its layout ends with.
template <class Reader, class Header, class Entry, class Next, class Kept>
void LoadLines(ORVStatementEntries& entries, CPStream& source, Reader& reader, Next next, Kept kept, bool cards = false)
{
    Header header;
    if (reader.GetHeader(&header)) {
        const bool cardLines = cards && entries.CardMode();
        if (cardLines)
            entries.BeforeCards();
        Entry entry;
        entries.ReadEntries(source, [&](bool* lastLine) {
            if (!next(reader, header, entry, lastLine))
                return false;
            const std::string label = entry.label.substr(0, kOtherBankLabelLength);
            if (cardLines ? entries.AddCardLine(entry.date, entry.amount, label)
                          : entries.AddStatementLine(entry.date, entry.amount, label, ""))
                kept(entry);
            return true;
        });
    }
    entries.Finish();
}

const auto kNothingMore = [](const auto&) {};
const auto kNextOf = [](auto& reader, auto& header, auto& entry, bool*) { return reader.GetEcriture(header, &entry); };

}  // namespace

void ORVBanqueLoader::LoadHSBCPremierData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVHSBCPremierStream reader(&source);
    LoadLines<ORVHSBCPremierStream, ORVHSBCPremierHeader, ORVHSBCPremierEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); }, kNothingMore);
}

void ORVBanqueLoader::LoadHSBC2XLSData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVHSBC2XLSStream reader(&source);
    LoadLines<ORVHSBC2XLSStream, ORVHSBC2XLSHeader, ORVHSBC2XLSEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); }, kNothingMore);
}

void ORVBanqueLoader::LoadUniCreditData(CPStream& data, CPCSVStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    ORVUniCreditStream reader(&source);
    LoadLines<ORVUniCreditStream, ORVUniCreditHeader, ORVUniCreditEcriture>(entries, source, reader, kNextOf,
                                                                            kNothingMore);
    // The file gives no balance.
    entries.AskSolde(mayAsk);
}

void ORVBanqueLoader::LoadCSV1Data(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCSV1Stream reader(&source);
    LoadLines<ORVCSV1Stream, CSV1Header, CSV1Ecriture>(
        entries, source, reader, kNextOf, [&](const CSV1Ecriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadCPDesjardinsData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCPDesjardinsStream reader(&source);
    source.SetMarker(0, kCPFromStart);
    LoadLines<ORVCPDesjardinsStream, CPDesjardinsHeader, CPDesjardinsEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const CPDesjardinsEcriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadBoursoramaData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVBoursoramaStream reader(&source);
    LoadLines<ORVBoursoramaStream, ORVBoursoramaHeader, ORVBoursoramaEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const ORVBoursoramaEcriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadCarteCarrefourData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCarteCarrefourStream reader(&source);
    // The debit mode and the card number are not used.
    LoadLines<ORVCarteCarrefourStream, ORVCarteCarrefourHeader, ORVCarteCarrefourEcriture>(entries, source, reader,
                                                                                           kNextOf, kNothingMore);
}

void ORVBanqueLoader::LoadMacifSocramBanqueData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVMacifSocramBanqueStream reader(&source);
    LoadLines<ORVMacifSocramBanqueStream, ORVMacifSocramBanqueHeader, ORVMacifSocramBanqueEcriture>(
        entries, source, reader, kNextOf, kNothingMore);
}

void ORVBanqueLoader::LoadPaypalData(CPStream& data, CPCSVStream& source, bool)
{
    ORVCompteTel& module = Module();
    ORVStatementEntries entries(module, data);
    ORVPaypalStream reader(&source);
    PaypalHeader header;
    if (reader.GetHeader(&header)) {
        const std::uint32_t currency = module.GetCompteDocument().GetCompteDevise();
        const CPDate filter = entries.Prefs().importDate;
        PaypalEcriture entry;
        constexpr double kNone = 0.0001;
        entries.ReadEntries(source, [&](bool*) {
            if (!reader.GetEcriture(header, &entry))
                return false;
            if (filter != 0 && entry.date <= filter)
                return true;
            const std::string label = entry.label.substr(0, kOtherBankLabelLength);
            unsigned char reference[256] = {0};
            if (entry.gross <= -kNone || entry.gross >= kNone) {
                entries.AddStatementLine(entry.date, entry.gross, label, "");
                unsigned char text[256];
                if (!module.FindNoPiece(CPSetPascalBytes(text, label), reference))
                    reference[0] = 0;
            }
            // The fee's line carries the reference found for the amount's and
            // leaves the newest date alone.
            if (entry.fee <= -kNone || entry.fee >= kNone)
                entries.AddFeeLine(entry.date, entry.fee, ("Commission - " + label).substr(0, kOtherBankLabelLength),
                                   CPPascalBytes(reference));
            // A row in another currency states another balance.
            if (entry.currency == 0 || currency == 0 || entry.currency == currency)
                entries.KeepRunningSolde(entry.date, entry.balance);
            return true;
        });
    }
    entries.Finish();
}

void ORVBanqueLoader::LoadAXABelgique1Data(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVAXABelgique1Stream reader(&source);
    LoadLines<ORVAXABelgique1Stream, ORVAXABelgique1Header, ORVAXABelgique1Ecriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const ORVAXABelgique1Ecriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadAXABelgique2Data(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVAXABelgique2Stream reader(&source);
    LoadLines<ORVAXABelgique2Stream, ORVAXABelgique2Header, ORVAXABelgique2Ecriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const ORVAXABelgique2Ecriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadArgentaData(CPStream& data, CPCSVStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    ORVArgentaStream reader(&source);
    LoadLines<ORVArgentaStream, ArgentaHeader, ArgentaEcriture>(entries, source, reader, kNextOf, kNothingMore);
    // The file gives no balance.
    entries.AskSolde(mayAsk);
}

void ORVBanqueLoader::LoadCBCData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCBCStream reader(&source);
    LoadLines<ORVCBCStream, ORVCBCHeader, ORVCBCEcriture>(
        entries, source, reader, kNextOf,
        [&](const ORVCBCEcriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadBCIData(CPStream& data, CPCSVStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    ORVBCIStream reader(&source);
    LoadLines<ORVBCIStream, ORVBCIHeader, ORVBCIEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); }, kNothingMore);
    entries.AskSolde(mayAsk);
}

void ORVBanqueLoader::LoadINGData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVINGStream reader(&source);
    LoadLines<ORVINGStream, INGHeader, INGEcriture>(entries, reader.View(), reader, kNextOf, kNothingMore, true);
}

void ORVBanqueLoader::LoadINGBelgiqueData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVINGBelgiqueStream reader(&source);
    LoadLines<ORVINGBelgiqueStream, INGBelgiqueHeader, INGBelgiqueEcriture>(entries, reader.View(), reader, kNextOf,
                                                                            kNothingMore, true);
}

void ORVBanqueLoader::LoadDeutscheBankData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVDeutscheBankStream reader(&source);
    DeutscheBankHeader header;
    bool read = false;
    LoadLines<ORVDeutscheBankStream, DeutscheBankHeader, DeutscheBankEcriture>(
        entries, source, reader,
        [&](auto& r, auto& h, auto& e, bool* lastLine) {
            read = true;
            header = h;
            const bool good = r.GetEcriture(h, &e);
            *lastLine = r.AtBalance();
            return good;
        },
        kNothingMore);
    // The closing balance, at the newest date; today when nothing dates it.
    if (read)
        entries.SetSolde(entries.NewestDate() != 0 ? entries.NewestDate() : CPGetDate(), header.balance);
}

void ORVBanqueLoader::LoadDeutscheBankCSVData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVDeutscheBankCSVStream reader(&source);
    LoadLines<ORVDeutscheBankCSVStream, ORVDeutscheBankCSVHeader, ORVDeutscheBankCSVEcriture>(entries, source, reader,
                                                                                              kNextOf, kNothingMore);
}

namespace {

template <bool (*Detect)(CPCSVStream&)>
bool DetectOnCSV(const CPFileSpec&, ORVStatementViews& views)
{
    return Detect(views.csv);
}

// The row of a layout read on the CSV view whose loader takes the may-ask
// flag, and of one whose loader takes none.
template <bool (*Detect)(CPCSVStream&), void (ORVBanqueLoader::*Load)(CPStream&, CPCSVStream&, bool)>
ORVDetectorRow AskingCSVRow(const char* detector, const char* loader)
{
    return {detector,
            loader,
            ORVStatementView::kCSV,
            true,
            &DetectOnCSV<Detect>,
            [](ORVBanqueLoader& banque, CPStream& data, ORVStatementViews& views, bool mayAsk) {
                (banque.*Load)(data, views.csv, mayAsk);
            }};
}

template <bool (*Detect)(CPCSVStream&), void (ORVBanqueLoader::*Load)(CPStream&, CPCSVStream&)>
ORVDetectorRow SilentCSVRow(const char* detector, const char* loader)
{
    return {detector,
            loader,
            ORVStatementView::kCSV,
            false,
            &DetectOnCSV<Detect>,
            [](ORVBanqueLoader& banque, CPStream& data, ORVStatementViews& views, bool) {
                (banque.*Load)(data, views.csv);
            }};
}

}  // namespace

ORVDetectorRow ORVCSV1DetectorRow()
{
    return AskingCSVRow<&ORVCSV1Stream::IsCSV1Stream, &ORVBanqueLoader::LoadCSV1Data>("ORVCSV1Stream::IsCSV1Stream",
                                                                                      "LoadCSV1Data");
}

ORVDetectorRow ORVUniCreditDetectorRow()
{
    return AskingCSVRow<&ORVUniCreditStream::IsUniCreditStream, &ORVBanqueLoader::LoadUniCreditData>(
        "ORVUniCreditStream::IsUniCreditStream", "LoadUniCreditData");
}

ORVDetectorRow ORVCPDesjardinsDetectorRow()
{
    return AskingCSVRow<&ORVCPDesjardinsStream::IsGoodStream, &ORVBanqueLoader::LoadCPDesjardinsData>(
        "ORVCPDesjardinsStream::IsGoodStream", "LoadCPDesjardinsData");
}

ORVDetectorRow ORVHSBCPremierDetectorRow()
{
    return SilentCSVRow<&ORVHSBCPremierStream::IsGoodStream, &ORVBanqueLoader::LoadHSBCPremierData>(
        "ORVHSBCPremierStream::IsGoodStream", "LoadHSBCPremierData");
}

ORVDetectorRow ORVHSBC2XLSDetectorRow()
{
    return SilentCSVRow<&ORVHSBC2XLSStream::IsGoodStream, &ORVBanqueLoader::LoadHSBC2XLSData>(
        "ORVHSBC2XLSStream::IsGoodStream", "LoadHSBC2XLSData");
}

ORVDetectorRow ORVBoursoramaDetectorRow()
{
    return SilentCSVRow<&ORVBoursoramaStream::IsGoodStream, &ORVBanqueLoader::LoadBoursoramaData>(
        "ORVBoursoramaStream::IsGoodStream", "LoadBoursoramaData");
}

ORVDetectorRow ORVPaypalDetectorRow()
{
    return AskingCSVRow<&ORVPaypalStream::IsGoodStream, &ORVBanqueLoader::LoadPaypalData>(
        "ORVPaypalStream::IsGoodStream", "LoadPaypalData");
}

ORVDetectorRow ORVCarteCarrefourDetectorRow()
{
    return AskingCSVRow<&ORVCarteCarrefourStream::IsGoodStream, &ORVBanqueLoader::LoadCarteCarrefourData>(
        "ORVCarteCarrefourStream::IsGoodStream", "LoadCarteCarrefourData");
}

ORVDetectorRow ORVMacifSocramBanqueDetectorRow()
{
    return AskingCSVRow<&ORVMacifSocramBanqueStream::IsGoodStream, &ORVBanqueLoader::LoadMacifSocramBanqueData>(
        "ORVMacifSocramBanqueStream::IsGoodStream", "LoadMacifSocramBanqueData");
}

ORVDetectorRow ORVAXABelgique1DetectorRow()
{
    return SilentCSVRow<&ORVAXABelgique1Stream::IsGoodStream, &ORVBanqueLoader::LoadAXABelgique1Data>(
        "ORVAXABelgique1Stream::IsGoodStream", "LoadAXABelgique1Data");
}

ORVDetectorRow ORVAXABelgique2DetectorRow()
{
    return SilentCSVRow<&ORVAXABelgique2Stream::IsGoodStream, &ORVBanqueLoader::LoadAXABelgique2Data>(
        "ORVAXABelgique2Stream::IsGoodStream", "LoadAXABelgique2Data");
}

ORVDetectorRow ORVBCIDetectorRow()
{
    return AskingCSVRow<&ORVBCIStream::IsGoodStream, &ORVBanqueLoader::LoadBCIData>("ORVBCIStream::IsGoodStream",
                                                                                    "LoadBCIData");
}

ORVDetectorRow ORVArgentaDetectorRow()
{
    return AskingCSVRow<&ORVArgentaStream::IsArgentaStream, &ORVBanqueLoader::LoadArgentaData>(
        "ORVArgentaStream::IsArgentaStream", "LoadArgentaData");
}

ORVDetectorRow ORVCBCDetectorRow()
{
    return AskingCSVRow<&ORVCBCStream::IsCBCStream, &ORVBanqueLoader::LoadCBCData>("ORVCBCStream::IsCBCStream",
                                                                                   "LoadCBCData");
}

ORVDetectorRow ORVINGDetectorRow()
{
    return AskingCSVRow<&ORVINGStream::IsINGStream, &ORVBanqueLoader::LoadINGData>("ORVINGStream::IsINGStream",
                                                                                   "LoadINGData");
}

ORVDetectorRow ORVINGBelgiqueDetectorRow()
{
    return AskingCSVRow<&ORVINGBelgiqueStream::IsINGBelgiqueStream, &ORVBanqueLoader::LoadINGBelgiqueData>(
        "ORVINGBelgiqueStream::IsINGBelgiqueStream", "LoadINGBelgiqueData");
}

ORVDetectorRow ORVDeutscheBankDetectorRow()
{
    return AskingCSVRow<&ORVDeutscheBankStream::IsDeutscheBankStream, &ORVBanqueLoader::LoadDeutscheBankData>(
        "ORVDeutscheBankStream::IsDeutscheBankStream", "LoadDeutscheBankData");
}

ORVDetectorRow ORVDeutscheBankCSVDetectorRow()
{
    return AskingCSVRow<&ORVDeutscheBankCSVStream::IsGoodStream, &ORVBanqueLoader::LoadDeutscheBankCSVData>(
        "ORVDeutscheBankCSVStream::IsGoodStream", "LoadDeutscheBankCSVData");
}
