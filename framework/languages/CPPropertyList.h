#pragma once
// CPPropertyList: the typed operations on property-list containers
// (framework/plist) with length-prefixed Mac Roman keys and values, the
// mapping of records to and from dictionaries through their descriptions
// (one entry per property, keyed by its four-character code), and the
// reading and writing of a root dictionary in a property-list file. None of
// its operations throws: absent keys, indices out of range and values of
// another kind give false or null and leave the out-parameter as it was.
//
// A text read back through the typed getters arrives whole up to 253 bytes
// and cut to its first 254 beyond, a character Mac Roman lacks as "?".

#include "framework/core/CPCollections.h"
#include "framework/plist/CPPropertyList.h"

class CPDataStructure;
class CPResourceStructure;
class CPFileSpec;

class CPPropertyList {
public:
    CPPropertyList();
    virtual ~CPPropertyList();
    CPPropertyList(const CPPropertyList&) = delete;
    CPPropertyList& operator=(const CPPropertyList&) = delete;

    // The root dictionary: null until MakeNew or OpenExisting.
    const CPPlistDictionaryRef& GetRoot() const { return mRoot; }

    // A new root dictionary.
    virtual CPPlistDictionaryRef MakeNew();
    // Reads the file and makes its dictionary the root; null (the root left
    // as it was) when the file cannot be read or holds no dictionary.
    virtual CPPlistDictionaryRef OpenExisting(CPFileSpec& file);
    // Writes the root dictionary as an XML property list; false when there
    // is no root or the file cannot be written.
    virtual bool Save(CPFileSpec& file);

    // Dictionaries.
    virtual CPPlistDictionaryRef MakeDictionary(int capacity);
    virtual CPPlistDictionaryRef AddDictionary(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                                               int capacity);
    virtual void AddDictionary(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                               CPPlistDictionaryRef child);
    virtual CPPlistArrayRef AddArray(const CPPlistDictionaryRef& dictionary, const unsigned char* key, int capacity);
    virtual void AddArray(const CPPlistDictionaryRef& dictionary, const unsigned char* key, CPPlistArrayRef child);
    virtual void AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, const unsigned char* text);
    virtual void AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, short value);
    virtual void AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, int value);
    virtual void AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, double value);
    virtual void AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, bool value);
    // The date's day at 12:00 in the user's calendar.
    virtual void AddDateValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, unsigned int date);
    virtual void DeleteValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key);
    virtual bool HasKey(const CPPlistDictionaryRef& dictionary, const unsigned char* key);
    // Empties `keys`, then appends every key of the dictionary.
    virtual void GetDictionaryKeys(const CPPlistDictionaryRef& dictionary, CPArray_T<unsigned char[256]>& keys);
    virtual unsigned int GetDictionaryValueType(const CPPlistDictionaryRef& dictionary, const unsigned char* key);
    // A text value.
    virtual bool GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                                    unsigned char* text);
    // A number (a boolean counts as 0 or 1), cut to the target's width.
    virtual bool GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, short* value);
    virtual bool GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, int* value);
    // A number, or a text read as a number (0 when it does not begin with one).
    virtual bool GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, double* value);
    // A boolean or number (true when non-zero), or a text (true when it
    // begins with Y, y, T, t or a digit other than 0).
    virtual bool GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, bool* value);
    // The date of the stored day (its time of day is not kept).
    virtual bool GetDictionaryDateValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                                        unsigned int* date);
    virtual CPPlistDictionaryRef GetDictionaryDictionary(const CPPlistDictionaryRef& dictionary,
                                                         const unsigned char* key);
    virtual CPPlistArrayRef GetDictionaryArray(const CPPlistDictionaryRef& dictionary, const unsigned char* key);

    // Arrays; positions are 1-based.
    virtual CPPlistArrayRef MakeArray(int capacity);
    virtual CPPlistDictionaryRef AddDictionary(const CPPlistArrayRef& array, int capacity);
    virtual void AddDictionary(const CPPlistArrayRef& array, CPPlistDictionaryRef child);
    virtual CPPlistArrayRef AddArray(const CPPlistArrayRef& array, int capacity);
    virtual void AddArray(const CPPlistArrayRef& array, CPPlistArrayRef child);
    virtual void AddValue(const CPPlistArrayRef& array, const unsigned char* text);
    virtual void AddValue(const CPPlistArrayRef& array, short value);
    virtual void AddValue(const CPPlistArrayRef& array, long value);
    virtual void AddValue(const CPPlistArrayRef& array, double value);
    virtual void AddValue(const CPPlistArrayRef& array, bool value);
    virtual void AddDateValue(const CPPlistArrayRef& array, unsigned int date);
    virtual void DeleteValue(const CPPlistArrayRef& array, int index);
    virtual unsigned int GetArrayType(const CPPlistArrayRef& array);
    // 0 for a null array.
    virtual int GetArrayCount(const CPPlistArrayRef& array);
    virtual bool GetArrayValue(const CPPlistArrayRef& array, int index, unsigned char* text);
    // The element's integer value cut to 16 bits.
    virtual bool GetArrayValue(const CPPlistArrayRef& array, int index, short* value);
    // The element's value, fractions dropped.
    virtual bool GetArrayValue(const CPPlistArrayRef& array, int index, long* value);
    virtual bool GetArrayValue(const CPPlistArrayRef& array, int index, double* value);
    // True only for the text "Y" or "y".
    virtual bool GetArrayValue(const CPPlistArrayRef& array, int index, bool* value);
    virtual bool GetArrayDateValue(const CPPlistArrayRef& array, int index, unsigned int* date);
    virtual CPPlistDictionaryRef GetArrayDictionary(const CPPlistArrayRef& array, int index);
    virtual CPPlistArrayRef GetArrayArray(const CPPlistArrayRef& array, int index);

    // Records. A property is stored under its code written as four
    // characters, in the form its data type calls for.
    virtual void AddData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type,
                         const unsigned char* text);
    virtual void AddData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type,
                         const void* record, int offset, unsigned int size);
    virtual void AddData(const CPPlistDictionaryRef& dictionary, void* record, const CPDataStructure& description);
    // Only the properties whose text differs from the previous record's,
    // case and accents ignored.
    virtual void AddModifiedData(const CPPlistDictionaryRef& dictionary, void* record, void* previous,
                                 const CPDataStructure& description);
    // One dictionary per record of the set, with its ID under "id".
    virtual void AddResourceSet(const CPPlistArrayRef& array, const CPResourceStructure& description,
                                const unsigned char* name);
    // The same in an array stored under `name` (the set's name when null).
    virtual void AddResourceSet(const CPPlistDictionaryRef& dictionary, const CPResourceStructure& description,
                                const unsigned char* name);
    // An absent key leaves the field untouched.
    virtual void GetData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type, void* record,
                         int offset, unsigned int size);
    virtual void GetData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type,
                         unsigned char* text);
    // Sets every property of the record, absent keys included.
    virtual void GetData(const CPPlistDictionaryRef& dictionary, void* record, const CPDataStructure& description);

private:
    CPPlistDictionaryRef mRoot;
};
