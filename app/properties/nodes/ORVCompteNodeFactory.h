#pragma once
// The account's maker of nodes (ORVCompteModelObjects.h): each record node
// over the account's own sets (categories and filter groups with the
// account's totals engine), the node of one operation, and the amount
// nodes. The application installs the maker at start-up.

#include "app/account/document/ORVCompteModelObjects.h"
#include "app/properties/nodes/ORVMontantModelObjects.h"

// The opening balances of an account, as read when the node was made.
// Setting 'pepP', 'pepE' or 'pepT' makes that part 0, whatever value is
// passed, and hands all three to the account (SetReportValues).
class ORVCompteReportsModelObject : public ORVMontantPrevEngPointe {
public:
    // `compte` must outlive the node.
    ORVCompteReportsModelObject(CPModelObject* parent, ORVCompte* compte, const MontantSet& amounts);

    bool SetObjectProperty(unsigned int property, const long& value) override;

private:
    ORVCompte* mCompte;  // not owned
};

class ORVCompteNodeFactory : public ORVCompteSubModelFactory {
public:
    std::unique_ptr<CPModelObject> MakeCategorie(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeChequier(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeFiltresSet(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeMode(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeOpAuto(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeOpPred(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeSousOpPred(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeTitre(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeTauxTva(ORVCompte& compte, const ORVSubModelEntry& entry) override;
    std::unique_ptr<CPModelObject> MakeOperation(ORVCompte& compte, unsigned int position) override;
    std::unique_ptr<CPModelObject> MakeMontants(ORVCompte& compte, const MontantSet& amounts) override;
    std::unique_ptr<CPModelObject> MakeReports(ORVCompte& compte, const MontantSet& amounts) override;
};

// The one maker the application installs.
ORVCompteNodeFactory& ORVGetCompteNodeFactory();
