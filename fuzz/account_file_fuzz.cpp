// An account file's data fork, opened as the user opens an account: the
// header, the operation store, and the end block and totals image a clean
// closing left (or the full check without them). What opens must count what
// its blocks hold, and close again. The register's lines the image keeps
// come back only where they name live operations.

#include <memory>

#include "app/files/ORV3CompteList.h"
#include "framework/core/CPException.h"
#include "fuzz/FuzzDocumentSupport.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

FuzzDocumentFolder& Folder()
{
    static FuzzDocumentFolder folder;
    static const bool made = [] {
        folder.files.comptes.emplace_back(folder.files.folder / "Compte");
        std::mt19937 random(3);
        WriteCompteFileBlocks(folder.files.comptes.front(), 8, [&random](unsigned int, ORV3Operation& op, auto& lines) {
            op.montant = double(random() % 10000) / 100.0 - 50.0;
            op.status = static_cast<OpStatus>(random() % 3);
            op.date = CPGetDate(static_cast<unsigned short>(1 + random() % 28), 3, 2024);
            if (random() % 4 == 0)
                lines.resize(2);
        });
        return true;
    }();
    (void)made;
    return folder;
}

const CPFileSpec& File()
{
    return Folder().files.comptes.front();
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    FuzzDocumentFolder& folder = Folder();
    const FuzzForgetDialogsAtEnd forget(folder.dialogs);
    const std::string name = File().GetPath().filename().string();
    folder.Clear({name, name + ".rsrc"});
    FuzzDocumentFolder::Write(File().GetPath(), data, size);
    folder.dialogs.answers = {true, true, true, true};
    auto compte = std::make_unique<OpenedCompte>(*folder.files.container, File());
    try {
        compte->ICompte(false, true, true, false);
    } catch (const CPException&) {
        return;  // refused with its file error
    }
    unsigned int count = 0;
    Operation op;
    unsigned int position = 0;
    for (bool more = compte->GetFirstOperation(&op, &position); more && count <= size;
         more = compte->GetNextOperation(&op, &position))
        ++count;
    FuzzCheck(count == compte->GetNbOfOperations(), "the header counts what the blocks hold");
    {
        // The register of the shown account; it goes before the closing.
        std::unique_ptr<ORV3CompteList> list = std::make_unique<ORV3CompteList>(*compte);
        if (list->RestoreListContent()) {
            const auto& lines = list->GetLines();
            for (unsigned int line = 1; line <= lines.GetNumItems(); ++line) {
                ListDataItem item;
                lines.GetArrayItem(line, &item);
                if (item.type != kListOperation)
                    continue;
                Operation shown;
                FuzzCheck(compte->GetOperation(item.data.op.op, &shown) && !shown.header.deleted,
                          "a kept operation line names a live operation");
            }
        }
    }
    compte->CloseFile();
}

std::vector<FuzzBytes> FuzzSeeds()
{
    FuzzDocumentFolder& folder = Folder();
    std::vector<FuzzBytes> seeds{FuzzDocumentFolder::Read(File().GetPath())};
    // Closed once: with its end block and totals image.
    {
        folder.dialogs.answers = {true, true, true, true};
        OpenedCompte compte(*folder.files.container, File());
        compte.ICompte(false, true, true, false);
        compte.CloseFile();
    }
    seeds.push_back(FuzzDocumentFolder::Read(File().GetPath()));
    // Closed after its register showed, unfolded and grouped: the image keeps
    // the register's lines.
    {
        folder.dialogs.answers = {true, true, true, true};
        OpenedCompte compte(*folder.files.container, File());
        compte.ICompte(false, true, true, false);
        auto list = std::make_unique<ORV3CompteList>(compte);
        list->Preload();
        list->ExtendOperations(true);
        list.reset();
        compte.CloseFile();
    }
    seeds.push_back(FuzzDocumentFolder::Read(File().GetPath()));
    return seeds;
}
