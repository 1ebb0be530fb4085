#pragma once
// Record self-descriptions: the layout of one kind of fixed-layout record as
// a numbered list of properties (1-based), each with a four-character
// identifier, a four-character type, a byte offset in the record (-1 when the
// value lives outside it) and a size. Everything that treats records
// generically (column import and export, exchange files, SQL tables, model
// objects) reads and writes records through a description.
//
// Property types and their text forms:
//   'bool' 1 byte, "Oui"/"Non"          'char' 1 byte, one character
//   'date' CPDate, short date text       'enum' unsigned byte, decimal
//   'long' signed 32-bit, decimal        'num ' double, two decimals
//   'pstr' length-prefixed text taking size bytes (size - 1 characters)
//   'rsid' 16-bit record ID, decimal     'shrt' signed 16-bit, decimal
//   'code' four-character code, 'colr' three 16-bit components and 'fspc'
//   file reference have no text form.
//
// The accessors come in overloads; a subclass that overrides one of them
// brings the others back with `using CPDataStructure::GetProperty;` (and
// SetProperty). A raw value buffer of unsigned chars must be passed as
// void* to reach the raw form rather than the text form.

#include <string>

#include "framework/persistence/CPDataUtils.h"

class CPStream;
class CPResourceSet;
class CPTextStream;
class CPModelObject;

inline constexpr unsigned int kCPBoolProperty = 'bool';
inline constexpr unsigned int kCPCharProperty = 'char';
inline constexpr unsigned int kCPCodeProperty = 'code';
inline constexpr unsigned int kCPColorProperty = 'colr';
inline constexpr unsigned int kCPDateProperty = 'date';
inline constexpr unsigned int kCPEnumProperty = 'enum';
inline constexpr unsigned int kCPFileSpecProperty = 'fspc';
inline constexpr unsigned int kCPLongProperty = 'long';
inline constexpr unsigned int kCPNumProperty = 'num ';
inline constexpr unsigned int kCPPStringProperty = 'pstr';
inline constexpr unsigned int kCPResIDProperty = 'rsid';
inline constexpr unsigned int kCPShortProperty = 'shrt';
// Identifier and type of a property a description does not describe.
inline constexpr unsigned int kCPUnknownProperty = '?\?\?\?';

// The index of an SQL column.
typedef unsigned char CPSQLKey;
enum : CPSQLKey {
    kCPSQLNoKey = 0,
    kCPSQLKey = 1,        // "KEY"
    kCPSQLUniqueKey = 2,  // "UNIQUE KEY"
};

class CPDataStructure {
public:
    explicit CPDataStructure(short count);
    virtual ~CPDataStructure();

    virtual short GetNbOfProperties() const;
    // The empty text here; descriptions name their properties.
    virtual unsigned char* GetPropertyName(short index, unsigned char* name) const;
    // '????', '????', offset 0, size 0 here (and for any index out of range).
    virtual void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                  unsigned int* size) const;
    // How the record itself holds a property, for the conversions that work
    // on its bytes in place (EndianSwap, MacWinSwap, MacToWin, WinToMac): by
    // default as GetPropertyInfos describes it. A description whose property
    // is described otherwise than it is stored (a record's name over its
    // 16-bit ID, a month name over a month number) gives the stored type and
    // size here, or offset -1 when the record holds nothing to convert (a
    // computed value); the conversions then leave that property to it.
    virtual void GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const;

    // Raw values: `size` bytes between the record at the property's offset
    // and `value`; a 'pstr' is cut to size - 1 characters. Nothing moves for
    // a property outside the record.
    virtual void GetProperty(void* record, short index, void* value) const;
    // The text form (table above), read through the raw accessor.
    virtual unsigned char* GetProperty(void* record, short index, unsigned char* text) const;
    // The name of the set's record `id`, or the empty text.
    virtual unsigned char* GetProperty(CPResourceSet& set, short id, unsigned char* name) const;
    virtual void SetProperty(void* record, short index, void* value) const;
    // From the text form. A date or number text that does not read throws
    // the bare short 9 and leaves the record alone. Date texts may hold
    // letters for parts of today (M month, A or Y year, J or D day, F or E
    // end of month); they are replaced in `text` itself.
    virtual unsigned char* SetProperty(void* record, short index, unsigned char* text) const;
    // The ID of the set's record named `name` (0 for an empty name or none).
    // When there is none and `create` is set with `defaultRecord` given, the
    // record is added under a unique ID and a name made unique in `name`.
    virtual unsigned char* SetProperty(CPResourceSet& set, unsigned char* name, short* id, bool create,
                                       void* defaultRecord) const;

    // First property whose name equals `name` exactly (case and accents count).
    virtual bool FindPropertyIndex(const unsigned char* name, unsigned int* index) const;
    // First property with that identifier.
    virtual bool FindProperty(unsigned int identifier, unsigned int* index) const;

    // Self-describing stream form: the property count (32 bits), then for
    // each property its identifier and type (32-bit codes, never swapped) and
    // its value. The reader reads as many properties as were stored and
    // keeps a value only when the description has that identifier with the
    // same type. A 'pstr' is carried as its text form (the text GetProperty
    // and SetProperty), so that a property described as text over other
    // bytes (a record named by its ID) travels as the text it reads as.
    virtual void DataToStream(void* record, CPStream& stream, const CPDataEncoding& encoding);
    virtual void StreamToData(CPStream& stream, void* record, const CPDataEncoding& encoding);
    // In place, from each property's storage (GetPropertyStorage): 32-bit
    // 'date' and 'long', 16-bit 'rsid', 'shrt' and each 'colr' component are
    // byte-swapped; other types stay.
    virtual void EndianSwap(void* record);
    virtual void MacWinSwap(void* record);
    // MacWinSwap, then every property stored as a 'pstr' converted to
    // Windows characters or back, through the raw accessors.
    virtual void MacToWin(void* record);
    virtual void WinToMac(void* record);

    // SQL: the column type of a property ("varchar(32)" for a 'pstr' of 32
    // bytes), its column name (the property name with accents, spaces and
    // punctuation made safe), NOT NULL flag, default text and key.
    virtual unsigned char* GetPropertySQLType(short index, unsigned char* type);
    virtual void GetPropertySQLInfos(short index, unsigned char* name, bool* notNull, unsigned char* defaultText,
                                     CPSQLKey* key);
    virtual unsigned char* GetPropertySQLData(void* record, short index, unsigned char* text);
    // "DROP TABLE IF EXISTS" (with `drop`) and "CREATE TABLE" lines, with an
    // auto-increment `id` column and its unique key when `withID` is set.
    // A column name that repeats one of the table gets "_2", "_3" in order.
    // Lines end with CR. A description with no property and no `id` column
    // makes no table and throws CPException 2.
    virtual void CreateSQLTable(unsigned char* table, CPTextStream& stream, bool drop, bool withID, long autoIncrement);
    // Writes nothing here.
    virtual void InsertSQLData(void* record, CPTextStream& stream);

private:
    short mCount;
};

// A description of the records of one resource set. Property 1 is the
// record's name, kept by the set: "Nom", 'name', 'pstr', offset -1, size 256.
// The record argument of property 1 points to the record's 16-bit ID;
// other properties behave as in the base on the record given (descriptions
// over a set read the record of that ID themselves).
class CPResourceStructure : public CPDataStructure {
public:
    CPResourceStructure(short count, CPResourceSet* set);

    using CPDataStructure::GetProperty;
    using CPDataStructure::SetProperty;

    CPResourceSet* GetResourceSet() const { return mSet; }

    // Entry `index` of string list 274.
    unsigned char* GetPropertyName(short index, unsigned char* name) const override;
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override;
    void GetProperty(void* record, short index, void* value) const override;
    // Property 1 renames the record (the set makes the name unique).
    void SetProperty(void* record, short index, void* value) const override;

private:
    CPResourceSet* mSet;  // not owned
};

// A description that also names a model object and a four-character type,
// from which a model object of its records can be made.
class CPObjectStructure : public CPDataStructure {
public:
    CPObjectStructure(short count, CPModelObject* object, unsigned int type);

    CPModelObject* GetModelObject() const { return mObject; }
    unsigned int GetObjectType() const { return mType; }

private:
    CPModelObject* mObject;  // not owned
    unsigned int mType;
};

// One property of one description, bound for repeated use.
class CPDataPropertyAccessor {
public:
    CPDataPropertyAccessor(const CPDataStructure& structure, short index);
    virtual ~CPDataPropertyAccessor() = default;

    virtual unsigned int GetType();
    virtual unsigned int GetSize();
    virtual void GetValue(void* record, void* value);
    virtual void SetValue(void* record, void* value);
    virtual unsigned char* GetProperty(void* record, unsigned char* text) const;
    virtual unsigned char* SetProperty(void* record, unsigned char* text) const;

private:
    const CPDataStructure& mStructure;
    short mIndex;
};

// Texts bound for SQL statements: the bytes of `text` with every single
// quote and every backslash doubled, so that the text written between
// single quotes stays one literal whatever it holds. Nothing is cut.
std::string CPSQLEscapeText(const unsigned char* text);
// Writes "'", the escaped text and "'" to the stream.
void CPSQLWriteQuotedText(CPStream& stream, const unsigned char* text);
