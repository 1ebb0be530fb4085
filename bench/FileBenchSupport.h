#pragma once
// What the benchmarks over real files share: a container that opens
// documents without windows, a folder of their own removed at the end, and
// an account file written block by block, its header agreeing with the
// operations it holds.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV6Container.h"
#include "framework/ui/CPPaneHost.h"
#include "platform/services/MacFileStream.h"

class BenchContainer : public ORV6Container {
public:
    explicit BenchContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    CPPlateformWindowOwnerSupervisor supervisor;
};

// A new folder in the temporary folder, named after `prefix`, removed with
// everything in it at the end.
struct BenchFolder {
    explicit BenchFolder(const std::string& prefix)
    {
        path = std::filesystem::temp_directory_path() /
               (prefix + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;
};

// Fills operation `n` (numbered n, already a live operation record) and the
// split lines that follow it in the file; `lines` comes empty.
using BenchOperationMaker =
    std::function<void(unsigned int n, ORV3Operation& op, std::vector<ORV3SousOperation>& lines)>;

// Writes the account file `file` with `count` operations: header, then each
// operation followed by its split lines (numbered from 1 and carrying their
// operation's number). The header counts them, sums them by status and asks
// for a full check at the next opening.
inline void WriteBenchCompteFile(const CPFileSpec& file, unsigned int count, const BenchOperationMaker& make)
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
