// An account's totals image, the state its totals keep after the end block
// of the account file between two openings, read into the totals of an
// opened account as the opening reads it (the first byte picks the byte
// order). An image refused leaves totals that the operations rebuild; an
// image read is written again, read back and written byte for byte the same.

#include <memory>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/files/ORV3CompteList.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzDocumentSupport.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

struct OpenAccount {
    OpenAccount()
    {
        const CPFileSpec file(folder.files.folder / "Compte");
        std::mt19937 random(7);
        WriteCompteFileBlocks(file, 30, [&random](unsigned int, ORV3Operation& op, auto& lines) {
            op.montant = double(random() % 10000) / 100.0 - 50.0;
            op.status = static_cast<OpStatus>(random() % 3);
            op.date = CPGetDate(static_cast<unsigned short>(1 + random() % 28), 1 + random() % 12, 2024);
            if (random() % 4 == 0)
                lines.resize(2);
        });
        folder.dialogs.answers = {true, true, true, true};
        compte = std::make_unique<OpenedCompte>(*folder.files.container, file);
        compte->ICompte(false, true, true, false);
    }
    ~OpenAccount()
    {
        if (compte)
            compte->CloseFile();
    }

    ORVCompteTotaux& Totaux() { return *compte->GetTotaux(); }

    FuzzDocumentFolder folder;
    std::unique_ptr<OpenedCompte> compte;
};

OpenAccount& Account()
{
    static OpenAccount account;
    return account;
}

CPDataEncoding EncodingOf(unsigned char byte)
{
    return byte % 2 == 0 ? CPDataEncoding() : CPMacPowerPCEncoding();
}

FuzzBytes ImageOf(ORVCompteTotaux& totaux, const CPDataEncoding& encoding)
{
    CPHandleStream stream(true, true);
    totaux.PutTo(stream, encoding);
    const Handle handle = stream;
    const auto* begin = reinterpret_cast<const unsigned char*>(*handle);
    return FuzzBytes(begin, begin + stream.GetLength());
}

void Read(ORVCompteTotaux& totaux, const unsigned char* data, std::size_t size, const CPDataEncoding& encoding)
{
    CPPtrStream stream(const_cast<unsigned char*>(data), static_cast<unsigned int>(size));
    totaux.GetFrom(stream, encoding);
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return;
    ORVCompteTotaux& totaux = Account().Totaux();
    const CPDataEncoding encoding = EncodingOf(data[0]);
    try {
        Read(totaux, data + 1, size - 1, encoding);
    } catch (...) {
        // As the opening does with an image it cannot trust.
        totaux.Reset();
        totaux.Preload();
        throw;
    }
    const FuzzBytes written = ImageOf(totaux, encoding);
    Read(totaux, written.data(), written.size(), encoding);
    FuzzCheck(ImageOf(totaux, encoding) == written, "an image read back is written again byte for byte");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    OpenAccount& account = Account();
    std::vector<FuzzBytes> seeds;
    const auto add = [&](unsigned char order) {
        FuzzBytes seed{order};
        const FuzzBytes image = ImageOf(account.Totaux(), EncodingOf(order));
        seed.insert(seed.end(), image.begin(), image.end());
        seeds.push_back(std::move(seed));
    };
    add(0);
    add(1);
    // With the register's lines, which the image keeps once it showed.
    {
        auto list = std::make_unique<ORV3CompteList>(*account.compte);
        list->Preload();
        list->ExtendOperations(true);
    }
    add(0);
    return seeds;
}
