#pragma once
// The layouts a statement file is tried against, in order: the first whose
// detector recognises the file loads it; a file none recognises is read as
// QIF. A row whose detector or loader is null is passed over (the test
// chains have such rows).

#include <any>
#include <optional>
#include <string_view>
#include <vector>

#include "app/banks/ORVQIFStream.h"
#include "framework/persistence/CPFormattedStream.h"

class CPFileSpec;
class ORVBanqueLoader;

// Three views of the statement's bytes sharing one read position. The CSV
// view starts with ";"; the readers that need another separator set it and
// leave it set for the rows after them.
struct ORVStatementViews {
    explicit ORVStatementViews(CPStream& stream) : plain(stream), tabCr(&stream, true), csv(&stream, ';', false) {}
    ORVStatementViews(const ORVStatementViews&) = delete;
    ORVStatementViews& operator=(const ORVStatementViews&) = delete;

    CPStream& plain;
    CPTabCrStream tabCr;
    CPCSVStream csv;
    // The bytes `plain` streams, when they lie in memory for as long as the
    // views (empty otherwise): a reader may read them where they stand.
    std::string_view bytes;
    // What a detector that reads every entry found, for its loader to take
    // rather than read them again (empty otherwise).
    std::any detected;
};

enum class ORVStatementView { kCSV, kTabCr, kPlain };

struct ORVDetectorRow {
    const char* detector;  // the layout's detector, by name
    const char* loader;
    ORVStatementView view;
    bool mayAsk;  // the loader may ask for the bank balance when the caller allows it
    // Lets no exception out; the file is needed by the detectors that look
    // at its name.
    bool (*detect)(const CPFileSpec& file, ORVStatementViews& views);
    void (*load)(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool mayAsk);
};

// The QIF reading of a file that no detector recognised; true when it read
// a transaction.
using ORVQIFFallback = bool (*)(ORVBanqueLoader& loader, CPStream& data, ORVStatementViews& views, bool american,
                                bool mayAsk);

// A layout whose files open with a signature of their own: a file that
// bears it is offered to that layout before the chain's order.
struct ORVSignatureRow {
    bool (*bears)(std::string_view bytes);
    ORVDetectorRow row;
};

struct ORVDetectorChain {
    std::vector<ORVDetectorRow> rows;
    ORVQIFFallback fallback = nullptr;  // null: nothing is read
    // Asked first, by the bytes of the file; a row asked this way is not
    // asked again in the chain.
    std::vector<ORVSignatureRow> signatures;
};

// The QIF layout's row, and the reading of a file that no layout recognised.
ORVDetectorRow ORVQIFDetectorRow();
ORVQIFFallback ORVQIFFallbackReader();
// The OFX layout's row and the CFONB layouts' rows (CSV, fixed width).
ORVDetectorRow ORVOFXDetectorRow();
// The OFX row asked first for a file that opens as OFX files do.
ORVSignatureRow ORVOFXSignatureRow();
ORVDetectorRow ORVCFONB1DetectorRow();
ORVDetectorRow ORVCFONB2DetectorRow();
// The SG and BNP business layouts' rows; the CCP layout's on its two views,
// the CIM and CA layouts' rows.
ORVDetectorRow ORVSGProDetectorRow();
ORVDetectorRow ORVBNPProDetectorRow();
ORVDetectorRow ORVCCPTabsDetectorRow();
ORVDetectorRow ORVCCPCSVDetectorRow();
ORVDetectorRow ORVCIMDetectorRow();
ORVDetectorRow ORVCADetectorRow();
// The CSV1, UniCredit, Desjardins and two HSBC layouts' rows.
ORVDetectorRow ORVCSV1DetectorRow();
ORVDetectorRow ORVUniCreditDetectorRow();
ORVDetectorRow ORVCPDesjardinsDetectorRow();
ORVDetectorRow ORVHSBCPremierDetectorRow();
ORVDetectorRow ORVHSBC2XLSDetectorRow();
// The Boursorama, PayPal, Carte Carrefour and Macif / Socram Banque layouts'
// rows.
ORVDetectorRow ORVBoursoramaDetectorRow();
ORVDetectorRow ORVPaypalDetectorRow();
ORVDetectorRow ORVCarteCarrefourDetectorRow();
ORVDetectorRow ORVMacifSocramBanqueDetectorRow();
// The AXA Belgique, BCI, Argenta and CBC layouts' rows.
ORVDetectorRow ORVAXABelgique1DetectorRow();
ORVDetectorRow ORVAXABelgique2DetectorRow();
ORVDetectorRow ORVBCIDetectorRow();
ORVDetectorRow ORVArgentaDetectorRow();
ORVDetectorRow ORVCBCDetectorRow();
// The ING, ING Belgium and two Deutsche Bank layouts' rows.
ORVDetectorRow ORVINGDetectorRow();
ORVDetectorRow ORVINGBelgiqueDetectorRow();
ORVDetectorRow ORVDeutscheBankDetectorRow();
ORVDetectorRow ORVDeutscheBankCSVDetectorRow();
// The two UBS layouts', KTB's, People's Bank's and the three CBSL layouts'
// rows.
ORVDetectorRow ORVUBSDetectorRow();
ORVDetectorRow ORVUBS2DetectorRow();
ORVDetectorRow ORVKTBDetectorRow();
ORVDetectorRow ORVPeoplesBankDetectorRow();
ORVDetectorRow ORVCBSL1DetectorRow();
ORVDetectorRow ORVCBSL2DetectorRow();
ORVDetectorRow ORVCBSL3DetectorRow();

// The program's chain: 35 rows, one layout asked on two views.
const ORVDetectorChain& ORVStatementDetectorChain();
