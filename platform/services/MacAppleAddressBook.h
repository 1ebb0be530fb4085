#pragma once
// The address book of this machine, kept as a folder of vCard files that
// the user's address-book programs can import and export: by default
// "Contacts" in the application's data folder, or the folder of the
// "ContactsFolder" preference. "ContactsMeCard" names the unique id of the
// user's own card.
//
// Open reads every ".vcf" file of the folder once and keeps the contacts in
// memory; a reference is a number that stays valid while the book is open,
// so lookups and searches never go back to the disk. A file that cannot be
// read (not vCard, not UTF-8, truncated, larger than 4 MiB) is left alone
// and named in Warnings. A file is rewritten whole (through a temporary
// file and a rename) when one of its contacts changed; a contact made here
// gets a file of its own named after its unique id, reduced to letters,
// digits, "-" and "_".
//
// Entries are working copies: property, note, phone and mail changes wait
// for the entry's Flush, addresses for the address's Flush; SetKind alone
// writes at once, and RemoveEntry takes effect at the next Save.

#include "framework/internet/CPAddressBook.h"
#include "platform/services/VCardText.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

inline constexpr const char* kContactsFolderKey = "ContactsFolder";
inline constexpr const char* kContactsMeCardKey = "ContactsMeCard";

// The file name ("<id>.vcf") a new contact of that unique id is given.
std::string ContactFileName(std::string_view uid);

class MacAppleAddressBookEntry;

class MacAppleAddressBook : public CPAddressBook {
public:
    // The folder of the preferences, looked up at Open.
    MacAppleAddressBook();
    explicit MacAppleAddressBook(std::filesystem::path folder);
    ~MacAppleAddressBook() override;

    CPAddressBookType GetType() override;
    CPAddressBookCode GetKind() override;
    bool IsAvailable() override;
    bool Open(const unsigned char* user, const unsigned char* password) override;
    void Close() override;
    long GetNbOfEntries(CPAddressBookCode kind) override;
    bool GetNthEntry(CPAddressBookCode kind, long position, CPAddressBookRef* ref,
                     std::unique_ptr<CPAddressBookEntry>* entry) override;
    bool GetEntryRef(const unsigned char* id, CPAddressBookRef* ref) override;
    bool GetEntry(CPAddressBookRef ref, std::unique_ptr<CPAddressBookEntry>* entry) override;
    bool AddEntry(CPAddressBookCode kind, std::unique_ptr<CPAddressBookEntry>* entry) override;
    bool RemoveEntry(CPAddressBookRef ref) override;
    bool GetAllEntries(CPAddressBookCode kind, std::unique_ptr<CPAddressBookSelection>* selection, long limit) override;
    bool FindEntries(CPAddressBookCode kind, CPAddressBookCode property, CPAddressBookCode comparison,
                     const unsigned char* value, std::unique_ptr<CPAddressBookSelection>* selection,
                     long limit) override;
    bool SelectEntry(CPAddressBookCode kind, CPAddressBookRef* ref) override;

    // Writes every file whose contacts changed, and removes the files whose
    // contacts are all gone; false when one could not be written.
    virtual bool Save();
    // The card of the user (null when none is named or known); true.
    virtual bool GetMeRef(CPAddressBookRef* ref);

    // The files Open left alone and the failures of Save, one line each.
    const std::vector<std::string>& Warnings() const { return mWarnings; }

private:
    friend class MacAppleAddressBookEntry;
    struct Record;
    struct ContactFile;

    Record* RecordOf(CPAddressBookRef ref);
    Record& NewRecord();
    // A new record joins the book in a file of its own.
    void AddToBook(Record& record);
    void MarkChanged(const Record& record);
    bool WriteFile(std::size_t file);
    const std::vector<CPAddressBookRef>& Listed();
    void Warn(std::string text);
    bool ResolveFolder();
    void ReadFolder();

    std::optional<std::filesystem::path> mFixedFolder;
    std::filesystem::path mFolder;
    bool mOpen = false;
    std::vector<std::unique_ptr<Record>> mRecords;  // the reference is the index + 1
    std::vector<ContactFile> mFiles;
    std::unordered_map<std::string, CPAddressBookRef> mByUid;
    std::unordered_map<std::string, std::size_t> mFileNames;
    std::vector<CPAddressBookRef> mListed;
    bool mListedValid = false;
    std::vector<std::string> mWarnings;
};

class MacAppleAddressBookSelection : public CPAddressBookSelection {
public:
    MacAppleAddressBookSelection(MacAppleAddressBook& book, std::vector<CPAddressBookRef> refs);
    ~MacAppleAddressBookSelection() override;
    long GetNbOfEntries() override;
    bool GetNthEntry(long position, CPAddressBookRef* ref, std::unique_ptr<CPAddressBookEntry>* entry) override;

private:
    std::vector<CPAddressBookRef> mRefs;
};

class MacAppleAddressBookAddress;

class MacAppleAddressBookEntry : public CPAddressBookEntry {
public:
    MacAppleAddressBookEntry(MacAppleAddressBook& book, CPAddressBookRef ref, bool isNew);
    ~MacAppleAddressBookEntry() override;

    unsigned char* GetID(unsigned char* id) override;
    CPAddressBookRef GetRef() override;
    CPAddressBookCode GetKind() override;
    void SetKind(CPAddressBookCode kind) override;
    bool GetProperty(CPAddressBookCode property, unsigned char* value) override;
    bool SetProperty(CPAddressBookCode property, const unsigned char* value) override;
    bool Flush() override;

    long GetNbOfAddresses() override;
    bool GetNthAddress(long position, std::unique_ptr<CPAddressBookAddress>* address) override;
    bool GetAddressByType(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address) override;
    bool GetAddressByName(const unsigned char* name, std::unique_ptr<CPAddressBookAddress>* address) override;
    bool AddAddress(CPAddressBookCode type, std::unique_ptr<CPAddressBookAddress>* address) override;
    bool RemoveAddress(long position) override;

    using CPAddressBookEntry::SetMailAddress;
    using CPAddressBookEntry::SetPhoneNumber;
    long GetNbOfPhoneNumbers() override;
    bool GetNthPhoneNumber(long position, CPAddressBookCode* type, unsigned char* label,
                           unsigned char* number) override;
    bool SetNthPhoneNumber(long position, CPAddressBookCode type, const unsigned char* label,
                           const unsigned char* number) override;
    bool AddPhoneNumber(CPAddressBookCode type, const unsigned char* label, const unsigned char* number) override;
    bool RemovePhoneNumber(long position) override;
    unsigned char* PhoneNumberTypeToLabel(CPAddressBookCode type, unsigned char* label) override;

    long GetNbOfMailAddresses() override;
    bool GetNthMailAddress(long position, CPAddressBookCode* type, unsigned char* label,
                           unsigned char* address) override;
    bool SetNthMailAddress(long position, CPAddressBookCode type, const unsigned char* label,
                           const unsigned char* address) override;
    bool AddMailAddress(CPAddressBookCode type, const unsigned char* label, const unsigned char* address) override;
    bool RemoveMailAddress(long position) override;
    unsigned char* MailAddressTypeToLabel(CPAddressBookCode type, unsigned char* label) override;

    bool ClearComment() override;
    bool SetComment(const unsigned char* text) override;
    bool AddComment(const unsigned char* text, bool atStart) override;

private:
    friend class MacAppleAddressBookAddress;
    struct WorkingAddress {
        long id;
        VCardAddress address;
    };

    // Writes the address into the working copy and the record, then saves.
    bool FlushAddress(MacAppleAddressBookAddress& address);
    std::unique_ptr<CPAddressBookAddress> MakeAddress(const WorkingAddress& working);
    CPAddressBookCode AddressTypeOf(const VCardAddress& address);

    MacAppleAddressBook& mAppleBook;
    CPAddressBookRef mRef;
    bool mIsNew;
    std::map<CPAddressBookCode, std::string> mPendingProperties;
    std::optional<std::string> mPendingNote;
    std::optional<std::vector<WorkingAddress>> mAddresses;
    std::optional<std::vector<VCardItem>> mPhones;
    std::optional<std::vector<VCardItem>> mMails;
    long mNextAddressId = 1;
};

class MacAppleAddressBookAddress : public CPAddressBookAddress {
public:
    MacAppleAddressBookAddress(MacAppleAddressBookEntry& entry, MacAppleAddressBook& book, std::optional<long> id,
                               VCardAddress value);
    ~MacAppleAddressBookAddress() override;
    bool GetProperty(CPAddressBookCode property, unsigned char* value) override;
    bool SetProperty(CPAddressBookCode property, const unsigned char* value) override;
    bool Flush() override;

private:
    friend class MacAppleAddressBookEntry;
    MacAppleAddressBookEntry& mAppleEntry;
    std::optional<long> mId;  // none until the address is in its entry's list
    VCardAddress mValue;      // with its types and label
};
