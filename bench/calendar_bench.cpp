// A calendar of 10,000 events, as the schedule export treats it: opened,
// emptied, filled again and closed, through the iCalendar file bridge and
// through the calendar-store bridge over its iCalendar file store. The
// baseline reads the same file and writes it back whole.

#include <benchmark/benchmark.h>

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "platform/services/CalendarStore.h"
#include "platform/services/ICalendarFileStore.h"
#include "platform/services/MacAppleCalendarStoreCalendar.h"
#include "platform/services/MacAppleiCalCalendar.h"
#include "system/FileSystem.h"
#include "system/PreferencesDomain.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace {

// Each benchmark builds a CalendarFolder before its loop, which points the preferences at a
// scratch folder and writes the calendar file there, outside the timing. The two bridge benchmarks
// then take a fresh calendar object through Open, Export and Close in every iteration. Export
// empties before it fills, so each iteration leaves as many events as it found and the next one
// has the same work.
constexpr int kEvents = 10000;

// A temporary PString lives until the end of the full expression, so its bytes can be read during
// the call they are passed to, not after.
struct PString {
    unsigned char bytes[256];
    explicit PString(const std::string& text) { CPUtf8ToPString(text, bytes); }
};

// Empties the calendar and fills it with the events of the export.
void Export(CPCalendar& calendar)
{
    if (!calendar.DeleteAllEvents())
        throw std::runtime_error("calendar not emptied");
    const CPDate first = CPGetDate(1, 1, 2024);
    for (int i = 0; i < kEvents; ++i) {
        CPCalendarEvent* added = nullptr;
        calendar.AddEvent(&added);
        // AddEvent hands back a raw pointer; the loop owns it from here and deletes the event at
        // the end of the turn, after Flush.
        std::unique_ptr<CPCalendarEvent> event(added);
        // Days wrap after 3000: event 2999 falls 2999 days after the first, event 3000 on the
        // first day again.
        event->SetDate(first + CPDate(i % 3000) * 86400);
        event->SetSummary(PString("Echeance " + std::to_string(i)).bytes);
        event->SetComment(PString("Compte courant, virement mensuel " + std::to_string(i)).bytes);
        event->Flush();
    }
}

class CalendarFolder {
public:
    CalendarFolder()
    {
        // Comes before the path preference is written, so that it lands in the in-memory domain
        // and not in the one replaced, which the destructor puts back.
        mPrevious = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        folder =
            std::filesystem::temp_directory_path() / ("orv-calendar-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        PString key(kCalendarsFolderKey);
        CPPreferences(key.bytes).WritePathPreference(key.bytes, folder);
        MacAppleiCalCalendar calendar(PString("Famille").bytes, PString("X-ORVID").bytes);
        calendar.Open(nullptr, nullptr);
        Export(calendar);
        calendar.Close();
    }
    ~CalendarFolder()
    {
        std::error_code ec;
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(folder, ec);
        InstallPreferencesDomain(std::move(mPrevious));
    }

    std::filesystem::path folder;

private:
    std::unique_ptr<PreferencesDomain> mPrevious;
};

void BM_ReadAndWriteTheFile(benchmark::State& state)
{
    CalendarFolder calendars;
    const auto file = calendars.folder / "Famille.ics";
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WriteFileAtomically(file, content.data(), content.size());
        benchmark::DoNotOptimize(content.data());
    }
}
BENCHMARK(BM_ReadAndWriteTheFile)->Unit(benchmark::kMillisecond);

void BM_FileCalendarExport(benchmark::State& state)
{
    CalendarFolder calendars;
    for (auto _ : state) {
        MacAppleiCalCalendar calendar(PString("Famille").bytes, PString("X-ORVID").bytes);
        calendar.Open(nullptr, nullptr);
        Export(calendar);
        calendar.Close();
    }
}
BENCHMARK(BM_FileCalendarExport)->Unit(benchmark::kMillisecond);

void BM_StoreCalendarExport(benchmark::State& state)
{
    CalendarFolder calendars;
    for (auto _ : state) {
        // A new store each time, so that the file is read again.
        auto previous = InstallCalendarStore(std::make_unique<ICalendarFileStore>(calendars.folder));
        {
            // The inner block destroys the calendar before the store it was opened on is replaced.
            MacAppleCalendarStoreCalendar calendar(PString("Famille").bytes, PString("X-ORVID").bytes);
            calendar.Open(nullptr, nullptr);
            Export(calendar);
            calendar.Close();
        }
        InstallCalendarStore(std::move(previous));
    }
}
BENCHMARK(BM_StoreCalendarExport)->Unit(benchmark::kMillisecond);

}  // namespace
