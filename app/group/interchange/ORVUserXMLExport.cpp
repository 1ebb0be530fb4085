/*
 * Writes the group out as an XML document by nesting writer nodes on a stream. Control runs
 * through three overloads of one name: the file version asks for a destination and passes a stream
 * on, the stream version builds the root, and the node version fills it. A node has its header
 * written first, then its simple values, then its child elements, and its footer last; that call
 * order gives the nesting of the output. Member accounts are visited one after the other, and
 * their records are read through a structure built once over the group's account set.
 */
#include "app/group/interchange/ORVUserXMLExport.h"

#include <cstring>
#include <memory>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVExportFile.h"
#include "app/account/document/ORVXmlExport.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/interchange/ORVUserExportMember.h"
#include "app/group/interchange/ORVUserListStructures.h"
#include "app/group/interchange/ORVUserXMDExport.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/properties/ORVListDataStructures.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/languages/CPXML.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace user_xml {

// These are four-character Mac codes, so the type needs its trailing space to fill the fourth
// place.
constexpr unsigned int kXMLFileType = 'XML ';
constexpr unsigned int kXMLFileCreator = 'ttxt';

}  // namespace user_xml

// The group's settings and lists are written and closed before the first member account is
// touched, so the large part of the document comes last.
void ORVExportUserXML(ORVUserPreferences& group, CPXMLWriterNode& node)
{
    ORVUserStore& store = ORVUserStoreOf(group);
    ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    {
        // The inner block ends the life of this node and of its many value objects before the
        // "COMPTES" node is created under the same parent.
        CPXMLWriterNode groupe(node, CPString("GROUPE"), true, false);
        groupe.WriteHeader();
        unsigned char name[256];
        store.GetName(name);
        unsigned char stored[256] = {0};
        CPCryptStringVersion version{};
        // A stored password with length byte 0 counts as no password. The flag is therefore 1 only
        // when the store returns one that is not empty, and the stored bytes go no further than
        // this test.
        const bool password = store.GetStoredPassword(stored, &version) && stored[0] != 0;
        ORVUserComptesPrefs comptes;
        ORVGroupPreferenceBlocksOf(group).Get(&comptes);
        DeviseCode code = 0;
        // The currency field is copied byte for byte into a DeviseCode, without a numeric
        // conversion, before it is turned into text.
        std::memcpy(&code, &comptes.devise, sizeof code);
        unsigned char devise[8];
        ORVUserXMDDeviseText(code, devise);
        ORVUserAddress address;
        document.GetUserAddress(&address);
        CPXMLWriterValue nom(groupe, CPString("NOM"), name, true, false);
        CPXMLWriterValue motDePasse(groupe, CPString("MOTDEPASSE"), static_cast<long>(password ? 1 : 0), true, false);
        CPXMLWriterValue currency(groupe, CPString("COMPTES_DEVISE"), devise, true, false);
        CPXMLWriterValue sortBy(groupe, CPString("COMPTES_SORTBY"), static_cast<long>(comptes.sortOrder), true, false);
        CPXMLWriterValue societe(groupe, CPString("ADRESSE_SOCIETE"), address.company, true, false);
        CPXMLWriterValue lastName(groupe, CPString("ADRESSE_NOM"), address.lastName, true, false);
        CPXMLWriterValue firstName(groupe, CPString("ADRESSE_PRENOM"), address.firstName, true, false);
        CPXMLWriterValue address1(groupe, CPString("ADRESSE_ADRESSE1"), address.address1, true, false);
        CPXMLWriterValue address2(groupe, CPString("ADRESSE_ADRESSE2"), address.address2, true, false);
        CPXMLWriterValue cp(groupe, CPString("ADRESSE_CP"), address.cp, true, false);
        CPXMLWriterValue town(groupe, CPString("ADRESSE_VILLE"), address.town, true, false);
        CPXMLWriterValue country(groupe, CPString("ADRESSE_PAYS"), address.country, true, false);
        CPXMLWriterValue phone(groupe, CPString("ADRESSE_TEL"), address.phone, true, false);
        CPXMLWriterValue fax(groupe, CPString("ADRESSE_FAX"), address.fax, true, false);
        CPXMLWriterValue email(groupe, CPString("ADRESSE_EMAIL"), address.email, true, false);
        // The values declared above are written here, so they come ahead of the lists in the
        // section.
        groupe.WriteElements();
        // An empty set of business lists is passed, and a type for which no structure comes back
        // is skipped without an error.
        const ORVUserBusinessSets none;
        for (unsigned int type : kORVUserXMLListTypes) {
            const std::unique_ptr<CPResourceStructure> structure = ORVMakeUserListStructure(group, type, none);
            if (structure)
                CPXMLWriterAddResourceSet(groupe, type, *structure, true);
        }
        groupe.WriteFooter();
    }
    CPXMLWriterNode comptes(node, CPString("COMPTES"), true, false);
    comptes.WriteHeader();
    ORVUserComptesSet& set = store.GetComptes();
    // One structure serves the whole loop. It points at the account set, and the account to
    // describe is given for each element by the address of its ID.
    const ORVUserCompteDataStructure structure(&set);
    // Members are numbered from 1, and their number is read once, before any of them is opened for
    // the export.
    for (short n = 1, count = document.GetNbOfComptes(); n <= count; ++n) {
        // The member object lives for one turn of the loop, so it is gone before the next account
        // is handled.
        ORVUserExportMember member(group, n);
        member.Export([&] {
            ORVCompte* compte = member.Compte();
            short id = 0;
            // This return leaves the lambda, not the export: the loop goes on with the next
            // member. It comes before the element is created, so no half-written "COMPTE" is left
            // behind.
            if (!compte || !document.GetNthCompte(n, &id))
                return;
            unsigned char name[256] = {0};
            // The name is looked up by resource ID, not by the position n; the two numbers need
            // not agree.
            set.GetResourceName(id, name);
            CPXMLWriterNode element(comptes, CPString("COMPTE"), true, false);
            element.WriteHeader();
            CPXMLWriterValue idValue(element, CPString("ID"), static_cast<long>(id), true, false);
            CPXMLWriterValue nameValue(element, CPString("NAME"), name, true, false);
            element.WriteElements();
            // The account's record as the group keeps it comes first, then what the account itself
            // exports, both inside the same element. The local id must stay alive during this
            // call, since its address is what the structure reads.
            CPXMLWriterAddData(element, &id, structure, true);
            ORVXmlExportOf(*compte).ExportXML(element);
            element.WriteFooter();
        });
    }
    comptes.WriteFooter();
}

bool ORVExportUserXML(ORVUserPreferences& group)
{
    // Names here start with a length byte, hence the 4 before ".xml". A group named "Maison"
    // (length 6) is suggested as "Maison.xml" (length 10), and the limit of 255 keeps a long name
    // within the buffer.
    unsigned char name[256], extension[8] = {4, '.', 'x', 'm', 'l'};
    ORVUserStoreOf(group).GetName(name);
    CPStrConcat(name, extension, 255);
    CPFileSpec file;
    bool replace = false;
    if (!CPStandardSaveFile(nullptr, name, nullptr, user_xml::kXMLFileType, &file, &replace, nullptr))
        return false;
    // The lambda runs while the output file is being written, so the references it captures are
    // still valid. An exception from it passes through this function, which then returns no value.
    ORVWriteExportFile(file, user_xml::kXMLFileCreator, user_xml::kXMLFileType,
                       [&](CPStream& output) { ORVExportUserXML(group, output, true); });
    return true;
}

void ORVExportUserXML(ORVUserPreferences& group, CPStream& output, bool streamed)
{
    // The root must be open before the sections are added and closed after them, so the footer
    // comes last whether or not the document is streamed.
    CPXMLWriterDocument document(output, CPString("orv"), streamed);
    unsigned char version[256] = {0};
    CPGetApplicationVersion(version);
    CPXMLWriterValue versionValue(document, CPString("version"), version, true, false);
    document.WriteHeader();
    document.WriteElements();
    ORVExportUserXML(group, document);
    document.WriteFooter();
}
