// The peer comparison's book: the group written with the program's writers
// and opened as the user opens it (warm, or cold as at its first opening)
// totals every category exactly as ledger balances the same book's journal,
// and the GnuCash book holds the same balances.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "bench/peers/PeerBook.h"

namespace {

struct TempFolder {
    TempFolder()
    {
        path = std::filesystem::temp_directory_path() /
               ("orv-peer-book-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

PeerBookShape SmallShape()
{
    PeerBookShape shape;
    shape.seed = 7;
    shape.comptes = 2;
    shape.operations = 500;
    return shape;
}

// "12", "-3.5", "0.07" in cents, exactly.
std::int64_t ParseCents(std::string text)
{
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const auto dot = text.find('.');
    std::string units = text.substr(0, dot), fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (units.empty() || fraction.size() > 2)
        throw std::runtime_error("not an amount in cents: " + text);
    fraction.resize(2, '0');
    const std::int64_t cents = std::stoll(units) * 100 + std::stoll(fraction);
    return negative ? -cents : cents;
}

// ledger's balance of every account of the journal, by account name.
std::map<std::string, std::int64_t> LedgerBalances(const std::filesystem::path& journal,
                                                   const std::filesystem::path& out)
{
    const std::string command =
        "ledger -f '" + journal.string() +
        "' balance --flat --no-total --format '%(account)\\t%(quantity(scrub(display_total)))\\n' > '" + out.string() +
        "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("ledger failed or is not installed (scripts/setup installs it)");
    std::map<std::string, std::int64_t> balances;
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos)
            throw std::runtime_error("unexpected ledger line: " + line);
        balances[line.substr(0, tab)] = ParseCents(line.substr(tab + 1));
    }
    return balances;
}

TEST(PeerBook, IsTheSameBookForTheSameSeedAndHasEveryKindOfOperation)
{
    const PeerBook a = MakePeerBook(SmallShape());
    const PeerBook b = MakePeerBook(SmallShape());
    std::ostringstream ja, jb;
    WritePeerJournal(a, ja);
    WritePeerJournal(b, jb);
    EXPECT_EQ(ja.str(), jb.str());

    ASSERT_EQ(a.categories.size(), 40u);
    std::size_t splits = 0, transfers = 0, receipts = 0;
    std::set<int> statuses;
    for (const auto& compte : a.comptes)
        for (const PeerOperation& op : compte) {
            statuses.insert(op.status);
            if (!op.lines.empty()) {
                ++splits;
                EXPECT_TRUE(op.lines.size() >= 2 && op.lines.size() <= 4);
                std::int64_t sum = 0;
                for (const PeerLine& line : op.lines)
                    sum += line.cents;
                EXPECT_EQ(sum, op.cents);
            }
            transfers += op.transferWith >= 0 && !op.transferHalf;
            receipts += op.cents > 0 && op.transferWith < 0;
        }
    EXPECT_EQ(a.OperationCount(), 2 * 500 + transfers);
    EXPECT_GT(splits, 50u);
    EXPECT_GT(transfers, 20u);
    EXPECT_GT(receipts, 50u);
    EXPECT_EQ(statuses.size(), 3u);
}

TEST(PeerBook, OurTotalsByCategoryEqualLedgersBalanceToTheCent)
{
    TempFolder folder;
    const PeerBook book = MakePeerBook(SmallShape());
    {
        std::ofstream journal(folder.path / "book.journal", std::ios::binary);
        WritePeerJournal(book, journal);
    }
    std::filesystem::create_directories(folder.path / "groupe");
    WritePeerGroup(book, folder.path / "groupe");

    const auto ledger = LedgerBalances(folder.path / "book.journal", folder.path / "balance.txt");
    const auto ours = PeerGroupTotals(folder.path / "groupe");
    // The first opening's full check finds what the totals images give.
    EXPECT_EQ(PeerGroupTotals(folder.path / "groupe", true), ours);

    // Every category both ways: the ledger shows expenses positive, we keep
    // them as the operations do.
    std::size_t categories = 0;
    for (const auto& [account, cents] : ledger) {
        if (account.rfind("Actifs:", 0) == 0)
            continue;
        ++categories;
        short id = 0;
        for (short c = 1; c <= short(book.categories.size()); ++c)
            if (book.CategorieAccount(c) == account)
                id = c;
        ASSERT_NE(id, 0) << account;
        const auto found = ours.find(id);
        ASSERT_NE(found, ours.end()) << account;
        EXPECT_EQ(-found->second, cents) << account;
    }
    EXPECT_EQ(categories, ours.size());
    EXPECT_GE(categories, 35u);

    // The accounts' balances too: transfers move money between them only.
    std::int64_t sum = 0;
    for (int a = 0; a < 2; ++a) {
        std::int64_t expected = 0;
        for (const PeerOperation& op : book.comptes[std::size_t(a)])
            expected += op.cents;
        EXPECT_EQ(ledger.at("Actifs:" + book.CompteName(a)), expected);
        sum += expected;
    }
    std::int64_t categoriesSum = 0;
    for (const auto& [id, cents] : ours)
        categoriesSum += cents;
    EXPECT_EQ(categoriesSum, sum);
}

// A group holding more categories than the book names (its user's own, or
// a larger book) reads each by its own name and family: the balance is
// ledger's, account by account.
TEST(PeerBook, AGroupOfMoreCategoriesThanTheBookHoldsBalancesAsLedgerDoes)
{
    TempFolder folder;
    PeerBook book = MakePeerBook(SmallShape());
    const short first = short(book.categories.size() + 1);
    for (int n = 1; n <= 12; ++n)
        book.categories.push_back({"Divers", "Poste " + std::to_string(n), n % 4 == 0});
    // Every fifth single-category operation moves to one of the new
    // categories of its kind.
    std::size_t moved = 0;
    for (auto& compte : book.comptes)
        for (PeerOperation& op : compte)
            if (op.categorie != 0 && ++moved % 5 == 0) {
                const bool receipt = op.cents > 0;
                for (short id = first; id <= short(book.categories.size()); ++id)
                    if (book.categories[std::size_t(id - 1)].receipt == receipt && (id + moved) % 3 == 0)
                        op.categorie = id;
            }
    {
        std::ofstream journal(folder.path / "book.journal", std::ios::binary);
        WritePeerJournal(book, journal);
    }
    std::filesystem::create_directories(folder.path / "groupe");
    WritePeerGroup(book, folder.path / "groupe");

    std::map<std::string, std::int64_t> ledger = LedgerBalances(folder.path / "book.journal", folder.path / "b.txt");
    for (auto it = ledger.begin(); it != ledger.end();)
        it = it->first.rfind("Actifs:", 0) == 0 ? ledger.erase(it) : std::next(it);
    std::map<std::string, std::int64_t> ours = PeerGroupBalances(folder.path / "groupe");
    for (auto& [account, cents] : ours)
        cents = -cents;  // the ledger shows expenses positive
    EXPECT_EQ(ours, ledger);
    std::size_t beyond = 0;
    for (const auto& [account, cents] : ours)
        beyond += account.find(":Divers:Poste ") != std::string::npos;
    EXPECT_GE(beyond, 6u);
    EXPECT_EQ(PeerGroupBalances(folder.path / "groupe", true), PeerGroupBalances(folder.path / "groupe"));
}

// The text between `open` and `close` from `at` on, and `at` moved past
// it; empty when there is none.
std::string Between(const std::string& xml, const std::string& open, const std::string& close, std::size_t& at)
{
    const std::size_t begin = xml.find(open, at);
    if (begin == std::string::npos)
        return {};
    const std::size_t finish = xml.find(close, begin + open.size());
    if (finish == std::string::npos)
        return {};
    at = finish + close.size();
    return xml.substr(begin + open.size(), finish - begin - open.size());
}

// Every account of the GnuCash book, by its full name below the root
// ("Dépenses:Maison:Loyer"), with the sum of its splits in cents; every
// transaction balances and the book counts them right.
std::map<std::string, std::int64_t> GnuCashBalances(const std::string& xml)
{
    std::map<std::string, std::pair<std::string, std::string>> accounts;  // id -> name, parent
    std::size_t at = 0;
    for (std::string block; !(block = Between(xml, "<gnc:account ", "</gnc:account>", at)).empty();) {
        std::size_t in = 0;
        const std::string name = Between(block, "<act:name>", "</act:name>", in);
        in = 0;
        const std::string id = Between(block, "<act:id type=\"guid\">", "</act:id>", in);
        in = 0;
        const std::string parent = Between(block, "<act:parent type=\"guid\">", "</act:parent>", in);
        EXPECT_EQ(id.size(), 32u) << name;
        accounts[id] = {name, parent};
    }
    auto fullName = [&](std::string id) {
        std::string name;
        while (!accounts.at(id).second.empty()) {
            name = accounts.at(id).first + (name.empty() ? "" : ":" + name);
            id = accounts.at(id).second;
        }
        return name;
    };
    auto cents = [](const std::string& fraction) {
        EXPECT_EQ(fraction.substr(fraction.size() - 4), "/100") << fraction;
        return std::stoll(fraction.substr(0, fraction.size() - 4));
    };
    std::map<std::string, std::int64_t> balances;
    std::size_t transactions = 0;
    at = 0;
    for (std::string splits; !(splits = Between(xml, "<trn:splits>", "</trn:splits>", at)).empty();) {
        ++transactions;
        std::int64_t sum = 0;
        std::size_t in = 0;
        for (std::string split; !(split = Between(splits, "<trn:split>", "</trn:split>", in)).empty();) {
            std::size_t field = 0;
            const std::int64_t value = cents(Between(split, "<split:value>", "</split:value>", field));
            field = 0;
            EXPECT_EQ(cents(Between(split, "<split:quantity>", "</split:quantity>", field)), value);
            field = 0;
            balances[fullName(Between(split, "<split:account type=\"guid\">", "</split:account>", field))] += value;
            sum += value;
        }
        EXPECT_EQ(sum, 0) << "transaction " << transactions;
    }
    at = 0;
    EXPECT_EQ(Between(xml, "<gnc:count-data cd:type=\"transaction\">", "</gnc:count-data>", at),
              std::to_string(transactions));
    return balances;
}

TEST(PeerBook, TheGnuCashBookBalancesEveryAccountAsLedgerDoesTheJournal)
{
    TempFolder folder;
    const PeerBook book = MakePeerBook(SmallShape());
    {
        std::ofstream journal(folder.path / "book.journal", std::ios::binary);
        WritePeerJournal(book, journal);
    }
    std::ostringstream gnucash;
    WritePeerGnuCash(book, gnucash);

    const auto ledger = LedgerBalances(folder.path / "book.journal", folder.path / "balance.txt");
    auto balances = GnuCashBalances(gnucash.str());
    // Accounts without a split (none here) and zero sums are not shown by
    // the ledger.
    for (auto it = balances.begin(); it != balances.end();)
        it = it->second == 0 ? balances.erase(it) : std::next(it);
    EXPECT_EQ(balances, ledger);
    EXPECT_GE(balances.size(), 37u);
}

}  // namespace
