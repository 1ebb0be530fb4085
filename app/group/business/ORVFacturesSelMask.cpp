#include "app/group/business/ORVFacturesSelMask.h"

#include <cstring>

namespace {

// A handle of the copy's own, or none for none.
Handle DuplicateList(Handle list)
{
    return list ? CPNewHandle(list) : nullptr;
}

}  // namespace

ORVFacturesSelMask::ORVFacturesSelMask() = default;

ORVFacturesSelMask::ORVFacturesSelMask(const ORVFacturesSelMask& source)
{
    CopySelectionMask(source);
}

ORVFacturesSelMask& ORVFacturesSelMask::operator=(const ORVFacturesSelMask& source)
{
    if (this != &source)
        CopySelectionMask(source);
    return *this;
}

ORVFacturesSelMask::~ORVFacturesSelMask()
{
    ReleaseLists();
}

void ORVFacturesSelMask::ReleaseLists()
{
    for (Handle* list : {&modes, &tiers, &affaires, &affectations})
        if (*list)
            CPDisposeHandle(*list);
}

void ORVFacturesSelMask::ISelectionMask()
{
    // A new mask holds the defaults and no list.
    CopySelectionMask(ORVFacturesSelMask());
}

void ORVFacturesSelMask::CopySelectionMask(const ORVFacturesSelMask& source)
{
    if (this == &source)
        return;
    // The copies are made before the lists held go, so a failure leaves
    // the mask as it was.
    Handle copies[4] = {};
    try {
        copies[0] = DuplicateList(source.modes);
        copies[1] = DuplicateList(source.tiers);
        copies[2] = DuplicateList(source.affaires);
        copies[3] = DuplicateList(source.affectations);
    } catch (...) {
        for (Handle& copy : copies)
            if (copy)
                CPDisposeHandle(copy);
        throw;
    }
    ReleaseLists();
    version = source.version;
    dateDocument = source.dateDocument;
    noDocument = source.noDocument;
    spare = source.spare;
    libelleOperator = source.libelleOperator;
    std::memcpy(libelle, source.libelle, sizeof libelle);
    std::memcpy(etats, source.etats, sizeof etats);
    std::memcpy(etatsDevis, source.etatsDevis, sizeof etatsDevis);
    dateDevis = source.dateDevis;
    noDevis = source.noDevis;
    dateBL = source.dateBL;
    noBL = source.noBL;
    dateFacture = source.dateFacture;
    noFacture = source.noFacture;
    std::memcpy(reference, source.reference, sizeof reference);
    totalHT = source.totalHT;
    totalTTC = source.totalTTC;
    echeance = source.echeance;
    solde = source.solde;
    std::memcpy(soldee, source.soldee, sizeof soldee);
    relances = source.relances;
    std::memcpy(mois, source.mois, sizeof mois);
    modes = copies[0];
    tiers = copies[1];
    affaires = copies[2];
    affectations = copies[3];
}

