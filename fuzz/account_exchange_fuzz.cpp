// An account's "COMPTE" section of an exchange file, read into an account
// as the register's import and the group exchange reader do. The first byte
// picks the platform (Mac or Windows text) and the window in which the
// file form's reading is done. A section refused must leave the account as
// it was; one read must be written again and read back; read a window at
// a time, it must give the same answer and the same account.

#include <memory>
#include <string>

#include "app/records/ORVCategorie.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPBufferedReadStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"
#include "fuzz/FuzzRecordedDialogs.h"
#include "fuzz/FuzzTarget.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"

namespace {

std::string Section(ORVCompte& compte, CPPlatform platform)
{
    CPHandleStream stream(true, true);
    compte.ExportXMD(stream, 1, platform, false);
    return HandleStreamText(stream);
}

bool Import(ORVCompte& compte, const unsigned char* data, std::size_t size, CPPlatform platform)
{
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    return compte.ImportXMD(stream, platform, false);
}

// The same bytes read a window of `window` bytes at a time, as the file
// form reads a file.
bool ImportInWindows(ORVCompte& compte, const unsigned char* data, std::size_t size, CPPlatform platform,
                     unsigned int window)
{
    CPHandleStream held(CPNewHandle(data, static_cast<long>(size)), true);
    CPBufferedReadStream stream(held, window);
    return compte.ImportXMD(stream, platform, false);
}

// What a read answered: refused, taken, or the code it threw.
struct Outcome {
    bool taken = false;
    bool threw = false;
    short error = 0;
    bool operator==(const Outcome&) const = default;
};

template <class Read>
Outcome Answer(Read&& read)
{
    try {
        return {read(), false, 0};
    } catch (const CPException& error) {
        return {false, true, error.GetError()};
    } catch (short code) {
        return {false, true, code};
    }
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPPlatform platform = kCPMacPlatform;
    const FuzzForgetDialogsAtEnd forget(FuzzDialogs().dialogs);
    if (!FuzzSectionInput(data, size, &platform))
        return;
    // Read a few bytes at a time (the window from the first byte), the
    // section gives the account it gives held whole.
    MemoryCompte windowed("Fuzz");
    const unsigned int window = 1 + (data[0] >> 1) % 64;
    const Outcome inWindows = Answer([&] { return ImportInWindows(windowed, data + 1, size - 1, platform, window); });
    MemoryCompte compte("Fuzz");
    auto read = [&] {
        const Outcome whole = Answer([&] { return Import(compte, data + 1, size - 1, platform); });
        FuzzCheck(whole == inWindows, "a section read a window at a time gives the same answer");
        FuzzCheck(Section(windowed, platform) == Section(compte, platform),
                  "a section read a window at a time gives the same account");
        if (whole.threw)
            throw CPException(whole.error);
        return whole.taken;
    };
    // What was read is written and read again into a fresh account.
    FuzzCheckSection([&] { return Section(compte, platform); }, read,
                     [&] { return Section(compte, platform); },
                     [&](const unsigned char* bytes, std::size_t length) {
                         MemoryCompte again("Fuzz");
                         return Import(again, bytes, length, platform);
                     });
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    FuzzDialogs();
    for (CPPlatform platform : {kCPMacPlatform, kCPWindowsPlatform}) {
        MemoryCompte compte("Seed");
        Categorie categorie;
        PStr name("Loyer");
        compte.GetCategories().AddResource(4, name.bytes, &categorie, sizeof categorie, nullptr);
        Operation op;
        SetPascal(op.libelle, "Loyer\tmars");
        op.montant = -750;
        op.categorie = 4;
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
        SousOperation line(op);
        SetPascal(line.libelle, "Charges");
        unsigned int at = 0;
        compte.AddSousOperation(position, line, &at);
        FuzzBytes seed(1, platform == kCPWindowsPlatform ? 1 : 0);
        const std::string section = Section(compte, platform);
        seed.insert(seed.end(), section.begin(), section.end());
        seeds.push_back(seed);
    }
    return seeds;
}
