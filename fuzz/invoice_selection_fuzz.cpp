// A saved invoice selection as the group reads it back: the stored block,
// in either byte order (the first byte picks it), read into a mask and
// tested against invoice headers. A block refused leaves the mask as it
// was; one read must convert again into a block that reads back.

#include <cstring>
#include <memory>
#include <vector>

#include "app/group/business/ORVFacturesSelMask.h"
#include "app/records/ORVFacture.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPMemory.h"
#include "framework/languages/CPFormule.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "fuzz/FuzzTarget.h"
#include "tests/app/group/document/MemoryGroup.h"

namespace {

struct Group {
    Group()
    {
        ORVInstallApplicationStringTable();
        auto party = std::make_unique<UserTiers>();
        unsigned char name[] = "\x06" "Dupont";
        group.GetTiers().AddResource(1, name, party.get(), sizeof(UserTiers), nullptr);
    }
    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
};

CPDataEncoding EncodingOf(unsigned char first)
{
    return (first & 1) ? CPDataEncoding(CPMacIntelEncoding()) : CPDataEncoding(CPMacPowerPCEncoding());
}

FuzzBytes BlockOf(const ORVFacturesSelMask& mask, bool intel, Group& group)
{
    const CPDataEncoding encoding = intel ? CPDataEncoding(CPMacIntelEncoding()) : CPDataEncoding(CPMacPowerPCEncoding());
    Handle block = nullptr;
    if (!mask.ConvertMaskToSelection(&block, encoding, group.group.AsSetsOwner()))
        return {};
    CPStackHandle owned(block);
    FuzzBytes bytes(1, intel ? 1 : 0);
    const char* start = *block;
    bytes.insert(bytes.end(), start, start + CPGetHandleSize(block));
    return bytes;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return;
    static CPFormuleSelectionService service;
    CPSetSelectionService(&service);
    static Group group;
    const CPDataEncoding encoding = EncodingOf(data[0]);
    CPStackHandle block(data + 1, static_cast<long>(size - 1));

    ORVFacturesSelMask mask;
    mask.libelle[0] = 5;
    std::memcpy(mask.libelle + 1, "avant", 5);
    if (!mask.ConvertSelectionToMask(block, encoding, group.group.AsSetsOwner())) {
        FuzzCheck(mask.libelle[0] == 5 && std::memcmp(mask.libelle + 1, "avant", 5) == 0,
                  "a refused block leaves the mask as it was");
        FuzzCheck(!FactureIsSelected(group.group.AsSetsOwner(), FactureHeader(), block, encoding),
                  "a refused block selects nothing");
        return;
    }
    for (EtatFacture etat : {kEtatDevis, kEtatBonLivraison, kEtatFacture}) {
        FactureHeader header;
        header.etat = etat;
        header.client = 1;
        FactureIsSelected(group.group.AsSetsOwner(), header, block, encoding);
    }
    Handle again = nullptr;
    FuzzCheck(mask.ConvertMaskToSelection(&again, encoding, group.group.AsSetsOwner()), "a mask read converts again");
    CPStackHandle owned(again);
    ORVFacturesSelMask reread;
    FuzzCheck(reread.ConvertSelectionToMask(again, encoding, group.group.AsSetsOwner()), "a converted mask reads back");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    ORVInstallApplicationStringTable();
    Group group;
    std::vector<FuzzBytes> seeds;
    ORVFacturesSelMask mask;
    seeds.push_back(BlockOf(mask, false, group));
    mask.etats[1] = false;
    mask.soldee[0] = false;
    mask.echeance.mode = 7;
    std::memcpy(mask.echeance.first, "\x08" "Date()-1", 9);
    mask.totalTTC = {4, 10, 100};
    mask.libelle[0] = 9;
    std::memcpy(mask.libelle + 1, "pose\xC2" "bois", 9);
    short ids[] = {1, 0};
    CPArray_T<short> list;
    for (short id : ids)
        list.AddItem(id);
    list.SaveToHandle(&mask.tiers, kCPArrayShortCount);
    seeds.push_back(BlockOf(mask, false, group));
    seeds.push_back(BlockOf(mask, true, group));
    return seeds;
}
