#pragma once
// The statement readers as the reconciliation module calls them: a bank's
// statement file (unpacked when zipped) found in the detector chain and
// loaded by its layout's loader, or lines a download script delivered,
// appended to the account's downloaded-data file.
//
// A load is whole or nothing: on an error the data file is cut back to
// its former length, the module's lines are read again, the balance and
// the last import date are put back and the statement file stays.
// The layout loaders (LoadQIFData ...) are members: each runs over the module
// of the load under way (Module()).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/account/reconciliation/ORVStatementLoader.h"
#include "app/banks/ORVQIFStream.h"
#include "app/banks/loading/ORVDetectorChain.h"

struct ORVDesjardinsEntries;
struct DeutscheBankHeader;
class CPCSVStream;
class CPFormattedStream;
class CPTabCrStream;
class CPStream;

class ORVBanqueLoader : public ORVStatementLoader {
public:
    explicit ORVBanqueLoader(const ORVDetectorChain& chain = ORVStatementDetectorChain());

    // True when a layout recognised the file and loaded it; false when it
    // was read as QIF by default or an error stopped the load (the user was
    // told). A statement file or archive entry over 64 MiB is refused.
    bool LoadBanqueFile(ORVCompteTel& module, const CPFileSpec& dataFile, const CPFileSpec& file, bool american,
                        bool ignored, bool askSolde) override;
    // The lines appended to the file (made when missing), then read back;
    // false after an error, which the user was told.
    bool LoadInternetData(ORVCompteTel& module, const CPFileSpec& dataFile,
                          const std::vector<CPComptaReleveItem>& lines) override;
    // The same on the data file already open; throws what the stream throws.
    void LoadInternetData(ORVCompteTel& module, CPStream& data, const std::vector<CPComptaReleveItem>& lines);

    // The module of the load under way.
    ORVCompteTel& Module() const;
    // Words a layout loader leaves for the user (Mac Roman): shown once the
    // statement file is loaded, never after a load that failed.
    void TellWhenLoaded(std::string words) { mClosingWords = std::move(words); }

    // The transactions of a QIF statement as statement lines (card lines in
    // card mode). Lists are skipped; in a file of several accounts only the
    // transactions after the blocks named with the account's number are
    // taken, and an account without a number asks which account to load,
    // as for OFX; the opening balance gives no line and split lines are
    // dropped. The balance of that account's blocks is recorded at today's
    // date, else the user may be asked for one. True when a transaction other than an
    // opening balance was read. `inMemory`, when not empty, holds the
    // source's bytes, read where they stand. A file `recognised` by its
    // header is read from that header on.
    bool LoadQIFData(CPStream& data, CPStream& source, QIF_AccountType accountType, QIFDialect dialect,
                     QIFEncoding encoding, bool american, bool mayAsk, std::string_view inMemory = {},
                     bool recognised = false);

    // The same for a statement recognised by its header, `bytes` its whole
    // text: read from that header on, its variant, encoding and date order
    // found as IsQIFStream finds them, in one reading for most files.
    bool LoadQIFStatement(CPStream& data, std::string_view bytes, bool american, bool mayAsk);

    // The bank statements of an OFX file whose account is this one (the
    // one the user picks when the account has no number) as statement lines (card lines in
    // card mode), and its credit-card statements as the card lines of the
    // card each names, in any mode. The last bank statement's ledger
    // balance is recorded at today's date, else the user may be asked. A
    // file with no bank or card statement, or whose answer has a status of
    // error, is refused. `bytes`, when not empty, are the source's, read
    // where they stand.
    void LoadOFXData(CPStream& data, CPStream& source, bool mayAsk, std::string_view bytes = {});
    // The movements of a CFONB statement in its CSV form: the balance of
    // the latest new-balance line is recorded at today's date.
    void LoadCFONB1Data(CPStream& data, CPCSVStream& source);
    // The movements of the statements of a fixed-width CFONB file whose
    // account is this one; the last new balance of those statements is
    // recorded at today's date. An account without a number asks which
    // account of a file of several to load, as for OFX. `bytes`, when not
    // empty, are the source's, read where they stand.
    void LoadCFONB2Data(CPStream& data, CPStream& source, std::string_view bytes = {}, bool mayAsk = false);
    // The entries of an SG business statement whose account text is this
    // account's number or holds it as written (card lines in card mode);
    // the header's balance is recorded at today's date.
    void LoadSGProData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of a BNP business statement as statement lines in any
    // mode; the balance is recorded at the file's date.
    void LoadBNPProData(CPStream& data, CPTabCrStream& source);
    // The entries of a CA statement of this account (card lines in card
    // mode), each in another currency converted through the group's
    // rates; the balance is recorded at today's date.
    void LoadCAData(CPStream& data, CPTabCrStream& source, bool mayAsk);
    // The entries of a CCP statement of this account: a card statement's
    // as card lines of the current card with their signs turned, in any
    // mode, an account statement's as statement lines with its balance
    // recorded at today's date.
    void LoadCCPData(CPStream& data, CPFormattedStream& source, bool mayAsk);
    // The account blocks of a CIM file that are this account's: a current
    // or deposit account's entries as statement lines and its opening
    // balance plus its entries recorded at today's date, a card's as that
    // card's lines; amounts in the account's currency.
    void LoadCIMData(CPStream& data, CPTabCrStream& source, bool mayAsk);
    // The entries of an HSBC Premier or HSBC2XLS export as statement lines
    // in any mode; the CSV view's separator and quoting flag come back.
    void LoadHSBCPremierData(CPStream& data, CPCSVStream& source);
    void LoadHSBC2XLSData(CPStream& data, CPCSVStream& source);
    // The entries of a UniCredit export as statement lines in any mode;
    // then the user may be asked for the balance.
    void LoadUniCreditData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of a CSV1 or Desjardins statement as statement lines in
    // any mode; the running balance of the latest one loaded is recorded.
    void LoadCSV1Data(CPStream& data, CPCSVStream& source, bool mayAsk);
    void LoadCPDesjardinsData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The same with the entries its detector read, taken, `stop` where its
    // reading of `source` stopped.
    void LoadCPDesjardinsData(CPStream& data, CPCSVStream& source, ORVDesjardinsEntries&& read, unsigned int stop);
    // The entries of a Boursorama export as statement lines in any mode;
    // the account balance of the latest one loaded is recorded.
    void LoadBoursoramaData(CPStream& data, CPCSVStream& source);
    // The entries of a Carte Carrefour or Macif / Socram Banque statement as
    // statement lines in any mode.
    void LoadCarteCarrefourData(CPStream& data, CPCSVStream& source, bool mayAsk);
    void LoadMacifSocramBanqueData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The transactions of a PayPal history as statement lines, a fee as a
    // line of its own with the amount's reference; the balance of the latest
    // transaction in the account's currency is recorded.
    void LoadPaypalData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of AXA Belgique's two exports and of CBC's as statement
    // lines in any mode; the balance of the latest one loaded is recorded.
    void LoadAXABelgique1Data(CPStream& data, CPCSVStream& source);
    void LoadAXABelgique2Data(CPStream& data, CPCSVStream& source);
    void LoadCBCData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of an Argenta or BCI export as statement lines in any
    // mode; then the user may be asked for the balance.
    void LoadArgentaData(CPStream& data, CPCSVStream& source, bool mayAsk);
    void LoadBCIData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of an ING or ING Belgium export (a copy of the file with
    // its runs of spaces squeezed) as statement lines, as card lines of the
    // current card in card mode; no balance is recorded nor asked for.
    void LoadINGData(CPStream& data, CPCSVStream& source, bool mayAsk);
    void LoadINGBelgiqueData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of a Deutsche Bank statement as statement lines in any
    // mode; its closing balance is recorded at the newest date loaded (the
    // last import date, else today). The second layout gives no balance.
    void LoadDeutscheBankData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The same with the header its detector read (read here when null), the
    // first entry at `entriesAt`.
    void LoadDeutscheBankData(CPStream& data, CPCSVStream& source, const DeutscheBankHeader* detected,
                              unsigned int entriesAt);
    void LoadDeutscheBankCSVData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of a UBS statement of the first layout, or an account
    // statement of the second, as statement lines (the first layout's as card
    // lines in card mode); the running balance of the latest one loaded is
    // recorded at today's date. A card statement of the second layout gives
    // the card lines of the card each entry names, in any mode.
    void LoadUBS1Data(CPStream& data, CPCSVStream& source, bool mayAsk);
    void LoadUBS2Data(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of a KTB statement as statement lines in any mode; no
    // balance is recorded nor asked for.
    void LoadKTBData(CPStream& data, CPCSVStream& source, bool mayAsk);
    // The entries of a People's Bank statement as statement lines, as card
    // lines in card mode; the running balance of the latest one loaded is
    // recorded.
    void LoadPeoplesBankData(CPStream& data, CPTabCrStream& source, bool mayAsk);
    // The entries of a CBSL statement in its three layouts as statement
    // lines (the third layout's with their cheque numbers), as card lines in
    // card mode; then the user may be asked for the balance.
    void LoadCBSL1Data(CPStream& data, CPTabCrStream& source, bool mayAsk);
    void LoadCBSL2Data(CPStream& data, CPTabCrStream& source, bool mayAsk);
    void LoadCBSL3Data(CPStream& data, CPTabCrStream& source, bool mayAsk);

private:
    const ORVDetectorChain& mChain;
    ORVCompteTel* mModule = nullptr;
    std::string mClosingWords;
};

// The loader the program installs.
ORVBanqueLoader& ORVGetBanqueLoader();
