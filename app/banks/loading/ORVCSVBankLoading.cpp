// The loaders of the HSBC Premier, HSBC2XLS, UniCredit, CSV1, Desjardins,
// Boursorama, Carte Carrefour, Macif / Socram Banque, PayPal, AXA Belgique,
// Argenta, CBC, BCI, ING, Deutsche Bank, UBS and KTB statements, and their
// rows of the detector chain. None names the account; only ING's and the
// first UBS layout's honour card-outstanding mode, and a UBS card statement
// gives card lines in any mode; every other entry is a statement line.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
#include "app/banks/ORVKTBStream.h"
#include "app/banks/ORVPaypalStream.h"
#include "app/banks/ORVUBSStream.h"
#include "app/banks/ORVUniCreditStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/banks/loading/ORVLayoutLines.h"
#include "app/banks/loading/ORVStatementEntries.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFormattedStream.h"

// Most loaders here share this shape: the entries are opened on the module's load and the data
// file, a reader is put over the source, and ORVLoadLayoutLines gets the reader, the layout's
// header and entry types, a function that reads the next entry, and one for what an entry gives
// beyond its line.
void ORVBanqueLoader::LoadHSBCPremierData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVHSBCPremierStream reader(&source);
    ORVLoadLayoutLines<ORVHSBCPremierStream, ORVHSBCPremierHeader, ORVHSBCPremierEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        kORVLayoutNothingMore);
}

void ORVBanqueLoader::LoadHSBC2XLSData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVHSBC2XLSStream reader(&source);
    // This reader's GetEcriture takes the entry alone, so the lambda drops the header and the
    // last-line flag it is handed. The same adapter serves the other layouts whose reader has that
    // signature.
    ORVLoadLayoutLines<ORVHSBC2XLSStream, ORVHSBC2XLSHeader, ORVHSBC2XLSEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        kORVLayoutNothingMore);
}

// The balance is asked for only after the lines have been through ORVLoadLayoutLines, and mayAsk
// is passed on as it came, so the caller decides whether the user can be disturbed.
void ORVBanqueLoader::LoadUniCreditData(CPStream& data, CPCSVStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    ORVUniCreditStream reader(&source);
    ORVLoadLayoutLines<ORVUniCreditStream, ORVUniCreditHeader, ORVUniCreditEcriture>(
        entries, source, reader, kORVLayoutNextOf, kORVLayoutNothingMore);
    // The file gives no balance.
    entries.AskSolde(mayAsk);
}

void ORVBanqueLoader::LoadCSV1Data(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCSV1Stream reader(&source);
    // The balance travels with its own entry's date, so that the latest entry's balance can be
    // told from the others.
    ORVLoadLayoutLines<ORVCSV1Stream, CSV1Header, CSV1Ecriture>(
        entries, source, reader, kORVLayoutNextOf,
        [&](const CSV1Ecriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadCPDesjardinsData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCPDesjardinsStream reader(&source);
    // The detector read this same view, so it is put back at its start before the header is looked
    // for.
    source.SetMarker(0, kCPFromStart);
    ORVLoadLayoutLines<ORVCPDesjardinsStream, CPDesjardinsHeader, CPDesjardinsEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const CPDesjardinsEcriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

// Used when the detector has already read every entry: the header is read again from the view, but
// the entries come from memory. Labels are views into `read`, so it must stay alive and unchanged
// until the load is over; nothing is moved out of it here.
void ORVBanqueLoader::LoadCPDesjardinsData(CPStream& data, CPCSVStream& source, ORVDesjardinsEntries&& read,
                                           unsigned int stop)
{
    ORVStatementEntries entries(Module(), data);
    ORVCPDesjardinsStream reader(&source);
    source.SetMarker(0, kCPFromStart);
    // The entries as the reader gave them, each read where it stands, the
    // view left after the last where the reader left it, so the rest is
    // judged as a reading judges it.
    CPDesjardinsHeader header;
    // Without a header no entry is taken, even though `read` may hold some; Finish still runs.
    if (reader.GetHeader(&header)) {
        // Index of the next entry to hand over. With three entries, the calls take 0, 1 and 2, and
        // the fourth finds next equal to 3 and ends the reading.
        std::size_t next = 0;
        entries.ReadEntries(source, [&](bool*) {
            if (next == read.entries.size())
                return false;
            const ORVDesjardinsEntries::Entry& e = read.entries[next++];
            // The view moves to `stop` while the last entry is being handed over, not on the call
            // that returns false, so it already stands there when ReadEntries gets that entry. An
            // empty list would never reach this step, which is why the detector row sends that
            // case to the other overload.
            if (next == read.entries.size())
                source.SetMarker(static_cast<int>(stop), kCPFromStart);
            // The label is cut to the layout limit without a copy, and no reference is given. The
            // balance is kept only when the line was added, so an entry that AddStatementLine
            // turns down cannot supply the recorded balance.
            if (entries.AddStatementLine(e.date, e.amount, read.Label(e).substr(0, kORVLayoutLabelLength), {}))
                entries.KeepRunningSolde(e.date, e.balance);
            return true;
        });
    }
    entries.Finish();
}

void ORVBanqueLoader::LoadBoursoramaData(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVBoursoramaStream reader(&source);
    ORVLoadLayoutLines<ORVBoursoramaStream, ORVBoursoramaHeader, ORVBoursoramaEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const ORVBoursoramaEcriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

// The mayAsk parameter is left unnamed because this loader never asks; it is there so that the
// method fits the signature AskingCSVRow expects. The same holds for the other loaders with an
// unnamed flag.
void ORVBanqueLoader::LoadCarteCarrefourData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCarteCarrefourStream reader(&source);
    // The debit mode and the card number are not used.
    ORVLoadLayoutLines<ORVCarteCarrefourStream, ORVCarteCarrefourHeader, ORVCarteCarrefourEcriture>(
        entries, source, reader, kORVLayoutNextOf, kORVLayoutNothingMore);
}

void ORVBanqueLoader::LoadMacifSocramBanqueData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVMacifSocramBanqueStream reader(&source);
    ORVLoadLayoutLines<ORVMacifSocramBanqueStream, ORVMacifSocramBanqueHeader, ORVMacifSocramBanqueEcriture>(
        entries, source, reader, kORVLayoutNextOf, kORVLayoutNothingMore);
}

// This loader runs its own loop instead of ORVLoadLayoutLines because one row can give two lines,
// one for the amount and one for the fee. A row with a gross of 100.00 and a fee of -3.20 gives a
// line of 100.00 and a line of -3.20 whose label starts with "Commission - ".
void ORVBanqueLoader::LoadPaypalData(CPStream& data, CPCSVStream& source, bool)
{
    ORVCompteTel& module = Module();
    ORVStatementEntries entries(module, data);
    ORVPaypalStream reader(&source);
    PaypalHeader header;
    if (reader.GetHeader(&header)) {
        // Read once before the loop; zero means that the account's currency is not known, and then
        // no row is held back for its currency.
        const std::uint32_t currency = module.GetCompte().GetCompteDevise();
        // The import date filter is applied in this loop, not left to AddStatementLine, because it
        // must hold back the whole row: amount, fee and balance together.
        const CPDate filter = entries.Prefs().importDate;
        PaypalEcriture entry;
        std::string feeLabel;  // its room kept from one fee to the next
        // Amounts strictly between -0.0001 and 0.0001 count as none, so a gross of 0.00005 gives
        // no line while 0.01 does. Comparing with a margin avoids relying on a parsed zero being
        // exact.
        constexpr double kNone = 0.0001;
        entries.ReadEntries(source, [&](bool*) {
            if (!reader.GetEcriture(header, &entry))
                return false;
            // A row dated on the filter date itself is skipped too; only later ones load.
            // Returning true goes on to the next row, where false would end the reading. A filter
            // of zero lets every date through.
            if (filter != 0 && entry.date <= filter)
                return true;
            // A view into entry.label, valid only until the next row is read into the same entry.
            const std::string_view label = std::string_view(entry.label).substr(0, kORVLayoutLabelLength);
            const bool gross = entry.gross <= -kNone || entry.gross >= kNone;
            if (gross)
                entries.AddStatementLine(entry.date, entry.gross, label, "");
            // The fee's line carries the reference found for the amount's (none
            // without one) and leaves the newest date alone. Only a fee looks
            // for it.
            if (entry.fee <= -kNone || entry.fee >= kNone) {
                // A Pascal string: its length in byte 0, its text from byte 1. Starting at zero
                // makes it an empty reference when the search below is not run.
                unsigned char reference[256] = {0};
                unsigned char text[256];
                // The search is made on the same cut label that the amount's line was given.
                // Without an amount line the && stops first and the reference stays empty; when
                // the search finds nothing the length is set back to zero, so whatever it left in
                // the buffer does not count.
                if (gross && !module.FindNoPiece(CPSetPascalBytes(text, label), reference))
                    reference[0] = 0;
                // The prefix adds 13 characters to a label that may already be at the limit, so
                // the whole is cut again below; a label of full length then loses its last 13
                // characters.
                feeLabel.assign("Commission - ").append(label);
                entries.AddFeeLine(entry.date, entry.fee, std::string_view(feeLabel).substr(0, kORVLayoutLabelLength),
                                   std::string_view(reinterpret_cast<const char*>(reference + 1), reference[0]));
            }
            // A row in another currency states another balance.
            if (entry.currency == 0 || currency == 0 || entry.currency == currency)
                entries.KeepRunningSolde(entry.date, entry.balance);
            // Reached also by a row with neither amount nor fee: it gives no line, but its balance
            // can still be kept.
            return true;
        });
    }
    entries.Finish();
}

void ORVBanqueLoader::LoadAXABelgique1Data(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVAXABelgique1Stream reader(&source);
    // As in the other running-balance layouts, the last function passes on each entry's balance
    // with its date; this layout's entry type differs from the second export's, so each export has
    // its own reader.
    ORVLoadLayoutLines<ORVAXABelgique1Stream, ORVAXABelgique1Header, ORVAXABelgique1Ecriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const ORVAXABelgique1Ecriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadAXABelgique2Data(CPStream& data, CPCSVStream& source)
{
    ORVStatementEntries entries(Module(), data);
    ORVAXABelgique2Stream reader(&source);
    ORVLoadLayoutLines<ORVAXABelgique2Stream, ORVAXABelgique2Header, ORVAXABelgique2Ecriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const ORVAXABelgique2Ecriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadArgentaData(CPStream& data, CPCSVStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    ORVArgentaStream reader(&source);
    ORVLoadLayoutLines<ORVArgentaStream, ArgentaHeader, ArgentaEcriture>(entries, source, reader, kORVLayoutNextOf,
                                                                         kORVLayoutNothingMore);
    // The file gives no balance.
    entries.AskSolde(mayAsk);
}

void ORVBanqueLoader::LoadCBCData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVCBCStream reader(&source);
    ORVLoadLayoutLines<ORVCBCStream, ORVCBCHeader, ORVCBCEcriture>(
        entries, source, reader, kORVLayoutNextOf,
        [&](const ORVCBCEcriture& e) { entries.KeepRunningSolde(e.date, e.balance); });
}

void ORVBanqueLoader::LoadBCIData(CPStream& data, CPCSVStream& source, bool mayAsk)
{
    ORVStatementEntries entries(Module(), data);
    ORVBCIStream reader(&source);
    ORVLoadLayoutLines<ORVBCIStream, ORVBCIHeader, ORVBCIEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        kORVLayoutNothingMore);
    // Asked for because no balance is taken from the entries: the last function given above does
    // nothing.
    entries.AskSolde(mayAsk);
}

void ORVBanqueLoader::LoadINGData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVINGStream reader(&source);
    // The entries are read from reader.View(), the reader's own copy, not from source: positions
    // in the squeezed copy do not match those in the file, so the view passed here must be the one
    // the reader advances. The final true lets card mode turn the entries into card lines.
    ORVLoadLayoutLines<ORVINGStream, INGHeader, INGEcriture>(entries, reader.View(), reader, kORVLayoutNextOf,
                                                             kORVLayoutNothingMore, true);
}

void ORVBanqueLoader::LoadINGBelgiqueData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVINGBelgiqueStream reader(&source);
    // As for ING, the view must be the reader's own, and the final true lets card mode apply.
    ORVLoadLayoutLines<ORVINGBelgiqueStream, INGBelgiqueHeader, INGBelgiqueEcriture>(
        entries, reader.View(), reader, kORVLayoutNextOf, kORVLayoutNothingMore, true);
}

namespace {

// A Deutsche Bank reader whose header may have been read already: it is then
// given again, and the view put at the first entry.
struct DeutscheBankHeaderOnce {
    // Both references are borrowed from the load that builds this struct, and the view must be the
    // one the reader was made over, since moving it is what places the reader at the first entry.
    ORVDeutscheBankStream& reader;
    CPCSVStream& view;
    // Null when no header was read beforehand; entriesAt then has no meaning and is not looked at.
    const DeutscheBankHeader* detected;
    unsigned int entriesAt;

    // Named and shaped like a reader's own GetHeader, so ORVLoadLayoutLines can use this struct in
    // place of a reader.
    bool GetHeader(DeutscheBankHeader* header)
    {
        if (!detected)
            return reader.GetHeader(header);
        *header = *detected;
        // The detector read on to the closing balance, so without this move the entries would be
        // looked for from wherever the view was left, not from the first one.
        view.SetMarker(static_cast<int>(entriesAt), kCPFromStart);
        return true;
    }
};

}  // namespace

void ORVBanqueLoader::LoadDeutscheBankData(CPStream& data, CPCSVStream& source, bool)
{
    // A null header makes the other overload read it from the source; the position is then
    // ignored.
    LoadDeutscheBankData(data, source, nullptr, 0);
}

// `detected` is not owned and must outlive the call. It has to come from a reading of this same
// source, or entriesAt would point at the wrong place.
void ORVBanqueLoader::LoadDeutscheBankData(CPStream& data, CPCSVStream& source, const DeutscheBankHeader* detected,
                                           unsigned int entriesAt)
{
    ORVStatementEntries entries(Module(), data);
    ORVDeutscheBankStream stream(&source);
    // The struct stands in for the reader, and the entry function below reaches the real one
    // through once.reader.
    DeutscheBankHeaderOnce reader{stream, source, detected, entriesAt};
    // Of the header, only the closing balance is needed past the entries.
    double balance = 0;
    // Set at the first attempt to read an entry, even one that fails, so a statement with a header
    // but no entry still records its closing balance; if no entry is ever asked for, the zero in
    // `balance` is not recorded.
    bool read = false;
    ORVLoadLayoutLines<DeutscheBankHeaderOnce, DeutscheBankHeader, DeutscheBankEcriture>(
        entries, source, reader,
        [&](auto& once, auto& h, auto& e, bool* lastLine) {
            ORVDeutscheBankStream& r = once.reader;
            read = true;
            // The header is handed only to this function, so its balance is copied out here to be
            // there after the lines are loaded. Each call copies the same field again.
            balance = h.balance;
            // The entry is read before AtBalance is asked, because the answer depends on where the
            // reader stands after it: the flag marks this entry as the last when the closing
            // balance comes next.
            const bool good = r.GetEcriture(h, &e);
            *lastLine = r.AtBalance();
            return good;
        },
        kORVLayoutNothingMore);
    // The closing balance, at the newest date; today when nothing dates it.
    if (read)
        entries.SetSolde(entries.NewestDate() != 0 ? entries.NewestDate() : CPGetDate(), balance);
}

void ORVBanqueLoader::LoadDeutscheBankCSVData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVDeutscheBankCSVStream reader(&source);
    ORVLoadLayoutLines<ORVDeutscheBankCSVStream, ORVDeutscheBankCSVHeader, ORVDeutscheBankCSVEcriture>(
        entries, source, reader, kORVLayoutNextOf, kORVLayoutNothingMore);
}

void ORVBanqueLoader::LoadUBS1Data(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVUBSStream reader(&source);
    // Set before the first entry is read, so that the running balance is recorded at today's date
    // and not at the date of the entry it comes from.
    entries.DateRunningSoldeToday();
    ORVLoadLayoutLines<ORVUBSStream, UBSHeader, UBSEcriture>(
        entries, source, reader, [](auto& r, auto&, auto& e, bool*) { return r.GetEcriture(&e); },
        [&](const UBSEcriture& e) {
            // In card mode the entries become card lines, and their balance must not be recorded
            // as the account's.
            if (!entries.CardMode())
                entries.KeepRunningSolde(e.date, e.balance);
        },
        true);
}

// The loop is written out here because the kind of line depends on the file's header and each card
// line needs the card number its entry names, which the shared helper's calls in the other loaders
// do not supply.
void ORVBanqueLoader::LoadUBS2Data(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVUBS2Stream reader(&source);
    UBS2Header header;
    if (reader.GetHeader(&header)) {
        // The file says whether it holds a card's lines, whatever the module
        // shows.
        if (header.card)
            entries.BeforeCards();
        else
            entries.DateRunningSoldeToday();
        UBS2Ecriture entry;
        // The reader takes the header with each entry and sets lastLine itself; a false return
        // ends the reading.
        entries.ReadEntries(source, [&](bool* lastLine) {
            if (!reader.GetEcriture(header, &entry, lastLine))
                return false;
            const std::string_view label = std::string_view(entry.label).substr(0, kORVLayoutLabelLength);
            if (header.card) {
                // Room for a Pascal string at its longest: one length byte and 255 characters. The
                // buffer is filled anew for each entry, since one statement can name several
                // cards.
                unsigned char number[256];
                entries.AddCardLine(entry.date, entry.amount, label, CPSetPascalBytes(number, entry.cardNumber));
            } else if (entries.AddStatementLine(entry.date, entry.amount, label, "")) {
                // Reached only for an account statement whose line was added; card lines leave the
                // running balance alone.
                entries.KeepRunningSolde(entry.date, entry.balance);
            }
            return true;
        });
    }
    entries.Finish();
}

void ORVBanqueLoader::LoadKTBData(CPStream& data, CPCSVStream& source, bool)
{
    ORVStatementEntries entries(Module(), data);
    ORVKTBStream reader(&source);
    ORVLoadLayoutLines<ORVKTBStream, ORVKTBHeader, ORVKTBEcriture>(entries, source, reader, kORVLayoutNextOf,
                                                                   kORVLayoutNothingMore);
}

namespace {

// The detector is a template argument, so each instance is a plain function whose address can
// stand in a row with nothing captured. The file itself is not needed: these detectors judge by
// the CSV view.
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
    // Detect and Load are fixed at compile time, so a row that pairs a layout with a method of
    // another signature does not compile.
    return ORVAskingLayoutRow<CPCSVStream, &ORVStatementViews::csv, Detect, Load>(detector, loader);
}

template <bool (*Detect)(CPCSVStream&), void (ORVBanqueLoader::*Load)(CPStream&, CPCSVStream&)>
ORVDetectorRow SilentCSVRow(const char* detector, const char* loader)
{
    // The loader here has no may-ask parameter: the fourth value is false and the lambda drops the
    // flag it is handed. Load is a template argument, so the lambda captures nothing and can
    // convert to a function pointer.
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

namespace {

// What a detector read, kept in the views for its loader; a loader that
// finds nothing there reads the statement itself.
template <class Read>
void KeepDetected(ORVStatementViews& views, Read&& read)
{
    // Storing the value may need memory and can throw. Keeping it only saves a second reading, so
    // a failure here must not undo the detection.
    try {
        views.detected = std::forward<Read>(read);
    } catch (...) {
        // A failed assignment to std::any leaves its former content in place, so it is cleared to
        // keep an older value from being taken for this detector's.
        views.detected.reset();
    }
}

// What the detector kept, taken from the views.
template <class Read>
std::optional<Read> TakeDetected(ORVStatementViews& views)
{
    std::optional<Read> read;
    // The pointer form of any_cast gives null, without throwing, when nothing is held or the value
    // is of another type; the result is then an empty optional.
    if (auto* detected = std::any_cast<Read>(&views.detected))
        read = std::move(*detected);
    // Cleared in each case: after a move what remains is a moved-from value, and a value of
    // another type is dropped too, so the reading is taken at most once.
    views.detected.reset();
    return read;
}

// What the Desjardins detector read, every entry of the statement.
struct DesjardinsRead {
    // Holds the label text as well as the entries, so it is moved as a whole and the labels stay
    // with the entries that use them.
    ORVDesjardinsEntries entries;
    // Where the detector's reading stopped in the CSV view; the loader puts the view back there
    // with the last entry.
    unsigned int stop = 0;
};

}  // namespace

ORVDetectorRow ORVCPDesjardinsDetectorRow()
{
    return {"ORVCPDesjardinsStream::IsGoodStream", "LoadCPDesjardinsData", ORVStatementView::kCSV, true,
            [](const CPFileSpec&, ORVStatementViews& views) {
                DesjardinsRead read;
                // The detector fills both members as it judges the file. On a refusal they are
                // dropped with the local, and the views' kept value is not touched.
                if (!ORVCPDesjardinsStream::IsGoodStream(views.csv, &read.entries, &read.stop))
                    return false;
                KeepDetected(views, std::move(read));
                return true;
            },
            [](ORVBanqueLoader& banque, CPStream& data, ORVStatementViews& views, bool mayAsk) {
                std::optional<DesjardinsRead> read = TakeDetected<DesjardinsRead>(views);
                // Two cases read the statement again: nothing was kept, or the kept list is empty.
                // The second cannot use the kept entries because the view is moved to `stop` only
                // along with a last entry.
                if (!read || read->entries.entries.empty())
                    banque.LoadCPDesjardinsData(data, views.csv, mayAsk);
                else
                    banque.LoadCPDesjardinsData(data, views.csv, std::move(read->entries), read->stop);
            }};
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

namespace {

// What the Deutsche Bank detector read, the whole file to its closing
// balance: the header, and where the first entry stands.
struct DeutscheBankRead {
    // Kept by value, so it does not depend on the detector's reader, which is gone by the time the
    // loader runs.
    DeutscheBankHeader header;
    unsigned int entriesAt = 0;
};

}  // namespace

ORVDetectorRow ORVDeutscheBankDetectorRow()
{
    return {"ORVDeutscheBankStream::IsDeutscheBankStream", "LoadDeutscheBankData", ORVStatementView::kCSV, true,
            [](const CPFileSpec&, ORVStatementViews& views) {
                DeutscheBankRead read;
                // On success the header and the first entry's position are both filled in; they
                // are kept together because the loader uses one only with the other.
                if (!ORVDeutscheBankStream::IsDeutscheBankStream(views.csv, &read.header, &read.entriesAt))
                    return false;
                KeepDetected(views, std::move(read));
                return true;
            },
            [](ORVBanqueLoader& banque, CPStream& data, ORVStatementViews& views, bool) {
                // A named local, since the loader gets a pointer into it: it lives until the
                // lambda returns, after the load is over. With nothing kept, the null pointer
                // makes the loader read the header itself.
                const std::optional<DeutscheBankRead> read = TakeDetected<DeutscheBankRead>(views);
                banque.LoadDeutscheBankData(data, views.csv, read ? &read->header : nullptr,
                                            read ? read->entriesAt : 0);
            }};
}

ORVDetectorRow ORVDeutscheBankCSVDetectorRow()
{
    return AskingCSVRow<&ORVDeutscheBankCSVStream::IsGoodStream, &ORVBanqueLoader::LoadDeutscheBankCSVData>(
        "ORVDeutscheBankCSVStream::IsGoodStream", "LoadDeutscheBankCSVData");
}

namespace {

bool DetectUBS(const CPFileSpec& file, ORVStatementViews& views)
{
    // This check needs the file specification as well as the CSV view, and DetectOnCSV passes only
    // the view; so the two UBS rows are built from functions of their own.
    return ORVUBSStream::IsUBSStream(file, views.csv);
}

bool DetectUBS2(const CPFileSpec& file, ORVStatementViews& views)
{
    // Also takes the file specification, so it needs its own function as the first layout does.
    return ORVUBS2Stream::IsUBS2Stream(file, views.csv);
}

void LoadUBS1(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadUBS1Data(data, views.csv, mayAsk);
}

void LoadUBS2(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk)
{
    loader.LoadUBS2Data(data, views.csv, mayAsk);
}

}  // namespace

ORVDetectorRow ORVUBSDetectorRow()
{
    // Built by hand, not through AskingCSVRow, because of the detector's extra parameter; the two
    // functions have the same signatures as those of the other rows.
    return {"ORVUBSStream::IsUBSStream", "LoadUBS1Data", ORVStatementView::kCSV, true, &DetectUBS, &LoadUBS1};
}

ORVDetectorRow ORVUBS2DetectorRow()
{
    return {"ORVUBS2Stream::IsUBS2Stream", "LoadUBS2Data", ORVStatementView::kCSV, true, &DetectUBS2, &LoadUBS2};
}

ORVDetectorRow ORVKTBDetectorRow()
{
    return AskingCSVRow<&ORVKTBStream::IsValidStream, &ORVBanqueLoader::LoadKTBData>("ORVKTBStream::IsValidStream",
                                                                                     "LoadKTBData");
}
