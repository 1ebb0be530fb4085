// A bank's statement file loaded into an account as the reconciliation
// module loads it: through the program's detector chain and the layouts
// built into it (QIF, OFX, CFONB in CSV and fixed width, the SG and BNP
// business statements, CA, CCP on tabs and ";", CIM, CSV1, UniCredit,
// Desjardins, the HSBC exports, Boursorama, PayPal, Carte Carrefour, Macif,
// AXA Belgique, Argenta, CBC, BCI, ING, ING Belgium, Deutsche Bank, UBS,
// People's Bank, CBSL in its three layouts and KTB: every row of the chain),
// named as a text, CSV or OFX file or as a zip archive (the first input byte
// picks, and whether the load may ask, and which row a choice list gets).
// A load that fails leaves the downloaded-data file byte for byte as it was;
// any other only appends to it.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "fuzz/FuzzDocumentSupport.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

constexpr char kHeldData[] = "SOLD\t01/06/24\t10,00\rOPER\t02/06/24\tCB SHOP\t-12,50\t\t\r";

struct OpenedStatementAccount {
    OpenedStatementAccount()
    {
        folder.files.comptes.emplace_back(folder.files.folder / "Compte");
        WriteCompteFileBlocks(folder.files.comptes.front(), 10, [](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = -double(n);
            op.status = kOpEngagee;
            op.date = CPGetDate(static_cast<unsigned short>(1 + n), 6, 2024);
        });
        account = std::make_unique<OpenedCompte>(*folder.files.container, folder.files.comptes.front());
        account->ICompte(false, true, true, false);
        account->GetInternetDataFileSpec(&dataFile);
        module = new WindowlessCompteTel(*account);  // the account's from now on
        // The held lines as the module writes them, as a load first writes
        // them too: each input starts from these bytes, put back as they are.
        FuzzDocumentFolder::Write(dataFile.GetPath(), reinterpret_cast<const unsigned char*>(kHeldData),
                                  sizeof(kHeldData) - 1);
        module->ReadData(dataFile);
        module->SaveData(dataFile);
        held = FuzzDocumentFolder::Read(dataFile.GetPath());
    }

    FuzzDocumentFolder folder;
    std::unique_ptr<OpenedCompte> account;
    CPFileSpec dataFile;
    WindowlessCompteTel* module = nullptr;
    FuzzBytes held;
};

OpenedStatementAccount& Opened()
{
    static OpenedStatementAccount opened;
    return opened;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return;
    OpenedStatementAccount& opened = Opened();
    static const char* const names[] = {"releve.txt", "releve.zip", "releve.csv", "releve.ofx"};
    const std::filesystem::path statement = opened.folder.files.folder / names[data[0] % 4];
    FuzzDocumentFolder::Write(statement, data + 1, size - 1);
    const FuzzBytes& before = opened.held;
    FuzzDocumentFolder::Write(opened.dataFile.GetPath(), before.data(), before.size());
    opened.module->ReadData(opened.dataFile);
    ORVCompteInternetPrefs prefs;
    opened.account->GetPrefs(&prefs);
    prefs.importDate = 0;
    prefs.askImportSolde = 0;
    opened.account->SetPrefs(prefs);
    // The account has no number, as a new one: a number a load kept is
    // taken away again.
    ORVCompteBanqueInfos infos;
    opened.account->GetBanqueInfos(&infos);
    infos.numeroCompte[0] = 0;
    opened.account->SetBanqueInfos(infos);
    // A load that may ask gets its questions answered yes and its choice
    // list the row the first byte names.
    const bool mayAsk = (data[0] & 4) != 0;
    opened.folder.dialogs.picks = {data[0] >> 3 & 3};

    ORVBanqueLoader& loader = ORVGetBanqueLoader();
    const bool loaded =
        loader.LoadBanqueFile(*opened.module, opened.dataFile, CPFileSpec(statement), false, false, mayAsk);
    const FuzzBytes after = FuzzDocumentFolder::Read(opened.dataFile.GetPath());
    // A file no layout recognised is read as QIF and answers false too, but
    // only a failed load warns the user (a load's last words inform).
    const auto& shown = opened.folder.dialogs.shown;
    const bool warned = std::any_of(shown.begin(), shown.end(), [](const CPRecordingDialogs::Shown& dialog) {
        return dialog.kind == CPRecordingDialogs::Kind::Alert && dialog.style == CPAlertStyle::Warning;
    });
    if (!loaded && warned)
        FuzzCheck(after == before, "a load that fails leaves the data file as it was");
    FuzzCheck(after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin()),
              "a load only appends");
    opened.folder.dialogs.shown.clear();
    std::error_code ignored;
    std::filesystem::remove(statement, ignored);
}

namespace {

// A fixed-width CFONB record of 120 characters.
std::string CFONBRecord(const char* code, const char* date, const char* label, const char* amount)
{
    std::string record(120, ' ');
    const auto put = [&](std::size_t at, const std::string& text) { record.replace(at, text.size(), text); };
    put(0, code);
    put(2, "30004    01234EUR2 00012345678");
    put(34, date);
    put(48, label);
    put(90, amount);
    return record + "\r";
}

std::string CFONBCSVLine(const char* code, const char* date, const char* label, const char* amount)
{
    return std::string(code) + ";30004;;;EUR;;;00012345678;;" + date + ";;;" + label + ";;;;;" + amount + ";;\r\n";
}

// A UBS account statement's line of 21 fields, with "Sous-montant".
std::string UBS2Line(const char* date, const char* debit, const char* credit)
{
    return std::string("C;R;x;x;x;ACHT;x;x;x;") + date + ";x;x;x;x;CB;SHOP;;1.00;" + debit + ";" + credit +
           ";1'000.00\r\n";
}

// Two-byte Unicode, low byte first, after a byte-order mark.
std::string TwoByteText(const std::string& text)
{
    std::string units = "\xFF\xFE";
    for (const char c : text)
        units += std::string(1, c) + '\0';
    return units;
}

}  // namespace

std::vector<FuzzBytes> FuzzSeeds()
{
    // Two bank statements of two accounts, loaded as a load that may ask
    // (the second account picked) and as one that may not; a statement whose
    // amount, date or balance is empty or blank, in the SGML and XML forms.
    const std::string twoAccounts =
        "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
        "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<BANKID>30004\r\n<BRANCHID>00001\r\n<ACCTID>111\r\n"
        "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n<TRNAMT>-1.5\r\n<FITID>A1\r\n"
        "</STMTTRN>\r\n</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>5\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
        "</STMTTRNRS>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>0000 0002 2222 222\r\n"
        "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240704\r\n<TRNAMT>2\r\n</STMTTRN>\r\n"
        "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>9\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
        "</BANKMSGSRSV1>\r\n</OFX>\r\n";
    const std::string emptyValues =
        "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
        "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>1\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
        "<STMTTRN>\r\n<DTPOSTED>20240703\r\n<TRNAMT>\r\n</STMTTRN>\r\n<STMTTRN>\r\n<DTPOSTED>   \r\n"
        "<TRNAMT>1\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
        "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    return {
        FuzzBytesOf(std::string("\x0F", 1) + twoAccounts),
        FuzzBytesOf(std::string("\x07", 1) + twoAccounts),
        FuzzBytesOf(std::string("\3", 1) + twoAccounts),
        FuzzBytesOf(std::string("\3", 1) + emptyValues),
        FuzzBytesOf(std::string("\3", 1) +
                    "<?xml version=\"1.0\"?>\r\n<?OFX OFXHEADER=\"200\"?>\r\n<OFX><SIGNONMSGSRSV1></SIGNONMSGSRSV1>"
                    "<BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST><STMTTRN><DTPOSTED>20240703</DTPOSTED>"
                    "<TRNAMT>  </TRNAMT></STMTTRN><STMTTRN><DTPOSTED></DTPOSTED><TRNAMT>1</TRNAMT></STMTTRN>"
                    "</BANKTRANLIST><LEDGERBAL><BALAMT> </BALAMT></LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1>"
                    "</OFX>"),
        // QIF account lists of several records under one header and under
        // AutoSwitch, and split lines with dates of their own.
        FuzzBytesOf(std::string("\0", 1) +
                    "!Account\r\nN111\r\nTBank\r\n$10\r\n^\r\nN222\r\nTPort\r\nDLivret\r\n$20\r\n^\r\n"
                    "!Account\r\nN111\r\n^\r\n!Type:Bank\r\nD01/07/24\r\nT-12.50\r\nSA\r\nD30/06/24\r\n$-10\r\n"
                    "SB\r\nDx\r\n$-2.50\r\n^\r\n"),
        FuzzBytesOf(std::string("\0", 1) +
                    "!Option:AutoSwitch\n!Account\nN111\nTBank\n^\nN222\nTBank\n^\n!Clear:AutoSwitch\n!Account\n"
                    "N222\nTBank\n^\n!Type:Bank\nD01/07/24\nT-1\n^\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n"
                    "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>12345678\r\n"
                    "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240701120000[+1:CET]\r\n"
                    "<TRNAMT>-12.50\r\n<NAME>CB SHOP\r\n<MEMO>CB SHOP 01/07\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n"
                    "<LEDGERBAL>\r\n<BALAMT>100.00\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
                    "</BANKMSGSRSV1>\r\n<CREDITCARDMSGSRSV2>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CCACCTFROM>\r\n"
                    "<ACCTID>4970XXXXXXXX9012\r\n</CCACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n"
                    "<DTPOSTED>20240702\r\n<TRNAMT>-5\r\n<NAME>CARTE</NAME>\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n"
                    "</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV2>\r\n</OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "<OFX><SIGNONMSGSRSV2></SIGNONMSGSRSV2><BANKMSGSRSV2><STMTTRNRS><STMTRS><BANKTRANLIST>"
                    "<STMTTRN><DTPOSTED>20240703<TRNAMT>1,5<NAME>VIR</STMTTRN></BANKTRANLIST></STMTRS>"
                    "</STMTTRNRS></BANKMSGSRSV2></OFX>"),
        FuzzBytesOf(std::string("\0", 1) + CFONBRecord("01", "300624", "", "0000000010000{") +
                    CFONBRecord("04", "010724", "CB SHOP", "0000000000125}") +
                    CFONBRecord("05", "010724", "PARIS", "") + CFONBRecord("04", "020724", "VIR", "0000000001234E") +
                    CFONBRecord("07", "310724", "", "0000000011234A") + "\n"),
        FuzzBytesOf(std::string("\2", 1) + CFONBCSVLine("Code Enregistrement", "Date", "Libell\xE9", "Montant") +
                    CFONBCSVLine("4", "01/07/2024", "CB SHOP", "-12,50") + CFONBCSVLine("5", "", " PARIS ", "") +
                    CFONBCSVLine("7", "31/07/2024", "", "100,00") + "Fin du Relev\xE9;\r\n"),
        FuzzBytesOf(std::string("\0", 1) + "!Type:Bank\r\nD01/07/24\r\nT-12.50\r\nPCB SHOP\r\n^\r\n"),
        FuzzBytesOf(std::string("\0", 1) + "Date;Libell\xE9;Montant\r\n01/07/2024;CB SHOP;-12,50\r\n"),
        FuzzBytesOf(std::string("\1", 1) + "PK\3\4"),
        // OFX 1.0 with comma decimals and a currency, an error answer (its
        // status one element a line, then on one line), an investment
        // statement alone; a QIF with its lists; UTF-16 text.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n"
                    "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n"
                    "<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<ACCTID>123\r\n"
                    "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240305\r\n<TRNAMT>-200,00\r\n"
                    "<NAME>PRLV LOYER\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1604,10\r\n"
                    "</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STATUS>\r\n<CODE>2003\r\n<SEVERITY>ERROR\r\n<MESSAGE>Compte introuvable\r\n"
                    "</STATUS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STATUS><CODE>2003<SEVERITY>ERROR<MESSAGE>Compte introuvable</STATUS>\r\n"
                    "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<INVSTMTMSGSRSV1>\r\n"
                    "<INVSTMTTRNRS>\r\n<INVSTMTRS>\r\n<INVTRANLIST>\r\n</INVTRANLIST>\r\n</INVSTMTRS>\r\n"
                    "</INVSTMTTRNRS>\r\n</INVSTMTMSGSRSV1>\r\n</OFX>\r\n"),
        // Transactions whose elements share lines: several on a line, one
        // starting where the last ended, closed elements side by side.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<BANKID>1<ACCTID>123<ACCTTYPE>CHECKING\r\n"
                    "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN> <DTPOSTED>20240703<TRNAMT>-1.5<NAME>CB\r\n"
                    "<MEMO>CB 03/07</STMTTRN> <STMTTRN><TRNAMT>2</TRNAMT> <DTPOSTED>20240704</DTPOSTED> "
                    "<NAME>VIR</NAME> </STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
                    "</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        // Statements that name no account or card, transactions whose end
        // is left out (before the next one's start, on its line and on the
        // next, and before the list's end), a last statement without its
        // balance; a list, a balance and a statement without their ends.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKTRANLIST>\r\n<STMTTRN> <DTPOSTED>20240703<TRNAMT>-1.5<NAME>CB "
                    "<STMTTRN><DTPOSTED>20240704<TRNAMT>2\r\n<NAME>VIR\r\n</BANKTRANLIST>\r\n<LEDGERBAL>\r\n"
                    "<BALAMT>5\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
                    "<BANKACCTFROM>\r\n<ACCTID>123\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n"
                    "<DTPOSTED>20240705\r\n<TRNAMT>3\r\n<STMTTRN>\r\n<DTPOSTED>20240706\r\n<TRNAMT>4\r\n"
                    "</STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n"
                    "<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n"
                    "<DTPOSTED>20240707\r\n<TRNAMT>-6\r\n</BANKTRANLIST>\r\n</CCSTMTRS>\r\n</CCSTMTTRNRS>\r\n"
                    "</CREDITCARDMSGSRSV1>\r\n</OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>1\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
                    "<STMTTRN>\r\n<DTPOSTED>20240703\r\n<TRNAMT>-1.5\r\n<LEDGERBAL>\r\n<BALAMT>5\r\n</STMTRS>\r\n"
                    "</STMTTRNRS>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>2\r\n</BANKACCTFROM>\r\n"
                    "<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240704\r\n<TRNAMT>2\r\n</STMTTRN>\r\n"
                    "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>9\r\n</LEDGERBAL>\r\n</STMTTRNRS>\r\n<STMTTRNRS>\r\n"
                    "<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>3\r\n</BANKACCTFROM>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
                    "</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        // A balance without its amount, a transaction without its date and
        // one without its amount; a file cut inside a transaction.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n"
                    "<TRNAMT>-1.5\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<DTASOF>20240703\r\n"
                    "</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKTRANLIST>\r\n"
                    "<STMTTRN>\r\n<TRNAMT>2\r\n<NAME>SANS DATE\r\n</STMTTRN>\r\n<STMTTRN>\r\n"
                    "<DTPOSTED>20240704\r\n<NAME>SANS MONTANT\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTRS>\r\n"
                    "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "<OFX><SIGNONMSGSRSV1></SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>"
                    "<STMTTRN><DTPOSTED>20240703</DTPOSTED><TRNAMT>-1.5</TRNAMT></STMTTRN><STMTTRN>"
                    "<DTPOSTED>20240704</DTPOSTED><TRNAMT>2</TRN"),
        // Two ends left out together: a statement without its account and
        // its end, one without its end and its set's, then one without its
        // balance's end, its own and its set's.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n<TRNAMT>1\r\n"
                    "</STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTTRNRS>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n"
                    "<ACCTID>2\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240704\r\n"
                    "<TRNAMT>2\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>5\r\n</LEDGERBAL>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>3\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
                    "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>7\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n"
                    "<ACCTID>4\r\n</BANKACCTFROM>\r\n<LEDGERBAL>\r\n<BALAMT>9\r\n</LEDGERBAL>\r\n</STMTRS>\r\n"
                    "</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        // A statement without its list's end and its own, one without its
        // currency and its end, one without its end and its set's before a
        // card set, a card statement without its list's end and its own
        // before a bank set without its end.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<CURDEF>EUR\r\n<BANKACCTFROM>\r\n<ACCTID>1\r\n</BANKACCTFROM>\r\n"
                    "<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n<TRNAMT>1\r\n</STMTTRN>\r\n<LEDGERBAL>\r\n"
                    "<BALAMT>5\r\n</LEDGERBAL>\r\n</STMTTRNRS>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n<BANKACCTFROM>\r\n"
                    "<ACCTID>2\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240704\r\n"
                    "<TRNAMT>2\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTTRNRS>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
                    "<CURDEF>USD\r\n<BANKACCTFROM>\r\n<ACCTID>3\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n"
                    "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>7\r\n</LEDGERBAL>\r\n</STMTTRNRS>\r\n"
                    "<CREDITCARDMSGSRSV1>\r\n<CCSTMTTRNRS>\r\n<CCSTMTRS>\r\n<CCACCTFROM>\r\n<ACCTID>4\r\n"
                    "</CCACCTFROM>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240705\r\n<TRNAMT>-3\r\n"
                    "</STMTTRN>\r\n</CCSTMTTRNRS>\r\n</CREDITCARDMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n"
                    "<STMTRS>\r\n<BANKACCTFROM>\r\n<ACCTID>5\r\n</BANKACCTFROM>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"
                    "</OFX>\r\n"),
        // Files cut inside a currency, and between two statements.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<CURDEF>EU"),
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n"
                    "<TRNAMT>1\r\n</STMTTRN>\r\n</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n"),
        // Files cut inside their sign-on, in both versions.
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n<CODE>0\r\n"
                    "</STATUS>\r\n<DTSERVER>2024"),
        FuzzBytesOf(std::string("\3", 1) + "<OFX><SIGNONMSGSRSV2><SONRS></SONRS></SIGNONMSG"),
        // A QIF record with split amounts but neither a date nor "T".
        FuzzBytesOf(std::string("\0", 1) +
                    "!Type:Bank\r\nD01/07/24\r\nT-1\r\n^\r\nPSans date\r\nSAuto\r\n$-2\r\n^\r\n"),
        FuzzBytesOf(std::string("\0", 1) +
                    "!Type:Cat\r\nNAlimentation\r\nDCourses\r\nT\r\nE\r\nB1000\r\n^\r\n!Type:Bank\r\n^\r\n"
                    "D05/03/2024\r\nT-45,10\r\nPMarch\xE9\r\nLAlimentation/Maison\r\n^\r\n"),
        FuzzBytesOf(std::string("\2", 1) + std::string("\xFF\xFE" "D\0a\0t\0e\0;\0\r\0\n\0", 16)),
        // A QIF after a comment line; one of lists alone; a bank's empty OFX
        // answer; an empty currency.
        FuzzBytesOf(std::string("\0", 1) +
                    "Export\r\n!Type:Class\r\nNVacances\r\nDUne classe\r\n^\r\n!Type:Bank\r\nD05/03/2024\r\n"
                    "T-45,10\r\nPMarch\xE9\r\n^\r\n"),
        FuzzBytesOf(std::string("\0", 1) + "!Option:AutoSwitch\r\n!Account\r\nNCourant\r\n$10\r\n^\r\n"),
        FuzzBytesOf(std::string("\3", 1) + "OFXHEADER:100\r\n\r\n<OFX></OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<STMTRS>\r\n"
                    "<CURDEF>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n<TRNAMT>1\r\n</STMTTRN>\r\n"
                    "</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        // SG business (CSV), BNP business (tabs).
        FuzzBytesOf(std::string("\2", 1) +
                    "RELEVE;\r\n00012345;Compte;\r\nCTE ENTR;\r\nSolde au;14/06/2024;\r\nSolde;1500,25;EUR;\r\n"
                    "Date;Nature de l'op\xE9ration;D\xE9"
                    "bit;Cr\xE9"
                    "dit;Monnaie;Date de valeur;Libell\xE9 interbancaire\r\n"
                    "03/06/2024;CB SHOP;-12,50;;EUR;03/06/2024;CARTE\r\n;;;;;;\r\n04/06/2024;VIR;;100;EUR;;X\r\n"),
        FuzzBytesOf(std::string("\0", 1) +
                    "BNP\tCompte\rDevise du Compte : EUR\rSolde au 14/05/2024\t1500,00\t\r"
                    "Op\xE9ration du 01/05/2024\tau\rDate d'op\xE9ration\tDate de valeur\tLibell\xE9\tDEBIT EUR\t"
                    "CREDIT EUR\r03/06/2024\t03/06/2024\tCB SHOP\t12,50\t\r04/06/2024\t04/06/2024\tVIR\t1\t101\r"),
        // CA, CCP on tabs (an account's statement), CCP in CSV (a card's).
        FuzzBytesOf(std::string("\0", 1) +
                    "CA\r\r12345 COMPTE\r\rAncien Solde : 1\r-\rSolde au 14/06/2024  1500,25\r-\r"
                    "Date operation;Date de Valeur;Libelle;Montant;Devise\r-\r"
                    "03/06/2024;03/06/2024;CB SHOP;-12,50;EUR\r04/06/2024;04/06/2024;DOLLARS;-10;USD\r"),
        FuzzBytesOf(std::string("\0", 1) +
                    "Num\xE9ro Compte\t12345\rLibell\xE9\tCompte\rDu\tx\rAu\ty\rSolde\t1 234,56 EUR\rx\ty\r"
                    "Date\tLibell\xE9\tMontant\tDevise\r03/06/2024\tCB SHOP\t-12,50\tEUR\r"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num Compte;12345\r\nType;Encours carte\r\nDu;x\r\n\r\nDate;Libell\xE9;Montant;Devise\r\n"
                    "03/06/2024;\"ACHAT\r\nPARIS\";12,50;EUR\r\n"),
        // CIM: a current account, a card, a deposit of another account.
        FuzzBytesOf(std::string("\0", 1) +
                    "FilBanque->CMI\tv1\tx\r[CCourant\tC12345\tLCompte\t$EUR\tI100\t|\r"
                    "D05/06/2024\tLCB SHOP\tM-12,50\t|\rD06/06/2024\tLDOLLARS\tM-10\tN-12\t$USD\t]\r"
                    "[Encours\tC12345\tE4970\t|\rD07/06/2024\tLACHAT\tM-5\t]\r[Depot\tC999\tI1\t|\r"
                    "D08/06/2024\tLAUTRE\tM1\t]\r"),
        // CSV1, UniCredit, Desjardins, HSBC Premier, HSBC2XLS.
        FuzzBytesOf(std::string("\2", 1) +
                    "Account name:,Compte,1\r\nAccount balance:,1.00\r\nAvailable balance:,1.00\r\n"
                    "Date,Transactions,Debits,Credits,Balance\r\n\r\n12 May 2011,Gas bill,45.20,,1234.56\r\n"
                    "13 May 2011,Pub,\xA3"
                    "5.00,1.00,1229.56\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num_ro de compte;Date;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie\r\n"
                    "1;31.12.2010;31.12.2010;VIREMENT;;LOYER;-500,00;EUR;x\r\n1;01.01.2011;;;CB;;-1;EUR"),
        FuzzBytesOf(std::string("\2", 1) + "\r\r\nABC,815,x,2013/01/31,1,CB  SHOP,x,-12.50,,,,,,1000.00\r\r\n"
                                           "ABC,815,x,13/02/01,2,VIR,x,100.00,,,,,,1100.00\r\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "HSBC Bank - HSBC PREMIER - Transactions,x\r\n\r\nStatus,Date,Original Description,Split Type,"
                    "Category,Currency,Amount,User Description,Memo,Classification\r\n"
                    "Cleared,03/04/2011,CB SHOP,,,GBP,\"1,234.56\",,,\r\n"),
        FuzzBytesOf(std::string("\2", 1) + "HSBC2XLS\r\n03/06/2024;CB SHOP;$1,234.56;\r\n04/06/2024;VIR;;12.00\r\n"),
        // Boursorama, Carte Carrefour, Macif, PayPal short and detailed.
        FuzzBytesOf(std::string("\2", 1) +
                    "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n"
                    "04/06/2024;04/06/2024;VIR;Divers;100,00;1;Compte;1087,50\r\n"
                    "03/06/2024;03/06/2024;CB;Divers;-12,50;1;Compte;987,50\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Date;Libell\xE9;Montant;Mode;N\xB0 carte\r\n03/06/2024;CB;-1 234,56 EUR;Diff\xE9r\xE9;4970\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Date d'op\xE9ration;Libell\xE9 de l'op\xE9ration;Date de valeur;D\xE9"
                    "bit (EUR);Cr\xE9"
                    "dit (EUR)\r\n03/06/2024;CB;03/06/2024;12,50;;\r\n04/06/2024;VIR;04/06/2024;;7,00;\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Date,Heure,Fuseau horaire,Nom,Type,Etat,Devise,Montant,Num\xC3\xA9ro de re\xC3\xA7u,Solde\r\n"
                    "03/06/2024,10:00,CET,Dupont,Paiement,x,EUR,\"-1.234,56\",R1,95\r\n\r\n"
                    "04/06/2024,10:00,CET,B,,x,USD,-2,R2,50,x\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Date,Heure,Fuseau horaire,Nom,Type,Statut,Devise,Hors taxe,Commission,Net,De l'adresse email,"
                    "A l'adresse email,Num\xC3\xA9ro de transaction,Statut de l'autre partie,Adresse de livraison,"
                    "Etat de l'adresse,Titre de l'objet,Num\xC3\xA9ro d'objet,Montant de la livraison et du "
                    "traitement,Montant de l'assurance,TVA,Nom Option 1,Valeur Option 1,Nom Option 2,"
                    "Option 2 Valeur,Site d'ench\xC3\xA8res,Pseudo de l'acheteur,URL de l'objet,"
                    "Date de cl\xC3\xB4ture,a,b,c,Num\xC3\xA9ro d'avis de r\xC3\xA9"
                    "ception,Solde,Num\xC3\xA9ro de t\xC3\xA9l\xC3\xA9phone \xC3\xA0 contacter,d\r\n"
                    "03/06/2024,,,Dupont,Paiement,,EUR,\"-25,00\",\"-0,85\",,,,,,,,Livre,,,,,,,,,eBay,bob,,,,,,,"
                    "\"100,00\",,\r\n"),
        // AXA Belgique 1 and 2, Argenta, CBC, BCI.
        FuzzBytesOf(std::string("\2", 1) +
                    "date de l'op\xE9ration;heure de l'op\xE9ration;date de valeur;date d'\xE9"
                    "criture;montant;solde compte;description du type d'op\xE9ration;compte b\xE9n\xE9"
                    "ficiaire;BIC B\xE9n\xE9"
                    "ficiaire;nom;rue;code postal;domicile;Pays;communication1;communication2;\r\n"
                    "04/06/2024;10:00;x;x;1,234.56;2,222.06;Virement;BE;GEBA;Dupont;r;1;B;BE;c;c;x\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num\xE9ro de compte;Nom rubrique;Nom;Devise;Num\xE9ro extrait;Date;Description;Date valeur;"
                    "Montant;Solde;\r\nBE;r;n;EUR;1;03/06/2024;CB;03/06/2024;-12,50;987,50;\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num\xE9ro du compte :;BE12;x;\r\nDate valeur;R\xE9"
                    "f\xE9rence de l'op\xE9ration;Description;Montant de l'op\xE9ration;Devise;Date d'op\xE9ration;"
                    "Compte de contrepartie;Nom de la contrepartie :;Communication 1 :;Communication 2 :\r\n"
                    "03/06/2024;R1;CB;1.234,56;EUR;03/06/2024;BE;Dupont;c1;c2\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num\xE9ro de compte;Nom rubrique;Nom;Devise;Num\xE9ro extrait;Date;Description;Date valeur;"
                    "Montant;Solde;x;y\r\nBE;r;n;EUR;1;04/06/2024;VIR;04/06/2024;100,00;1087,50;x;y\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "\r\nBCI;BE12\r\n\r\nDATE OPERATION;MONTANT;DEVISE;LIBELLE;INFO COMPLEMENTAIRE;DATE VALEUR\r\n"
                    "03/06/2024;-12,50;EUR;CB   SHOP;\"a\r\nb\";03/06/2024\r\n;x;y\r\n04/06/2024;5;EUR;V;;x\r\n"),
        // ING in its three layouts, ING Belgium, Deutsche Bank in its two.
        FuzzBytesOf(std::string("\2", 1) +
                    "Num\xE9ro de mouvement;Date comptable;Date valeur;D\xE9tail du mouvement;"
                    "Montant total du mouvement dans la devise du compte\r\n1;03/06/2024;;CB  SHOP;-1.234,50\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;Montant de "
                    "l'attribution;Devise de l'attribution;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;"
                    "Date de comptabilisation en budget;Montant total du mouvement dans la devise du compte;"
                    "Devise du compte\r\nBE;C;1;03/06/2024;;1.234,56;EUR;D;VIR;X;;;1;EUR\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;Montant "
                    "dans la devise du compte;Devise du compte;Montant dans la devise de contre-valeur;Devise de "
                    "contre-valeur;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;Date de comptabilisation en "
                    "budget\r\nBE;C;1;04/06/2024;;-1\xCA"
                    "234,56;EUR;;;R;CB;SHOP;;\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Num\xE9ro de compte;Nom du compte;Compte partie adverse;Num\xE9ro de mouvement;Date comptable;"
                    "Date valeur;Montant;Devise;Libell\xE9s;D\xE9tails du mouvement;Message\r\n"
                    "BE;C;BE;1;05/06/2024;;-1.234,56;EUR; CB ;PARIS;;x\r\n"),
        FuzzBytesOf(std::string("\2", 1) + "Transactions;Compte;x;Customer number: 1;\r\na\r\nb\r\nc\r\nd\r\n"
                                           "12/31/2010;x;'Loyer';-500,00;;EUR\r\n01/02/2011;x;CB;;1,234.50;EUR\r\n"
                                           "Account balance;x;x;x;1.234,56;EUR\r\n"),
        FuzzBytesOf(std::string("\2", 1) + "Extrait ;Date;Date Valeur;Compte;Description;Mopntant;x;Devise\r\n"
                                           "1;03/06/2024;;BE;CB\xE6SHOP;12,50;x;EUR\r\n"),
        // UBS in its two layouts (an account statement, a card statement),
        // KTB.
        FuzzBytesOf(std::string("\2", 1) + "Date;Texte comptable;Code;Montant;Valeur;Solde\r\n"
                                           "31.01.2024;CB SHOP;ACHAT;-1'234.50;;8'765.50\r\n"
                                           "01.02.2024;VIR;CRED;100.00;;8'865.50\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Date d'\xE9valuation;Relation bancaire;3;4;5;6;7;8;9;10;11;12;13;14;15;16;"
                    "17;Sous-montant;D\xE9"
                    "bit;Cr\xE9"
                    "dit;Solde\r\n" +
                    UBS2Line("02.01.2024", "-5.00", "") + UBS2Line("03.01.2024", "", "-5.00") +
                    "Cat\xE9gorie de placement comptes liste des mouvements du;x\r\n"),
        FuzzBytesOf(std::string("\2", 1) + "\r\nCompte/numero de carte;Date d'achat;Texte comptable;a;b;Code;c;"
                                           "D\xE9"
                                           "bit;Cr\xE9"
                                           "dit;Date\r\n4970;02/01/2024;CB;x;x;A;EUR;12.50;;03/01/2024\r\n"
                                           "\r\n4970;;REMB;x;x;A;EUR;;5.00;04/01/2024\r\n"),
        FuzzBytesOf(std::string("\2", 1) +
                    "Extrait;Date;Date valeur;Compte;Description;Montant;Devise\r\n"
                    "1;31.01.2024;;BE;\"'Loyer'\";-500,00;EUR\r\n2;01.02.2024;;BE;CB;1,5;EUR\r\n"),
        // People's Bank, CBSL in tabs, in two-byte Unicode, in fixed columns.
        FuzzBytesOf(std::string("\0", 1) + "Transaction Details of People's Bank Account\r\nAccount No : 1\r\n"
                                           "Account Name : X\r\nPeriod : 2024\r\n\r\n\r\nDate\tType\tAmount\r\n"
                                           "2024-01-31\tD\t1,234.50\t8,765.50\tR1\tCB\t\r\n\r\n"
                                           "2024-02-01\tC\t100.00\t8,865.50\tR2\tVIR\t\r\n"),
        FuzzBytesOf(std::string("\0", 1) + "Account#\tDate-Posted\tEffective-Date\tAmount\tx\tCheque#\t"
                                           "Description\ty\r\n1\t30/01/2024\t31/01/2024\t-1,234.50\t12\tCB\r\n"),
        FuzzBytesOf(std::string("\0", 1) +
                    TwoByteText("Account Number 1\tTransaction Date\tEffective Date\tAmount\tCheque #\t"
                                "Description\t\r\n1\t30/01/2024\t31/01/2024\t-1,234.50\t12\tCB\t\r\n")),
        FuzzBytesOf(std::string("\0", 1) +
                    "Account#      Date-Posted Effective-Date   Amount        Cheque#    Description\r\n"
                    "1             30/01/2024  31/01/2024   -1,234.50         1234567    CB SHOP\r\n\r\n"),
        // Security trades in a bank's QIF statement and alone; an empty
        // amount line; OFX names and memos in CDATA sections; an OFX and a
        // CFONB statement cut short; an empty file.
        FuzzBytesOf(std::string("\0", 1) +
                    "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-12,50\r\n^\r\nD31/01/24\r\nNBuy\r\nYACME\r\nQ376\r\n"
                    "T100.00\r\n^\r\n!Type:Invst\r\nD14/02/2020\r\nNBuy\r\nYAAPL\r\nI32.00\r\nQ3\r\nT96.00\r\n^\r\n"),
        FuzzBytesOf(std::string("\0", 1) + "!Type:Invst\r\nD2/14/2020\r\nNBuy\r\nYAAPL\r\nI32.00\r\nQ3\r\nT96.00\r\n^\r\n"),
        FuzzBytesOf(std::string("\0", 1) + "!Type:Bank\r\nD01/02/24\r\nT\r\nPShop\r\n^\r\nD02/02/24\r\nPSans\r\n^\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n<TRNAMT>-1.5\r\n"
                    "<NAME><![CDATA[EFTPOS WDL HANDYWAY ALDI STORE  ]]></NAME>\r\n<MEMO><![CDATA[A <b> &\r\nB]]></MEMO>\r\n"
                    "</STMTTRN>\r\n<STMTTRN><DTPOSTED>20240704<TRNAMT>2<NAME><![CDATA[VIR]]><MEMO><![CDATA[sans fin\r\n"
                    "</BANKTRANLIST>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n"),
        FuzzBytesOf(std::string("\3", 1) +
                    "OFXHEADER:100\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n"
                    "<STMTTRNRS>\r\n<STMTRS>\r\n<BANKTRANLIST>\r\n<STMTTRN>\r\n<DTPOSTED>20240703\r\n"),
        FuzzBytesOf(std::string("\0", 1) + CFONBRecord("01", "300624", "", "0000000010000{") +
                    CFONBRecord("04", "010724", "CB SHOP", "0000000000125}").substr(0, 100)),
        FuzzBytesOf(std::string("\0", 1)),
    };
}
