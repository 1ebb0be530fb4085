#pragma once
// An account of the account file class opened by its own opening sequence:
// only what the file class does not keep yet is filled in, as an empty
// account would answer. Free of the test framework, for the benchmarks too.

#include <cstdint>
#include <memory>

#include "app/files/ORV3Compte.h"

class OpenedCompte : public ORV3Compte {
public:
    OpenedCompte(ORVMacContainer& container, CPFileSpec spec, bool noTotalsImage = false, bool vatRepair = false,
                 bool originClearing = false)
        : ORV3Compte(container, Supervisor(), spec, vatRepair, false, false, 'FRF ', originClearing, noTotalsImage)
    {
    }

    Montant GetEncoursCartes() const override { return 0; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    ORVCompteModule* GetCompteModule(unsigned int) const override { return nullptr; }
    bool DoCommand(unsigned long) override { return false; }
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    void BecomeTheTarget() override {}
    void DeleteOperationAutomatiqueVirement(const unsigned char*, short, short, bool, bool) override {}
    void HandleOperationAutomatiqueVirement(const unsigned char*, const OperationAuto&, OperationAuto*, bool,
                                            bool) override
    {
    }
    void CopyToFile(CPFileSpec&, CPDialDialog*, std::uint32_t, bool) override {}
    std::unique_ptr<ORV3Compte> MakeCopyCompte(CPFileSpec& file) override
    {
        return std::make_unique<OpenedCompte>(GetContainer(), file);
    }
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override
    {
        *header = ORVUserEcheancierHeader();
        items.Clear();
    }
    void DoUserShowListe(short) override { ++registerShown; }
    void DoUserShowPortefeuille() override {}
    void ShowCompteModule(unsigned int) override {}

    int registerShown = 0;

private:
    static CPPlateformWindowOwnerSupervisor& Supervisor()
    {
        static CPPlateformWindowOwnerSupervisor supervisor;
        return supervisor;
    }
};
