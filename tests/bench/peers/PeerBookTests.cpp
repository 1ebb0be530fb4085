// The peer comparison's book: the group written with the program's writers
// and opened as the user opens it totals every category exactly as ledger
// balances the same book's journal.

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

}  // namespace
