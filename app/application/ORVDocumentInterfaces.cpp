#include "app/application/ORVDocumentInterfaces.h"

#include "app/application/ORVContainer.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/languages/CPFormule.h"
#include "framework/languages/CPVariables.h"

CPBroadcaster* ORVUserDocumentInterface::GetUserBroadcaster()
{
    return dynamic_cast<CPBroadcaster*>(this);
}

CPCommandHandler* ORVUserDocumentInterface::GetUserCommandHandler()
{
    return dynamic_cast<CPCommandHandler*>(this);
}

CPFunctionsProvider* ORVUserDocumentInterface::GetUserFunctionsProvider()
{
    return dynamic_cast<CPFunctionsProvider*>(this);
}

CPVariablesProvider* ORVUserDocumentInterface::GetUserVariablesProvider()
{
    return dynamic_cast<CPVariablesProvider*>(this);
}

unsigned char* ORVUserDocumentInterface::GetName(unsigned char* name) const
{
    name[0] = 0;
    return name;
}

short ORVUserDocumentInterface::GetTitresQtyDecimals() const
{
    return 0;
}

short ORVUserDocumentInterface::GetResultsDecimals() const
{
    return 0;
}

bool ORVUserDocumentInterface::HasTVA() const
{
    return false;
}

bool ORVUserDocumentInterface::GetColumnsSep() const
{
    return false;
}

bool ORVUserDocumentInterface::GetLinesSep() const
{
    return false;
}

bool ORVUserDocumentInterface::GetLinesListing() const
{
    return false;
}

short ORVUserDocumentInterface::GetNbOfComptes()
{
    return 0;
}

bool ORVUserDocumentInterface::GetNthCompte(short, short*)
{
    return false;
}

bool ORVUserDocumentInterface::GetNthCompte(short, CPFileSpec*, bool)
{
    return false;
}

bool ORVUserDocumentInterface::GetNthCompte(short, ORVCompteDocumentInterface**, bool)
{
    return false;
}

bool ORVUserDocumentInterface::GetCompteIndex(short, short*)
{
    return false;
}

bool ORVUserDocumentInterface::GetCompteID(ORVCompteDocumentInterface&, short*)
{
    return false;
}

ORVCompteDocumentInterface* ORVUserDocumentInterface::OpenCompte(short, bool, bool)
{
    return nullptr;
}

bool ORVUserDocumentInterface::CanDeleteCompte(short)
{
    return true;
}

void ORVUserDocumentInterface::RemoveCompte(short, bool) {}

void ORVCompteDocumentInterface::GetFileSpec(CPFileSpec* out) const
{
    *out = CPFileSpec();
}

bool ORVCompteDocumentInterface::GetOperation(unsigned int, Operation*)
{
    return false;
}

bool ORVCompteDocumentInterface::GetSousOperation(unsigned int, SousOperation*)
{
    return false;
}

CPBroadcaster* ORVCompteDocumentInterface::GetCompteBroadcaster()
{
    return dynamic_cast<CPBroadcaster*>(this);
}

void ORVMainWindowInterface::CloseAllComptes()
{
    if (gContainer)
        gContainer->CloseAllComptes();
}

bool ORVCompteDocumentInterface::ShowOperation(unsigned int, bool)
{
    return false;
}

void ORVCompteDocumentInterface::SetDefaultPrefsPane(short) {}

void ORVCompteDocumentInterface::EditParametres(void*) {}
