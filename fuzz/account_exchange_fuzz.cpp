// An account's "COMPTE" section of an exchange file, read into an account
// as the register's import and the group exchange reader do. The first byte
// picks the platform (Mac or Windows text). A section refused must leave
// the account as it was; one read must be written again and read back.

#include <memory>
#include <string>

#include "app/records/ORVCategorie.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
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

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPPlatform platform = kCPMacPlatform;
    const FuzzForgetDialogsAtEnd forget(FuzzDialogs().dialogs);
    if (!FuzzSectionInput(data, size, &platform))
        return;
    MemoryCompte compte("Fuzz");
    // What was read is written and read again into a fresh account.
    FuzzCheckSection([&] { return Section(compte, platform); },
                     [&] { return Import(compte, data + 1, size - 1, platform); },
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
