// A group's "GROUPE" section of an exchange file, read into a group in
// memory through the stream form the file import uses. The first byte
// picks the platform (Mac or Windows text). A section refused must leave
// the group as it was; one read must be written again and read back into a
// fresh group.

#include <memory>
#include <string>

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
#include "tests/app/group/document/MemoryGroup.h"

namespace {

// A group whose invoice store takes new invoices.
class FuzzGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    void AddFacture(Facture& facture, unsigned* position, bool) override
    {
        const unsigned next = invoices.empty() ? 1 : invoices.rbegin()->first + 1;
        invoices[next] = facture;
        *position = next;
    }
};

std::string Section(FuzzGroup& group, CPPlatform platform)
{
    CPHandleStream stream(true, true);
    ORVExportUserXMD(group, stream, 1, platform, false, false, ORVUserBusinessSets{}, nullptr);
    Handle handle = stream.GetHandleCopy();
    const auto bytes = CPHandleToData(handle);
    CPDisposeHandle(handle);
    return std::string(bytes.begin(), bytes.end()) + "|" + std::to_string(group.invoices.size());
}

bool Import(FuzzGroup& group, const unsigned char* data, std::size_t size, CPPlatform platform)
{
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    return ORVUserXMDImport(group, ORVUserBusinessSets{}).ImportXMD(stream, platform);
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    FuzzDialogs().dialogs.shown.clear();
    if (size == 0)
        return;
    const CPPlatform platform = data[0] & 1 ? kCPWindowsPlatform : kCPMacPlatform;
    CPMemoryResourceStorage storage;
    FuzzGroup group(storage);
    const std::string before = Section(group, platform);
    if (!Import(group, data + 1, size - 1, platform)) {
        FuzzCheck(Section(group, platform) == before, "a refused section changes nothing");
        return;
    }
    CPHandleStream written(true, true);
    ORVExportUserXMD(group, written, 1, platform, false, false, ORVUserBusinessSets{}, nullptr);
    Handle handle = written.GetHandleCopy();
    const auto bytes = CPHandleToData(handle);
    CPDisposeHandle(handle);
    CPMemoryResourceStorage againStorage;
    FuzzGroup again(againStorage);
    FuzzCheck(Import(again, bytes.data(), bytes.size(), platform), "a section written is read back");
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
        Facture facture(&group);
        LigneFacture line;
        facture.lignes.AddItem(line);
        group.invoices[1] = facture;
        CPHandleStream stream(true, true);
        ORVExportUserXMD(group, stream, 1, platform, false, false, ORVUserBusinessSets{}, nullptr);
        Handle handle = stream.GetHandleCopy();
        const auto bytes = CPHandleToData(handle);
        CPDisposeHandle(handle);
        FuzzBytes seed(1, platform == kCPWindowsPlatform ? 1 : 0);
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        seeds.push_back(seed);
    }
    return seeds;
}
