// The balance remembered for a member account in its folder of downloaded
// statements, read as the account's reconciliation reads it (without
// deleting it), in a few users' date styles: French (a two-digit year),
// American (month first) and Hungarian (the whole year first). A balance
// that reads is written back and read again: the same day and the same
// amount come back.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/group/interchange/ORVUserReleves.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "system/Calendar.h"
#include "fuzz/FuzzTarget.h"

namespace {

struct Folder {
    std::filesystem::path root;
    CPFileSpec compte;
    std::filesystem::path solde;

    Folder()
    {
        root = std::filesystem::temp_directory_path() / ("releve_solde_fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(root);
        compte = CPFileSpec(root / "Courant.cpt");
        CPFileSpec folder;
        ORVUserReleves().GetRelevesInternetFolder(compte, &folder, true);
        solde = folder.GetPath() / "Solde.txt";
    }
    ~Folder() { std::filesystem::remove_all(root); }
};

Folder& TheFolder()
{
    static Folder folder;
    return folder;
}

// One input in the date style in force.
void ReadBack(Folder& folder, const unsigned char* data, std::size_t size)
{
    std::ofstream(folder.solde, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const ORVUserReleves releves;
    CPDate date = 0;
    double balance = 0;
    if (!releves.GetReleveInternetSolde(folder.compte, &date, &balance, false))
        return;
    FuzzCheck(std::filesystem::exists(folder.solde), "a balance read without deleting stays");
    if (!std::isfinite(balance) || std::fabs(balance) > 1e12 || date == 0)
        return;
    FuzzCheck(releves.SetReleveInternetSolde(folder.compte, date, balance, 2, false), "a balance is written");
    CPDate again = 0;
    double read = 0;
    FuzzCheck(releves.GetReleveInternetSolde(folder.compte, &again, &read, false), "a written balance reads back");
    FuzzCheck(CPAreSameDates(date, again, false), "the same day comes back");
    // Written with two decimals, rounded as the program rounds amounts.
    FuzzCheck(std::fabs(read - CPArrondi(balance, 2)) < 0.001, "the same amount comes back");
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    Folder& folder = TheFolder();
    for (const char* locale : {"fr_FR", "en_US", "hu_HU"}) {
        SetCalendarLocaleForTesting(locale);
        ReadBack(folder, data, size);
    }
    SetCalendarLocaleForTesting("");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("05/03/12\r1234,50\r"), FuzzBytesOf("05/03/12\r-20,00\r"), FuzzBytesOf("31/12/99\r1 234 567,89\r"),
        FuzzBytesOf("hier\r1234,50\r"),     FuzzBytesOf("05/03/12"),
    };
}
