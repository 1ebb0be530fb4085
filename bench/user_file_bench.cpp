// The account-group file at the size of a busy business: opening a group
// whose live area holds 20,000 invoices (100,000 blocks of 352 bytes, 35 MB)
// reads the live area once and scans every block, then closing writes the
// header and the preference records. The figure stands beside a plain read
// of the same bytes from the same file, measured in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/files/ORV3UserFormat.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "platform/services/MacFileStream.h"
#include "tests/app/group/document/MemoryGroup.h"

namespace {

constexpr int kInvoices = 20000;
constexpr int kBlocksPerInvoice = 5;  // header, billing address, three lines

std::vector<std::uint8_t> Block(UserFileDataType type, DataID dataID)
{
    UserDataHeader header(type);
    header.dataID = dataID;
    header.Encode(ORVUserFileEncoding());
    std::vector<std::uint8_t> block(kUserDataBlocSize, 0);
    std::memcpy(block.data(), &header, sizeof header);
    return block;
}

// A group file in a folder of its own, removed at the end.
struct GroupFolder : BenchFolder {
    GroupFolder() : BenchFolder("orv-user-file-bench"), folder(path)
    {
        file = CPFileSpec(folder / "Groupe.grp");
        CMacFileStream(file).CreateResourcesFile(true);

        ORVProUserPrefs header;
        header.nbOfFactures = kInvoices;
        header.autoIncrement = kInvoices * kBlocksPerInvoice;
        const ORV3UserHeaderBloc bloc = ORV3UserHeaderBloc::From(header);
        std::ofstream out(file.GetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bloc.bytes), sizeof bloc.bytes);
        DataID id = 0;
        for (int k = 0; k < kInvoices; ++k) {
            const DataID invoice = ++id;
            for (UserFileDataType type : {kFactureHeaderData, kFactureFacturationData, kLigneFactureData,
                                          kLigneFactureData, kLigneFactureData}) {
                std::vector<std::uint8_t> block = Block(type, type == kFactureHeaderData ? invoice : ++id);
                out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size()));
            }
        }
    }
    const std::filesystem::path folder;
    CPFileSpec file;
};

void OpenAndCloseGroupFile(benchmark::State& state)
{
    ORVInstallApplicationStringTable();
    GroupFolder group;
    WindowlessContainer container(CPFileSpec(group.folder / "app" / "Orvalis"));
    MemoryGlobalPreferences globals;
    CPPlateformWindowOwnerSupervisor supervisor;
    std::size_t live = 0;
    for (auto _ : state) {
        CPFileSpec spec = group.file;
        auto document = std::make_unique<ORV3UserPreferences>(globals, container, supervisor, spec,
                                                              ORVUserPreferences::ProgramContext());
        document->IUserPreferences(false, false, false, false, true);
        live = document->GetLiveArea().size();
        document->CloseFile();
    }
    state.counters["blocks"] = double(live / kUserDataBlocSize);
    state.counters["MB"] = double(live) / 1e6;
}
BENCHMARK(OpenAndCloseGroupFile)->Unit(benchmark::kMillisecond);

void PlainReadOfTheSameBytes(benchmark::State& state)
{
    GroupFolder group;
    std::size_t total = 0;
    for (auto _ : state) {
        std::ifstream in(group.file.GetPath(), std::ios::binary);
        std::vector<char> bytes(std::filesystem::file_size(group.file.GetPath()));
        in.read(bytes.data(), std::streamsize(bytes.size()));
        total = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["MB"] = double(total) / 1e6;
}
BENCHMARK(PlainReadOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
