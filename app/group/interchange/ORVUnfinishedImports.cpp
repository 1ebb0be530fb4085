#include "app/group/interchange/ORVUnfinishedImports.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "system/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kImportMarkSuffix = ".import";

fs::path MarkOf(const fs::path& compte)
{
    return compte.parent_path() / ("." + compte.filename().string() + std::string(kImportMarkSuffix));
}

// The account a mark's name stands for, when it is a mark's name: a file of
// the mark's folder, never the folder itself or the one above it.
std::optional<fs::path> CompteOfMark(const fs::path& mark)
{
    const std::string name = mark.filename().string();
    if (name.size() <= 1 + kImportMarkSuffix.size() || name.front() != '.' || !name.ends_with(kImportMarkSuffix))
        return std::nullopt;
    const std::string compte = name.substr(1, name.size() - 1 - kImportMarkSuffix.size());
    if (compte == "." || compte == "..")
        return std::nullopt;
    return mark.parent_path() / compte;
}

std::string MarkContent(const CPFileSpec& groupFile)
{
    return groupFile.GetPath().filename().string() + "\n";
}

struct ImportMark {
    fs::path mark;
    fs::path compte;
};

// The marks beside the group that its imports wrote.
std::vector<ImportMark> MarksOf(const CPFileSpec& groupFile)
{
    std::vector<ImportMark> marks;
    const fs::path folder = groupFile.GetPath().parent_path();
    const std::string content = MarkContent(groupFile);
    std::error_code ec;
    for (fs::directory_iterator entry(folder, ec); !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        const std::optional<fs::path> compte = CompteOfMark(entry->path());
        std::error_code typeError;
        if (!compte || !fs::is_regular_file(entry->symlink_status(typeError)))
            continue;
        std::ifstream in(entry->path(), std::ios::binary);
        std::string held(content.size() + 1, '\0');
        in.read(held.data(), std::streamsize(held.size()));
        held.resize(std::size_t(in.gcount()));
        if (held == content)
            marks.push_back({entry->path(), *compte});
    }
    return marks;
}

// The account's file with what the container keeps beside it, and its lock;
// false, with nothing removed, while another program holds it or its lock
// cannot be taken.
bool RemoveCompteFiles(const fs::path& file)
{
    DocumentLock lock(file);
    if (lock.TryLock() != DocumentLock::Outcome::Acquired)
        return false;
    CPFileSpec spec(file);
    if (CPIsFile(spec) && !(gContainer && gContainer->DeleteCompteFile(spec)))
        CPDeleteFile(spec);
    lock.Unlock();
    return true;
}

bool SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    const fs::path first = fs::weakly_canonical(a, ec);
    if (ec)
        return a.lexically_normal() == b.lexically_normal();
    const fs::path second = fs::weakly_canonical(b, ec);
    return !ec && first == second;
}

}  // namespace

short ORVMarkUnfinishedImport(const CPFileSpec& groupFile, const CPFileSpec& compte)
{
    const std::string content = MarkContent(groupFile);
    return static_cast<short>(WriteFileAtomically(MarkOf(compte.GetPath()), content.data(), content.size()));
}

void ORVForgetUnfinishedImport(const CPFileSpec& compte)
{
    DeleteItem(MarkOf(compte.GetPath()));
}

void ORVRemoveUnfinishedImports(ORVUserDocumentInterface& group)
{
    CPFileSpec groupFile;
    group.GetFileSpec(&groupFile);
    const std::vector<ImportMark> marks = MarksOf(groupFile);
    if (marks.empty())
        return;
    std::vector<fs::path> members;
    for (short n = 1, count = group.GetNbOfComptes(); n <= count; ++n) {
        CPFileSpec file;
        if (group.GetNthCompte(n, &file, false))
            members.push_back(file.GetPath());
    }
    for (const ImportMark& each : marks) {
        const bool named = std::any_of(members.begin(), members.end(),
                                       [&each](const fs::path& member) { return SameFile(member, each.compte); });
        if (!named) {
            // The account, and what a build cut short left under its
            // temporary names.
            bool removed = RemoveCompteFiles(each.compte);
            for (const fs::path& temporary : TemporariesOf(each.compte))
                removed = RemoveCompteFiles(temporary) && removed;
            // Held by another program: the mark waits for a later opening.
            if (!removed)
                continue;
        }
        DeleteItem(each.mark);
    }
}
