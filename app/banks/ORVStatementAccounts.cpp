/*
 * Gathers the accounts met in a bank statement into a list held by the caller, and has one of them
 * chosen. ORVStatementAccountOf finds or adds an entry, ORVSameStatementAccount deciding which
 * numbers match. ORVChooseStatementAccount shows the entries as rows and returns an index into
 * that same list, so its order must not change in between.
 */
#include "app/banks/ORVStatementAccounts.h"

#include <algorithm>

#include "framework/accounting/CPGestionChecks.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"

namespace {

std::string LinesText(unsigned int lines)
{
    if (lines == 0)
        return "aucune ligne";
    return lines == 1 ? std::string("1 ligne") : std::to_string(lines) + " lignes";
}

}  // namespace

bool ORVSameStatementAccount(const std::string& a, const std::string& b)
{
    // An empty number matches only another empty one, so lines without a number share one entry.
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    // A Pascal string has one length byte and at most 255 characters: numbers that differ only
    // beyond the 255th compare as the same.
    unsigned char first[256], second[256];
    return CPComptaNoComptesBanqueAreTheSame(CPSetPascalBytes(first, a.substr(0, 255)),
                                             CPSetPascalBytes(second, b.substr(0, 255)));
}

ORVStatementAccount& ORVStatementAccountOf(std::vector<ORVStatementAccount>& accounts, const std::string& number)
{
    const auto same = std::find_if(accounts.begin(), accounts.end(), [&](const ORVStatementAccount& account) {
        return ORVSameStatementAccount(account.number, number);
    });
    if (same != accounts.end())
        return *same;
    // The reference points into the vector: a later addition may move the entries and leave it
    // dangling.
    ORVStatementAccount& added = accounts.emplace_back();
    added.number = number;
    return added;
}

std::string ORVStatementAccountRow(const ORVStatementAccount& account)
{
    std::string row = account.number.empty() ? std::string("Compte non indiqu\x8E") : "Compte " + account.number;
    row += " : " + LinesText(account.lines);
    std::string where;
    if (!account.bank.empty())
        where = "banque " + account.bank;
    // Bank "12" and branch "34" give " (banque 12, guichet 34)"; a branch alone gets no comma.
    if (!account.branch.empty())
        where += (where.empty() ? "" : ", ") + ("guichet " + account.branch);
    if (!where.empty())
        row += " (" + where + ")";
    return row;
}

std::size_t ORVChooseStatementAccount(const std::vector<ORVStatementAccount>& accounts, bool mayAsk)
{
    unsigned char text[256];
    if (!mayAsk)
        throw CPException(1, CPSetPascalBytes(text, "Ce fichier contient les relev\x8Es de plusieurs comptes : "
                                                    "indiquez le num\x8Ero du compte dans ses coordonn\x8E"
                                                    "es bancaires pour n'y charger que les siens."));
    std::vector<std::string> rows;
    rows.reserve(accounts.size());
    for (const ORVStatementAccount& account : accounts)
        rows.push_back(ORVStatementAccountRow(account));
    int chosen = -1;
    const char* const prompt =
        "Ce fichier contient les relev\x8Es de plusieurs comptes. Lequel charger dans ce compte ?";
    // Rows follow the order of `accounts`, so the row chosen is the index; a cancelled choice or
    // one out of range throws code 0.
    if (!CPChooseItemInList(CPSetPascalBytes(text, prompt), rows, nullptr, &chosen) || chosen < 0 ||
        static_cast<std::size_t>(chosen) >= accounts.size())
        throw CPException(0);
    return static_cast<std::size_t>(chosen);
}
