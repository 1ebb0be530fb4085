// Bank statements of the SG and BNP business layouts, of the CA, CCP and
// CIM layouts, of the HSBC, UniCredit, CSV1 and Desjardins layouts, and of
// the Boursorama, Carte Carrefour, Macif, PayPal, AXA Belgique, Argenta, CBC,
// BCI, ING, ING Belgium, Deutsche Bank, UBS, KTB, People's Bank and CBSL
// layouts loaded in the running program: the sample group's account
// chosen in the main window, its reconciliation's "Lecture du relevé
// Internet…" run with the statement picked in the open panel, through the
// statement loader the program installs; each statement's lines land in the
// account's downloaded-data file and in the reconciliation's lines.

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/program/SampleAccountSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The reconciliation's command that reads a statement file.
constexpr unsigned long kLoadStatementFile = 3418;

// One case of the table: the bytes go to a file called `name`, and the load must yield exactly
// `labels` under records of `kind`. The name also identifies the case in failure messages and in
// the list of balance questions, so two layouts must not share one.
struct Layout {
    const char* name;  // of the statement file
    std::string bytes;
    std::vector<std::string> labels;  // of the lines it gives, in order
    const char* kind;                 // of its records
};

// Two-byte Unicode, low byte first, after a byte-order mark.
std::string TwoByte(const std::string& text)
{
    // The result is built as a std::string because it is full of zero bytes, at which a plain C
    // string would end.
    std::string units = "\xFF\xFE";
    // Each character becomes itself plus a zero high byte, so "A1" gives 41 00 31 00 after the
    // mark. This is right for ASCII text only, since a UTF-8 accent would be split into two wrong
    // units. The zero is appended as a char because appending the literal "\0" would add nothing.
    for (const char c : text)
        units += std::string(1, c) + '\0';
    return units;
}

// The order of this table matters: the test runs the layouts one after the other and expects the
// balance questions in the same order. A new layout whose loader asks for a balance must therefore
// also be added to that expected list, at its place.
std::vector<Layout> Layouts()
{
    // Some literals are cut after an accent, as in "D\xE9" "bit", because a hex escape swallows
    // every hex digit after it and the b of "bit" would become part of the number. Accents are
    // single bytes except in the PayPal sample, which is UTF-8. Several labels differ from their
    // statement on purpose: "ING  CB" must come out with one space, and the UniCredit label joins
    // two columns. The two card samples give ECCB records, the others OPER.
    return {
        {"sg.csv",
         "RELEVE;\r\n00012345;Compte;\r\nCTE ENTR;\r\nSolde au;14/06/2024;\r\nSolde;1500,25;EUR;\r\n"
         "Date;Nature de l'op\xE9ration;D\xE9"
         "bit;Cr\xE9"
         "dit;Monnaie;Date de valeur;Libell\xE9 interbancaire\r\n"
         "03/06/2024;SG SHOP;-12,50;;EUR;03/06/2024;CARTE\r\n04/06/2024;SG VIR;;100,00;EUR;04/06/2024;X\r\n",
         {"SG SHOP", "SG VIR"},
         "OPER"},
        {"bnp.txt",
         "BNP\tCompte\rDevise du Compte : EUR\rSolde au 14/05/2024\t1500,00\t\rOp\xE9ration du 01/05/2024\tau\r"
         "Date d'op\xE9ration\tDate de valeur\tLibell\xE9\tDEBIT EUR\tCREDIT EUR\r"
         "05/06/2024\t05/06/2024\tBNP SHOP\t12,50\t\r",
         {"BNP SHOP"},
         "OPER"},
        {"ca.txt",
         "CA\r\r12345 COMPTE\r\rAncien Solde : 1\r-\rSolde au 14/06/2024  1500,25\r-\r"
         "Date operation;Date de Valeur;Libelle;Montant;Devise\r-\r06/06/2024;06/06/2024;CA SHOP;-12,50;EUR\r",
         {"CA SHOP"},
         "OPER"},
        {"ccp.csv",
         "Num\xE9ro Compte;12345\r\nLibell\xE9;Compte\r\nDu;x\r\nAu;y\r\nSolde;1 234,56 EUR\r\nx;y\r\n"
         "Date;Libell\xE9;Montant;Devise\r\n07/06/2024;CCP SHOP;-12,50;EUR\r\n",
         {"CCP SHOP"},
         "OPER"},
        {"ccp-carte.txt",
         "Num Compte\t12345\rType\tEncours carte\rDu\tx\r\rDate\tLibell\xE9\tMontant\tDevise\r"
         "08/06/2024\tCCP ACHAT\t12,50\tEUR\r",
         {"CCP ACHAT"},
         "ECCB"},
        {"cim.txt",
         "FilBanque->CMI\tv1\tx\r[CCourant\tC12345\tLCompte\t$EUR\tI100\t|\r"
         "D09/06/2024\tLCIM SHOP\tM-12,50\t|\rD10/06/2024\tLCIM VIR\tM100\t]\r",
         {"CIM SHOP", "CIM VIR"},
         "OPER"},
        {"csv1.csv",
         "Account name:,Compte,1\r\nAccount balance:,1.00\r\nAvailable balance:,1.00\r\n"
         "Date,Transactions,Debits,Credits,Balance\r\n\r\n11 Jun 2024,CSV1 GAS,45.20,,1234.56\r\n",
         {"CSV1 GAS"},
         "OPER"},
        {"unicredit.csv",
         "Num_ro de compte;Date;Date de valeur;Libell_ 1;Libell_ 2;Commentaire;Montant;Monnaie\r\n"
         "1;12.06.2024;12.06.2024;UNICREDIT;;LOYER;-500,00;EUR\r\n",
         {"UNICREDIT LOYER"},
         "OPER"},
        {"desjardins.csv",
         "\r\n\r\nABC,815,x,2024/06/13,1,DESJARDINS  CB,x,-12.50,,,,,,1000.00\r\n",
         {"DESJARDINS CB"},
         "OPER"},
        {"hsbc.csv",
         "HSBC Bank - HSBC PREMIER - Transactions,x\r\n\r\nStatus,Date,Original Description,Split Type,"
         "Category,Currency,Amount,User Description,Memo,Classification\r\n"
         "Cleared,06/14/2024,HSBC SHOP,,,GBP,\"1,234.56\",,,\r\n",
         {"HSBC SHOP"},
         "OPER"},
        {"hsbc2xls.csv", "HSBC2XLS\r\n15/06/2024;HSBC2XLS VIR;;12.00\r\n", {"HSBC2XLS VIR"}, "OPER"},
        {"boursorama.csv",
         "dateOp;dateVal;label;category;amount;accountNum;accountLabel;accountBalance\r\n"
         "16/06/2024;16/06/2024;BOURSORAMA CB;Divers;-12,50;1;Compte;987,50\r\n",
         {"BOURSORAMA CB"},
         "OPER"},
        {"carrefour.csv",
         "Date;Libell\xE9;Montant;Mode;N\xB0 carte\r\n17/06/2024;CARREFOUR CB;-1 234,56 EUR;Diff\xE9r\xE9;4970\r\n",
         {"CARREFOUR CB"},
         "OPER"},
        {"macif.csv",
         "Date d'op\xE9ration;Libell\xE9 de l'op\xE9ration;Date de valeur;D\xE9"
         "bit (EUR);Cr\xE9"
         "dit (EUR)\r\n18/06/2024;MACIF CB;18/06/2024;12,50;;\r\n",
         {"MACIF CB"},
         "OPER"},
        {"paypal.csv",
         "Date,Heure,Fuseau horaire,Nom,Type,Etat,Devise,Montant,Num\xC3\xA9ro de re\xC3\xA7u,Solde\r\n"
         "19/06/2024,10:00,CET,Dupont,Paiement,x,EUR,\"-5,00\",R1,95\r\n",
         {"Dupont (Paiement)"},
         "OPER"},
        {"axa.csv",
         "Num\xE9ro de compte;Nom rubrique;Nom;Devise;Num\xE9ro extrait;Date;Description;Date valeur;Montant;"
         "Solde;\r\nBE;r;n;EUR;1;20/06/2024;AXA CB;20/06/2024;-12,50;987,50;\r\n",
         {"AXA CB"},
         "OPER"},
        {"argenta.csv",
         "Num\xE9ro du compte :;BE12;x;\r\nDate valeur;R\xE9"
         "f\xE9rence de l'op\xE9ration;Description;Montant de l'op\xE9ration;Devise;Date d'op\xE9ration;"
         "Compte de contrepartie;Nom de la contrepartie :;Communication 1 :;Communication 2 :\r\n"
         "21/06/2024;R1;ARGENTA;-1,00;EUR;21/06/2024;BE;Dupont;c1;c2\r\n",
         {"ARGENTA / R1 / Dupont / BE"},
         "OPER"},
        {"cbc.csv",
         "Num\xE9ro de compte;Nom rubrique;Nom;Devise;Num\xE9ro extrait;Date;Description;Date valeur;Montant;"
         "Solde;x\r\nBE;r;n;EUR;1;22/06/2024;CBC VIR;22/06/2024;100,00;1087,50;x\r\n",
         {"CBC VIR"},
         "OPER"},
        {"bci.csv",
         "BCI;BE12\r\nDATE OPERATION;MONTANT;DEVISE;LIBELLE;INFO COMPLEMENTAIRE;DATE VALEUR\r\n"
         "23/06/2024;-12,50;EUR;BCI CB;;23/06/2024\r\n",
         {"BCI CB"},
         "OPER"},
        {"ing.csv",
         "Num\xE9ro de mouvement;Date comptable;Date valeur;D\xE9tail du mouvement;"
         "Montant total du mouvement dans la devise du compte\r\n1;24/06/2024;24/06/2024;ING  CB;-12,50\r\n",
         {"ING CB"},
         "OPER"},
        {"ing-belgique.csv",
         "Num\xE9ro de compte;Nom du compte;Compte partie adverse;Num\xE9ro de mouvement;Date comptable;"
         "Date valeur;Montant;Devise;Libell\xE9s;D\xE9tails du mouvement;Message\r\n"
         "BE;C;BE;1;25/06/2024;;-1.234,56;EUR;ING BE;VIR;MSG\r\n",
         {"ING BE VIR MSG"},
         "OPER"},
        {"deutsche.csv",
         "Transactions;Current account;x;Customer number: 123;\r\nl2\r\nl3\r\nl4\r\nl5\r\n"
         "06/26/2024;06/26/2024;'DEUTSCHE CB';-12,50;;EUR\r\nAccount balance;x;x;x;1.234,56;EUR\r\n",
         {"DEUTSCHE CB"},
         "OPER"},
        {"deutsche2.csv",
         "Extrait;Date;Date Valeur;Compte;Description;Montant;x;Devise\r\n"
         "1;27/06/2024;27/06/2024;BE;DEUTSCHE\xE6VIR;12,50;x;EUR\r\n",
         {"DEUTSCHE VIR"},
         "OPER"},
        {"ubs.csv",
         "Date;Texte comptable;Code;Montant;Valeur;Solde\r\n28.06.2024;UBS CB;ACHAT;-1'234.50;;8'765.50\r\n",
         {"UBS CB"},
         "OPER"},
        {"ubs2.csv",
         "Date d'\xE9valuation;Relation bancaire;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;D\xE9"
         "bit;Cr\xE9"
         "dit;Solde\r\nC;R;x;x;x;A;x;x;x;29.06.2024;x;x;x;x;UBS;VIR;;;-5.00;100.00\r\n",
         {"UBS VIR"},
         "OPER"},
        {"ubs-carte.csv",
         "\r\nCompte/numero de carte;Date d'achat;Texte comptable;a;b;Code;c;D\xE9"
         "bit;Cr\xE9"
         "dit;Date\r\n4970;29/06/2024;UBS ACHAT;x;x;A;EUR;12.50;;30/06/2024\r\n",
         {"UBS ACHAT"},
         "ECCB"},
        {"peoples.txt",
         "Transaction Details of People's Bank Account\r\nAccount No : 1\r\nAccount Name : X\r\nPeriod : 2024\r\n"
         "\r\n\r\nDate\tType\tAmount\tBalance\tReference\tDescription\r\n"
         "2024-07-01\tD\t1,234.50\t8,765.50\tR1\tPEOPLES CB\t\r\n",
         {"PEOPLES CB"},
         "OPER"},
        {"cbsl1.txt",
         "Account#\tDate-Posted\tEffective-Date\tAmount\tx\tCheque#\tDescription\ty\r\n"
         "1\t01/07/2024\t02/07/2024\t-1,234.50\t12\tCBSL CB\r\n",
         {"CBSL CB"},
         "OPER"},
        {"cbsl2.txt",
         TwoByte("Account Number 1\tTransaction Date\tEffective Date\tAmount\tCheque #\tDescription\t\r\n"
                 "1\t02/07/2024\t03/07/2024\t-1,234.50\t12\tCBSL VIR\t\r\n"),
         {"CBSL VIR"},
         "OPER"},
        {"cbsl3.txt",
         "Account#      Date-Posted Effective-Date   Amount        Cheque#    Description\r\n"
         "1             03/07/2024  04/07/2024   -1,234.50         1234567    CBSL CHQ\r\n",
         {"CBSL CHQ"},
         "OPER"},
        {"ktb.csv",
         "Extrait;Date;Date valeur;Compte;Description;Montant;Devise\r\n"
         "1;05.07.2024;05.07.2024;BE;\"'KTB LOYER'\";-500,00;EUR\r\n",
         {"KTB LOYER"},
         "OPER"},
    };
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the carriage returns that end the records. A file that doesn't exist reads
    // as an empty string, so a load that wrote nothing shows up as missing labels and not as an
    // exception.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The labels of the records of that kind.
std::vector<std::string> Labels(const std::string& data, const std::string& kind)
{
    // Records end with a carriage return and their fields are separated by tabs: kind, date, label
    // and so on. With kind "OPER", the record "OPER\t05/06/24\tPRLV EDF\t-42" has its second tab
    // at 13, so the label starts at 14 and runs to the tab at 22, giving "PRLV EDF".
    std::vector<std::string> labels;
    std::size_t at = 0;
    while (at < data.size()) {
        // Without a closing carriage return find gives npos, and the minimum turns that into the
        // end of the data, so a last unterminated record still counts.
        const std::size_t end = std::min(data.find('\r', at), data.size());
        const std::string record = data.substr(at, end - at);
        // The tab is part of the comparison, so a kind that merely begins with the same letters
        // doesn't match. Records of other kinds are passed over silently; the test's count of
        // shown lines is what would reveal them.
        if (record.compare(0, kind.size() + 1, kind + "\t") == 0) {
            const std::size_t label = record.find('\t', kind.size() + 1) + 1;
            // When no tab follows the label, the length is larger than what is left and substr
            // stops at the end of the record.
            labels.push_back(record.substr(label, record.find('\t', label) - label));
        }
        // After an unterminated last record this is one past the size, which ends the loop as
        // well.
        at = end + 1;
    }
    return labels;
}

class BankLayoutsProgramTest : public SampleAccountProgramTest {};

// All layouts go through a single run of the program, on one account and one module. The lambda
// only gathers results by index, and the expectations come after Run has returned, so one failing
// layout doesn't keep the others from being reported.
TEST_F(BankLayoutsProgramTest, AStatementOfEachLayoutLoadsThroughTheAccountsStatementCommand)
{
    const std::vector<Layout> layouts = Layouts();
    // The result vectors have their full size from the start. A failed ASSERT in the lambda leaves
    // only the lambda, and the untouched slots (no data, false, 0 lines) then fail the checks
    // below instead of being read out of range.
    std::vector<std::string> data(layouts.size());
    std::vector<bool> handled(layouts.size());
    std::vector<unsigned int> shownLines(layouts.size());
    std::size_t panelsShown = 0;
    std::string current;
    std::vector<std::string> balanceQuestions;
    const int code = Run([&] {
        // This comes before the first statement command, as the command loads through the loader
        // installed here.
        InstallRows({"ORVSetStatementLoader"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ORVCompte* compte = ORVCompteOf(window->GetCompte());
        ASSERT_NE(compte, nullptr);
        auto* module = new WindowlessCompteTel(*compte);  // the account's from now on
        CPFileSpec dataFile;
        compte->GetInternetDataFileSpec(&dataFile);
        CPRecordingFilePanels panels;
        // Declared after the panels it refers to, so it is destroyed before them; both have to
        // last through the whole loop.
        const CPRecordingFilePanels::Scope scope(panels);
        // A layout whose loader asks for the statement's balance: the user
        // gives none.
        QTimer answer;
        // The command doesn't return while a modal dialog is open, so the answer has to come from
        // a timer that fires inside the dialog's own event loop.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Message boxes are left alone, so an unexpected one isn't mistaken for the balance
            // question; a dialog without a text field isn't either.
            if (dialog && !dialog->inherits("QMessageBox") && dialog->findChild<QLineEdit*>()) {
                // Noted once for each dialog turned down, so a layout that asked twice would
                // appear twice and fail the comparison below.
                balanceQuestions.push_back(current);
                dialog->reject();
            }
        });
        answer.start(10);
        for (std::size_t n = 0; n < layouts.size(); ++n) {
            // Set before the command runs, because the timer reads it while the command is still
            // waiting on its dialog.
            current = layouts[n].name;
            const std::filesystem::path statement = root / layouts[n].name;
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before the command reads it. Binary mode keeps the line ends and zero bytes of the
            // sample as written.
            std::ofstream(statement, std::ios::binary) << layouts[n].bytes;
            // Without the removal, the records of earlier layouts could still be in the file and
            // would be counted for this one. Removing a file that isn't there is no error, which
            // covers the first round.
            std::filesystem::remove(dataFile.GetPath());
            // Read again only once the file is gone, so that the module doesn't go on with the
            // previous layout's lines; the line count checked below is for one layout alone.
            module->ReadData(dataFile);
            ORVCompteInternetPrefs prefs;
            compte->GetPrefs(&prefs);
            // Every round starts from a zero import date, whatever an earlier load left there. The
            // preferences are read first and written back whole, so the other settings keep their
            // values.
            prefs.importDate = 0;
            compte->SetPrefs(prefs);
            // One answer is queued for each command, matching the check that as many panels were
            // shown as there are layouts.
            panels.answers.push_back(CPFileSpec(statement));
            handled[n] = module->DoCommand(kLoadStatementFile);
            // Read straight after the command and before the next round deletes the file.
            data[n] = ReadFile(dataFile.GetPath());
            shownLines[n] = module->GetAllLines().GetNumItems();
        }
        // Copied out here because the panels end with the lambda.
        panelsShown = panels.shown.size();
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    // Compared with an empty list and not just tested for emptiness, so a failure prints the text
    // of the alerts.
    EXPECT_EQ(alerts, std::vector<std::string>());
    // The layouts that carry no balance of their own ask for it.
    EXPECT_EQ(balanceQuestions, (std::vector<std::string>{"unicredit.csv", "argenta.csv", "bci.csv", "cbsl1.txt",
                                                          "cbsl2.txt", "cbsl3.txt"}));
    EXPECT_EQ(panelsShown, layouts.size());
    for (std::size_t n = 0; n < layouts.size(); ++n) {
        EXPECT_TRUE(handled[n]) << layouts[n].name;
        EXPECT_EQ(Labels(data[n], layouts[n].kind), layouts[n].labels) << layouts[n].name << "\n" << data[n];
        // This counts the module's lines of whatever kind, while the labels above are filtered by
        // kind: for "sg.csv" both must come to 2.
        EXPECT_EQ(shownLines[n], layouts[n].labels.size()) << layouts[n].name;
    }
}

}  // namespace
