// The group's exports at a large group's size: 10 member accounts of
// 30,000 operations each (a third of them with two split lines), open in
// the group, written with their accounts to the group's exchange file
// (XMD) and to its XML document, each into a file as "Exporter…" writes
// it. Each figure comes with the peak resident memory the export took above
// what the process held before it and the file's size. Beside them, the
// plain baseline of the same run: the XML file's bytes written to a file in
// 1 MB pieces.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/group/interchange/ORVUserListStructures.h"
#include "app/group/interchange/ORVUserXMDExport.h"
#include "app/group/interchange/ORVUserXMLExport.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/LargeCompteSupport.h"
#include "bench/PeakMemorySupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

constexpr int kExportMembers = 10;
constexpr int kExportOperations = 30000;

// The group and its members, open; made once.
class ExportGroup {
public:
    ExportGroup()
        : folder(std::filesystem::temp_directory_path() /
                 ("orv-group-export-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        ORVInstallApplicationStringTable();
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        std::ofstream(folder / "Groupe.grp") << "group";
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        // The group follows the accounts opening and closing.
        gContainer->AddListener(group.get(), true);
        for (int k = 1; k <= kExportMembers; ++k) {
            const std::string name = "Compte" + std::to_string(k);
            std::ofstream(folder / name) << "account";
            CPFileSpec file(folder / name);
            group->AddCompte(file, 0);
            auto compte = MakeLargeCompte(name, kExportOperations, file);
            compte->ICompte(false, true, false, false);
            compte.release();  // the container's from now on
        }
    }
    ~ExportGroup()
    {
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
};

ExportGroup& Group()
{
    static ExportGroup group;
    return group;
}

// Times one export into `name` of the group's folder (the save panel
// answered with it), with its peak memory and the file's size as counters.
template <class Export>
void MeasureExport(benchmark::State& state, const std::string& name, Export write)
{
    ExportGroup& world = Group();
    const std::filesystem::path file = world.folder / name;
    double peak = 0;
    bool reset = false;
    for (auto _ : state) {
        CPRecordingFilePanels panels;
        CPRecordingFilePanels::Scope scope(panels);
        panels.answers.push_back(CPFileSpec(file));
        bool written = false;
        const double used = PeakResidentGrowthMB([&] { written = write(*world.group); }, &reset);
        if (!written)
            state.SkipWithError("the export was cancelled");
        peak = std::max(peak, used);
    }
    state.counters["peak_MB"] = peak;
    state.counters["peak_reset"] = reset ? 1 : 0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / (1024.0 * 1024.0);
    state.counters["operations"] = double(kExportMembers) * kExportOperations;
    std::filesystem::remove(file);
}

void BM_ExportXMD(benchmark::State& state)
{
    MeasureExport(state, "Groupe.xmd",
                  [](MemoryGroup& group) { return ORVExportUserXMD(group, true, false, ORVUserBusinessSets{}); });
}
BENCHMARK(BM_ExportXMD)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ExportXML(benchmark::State& state)
{
    MeasureExport(state, "Groupe.xml", [](MemoryGroup& group) { return ORVExportUserXML(group); });
}
BENCHMARK(BM_ExportXML)->Unit(benchmark::kMillisecond)->Iterations(2);

// What any writer of the XML document must spend: its bytes, made once,
// written to a file of the same folder in 1 MB pieces.
void BM_WriteXMLBytesBaseline(benchmark::State& state)
{
    ExportGroup& world = Group();
    const std::filesystem::path made = world.folder / "Source.xml";
    {
        CPRecordingFilePanels panels;
        CPRecordingFilePanels::Scope scope(panels);
        panels.answers.push_back(CPFileSpec(made));
        ORVExportUserXML(*world.group);
    }
    std::ifstream in(made, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(made);
    const std::filesystem::path file = world.folder / "Copie.xml";
    constexpr std::size_t kPiece = 1 << 20;
    for (auto _ : state) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (std::size_t at = 0; at < bytes.size(); at += kPiece)
            out.write(bytes.data() + at, static_cast<std::streamsize>(std::min(kPiece, bytes.size() - at)));
        out.close();
        if (!out)
            state.SkipWithError("the copy could not be written");
    }
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteXMLBytesBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
