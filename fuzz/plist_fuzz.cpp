// Property lists, XML or binary, as preference and template files are read.
// What was read must write in both forms and read again.

#include <cmath>

#include "framework/plist/CPBinaryPropertyList.h"
#include "framework/plist/CPPropertyList.h"
#include "fuzz/FuzzTarget.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPPlistValue root;
    std::string error;
    if (!CPReadPropertyList(data, size, &root, &error)) {
        FuzzCheck(!error.empty(), "a refused list says why");
        return;
    }
    // Texts the XML form cannot carry keep the list from XML files.
    if (CPPlistFitsXML(root, &error)) {
        const std::string xml = CPPropertyListToXML(root);
        CPPlistValue fromXML;
        FuzzCheck(CPReadPropertyList(xml.data(), xml.size(), &fromXML, &error), "a list read writes readable XML");
    } else {
        FuzzCheck(!error.empty(), "a list unfit for XML says why");
    }
    const std::vector<unsigned char> binary = CPWriteBinaryPropertyList(root);
    CPPlistValue fromBinary;
    FuzzCheck(CPReadPropertyList(binary.data(), binary.size(), &fromBinary, &error),
              "a list read writes a readable binary form");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    auto dictionary = std::make_shared<CPPlistDictionary>();
    dictionary->Set("Nom", std::string("Compte courant \xC3\xA9t\xC3\xA9"));
    dictionary->Set("Solde", std::int64_t(-123456789012));
    dictionary->Set("Taux", 2.5);
    dictionary->Set("Actif", true);
    dictionary->Set("Ouvert", CPPlistDate{1700000000});
    dictionary->Set("Bloc", CPPlistData{0, 1, 2, 0xFF});
    auto array = std::make_shared<CPPlistArray>();
    array->Append(std::string("un"));
    array->Append(std::int64_t(2));
    array->Append(CPPlistDate{kCPPlistEarliestDate});
    array->Append(std::make_shared<CPPlistDictionary>());
    dictionary->Set("Liste", array);
    const CPPlistValue root = dictionary;

    std::vector<FuzzBytes> seeds;
    seeds.push_back(FuzzBytesOf(CPPropertyListToXML(root)));
    seeds.push_back(CPWriteBinaryPropertyList(root));
    seeds.push_back(CPWriteBinaryPropertyList(CPPlistValue(std::string("seul"))));
    return seeds;
}
