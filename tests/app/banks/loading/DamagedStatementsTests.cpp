// Statements that do not hold what a bank statement line needs, loaded
// through the program's detector chain: an amount left empty or missing, a
// security trade, a name wrapped in a CDATA section, a file cut before its
// statement ends and an empty file. Each is either read truly or refused
// with words that say what is wrong and where, keeping nothing.

#include <string>
#include <vector>

#include "tests/app/banks/loading/BanqueLoaderTestSupport.h"

namespace {

// A fixed-width CFONB record of 120 characters, of the code given, for the
// account 12345.
std::string CFONBRecord(int code, const std::string& date, const std::string& label, const std::string& amount)
{
    std::string record(120, ' ');
    const auto put = [&](std::size_t at, const std::string& text) { record.replace(at, text.size(), text); };
    put(0, "0" + std::to_string(code));
    put(2, "30004");
    put(7, "0000");
    put(11, "01234");
    put(16, "EUR");
    put(19, "2");
    put(21, "00000012345");
    put(34, date);
    put(48, label);
    put(90, amount);
    return record;
}

// An SGML OFX answer with one bank statement of two transactions, `name`
// and `memo` the first one's NAME and MEMO lines; 34 lines.
std::string OFXStatement(const std::string& name, const std::string& memo)
{
    std::string text = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n";
    for (const char* line :
         {"<OFX>", "<SIGNONMSGSRSV1>", "<SONRS>", "<STATUS>", "<CODE>0", "</STATUS>", "</SONRS>", "</SIGNONMSGSRSV1>",
          "<BANKMSGSRSV1>", "<STMTTRNRS>", "<STMTRS>", "<CURDEF>EUR", "<BANKACCTFROM>", "<ACCTID>12345",
          "</BANKACCTFROM>", "<BANKTRANLIST>", "<STMTTRN>", "<DTPOSTED>20240131", "<TRNAMT>-12.50", "<FITID>F1", "@",
          "</STMTTRN>", "<STMTTRN>", "<DTPOSTED>20240201", "<TRNAMT>1800.00", "<FITID>F2", "<NAME>SALAIRE",
          "</STMTTRN>", "</BANKTRANLIST>", "</STMTRS>", "</STMTTRNRS>", "</BANKMSGSRSV1>", "</OFX>"})
        text += std::string(line) == "@" ? name + "\r\n" + memo + "\r\n" : std::string(line) + "\r\n";
    return text;
}

// The first `count` lines of a text.
std::string FirstLines(const std::string& text, int count)
{
    std::size_t at = 0;
    for (int n = 0; n < count && at != std::string::npos; ++n)
        at = text.find('\n', at) + 1;
    return text.substr(0, at);
}

class DamagedStatementsTest : public StatementLoadingTest {};

// A file whose values a line cannot take is refused with one message, and
// keeps nothing: no line at 0,00, no security trade as money paid or
// received, no bare error code.
TEST_F(DamagedStatementsTest, AFileThatCannotGiveItsLinesIsRefusedWithWordsThatSayWhereAndWhy)
{
    const std::string good = "D03/02/24\r\nPSalaire\r\nT1800\r\n^\r\n";
    const std::string fixed = CFONBRecord(1, "310524", "", "0000000100000{") + "\r" +
                              CFONBRecord(4, "030624", "CB SHOP", "0000000000125}") + "\r" +
                              CFONBRecord(4, "040624", "VIR", "0000000018000{") + "\r" +
                              CFONBRecord(4, "050624", "PRLV", "0000000000100}") + "\r" +
                              CFONBRecord(7, "300624", "", "0000000028875{") + "\r";
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"an empty amount line", "releve.qif", "!Type:Bank\r\nD01/02/24\r\nT\r\nPShop\r\n^\r\n" + good,
         "Erreur : 1, Montant incorrect ! (ligne 3 : \xC7T\xC8)"},
        {"an amount line of blanks", "releve.qif", "!Type:Bank\r\n" + good + "D01/02/24\r\nPShop\r\nT  \r\n^\r\n",
         "Erreur : 1, Montant incorrect ! (ligne 8 : \xC7T  \xC8)"},
        {"a record without an amount line", "releve.qif", "!Type:Bank\r\nD01/02/24\r\nPShop\r\n^\r\n" + good,
         "Erreur : 1, Montant absent ! (aucune ligne T dans l'op\x8Eration des lignes 2 \x88 4 : \xC7Shop\xC8)"},
        {"a record without payee nor amount, cut by the end", "releve.qif", "!Type:Bank\r\n" + good + "D01/02/24\r\n",
         "Erreur : 1, Montant absent ! (aucune ligne T dans l'op\x8Eration des lignes 6 \x88 6 : \xC7"
         "D01/02/24\xC8)"},
        {"security trades alone", "titres.qif",
         "!Type:Invst\r\nD2/14/2020\r\nNBuy\r\nYAAPL\r\nI32.00\r\nQ3\r\nT96.00\r\n^\r\n"
         "D2/15/2020\r\nNShrsIn\r\nYAAPL\r\nQ10\r\n^\r\n",
         "Erreur : 1, Ce fichier QIF ne contient aucune op\x8Eration bancaire, seulement des op\x8Erations sur titres "
         "(2)."},
        {"an OFX statement cut after 30 lines", "releve.ofx",
         FirstLines(OFXStatement("<NAME>CB SHOP", "<MEMO>REF 1"), 30),
         "Erreur : 1, Le fichier s'arr\x90te avant la fin de son relev\x8E (ligne 30)."},
        {"a CFONB statement cut at 600 characters", "releve.txt", fixed.substr(0, 600),
         "Erreur : 1, Le fichier s'arr\x90te avant la fin de son relev\x8E (ligne 5 : 116 caract\x8Fres au lieu de "
         "120)."},
        {"an empty file", "vide.qif", "", "Le fichier \xC7 vide.qif \xC8 est vide."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        bool loaded = true;
        EXPECT_EQ(Loaded(c.file, c.bytes, &loaded), "");
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Solde(), 0);
    }
}

// The security trades of a statement give no bank line: they are passed
// over, and the load's last words say how many, once.
TEST_F(DamagedStatementsTest, SecurityTradesArePassedOverAndCounted)
{
    const std::string bank = "!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-12,50\r\n^\r\n";
    const struct {
        const char* name;
        std::string qif;
        std::string message;
    } cases[] = {
        {"an investment section after the bank's",
         bank + "!Type:Invst\r\nD14/02/2020\r\nNBuy\r\nYAAPL\r\nI32.00\r\nQ3\r\nT96.00\r\n^\r\n",
         "1 op\x8Eration sur titres de ce fichier n'a pas \216t\x8E charg\216e : un relev\x8E bancaire ne re\x8Doit "
         "que les op\x8Erations du compte."},
        {"trades with a security line among the bank's",
         "!Type:Bank\r\nD31/01/24\r\nPTest investment\r\nNBuy\r\nYACME\r\nQ376\r\nT100.00\r\n^\r\n"
         "D01/02/24\r\nPShop\r\nT-12,50\r\n^\r\nD02/02/24\r\nNDiv\r\nYACME\r\nT5\r\n^\r\n",
         "2 op\x8Erations sur titres de ce fichier n'ont pas \216t\x8E charg\216es : un relev\x8E bancaire ne "
         "re\x8Doit que les op\x8Erations du compte."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        bool loaded = false;
        EXPECT_EQ(Loaded("releve.qif", c.qif, &loaded), "OPER\t01/02/24\tShop \t-12,50\t\t\r");
        EXPECT_TRUE(loaded);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    }
}

// An account block's "$" left empty is no balance of 0: none is recorded.
TEST_F(DamagedStatementsTest, AnEmptyBalanceOfAQIFAccountBlockRecordsNone)
{
    bool loaded = false;
    EXPECT_EQ(Loaded("releve.qif", "!Account\r\nNCourant\r\n$\r\n^\r\n!Type:Bank\r\nD01/02/24\r\nPShop\r\nT-1\r\n^\r\n",
                     &loaded),
              "OPER\t01/02/24\tShop \t-1,00\t\t\r");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(SoldeDate(), 0u);
    EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

// A NAME or MEMO wrapped in a CDATA section is read as the element's text,
// as a plain one is.
TEST_F(DamagedStatementsTest, AnOFXNameOrMemoInACDATASectionIsItsText)
{
    const struct {
        const char* name;
        std::string nameLine, memoLine;
        std::string label;
    } cases[] = {
        {"a CDATA name", "<NAME><![CDATA[EFTPOS WDL HANDYWAY ALDI STORE  ]]></NAME>", "",
         "EFTPOS WDL HANDYWAY ALDI STORE"},
        {"a CDATA memo", "<NAME>CB SHOP", "<MEMO><![CDATA[REF <12> & CO]]></MEMO>", "CB SHOP REF <12> & CO"},
        {"a CDATA name without its closing tag", "<NAME><![CDATA[CB SHOP]]>", "<MEMO>REF 1", "CB SHOP REF 1"},
        // A "[" that opens no section comes before the one that does.
        {"a CDATA memo after a bracket", "<NAME>CB [SHOP] ![", "<MEMO><![CDATA[REF 1]]></MEMO>",
         "CB [SHOP] ![ REF 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        bool loaded = false;
        EXPECT_EQ(Loaded("releve.ofx", OFXStatement(c.nameLine, c.memoLine), &loaded),
                  "OPER\t31/01/24\t" + c.label + "\t-12,50\t\t\rOPER\t01/02/24\tSALAIRE\t1800,00\t\t\r");
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
    }
}

}  // namespace
