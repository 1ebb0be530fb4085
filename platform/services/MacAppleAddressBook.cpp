/*
 * Serves a folder of vCard files as an address book. Opening reads the files into records in
 * memory, and a caller names a contact by its ref, a position in the record table counted from 1,
 * which stays put because removal only flags the record. Entry and address objects work on copies;
 * flushing one moves its values into the record and, for a contact in the book, marks the file
 * changed and saves. A file is rewritten whole from its records, or deleted when none is left.
 * Text is held as UTF-8 and crosses the interface as Pascal strings. Entries and selections refer
 * to the book, so it must outlive them.
 */
#include "platform/services/MacAppleAddressBook.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/FileSystem.h"
#include "system/UnicodeText.h"
#include "system/Uuid.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Larger files are no address cards (a card with a photo is well below).
constexpr std::uintmax_t kLargestContactFile = 4 * 1024 * 1024;

// The label texts shown for the system labels.
constexpr const char* kWorkAddressText = "Travail";
constexpr const char* kHomeAddressText = "Domicile";
constexpr const char* kMailText = "Email";

// Ties a phone type to the vCard types written for it and the label shown for it, so that reading
// and writing a number agree.
struct PhoneLabel {
    CPAddressBookCode type;
    std::vector<std::string> types;
    const char* text;
};

// In the order text-to-type conversions try them.
const std::vector<PhoneLabel>& PhoneLabels()
{
    static const std::vector<PhoneLabel> labels = {
        {kABWork, {"work", "voice"}, "Tel travail"},
        {kABHome, {"home", "voice"}, "Tel"},
        {kABMobile, {"cell"}, "Portable"},
        {kABHomeFax, {"home", "fax"}, "Fax"},
        {kABWorkFax, {"work", "fax"}, "Fax travail"},
    };
    return labels;
}

const PhoneLabel* PhoneLabelOfType(CPAddressBookCode type)
{
    for (const auto& label : PhoneLabels()) {
        if (label.type == type)
            return &label;
    }
    return nullptr;
}

// Gives 0 when no system type fits. An own label wins over the types, so a labelled number gives 0
// even when it also has the type "work".
CPAddressBookCode PhoneTypeOf(const VCardItem& item)
{
    if (!item.label.empty())
        return 0;
    // Fax is tested first because a work fax carries both "work" and "fax" and would otherwise
    // pass for a work phone. A fax that is neither work nor home gives 0.
    if (item.HasType("fax"))
        return item.HasType("work") ? kABWorkFax : item.HasType("home") ? kABHomeFax : 0;
    if (item.HasType("cell"))
        return kABMobile;
    if (item.HasType("work"))
        return kABWork;
    if (item.HasType("home"))
        return kABHome;
    return 0;
}

CPAddressBookCode MailTypeOf(const VCardItem& item)
{
    if (!item.label.empty())
        return 0;
    if (item.HasType("work"))
        return kABWork;
    if (item.HasType("home"))
        return kABHome;
    return 0;
}

// The types of an item no system label covers, as its label text.
std::string OwnLabelText(const VCardItem& item)
{
    if (!item.label.empty())
        return item.label;
    std::string text;
    for (const auto& type : item.types) {
        // These types say nothing a user would take for a label: {"voice", "pager"} gives "pager".
        // An item with no other type gives an empty text.
        if (type == "voice" || type == "pref" || type == "internet")
            continue;
        if (!text.empty())
            text += ' ';
        text += type;
    }
    return text;
}

std::string Utf8Of(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// A null `out` means the caller does not want this value. Otherwise the buffer has to hold a full
// Pascal string, 256 bytes.
void PutText(std::string_view utf8, unsigned char* out)
{
    if (out)
        CPUtf8ToPString(utf8, out);
}

// Counts the bytes that do not continue a UTF-8 sequence, those not of the form 10xxxxxx. "é" is
// C3 A9: the first byte counts, the second does not, which makes one character.
std::size_t CharacterCount(std::string_view utf8)
{
    return std::size_t(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path, std::string* error)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        *error = "taille illisible";
        return std::nullopt;
    }
    // The size is checked before anything is read, so that a huge file is not loaded just to be
    // refused. A file of exactly 4194304 bytes still passes.
    if (size > kLargestContactFile) {
        *error = "fichier trop grand (" + std::to_string(size) + " octets)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened leaves the stream failed without the end-of-file flag, which
    // tells it from an empty file.
    if (!in && !in.eof()) {
        *error = "lecture impossible";
        return std::nullopt;
    }
    return content;
}

// The three lines of a street: before the first line feed, between the
// first and the second, and the rest.
struct StreetLines {
    std::string first, second, rest;
};

// "A\nB\nC\nD" gives first "A", second "B" and rest "C\nD". A street without a line feed is all in
// `first`.
StreetLines SplitStreet(const std::string& street)
{
    StreetLines lines;
    const auto firstBreak = street.find('\n');
    lines.first = street.substr(0, firstBreak);
    if (firstBreak == std::string::npos)
        return lines;
    const auto secondBreak = street.find('\n', firstBreak + 1);
    lines.second = street.substr(firstBreak + 1,
                                 secondBreak == std::string::npos ? std::string::npos : secondBreak - firstBreak - 1);
    if (secondBreak != std::string::npos)
        lines.rest = street.substr(secondBreak + 1);
    return lines;
}

// The part of an address that holds a property. The street lines are not here because the three of
// them share one part and need splitting.
std::optional<int> AddressPartOf(CPAddressBookCode property)
{
    switch (property) {
        case kABCity: return kVCardLocality;
        case kABZip: return kVCardPostalCode;
        case kABState: return kVCardRegion;
        case kABCountry: return kVCardCountry;
        default: return std::nullopt;
    }
}

// The properties an entry gives back.
bool IsReadableEntryProperty(CPAddressBookCode property)
{
    return property == kABWebAddress || property == kABFirstName || property == kABLastName ||
           property == kABCompanyName;
}

// The properties an entry takes: the readable ones and the SIREN, which is
// only ever set.
bool IsWritableEntryProperty(CPAddressBookCode property)
{
    return IsReadableEntryProperty(property) || property == kABSIREN;
}

// The default case is the SIREN, so any property not listed would land there: callers must have
// checked the property first. The reference is into the contact, and Flush assigns through it.
std::string& EntryField(VCardContact& contact, CPAddressBookCode property)
{
    switch (property) {
        case kABFirstName: return contact.name[kVCardGivenName];
        case kABLastName: return contact.name[kVCardFamilyName];
        case kABCompanyName: return contact.organization;
        case kABWebAddress: return contact.url;
        default: return contact.siren;
    }
}

}  // namespace

// Works on bytes: "a:b" gives "a_b.vcf", and an accented letter of two bytes gives two
// underscores. Different ids can end in the same name; AddToBook keeps them apart.
std::string ContactFileName(std::string_view uid)
{
    constexpr std::size_t kLongest = 64;
    std::string name;
    for (char c : uid) {
        if (name.size() == kLongest)
            break;
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (name.empty())
        name = "contact";
    return name + ".vcf";
}

// ---------------------------------------------------------------------------
// The book

struct MacAppleAddressBook::Record {
    CPAddressBookRef ref = 0;
    VCardContact contact;
    // Has a meaning only while inBook is true. A record made by AddEntry has no file before its
    // entry is flushed.
    std::size_t file = 0;  // index in mFiles, once in the book
    bool inBook = false;
    // The record stays in the table after removal, since erasing it would shift the refs of those
    // behind it.
    bool removed = false;
};

struct MacAppleAddressBook::ContactFile {
    std::filesystem::path path;
    std::vector<CPAddressBookRef> refs;  // in the order of the file
    // Set when a contact of the file was changed or removed; Save rewrites just the files that
    // have it.
    bool changed = false;
    // Tells WriteFile whether there is something to delete once no contact is left.
    bool onDisk = false;
};

MacAppleAddressBook::MacAppleAddressBook() = default;

MacAppleAddressBook::MacAppleAddressBook(std::filesystem::path folder) : mFixedFolder(std::move(folder)) {}

MacAppleAddressBook::~MacAppleAddressBook() = default;

CPAddressBookType MacAppleAddressBook::GetType()
{
    return kCPMacAddressBookType;
}

CPAddressBookCode MacAppleAddressBook::GetKind()
{
    return kABPersonOrCompany;
}

bool MacAppleAddressBook::IsAvailable()
{
    return true;
}

// The log line goes through a 256-byte Pascal string; the list of warnings keeps the text in full.
void MacAppleAddressBook::Warn(std::string text)
{
    unsigned char line[256];
    CPUtf8ToPString("Carnet d'adresses : " + text, line);
    CPLog(line);
    mWarnings.push_back(std::move(text));
}

// The folder given at construction comes first, then the preference, then "Contacts" in the
// application's data folder. Only that last one is created when absent; a chosen folder that does
// not exist is an error.
bool MacAppleAddressBook::ResolveFolder()
{
    std::error_code ec;
    if (mFixedFolder) {
        mFolder = *mFixedFolder;
    } else {
        unsigned char key[256];
        CPUtf8ToPString(kContactsFolderKey, key);
        CPPreferences preferences(key);
        if (preferences.HasPreference(key)) {
            preferences.ReadPathPreference(key, &mFolder);
        } else {
            CPFileSpec data;
            if (!CPGetApplicationDataFolder(&data, true)) {
                Warn("le dossier des données de l'application est introuvable");
                return false;
            }
            mFolder = data.GetPath() / "Contacts";
            std::filesystem::create_directories(mFolder, ec);
        }
    }
    // Also catches a failed creation above, whose error code is not looked at there.
    if (mFolder.empty() || !std::filesystem::is_directory(mFolder, ec)) {
        Warn("le dossier des contacts « " + mFolder.string() + " » n'existe pas");
        return false;
    }
    return true;
}

void MacAppleAddressBook::ReadFolder()
{
    auto items = ListFolder(mFolder);
    if (!items) {
        Warn("le dossier des contacts « " + mFolder.string() + " » est illisible");
        return;
    }
    std::vector<std::filesystem::path> paths;
    for (const auto& item : *items) {
        std::string extension = item.path.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (!item.isFolder && (extension == ".vcf" || extension == ".vcard"))
            paths.push_back(item.path);
    }
    // Refs are given in reading order and the first holder of an id keeps it, so sorting makes
    // both the same at each opening of an unchanged folder.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        mFileNames.emplace(path.filename().string(), mFiles.size());
        std::string error;
        std::vector<VCardContact> contacts;
        const auto content = ReadSmallFile(path, &error);
        if (!content || !ReadVCards(*content, &contacts, &error)) {
            // Its name stays taken, so that no new contact replaces it.
            Warn(path.filename().string() + " ignoré : " + error);
            // The file is listed without refs. No record carries its index, so nothing marks it
            // changed, and Save neither rewrites nor deletes a file that could not be understood.
            mFiles.push_back(ContactFile{path, {}, false, true});
            continue;
        }
        ContactFile file{path, {}, false, true};
        // In "team.vcf", a first card without an id becomes "team" and a second one "team#2".
        for (std::size_t i = 0; i < contacts.size(); ++i) {
            auto& record = NewRecord();
            record.contact = std::move(contacts[i]);
            record.inBook = true;
            // The file is appended after this loop, so the present size is the index it will get.
            record.file = mFiles.size();
            // A card without an id gets one from its place, the same at
            // each opening.
            if (record.contact.uid.empty())
                record.contact.uid = path.stem().string() + (i ? "#" + std::to_string(i + 1) : std::string());
            // emplace keeps the first holder of an id. The later contact is still listed and
            // written back, but a lookup by id finds the earlier one.
            if (!mByUid.emplace(record.contact.uid, record.ref).second)
                Warn(path.filename().string() + " : l'identifiant « " + record.contact.uid + " » est déjà pris");
            file.refs.push_back(record.ref);
        }
        mFiles.push_back(std::move(file));
    }
}

// Both arguments are unused. Starts afresh by closing first, which drops changes not yet saved. A
// folder that exists but cannot be listed gives a warning and an empty open book.
bool MacAppleAddressBook::Open(const unsigned char*, const unsigned char*)
{
    Close();
    mWarnings.clear();
    if (!ResolveFolder())
        return false;
    ReadFolder();
    mOpen = true;
    return true;
}

// Refs start again at 1 after the next opening, so a ref, entry or selection from before must not
// be used any more: it could name another contact. The warnings stay until Open clears them.
void MacAppleAddressBook::Close()
{
    mOpen = false;
    mRecords.clear();
    mFiles.clear();
    mByUid.clear();
    mFileNames.clear();
    mListed.clear();
    mListedValid = false;
}

// Null for 0, for a ref out of range and for a removed contact. A pointer got from here should not
// be kept across Close.
MacAppleAddressBook::Record* MacAppleAddressBook::RecordOf(CPAddressBookRef ref)
{
    if (ref < 1 || std::size_t(ref) > mRecords.size())
        return nullptr;
    Record* record = mRecords[std::size_t(ref) - 1].get();
    return record->removed ? nullptr : record;
}

MacAppleAddressBook::Record& MacAppleAddressBook::NewRecord()
{
    auto record = std::make_unique<Record>();
    record->ref = CPAddressBookRef(mRecords.size() + 1);
    // The table holds pointers, so a Record reference stays good while the table grows.
    mRecords.push_back(std::move(record));
    return *mRecords.back();
}

void MacAppleAddressBook::AddToBook(Record& record)
{
    // Gives a new contact a file of its own. The name must be free both among the files read and
    // on disk, where something may have been put since the opening.
    const std::string base = ContactFileName(record.contact.uid);
    std::string name = base;
    std::error_code ec;
    // Cuts the four characters of ".vcf" before adding the number: when "ann.vcf" is taken,
    // "ann-2.vcf" is tried, then "ann-3.vcf".
    for (int suffix = 2; mFileNames.count(name) || std::filesystem::exists(mFolder / name, ec); ++suffix)
        name = base.substr(0, base.size() - 4) + "-" + std::to_string(suffix) + ".vcf";
    mFileNames.emplace(name, mFiles.size());
    record.file = mFiles.size();
    record.inBook = true;
    // Created as changed and not on disk; the file itself appears at the next Save.
    mFiles.push_back(ContactFile{mFolder / name, {record.ref}, true, false});
    mByUid.emplace(record.contact.uid, record.ref);
    mListedValid = false;
}

// Does nothing for a record outside the book, whose file index means nothing yet.
void MacAppleAddressBook::MarkChanged(const Record& record)
{
    if (record.inBook)
        mFiles[record.file].changed = true;
}

bool MacAppleAddressBook::WriteFile(std::size_t index)
{
    ContactFile& file = mFiles[index];
    std::string text;
    // RecordOf gives null for removed contacts, which is how they drop out of the file. The others
    // keep their order.
    for (CPAddressBookRef ref : file.refs) {
        if (const Record* record = RecordOf(ref))
            text += WriteVCard(record->contact);
    }
    int result = 0;
    if (!text.empty())
        result = WriteFileAtomically(file.path, text.data(), text.size());
    else if (file.onDisk)
        result = DeleteItem(file.path);
    // When the last contact has gone, a file that somebody has already deleted counts as done.
    if (result != 0 && result != kFileNotFoundError) {
        Warn(file.path.filename().string() + " n'a pu être écrit (erreur " + std::to_string(result) + ")");
        return false;
    }
    // Reached on success only. After a failure `changed` stays set, so the next Save tries the
    // file again.
    file.onDisk = !text.empty();
    file.changed = false;
    return true;
}

bool MacAppleAddressBook::Save()
{
    if (!mOpen)
        return false;
    bool ok = true;
    for (std::size_t i = 0; i < mFiles.size(); ++i) {
        // One failure does not stop the loop: the other changed files are still written, and the
        // result is false if one of them failed.
        if (mFiles[i].changed && !WriteFile(i))
            ok = false;
    }
    return ok;
}

// The list is built when first needed and kept until AddToBook, RemoveEntry or Close drops it. The
// reference shows later changes, so a caller that needs a fixed list has to copy it.
const std::vector<CPAddressBookRef>& MacAppleAddressBook::Listed()
{
    if (!mListedValid) {
        mListed.clear();
        for (const auto& record : mRecords) {
            if (record->inBook && !record->removed)
                mListed.push_back(record->ref);
        }
        mListedValid = true;
    }
    return mListed;
}

long MacAppleAddressBook::GetNbOfEntries(CPAddressBookCode)
{
    return long(Listed().size());
}

bool MacAppleAddressBook::GetNthEntry(CPAddressBookCode, long position, CPAddressBookRef* ref,
                                      std::unique_ptr<CPAddressBookEntry>* entry)
{
    const auto& listed = Listed();
    if (position < 1 || std::size_t(position) > listed.size())
        return false;
    const CPAddressBookRef found = listed[std::size_t(position) - 1];
    if (ref)
        *ref = found;
    // Listed contacts are in the book, so the entry is never a new one here.
    if (entry)
        *entry = std::make_unique<MacAppleAddressBookEntry>(*this, found, false);
    return true;
}

bool MacAppleAddressBook::GetEntryRef(const unsigned char* id, CPAddressBookRef* ref)
{
    if (!id || !ref)
        return false;
    // An unknown id is no failure: the result is true with a ref of 0. False means a null
    // argument.
    const auto found = mByUid.find(Utf8Of(id));
    *ref = found == mByUid.end() ? 0 : found->second;
    return true;
}

// Without the preference, or when its id matches no contact, the result is still true and the ref
// 0; callers have to test the ref.
bool MacAppleAddressBook::GetMeRef(CPAddressBookRef* ref)
{
    if (!ref)
        return false;
    *ref = 0;
    unsigned char key[256], id[256];
    CPUtf8ToPString(kContactsMeCardKey, key);
    CPPreferences preferences(key);
    if (preferences.HasPreference(key) &&
        preferences.ReadPreference(key, reinterpret_cast<const unsigned char*>(""), id))
        GetEntryRef(id, ref);
    return true;
}

// A record outside the book gives an entry marked new, whose Flush will add it to the book.
bool MacAppleAddressBook::GetEntry(CPAddressBookRef ref, std::unique_ptr<CPAddressBookEntry>* entry)
{
    const Record* record = RecordOf(ref);
    if (!record || !entry)
        return false;
    *entry = std::make_unique<MacAppleAddressBookEntry>(*this, ref, !record->inBook);
    return true;
}

bool MacAppleAddressBook::AddEntry(CPAddressBookCode, std::unique_ptr<CPAddressBookEntry>* entry)
{
    if (!mOpen || !entry)
        return false;
    // The record gets its ref and id at once but is neither listed, counted nor written before the
    // entry's Flush puts it into the book.
    Record& record = NewRecord();
    record.contact.uid = NewUuidString();
    *entry = std::make_unique<MacAppleAddressBookEntry>(*this, record.ref, true);
    return true;
}

bool MacAppleAddressBook::RemoveEntry(CPAddressBookRef ref)
{
    Record* record = RecordOf(ref);
    if (!record)
        return false;
    // The disk is not touched here: the contact leaves its file at the next Save, and the file
    // goes with its last contact.
    record->removed = true;
    if (record->inBook) {
        mFiles[record->file].changed = true;
        const auto found = mByUid.find(record->contact.uid);
        // With a duplicate id the map may lead to another contact, whose lookup must survive this
        // removal.
        if (found != mByUid.end() && found->second == ref)
            mByUid.erase(found);
        mListedValid = false;
    }
    return true;
}

bool MacAppleAddressBook::GetAllEntries(CPAddressBookCode, std::unique_ptr<CPAddressBookSelection>* selection,
                                        long limit)
{
    if (!mOpen || !selection)
        return false;
    // A copy, so that the selection keeps its contents when contacts are added or removed later. A
    // limit of 0 or less means no limit.
    std::vector<CPAddressBookRef> refs = Listed();
    if (limit > 0 && refs.size() > std::size_t(limit))
        refs.resize(std::size_t(limit));
    *selection = std::make_unique<MacAppleAddressBookSelection>(*this, std::move(refs));
    return true;
}

bool MacAppleAddressBook::FindEntries(CPAddressBookCode, CPAddressBookCode property, CPAddressBookCode comparison,
                                      const unsigned char* value, std::unique_ptr<CPAddressBookSelection>* selection,
                                      long limit)
{
    const auto addressPart = AddressPartOf(property);
    const bool addressSearch = property == kABZip || property == kABCity;
    // Region and country have an address part but cannot be searched; only postal code and city
    // can.
    if (!addressSearch && property != kABFirstName && property != kABLastName && property != kABCompanyName)
        return false;
    if (comparison != kABEqual && comparison != kABBeginsWith)
        return false;
    if (!mOpen || !value || !selection)
        return false;

    // The wanted text and the contact's text are folded in the same way, or equal texts could
    // compare as different.
    const std::string wanted = FoldText(Utf8Of(value), true, false);
    auto matches = [&](const std::string& text) {
        const std::string folded = FoldText(text, true, false);
        // An empty wanted text begins every text. A text shorter than the wanted one compares as
        // unequal.
        return comparison == kABEqual ? folded == wanted : folded.compare(0, wanted.size(), wanted) == 0;
    };
    std::vector<CPAddressBookRef> refs;
    for (CPAddressBookRef ref : Listed()) {
        if (limit > 0 && refs.size() == std::size_t(limit))
            break;
        VCardContact& contact = mRecords[std::size_t(ref) - 1]->contact;
        bool found = false;
        if (addressSearch) {
            // One matching address is enough. `addressPart` has a value here because both address
            // properties allowed above have a part.
            for (const auto& address : contact.addresses)
                found = found || matches(address.parts[std::size_t(*addressPart)]);
        } else {
            found = matches(EntryField(contact, property));
        }
        if (found)
            refs.push_back(ref);
    }
    *selection = std::make_unique<MacAppleAddressBookSelection>(*this, std::move(refs));
    return true;
}

bool MacAppleAddressBook::SelectEntry(CPAddressBookCode, CPAddressBookRef*)
{
    return false;
}

// ---------------------------------------------------------------------------
// Selection

MacAppleAddressBookSelection::MacAppleAddressBookSelection(MacAppleAddressBook& book,
                                                           std::vector<CPAddressBookRef> refs)
    : CPAddressBookSelection(book), mRefs(std::move(refs))
{
}

MacAppleAddressBookSelection::~MacAppleAddressBookSelection() = default;

long MacAppleAddressBookSelection::GetNbOfEntries()
{
    return long(mRefs.size());
}

bool MacAppleAddressBookSelection::GetNthEntry(long position, CPAddressBookRef* ref,
                                               std::unique_ptr<CPAddressBookEntry>* entry)
{
    if (position < 1 || std::size_t(position) > mRefs.size())
        return false;
    const CPAddressBookRef found = mRefs[std::size_t(position) - 1];
    if (ref)
        *ref = found;
    // Goes through the book, so a contact removed since the selection was made gives false when an
    // entry is asked for. With only a ref asked for, the record is not looked at.
    if (entry)
        return mBook.GetEntry(found, entry);
    return true;
}

// ---------------------------------------------------------------------------
// Entry

MacAppleAddressBookEntry::MacAppleAddressBookEntry(MacAppleAddressBook& book, CPAddressBookRef ref, bool isNew)
    : CPAddressBookEntry(book), mAppleBook(book), mRef(ref), mIsNew(isNew)
{
    // A new entry starts with its lists unset, which Flush reads as "leave the record's list
    // alone".
    if (isNew)
        return;
    if (const auto* record = mAppleBook.RecordOf(ref)) {
        mAddresses.emplace();
        // Copies with ids: positions shift when an address is removed, while an id goes on naming
        // the same address for an address object handed out before.
        for (const auto& address : record->contact.addresses)
            mAddresses->push_back(WorkingAddress{mNextAddressId++, address});
        mPhones = record->contact.phones;
        mMails = record->contact.emails;
    }
}

MacAppleAddressBookEntry::~MacAppleAddressBookEntry() = default;

unsigned char* MacAppleAddressBookEntry::GetID(unsigned char* id)
{
    // Looked up by ref at each call, since the contact may have been removed while the entry
    // lives; the id is then empty.
    const auto* record = mAppleBook.RecordOf(mRef);
    PutText(record ? record->contact.uid : std::string(), id);
    return id;
}

CPAddressBookRef MacAppleAddressBookEntry::GetRef()
{
    return mRef;
}

CPAddressBookCode MacAppleAddressBookEntry::GetKind()
{
    const auto* record = mAppleBook.RecordOf(mRef);
    return record && record->contact.IsCompany() ? kABCompany : kABPerson;
}

void MacAppleAddressBookEntry::SetKind(CPAddressBookCode kind)
{
    auto* record = mAppleBook.RecordOf(mRef);
    if (!record)
        return;
    if (kind == kABCompany)
        record->contact.kind = "org";
    else if (record->contact.IsCompany())
        record->contact.kind = "individual";
    // The kind is written at once, whatever else waits for Flush.
    if (record->inBook) {
        // Marked first so that, should the write fail, the change is still pending for the next
        // Save. Only this contact's file is written, and values waiting for Flush are not in it.
        mAppleBook.MarkChanged(*record);
        mAppleBook.WriteFile(record->file);
    }
}

bool MacAppleAddressBookEntry::GetProperty(CPAddressBookCode property, unsigned char* value)
{
    PutText("", value);
    // The SIREN can be set but is refused here. The buffer has already been emptied, so a failing
    // call leaves an empty text in it.
    if (!IsReadableEntryProperty(property) || !value)
        return false;
    // A value set but not yet flushed is what the caller sees. It gives true even when empty,
    // whereas an empty stored value gives false.
    if (const auto pending = mPendingProperties.find(property); pending != mPendingProperties.end()) {
        PutText(pending->second, value);
        return true;
    }
    auto* record = mAppleBook.RecordOf(mRef);
    if (!record)
        return false;
    const std::string& text = EntryField(record->contact, property);
    PutText(text, value);
    return !text.empty();
}

bool MacAppleAddressBookEntry::SetProperty(CPAddressBookCode property, const unsigned char* value)
{
    if (!IsWritableEntryProperty(property) || !value)
        return false;
    // Kept aside until Flush; setting the same property again replaces the waiting value.
    mPendingProperties[property] = Utf8Of(value);
    return true;
}

bool MacAppleAddressBookEntry::Flush()
{
    auto* record = mAppleBook.RecordOf(mRef);
    if (!record)
        return false;
    VCardContact& contact = record->contact;
    for (const auto& [property, text] : mPendingProperties) {
        EntryField(contact, property) = text;
        // A changed web address or SIREN does not touch the displayed name, so it is kept in those
        // cases.
        if (property == kABFirstName || property == kABLastName || property == kABCompanyName)
            contact.formattedName.clear();  // made again from the names
    }
    mPendingProperties.clear();
    if (mPendingNote) {
        contact.note = *mPendingNote;
        mPendingNote.reset();
    }
    // The working lists stay set after this, so they go on serving the entry and are copied again
    // at the next Flush.
    if (mPhones)
        contact.phones = *mPhones;
    if (mMails)
        contact.emails = *mMails;
    if (mIsNew) {
        // Once in the book the entry is no longer new; a second Flush must only mark the file and
        // not add the contact twice.
        mAppleBook.AddToBook(*record);
        mIsNew = false;
    } else {
        mAppleBook.MarkChanged(*record);
    }
    // Saves all changed files of the book, so false can also come from another contact's file.
    return mAppleBook.Save();
}

CPAddressBookCode MacAppleAddressBookEntry::AddressTypeOf(const VCardAddress& address)
{
    if (!address.label.empty())
        return 0;
    if (address.HasType("work"))
        return GetKind() == kABCompany ? kABOffice : kABWork;
    if (address.HasType("home"))
        return kABHome;
    return 0;
}

std::unique_ptr<CPAddressBookAddress> MacAppleAddressBookEntry::MakeAddress(const WorkingAddress& working)
{
    // The address object gets a copy of the value and the id by which FlushAddress finds the
    // working address again.
    return std::make_unique<MacAppleAddressBookAddress>(*this, mAppleBook, working.id, working.address);
}

long MacAppleAddressBookEntry::GetNbOfAddresses()
{
    return mAddresses ? long(mAddresses->size()) : 0;
}

bool MacAppleAddressBookEntry::GetNthAddress(long position, std::unique_ptr<CPAddressBookAddress>* address)
{
    if (!address || position < 1 || position > GetNbOfAddresses())
        return false;
    *address = MakeAddress((*mAddresses)[std::size_t(position) - 1]);
    return true;
}

bool MacAppleAddressBookEntry::GetAddressByType(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address)
{
    // Type 0 stands for an address without a system type; letting it through would match the first
    // address with an own label.
    if (!address || !mAddresses || type == 0)
        return false;
    for (const auto& working : *mAddresses) {
        if (AddressTypeOf(working.address) == type) {
            *address = MakeAddress(working);
            return true;
        }
    }
    return false;
}

bool MacAppleAddressBookEntry::GetAddressByName(const unsigned char* name,
                                                std::unique_ptr<CPAddressBookAddress>* address)
{
    if (!address || !name || !mAddresses)
        return false;
    for (const auto& working : *mAddresses) {
        const VCardAddress& value = working.address;
        // An own label is compared first of all; the French system text is used only for an
        // address without one.
        std::string text = value.label;
        if (text.empty())
            text = value.HasType("work") ? kWorkAddressText : value.HasType("home") ? kHomeAddressText : "";
        // Converted to a Pascal string like the caller's name, so that both sides have gone
        // through the same encoding.
        unsigned char label[256];
        CPUtf8ToPString(text, label);
        if (CPStrEqual(label, name, false)) {
            *address = MakeAddress(working);
            return true;
        }
    }
    return false;
}

bool MacAppleAddressBookEntry::AddAddress(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address)
{
    if (!address)
        return false;
    VCardAddress value;
    if (type == kABHome)
        value.types = {"home"};
    else if (type == kABWork || type == kABOffice)
        value.types = {"work"};
    else
        return false;
    *address = std::make_unique<MacAppleAddressBookAddress>(*this, mAppleBook, std::nullopt, std::move(value));
    return true;
}

bool MacAppleAddressBookEntry::RemoveAddress(long position)
{
    if (position < 1 || position > GetNbOfAddresses())
        return false;
    mAddresses->erase(mAddresses->begin() + (position - 1));
    return true;
}

// Takes the value of an address object into the entry's list, then into the record. It writes
// addresses alone; other waiting changes of the entry stay waiting.
bool MacAppleAddressBookEntry::FlushAddress(MacAppleAddressBookAddress& address)
{
    auto* record = mAppleBook.RecordOf(mRef);
    if (!record)
        return false;
    if (!mAddresses)
        mAddresses.emplace();
    if (address.mId) {
        const auto found = std::find_if(mAddresses->begin(), mAddresses->end(),
                                        [&](const WorkingAddress& working) { return working.id == *address.mId; });
        // The address was removed from the entry while the object was held; it is not brought
        // back.
        if (found == mAddresses->end())
            return false;
        found->address = address.mValue;
    } else {
        // The object keeps its new id, so flushing it again updates this address and does not add
        // a second one.
        address.mId = mNextAddressId++;
        mAddresses->push_back(WorkingAddress{*address.mId, address.mValue});
    }
    // The record's list is rebuilt whole from the working one, so removed addresses disappear from
    // it here too.
    record->contact.addresses.clear();
    for (const auto& working : *mAddresses)
        record->contact.addresses.push_back(working.address);
    // A new entry's addresses wait in its record until it joins the book.
    if (mIsNew)
        return true;
    mAppleBook.MarkChanged(*record);
    return mAppleBook.Save();
}

long MacAppleAddressBookEntry::GetNbOfPhoneNumbers()
{
    return mPhones ? long(mPhones->size()) : 0;
}

bool MacAppleAddressBookEntry::GetNthPhoneNumber(long position, CPAddressBookCode* type, unsigned char* label,
                                                 unsigned char* number)
{
    if (position < 1 || position > GetNbOfPhoneNumbers())
        return false;
    const VCardItem& item = (*mPhones)[std::size_t(position) - 1];
    const CPAddressBookCode itemType = PhoneTypeOf(item);
    if (type)
        *type = itemType;
    // A system type shows its French text, for instance "Fax travail" for a work fax; for type 0
    // no entry is found and the item's own label or types are shown.
    const PhoneLabel* system = PhoneLabelOfType(itemType);
    PutText(system ? std::string(system->text) : OwnLabelText(item), label);
    PutText(item.value, number);
    return true;
}

bool MacAppleAddressBookEntry::SetNthPhoneNumber(long position, CPAddressBookCode type, const unsigned char*,
                                                 const unsigned char* number)
{
    // Only the five types of the table can be set. The label argument is ignored, the type alone
    // decides what is shown.
    const PhoneLabel* system = PhoneLabelOfType(type);
    if (!system || !number || position < 1 || position > GetNbOfPhoneNumbers())
        return false;
    VCardItem& item = (*mPhones)[std::size_t(position) - 1];
    item.group.clear();
    item.types = system->types;
    // A label left over would make PhoneTypeOf answer 0 and hide the type just set.
    item.label.clear();
    item.value = Utf8Of(number);
    return true;
}

bool MacAppleAddressBookEntry::AddPhoneNumber(CPAddressBookCode type, const unsigned char*, const unsigned char* number)
{
    // An empty number is accepted and nothing is added. This comes before the type test, so the
    // type does not matter then.
    if (!number || number[0] == 0)
        return true;
    const PhoneLabel* system = PhoneLabelOfType(type);
    if (!system)
        return false;
    // The first number added to a new entry creates the list.
    if (!mPhones)
        mPhones.emplace();
    mPhones->push_back(VCardItem{{}, system->types, {}, {}, Utf8Of(number)});
    return true;
}

bool MacAppleAddressBookEntry::RemovePhoneNumber(long position)
{
    if (position < 1 || position > GetNbOfPhoneNumbers())
        return false;
    mPhones->erase(mPhones->begin() + (position - 1));
    return true;
}

unsigned char* MacAppleAddressBookEntry::PhoneNumberTypeToLabel(CPAddressBookCode type, unsigned char* label)
{
    const PhoneLabel* system = PhoneLabelOfType(type);
    PutText(system ? system->text : "", label);
    return label;
}

long MacAppleAddressBookEntry::GetNbOfMailAddresses()
{
    return mMails ? long(mMails->size()) : 0;
}

bool MacAppleAddressBookEntry::GetNthMailAddress(long position, CPAddressBookCode* type, unsigned char* label,
                                                 unsigned char* address)
{
    if (position < 1 || position > GetNbOfMailAddresses())
        return false;
    const VCardItem& item = (*mMails)[std::size_t(position) - 1];
    const CPAddressBookCode itemType = MailTypeOf(item);
    if (type)
        *type = itemType;
    // Work and home addresses share the text "Email"; the type is what tells them apart.
    PutText(itemType ? std::string(kMailText) : OwnLabelText(item), label);
    PutText(item.value, address);
    return true;
}

bool MacAppleAddressBookEntry::SetNthMailAddress(long position, CPAddressBookCode type, const unsigned char*,
                                                 const unsigned char* address)
{
    if ((type != kABWork && type != kABHome) || !address || position < 1 || position > GetNbOfMailAddresses())
        return false;
    VCardItem& item = (*mMails)[std::size_t(position) - 1];
    item.group.clear();
    // Replaces all former types, so others such as "pref" are lost. Only work and home can be set.
    item.types = {type == kABWork ? "work" : "home"};
    item.label.clear();
    item.value = Utf8Of(address);
    return true;
}

bool MacAppleAddressBookEntry::AddMailAddress(CPAddressBookCode type, const unsigned char*,
                                              const unsigned char* address)
{
    // As for phones, an empty address counts as done whatever its type.
    if (!address || address[0] == 0)
        return true;
    if (type != kABWork && type != kABHome)
        return false;
    if (!mMails)
        mMails.emplace();
    mMails->push_back(VCardItem{{}, {type == kABWork ? "work" : "home"}, {}, {}, Utf8Of(address)});
    return true;
}

bool MacAppleAddressBookEntry::RemoveMailAddress(long position)
{
    if (position < 1 || position > GetNbOfMailAddresses())
        return false;
    mMails->erase(mMails->begin() + (position - 1));
    return true;
}

unsigned char* MacAppleAddressBookEntry::MailAddressTypeToLabel(CPAddressBookCode type, unsigned char* label)
{
    PutText(type == kABWork || type == kABHome ? kMailText : "", label);
    return label;
}

bool MacAppleAddressBookEntry::ClearComment()
{
    // An empty text and not an unset one: Flush writes the note only when something is pending, so
    // an unset value would leave the old note.
    mPendingNote = std::string();
    return true;
}

bool MacAppleAddressBookEntry::SetComment(const unsigned char* text)
{
    if (!text)
        return false;
    mPendingNote = Utf8Of(text);
    return true;
}

bool MacAppleAddressBookEntry::AddComment(const unsigned char* text, bool atStart)
{
    if (!text)
        return false;
    std::string current;
    // Starts from the pending note if there is one, so that several additions before a Flush build
    // on each other.
    if (mPendingNote)
        current = *mPendingNote;
    else if (const auto* record = mAppleBook.RecordOf(mRef))
        current = record->contact.note;
    const std::string added = Utf8Of(text);
    // "AB" with "C" added gives "C\nAB" at the start and "AB\nC" at the end. A current note of one
    // character or none is replaced by the added text.
    if (CharacterCount(current) > 1)
        mPendingNote = atStart ? added + "\n" + current : current + "\n" + added;
    else
        mPendingNote = added;
    return true;
}

// ---------------------------------------------------------------------------
// Address

MacAppleAddressBookAddress::MacAppleAddressBookAddress(MacAppleAddressBookEntry& entry, MacAppleAddressBook& book,
                                                       std::optional<long> id, VCardAddress value)
    : CPAddressBookAddress(book, entry), mAppleEntry(entry), mId(id), mValue(std::move(value))
{
}

MacAppleAddressBookAddress::~MacAppleAddressBookAddress() = default;

bool MacAppleAddressBookAddress::GetProperty(CPAddressBookCode property, unsigned char* value)
{
    PutText("", value);
    if (!value)
        return false;
    const std::string& street = mValue.parts[kVCardStreet];
    if (property == kABStreet || property == kABStreet2 || property == kABStreet3) {
        const StreetLines lines = SplitStreet(street);
        // The third line ends at the next line feed.
        const std::string& line = property == kABStreet    ? lines.first
                                  : property == kABStreet2 ? lines.second
                                                           : lines.rest.substr(0, lines.rest.find('\n'));
        PutText(line, value);
        // Tells whether there is a street at all: asking for the second line of a one-line street
        // gives true with an empty text.
        return !street.empty();
    }
    const auto part = AddressPartOf(property);
    if (!part)
        return false;
    const std::string& text = mValue.parts[std::size_t(*part)];
    PutText(text, value);
    return !text.empty();
}

bool MacAppleAddressBookAddress::SetProperty(CPAddressBookCode property, const unsigned char* value)
{
    if (!value)
        return false;
    const std::string text = Utf8Of(value);
    if (property == kABStreet || property == kABStreet2 || property == kABStreet3) {
        // The street is split, one line replaced, and the whole joined again. For kABStreet3 the
        // replaced part is everything after the second line feed.
        StreetLines lines = SplitStreet(mValue.parts[kVCardStreet]);
        (property == kABStreet ? lines.first : property == kABStreet2 ? lines.second : lines.rest) = text;
        // Joined from the end, so that an empty middle line survives: "A", "" and "C" give "\nC"
        // and then "A\n\nC", which splits back into the same three lines. Empty lines at the end
        // leave no line feed.
        if (!lines.rest.empty())
            lines.second += "\n" + lines.rest;
        if (!lines.second.empty())
            lines.first += "\n" + lines.second;
        mValue.parts[kVCardStreet] = lines.first;
        return true;
    }
    const auto part = AddressPartOf(property);
    if (!part)
        return false;
    // Changes this object's copy only; the entry and the record learn of it at Flush.
    mValue.parts[std::size_t(*part)] = text;
    return true;
}

bool MacAppleAddressBookAddress::Flush()
{
    // Passes the object itself, because the entry reads its value and, for a new address, gives it
    // an id.
    return mAppleEntry.FlushAddress(*this);
}
