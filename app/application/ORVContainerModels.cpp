// What ships beside the program: the models folder and its kinds, the help
// pages and the manuals.

#include "app/application/ORVContainer.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSetExchange.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A folder name kept as a string-list entry, so that CPString looks its text up only when
// GetModelsFolder needs it.
struct ModelsFolderName {
    short list;
    short index;
};

// The sub-folder of each kind, 1 to 21, by its string-list entry.
constexpr ModelsFolderName kModelsFolderNames[] = {
    {361, 13}, {361, 14}, {602, 1},  {361, 15}, {361, 16}, {361, 17}, {361, 18},
    {361, 19}, {361, 20}, {361, 21}, {361, 22}, {361, 23}, {361, 24}, {361, 25},
    {602, 3},  {602, 2},  {602, 4},  {602, 5},  {602, 6},  {602, 7},  {602, 14},
};
// GetModelsFolder reads entry kind - 1 after checking only that the kind is at most
// kModelsRelances, so a table shorter than that last kind would be read past its end.
static_assert(std::size(kModelsFolderNames) == kModelsRelances);

constexpr short kSelectAModel = 59;  // string list 353

// The manuals of the documentation folder.
constexpr const char* kGettingStartedManual = "Prise en main Orvalis.pdf";
constexpr const char* kModelsManual = "Modèles de documents.pdf";
constexpr const char* kSpecialOperationsManual = "Saisie opérations spéciales.pdf";

// The URL form of a path: every byte but the unreserved ones and "/"
// percent-encoded.
std::string FileURL(const std::string& path)
{
    std::string url = "file://";
    // The bytes are taken unsigned because a negative char is undefined for std::isalnum and would
    // print as more than two hex digits. In UTF-8 "è" is the bytes C3 A8 and comes out as
    // "%C3%A8".
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            url += static_cast<char>(c);
        } else {
            // Room for "%", two hex digits and the closing NUL.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

}  // namespace

bool ORVContainer::GetModelsFolder(ModelsFolder kind, CPFileSpec* out)
{
    // Kinds count from 1 while the table counts from 0; this check must come before the lookup
    // below.
    if (kind < kModelsDevises || kind > kModelsRelances)
        return false;
    CPFileSpec models;
    if (!GetModelsFolder(&models))
        return false;
    const ModelsFolderName& entry = kModelsFolderNames[kind - 1];
    return CPGetSubDirectory(models, CPString(entry.list, entry.index), out);
}

// Offers the visible files of the kind's folder in a list. False covers both a folder that was not
// found and a list that gave no choice; out is written only once a file has been chosen.
bool ORVContainer::ChooseModelFile(ModelsFolder kind, CPFileSpec* out)
{
    CPString prompt(353, kSelectAModel);
    CPFileSpec folder;
    if (!GetModelsFolder(kind, &folder))
        return false;

    CPFileSpecArray files;
    CPFileSpec item;
    bool isFolder = false;
    // Items count from 1, and the first position without an item ends the loop.
    for (long n = 1; CPGetNthDirectoryItem(folder, n, &item, &isFolder); ++n) {
        if (!isFolder && CPFileIsVisible(item))
            files.push_back(item);
    }
    // Sorting comes before the rows are built, so that row i and files[i] stay the same file: the
    // chosen row is used directly as an index into files.
    std::sort(files.begin(), files.end(),
              [](const CPFileSpec& a, const CPFileSpec& b) { return CPCompareFileSpecByName(a, b) < 0; });

    std::vector<std::string> rows;
    rows.reserve(files.size());
    for (const CPFileSpec& file : files) {
        // A Pascal string: name[0] holds the length and the text starts at name + 1, hence the
        // explicit length when the row is made.
        unsigned char name[256];
        CPGetFileName(file, name, true);
        rows.emplace_back(reinterpret_cast<const char*>(name + 1), name[0]);
    }

    Point position;
    // Stays null when no group is open, and the list then gets no position.
    const Point* where = nullptr;
    if (const ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        position = group->GetEnumerationPos();
        where = &position;
    }
    int chosen = -1;
    if (!CPChooseItemInList(prompt, rows, where, &chosen))
        return false;
    *out = files[static_cast<std::size_t>(chosen)];
    return true;
}

void ORVContainer::GetHTMLFile(const unsigned char* name, CPFileSpec* out)
{
    GetHTMLFileAtPath(name, out);
}

void ORVContainer::GetHTMLFileAtPath(const unsigned char* path, CPFileSpec* out)
{
    CPFileSpec file;
    GetDocumentationHTMLFolder(&file);
    // Only names go down: nothing climbs out of the pages' folder.
    const std::string text = CPPStringToUtf8(path);
    // A skipped ".." is dropped, not resolved: "guide/../index.html" leads to guide/index.html,
    // not to index.html.
    std::size_t start = 0;
    // An empty text, or one that ends with "/", gives a last empty part at start == size. That
    // part is skipped, and end + 1 then goes past the size and stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view part(text.data() + start, end - start);
        if (!part.empty() && part != "." && part != "..") {
            CPFileSpec inside;
            CPGetSubFile(file, part, &inside);
            file = inside;
        }
        start = end + 1;
    }
    *out = file;
}

void ORVContainer::GetHTMLURL(const unsigned char* path, std::string* url)
{
    CPFileSpec file;
    GetHTMLFileAtPath(path, &file);
    std::string text;
    CPFileSpecToString(file, &text, false);
    *url = FileURL(text);
}

void ORVContainer::OpenDocumentationFile(const char* name)
{
    CPFileSpec folder;
    CPFileSpec file;
    if (GetDocumentationFolder(&folder) && CPGetSubFile(folder, std::string_view(name), &file))
        CPOpenFile(file);
}

// Leaves url as it was unless the folder, the file and its path were all obtained.
bool ORVContainer::GetDocumentationFileURL(const char* name, std::string* url)
{
    CPFileSpec folder;
    CPFileSpec file;
    std::string path;
    if (!GetDocumentationFolder(&folder) || !CPGetSubFile(folder, std::string_view(name), &file) ||
        !CPFileSpecToString(file, &path, false))
        return false;
    *url = FileURL(path);
    return true;
}

bool ORVContainer::GetGettingStartedManualURL(std::string* url)
{
    return GetDocumentationFileURL(kGettingStartedManual, url);
}

bool ORVContainer::GetModelsManualURL(std::string* url)
{
    return GetDocumentationFileURL(kModelsManual, url);
}

void ORVContainer::DoUserOpenManuelPDF()
{
    OpenDocumentationFile(kGettingStartedManual);
}

void ORVContainer::DoUserOpenModelsDocPDF()
{
    OpenDocumentationFile(kModelsManual);
}

void ORVContainer::DoUserOpenOpSpecialsDocPDF()
{
    OpenDocumentationFile(kSpecialOperationsManual);
}

void ORVContainer::DoUserOpenManuelHTML()
{
    CPDisplayApplicationHelp();
}

// Fills the set from a tab-separated text file in the folder of the kind. True means that the file
// was there and the import ran to its end; false means that nothing was read.
bool ORVImportModelData(ModelsFolder kind, const unsigned char* name, CPResourceSet* set,
                        CPResourceStructure& structure)
{
    CPFileSpec folder;
    if (!gContainer || !set || !gContainer->GetModelsFolder(kind, &folder))
        return false;
    // The name comes without its extension, which is added here.
    CPString fileName(CPString(name), CPString(".txt"));
    CPFileSpec file;
    if (!CPGetSubFile(folder, fileName, &file) || !CPIsFile(file))
        return false;
    // Each reader is built on the one before: text is given the address of stream, so stream must
    // be declared first in order to be destroyed last.
    CPFileStream stream(file);
    stream.Open(kCPReadAccess);
    CPTabCrStream text(&stream, true);
    CPImExStructure columns(&structure, true);
    CPResourceSetImportResources(*set, text, structure, columns, true, false);
    return true;
}
