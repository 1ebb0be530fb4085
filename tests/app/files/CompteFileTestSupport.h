#pragma once
// An account of the account file class over a real file in a temporary
// folder: the operations and settings the file class does not keep yet
// answer as an empty account; OpenFile does what opening the file does for
// the layers (both forks, the side file's fork when it exists, the sets).
//
// CompteFileFixture gives it a platform container and the recorded dialogs.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/files/ORV3Compte.h"
#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV6Container.h"
#include "tests/app/files/ForkTestSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/app/application/ContainerTestSupport.h"

// A fixed "now" for every opening, and a day.
// A whole block's bytes, from its first field to its last padding byte.
template <typename Bloc>
const std::uint8_t* BlocBytes(const Bloc& bloc)
{
    return reinterpret_cast<const std::uint8_t*>(&bloc);
}

inline constexpr CPDate kNow = 3900000000u;
inline constexpr CPDate kDay = 86400;

inline constexpr DeviseCode kFranc = ORVDeviseCode("FRF");
inline constexpr DeviseCode kEuro = ORVDeviseCode("EUR");

// A new operation, not yet numbered.
inline Operation NewOp(const char* label, double montant, CPDate date = kNow, OpStatus status = 1)
{
    Operation op;
    op.libelle[0] = static_cast<unsigned char>(std::strlen(label));
    std::memcpy(op.libelle + 1, label, op.libelle[0]);
    op.montant = montant;
    op.date = date;
    op.status = status;
    op.header.dataID = 0;
    return op;
}

// The blocks of an operation and of a split line as the file holds them.
inline std::vector<std::uint8_t> OperationBlockBytes(const ORV3Operation& op)
{
    ORV3CompteDataBloc bloc;
    bloc.PutOperation(op);
    return std::vector<std::uint8_t>(bloc.data, bloc.data + sizeof bloc.data);
}
inline std::vector<std::uint8_t> LineBytes(unsigned int opNumber, unsigned int lineNumber, double montant)
{
    ORV3SousOperation line;
    line.header = ORV3CompteDataHeader(3);
    line.header.dataID = lineNumber;
    line.operation = static_cast<std::uint16_t>(opNumber);
    line.montant = montant;
    ORV3CompteDataBloc bloc;
    bloc.PutSousOperation(line);
    return std::vector<std::uint8_t>(bloc.data, bloc.data + sizeof bloc.data);
}

class FilesTestContainer : public ORV6Container {
public:
    explicit FilesTestContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}

    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }

    CPPlateformWindowOwnerSupervisor supervisor;
};

class FileCompte : public ORV3Compte {
public:
    FileCompte(ORVMacContainer& container, CPFileSpec spec) : ORV3Compte(container, Supervisor(), spec) {}

    // Opens the account file's forks for reading and writing, the side
    // file's fork when that file exists, and makes the sets.
    void OpenFile()
    {
        CPFileSpec file;
        GetFileSpec(&file);
        auto data = std::make_unique<CMacFileStream>(file);
        data->Open(kCPReadWriteAccess);
        data->OpenResources(kCPReadWriteAccess);
        std::unique_ptr<CMacFileStream> side;
        const CPFileSpec sideFile = GetAliasFileSpec(file);
        if (CPIsFile(sideFile)) {
            side = std::make_unique<CMacFileStream>(sideFile);
            side->OpenResources(kCPReadWriteAccess);
        }
        SetFileStreams(std::move(data), std::move(side));
        MakeSets();
    }
    CMacFileStream* SideStream() const { return GetSideStream(); }

    // What the account's settings give; the layers must not depend on them.
    ORVTypeOfCompte GetType() const override { return type; }
    DeviseCode GetCompteDevise() const override { return devise; }
    ORVTypeOfCompte type = 1;
    DeviseCode devise = 0;

    // An empty account.
    void LoadPreferences() override {}
    CPDate GetHistoriqueDate() const override { return 0; }
    CPDate GetLockDate() const override { return 0; }
    Montant GetEncoursCartes() const override { return 0; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    ORVCompteModule* GetCompteModule(unsigned int) const override { return nullptr; }
    bool DoCommand(unsigned long) override { return false; }
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    void BecomeTheTarget() override {}
    bool GetFirstOperation(Operation*, unsigned int*) override { return false; }
    bool GetNextOperation(Operation*, unsigned int*) override { return false; }
    bool GetFirstSousOperation(Operation&, SousOperation*, unsigned int*) override { return false; }
    bool GetNextSousOperation(Operation&, SousOperation*, unsigned int*) override { return false; }
    bool ModifyOperation(const Operation&) override { return false; }
    bool HasNoPiece() const override { return false; }
    void SetHasNoPiece(bool) override {}
    bool HasTVA() const override { return false; }
    void SetHasTVA(bool) override {}
    bool HasTitres() const override { return false; }
    bool GetStoredPassword(unsigned char*, CPCryptStringVersion*) const override { return false; }
    void SetPassword(bool, const unsigned char*) override {}
    void GetReportValues(MontantSet* values) override { *values = MontantSet(); }
    void GetSumsValues(MontantSet* values) override { *values = MontantSet(); }
    void SetSumsValues(MontantSet&) override {}
    void DeleteOperationAutomatiqueVirement(const unsigned char*, short, short, bool, bool) override {}
    void HandleOperationAutomatiqueVirement(const unsigned char*, const OperationAuto&, OperationAuto*, bool,
                                            bool) override
    {
    }
    void CopyToFile(CPFileSpec&, CPDialDialog*, std::uint32_t, bool) override {}
    std::unique_ptr<ORV3Compte> MakeCopyCompte(CPFileSpec& file) override
    {
        return std::make_unique<FileCompte>(GetContainer(), file);
    }
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override
    {
        *header = ORVUserEcheancierHeader();
        items.Clear();
    }
    void DoUserShowListe(short) override {}
    void DoUserShowPortefeuille() override {}
    void ShowCompteModule(unsigned int) override {}
    bool SetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override { return false; }
    bool GetNote(std::uint32_t, std::uint32_t, std::uint32_t, CPText&, ORVSmallNoteInfos&) override { return false; }
    void ClearNote(std::uint32_t, std::uint32_t, std::uint32_t) override {}
    using ORVMacCompte::GetNote;
    using ORVMacCompte::SetNote;

private:
    static CPPlateformWindowOwnerSupervisor& Supervisor()
    {
        static CPPlateformWindowOwnerSupervisor supervisor;
        return supervisor;
    }
};

class CompteFileFixture : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        std::filesystem::create_directories(root / "bin");
        container = std::make_unique<FilesTestContainer>(CPFileSpec(root / "bin" / "orvalis"));
    }
    void TearDown() override
    {
        container.reset();
        ContainerFixture::TearDown();
    }

    // A new account file (data and resource forks) of that name.
    CPFileSpec MakeCompteFile(const std::string& name)
    {
        const CPFileSpec spec(root / name);
        CMacFileStream(spec).Create(kORV3CompteCreator, kORV3CompteFileType, false, true);
        return spec;
    }
    // Its side file, with an empty resource fork.
    void MakeSideFile(const CPFileSpec& compteFile)
    {
        CMacFileStream(ORVMacCompte::GetAliasFileSpec(compteFile)).CreateResourcesFile(true);
    }
    std::unique_ptr<FileCompte> OpenCompte(const CPFileSpec& spec)
    {
        auto compte = std::make_unique<FileCompte>(*container, spec);
        compte->OpenFile();
        return compte;
    }

    std::unique_ptr<FilesTestContainer> container;
};
