#pragma once
// Where the 2035 import writes: the account group's lists, and the new
// member accounts it makes and fills one at a time. The group's own
// implementation stands over the group document and the container
// (app/group/interchange); tests record everything in memory.
//
// Every call writes at once; a failure is thrown (a CPException or a bare
// short code) and what was written before stays.

#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Categorie;
struct Immobilisation;
struct MontantSet;
struct Operation;
struct OperationAuto;
struct ORVCompteBanqueInfos;
struct ORVExportComptableInfos;
struct SousOperation;
struct TauxTVA;
struct UserTiers;

// The names of a list (Mac Roman bytes) with their ids, in the list's order.
using ORVProImportNames = std::vector<std::pair<std::string, short>>;

// A new account, open while the import fills it.
class ORVProImportCompte {
public:
    virtual ~ORVProImportCompte() = default;

    virtual void SetReportValues(const MontantSet& values) = 0;
    virtual void GetBanqueInfos(ORVCompteBanqueInfos* infos) = 0;
    virtual void SetBanqueInfos(const ORVCompteBanqueInfos& infos) = 0;
    virtual void GetExportComptable(ORVExportComptableInfos* infos) = 0;
    virtual void SetExportComptable(const ORVExportComptableInfos& infos) = 0;

    // Each adds a record under a new id, named `name`, and gives the id.
    virtual short AddCategorie(const unsigned char* name, const Categorie& record) = 0;
    virtual short AddTiers(const unsigned char* name, const UserTiers& record) = 0;
    virtual short AddTauxTVA(const unsigned char* name, const TauxTVA& record) = 0;
    virtual short AddOperationAuto(const unsigned char* name, const OperationAuto& record) = 0;
    // What the account's lists hold, its own records among them.
    virtual ORVProImportNames GetCategoriesNames() = 0;
    virtual ORVProImportNames GetTiersNames() = 0;
    virtual ORVProImportNames GetTauxTVANames() = 0;
    // The rate in percent of the account's VAT rate `id`.
    virtual double GetTaux(short id) = 0;

    // Stores a new operation and gives its position.
    virtual unsigned int AddOperation(Operation& operation) = 0;
    virtual void GetOperation(unsigned int position, Operation* operation) = 0;
    virtual void ModifyOperation(unsigned int position, Operation& operation) = 0;
    // Stores the line under the operation there, which counts it.
    virtual void AddSousOperation(unsigned int position, SousOperation& line) = 0;

    // Writes what the account holds to its file and closes it; later calls
    // do nothing. A failure is thrown.
    virtual void Close() = 0;
};

// The records an import adds to the group's lists, named (Mac Roman bytes)
// as it adds them, and the accounts it makes members.
struct ORVProGroupAdditions {
    std::vector<std::string> categories;
    std::vector<std::string> families;
    std::vector<std::string> tiers;
    std::vector<std::string> tauxTVA;
    std::vector<std::string> immobilisations;
    std::vector<std::string> comptes;  // the members' names
};

class ORVProImportTarget {
public:
    virtual ~ORVProImportTarget() = default;

    // Whether the group can hold all of `additions`, asked once before the
    // first is added; when it cannot, the target has told the user and the
    // import writes nothing.
    virtual bool HasRoomFor(const ORVProGroupAdditions&) { return true; }

    // The group's lists; each Add gives the new record's id.
    virtual short AddCategorie(const unsigned char* name, const Categorie& record) = 0;
    // The id of the family of that name (exactly), 0 when none.
    virtual short FindFamily(const unsigned char* name) = 0;
    virtual short AddFamily(const unsigned char* name) = 0;
    // Puts the category's entry of the families right after the family's.
    virtual void MoveIntoFamily(short categorie, short family) = 0;
    virtual short AddTiers(const unsigned char* name, const UserTiers& record) = 0;
    virtual short AddTauxTVA(const unsigned char* name, const TauxTVA& record) = 0;
    virtual short AddImmobilisation(const unsigned char* name, const Immobilisation& record) = 0;

    // Whether a file or folder of that name (UTF-8) is in the group's folder.
    virtual bool FileNameTaken(const std::string& fileName) = 0;
    // A new account file of that name (UTF-8, free) in the group's folder,
    // made a member of the group and open; `prive` takes it out of the
    // group's VAT module. Null when it could not be made: the user has been
    // told why.
    virtual std::unique_ptr<ORVProImportCompte> CreateCompte(const std::string& fileName, bool prive) = 0;
};
