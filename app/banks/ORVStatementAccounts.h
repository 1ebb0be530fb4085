#pragma once
// The accounts a statement or exchange file of several accounts names, and
// the question that asks which one to take into an account.

#include <cstddef>
#include <string>
#include <vector>

// One account of a file: its number as the file writes it (empty when the
// file names none), its bank and branch when given, and the lines it holds.
struct ORVStatementAccount {
    std::string number;
    std::string bank;
    std::string branch;
    unsigned int lines = 0;
};

// Whether two numbers name one account, compared as the account check
// compares them; two empty numbers are one account.
bool ORVSameStatementAccount(const std::string& a, const std::string& b);

// The account of that number in the list, added at its end when missing.
ORVStatementAccount& ORVStatementAccountOf(std::vector<ORVStatementAccount>& accounts, const std::string& number);

// "Compte 00012345 : 3 lignes (banque 30004, guichet 00001)": what tells
// the accounts apart comes first.
std::string ORVStatementAccountRow(const ORVStatementAccount& account);

// Which of the accounts to load: its index. A load that may not ask (a
// downloaded statement) refuses the file, which then loads nothing; a
// cancel throws CPException(0).
std::size_t ORVChooseStatementAccount(const std::vector<ORVStatementAccount>& accounts, bool mayAsk);
