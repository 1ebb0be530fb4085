#include "app/account/document/ORVCompte.h"
#include "framework/core/CPDialogs.h"

namespace {

// "Impossible d'importer ce fichier !"
constexpr short kFrameworkMessages = 258;
constexpr short kCannotImportFile = 20;

}  // namespace

// Exchange files

bool ORVCompte::ImportXMD(CPFileSpec&)
{
    CPAlertDialog(kFrameworkMessages, kCannotImportFile);
    return false;
}
