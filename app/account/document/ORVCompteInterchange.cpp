// The account's exchange file (ORVExchangeFile.h).

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVExchangeFile.h"

// mXmdExport must be set before any of these four calls: each dereferences it to build an exchange
// object that lasts for that call only.
void ORVCompte::ExportXMD(bool version2)
{
    ORVExchangeFile(*this, *mXmdExport).Export(version2);
}

void ORVCompte::ExportXMD(CPStream& stream, short depth, CPPlatform platform, bool version2)
{
    ORVExchangeFile(*this, *mXmdExport).Export(stream, depth, platform, version2);
}

// The unnamed last argument is ignored, so true and false import alike.
bool ORVCompte::ImportXMD(CPStream& stream, CPPlatform platform, bool)
{
    return ORVExchangeFile(*this, *mXmdExport).Import(stream, platform);
}

bool ORVCompte::ImportXMD(CPFileSpec& file)
{
    return ORVExchangeFile(*this, *mXmdExport).Import(file);
}
