// The layout readers split a plain line of a statement in memory at once
// and read any other field by field. Both readings give the same entries,
// the same refusals and stop at the same place: each statement here is read
// once from bytes in memory and once from a stream whose lines are always
// read field by field, and the two accounts of it must match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/banks/ORVAXABelgiqueStream.h"
#include "app/banks/ORVArgentaStream.h"
#include "app/banks/ORVBoursoramaStream.h"
#include "app/banks/ORVCBSLStream.h"
#include "app/banks/ORVCIMStream.h"
#include "app/banks/ORVCSV1Stream.h"
#include "app/banks/ORVSGProStream.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

namespace {

// Bytes in memory that the views do not read in place, so every field is
// read on its own.
class FieldByFieldStream : public CPPtrStream {
public:
    using CPPtrStream::CPPtrStream;
};

std::string Describe(CPDate date, const std::string& label, double amount, double other)
{
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "%u %.17g %.17g ", static_cast<unsigned>(date), amount, other);
    return numbers + label + "\n";
}

// What `read` made of the statement, entry by entry, then how it stopped:
// at a refusal, or where the stream stood once no entry was left.
using Read = std::function<void(CPStream&, std::string&)>;
std::string Account(const std::string& bytes, bool inPlace, const Read& read)
{
    std::string text = bytes;
    CPPtrStream inMemory(text.data(), static_cast<unsigned int>(text.size()));
    FieldByFieldStream fieldByField(text.data(), static_cast<unsigned int>(text.size()));
    CPStream& stream = inPlace ? static_cast<CPStream&>(inMemory) : fieldByField;
    std::string account;
    try {
        read(stream, account);
        account += "stopped at " + std::to_string(stream.GetMarker());
    } catch (const CPException& e) {
        account += "refused " + std::to_string(e.GetError()) + " " +
                   std::string(reinterpret_cast<const char*>(e.GetErrorStr() + 1), e.GetErrorStr()[0]);
    }
    return account;
}

// Entries of a reader, read on a view of the stream with `separator` (a
// tab: the tab-separated view), up to the first that does not read.
template <class Reader, class Header, class Entry, class View>
Read Entries(char separator, std::function<bool(Reader&, Header&, Entry&)> next,
             std::function<std::string(const Entry&)> describe)
{
    return [=](CPStream& stream, std::string& account) {
        std::unique_ptr<View> shown;
        if constexpr (std::is_same_v<View, CPTabCrStream>)
            shown = std::make_unique<View>(&stream, true);
        else
            shown = std::make_unique<View>(&stream, static_cast<unsigned char>(separator), false);
        Reader reader(shown.get());
        Header header;
        if (!reader.GetHeader(&header)) {
            account += "no header\n";
            return;
        }
        Entry entry;
        for (int n = 0; n < 50 && next(reader, header, entry); ++n)
            account += describe(entry);
    };
}

// The lines of `good` ("%s" the label, "%d" a date, "%a" an amount)
// varied as statements vary: line ends, quotes, long and foreign texts,
// fields missing or added, dates and amounts that do not read, a last line
// without its end. Each is a statement after `header`.
struct Layout {
    const char* name;
    std::string header;
    std::string good;
    char separator;
    std::string date, badDate, amount, badAmount;
    std::vector<std::string> more;  // the layout's own statements
    Read read;
};

std::string Line(const Layout& layout, const std::string& label, const std::string& date, const std::string& amount)
{
    std::string line;
    for (std::size_t at = 0; at < layout.good.size(); ++at) {
        if (layout.good[at] == '%' && at + 1 < layout.good.size()) {
            const char what = layout.good[++at];
            line += what == 's' ? label : what == 'd' ? date : amount;
        } else {
            line += layout.good[at];
        }
    }
    return line;
}

std::vector<std::string> Statements(const Layout& layout)
{
    const auto line = [&](const std::string& label) { return Line(layout, label, layout.date, layout.amount); };
    const std::string sep(1, layout.separator);
    const std::string first = line("CB PAIEMENT 1"), second = line("CB PAIEMENT 2");
    std::vector<std::string> bodies = {
        first + "\r\n" + second + "\r\n",
        first + "\n" + second + "\n",
        first + "\r" + second + "\r",
        first + "\r\n" + second,
        first + "\r\n\r\n" + second + "\r\n",
        line("\"Entre " + sep + " guillemets\"") + "\r\n" + second + "\r\n",
        line("\"Dit \"\"oui\"\"\"") + "\r\n" + second + "\r\n",
        line("Caf\xE9 cr\xE8me") + "\r\n" + line("Et ... la suite") + "\r\n",
        line(std::string(300, 'L')) + "\r\n" + second + "\r\n",
        line("A\tB") + "\r\n" + second + "\r\n",
        first + sep + "de trop\r\n" + second + "\r\n",
        first.substr(0, first.rfind(layout.separator)) + "\r\n" + second + "\r\n",
        first + "\r\n" + Line(layout, "Date", layout.badDate, layout.amount) + "\r\n" + second + "\r\n",
        first + "\r\n" + Line(layout, "Montant", layout.date, layout.badAmount) + "\r\n" + second + "\r\n",
        "",
    };
    for (std::string& body : bodies)
        body = layout.header + body;
    for (const std::string& own : layout.more)
        bodies.push_back(layout.header + own);
    return bodies;
}

std::vector<Layout> Layouts()
{
    std::vector<Layout> layouts;
    layouts.push_back(
        {"CSV1", "Account name:,Compte,12-34-56\r\nAccount balance:,1500.25\r\nAvailable balance:,1500.25\r\n"
                 "Date,Transactions,Debits,Credits,Balance\r\n\r\n",
         "%d,%s,,%a,1.50", ',', "3 Feb 2021", "3 Foo 2021", "12.25", "12.2x",
         {"3 Feb 2021,Livres,\xA3" "4.10,,1.50\r\n5 mar 2021,Disques,,$7,\xDB" "2.50\r\n"},
         Entries<ORVCSV1Stream, CSV1Header, CSV1Ecriture, CPCSVStream>(
             ',',
             [](ORVCSV1Stream& r, CSV1Header& h, CSV1Ecriture& e) { return r.GetEcriture(h, &e); },
             [](const CSV1Ecriture& e) {
                 return Describe(e.date, e.label, e.amount, e.balance) + std::to_string(e.currency) + "\n";
             })});
    layouts.push_back(
        {"Boursorama", "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n",
         "%d;%d;%s;Divers;%a;00012345;Compte;1,50", ';', "3/2/2021", "31/2/2021", "-12,25", "-12,2,5",
         {},
         Entries<ORVBoursoramaStream, ORVBoursoramaHeader, ORVBoursoramaEcriture, CPCSVStream>(
             ';', [](ORVBoursoramaStream& r, auto&, ORVBoursoramaEcriture& e) { return r.GetEcriture(&e); },
             [](const ORVBoursoramaEcriture& e) { return Describe(e.date, e.label, e.amount, e.balance); })});
    const std::string axaHeader =
        "date de l'op\xE9ration;heure de l'op\xE9ration;date de valeur;date d'\xE9"
        "criture;montant;solde compte;description du type d'op\xE9ration;compte b\xE9n\xE9"
        "ficiaire;BIC B\xE9n\xE9"
        "ficiaire;nom;rue;code postal;domicile;Pays;communication1;communication2;\r\n";
    const std::string axaLine = "3/2/2021;10:00;3/2/2021;3/2/2021;-1,234,25;2,50;Paiement;BE12;GEBABEBB;Client";
    layouts.push_back(
        {"AXA Belgique", axaHeader, "%d;10:00;%d;%d;%a;2,50;%s;BE12;GEBABEBB;Client 1;rue;1000;Bruxelles;BE;c1;c2;",
         ';', "3/2/2021", "3/14/2021", "-1,234,25", "-1,2x4,25",
         // Sixteen fields, then seventeen, then eighteen, one after the other.
         {axaLine + ";rue;1000;Bruxelles;BE;c1;c2\r\n" + axaLine + ";rue;1000;Bruxelles;BE;c1;c2;\r\n" + axaLine +
              ";rue;1000;Bruxelles;BE;c1;c2;;\r\n" + axaLine + ";rue;1000;Bruxelles;BE;c1;c2\r\n"},
         Entries<ORVAXABelgique1Stream, ORVAXABelgique1Header, ORVAXABelgique1Ecriture, CPCSVStream>(
             ';', [](ORVAXABelgique1Stream& r, auto&, ORVAXABelgique1Ecriture& e) { return r.GetEcriture(&e); },
             [](const ORVAXABelgique1Ecriture& e) { return Describe(e.date, e.label, e.amount, e.balance); })});
    layouts.push_back(
        {"Argenta",
         "Num\xE9ro du compte :;BE12 3456;Compte;\r\nDate valeur;R\xE9"
         "f\xE9rence de l'op\xE9ration;Description;Montant de l'op\xE9ration;Devise;Date d'op\xE9ration;"
         "Compte de contrepartie;Nom de la contrepartie :;Communication 1 :;Communication 2 :\r\n",
         "%d;R1;Paiement;%a;EUR;%d;BE98;%s;c1;c2", ';', "3/2/2021", "0/2/2021", "-1.234,25", "-1.234,2a",
         {},
         Entries<ORVArgentaStream, ArgentaHeader, ArgentaEcriture, CPCSVStream>(
             ';', [](ORVArgentaStream& r, ArgentaHeader& h, ArgentaEcriture& e) { return r.GetEcriture(h, &e); },
             [](const ArgentaEcriture& e) {
                 return Describe(e.date, e.label, e.amount, 0) + std::to_string(e.currency) + "\n";
             })});
    layouts.push_back(
        {"SG",
         "RELEVE DE COMPTE;\r\n00012345678;Compte courant;\r\nCTE ENTR;\r\nSolde au;31/12/2021;\r\n"
         "Solde;1500,25;EUR;\r\nDate;Nature de l'op\xE9ration;D\xE9"
         "bit;Cr\xE9"
         "dit;Monnaie;Date de valeur;Libell\xE9 interbancaire\r\n",
         "%d;%s;%a;;EUR;%d;CARTE 1", ';', "3/2/2021", "3/2/21x", "-12,25", "--12,25",
         // A blank first field, a line of one field, a line of blank fields.
         {";;;;;;\r\n3/2/2021;Blanc devant;-1,00;;EUR;3/2/2021;X\r\n\r\n3/2/2021;Apres;;2,00;EUR;3/2/2021;X\r\n",
          "3/2/2021;Seul;-1,00;;EUR;3/2/2021;X\r\nFin\r\n", ";Blanc;-1,00;;EUR;3/2/2021;X\r\n"},
         Entries<ORVSGProStream, SGProHeader, SGProEcriture, CPCSVStream>(
             ';', [](ORVSGProStream& r, auto&, SGProEcriture& e) { return r.GetEcriture(&e); },
             [](const SGProEcriture& e) {
                 return Describe(e.date, e.label, e.amount, 0) + std::to_string(e.currency) + "\n";
             })});
    // The columns stand at 0, 14, 26, 39, 57 and 68; the amounts fill
    // their eighteen places.
    layouts.push_back(
        {"CBSL3", "Account#      Date-Posted Effective-Date   Amount        Cheque#    Description\r\n",
         "0012345       %d  %d   %a1000001    %s", '\t', "03/02/2021", "03/02/20x1", "-1,100.25         ",
         "-1,100.2.5        ",
         {"   \r\n" + std::string(300, ' ') + "\r\n"},
         Entries<ORVCBSL3Stream, CBSL3Header, CBSL3Ecriture, CPTabCrStream>(
             '\t', [](ORVCBSL3Stream& r, auto&, CBSL3Ecriture& e) { return r.GetEcriture(&e); },
             [](const CBSL3Ecriture& e) { return Describe(e.date, e.label, e.amount, 0) + e.chequeNumber + "\n"; })});
    return layouts;
}

TEST(LineSplitTest, ALayoutReadsAPlainLineAtOnceAsItReadsItFieldByField)
{
    for (const Layout& layout : Layouts()) {
        int entries = 0;
        for (const std::string& statement : Statements(layout)) {
            const std::string inPlace = Account(statement, true, layout.read);
            EXPECT_EQ(inPlace, Account(statement, false, layout.read)) << layout.name << ":\n" << statement;
            entries += static_cast<int>(std::count(inPlace.begin(), inPlace.end(), '\n'));
        }
        // The plain statements gave their entries: the comparison is not
        // one of two empty readings.
        EXPECT_GE(entries, 20) << layout.name;
    }
}

// A CIM entry is one line of tagged fields most often, split at once; an
// entry over several lines, several entries on one line, or a line whose
// fields differ in number from the entry before, are read field by field.
TEST(LineSplitTest, ACIMEntryReadsTheSameWhereverItsLinesEnd)
{
    const std::string start = "FilBanque->CMI\tv1\tOrvalis\r[CCourant\tC12345678\tLCompte 1\t$EUR\tI100\t|\r";
    const std::vector<std::string> bodies = {
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\t$USD\tN-3\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\r\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\tD4/2/2021\tLCB 2\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\t\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCaf\xE9\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\t|\tLCB 2\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\tM-2,25\tX\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tL...\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t|\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\tM-2,25\t|\r\nD5/2/2021\tLCB 3\tM-3,25\t]\r\n",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD32/2/2021\tLCB 2\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\tM-2,2x5\t|\rD5/2/2021\tLCB 3\tM-3,25\t]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\tM-2,25\t|\rD5/2/2021\tLCB 3\tM-3,25\t|",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tL" + std::string(300, 'x') + "\tM-2,25\t|\r]\r",
        "D3/2/2021\tLCB 1\tM-1,25\t|\rD4/2/2021\tLCB 2\tM-2,25\t]\r[CCourant\tC9\t|\rD6/2/2021\tLCB 4\tM-4\t]\r",
    };
    const Read read = [](CPStream& stream, std::string& account) {
        CPTabCrStream view(&stream, true);
        ORVCIMStream reader(&view);
        CIMHeader header;
        if (!reader.GetHeader(&header))
            return;
        CIMAccount block;
        CIMEcriture entry;
        bool closed = false;
        while (reader.GetAccount(&block, &closed)) {
            account += "account " + block.accountNumber + "\n";
            while (!closed && reader.GetEcriture(&entry, &closed))
                account += Describe(entry.date, entry.label, entry.amount, entry.currencyAmount) +
                           std::to_string(entry.currency) + (closed ? " closed\n" : "\n");
        }
    };
    int entries = 0;
    for (const std::string& body : bodies) {
        const std::string inPlace = Account(start + body, true, read);
        EXPECT_EQ(inPlace, Account(start + body, false, read)) << body;
        entries += static_cast<int>(std::count(inPlace.begin(), inPlace.end(), '\n'));
    }
    EXPECT_GE(entries, 30);
}

}  // namespace
