// The application's preferences file, read as the next start reads it: a
// file it cannot read is left as it is, one it reads takes a change and
// gives it back.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "system/PreferencesDomain.h"

namespace {

// A new folder of its own for each input: runs of the target side by side
// never share one.
std::filesystem::path ScratchFile(const char* name)
{
    static std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orv-fuzz-prefs-" + std::to_string(random()));
    std::filesystem::create_directories(folder);
    return folder / name;
}

std::string BytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::filesystem::path file = ScratchFile("Orvalis.prefs");
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    auto domain = MakeFilePreferencesDomain(file);
    for (const char* key : {"key0", "key3", "Toolbar Outils", "CPCalculator:Program"})
        domain->Value(key);
    PreferenceValue value;
    value.kind = PreferenceValue::Kind::Text;
    value.text = "fuzz";
    if (domain->SetValue("fuzz/written", value)) {
        const auto back = MakeFilePreferencesDomain(file)->Value("fuzz/written");
        FuzzCheck(back && back->kind == PreferenceValue::Kind::Text && back->text == "fuzz",
                  "a change to a file read is read back");
    } else {
        FuzzCheck(BytesOf(file) == input, "a file that cannot be read is left as it is");
    }
    std::filesystem::remove_all(file.parent_path());
}

std::vector<FuzzBytes> FuzzSeeds()
{
    const std::filesystem::path file = ScratchFile("Orvalis.prefs");
    std::vector<FuzzBytes> seeds;
    auto domain = MakeFilePreferencesDomain(file);
    PreferenceValue value;
    value.kind = PreferenceValue::Kind::Integer;
    value.integer = -(int64_t(1) << 40);
    if (domain->SetValue("key0", value))
        seeds.push_back(FuzzBytesOf(BytesOf(file)));
    value.kind = PreferenceValue::Kind::Date;
    value.instant = 1709596800;
    const bool date = domain->SetValue("key1", value);
    value.kind = PreferenceValue::Kind::FileUrl;
    value.text = "/home/élise/Comptes/Société 2024.cpt";
    const bool url = domain->SetValue("Fenêtres/Liste", value);
    value.kind = PreferenceValue::Kind::Data;
    value.data = {0, 1, 0xFF, 0, 0x80};
    if (date && url && domain->SetValue("key3", value))
        seeds.push_back(FuzzBytesOf(BytesOf(file)));
    std::filesystem::remove_all(file.parent_path());
    return seeds;
}
