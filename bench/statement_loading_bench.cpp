// A download script's 100,000 lines loaded into an account whose
// downloaded-data file holds 50,000 lines: the held lines saved, the new
// records appended, and the whole file read back and shown, beside the plain
// baseline of reading and writing the same bytes; and a QIF statement of
// 100,000 transactions, a fifth with split lines, recognised, then loaded
// through the detector chain; an OFX statement of 100,000 transactions and
// a fixed-width CFONB statement of 100,000 movements (a fifth with a
// complement), each read alone and loaded through the chain; an SG business
// statement of 100,000 lines and a CIM file of 100,000 entries, at half and
// whole size to show the time grows with the lines alone; and so the other
// bank layouts' statements, ING, Deutsche Bank, UBS's account statement and
// CBSL's fixed columns among them. Target: well under a second.
//
// Each load also prints "x floor", its time over the floor measured right
// after it (the pair's ratio): the statement's bytes read, and the data
// file's bytes after the load read and written whole, the best of five
// (BaselineReadAndWriteBytes times the data file's part alone). A statement
// file's load is timed as the user meets it: the file loaded, then the
// module's save as the account closes, nine times: "x floor" is the median
// of the nine pairs' ratios ("x floor min" and "x floor max" their range).
// Every pair starts from the same state: three pairs, not counted, warm
// the load, and each floor writes copies that did not exist, as the load
// writes new pages of the data file. Each layout's import of 100,000 lines
// is judged on that median, at most 15x the floor (QIF and OFX at most
// 10x), and the shared part of every load, the script's lines appended and
// read (LoadInternetData), at most 6x, in the goals printed at the end
// with the range of the pairs' ratios, the highest pair among them. Each
// load prints "identity", digests of the data file and of the lines it
// left, to compare two builds' loads byte for byte. The shared part and
// the QIF, OFX and CFONB imports also print "x floor+sync", the median
// time over the same floor with the written copy put on disk once, as the
// close puts the data file. The QIF import is judged on "resident/file" too,
// the resident memory one more load adds at its peak over the statement's
// size (memory the allocator keeps after it is freed counts there): at most
// 3x. The CFONB
// statement is also loaded with its records run
// together without line ends ("x with line ends": its time over the same
// records with them; "x for 4x the bytes": its time over a quarter of them,
// about 4 for a reading that grows with the bytes, 16 for one that grows
// with their square; target: at most 6). The imports of a QIF, an OFX and a CFONB statement print
// "peak/file", the heap the load takes at its peak over the statement's
// size (every allocation of the program counted here, so that memory freed
// earlier and kept by the allocator does not hide any); "peak before" the
// heap peak over the statement's size when
// the lines were held as whole records of about 300 bytes (the lines, the
// shown lines and each reading of the file) and the QIF reader copied the
// statement's bytes. Targets: at most 15x the floor, at most 4x the file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/account/reconciliation/ORVInternetLines.h"
#include "app/banks/ORVCFONB2Stream.h"
#include "app/banks/ORVOFXStream.h"
#include "app/banks/ORVQIFStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "bench/GoalSupport.h"
#include "bench/PeakMemorySupport.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "system/FileSystem.h"
#include "system/ProcessHeap.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/MeasuredChildSupport.h"

namespace {

// The heap in use and its peak, in bytes.
std::atomic<std::size_t> gHeapInUse{0};
std::atomic<std::size_t> gHeapPeak{0};
// Each block carries its size before it, on the allocator's alignment.
constexpr std::size_t kHeapHeader = 16;

}  // namespace

void* operator new(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeapHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t inUse = gHeapInUse += size;
    for (std::size_t peak = gHeapPeak; inUse > peak && !gHeapPeak.compare_exchange_weak(peak, inUse);) {
    }
    return block + kHeapHeader;
}

void operator delete(void* pointer) noexcept
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeapHeader;
    gHeapInUse -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}
void operator delete[](void* pointer) noexcept
{
    ::operator delete(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    ::operator delete(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    ::operator delete(pointer);
}

namespace {

constexpr unsigned int kOperations = 1000;
constexpr unsigned int kHeldLines = 50000;
constexpr unsigned int kNewLines = 100000;

CPDate HeldDate(unsigned int n)
{
    return CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12), 2020);
}

struct OpenedLoading {
    OpenedLoading()
        : folder("orv-statement-loading-bench"),
          file(folder.path / "Compte"),
          container(CPFileSpec(folder.path / "app" / "Orvalis"))
    {
        ORVInstallApplicationStringTable();
        WriteCompteFileBlocks(file, kOperations, [](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = -double(n % 97);
            op.status = kOpEngagee;
            op.date = HeldDate(n);
            SetPascal(op.libelle, "Op\x8Eration " + std::to_string(n));
        });
        account = std::make_unique<OpenedCompte>(container, file);
        account->ICompte(false, true, true, false);
        account->GetInternetDataFileSpec(&dataFile);
        unsigned char date[256], amount[256];
        for (unsigned int n = 0; n < kHeldLines; ++n) {
            CPDateToStr(HeldDate(n), date);
            MacNumToStr(-double(n % 991) - 0.5, amount, 2, false);
            held += "OPER\t" + CPPascalBytes(date) + "\tPRLV " + std::to_string(n) + "\t" + CPPascalBytes(amount) +
                    "\t\t\r";
        }
        for (unsigned int n = 0; n < kNewLines; ++n) {
            CPComptaReleveItem item;
            item.type = n % 10 == 0 ? CPComptaReleveItem::kCarte : CPComptaReleveItem::kOperation;
            item.date =
                CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12), 2021);
            item.montant = -double(n % 997) - 0.25;
            CPSetPascalBytes(item.libelle, "CB PAIEMENT " + std::to_string(n));
            CPSetPascalBytes(item.noPiece, std::to_string(1000000 + n), 14);
            lines.push_back(item);
        }
        module = new WindowlessCompteTel(*account);  // the account's from now on
    }
    ~OpenedLoading() { account->CloseFile(); }

    // A QIF statement of the new lines' size.
    std::string QIFStatement() const
    {
        std::string qif = "!Type:Bank\r\n";
        for (unsigned int n = 0; n < kNewLines; ++n) {
            qif += "D" + std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "'21\r\nPCB PAIEMENT " +
                   std::to_string(n) + "\r\nMCourses\r\nN" + std::to_string(1000000 + n) + "\r\nT-1 " +
                   std::to_string(n % 997) + ",25\r\n";
            if (n % 5 == 0)
                qif += "SAlimentation\r\n$-1 000,00\r\nSMaison\r\n$-" + std::to_string(n % 997) + ",25\r\n";
            qif += "^\r\n";
        }
        return qif;
    }

    // An OFX statement of the new lines' size, one tag a line.
    std::string OFXStatement() const
    {
        std::string ofx =
            "OFXHEADER:100\r\nDATA:OFXSGML\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n"
            "<DTSERVER>20220101\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n"
            "<STMTRS>\r\n<CURDEF>EUR\r\n<BANKACCTFROM>\r\n<BANKID>30004\r\n<ACCTID>12345678\r\n"
            "<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n";
        for (unsigned int n = 0; n < kNewLines; ++n) {
            char date[16];
            std::snprintf(date, sizeof date, "2021%02u%02u", 1 + n % 12, 1 + n % 28);
            ofx += std::string("<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>") + date + "120000[+1:CET]\r\n<TRNAMT>-" +
                   std::to_string(n % 997) + ".25\r\n<FITID>" + std::to_string(n) + "\r\n<CHECKNUM>" +
                   std::to_string(1000000 + n) + "\r\n<NAME>CB PAIEMENT " + std::to_string(n) +
                   "\r\n<MEMO>Courses\r\n</STMTTRN>\r\n";
        }
        ofx +=
            "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>1500.25\r\n<DTASOF>20220101\r\n</LEDGERBAL>\r\n"
            "</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
        return ofx;
    }

    // A fixed-width CFONB statement of the new lines' size.
    static std::string CFONBRecord(const char* code, unsigned int n, const std::string& label, char sign)
    {
        std::string record(120, ' ');
        const auto put = [&](std::size_t at, const std::string& text) { record.replace(at, text.size(), text); };
        char date[8], amount[16];
        std::snprintf(date, sizeof date, "%02u%02u21", 1 + n % 28, 1 + n % 12);
        std::snprintf(amount, sizeof amount, "%013u%c", n % 99991, sign);
        put(0, code);
        put(2, "30004    01234EUR2 00012345678");
        put(34, date);
        put(48, label);
        put(90, amount);
        return record + "\r\n";
    }
    std::string CFONBStatement() const
    {
        std::string cfonb = CFONBRecord("01", 0, "", '{');
        for (unsigned int n = 0; n < kNewLines; ++n) {
            cfonb += CFONBRecord("04", n, "CB PAIEMENT " + std::to_string(n), "}JKLMNOPQR"[n % 10]);
            if (n % 5 == 0)
                cfonb += CFONBRecord("05", n, "COURSES " + std::to_string(n), '{');
        }
        return cfonb + CFONBRecord("07", 27, "", 'E');
    }

    // An SG business statement of `lines` entries, debits and credits apart.
    static std::string SGStatement(unsigned int lines)
    {
        std::string sg =
            "RELEVE DE COMPTE;\r\n00012345678;Compte courant;\r\nCTE ENTR;\r\nSolde au;31/12/2021;\r\n"
            "Solde;1500,25;EUR;\r\nDate;Nature de l'op\xE9ration;D\xE9"
            "bit;Cr\xE9"
            "dit;Monnaie;Date de valeur;Libell\xE9 interbancaire\r\n";
        for (unsigned int n = 0; n < lines; ++n) {
            const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2021";
            const std::string amount = std::to_string(n % 997) + ",25";
            sg += date + ";CB PAIEMENT " + std::to_string(n) + (n % 4 == 0 ? ";;" + amount : ";-" + amount + ";") +
                  ";EUR;" + date + ";CARTE " + std::to_string(n) + "\r\n";
        }
        return sg;
    }
    // A CIM file of `entries` entries in blocks of 1,000 to an account.
    static std::string CIMStatement(unsigned int entries)
    {
        std::string cim = "FilBanque->CMI\tv1\tOrvalis\r";
        for (unsigned int n = 0; n < entries; ++n) {
            if (n % 1000 == 0)
                cim += "[CCourant\tC12345678\tLCompte " + std::to_string(n / 1000) + "\t$EUR\tI100\t|\r";
            cim += "D" + std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2021\tLCB PAIEMENT " +
                   std::to_string(n) + "\tM-" + std::to_string(n % 997) + ",25\t" + (n % 1000 == 999 ? "]" : "|") +
                   "\r";
        }
        return cim;
    }

    // A CSV1 statement of `lines` transactions, a debit or a credit each.
    static std::string CSV1Statement(unsigned int lines)
    {
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        std::string csv1 =
            "Account name:,Compte,12-34-56\r\nAccount balance:,1500.25\r\nAvailable balance:,1500.25\r\n"
            "Date,Transactions,Debits,Credits,Balance\r\n\r\n";
        for (unsigned int n = 0; n < lines; ++n) {
            const std::string amount = std::to_string(n % 997) + ".25";
            csv1 += std::to_string(1 + n % 28) + " " + months[n % 12] + " 2021,CB PAIEMENT " + std::to_string(n) +
                    (n % 4 == 0 ? ",," + amount : "," + amount + ",") + "," + std::to_string(n) + ".50\r\n";
        }
        return csv1;
    }
    // A Desjardins statement of `lines` entries.
    static std::string DesjardinsStatement(unsigned int lines)
    {
        std::string desjardins = "\r\n";
        for (unsigned int n = 0; n < lines; ++n)
            desjardins += "\r\nABC,815,EOP,2021/" + std::to_string(1 + n % 12) + "/" + std::to_string(1 + n % 28) +
                          "," + std::to_string(1 + n) + ",CB  PAIEMENT " + std::to_string(n) + ",,-" +
                          std::to_string(n % 997) + ".25,,,,,," + std::to_string(n) + ".50\r\n";
        return desjardins;
    }

    // A Boursorama export of `lines` operations, newest first.
    static std::string BoursoramaStatement(unsigned int lines)
    {
        std::string bourso = "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n";
        for (unsigned int n = lines; n-- > 0;) {
            const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2021";
            bourso += date + ";" + date + ";CB PAIEMENT " + std::to_string(n) + ";Divers;-" + std::to_string(n % 997) +
                      ",25;00012345;Compte;" + std::to_string(n) + ",50\r\n";
        }
        return bourso;
    }
    // A short PayPal history of `lines` transactions, a tenth with a fee.
    static std::string PaypalStatement(unsigned int lines)
    {
        std::string paypal =
            "Date,Heure,Fuseau horaire,Nom,Type,Etat,Devise,Montant,Num\xC3\xA9ro de re\xC3\xA7u,Solde\r\n";
        for (unsigned int n = 0; n < lines; ++n)
            paypal += std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2021,10:00,CET,Client " +
                      std::to_string(n) + ",Paiement,Termin\xC3\xA9,EUR,\"-" + std::to_string(n % 997) + ",25\",R" +
                      std::to_string(n) + ",\"" + std::to_string(n) + ",50\"\r\n";
        return paypal;
    }

    // An AXA Belgique export of the first layout, `lines` entries.
    static std::string AXAStatement(unsigned int lines)
    {
        std::string axa =
            "date de l'op\xE9ration;heure de l'op\xE9ration;date de valeur;date d'\xE9"
            "criture;montant;solde compte;description du type d'op\xE9ration;compte b\xE9n\xE9"
            "ficiaire;BIC B\xE9n\xE9"
            "ficiaire;nom;rue;code postal;domicile;Pays;communication1;communication2;\r\n";
        for (unsigned int n = 0; n < lines; ++n) {
            const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2021";
            axa += date + ";10:00;" + date + ";" + date + ";-" + std::to_string(n % 997) + ",25;" + std::to_string(n) +
                   ",50;Paiement;BE12;GEBABEBB;Client " + std::to_string(n) + ";rue;1000;Bruxelles;BE;c1;c2;\r\n";
        }
        return axa;
    }
    // An Argenta export of `lines` entries.
    static std::string ArgentaStatement(unsigned int lines)
    {
        std::string argenta =
            "Num\xE9ro du compte :;BE12 3456;Compte;\r\nDate valeur;R\xE9"
            "f\xE9rence de l'op\xE9ration;Description;Montant de l'op\xE9ration;Devise;Date d'op\xE9ration;"
            "Compte de contrepartie;Nom de la contrepartie :;Communication 1 :;Communication 2 :\r\n";
        for (unsigned int n = 0; n < lines; ++n) {
            const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2021";
            argenta += date + ";R" + std::to_string(n) + ";Paiement;-1." + std::to_string(100 + n % 900) + ",25;EUR;" +
                       date + ";BE98;Client " + std::to_string(n) + ";c1;c2\r\n";
        }
        return argenta;
    }

    // An ING export of the second layout, `lines` entries with their runs
    // of spaces.
    static std::string INGStatement(unsigned int lines)
    {
        std::string ing =
            "Num\xE9ro de compte;Nom du compte;Num\xE9ro de mouvement;Date comptable;Date valeur;Montant de "
            "l'attribution;Devise de l'attribution;Rubriques;Libell\xE9;D\xE9tail du mouvement;Remarque;"
            "Date de comptabilisation en budget;Montant total du mouvement dans la devise du compte;"
            "Devise du compte\r\n";
        for (unsigned int n = 0; n < lines; ++n) {
            const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2021";
            const std::string amount = "-1." + std::to_string(100 + n % 900) + ",25";
            ing += "BE12;Compte;" + std::to_string(n) + ";" + date + ";" + date + ";" + amount +
                   ";EUR;Divers;CB   PAIEMENT;Client  " + std::to_string(n) + ";;;" + amount + ";EUR\r\n";
        }
        return ing;
    }
    // A Deutsche Bank statement of the first layout, `lines` entries.
    static std::string DeutscheBankStatement(unsigned int lines)
    {
        std::string deutsche = "Transactions;Current account;x;Customer number: 123;\r\nl2\r\nl3\r\nl4\r\nl5\r\n";
        for (unsigned int n = 0; n < lines; ++n)
            deutsche += std::to_string(1 + n % 12) + "/" + std::to_string(1 + n % 28) + "/2021;x;'CB PAIEMENT " +
                        std::to_string(n) + "';" + (n % 4 == 0 ? ";1,234.25" : "-" + std::to_string(n % 997) + ",25;") +
                        ";EUR\r\n";
        return deutsche + "Account balance;x;x;x;1.234,56;EUR\r\n";
    }

    // A UBS account statement of `lines` entries, with the "Sous-montant"
    // column, debits and credits apart.
    static std::string UBS2Statement(unsigned int lines)
    {
        std::string ubs = "Date d'\xE9valuation;Relation bancaire";
        for (int n = 3; n <= 17; ++n)
            ubs += ";T" + std::to_string(n);
        ubs +=
            ";Sous-montant;D\xE9"
            "bit;Cr\xE9"
            "dit;Solde\r\n";
        for (unsigned int n = 0; n < lines; ++n) {
            char date[16];
            std::snprintf(date, sizeof date, "%02u.%02u.2021", 1 + n % 28, 1 + n % 12);
            const std::string amount = std::to_string(n % 997) + ".25";
            ubs += std::string("C1;R;x;x;x;ACHT;x;x;x;") + date + ";x;x;x;x;CB PAIEMENT;Client " + std::to_string(n) +
                   ";;1.00;" + (n % 4 == 0 ? ";" + amount : amount + ";") + ";" + std::to_string(1 + n % 999) +
                   "'000.50\r\n";
        }
        return ubs;
    }
    // A CBSL statement of `lines` entries in fixed columns.
    static std::string CBSL3Statement(unsigned int lines)
    {
        std::string cbsl = "Account#      Date-Posted Effective-Date   Amount        Cheque#    Description\r\n";
        for (unsigned int n = 0; n < lines; ++n) {
            char line[160];
            std::snprintf(line, sizeof line, "%-14s%02u/%02u/2021  %02u/%02u/2021   %-18s%-11u%s %u\r\n", "0012345",
                          1 + n % 28, 1 + n % 12, 1 + n % 28, 1 + n % 12,
                          ("-1," + std::to_string(100 + n % 900) + ".25").c_str(), 1000000 + n, "CB PAIEMENT", n);
            cbsl += line;
        }
        return cbsl;
    }

    // The account as it was before a load: the held lines only.
    void Reset()
    {
        std::ofstream(dataFile.GetPath(), std::ios::binary | std::ios::trunc) << held;
        ORVCompteInternetPrefs prefs;
        account->GetPrefs(&prefs);
        prefs.importDate = 0;
        account->SetPrefs(prefs);
        module->ReadData(dataFile);
    }

    BenchFolder folder;
    CPFileSpec file;
    CPFileSpec dataFile;
    WindowlessContainer container;
    std::unique_ptr<OpenedCompte> account;
    WindowlessCompteTel* module = nullptr;
    std::string held;
    std::vector<CPComptaReleveItem> lines;
};

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// A file's bytes in one read, and written in one write: the bytes moved by
// read and write alone.
std::string ReadWhole(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}
void WriteWhole(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The floor of a load: the statement's bytes (none for a script's lines)
// read, the data file's read and written whole; with `sync`, the written
// copy also put on disk once, as the close does with the data file; the
// best of five. Each of the five writes a file that did not exist, as a
// load writes its records into new pages, those it adds to the data file.
// Writing over a copy written just before costs what the load never pays:
// closing a file truncated to nothing starts writing it back, and the next
// truncation drops its cached pages once that writing back is done (2-3 ms
// for these 6.5 MB, against 1.1-1.4 ms for the whole write). The copies
// are removed after the five, untimed.
double FloorSeconds(const std::filesystem::path& statement, const CPFileSpec& dataFile,
                    const std::filesystem::path& copy, bool sync = false)
{
    constexpr int kRuns = 5;
    const auto copyOf = [&](int run) {
        std::filesystem::path each = copy;
        return each += "-" + std::to_string(run);
    };
    std::error_code ec;
    for (int run = 0; run < kRuns; ++run)
        std::filesystem::remove(copyOf(run), ec);
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const std::filesystem::path written = copyOf(run);
        const auto start = std::chrono::steady_clock::now();
        if (!statement.empty())
            benchmark::DoNotOptimize(ReadWhole(statement).data());
        const std::string bytes = ReadWhole(dataFile.GetPath());
        WriteWhole(written, bytes);
        if (int descriptor = -1; sync && OpenFileChannel(written, kFileChannelReadWrite, &descriptor) == 0)
            CloseFileChannel(descriptor, true);
        benchmark::DoNotOptimize(bytes.data());
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
    }
    for (int run = 0; run < kRuns; ++run)
        std::filesystem::remove(copyOf(run), ec);
    return best;
}

// A statement file loaded, then the module's save as the account closes.
bool LoadAndClose(ORVBanqueLoader& loader, OpenedLoading& opened, const CPFileSpec& statement)
{
    const bool loaded = loader.LoadBanqueFile(*opened.module, opened.dataFile, statement, false, false, false);
    opened.module->SaveData(opened.dataFile);
    return loaded;
}

// The goal of every statement's import: at most 15x the floor (the QIF
// and OFX imports at most 10x), judged on the median of the loads' paired
// ratios (at least kGoalRuns loads, each over the floor measured right
// after it, so that a slow moment of the machine weighs on both).
constexpr double kFloorGoal = 15;
constexpr double kQIFOFXFloorGoal = 10;
// The shared part of a load (the lines and records of a script's lines).
constexpr double kSharedFloorGoal = 6;
constexpr int kGoalRuns = 9;
// The pairs run before them, not counted: a layout's first loads take up to
// 15% longer than the next ones, for two or three loads.
constexpr int kWarmUpPairs = 3;
// The processes of one QIF load each.
constexpr int kFreshProcesses = 7;

// The loads' paired ratios over their floors: median, least and most, as
// counters; the median goes to the goal of `figure` (none when empty) when
// there are enough loads, and labels the benchmark met or missed.
void CountFloorRatios(benchmark::State& state, const std::vector<double>& seconds, const std::vector<double>& floors,
                      const std::string& figure, double goal = kFloorGoal)
{
    std::vector<double> ratios;
    for (std::size_t n = 0; n < seconds.size() && n < floors.size(); ++n)
        ratios.push_back(seconds[n] / floors[n]);
    std::sort(ratios.begin(), ratios.end());
    if (ratios.empty())
        return;
    const std::size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    state.counters["x floor"] = median;
    state.counters["x floor min"] = ratios.front();
    state.counters["x floor max"] = ratios.back();
    state.counters["runs"] = double(n);
    if (figure.empty())
        return;
    if (n < static_cast<std::size_t>(kGoalRuns)) {
        state.SetLabel("too few loads to judge the goal");
        return;
    }
    for (const double ratio : ratios)
        BenchRunFigure(figure, ratio);
    char label[64];
    std::snprintf(label, sizeof label, "goal <= %gx floor: %s", goal, median <= goal ? "met" : "missed");
    state.SetLabel(label);
}

// One goal a layout, each on its load of 100,000 lines.
const bool kGoals = [] {
    for (const char* layout : {"QIF", "OFX", "CFONB", "SG", "CIM", "CSV1", "Desjardins", "Boursorama", "Paypal",
                               "AXA", "Argenta", "ING", "DeutscheBank", "UBS2", "CBSL3"}) {
        const bool tighter = std::string(layout) == "QIF" || std::string(layout) == "OFX";
        const double goal = tighter ? kQIFOFXFloorGoal : kFloorGoal;
        BenchMedianGoal(std::string(layout) + " import at most " + std::to_string(int(goal)) +
                            "x its floor (median of 9 paired loads)",
                        std::string(layout) + " x floor", goal, kGoalRuns, "x");
    }
    BenchMedianGoal("shared part of a load (script's lines) at most 6x its floor (median of 9 paired loads)",
                    "shared x floor", kSharedFloorGoal, kGoalRuns, "x");
    BenchGoal("QIF import's resident growth at most 2.5x the file", "QIF resident/file", "", 2.5, "x");
    BenchMedianGoal("QIF import's resident growth at most 2.5x the file in a process that loads once",
                    "QIF resident/file, one load a process", 2.5, kFreshProcesses, "x");
    return true;
}();

// What a load left, to compare one build's loads with another's: a digest
// of the data file's bytes and one of the module's lines, printed once a
// benchmark.
std::uint64_t Digest(std::uint64_t hash, const void* bytes, std::size_t size)
{
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (std::size_t n = 0; n < size; ++n)
        hash = (hash ^ at[n]) * 1099511628211ull;
    return hash;
}
void PrintIdentity(const char* name, OpenedLoading& opened)
{
    const std::string bytes = ReadWhole(opened.dataFile.GetPath());
    const std::uint64_t file = Digest(14695981039346656037ull, bytes.data(), bytes.size());
    std::uint64_t lines = 14695981039346656037ull;
    ORVInternetLines& all = opened.module->GetAllLines();
    for (unsigned int index = 1; index <= all.GetNumItems(); ++index) {
        ORVInternetDataItem line;
        all.GetArrayItem(index, &line);
        const unsigned char flags[] = {line.deleted, line.marked, line.forgotten, line.added};
        lines = Digest(lines, flags, sizeof flags);
        lines = Digest(lines, &line.id, sizeof line.id);
        lines = Digest(lines, &line.kind, sizeof line.kind);
        lines = Digest(lines, &line.date, sizeof line.date);
        lines = Digest(lines, &line.amount, sizeof line.amount);
        lines = Digest(lines, line.number, 1u + line.number[0]);
        lines = Digest(lines, line.label, 1u + line.label[0]);
        lines = Digest(lines, line.label2, 1u + line.label2[0]);
    }
    std::printf("identity %s: file %zu bytes %016llx, %u lines %016llx\n", name, bytes.size(),
                static_cast<unsigned long long>(file), all.GetNumItems(), static_cast<unsigned long long>(lines));
    std::fflush(stdout);
}

// The heap one more load takes at its peak, over the statement's size.
double PeakOverFile(const std::function<void()>& load, std::size_t fileBytes)
{
    const std::size_t before = gHeapInUse;
    gHeapPeak = before;
    load();
    return fileBytes == 0 ? 0 : double(gHeapPeak - before) / double(fileBytes);
}

void LoadInternetData(benchmark::State& state)
{
    OpenedLoading opened;
    ORVBanqueLoader loader;
    std::vector<double> seconds, floors, syncedFloors;
    // Pairs not counted first: the first loads warm what the others find
    // warm, and every pair then starts from the state the last one left.
    for (int pair = 0; pair < kWarmUpPairs; ++pair) {
        opened.Reset();
        loader.LoadInternetData(*opened.module, opened.dataFile, opened.lines);
        FloorSeconds({}, opened.dataFile, opened.folder.path / "copy");
    }
    for (auto _ : state) {
        state.PauseTiming();
        opened.Reset();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        loader.LoadInternetData(*opened.module, opened.dataFile, opened.lines);
        seconds.push_back(Seconds(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        floors.push_back(FloorSeconds({}, opened.dataFile, opened.folder.path / "copy"));
        syncedFloors.push_back(FloorSeconds({}, opened.dataFile, opened.folder.path / "copy", true));
        state.ResumeTiming();
    }
    state.counters["lines"] = opened.module->GetAllLines().GetNumItems();
    CountFloorRatios(state, seconds, floors, "shared x floor", kSharedFloorGoal);
    // The load puts the data file on disk as it closes it; the floor does
    // not: the same pairs over the floor that does, to tell that wait apart.
    std::vector<double> synced;
    for (std::size_t n = 0; n < seconds.size(); ++n)
        synced.push_back(seconds[n] / syncedFloors[n]);
    std::sort(synced.begin(), synced.end());
    state.counters["x floor+sync"] = synced.empty() ? 0 : synced[synced.size() / 2];
    PrintIdentity("script's lines", opened);
}
BENCHMARK(LoadInternetData)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void DetectQIFStatement(benchmark::State& state)
{
    OpenedLoading opened;
    std::string qif = opened.QIFStatement();
    CPPtrStream stream(qif.data(), static_cast<unsigned int>(qif.size()));
    for (auto _ : state) {
        QIF_AccountType type = kQIFUnknown;
        QIFDialect dialect = kQIFPlain;
        QIFEncoding encoding = kQIFWindows;
        bool american = false, securities = false;
        benchmark::DoNotOptimize(ORVQIFStream::IsQIFStream(stream, &type, &dialect, &encoding, &american, &securities));
    }
    state.counters["bytes"] = double(qif.size());
}
BENCHMARK(DetectQIFStatement)->Unit(benchmark::kMillisecond);

void LoadQIFStatement(benchmark::State& state)
{
    OpenedLoading opened;
    const CPFileSpec statement(opened.folder.path / "releve.qif");
    ORVBanqueLoader loader;
    bool loaded = false;
    const std::string qif = opened.QIFStatement();
    std::vector<double> seconds, floors;
    // Pairs not counted first, as for the script's lines.
    for (int pair = 0; pair < kWarmUpPairs; ++pair) {
        opened.Reset();
        std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << qif;
        LoadAndClose(loader, opened, statement);
        FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy");
    }
    for (auto _ : state) {
        state.PauseTiming();
        opened.Reset();
        std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << qif;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        loaded = LoadAndClose(loader, opened, statement);
        seconds.push_back(Seconds(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        floors.push_back(FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy"));
        state.ResumeTiming();
    }
    state.counters["lines"] = opened.module->GetAllLines().GetNumItems();
    state.counters["loaded"] = loaded ? 1 : 0;
    CountFloorRatios(state, seconds, floors, "QIF x floor", kQIFOFXFloorGoal);
    PrintIdentity("releve.qif QIF", opened);
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    state.counters["x one floor"] =
        sorted[sorted.size() / 2] / FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy");
    state.counters["x floor+sync"] =
        sorted[sorted.size() / 2] / FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy", true);
    state.counters["peak before"] = 11.07;
    opened.Reset();
    std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << qif;
    state.counters["peak/file"] = PeakOverFile(
        [&] { loader.LoadBanqueFile(*opened.module, opened.dataFile, statement, false, false, false); }, qif.size());
    // The resident memory one more load adds at its peak, over the file,
    // from a heap that holds no free room resident (the loads above left
    // theirs): memory the allocator keeps after it is freed counts here.
    opened.Reset();
    std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << qif;
    ReleaseFreeHeapMemory();
    bool reset = false;
    const double residentMB = PeakResidentGrowthMB(
        [&] { loader.LoadBanqueFile(*opened.module, opened.dataFile, statement, false, false, false); }, &reset);
    const double residentOverFile = residentMB * 1024 * 1024 / double(qif.size());
    state.counters["resident/file"] = residentOverFile;
    state.counters["resident mark reset"] = reset ? 1 : 0;
    BenchFigure("QIF resident/file", residentOverFile);
}
BENCHMARK(LoadQIFStatement)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

// The resident memory a load adds at its peak, over the file, in a process
// that loads once: made afresh, it opens the account and loads the
// statement. Run alone in such a process, which LoadQIFStatementOnce starts.
void QIFLoadInAFreshProcess(benchmark::State& state)
{
    for (auto _ : state) {
    }
    std::array<double, 2> figures{};
    {
        OpenedLoading opened;
        const CPFileSpec statement(opened.folder.path / "releve.qif");
        const std::string qif = opened.QIFStatement();
        opened.Reset();
        std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << qif;
        ORVBanqueLoader loader;
        ReleaseFreeHeapMemory();
        bool reset = false;
        const double residentMB = PeakResidentGrowthMB(
            [&] { loader.LoadBanqueFile(*opened.module, opened.dataFile, statement, false, false, false); }, &reset);
        figures = {residentMB * 1024 * 1024 / double(qif.size()), reset ? 1.0 : 0.0};
    }
    // Handing the figures ends the process at once: the account is closed and
    // its folder removed first, so that no run leaves its statement behind.
    HandFiguresToParent<2>(figures);
}
const bool kFreshProcessBenchmark =
    RunsForAParent() && benchmark::RegisterBenchmark("QIFLoadInAFreshProcess", QIFLoadInAFreshProcess)->Iterations(1);

void LoadQIFStatementOnce(benchmark::State& state)
{
    std::vector<double> ratios;
    bool reset = true;
    for (auto _ : state) {
        for (int run = 0; run < kFreshProcesses; ++run) {
            std::array<double, 2> figures{};
            if (!MeasureInFreshProcess<2>("QIFLoadInAFreshProcess", &figures)) {
                state.SkipWithError("the loading process did not hand its figures");
                return;
            }
            ratios.push_back(figures[0]);
            reset = reset && figures[1] != 0;
            BenchRunFigure("QIF resident/file, one load a process", figures[0]);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["resident/file"] = ratios[ratios.size() / 2];
    state.counters["resident/file min"] = ratios.front();
    state.counters["resident/file max"] = ratios.back();
    state.counters["resident mark reset"] = reset ? 1 : 0;
}
BENCHMARK(LoadQIFStatementOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

void ReadOFXStatement(benchmark::State& state)
{
    OpenedLoading opened;
    std::string ofx = opened.OFXStatement();
    CPPtrStream stream(ofx.data(), static_cast<unsigned int>(ofx.size()));
    unsigned int transactions = 0;
    for (auto _ : state) {
        ORVOFXStream reader(stream);
        OFXHeader header;
        OFX_SegmentType segment = kOFXNoSegment;
        OFXAccount account;
        OFXEcriture transaction;
        transactions = 0;
        reader.GetHeader(&header);
        while (reader.GetSegment(&segment) && reader.GetAccount(segment, &account)) {
            while (reader.GetEcriture(&transaction))
                ++transactions;
            double balance = 0;
            reader.GetSolde(&balance);
            reader.GoToNextAccount(segment);
        }
    }
    state.counters["transactions"] = transactions;
    state.counters["bytes"] = double(ofx.size());
}
BENCHMARK(ReadOFXStatement)->Unit(benchmark::kMillisecond);

void ReadCFONBStatement(benchmark::State& state)
{
    OpenedLoading opened;
    std::string cfonb = opened.CFONBStatement();
    CPPtrStream stream(cfonb.data(), static_cast<unsigned int>(cfonb.size()));
    unsigned int movements = 0;
    for (auto _ : state) {
        ORVCFONB2Stream reader(stream);
        CFONB2Ecriture entry;
        movements = 0;
        while (reader.GetEcriture(&entry, false))
            movements += entry.code == 4 ? 1 : 0;
    }
    state.counters["movements"] = movements;
    state.counters["bytes"] = double(cfonb.size());
}
BENCHMARK(ReadCFONBStatement)->Unit(benchmark::kMillisecond);

// A statement of `name` loaded through the detector chain, then saved as
// the account closes; with the peak before, one more load measures its peak
// memory. The time of one load and its save.
double LoadStatement(benchmark::State& state, const char* name, const std::string& bytes, OpenedLoading& opened,
                     const std::string& goal = "", double peakBefore = 0)
{
    const CPFileSpec statement(opened.folder.path / name);
    ORVBanqueLoader loader;
    bool loaded = false;
    std::vector<double> seconds, floors;
    // Pairs not counted first, as for the script's lines.
    for (int pair = 0; pair < kWarmUpPairs; ++pair) {
        opened.Reset();
        std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << bytes;
        LoadAndClose(loader, opened, statement);
        FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy");
    }
    for (auto _ : state) {
        state.PauseTiming();
        opened.Reset();
        std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << bytes;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        loaded = LoadAndClose(loader, opened, statement);
        seconds.push_back(Seconds(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        floors.push_back(FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy"));
        state.ResumeTiming();
    }
    state.counters["lines"] = opened.module->GetAllLines().GetNumItems();
    state.counters["loaded"] = loaded ? 1 : 0;
    const bool tighter = goal == "OFX x floor" || goal == "QIF x floor";
    CountFloorRatios(state, seconds, floors, goal, tighter ? kQIFOFXFloorGoal : kFloorGoal);
    PrintIdentity((std::string(name) + ", " + std::to_string(bytes.size()) + " bytes").c_str(), opened);
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    // The median over one floor measured after all the loads, as this
    // benchmark judged its goal before it paired each load with its floor.
    if (!goal.empty())
        state.counters["x one floor"] =
            median / FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy");
    if (!goal.empty())
        state.counters["x floor+sync"] =
            median / FloorSeconds(statement.GetPath(), opened.dataFile, opened.folder.path / "copy", true);
    if (peakBefore != 0) {
        state.counters["peak before"] = peakBefore;
        opened.Reset();
        std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << bytes;
        state.counters["peak/file"] = PeakOverFile(
            [&] { loader.LoadBanqueFile(*opened.module, opened.dataFile, statement, false, false, false); },
            bytes.size());
    }
    double total = 0;
    for (const double each : seconds)
        total += each;
    return seconds.empty() ? 0 : total / double(seconds.size());
}

// A layout's statement at half and whole size, the whole one judged on
// its goal.
std::string LayoutGoal(benchmark::State& state, const char* layout)
{
    return state.range(0) == kNewLines ? std::string(layout) + " x floor" : std::string();
}

void LoadOFXStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.ofx", opened.OFXStatement(), opened, "OFX x floor", 5.02);
}
BENCHMARK(LoadOFXStatement)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadCFONBStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.txt", opened.CFONBStatement(), opened, "CFONB x floor", 5.51);
}
BENCHMARK(LoadCFONBStatement)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

// The same records with no line end between them: every layout asked before
// CFONB's reads the file's one line, as far as its first field goes.
void LoadCFONBStatementWithoutLineEnds(benchmark::State& state)
{
    OpenedLoading opened;
    std::string runTogether = opened.CFONBStatement();
    runTogether.erase(std::remove_if(runTogether.begin(), runTogether.end(),
                                     [](char c) { return c == '\r' || c == '\n'; }),
                      runTogether.end());
    const double without = LoadStatement(state, "releve.txt", runTogether, opened);
    const CPFileSpec statement(opened.folder.path / "releve.txt");
    ORVBanqueLoader loader;
    // The best of three loads of these bytes.
    const auto bestOf = [&](const std::string& bytes) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            opened.Reset();
            std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << bytes;
            const auto start = std::chrono::steady_clock::now();
            LoadAndClose(loader, opened, statement);
            best = std::min(best, Seconds(std::chrono::steady_clock::now() - start));
        }
        return best;
    };
    // The same records with their line ends, timed once more beside it.
    state.counters["x with line ends"] = without / bestOf(opened.CFONBStatement());
    // A quarter of the records run together: a reading that grows with the
    // bytes alone takes about a quarter of the time, one that grows with
    // their square a sixteenth.
    state.counters["x for 4x the bytes"] =
        bestOf(runTogether) / bestOf(runTogether.substr(0, runTogether.size() / 4 / 120 * 120));
}
BENCHMARK(LoadCFONBStatementWithoutLineEnds)->Unit(benchmark::kMillisecond);

void LoadSGStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::SGStatement(static_cast<unsigned int>(state.range(0))), opened, LayoutGoal(state, "SG"));
}
BENCHMARK(LoadSGStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadCIMStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.txt", OpenedLoading::CIMStatement(static_cast<unsigned int>(state.range(0))), opened, LayoutGoal(state, "CIM"));
}
BENCHMARK(LoadCIMStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadCSV1Statement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::CSV1Statement(static_cast<unsigned int>(state.range(0))), opened, LayoutGoal(state, "CSV1"));
}
BENCHMARK(LoadCSV1Statement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadDesjardinsStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::DesjardinsStatement(static_cast<unsigned int>(state.range(0))),
                  opened, LayoutGoal(state, "Desjardins"));
}
BENCHMARK(LoadDesjardinsStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadBoursoramaStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::BoursoramaStatement(static_cast<unsigned int>(state.range(0))),
                  opened, LayoutGoal(state, "Boursorama"));
}
BENCHMARK(LoadBoursoramaStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadPaypalStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::PaypalStatement(static_cast<unsigned int>(state.range(0))),
                  opened, LayoutGoal(state, "Paypal"));
}
BENCHMARK(LoadPaypalStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadAXAStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::AXAStatement(static_cast<unsigned int>(state.range(0))), opened, LayoutGoal(state, "AXA"));
}
BENCHMARK(LoadAXAStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadArgentaStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::ArgentaStatement(static_cast<unsigned int>(state.range(0))),
                  opened, LayoutGoal(state, "Argenta"));
}
BENCHMARK(LoadArgentaStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadINGStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::INGStatement(static_cast<unsigned int>(state.range(0))), opened, LayoutGoal(state, "ING"));
}
BENCHMARK(LoadINGStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadDeutscheBankStatement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::DeutscheBankStatement(static_cast<unsigned int>(state.range(0))),
                  opened, LayoutGoal(state, "DeutscheBank"));
}
BENCHMARK(LoadDeutscheBankStatement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadUBS2Statement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.csv", OpenedLoading::UBS2Statement(static_cast<unsigned int>(state.range(0))), opened, LayoutGoal(state, "UBS2"));
}
BENCHMARK(LoadUBS2Statement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

void LoadCBSL3Statement(benchmark::State& state)
{
    OpenedLoading opened;
    LoadStatement(state, "releve.txt", OpenedLoading::CBSL3Statement(static_cast<unsigned int>(state.range(0))),
                  opened, LayoutGoal(state, "CBSL3"));
}
BENCHMARK(LoadCBSL3Statement)->Arg(kNewLines / 2)->Arg(kNewLines)->Iterations(kGoalRuns)->Unit(benchmark::kMillisecond);

// The baseline: the bytes of the file after a load, read whole and written
// back whole.
void BaselineReadAndWriteBytes(benchmark::State& state)
{
    OpenedLoading opened;
    opened.Reset();
    ORVBanqueLoader loader;
    loader.LoadInternetData(*opened.module, opened.dataFile, opened.lines);
    const std::filesystem::path copy = opened.folder.path / "copy";
    for (auto _ : state) {
        // A copy that did not exist each time, as the floors write.
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        state.ResumeTiming();
        const std::string bytes = ReadWhole(opened.dataFile.GetPath());
        WriteWhole(copy, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BaselineReadAndWriteBytes)->Unit(benchmark::kMillisecond);

// The sample statements of the tests, each loaded once into the account as
// it was before a load, to compare what two builds' loads leave ("identity"
// lines); not timed.
void LoadSampleStatements(benchmark::State& state)
{
    OpenedLoading opened;
    ORVBanqueLoader loader;
    const std::filesystem::path samples =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" / "statements";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(samples))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (auto _ : state) {
        for (const std::filesystem::path& file : files) {
            const CPFileSpec statement(opened.folder.path / file.filename());
            opened.Reset();
            std::filesystem::copy_file(file, statement.GetPath(), std::filesystem::copy_options::overwrite_existing);
            LoadAndClose(loader, opened, statement);
            PrintIdentity(("sample " + file.filename().string()).c_str(), opened);
        }
    }
}
BENCHMARK(LoadSampleStatements)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
