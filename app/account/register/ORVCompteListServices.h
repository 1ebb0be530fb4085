#pragma once
// What the register asks of the floors above it: the account's exchange-file
// and SQL exports and the accounting-entries assistant. The program installs
// them; without them those commands do nothing.

class CPPlateformWindowOwnerSupervisor;
class ORVCompte;
class ORVCompteList;

class ORVCompteListServices {
public:
    virtual ~ORVCompteListServices() = default;
    // The account's exchange-file export (it asks for the file); with
    // `compatible`, in the older program's format.
    virtual void ExportXMD(ORVCompte& compte, bool compatible) = 0;
    virtual void ExportSQL(ORVCompte& compte, bool flag) = 0;
    // The assistant that exports the accounting entries of the register.
    virtual void ShowEcrituresComptablesAssistant(ORVCompteList& list,
                                                  CPPlateformWindowOwnerSupervisor& supervisor) = 0;
};

// The installed services (not owned; null removes them); returns the
// previous ones.
ORVCompteListServices* ORVSetCompteListServices(ORVCompteListServices* services);
ORVCompteListServices* ORVGetCompteListServices();

// A name proposed in a save panel, made from a text (both length-prefixed,
// `name` of 256 bytes): at most `maxLength` characters, with '/', ':' and
// control characters replaced by '-', which would otherwise make it a path.
unsigned char* ORVProposedFileName(const unsigned char* text, unsigned char* name, short maxLength = 255);
