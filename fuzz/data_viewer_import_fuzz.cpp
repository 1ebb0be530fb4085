// The text import of a data viewer's resource provider, as a drop or a paste
// hands it: the first line is looked at for property names, a line of
// another field count takes the column dialog's path (whose field counts
// are checked before any dialog), and the records go into a set. A failure
// is reported to the user, never thrown; the set keeps a record per name.

#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"

void FuzzOne(const unsigned char* data, std::size_t size)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    CPMemoryResourceStorage storage;
    EntrySet set(storage);
    EntryStructure structure(&set);
    CPDataViewerResourceProvider provider(set, structure);
    CPHandleStream stream(CPNewHandle(data, static_cast<long>(size)), true);
    provider.ImportFromStream(stream, kCPTextDataType);
    unsigned char name[256];
    for (short n = 1; n <= set.GetResourcesCount(); ++n)
        FuzzCheck(set.GetResourceName(set.GetNthResource(n, true), name)[0] > 0, "an imported record has a name");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("Nom\tMontant\tR\x8E"
                    "f\x8E"
                    "rence\tNote\rLoyer\t12\t1\tjanvier\r"),
        FuzzBytesOf("Loyer\t12\t1\tjanvier\rEau\t3\t2\tf\x8Evrier\r"),
        FuzzBytesOf("a\tb\rc\td\te\r"),
    };
}
