#pragma once
// One deterministic book made from a seed, written three times: as a group
// file with its member account files (through the account file's own
// operation store and the group file's own sets), as a plain-text journal
// that the plain-text ledgers read, and as a GnuCash XML book. All hold the
// same operations, so their totals by category agree to the cent.
//
// In the journal each operation is one transaction: a split operation posts
// each line to its category, a transfer posts between its two accounts,
// every other operation between its account and its category. Categories
// are expense or income accounts under their family
// ("Dépenses:Maison:Électricité"); the third party is the payee.

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/records/ORVRecordLayout.h"

struct PeerBookShape {
    unsigned int seed = 1;
    int comptes = 10;
    unsigned int operations = 30000;  // per account, before the transfers' other halves
    int firstYear = 2021;
    int years = 5;
};

struct PeerCategorie {
    std::string family;  // UTF-8
    std::string name;
    bool receipt = false;
};

struct PeerLine {
    std::int64_t cents = 0;
    short categorie = 0;
};

struct PeerOperation {
    int day = 1, month = 1, year = 2021;
    std::int64_t cents = 0;  // negative: expense
    OpStatus status = kOpEngagee;
    short categorie = 0;        // 0 for a split operation and a transfer
    short tiers = 0;            // 1-based into PeerBook::tiers; 0 for a transfer
    int transferWith = -1;      // the other account of a transfer
    bool transferHalf = false;  // the receiving half, not journalled on its own
    std::vector<PeerLine> lines;
};

struct PeerBook {
    PeerBookShape shape;
    std::vector<PeerCategorie> categories;  // category IDs are 1-based positions
    std::vector<std::string> tiers;
    std::vector<std::vector<PeerOperation>> comptes;

    std::size_t OperationCount() const;
    // The journal account of a category ("Dépenses:Maison:Électricité").
    std::string CategorieAccount(short id) const;
    std::string CompteName(int compte) const;  // "Compte 1"...
};

PeerBook MakePeerBook(const PeerBookShape& shape);

// The journal, one transaction per operation, in euros.
void WritePeerJournal(const PeerBook& book, std::ostream& out);

// The book in GnuCash's XML form (uncompressed): the accounts "Actifs" (a
// bank account each), "Dépenses" and "Revenus" with the families and
// categories below them, and one transaction per journal transaction, in
// EUR.
void WritePeerGnuCash(const PeerBook& book, std::ostream& out);

// Writes the member account files ("Compte 1"...) and the group file
// ("Groupe") into `folder` with the program's own writers: every account's
// operations are stored in one bulk bracket, the categories go into the
// group's sets under their families and into every account.
void WritePeerGroup(const PeerBook& book, const std::filesystem::path& folder);

// Opens the group of `folder` as the user does, totals it by category and
// gives each category's total in cents (signed as the operations: expenses
// negative). Category 0 (none) is left out. `cold` opens every account as
// at its first opening: checked in full, no totals image read nor written.
std::map<short, std::int64_t> PeerGroupTotals(const std::filesystem::path& folder, bool cold = false);

// The same totals by the categories' journal accounts, named from the
// group's own categories and families, so that any group reads, whatever
// categories it holds.
std::map<std::string, std::int64_t> PeerGroupBalances(const std::filesystem::path& folder, bool cold = false);

// The same opening, then the monthly totals of every category read out of
// the engine; gives the number of non-empty (category, month) cells and
// their sum in cents.
std::pair<std::size_t, std::int64_t> PeerGroupMonthlyTotals(const std::filesystem::path& folder);
