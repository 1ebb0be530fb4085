#include "app/banks/loading/ORVStatementAccounts.h"

#include <algorithm>

#include "app/account/document/ORVCompte.h"
#include "app/records/ORVCompteRecords.h"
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

// The account number as the account's bank details keep it: as the file
// gives it, or without its spaces and leading zeros when that is what fits
// (the same number to the account check); empty when it does not fit.
std::string StoredAccountNumber(const std::string& id)
{
    constexpr std::size_t kNumberLength = sizeof(ORVCompteBanqueInfos::numeroCompte) - 1;
    if (id.size() <= kNumberLength)
        return id;
    std::string plain;
    for (const char c : id)
        if (c != ' ' && (c != '0' || !plain.empty()))
            plain += c;
    return plain.size() <= kNumberLength ? plain : std::string();
}

}  // namespace

bool ORVSameStatementAccount(const std::string& a, const std::string& b)
{
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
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
    if (!CPChooseItemInList(CPSetPascalBytes(text, prompt), rows, nullptr, &chosen) || chosen < 0 ||
        static_cast<std::size_t>(chosen) >= accounts.size())
        throw CPException(0);
    return static_cast<std::size_t>(chosen);
}

void ORVOfferStatementAccountNumber(ORVCompte& compte, const std::string& id)
{
    const std::string number = StoredAccountNumber(id);
    if (number.empty())
        return;
    unsigned char text[256];
    const std::string question = "Enregistrer le num\x8Ero de compte " + number +
                                 " dans les coordonn\x8E" "es bancaires de ce compte ? Les relev\x8Es des autres "
                                 "comptes y seront ensuite pass\x8Es sans question.";
    if (!CPYesOrNotDialog(CPSetPascalBytes(text, question)))
        return;
    ORVCompteBanqueInfos infos;
    compte.GetBanqueInfos(&infos);
    CPSetPascalBytes(infos.numeroCompte, number, sizeof infos.numeroCompte - 1);
    compte.SetBanqueInfos(infos);
}
