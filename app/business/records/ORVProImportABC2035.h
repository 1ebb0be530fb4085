#pragma once
// The export file of a 2035 bookkeeping program: detection, the reader of
// every kind of line into the records below, and its import into an
// account group (ORVProImportTarget).
//
// The file is tab-separated text, one record a line (CR, LF or CR LF), its
// first field the line's kind; it starts with "#Nom". Texts are Mac Roman,
// taken byte for byte and compared exactly. A line is read as a whole: a
// line shorter than its kind needs has its missing fields empty, a longer
// one has its extra fields passed over, a kind not listed is skipped whole.
// Dates are day/month/year and amounts are the file's own numbers (the
// decimal sign "," or ".", blanks between groups of digits, a sign first):
// a date or amount field that holds anything else is a fault of its line,
// and a file with faults is refused before anything is written.
//
// The kinds of line, fields numbered from 1 (1 is the kind):
//   "#Nom", "#Rue", "#Lieu", "#Code postal", "#Ville", "#Tel", "#Fax"
//        the firm's identity in field 2; nothing of it is kept.
//   "C"  chart of accounts: 3 class ("Financiers", "T.V.A.", "Immo" or the
//        label of a category family), 4 name, 6 account number; for
//        "Financiers" 7 opening balance and 17 to 21 bank name, bank code,
//        branch code, account number, RIB key; for a category 12 the
//        family's prefix. An account number starting with 7 is a receipt
//        category, 6 or 8 an expense category, 4 a third party; any other
//        gives nothing.
//   "AD", "AT"  scheduled debit, credit: 2 start date, 4 label, 5 financial
//        account, 6 amount (kept as written), 7 category or third party,
//        15 period, 16 unit ("2" months, else days), 17 end date.
//   "R", "B", "L", "D", "T"  receipt, bordereau (remittance list), line of
//        a bordereau, expense, transfer: 2 date, 3 piece number, 4 label,
//        5 financial account, 6 total, 7/8 9/10 11/12 13/14 four
//        allocations (name, amount); reconciled: field 16 ("R", "B", "L"),
//        15 ("D"), 15 or else 16 ("T"), when exactly "1". "D" and "T"
//        amounts are stored negated. A "T" allocation naming a financial
//        account read before it (never "Privé") is the transfer's target.
//   "I"  fixed asset: 2 name, 3 purchase date, 4 purchase amount,
//        6 depreciation rate (percent a year), 7 professional share,
//        8 "1" linear, else degressive.

#include <cstddef>
#include <string>
#include <vector>

#include "framework/core/CPCollections.h"
#include "framework/core/CPDate.h"

class CPFileSpec;
class CPStream;
class ORVProImportTarget;

struct ABCCompte {
    unsigned char name[256] = {};
    unsigned char noCompte[256] = {};  // chart of accounts number
    unsigned char banque[32] = {};
    unsigned char etablissement[32] = {};
    unsigned char guichet[32] = {};
    unsigned char numero[32] = {};
    unsigned char cleRIB[32] = {};
    double soldeInitial = 0;
};

struct ABCCategorie {
    unsigned char name[256] = {};
    unsigned char noCompte[256] = {};
    unsigned char famille[256] = {};
    bool depense = false;  // an expense category; a receipt one otherwise
};

struct ABCTiers {
    unsigned char name[256] = {};
    unsigned char noCompte[256] = {};
};

struct ABCTVA {
    unsigned char name[256] = {};
    unsigned char noCompte[256] = {};
};

struct ABCImmo {
    CPDate dateAchat = 0;
    unsigned char name[256] = {};
    double montantAchat = 0;
    double taux = 0;  // percent a year
    double pourcentagePro = 100.0;
    bool lineaire = true;
};

struct ABCAutomatique {
    short compte = 0;  // 1-based place in the accounts; 0 for none
    CPDate date = 0;
    unsigned char libelle[64] = {};
    unsigned char montant[256] = {};  // as written in the file
    bool debit = false;               // "AD"
    unsigned char affectation[64] = {};
    bool mois = true;  // the period counts months, else days
    short periode = 0;
    CPDate dateFin = 0;  // 0 for none
};

struct ABCAllocation {
    unsigned char name[64] = {};
    double montant = 0;
};

struct ABCOperation {
    short compte = 0;  // 1-based place in the accounts; 0 for none
    bool virement = false;
    short compteVirement = 0;  // the transfer's target, 0 for none
    bool bordereau = false;    // "B"
    bool ligneBordereau = false;  // "L"
    CPDate date = 0;
    unsigned char piece[64] = {};
    unsigned char libelle[256] = {};
    double montant = 0;
    ABCAllocation allocations[4];
    bool depense = false;  // "D"
    bool pointe = false;
};

// The seven arrays of a file, 1-based, in file order.
struct ABCImportData {
    CPArray_T<ABCCompte> comptes{5};
    CPArray_T<ABCCategorie> categories{5};
    CPArray_T<ABCTiers> tiers{5};
    CPArray_T<ABCTVA> tvas{5};
    CPArray_T<ABCOperation> operations{5};
    CPArray_T<ABCImmo> immos{5};
    CPArray_T<ABCAutomatique> automatiques{5};
};

// A date or amount field that does not read: its 1-based line and field,
// and the text (Mac Roman).
struct ABCReadFault {
    unsigned int line = 0;
    short field = 0;
    std::string text;
};

// Whether the stream's first field is exactly "#Nom"; the position goes
// back to where it was. A stream that cannot be read answers false.
bool ORVProIsABC2035Stream(CPStream& stream);
// The same for a file; a file that cannot be opened throws the stream's
// failure.
bool ORVProIsABC2035ImportFile(const CPFileSpec& file);

// Reads the stream from its position to its end into `data`; every date or
// amount that does not read is added to `faults` (the line's record keeps
// its default there). Stream failures are thrown.
void ORVProReadABC2035(CPStream& stream, ABCImportData& data, std::vector<ABCReadFault>& faults);

// The message of a file refused for its faults: the first ten, each with its
// line and field.
std::string ORVProABC2035FaultsMessage(const std::vector<ABCReadFault>& faults);

// Imports the file into the target: the file is read whole first (a fault
// is shown and nothing is written), then the bordereau question, then the
// group's lists and one account a financial account of the file and the
// private account "Privé", each filled and closed in turn. An error after
// the question is shown with the account it stopped in; what was written
// stays. Returns whether the import ran to its end.
bool ORVProImportABC2035File(const CPFileSpec& file, ORVProImportTarget& target);
// The same over data already read, the bordereau answer given.
bool ORVProImportABC2035Data(ABCImportData& data, bool bordereaux, ORVProImportTarget& target);
