// The driver of the fuzz targets in the ordinary sanitizer build, where the
// test command runs them briefly without a second, clang, build of every
// library. It takes the same inputs as the libFuzzer driver (FuzzMain.cpp):
//
//   <target> --seeds=DIR            writes the target's seeds into DIR
//   <target> [-max_total_time=N] [-timeout=N] [-rss_limit_mb=N]
//            [-seed=N] [-artifact_prefix=P] DIR|FILE...
//
// It runs the target's own seeds and every file given (a folder: each file
// in it), then mutates them until N seconds have passed with a mutator of its
// own (bit flips, interesting values, inserted, erased, repeated and spliced
// runs of bytes). There is no coverage guidance: that is what scripts/fuzz's
// libFuzzer build is for. Before the process dies of a fault (a sanitizer
// report, an abort, a signal, a timeout or too much memory) the input being
// run is written to <artifact_prefix>crash-<hash of the input> and named on
// standard error.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/CPException.h"
#include "fuzz/FuzzTarget.h"
#include "system/Visibility.h"

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

// The same allowance libFuzzer's runs get from scripts/fuzz: a small
// quarantine of freed memory, and a refusal of any single allocation past
// the memory limit.
extern "C" ORV_EXPORTED const char* __asan_default_options()
{
    return "quarantine_size_mb=64:max_allocation_size_mb=512:detect_leaks=1";
}

namespace {

// What the fault handlers need, set before each run.
// A process dying of a fault is past caring for niceties: the input is
// written with the plain C streams, from a signal handler if need be.
const unsigned char* gCurrentData = nullptr;
std::size_t gCurrentSize = 0;
std::string gArtifactPrefix;
std::atomic<bool> gRunning{false};
std::atomic<std::int64_t> gRunStartedMs{0};

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WriteCurrentInput(const char* why)
{
    static std::atomic<bool> written{false};
    if (written.exchange(true)) {
        return;
    }
    if (!gRunning) {
        // Between runs (a leak found at exit): no one input is to blame.
        std::fprintf(stderr, "fuzz: %s after the runs; replay them under scripts/fuzz to find the input\n", why);
        return;
    }
    // Named after its content, as libFuzzer names its artifacts.
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < gCurrentSize; ++i) {
        hash = (hash ^ gCurrentData[i]) * 1099511628211ULL;
    }
    char name[32];
    std::snprintf(name, sizeof name, "crash-%016llx", static_cast<unsigned long long>(hash));
    const std::string path = gArtifactPrefix + name;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(gCurrentData, 1, gCurrentSize, file);
        std::fclose(file);
    }
    std::fprintf(stderr, "fuzz: %s; input written to %s\n", why, path.c_str());
}

void OnSanitizerDeath() { WriteCurrentInput("sanitizer report"); }

void OnSignal(int signal)
{
    WriteCurrentInput("fatal signal");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void RunOne(const unsigned char* data, std::size_t size)
{
    gCurrentData = data;
    gCurrentSize = size;
    gRunStartedMs = NowMs();
    gRunning = true;
    try {
        FuzzOne(data, size);
    } catch (const CPException&) {
    } catch (short) {
    }
    gRunning = false;
}

std::size_t ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtoull(line.c_str() + 6, nullptr, 10) / 1024;
        }
    }
    return 0;
}

void AddInputs(const std::filesystem::path& path, std::vector<FuzzBytes>* corpus)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            AddInputs(file, corpus);
        }
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz: cannot read %s\n", path.c_str());
        std::exit(2);
    }
    corpus->emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One input changed by one to four mutations of the kinds a format reader
// stumbles on: a flipped bit, a size or count set to a boundary value, bytes
// inserted, erased or repeated, and a run of another input spliced in.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    FuzzBytes Mutate(const std::vector<FuzzBytes>& corpus)
    {
        FuzzBytes bytes = corpus[Below(corpus.size())];
        const std::size_t count = 1 + Below(4);
        for (std::size_t i = 0; i < count; ++i) {
            MutateOnce(&bytes, corpus);
        }
        return bytes;
    }

private:
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(random_() % bound); }

    void MutateOnce(FuzzBytes* bytes, const std::vector<FuzzBytes>& corpus)
    {
        static constexpr std::uint32_t kInteresting[] = {0,          1,          0x7F,       0x80,      0xFF,
                                                         0x100,      0x7FFF,     0x8000,     0xFFFF,    0x10000,
                                                         0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE};
        constexpr std::size_t kMaxSize = 1 << 20;
        switch (Below(bytes->empty() ? 2 : 8)) {
        case 0: {  // insert random bytes
            const std::size_t at = Below(bytes->size() + 1);
            const std::size_t n = 1 + Below(16);
            if (bytes->size() + n > kMaxSize) {
                return;
            }
            FuzzBytes inserted(n);
            for (auto& byte : inserted) {
                byte = static_cast<unsigned char>(random_());
            }
            bytes->insert(bytes->begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
            return;
        }
        case 1: {  // splice a run of another input in
            const FuzzBytes& other = corpus[Below(corpus.size())];
            if (other.empty()) {
                return;
            }
            const std::size_t from = Below(other.size());
            const std::size_t n = 1 + Below(std::min<std::size_t>(other.size() - from, 256));
            const std::size_t at = Below(bytes->size() + 1);
            if (bytes->size() + n > kMaxSize) {
                return;
            }
            bytes->insert(bytes->begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                          other.begin() + static_cast<std::ptrdiff_t>(from + n));
            return;
        }
        case 2:  // flip a bit
            (*bytes)[Below(bytes->size())] ^= static_cast<unsigned char>(1u << Below(8));
            return;
        case 3:  // a random byte
            (*bytes)[Below(bytes->size())] = static_cast<unsigned char>(random_());
            return;
        case 4: {  // a boundary value, 1, 2 or 4 bytes wide, in either byte order
            const std::uint32_t value = kInteresting[Below(std::size(kInteresting))];
            const std::size_t width = std::size_t{1} << Below(3);
            const std::size_t at = Below(bytes->size());
            const bool bigEndian = Below(2) == 0;
            for (std::size_t i = 0; i < width && at + i < bytes->size(); ++i) {
                const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
                (*bytes)[at + i] = static_cast<unsigned char>(value >> shift);
            }
            return;
        }
        case 5: {  // erase a run
            const std::size_t at = Below(bytes->size());
            const std::size_t n = 1 + Below(std::min<std::size_t>(bytes->size() - at, 64));
            bytes->erase(bytes->begin() + static_cast<std::ptrdiff_t>(at), bytes->begin() + static_cast<std::ptrdiff_t>(at + n));
            return;
        }
        case 6: {  // repeat a run
            const std::size_t at = Below(bytes->size());
            const std::size_t n = 1 + Below(std::min<std::size_t>(bytes->size() - at, 64));
            if (bytes->size() + n > kMaxSize) {
                return;
            }
            const FuzzBytes run(bytes->begin() + static_cast<std::ptrdiff_t>(at), bytes->begin() + static_cast<std::ptrdiff_t>(at + n));
            bytes->insert(bytes->begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            return;
        }
        default:  // cut the input short
            bytes->resize(Below(bytes->size()));
            return;
        }
    }

    std::mt19937_64 random_;
};

bool Flag(const char* argument, const char* name, const char** value)
{
    const std::size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) == 0) {
        *value = argument + length;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    unsigned seconds = 10;
    unsigned timeout = 10;
    std::size_t rssLimitMegabytes = 512;
    std::uint64_t seed = 1;
    std::string artifactPrefix;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        if (Flag(argv[i], "--seeds=", &value)) {
            const std::filesystem::path folder = value;
            std::filesystem::create_directories(folder);
            const std::vector<FuzzBytes> seeds = FuzzSeeds();
            for (std::size_t n = 0; n < seeds.size(); ++n) {
                std::ofstream out(folder / ("seed-" + std::to_string(n + 1)), std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(seeds[n].data()), static_cast<std::streamsize>(seeds[n].size()));
                if (!out) {
                    std::fprintf(stderr, "fuzz: cannot write the seeds into %s\n", folder.c_str());
                    return 1;
                }
            }
            std::printf("%zu seeds in %s\n", seeds.size(), folder.c_str());
            return 0;
        } else if (Flag(argv[i], "-max_total_time=", &value)) {
            seconds = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        } else if (Flag(argv[i], "-timeout=", &value)) {
            timeout = std::max(1u, static_cast<unsigned>(std::strtoul(value, nullptr, 10)));
        } else if (Flag(argv[i], "-rss_limit_mb=", &value)) {
            rssLimitMegabytes = std::strtoul(value, nullptr, 10);
        } else if (Flag(argv[i], "-seed=", &value)) {
            seed = std::strtoull(value, nullptr, 10);
        } else if (Flag(argv[i], "-artifact_prefix=", &value)) {
            artifactPrefix = value;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "fuzz: unknown flag %s\n", argv[i]);
            return 2;
        } else {
            inputs.emplace_back(argv[i]);
        }
    }

    if (const auto folder = std::filesystem::path(artifactPrefix).parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder);
    }
    gArtifactPrefix = artifactPrefix;
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(OnSanitizerDeath);
    }
    for (int signal : {SIGABRT, SIGSEGV, SIGFPE, SIGILL}) {
        std::signal(signal, OnSignal);
    }

    std::vector<FuzzBytes> corpus = FuzzSeeds();
    const std::size_t seedCount = corpus.size();
    for (const auto& input : inputs) {
        AddInputs(input, &corpus);
    }
    if (corpus.empty()) {
        corpus.emplace_back();
    }

    // Time and memory are watched from beside the runs, as libFuzzer does.
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        while (!done) {
            if (gRunning && NowMs() - gRunStartedMs > std::int64_t{timeout} * 1000) {
                WriteCurrentInput("timeout");
                std::fprintf(stderr, "fuzz: one input ran more than %u s\n", timeout);
                std::_Exit(70);
            }
            if (gRunning && ResidentMegabytes() > rssLimitMegabytes) {
                WriteCurrentInput("out of memory");
                std::fprintf(stderr, "fuzz: more than %zu MB resident\n", rssLimitMegabytes);
                std::_Exit(71);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });

    for (const FuzzBytes& input : corpus) {
        RunOne(input.data(), input.size());
    }
    std::size_t runs = corpus.size();
    Mutator mutator(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // A batch between looks at the clock keeps the clock out of the profile.
        for (int i = 0; i < 16; ++i) {
            const FuzzBytes input = mutator.Mutate(corpus);
            RunOne(input.data(), input.size());
            ++runs;
        }
    }
    done = true;
    watcher.join();
    std::printf("fuzz: clean, %zu runs (%zu seeds, %zu inputs given, then mutations) in %us\n", runs, seedCount,
                corpus.size() - seedCount, seconds);
    return 0;
}
