// The XML export of an account, handed to its role (ORVXmlExport.h).

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVXmlExport.h"

void ORVCompte::ExportXML(CPXMLWriterNode& parent)
{
    mXmlExport->ExportXML(parent);
}
