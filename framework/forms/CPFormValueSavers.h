#pragma once
// Where a settings form keeps its values: its LoadData asks the saver for
// each value by a text key with a default, its SaveData hands each value
// back by key.
//
// CPFormViewDataSaver reads straight from a preferences object (none: every
// load answers its default). CPFormViewArrayDataSaver keeps the values in
// memory, as a table of keyed records in the order the keys were first
// saved, writes them to the preferences only when asked (SaveValues), and
// keeps named archives: whole copies of the table that can be made,
// restored, removed, and stored in the preferences under a base name N
// (N_Count, then N_1 to N_Count, in the format of CPFormValueRecord.h).
//
// Keys and archive names are compared ignoring case and accents: "Taux" and
// "taux" are one value. Archive positions are 1-based; a position outside
// the list throws CPException 7.

#include "framework/core/CPCollections.h"
#include "framework/forms/CPFormValueRecord.h"

#include <memory>
#include <vector>

class CPPreferences;

class CPFormViewDataSaver {
public:
    // Not owned; may be null.
    explicit CPFormViewDataSaver(CPPreferences* preferences);
    virtual ~CPFormViewDataSaver() = default;
    CPFormViewDataSaver(const CPFormViewDataSaver&) = delete;
    CPFormViewDataSaver& operator=(const CPFormViewDataSaver&) = delete;

    CPPreferences* GetPreferences() const { return mPreferences; }

    // Fills `value` (256 bytes) and answers it.
    virtual unsigned char* LoadStringValue(const unsigned char* key, unsigned char* value,
                                           const unsigned char* defaultValue);
    virtual const unsigned char* SaveStringValue(const unsigned char* key, const unsigned char* value) = 0;
    virtual long LoadLongValue(const unsigned char* key, long defaultValue);
    virtual void SaveLongValue(const unsigned char* key, long value) = 0;
    virtual double LoadNumValue(const unsigned char* key, double defaultValue);
    virtual void SaveNumValue(const unsigned char* key, double value) = 0;
    virtual bool LoadBoolValue(const unsigned char* key, bool defaultValue);
    virtual void SaveBoolValue(const unsigned char* key, bool value) = 0;

    // The whole table from and to the preferences. SaveValues answers
    // false when a write failed (the others are still tried).
    virtual void LoadValues() = 0;
    virtual bool SaveValues() = 0;

    virtual int GetNbOfArchives() = 0;
    virtual unsigned char* GetNthArchiveName(int index, unsigned char* name) = 0;
    virtual void RemoveNthArchive(int index) = 0;
    // The archive of that name gets a copy of the current values (made when
    // missing); answers its position.
    virtual int SaveToArchive(const unsigned char* name) = 0;
    virtual void SaveToArchive(int index) = 0;
    // The current values become a copy of the archive's.
    virtual void LoadFromArchive(int index) = 0;
    // The archives stored under the base name replace those in memory.
    virtual void LoadArchives(const unsigned char* baseName) = 0;
    // False when a write failed (the others are still tried).
    virtual bool SaveArchives(const unsigned char* baseName) = 0;

private:
    CPPreferences* mPreferences;  // not owned
};

class CPFormViewArrayDataSaver : public CPFormViewDataSaver, public CPArray_T<CPFormViewArrayDataItem> {
public:
    explicit CPFormViewArrayDataSaver(CPPreferences* preferences);
    ~CPFormViewArrayDataSaver() override;

    // A key in the table answers the record's field of that kind, whatever
    // kind was saved last (a field never saved holds empty or 0); other keys
    // are read as CPFormViewDataSaver does.
    unsigned char* LoadStringValue(const unsigned char* key, unsigned char* value,
                                   const unsigned char* defaultValue) override;
    long LoadLongValue(const unsigned char* key, long defaultValue) override;
    double LoadNumValue(const unsigned char* key, double defaultValue) override;
    bool LoadBoolValue(const unsigned char* key, bool defaultValue) override;
    // In memory only. An integer keeps its low 32 bits.
    const unsigned char* SaveStringValue(const unsigned char* key, const unsigned char* value) override;
    void SaveLongValue(const unsigned char* key, long value) override;
    void SaveNumValue(const unsigned char* key, double value) override;
    void SaveBoolValue(const unsigned char* key, bool value) override;

    // Each record takes the preference of its key and kind when there is
    // one; without a preferences object nothing happens.
    void LoadValues() override;
    bool SaveValues() override;

    int GetNbOfArchives() override;
    unsigned char* GetNthArchiveName(int index, unsigned char* name) override;
    void RemoveNthArchive(int index) override;
    int SaveToArchive(const unsigned char* name) override;
    void SaveToArchive(int index) override;
    void LoadFromArchive(int index) override;
    // A missing archive key below the stored count is skipped (the
    // following archives move up); a stored record size other than 536, or
    // fewer bytes than the count claims, gives the archive its name and no
    // values.
    void LoadArchives(const unsigned char* baseName) override;
    bool SaveArchives(const unsigned char* baseName) override;

    // The bytes of one stored archive, and back.
    using ValueTable = CPArray_T<CPFormViewArrayDataItem>;
    static std::vector<unsigned char> EncodeArchive(const unsigned char* name, const ValueTable& values);
    // Fills the name (256 bytes) and the values from the bytes.
    static void DecodeArchive(const unsigned char* bytes, std::size_t size, unsigned char* name, ValueTable& values);

private:
    struct Archive {
        unsigned char name[256] = {0};
        std::unique_ptr<ValueTable> values;
    };

    // The 1-based index of the key's record; 0 when none.
    unsigned int FindValue(const unsigned char* key) const;
    // The key's record, or a new one of that key; SaveValue puts it back.
    CPFormViewArrayDataItem ValueFor(const unsigned char* key, unsigned int* index) const;
    void StoreValue(const CPFormViewArrayDataItem& item, unsigned int index);
    Archive& ArchiveAt(int index);

    std::vector<Archive> mArchives;
};
