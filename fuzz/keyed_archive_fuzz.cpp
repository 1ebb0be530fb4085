// The keyed archive of a dictionary of texts that file references keep in
// documents. What was read must archive and read back the same.

#include "framework/persistence/CPKeyedArchive.h"
#include "fuzz/FuzzTarget.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPStringDictionary dictionary;
    if (!CPUnarchiveStringDictionary(data, size, &dictionary))
        return;
    const std::vector<unsigned char> archive = CPArchiveStringDictionary(dictionary);
    CPStringDictionary again;
    FuzzCheck(CPUnarchiveStringDictionary(archive.data(), archive.size(), &again), "a read dictionary archives");
    FuzzCheck(again == dictionary, "an archived dictionary reads back the same");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    std::vector<FuzzBytes> seeds;
    seeds.push_back(CPArchiveStringDictionary({}));
    seeds.push_back(CPArchiveStringDictionary({{"path", "/home/marie/Comptes 2024.orv"},
                                               {"volume",
                                                "Donn\xC3\xA9"
                                                "es"},
                                               {"", "vide"}}));
    return seeds;
}
