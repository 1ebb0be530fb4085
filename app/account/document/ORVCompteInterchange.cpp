#include "app/account/document/ORVCompte.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"

namespace {

// "Impossible d'importer ce fichier !" of the framework's error list.
constexpr short kCannotImportFile = 20;

}  // namespace

// Exchange files

bool ORVCompte::ImportXMD(CPFileSpec&)
{
    CPAlertDialog(kCPFrameworkErrorList, kCannotImportFile);
    return false;
}
