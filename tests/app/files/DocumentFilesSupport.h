#pragma once
// Real documents on disk for the benchmarks, the crash loop and the fuzz
// targets: a container that opens documents without windows, an account
// file written block by block (its header agreeing with the operations it
// holds), and a folder holding a group file and its member accounts.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/files/ORV6Container.h"
#include "framework/ui/CPPaneHost.h"
#include "platform/services/MacFileStream.h"
#include "tests/app/group/document/MemoryGroup.h"

class WindowlessContainer : public ORV6Container {
public:
    explicit WindowlessContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    CPPlateformWindowOwnerSupervisor supervisor;
};

// Fills operation `n` (numbered n, already a live operation record) and the
// split lines that follow it in the file; `lines` comes empty.
using CompteOperationMaker =
    std::function<void(unsigned int n, ORV3Operation& op, std::vector<ORV3SousOperation>& lines)>;

// Writes the account file `file` with `count` operations: header, then each
// operation followed by its split lines (numbered from 1 and carrying their
// operation's number). The header counts them, sums them by status and asks
// for a full check at the next opening.
inline void WriteCompteFileBlocks(const CPFileSpec& file, unsigned int count, const CompteOperationMaker& make)
{
    CMacFileStream(file).Create(kORV3CompteCreator, kORV3CompteFileType, false, true);
    std::vector<std::uint8_t> blocks;
    blocks.reserve(std::size_t(count) * kORV3CompteDataBlocSize);
    auto put = [&blocks](const ORV3CompteDataBloc& bloc) {
        blocks.insert(blocks.end(), bloc.data, bloc.data + sizeof bloc.data);
    };
    double sums[3] = {0, 0, 0};
    std::vector<ORV3SousOperation> lines;
    for (unsigned int n = 1; n <= count; ++n) {
        ORV3Operation op;
        op.header = ORV3CompteDataHeader(2);
        op.header.dataID = n;
        lines.clear();
        make(n, op, lines);
        sums[op.status] += op.montant;
        ORV3CompteDataBloc bloc;
        bloc.PutOperation(op);
        put(bloc);
        std::uint32_t number = 0;
        for (ORV3SousOperation& line : lines) {
            line.header = ORV3CompteDataHeader(3);
            line.header.dataID = ++number;
            line.operation = static_cast<std::uint16_t>(n);
            bloc.PutSousOperation(line);
            put(bloc);
        }
    }
    ORV3CompteInfos infos;
    infos.nbOfOperations = static_cast<std::uint16_t>(count);
    infos.autoIncrement = static_cast<std::uint16_t>(count + 1);
    infos.total = MontantSet(sums[0], sums[1], sums[2]);
    infos.reload = 1;
    ORV3CompteHeaderBloc header;
    header.Put(infos);
    std::ofstream out(file.GetPath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(blocks.data()), std::streamsize(blocks.size()));
}

// A folder holding a group file ("Groupe") and its member accounts, with
// what opening them needs: the application's container and global
// preferences. The folder is not removed: its owner does that where wanted.
struct GroupFiles {
    explicit GroupFiles(std::filesystem::path where) : folder(std::move(where))
    {
        std::filesystem::create_directories(folder / "app");
        container = std::make_unique<WindowlessContainer>(CPFileSpec(folder / "app" / "Orvalis"));
        group = CPFileSpec(folder / "Groupe");
    }
    GroupFiles(const GroupFiles&) = delete;
    GroupFiles& operator=(const GroupFiles&) = delete;

    // A new group file; `fill` adds to it before the member accounts (its
    // sets), then every file of `comptes` is added as a member.
    template <class Fill>
    void WriteGroup(Fill&& fill)
    {
        CPFileSpec spec = group;
        auto document = std::make_unique<ORV3UserPreferences>(globals, *container, supervisor, spec,
                                                              ORVUserPreferences::ProgramContext());
        document->IUserPreferences(true, false, false, false, true);
        fill(*document);
        for (CPFileSpec& file : comptes)
            if (document->AddCompte(file, 0) == 0)
                throw std::runtime_error("member account not added");
        document->CloseFile();
    }
    void WriteGroup()
    {
        WriteGroup([](ORV3UserPreferences&) {});
    }

    std::filesystem::path folder;
    MemoryGlobalPreferences globals;
    CPPlateformWindowOwnerSupervisor supervisor;
    std::unique_ptr<WindowlessContainer> container;
    CPFileSpec group;
    std::vector<CPFileSpec> comptes;
};
