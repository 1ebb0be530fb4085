// The peer comparison's tool.
//
//   orv-peer-book write <folder> [seed] [accounts] [operations] [gnucash]
//       makes the book: the group and its accounts in <folder>/groupe, the
//       journal in <folder>/book.journal and, with "gnucash", the GnuCash
//       book in <folder>/book.gnucash
//   orv-peer-book balance <folder> [cold]
//       opens the group, totals it by category and prints each category's
//       balance as the journal's account ("account<TAB>amount", expense
//       accounts positive, as the ledgers show them); cold: every account
//       opened as at its first opening (checked in full, no totals image)
//   orv-peer-book monthly <folder>
//       the same opening, then every category's monthly totals read out;
//       prints the non-empty cells and their sum

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/peers/PeerBook.h"
#include "system/ProcessHeap.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: orv-peer-book write <folder> [seed] [accounts] [operations] [gnucash]\n"
                 "       orv-peer-book balance <folder> [cold]\n"
                 "       orv-peer-book monthly <folder>\n");
    return 2;
}

unsigned int Number(const char* text)
{
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (!*text || *end || value == 0 || value > 65535)
        throw std::invalid_argument(std::string("not a number from 1 to 65535: ") + text);
    return static_cast<unsigned int>(value);
}

}  // namespace

int main(int argc, char** argv)
{
    // As the program does: the balance opens the accounts on workers.
    SetUpProcessHeap();
    if (argc < 3)
        return Usage();
    const std::string command = argv[1];
    const std::filesystem::path folder = argv[2];
    try {
        if (command == "write") {
            PeerBookShape shape;
            const bool gnucash = argc > 6 && std::string(argv[6]) == "gnucash";
            if (argc > 7 || (argc > 6 && !gnucash))
                return Usage();
            if (argc > 3)
                shape.seed = Number(argv[3]);
            if (argc > 4)
                shape.comptes = int(Number(argv[4]));
            if (argc > 5)
                shape.operations = Number(argv[5]);
            const PeerBook book = MakePeerBook(shape);
            std::filesystem::remove_all(folder / "groupe");
            std::filesystem::create_directories(folder / "groupe");
            {
                std::ofstream journal(folder / "book.journal", std::ios::binary | std::ios::trunc);
                WritePeerJournal(book, journal);
                if (!journal)
                    throw std::runtime_error("journal not written");
            }
            std::filesystem::remove(folder / "book.gnucash");
            if (gnucash) {
                std::ofstream out(folder / "book.gnucash", std::ios::binary | std::ios::trunc);
                WritePeerGnuCash(book, out);
                if (!out)
                    throw std::runtime_error("GnuCash book not written");
            }
            WritePeerGroup(book, folder / "groupe");
            std::printf("%zu operations in %d accounts\n", book.OperationCount(), shape.comptes);
            return 0;
        }
        if (command == "balance") {
            if (argc > 4 || (argc == 4 && std::string(argv[3]) != "cold"))
                return Usage();
            const bool cold = argc == 4;
            for (const auto& [account, cents] : PeerGroupBalances(folder / "groupe", cold)) {
                const long long shown = -cents;
                std::printf("%s\t%s%lld.%02lld\n", account.c_str(), shown < 0 ? "-" : "", std::llabs(shown) / 100,
                            std::llabs(shown) % 100);
            }
            return 0;
        }
        if (command == "monthly") {
            const auto [cells, cents] = PeerGroupMonthlyTotals(folder / "groupe");
            std::printf("%zu months by category, sum %lld cents\n", cells, static_cast<long long>(cents));
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orv-peer-book: %s\n", e.what());
        return 1;
    }
    return Usage();
}
