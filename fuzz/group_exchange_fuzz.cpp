// A group's "GROUPE" section of an exchange file, read into a group in
// memory through the stream form the file import uses. The first byte
// picks the platform (Mac or Windows text). A section refused must leave
// the group as it was; one read must be written again and read back into a
// fresh group.

#include <memory>
#include <string>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/interchange/ORVUserListStructures.h"
#include "app/group/interchange/ORVUserXMDExport.h"
#include "app/group/interchange/ORVUserXMDImport.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzRecordedDialogs.h"
#include "fuzz/FuzzTarget.h"
#include "tests/app/group/interchange/GroupExchangeTestSupport.h"
#include "tests/framework/persistence/StreamTestSupport.h"

namespace {

using FuzzGroup = InvoicesGroup<>;

std::string Written(FuzzGroup& group, CPPlatform platform)
{
    CPHandleStream stream(true, true);
    ORVExportUserXMD(group, stream, 1, platform, false, false, ORVUserBusinessSets{}, nullptr);
    return HandleStreamText(stream);
}

std::string Section(FuzzGroup& group, CPPlatform platform)
{
    return Written(group, platform) + "|" + std::to_string(group.invoices.size());
}

bool Import(FuzzGroup& group, const unsigned char* data, std::size_t size, CPPlatform platform)
{
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    return ORVUserXMDImport(group, ORVUserBusinessSets{}).ImportXMD(stream, platform);
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPPlatform platform = kCPMacPlatform;
    const FuzzForgetDialogsAtEnd forget(FuzzDialogs().dialogs);
    if (!FuzzSectionInput(data, size, &platform))
        return;
    CPMemoryResourceStorage storage;
    FuzzGroup group(storage);
    // What was read is written and read again into a fresh group.
    FuzzCheckSection([&] { return Section(group, platform); },
                     [&] { return Import(group, data + 1, size - 1, platform); },
                     [&] { return Written(group, platform); },
                     [&](const unsigned char* bytes, std::size_t length) {
                         CPMemoryResourceStorage againStorage;
                         FuzzGroup again(againStorage);
                         return Import(again, bytes, length, platform);
                     });
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    FuzzDialogs();
    for (CPPlatform platform : {kCPMacPlatform, kCPWindowsPlatform}) {
        CPMemoryResourceStorage storage;
        FuzzGroup group(storage);
        unsigned char name[256] = {5, 'L', 'o', 'y', 'e', 'r'};
        Categorie categorie;
        group.GetCategories().AddResource(12, name, &categorie, sizeof categorie, nullptr);
        Poste poste;
        CPArray_T<BudgetItem> items;
        BudgetItem april(4, 2024);
        april.montant = 12.5;
        items.AddItem(april);
        group.GetPostes().AddResource(7, name, poste, items, nullptr);
        Facture facture(&group.AsUserDocument());
        LigneFacture line;
        facture.lignes.AddItem(line);
        group.invoices[1] = facture;
        const std::string bytes = Written(group, platform);
        FuzzBytes seed(1, platform == kCPWindowsPlatform ? 1 : 0);
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(seed);
    }
    return seeds;
}
