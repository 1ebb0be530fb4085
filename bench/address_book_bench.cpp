// A contacts folder of 10,000 cards: opened, then searched by last name and
// by postal code. The baseline reads the same files without parsing them.

#include <benchmark/benchmark.h>

#include "framework/core/CPBridge.h"
#include "platform/services/MacAppleAddressBook.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kContacts = 10000;

// Writes the cards on the first call and returns the same path afterwards, so all benchmarks here
// read one set of files.
const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / "orv-address-book-bench";
        // The folder name is fixed, so cards left by an earlier run are removed first; extra ones
        // would upset the count checked in BM_OpenTheBook.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // A fixed seed gives the same last names in each run, which keeps the number of matches
        // comparable.
        std::mt19937 random(42);
        const char* lastNames[] = {"Dupont", "Durand", "Martin", "Bernard", "Petit", "Moreau", "Laurent", "Simon"};
        for (int i = 0; i < kContacts; ++i) {
            VCardContact contact;
            contact.uid = "bench-" + std::to_string(i);
            // Eight names with 97 suffixes give at most 776 different last names, so many cards
            // share one.
            contact.name[kVCardFamilyName] = std::string(lastNames[random() % 8]) + std::to_string(i % 97);
            contact.name[kVCardGivenName] = "Prénom" + std::to_string(i);
            VCardAddress address;
            address.types = {"home"};
            address.parts[kVCardStreet] = std::to_string(i % 200) + " rue de la Paix";
            // The codes run from 75001 to 75020 in turn, 500 cards each; cards 4 and 24 both get
            // 75005.
            address.parts[kVCardPostalCode] = std::to_string(75001 + i % 20);
            address.parts[kVCardLocality] = "Paris";
            contact.addresses.push_back(address);
            contact.phones.push_back(VCardItem{{}, {"cell"}, {}, {}, "06 00 00 " + std::to_string(i)});
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the folder is read. The file name comes from the uid, which
            // differs for each card.
            std::ofstream(path / ContactFileName(contact.uid), std::ios::binary) << WriteVCard(contact);
        }
        return path;
    }();
    return folder;
}

void BM_ReadTheFiles(benchmark::State& state)
{
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const auto& item : std::filesystem::directory_iterator(Folder())) {
            std::ifstream in(item.path(), std::ios::binary);
            // The whole file is read into a string and only its size kept, so the order in which
            // the folder is walked does not matter.
            bytes += std::string(std::istreambuf_iterator<char>(in), {}).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadTheFiles)->Unit(benchmark::kMillisecond);

void BM_OpenTheBook(benchmark::State& state)
{
    for (auto _ : state) {
        MacAppleAddressBook book(Folder());
        // The count is asked for only once the book has opened. A card that is skipped stops the
        // run instead of making it look faster.
        if (!book.Open(nullptr, nullptr) || book.GetNbOfEntries(kABPerson) != kContacts)
            throw std::runtime_error("book not read whole");
    }
}
BENCHMARK(BM_OpenTheBook)->Unit(benchmark::kMillisecond);

// Opens the book and converts the text before the loop, so only the search and the making and
// release of its selection are timed.
void Find(benchmark::State& state, CPAddressBookCode property, const char* text)
{
    MacAppleAddressBook book(Folder());
    book.Open(nullptr, nullptr);
    unsigned char value[256];
    CPUtf8ToPString(text, value);
    for (auto _ : state) {
        std::unique_ptr<CPAddressBookSelection> selection;
        if (!book.FindEntries(kABPerson, property, kABBeginsWith, value, &selection, 0))
            throw std::runtime_error("search refused");
        benchmark::DoNotOptimize(selection->GetNbOfEntries());
    }
}

void BM_FindByLastName(benchmark::State& state)
{
    Find(state, kABLastName, "dup");
}
BENCHMARK(BM_FindByLastName)->Unit(benchmark::kMillisecond);

// Exactly 500 of the 10,000 cards carry this code, one in twenty.
void BM_FindByPostalCode(benchmark::State& state)
{
    Find(state, kABZip, "75005");
}
BENCHMARK(BM_FindByPostalCode)->Unit(benchmark::kMillisecond);

}  // namespace
