// Saves a group and its 30,000-operation account again and again in a child
// process, which the parent kills (SIGKILL) at random moments; after each
// kill the parent opens both files, checks them and the state they hold.
//
//   crashloop CYCLES [FOLDER] [SEED]
//
// Each save of the child opens the group and the account, adds one
// operation to the account (labelled with its number), sets the group's
// decimals by the parity of that number, closes both, then tells the parent
// the number through a pipe. After a kill the files must open without a
// question (a repair asked for fails the loop), the account's header must
// count and sum what its blocks hold, and both must hold the state before
// the save under way or after it. Every other child starts from the group
// as a program of earlier days left it, without its mark, so that kills
// fall in the save that gives both its files the mark too. Prints the time
// per cycle at the end; exits 1 at the first fault.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "app/files/ORV3UserMarkFormat.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "bench/FileBenchSupport.h"
#include "bench/GroupTotalsSupport.h"
#include "platform/services/MacResources.h"
#include "system/FileSystem.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/KilledChildTestSupport.h"

namespace {

constexpr unsigned int kBaseOperations = 30000;

using Clock = std::chrono::steady_clock;

// Openings after a kill that asked to repair a file.
int gRepairs = 0;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "crashloop: %s\n", what.c_str());
    std::exit(1);
}

short DecimalsAfter(unsigned int saves)
{
    return saves % 2 == 0 ? 2 : 4;
}

std::string LabelOf(const Operation& op)
{
    return std::string(reinterpret_cast<const char*>(op.libelle + 1), op.libelle[0]);
}

// One save: the group and the account opened, changed and closed.
void SaveOnce(GroupFiles& files, unsigned int number)
{
    CPFileSpec spec = files.group;
    ORV3UserPreferences group(files.globals, *files.container, files.supervisor, spec,
                              ORVUserPreferences::ProgramContext());
    group.IUserPreferences(false, false, false, false, true);
    OpenedCompte compte(*files.container, files.comptes.front());
    compte.ICompte(false, true, true, false);
    Operation op;
    const std::string label = std::to_string(number);
    op.libelle[0] = static_cast<unsigned char>(label.size());
    std::memcpy(op.libelle + 1, label.data(), label.size());
    op.montant = 1;
    op.status = 1;
    op.date = CPGetDate(1, 1, 2026);
    unsigned int position = 0;
    compte.AddOperation(op, &position, false);
    group.SetDecimals(DecimalsAfter(number));
    if (!compte.CloseFile())
        Fail("the account refused to close");
    if (!group.CloseFile())
        Fail("the group refused to close");
}

// The group's files as a program of earlier days left them: no mark in the
// data fork's header, no mark record in the resource fork.
void ForgetMark(GroupFiles& files)
{
    const std::filesystem::path& group = files.group.GetPath();
    {
        std::fstream data(group, std::ios::in | std::ios::out | std::ios::binary);
        data.seekp(offsetof(ORVProUserPrefs, mark));
        const char none[sizeof(ORVProUserPrefs::mark)] = {};
        if (!data.write(none, sizeof none))
            Fail("the group's mark could not be cleared");
    }
    const ResFileRefNum resources = OpenResourceFile(ResourceForkPath(group), true);
    if (Handle record = Get1ResourceHandle(resources, kUserMarkType, kUserMarkID)) {
        if (Remove1Resource(resources, record) != 0)
            Fail("the group's mark record could not be removed");
        CPDisposeHandle(record);
    }
    if (CloseResFile(resources) != 0)
        Fail("the group's resource fork could not be written");
}

// Whether the group's two files hold the same mark, as every whole save
// leaves them.
bool MarksAgree(GroupFiles& files)
{
    const std::filesystem::path& group = files.group.GetPath();
    unsigned char header[sizeof(ORVProUserPrefs::mark)] = {};
    {
        std::ifstream data(group, std::ios::binary);
        data.seekg(offsetof(ORVProUserPrefs, mark));
        if (!data.read(reinterpret_cast<char*>(header), sizeof header))
            return false;
    }
    const ResFileRefNum resources = OpenResourceFile(ResourceForkPath(group), false);
    Handle record = Get1ResourceHandle(resources, kUserMarkType, kUserMarkID);
    const bool agree = record && CPGetHandleSize(record) == long(sizeof header) &&
                       std::memcmp(*record, header, sizeof header) == 0 &&
                       std::memcmp(header, "\0\0\0\0", sizeof header) != 0;
    CloseResFile(resources);
    return agree;
}

// What the files hold: the saves the account counts, after the checks.
unsigned int CheckFiles(GroupFiles& files, CPRecordingDialogs& dialogs, unsigned int completed)
{
    dialogs.shown.clear();
    // Any question the opening asks (a repair) fails the loop.
    dialogs.answers = {true, true, true, true};
    CPFileSpec spec = files.group;
    ORV3UserPreferences group(files.globals, *files.container, files.supervisor, spec,
                              ORVUserPreferences::ProgramContext());
    group.IUserPreferences(false, false, false, false, true);
    OpenedCompte compte(*files.container, files.comptes.front());
    compte.ICompte(false, true, true, false);
    // A kill at any moment leaves the files as before or after the save
    // under way, and either opens as it is.
    for (const auto& shown : dialogs.shown)
        if (shown.kind != CPRecordingDialogs::Kind::Progress)
            ++gRepairs;
    if (gRepairs != 0)
        Fail("the opening after a kill asked to repair a file");

    std::set<unsigned int> numbers;
    std::set<unsigned int> added;
    double sums[3] = {0, 0, 0};
    unsigned int count = 0;
    Operation op;
    unsigned int position = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position)) {
        ++count;
        if (!numbers.insert(+op.header.dataID).second)
            Fail("operation number " + std::to_string(+op.header.dataID) + " twice");
        if (op.status <= 2)
            sums[op.status] += op.montant;
        const std::string label = LabelOf(op);
        if (!label.empty())
            added.insert(static_cast<unsigned int>(std::stoul(label)));
    }
    if (count != compte.GetNbOfOperations())
        Fail("the header counts " + std::to_string(compte.GetNbOfOperations()) + " operations, the file holds " +
             std::to_string(count));
    MontantSet header;
    compte.GetSumsValues(&header);
    if (std::fabs(sums[0] - header.prevu) > 1e-6 || std::fabs(sums[1] - header.engage) > 1e-6 ||
        std::fabs(sums[2] - header.pointe) > 1e-6)
        Fail("the header's sums differ from the operations'");
    const auto saves = static_cast<unsigned int>(added.size());
    if (count != kBaseOperations + saves || (saves != 0 && *added.rbegin() != saves))
        Fail("the added operations are not 1 to " + std::to_string(saves));
    if (saves != completed && saves != completed + 1)
        Fail(std::to_string(completed) + " saves completed, the account holds " + std::to_string(saves));
    if (group.GetDecimals() != DecimalsAfter(completed) && group.GetDecimals() != DecimalsAfter(completed + 1))
        Fail("the group holds decimals " + std::to_string(group.GetDecimals()));
    if (!compte.CloseFile() || !group.CloseFile())
        Fail("closing after the check failed");
    return saves;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: crashloop CYCLES [FOLDER] [SEED]\n");
        return 2;
    }
    const int cycles = std::atoi(argv[1]);
    std::unique_ptr<BenchFolder> owned;
    std::filesystem::path where;
    if (argc >= 3 && argv[2][0] != '\0') {
        where = argv[2];
        std::filesystem::remove_all(where);
        std::filesystem::create_directories(where);
    } else {
        owned = std::make_unique<BenchFolder>("orv-crashloop");
        where = owned->path;
    }
    const unsigned int seed = argc >= 4 ? unsigned(std::atoi(argv[3])) : std::random_device{}();
    std::mt19937 random(seed);

    ORVInstallApplicationStringTable();
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogScope(dialogs);
    GroupFiles files(where);
    files.comptes.emplace_back(where / "Compte");
    std::mt19937 fill(1);
    WriteCompteFileBlocks(files.comptes.front(), kBaseOperations, [&fill](unsigned int, ORV3Operation& op, auto&) {
        op.montant = double(fill() % 99700) / 100.0 - 450.0;
        op.status = static_cast<OpStatus>(fill() % 3);
        op.date = CPGetDate(static_cast<unsigned short>(1 + fill() % 28), static_cast<unsigned short>(1 + fill() % 12),
                            static_cast<unsigned short>(2021 + fill() % 5));
    });
    files.WriteGroup();
    unsigned int completed = CheckFiles(files, dialogs, 0);
    if (!MarksAgree(files))
        Fail("the group's two files hold different marks after a whole save");

    // The time of one save, for the moments of the kills: from the start of
    // the child (its opening included) to a little past its second save.
    double saveMs = 0;
    {
        const auto started = Clock::now();
        for (unsigned int n = 1; n <= 2; ++n)
            SaveOnce(files, completed + n);
        completed += 2;
        saveMs = std::chrono::duration<double, std::milli>(Clock::now() - started).count() / 2;
    }

    const auto started = Clock::now();
    int killedMidSave = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (cycle % 2 == 0)
            ForgetMark(files);
        std::uniform_real_distribution<double> moment(0, 2.5 * saveMs);
        const auto after = std::chrono::microseconds(static_cast<long>(moment(random) * 1000));
        const InterruptedChild child = RunInChildKilledAfter(after, completed, [&](const ChildReporter& report) {
            for (unsigned int number = completed + 1;; ++number) {
                SaveOnce(files, number);
                report(number);
            }
        });
        if (!child.made)
            Fail("no child process");
        if (!child.killed)
            Fail("the child ended by itself");
        unsigned int saves = 0;
        try {
            saves = CheckFiles(files, dialogs, child.lastReported);
            if (!MarksAgree(files))
                Fail("the group's two files hold different marks after the check's save");
        } catch (const CPException& error) {
            Fail("the files do not open after kill " + std::to_string(cycle) + " (error " +
                 std::to_string(error.GetError()) + ")");
        }
        if (saves != child.lastReported)
            ++killedMidSave;
        completed = saves;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    int temporaries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(where))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            ++temporaries;
    std::printf(
        "crashloop: %d kills, %d of them finding the save under way whole in the files, %u saves in all; "
        "%.1f s (%.0f ms a cycle, a save %.0f ms); %d repairs asked; %d temporary files left by killed saves; "
        "seed %u\n",
        cycles, killedMidSave, completed, seconds, cycles ? seconds * 1000 / cycles : 0.0, saveMs, gRepairs,
        temporaries, seed);
    return 0;
}
