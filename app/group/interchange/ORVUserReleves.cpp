/*
 * Files downloaded bank statements in folders beside a member account and finds them again, keeps
 * one remembered balance per account in a small text file, and lets the user choose which account
 * or card a download goes to. Paths are worked out afresh from the account file at each call,
 * through one folder lookup that either makes the missing folders or fails. Incoming files get a
 * prefix and the first free number. Listings find them again by that same prefix and sort them by
 * creation day, then by number. The choosers share one row builder, whose entries turn a chosen
 * row back into an account or card.
 */
#include "app/group/interchange/ORVUserReleves.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVDialogPositions.h"
#include "app/group/document/ORVReleveInternetCompte.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"

namespace {

constexpr const char* kFolderSuffix = " (Relev\u00E9s)";
constexpr const char* kInternetFolder = "Relev\u00E9s Internet";
constexpr const char* kPDFFolder = "Relev\u00E9s PDF";
constexpr const char* kComptePrefix = "Relev\u00E9 principal ";
constexpr const char* kCartePrefix = "Relev\u00E9 carte ";
constexpr const char* kSoldeFile = "Solde.txt";
constexpr std::size_t kFolderNameLength = 31;
// Covers the prefix and the card name together, but not the number and extension added later:
// "Relevé carte " takes 13 characters, which leaves 12 for the card name.
constexpr std::size_t kCarteNameLength = 25;
constexpr std::size_t kLongestExtension = 8;
// Far more statements than a folder ever waits with: the search for a free
// number ends there.
constexpr long kLastNumber = 100000;

// The count of characters of a UTF-8 text.
std::size_t CharacterCount(const std::string& text)
{
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so counting the others counts code
    // points. " (Relevés)" gives 10 although its "é" takes two bytes.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text's first `count` characters, never a part of one.
std::string FirstCharacters(const std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut falls just before the first byte of character count + 1, so the continuation
            // bytes of the last kept character stay with it. With count 1, "éa" gives the whole
            // two-byte "é".
            if (seen == count)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

// ".ext" of a downloaded name: from its last dot, letters and digits only
// and at most 8 of them, else nothing.
std::string DownloadExtension(const std::string& name)
{
    // Only the last dot counts: "releve.tar.gz" gives ".gz", while "releve." and "releve.a b" give
    // nothing, the first for an empty extension and the second for its space.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    const std::string extension = name.substr(dot + 1);
    if (extension.empty() || extension.size() > kLongestExtension ||
        !std::all_of(extension.begin(), extension.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
        return {};
    return "." + extension;
}

// A card name that stays a name: no "/", no NUL, no leading dot.
std::string SafeCarteName(const unsigned char* cardName)
{
    std::string name = CPPStringToUtf8(cardName);
    // Slashes go before the leading dots are looked for, so a dot that stood behind a slash is
    // caught too: "/.Visa" becomes ".Visa", then "Visa".
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; }), name.end());
    // A name made of dots alone has no first other character, and is then erased whole. The empty
    // result is what CartePrefix tests.
    name.erase(0, name.find_first_not_of('.') == std::string::npos ? name.size() : name.find_first_not_of('.'));
    return name;
}

std::string CartePrefix(const unsigned char* cardName)
{
    const std::string name = SafeCarteName(cardName);
    // An empty prefix means "no card": GetReleveCarteFileSpec and List both test for it. Going on
    // with the bare "Relevé carte " would match the files of every card.
    if (name.empty())
        return {};
    return kCartePrefix + FirstCharacters(name, kCarteNameLength - CharacterCount(kCartePrefix));
}

bool Exists(const CPFileSpec& item)
{
    return CPIsFile(item) || CPIsFolder(item);
}

// Names compared with their digit runs as numbers: "… 2" before "… 10".
int CompareNumbered(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < a.size() && j < b.size()) {
        // Digit runs are compared only when both names stand at a digit. A digit facing another
        // character falls through to the plain byte comparison below.
        if (digit(a[i]) && digit(b[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < a.size() && digit(a[endA]))
                ++endA;
            while (endB < b.size() && digit(b[endB]))
                ++endB;
            // The runs stay text and are never converted, so a run of any length compares without
            // overflow.
            std::string runA = a.substr(i, endA - i);
            std::string runB = b.substr(j, endB - j);
            // Leading zeros are dropped so that length can stand for size. For a run of zeros
            // alone find_first_not_of gives npos, which min brings down to the run's size: "000"
            // becomes empty, below every other number.
            runA.erase(0, std::min(runA.find_first_not_of('0'), runA.size()));
            runB.erase(0, std::min(runB.find_first_not_of('0'), runB.size()));
            // Without leading zeros the longer run is the larger number: "2" has one digit and
            // "10" has two, so 2 comes first. Runs of equal length are ordered by their digits.
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            if (const int order = runA.compare(runB); order != 0)
                return order < 0 ? -1 : 1;
            // Equal numbers are stepped over whole, each name by its own run length, since "02"
            // and "2" are equal but end at different places.
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    // One name has run out with all before it equal: the shorter one comes first, and 0 is left
    // for names that end together.
    if (i < a.size())
        return 1;
    return j < b.size() ? -1 : 0;
}

std::string FileName(const CPFileSpec& file)
{
    return file.GetPath().filename().string();
}

// What the rows of a chooser stand for. `start` is the row of the account the caller asked for, or
// -1 when the group gave no such file.
struct ChooserRows {
    std::vector<ORVReleveInternetCompte> entries;
    std::int64_t start = -1;
};

// Entries and rows go together: row r is entry r.
ChooserRows FillRows(ORVUserDocumentInterface& group, const CPFileSpec& compteFile, bool withCards,
                     CPDialogTextListItem& list)
{
    ChooserRows rows;
    unsigned char text[256];
    const short count = group.GetNbOfComptes();
    for (short n = 1; n <= count; ++n) {
        CPFileSpec file;
        // A member whose file is not found gets no row, so a row number cannot be worked out from
        // n. Only the index in `entries` is reliable.
        if (!group.GetNthCompte(n, &file, false))
            continue;
        ORVReleveInternetCompte entry;
        entry.file = file;
        // Taken before the push, the size is the index this account's row is about to get. If the
        // first account has two card rows, it is row 0, its cards are 1 and 2, and the next
        // account is row 3.
        if (rows.start < 0 && CPEqualFileSpec(file, compteFile))
            rows.start = static_cast<std::int64_t>(rows.entries.size());
        rows.entries.push_back(entry);
        list.AddStringRow(CPUtf8ToPString(FileName(file), text), false);
        ORVCompteDocumentInterface* open = nullptr;
        // Card rows need the payment modes held in the account's store, so an account that is not
        // open keeps its single row.
        if (!withCards || !group.GetNthCompte(n, &open, false) || !open)
            continue;
        auto* compte = ORVCompteOf(open);
        if (!compte)
            continue;
        CPResourceSet& modes = ORVCompteStoreOf(*compte).GetModes();
        const short modeCount = modes.GetResourcesCount();
        for (short m = 1; m <= modeCount; ++m) {
            const short id = modes.GetNthResource(m, true);
            Mode mode;
            modes.GetResource(id, &mode, sizeof(mode));
            // Only a payment mode with a statement of its own gets a row. Its entry repeats the
            // account's file and differs by the flag and the name.
            if (!mode.releveSepare)
                continue;
            unsigned char modeName[256] = {0};
            modes.GetResourceName(id, modeName);
            ORVReleveInternetCompte card;
            card.file = file;
            card.flag = true;
            card.name = CPString(modeName);
            rows.entries.push_back(card);
            list.AddStringRow(CPUtf8ToPString(FileName(file) + " (" + CPPStringToUtf8(modeName) + ")", text), false);
        }
    }
    return rows;
}

// One row chosen, the given account's first; false when cancelled.
bool ChooseOne(ORVUserDocumentInterface& group, const CPFileSpec& compteFile, bool withCards, const char* title,
               ORVReleveInternetCompte* target)
{
    unsigned char text[256];
    CPChooseItemListDialog chooser(CPUtf8ToPString(title, text), nullptr, false);
    const ChooserRows rows = FillRows(group, compteFile, withCards, *chooser.GetTextList());
    // Without a row for the given account the first row is proposed. If the list is empty, the
    // bounds check below refuses row 0, so no entry is read from an empty vector.
    std::int64_t row = rows.start < 0 ? 0 : rows.start;
    if (!chooser.ChooseOneRow(&row, nullptr, nullptr, &gEnumerationDialogPos) || row < 0 ||
        static_cast<std::size_t>(row) >= rows.entries.size())
        return false;
    *target = rows.entries[static_cast<std::size_t>(row)];
    return true;
}

}  // namespace

std::string ORVUserReleves::FolderName(const CPFileSpec& compteFile)
{
    // The name keeps its extension and the suffix takes 10 of the 31 characters, so 21 remain:
    // "Compte courant commun.cpt" gives "Compte courant commun (Relevés)".
    const std::string name = FileName(compteFile);
    const std::size_t room = kFolderNameLength - CharacterCount(kFolderSuffix);
    return FirstCharacters(name, room) + kFolderSuffix;
}

// Checks, or makes, the outer folder before the inner one, which needs its parent in place.
// Without `create` nothing is written to disk and a missing level gives false. `folder` is set
// only on success, but an outer folder already made stays if the inner one then fails.
bool ORVUserReleves::GetSubFolder(const CPFileSpec& compteFile, const char* name, CPFileSpec* folder, bool create) const
{
    CPFileSpec parent;
    if (compteFile.IsEmpty() || !compteFile.GetPath().has_parent_path() || !CPGetDirectory(compteFile, &parent))
        return false;
    const CPFileSpec statements(parent.GetPath() / FolderName(compteFile));
    if (!CPIsFolder(statements) && (!create || !CPMakeDirectory(statements)))
        return false;
    const CPFileSpec inside(statements.GetPath() / name);
    if (!CPIsFolder(inside) && (!create || !CPMakeDirectory(inside)))
        return false;
    *folder = inside;
    return true;
}

bool ORVUserReleves::GetRelevesInternetFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) const
{
    return GetSubFolder(compteFile, kInternetFolder, folder, create);
}

bool ORVUserReleves::GetRelevePDFFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) const
{
    return GetSubFolder(compteFile, kPDFFolder, folder, create);
}

bool ORVUserReleves::FreeName(const CPFileSpec& folder, const std::string& prefix, unsigned char* name,
                              CPFileSpec* file) const
{
    // `name` is both input and output, so its extension must be read before the chosen name
    // overwrites it.
    const std::string extension = DownloadExtension(CPPStringToUtf8(name));
    for (long n = 1; n <= kLastNumber; ++n) {
        const std::string candidate = prefix + std::to_string(n) + extension;
        const CPFileSpec spec(folder.GetPath() / candidate);
        // The extension is part of the test, so "1.qif" does not keep "1.ofx" from being free.
        // Numbering starts from 1 each time, so the number of a deleted statement is used again.
        if (Exists(spec))
            continue;
        CPUtf8ToPString(candidate, name);
        *file = spec;
        return true;
    }
    return false;
}

bool ORVUserReleves::GetReleveInternetFileSpec(const CPFileSpec& compteFile, unsigned char* name,
                                               CPFileSpec* file) const
{
    CPFileSpec folder;
    return GetRelevesInternetFolder(compteFile, &folder, true) && FreeName(folder, kComptePrefix, name, file);
}

bool ORVUserReleves::GetReleveCarteFileSpec(const CPFileSpec& compteFile, const unsigned char* cardName,
                                            unsigned char* name, CPFileSpec* file) const
{
    const std::string prefix = CartePrefix(cardName);
    CPFileSpec folder;
    // The prefix is tested first, so an empty card name ends here before any folder is looked up.
    return !prefix.empty() && GetRelevesInternetFolder(compteFile, &folder, false) &&
           FreeName(folder, prefix, name, file);
}

void ORVUserReleves::List(const CPFileSpec& compteFile, const std::string& prefix, std::vector<CPFileSpec>& files) const
{
    files.clear();
    CPFileSpec folder;
    if (prefix.empty() || !GetRelevesInternetFolder(compteFile, &folder, false))
        return;
    CPFileSpecArray items;
    if (!CPGetDirectoryItems(folder, &items, false, false))
        return;
    unsigned char wanted[256];
    CPUtf8ToPString(prefix, wanted);
    for (const CPFileSpec& item : items) {
        unsigned char name[256];
        CPUtf8ToPString(FileName(item), name);
        // A name shorter than the prefix cannot start with it. This must be ruled out first,
        // because the next step would otherwise lengthen the string over bytes that are not part
        // of it.
        if (name[0] < wanted[0])
            continue;
        // The first byte of a Pascal string is its length, so writing the prefix's length there
        // cuts the name to its beginning. The item itself is untouched and goes into the list
        // whole.
        name[0] = wanted[0];
        if (CPStrEqual(name, wanted, false))
            files.push_back(item);
    }
    // Stable, so files that compare equal keep the order the directory gave them.
    std::stable_sort(files.begin(), files.end(),
                     [this](const CPFileSpec& a, const CPFileSpec& b) { return CompareRelevesFiles(a, b) < 0; });
}

void ORVUserReleves::GetRelevesInternetFiles(const CPFileSpec& compteFile, std::vector<CPFileSpec>& files) const
{
    List(compteFile, kComptePrefix, files);
}

void ORVUserReleves::GetReleveCarteFiles(const CPFileSpec& compteFile, const unsigned char* cardName,
                                         std::vector<CPFileSpec>& files) const
{
    List(compteFile, CartePrefix(cardName), files);
}

void ORVUserReleves::DeleteRelevesInternetFiles(const std::vector<CPFileSpec>& files)
{
    for (const CPFileSpec& file : files)
        CPDeleteFile(file);
}

std::int64_t ORVUserReleves::CompareRelevesFiles(const CPFileSpec& a, const CPFileSpec& b) const
{
    // An ORVUserReleves built without a date function has an empty mCreationDate and asks the file
    // system.
    const CPDate dateA = mCreationDate ? mCreationDate(a) : CPGetFileCreationDate(a);
    const CPDate dateB = mCreationDate ? mCreationDate(b) : CPGetFileCreationDate(b);
    if (const std::int64_t byDay = CPCompareDates(dateA, dateB, false); byDay != 0)
        return byDay;
    return CompareNumbered(FileName(a), FileName(b));
}

bool ORVUserReleves::SetReleveInternetSolde(const CPFileSpec& compteFile, CPDate date, double balance, long decimals,
                                            bool thousands) const
{
    CPFileSpec folder;
    if (!GetRelevesInternetFolder(compteFile, &folder, true))
        return false;
    unsigned char dateText[256];
    unsigned char amountText[256];
    CPDateToStr(date, dateText);
    MacNumToStr(balance, amountText, decimals, thousands);
    // Written beside the old file and put in its place once complete.
    CPFileStream stream(CPFileSpec(folder.GetPath() / kSoldeFile));
    stream.Create('ttxt', 'TEXT', true, false);
    stream.Open(kCPWriteAccess);
    CPTabCrStream records(&stream, true);
    // The date comes first and the balance second, the order in which GetReleveInternetSolde reads
    // them.
    records.WriteField(dateText, true);
    records.WriteField(amountText, true);
    stream.Close();
    return true;
}

bool ORVUserReleves::GetReleveInternetSolde(const CPFileSpec& compteFile, CPDate* date, double* balance,
                                            bool deleteAfter) const
{
    CPFileSpec folder;
    if (!GetRelevesInternetFolder(compteFile, &folder, false))
        return false;
    const CPFileSpec file(folder.GetPath() / kSoldeFile);
    if (!CPIsFile(file))
        return false;
    // Read into locals, so that `date` and `balance` keep the caller's values whenever false is
    // returned.
    CPDate read = 0;
    double amount = 0;
    try {
        CPFileStream stream(file);
        stream.Open(kCPReadAccess);
        CPTabCrStream records(&stream, true);
        unsigned char dateText[256] = {0};
        unsigned char amountText[256] = {0};
        bool end = false;
        // ReadField answers true once the stream has ended: the date must
        // have its balance after it.
        if (records.ReadField(dateText, &end))
            return false;
        // The answer is not tested here: the balance is the last field, so the stream may rightly
        // end with it. A missing one shows as an empty text below.
        records.ReadField(amountText, &end);
        // Empty fields would read as no date and as 0.
        if (dateText[0] == 0 || amountText[0] == 0 || !CPStrToDate(dateText, &read, false) ||
            !MacStrToNum(amountText, &amount))
            return false;
        // Only a date the balance's writer writes back as the same day: its
        // short style keeps two digits of the year, so "05/03/1932" would
        // come back as 2032, and a year it cannot write at all is no date
        // of this file.
        unsigned char written[256];
        CPDate again = 0;
        if (!CPStrToDate(CPDateToStr(read, written), &again, false) || !CPAreSameDates(read, again, false))
            return false;
        stream.Close();
    } catch (...) {
        // A damaged file is no balance; it stays for the user to see.
        return false;
    }
    // Reached only after every check has passed and the stream has gone out of scope, so a file
    // that did not read is never deleted.
    if (deleteAfter)
        CPDeleteFile(file);
    *date = read;
    *balance = amount;
    return true;
}

bool ORVUserReleves::GetRelevePDFFileSpec(const CPFileSpec& compteFile, const unsigned char* number,
                                          CPFileSpec* file) const
{
    std::string name = CPPStringToUtf8(number);
    // A "/" would split the number into folders, and one at the start would make an absolute path,
    // for which the path's "/" operator drops the folder before it. "12/2024" becomes
    // "12:2024.pdf".
    std::replace(name.begin(), name.end(), '/', ':');
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    CPFileSpec folder;
    if (!GetRelevePDFFolder(compteFile, &folder, true))
        return false;
    *file = CPFileSpec(folder.GetPath() / (name + ".pdf"));
    return true;
}

bool ORVUserReleves::ChooseReleveInternetCompte(ORVUserDocumentInterface& group, const CPFileSpec& compteFile,
                                                bool withCards, ORVReleveInternetCompte* target)
{
    return ChooseOne(group, compteFile, withCards, "Indiquez le compte", target);
}

bool ORVUserReleves::ChooseReleveInternetComptes(ORVUserDocumentInterface& group, const CPFileSpec& compteFile,
                                                 bool withCards, std::vector<ORVReleveInternetCompte>& targets)
{
    unsigned char title[256];
    CPChooseItemListDialog chooser(CPUtf8ToPString("Indiquez le(s) compte(s)", title), nullptr, false);
    CPDialogTextListItem& list = *chooser.GetTextList();
    const ChooserRows rows = FillRows(group, compteFile, withCards, list);
    list.SetSelectionMode(0);
    // Any selection left in the list is dropped, so that the dialog opens with the given account's
    // row alone selected, or with none when it has no row.
    list.ClearSelection();
    if (rows.start >= 0)
        list.SelectRow(rows.start, true);
    if (!chooser.ChooseItems(0, nullptr, nullptr, &gEnumerationDialogPos))
        return false;
    // Emptied only once the dialog is accepted, so cancelling leaves the caller's targets as they
    // were.
    targets.clear();
    std::int64_t row = 0;
    // `row` carries the position from one call to the next, so the loop must not change it.
    // Targets come out in the order the list gives its selected rows.
    for (bool more = list.GetFirstSelectedRow(&row); more; more = list.GetNextSelectedRow(&row))
        if (row >= 0 && static_cast<std::size_t>(row) < rows.entries.size())
            targets.push_back(rows.entries[static_cast<std::size_t>(row)]);
    return true;
}

bool ORVUserReleves::ChooseRelevePDFCompte(ORVUserDocumentInterface& group, const CPFileSpec& compteFile,
                                           CPFileSpec* target)
{
    ORVReleveInternetCompte chosen;
    // Asked without cards, so every row is an account and its file alone is enough of an answer.
    if (!ChooseOne(group, compteFile, false, "Indiquez le compte pour ce relev\u00E9 PDF", &chosen))
        return false;
    *target = chosen.file;
    return true;
}

std::int64_t CompareRelevesFilesProc(const CPFileSpec* a, const CPFileSpec* b, unsigned, void* context)
{
    // Built once, at the first call, with no date function of its own, so a null `context`
    // compares by the file system's dates.
    static const ORVUserReleves fileSystem;
    const ORVUserReleves& releves = context ? *static_cast<const ORVUserReleves*>(context) : fileSystem;
    return releves.CompareRelevesFiles(*a, *b);
}
