/*
 * Turns Mac Roman Pascal strings, numbers, dates and whole records into entries of a property list
 * tree held in mRoot, and reads them back. Nodes are shared references, so a child attached to its
 * parent can still be filled afterwards, and a null reference makes the add calls do nothing and
 * the lookups fail. The small helpers in the first namespace do the lookups and conversions
 * between stored types, and the public overloads mostly pick a helper and a target type. The
 * record half walks a CPDataStructure property by property, keyed by the four-character code,
 * either through the property's text or straight from the bytes of the field. Both forms write
 * slightly different types for the same property, so the readers accept either. A tree comes from
 * MakeNew or OpenExisting, and Save fails until one of them has succeeded.
 */
#include "framework/languages/CPPropertyList.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPPlatformText.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/MacRoman.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------------------
// Typed values

namespace {

// Keys and texts are both held as UTF-8, so any Mac Roman argument has to pass through here before
// it is stored or searched for.
std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// A null dictionary and a missing key both give null, which lets the getters test a single
// pointer.
const CPPlistValue* Lookup(const CPPlistDictionaryRef& dictionary, const unsigned char* key)
{
    return dictionary ? dictionary->Find(Utf8(key)) : nullptr;
}

// Callers count from 1 while the array counts from 0: with three items, 1 to 3 reach At(0) to
// At(2), and 0 or 4 gives null.
const CPPlistValue* ItemAt(const CPPlistArrayRef& array, int index)
{
    // The test for index < 1 must come before the cast, which would turn a negative index into a
    // huge unsigned one.
    if (!array || index < 1 || static_cast<std::size_t>(index) > array->Count())
        return nullptr;
    return &array->At(static_cast<std::size_t>(index - 1));
}

// Adding to a null dictionary is silently ignored, so a chain of calls may go on after a failed
// AddDictionary or AddArray.
void Store(const CPPlistDictionaryRef& dictionary, const unsigned char* key, CPPlistValue value)
{
    if (dictionary)
        dictionary->Set(Utf8(key), std::move(value));
}

void AppendToArray(const CPPlistArrayRef& array, CPPlistValue value)
{
    if (array)
        array->Append(std::move(value));
}

// A double brought into the 64-bit range, fractions dropped.
std::int64_t Truncated(double value)
{
    // NaN can get here from a text, since from_chars accepts "nan"; converting it to an integer
    // would be undefined.
    if (std::isnan(value))
        return 0;
    // The literal is 2^63 as a double. The largest 64-bit integer, 2^63 - 1, has no exact double,
    // so the test must be >= to catch 2^63 itself before the cast.
    if (value >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Texts read as numbers the way the platform's strings do: leading blanks
// skipped, then as much of a number as there is (0 when there is none).
double TextAsReal(const std::string& text)
{
    // A view is trimmed instead of the string, so nothing is copied.
    std::string_view rest = text;
    while (!rest.empty() && (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\n' || rest[0] == '\r'))
        rest.remove_prefix(1);
    bool negative = false;
    // from_chars takes no leading "+", so the sign is read here and applied at the end.
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        rest.remove_prefix(1);
    }
    double number = 0;
    // Parsing stops at the first character that doesn't fit: " 12abc" gives 12 and "abc" gives 0.
    // A number too large for a double, such as "1e999", also ends as 0.
    if (std::from_chars(rest.data(), rest.data() + rest.size(), number, std::chars_format::general).ec != std::errc())
        return 0;
    return negative ? -number : number;
}

// Goes through a double, so "3.9" gives 3, "-3.9" gives -3, and a huge number is clamped to the
// 64-bit limits.
std::int64_t TextAsInteger(const std::string& text)
{
    return Truncated(TextAsReal(text));
}

// A text read as the value of a number property: blanks around it, then the
// whole of it a number with "." as its decimal sign, as property lists
// write them. False for anything else, an empty text included: a property
// is never read in part, nor as 0.
bool TextAsNumber(const std::string& text, double* number)
{
    // Stricter than TextAsReal: "12 kg" is 12 there but is refused here, so that a damaged amount
    // is reported and not shortened.
    std::string_view rest = text;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!rest.empty() && blank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && blank(rest.back()))
        rest.remove_suffix(1);
    if (!rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    return !rest.empty() && CPFileStrToNum(rest, number, CPFileDecimalSign::point);
}

// Lets GetData tell an unreadable number text, which must be refused, from a value that is missing
// or of another type, which is passed over.
bool IsText(const CPPlistValue* value)
{
    return value && std::get_if<std::string>(value);
}

// Numbers, booleans as 0 or 1 and, when asked, texts.
bool NumberOf(const CPPlistValue* value, double* number, bool texts)
{
    // On failure *number keeps what the caller put in it, and several callers count on their
    // initial 0 surviving.
    if (!value)
        return false;
    // A 64-bit integer beyond 2^53 may be rounded here, which is why IntegerOf reads integers
    // itself.
    if (const auto* integer = std::get_if<std::int64_t>(value))
        *number = static_cast<double>(*integer);
    else if (const auto* real = std::get_if<double>(value))
        *number = *real;
    else if (const auto* flag = std::get_if<bool>(value))
        *number = *flag ? 1 : 0;
    else if (const auto* text = std::get_if<std::string>(value); text && texts)
        *number = TextAsReal(*text);
    else
        return false;
    return true;
}

// The value of a number property: a number, a boolean as 0 or 1, or a text
// that is a number as a whole.
bool PropertyNumberOf(const CPPlistValue* value, double* number)
{
    // A text is settled here for good: if it is no number the answer is false, with no fallback to
    // the lenient reading of NumberOf.
    if (const auto* text = value ? std::get_if<std::string>(value) : nullptr)
        return TextAsNumber(*text, number);
    return NumberOf(value, number, false);
}

// With `texts` false a stored text is refused, even "42"; the dictionary getters and the record
// readers pass false, the array getters true.
bool IntegerOf(const CPPlistValue* value, std::int64_t* number, bool texts)
{
    if (!value)
        return false;
    // Taken as it is, without a detour through a double: 9007199254740993 would come back as
    // 9007199254740992.
    if (const auto* integer = std::get_if<std::int64_t>(value)) {
        *number = *integer;
        return true;
    }
    if (const auto* text = std::get_if<std::string>(value); text && texts) {
        *number = TextAsInteger(*text);
        return true;
    }
    // What remains is a real or a boolean: 2.9 gives 2, -2.9 gives -2, true gives 1.
    double real = 0;
    if (!NumberOf(value, &real, false))
        return false;
    *number = Truncated(real);
    return true;
}

// Leaves `text` untouched when the value is missing or isn't a text, so a caller that ignores the
// result must clear the buffer first. Callers here pass 256 bytes; longer texts are cut.
bool TextOf(const CPPlistValue* value, unsigned char* text)
{
    const auto* string = value ? std::get_if<std::string>(value) : nullptr;
    if (!string)
        return false;
    CPPlatformTextToPString(*string, text);
    return true;
}

// "No date" (0) is kept as the instant 0 stands for, which no real date
// stored at noon can be.
constexpr double kNoDateSeconds = -static_cast<double>(kCPDateUnixOffset);

// Rebuilds the date from its day, month and year, so the time of day is dropped and two instants
// of the same day are stored alike.
CPPlistDate StoredDate(unsigned int date)
{
    if (date == 0)
        return {kNoDateSeconds};
    // 0 must have been dealt with before this point, or it would be stored as an ordinary day and
    // come back as a real date.
    const CPDate day = CPGetDate(CPGetDayOfMonth(date), CPGetMonth(date), CPGetYear(date));
    return {static_cast<double>(CPDateToUnixSeconds(day))};
}

// Reverse of StoredDate. *date is written only on success, and 0 with a true result means that "no
// date" was stored, unlike false, which means that no readable date was found.
bool DateOf(const CPPlistValue* value, unsigned int* date)
{
    const auto* stored = value ? std::get_if<CPPlistDate>(value) : nullptr;
    if (!stored)
        return false;
    // An exact comparison of doubles works here because the value is a whole number of seconds
    // that StoredDate wrote unchanged. It comes before the conversion below, which would make a
    // day of it.
    if (stored->seconds == kNoDateSeconds) {
        *date = 0;
        return true;
    }
    // Far outside any CPDate, or no number at all (which only a list built
    // in memory can hold): not brought into 64 bits.
    if (!(stored->seconds >= kCPPlistEarliestDate && stored->seconds <= kCPPlistLatestDate))
        return false;
    // Rounding goes down, not toward zero, because instants before 1970 are negative: -0.5 belongs
    // to second -1, the last one of 31 December 1969, where a plain cast would give 0, the next
    // day. The range test above is written as a negation so that NaN, which fails both
    // comparisons, is refused too.
    try {
        const CPDate instant = CPDateFromUnixSeconds(static_cast<std::int64_t>(std::floor(stored->seconds)));
        *date = CPGetDate(CPGetDayOfMonth(instant), CPGetMonth(instant), CPGetYear(instant));
        return true;
    } catch (const CPException&) {
        return false;  // a day a CPDate cannot hold
    }
}

}  // namespace

CPPropertyList::CPPropertyList() = default;

CPPropertyList::~CPPropertyList() = default;

// Replaces the current root. A dictionary handed out earlier stays alive as long as its holder
// keeps the reference, but Save no longer writes it.
CPPlistDictionaryRef CPPropertyList::MakeNew()
{
    mRoot = std::make_shared<CPPlistDictionary>();
    return mRoot;
}

// Returns null when the file can't be read or its root isn't a dictionary. In both cases mRoot
// keeps the previous list, as it is replaced only at the end.
CPPlistDictionaryRef CPPropertyList::OpenExisting(CPFileSpec& file)
{
    CPPlistValue root;
    if (!CPReadPropertyListFile(file.GetPath(), &root))
        return nullptr;
    // A property list may legally have an array or a simple value as its root; the keyed access of
    // this class needs a dictionary.
    auto* dictionary = std::get_if<CPPlistDictionaryRef>(&root);
    if (!dictionary || !*dictionary)
        return nullptr;
    mRoot = *dictionary;
    return mRoot;
}

// Writes the root as it stands now, including what was added through child references since it was
// made or opened.
bool CPPropertyList::Save(CPFileSpec& file)
{
    return mRoot && CPWritePropertyListFile(file.GetPath(), mRoot);
}

// Makes a dictionary that belongs to no tree yet; the capacity has no effect.
CPPlistDictionaryRef CPPropertyList::MakeDictionary(int)
{
    return std::make_shared<CPPlistDictionary>();
}

// Attaches an empty child and returns it. The tree and the caller share the same object, so
// entries added to the child later appear in the tree.
CPPlistDictionaryRef CPPropertyList::AddDictionary(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                                                   int capacity)
{
    if (!dictionary)
        return nullptr;
    CPPlistDictionaryRef child = MakeDictionary(capacity);
    Store(dictionary, key, child);
    return child;
}

// Attaches a child built elsewhere. It is shared, not cloned, so other holders of the reference
// still change what the tree contains.
void CPPropertyList::AddDictionary(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                                   CPPlistDictionaryRef child)
{
    Store(dictionary, key, std::move(child));
}

CPPlistArrayRef CPPropertyList::AddArray(const CPPlistDictionaryRef& dictionary, const unsigned char* key, int capacity)
{
    if (!dictionary)
        return nullptr;
    CPPlistArrayRef child = MakeArray(capacity);
    Store(dictionary, key, child);
    return child;
}

void CPPropertyList::AddArray(const CPPlistDictionaryRef& dictionary, const unsigned char* key, CPPlistArrayRef child)
{
    Store(dictionary, key, std::move(child));
}

void CPPropertyList::AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                              const unsigned char* text)
{
    Store(dictionary, key, Utf8(text));
}

// Shorts and ints are both widened to the one 64-bit integer type that NumberOf and IntegerOf look
// for.
void CPPropertyList::AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, short value)
{
    Store(dictionary, key, std::int64_t{value});
}

void CPPropertyList::AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, int value)
{
    Store(dictionary, key, std::int64_t{value});
}

void CPPropertyList::AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, double value)
{
    Store(dictionary, key, value);
}

void CPPropertyList::AddValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, bool value)
{
    Store(dictionary, key, value);
}

// Takes 0 as "no date" and stores it as such, so GetDictionaryDateValue gives 0 back with a true
// result.
void CPPropertyList::AddDateValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, unsigned int date)
{
    Store(dictionary, key, StoredDate(date));
}

void CPPropertyList::DeleteValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key)
{
    if (dictionary)
        dictionary->Remove(Utf8(key));
}

bool CPPropertyList::HasKey(const CPPlistDictionaryRef& dictionary, const unsigned char* key)
{
    return Lookup(dictionary, key) != nullptr;
}

// The list is emptied first, so a null dictionary yields no keys and not those of an earlier call.
void CPPropertyList::GetDictionaryKeys(const CPPlistDictionaryRef& dictionary, CPArray_T<unsigned char[256]>& keys)
{
    keys.Clear();
    if (!dictionary)
        return;
    for (const auto& entry : dictionary->GetEntries()) {
        unsigned char key[256];
        CPPlatformTextToPString(entry.first, key);
        keys.AddItem(key);
    }
}

unsigned int CPPropertyList::GetDictionaryValueType(const CPPlistDictionaryRef&, const unsigned char*)
{
    return 0;
}

// Numbers and booleans aren't turned into text: for them the result is false and `text` stays as
// it was.
bool CPPropertyList::GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                                        unsigned char* text)
{
    return TextOf(Lookup(dictionary, key), text);
}

// A text is never read as an integer here, while the double overload below takes it: a stored "42"
// gives false here and 42 there.
bool CPPropertyList::GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, short* value)
{
    std::int64_t number = 0;
    if (!IntegerOf(Lookup(dictionary, key), &number, false))
        return false;
    *value = static_cast<short>(number);
    return true;
}

bool CPPropertyList::GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, int* value)
{
    std::int64_t number = 0;
    if (!IntegerOf(Lookup(dictionary, key), &number, false))
        return false;
    *value = static_cast<int>(number);
    return true;
}

bool CPPropertyList::GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, double* value)
{
    return NumberOf(Lookup(dictionary, key), value, true);
}

// The return value tells whether something readable was found, and *value what it says; a stored
// "No" returns true with *value false.
bool CPPropertyList::GetDictionaryValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key, bool* value)
{
    const CPPlistValue* stored = Lookup(dictionary, key);
    if (const auto* text = stored ? std::get_if<std::string>(stored) : nullptr) {
        // Only the first character counts: "Yes", "true" and "1" are true, while "No", "0" and an
        // empty text are false.
        const char first = text->empty() ? 0 : (*text)[0];
        *value = first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '1' && first <= '9');
        return true;
    }
    // Compared as a double, so a stored 0.5 counts as true; cut to an integer first it would be
    // false.
    double number = 0;
    if (!NumberOf(stored, &number, false))
        return false;
    *value = number != 0;
    return true;
}

bool CPPropertyList::GetDictionaryDateValue(const CPPlistDictionaryRef& dictionary, const unsigned char* key,
                                            unsigned int* date)
{
    return DateOf(Lookup(dictionary, key), date);
}

// Returns the stored child itself, so changes made through it alter the tree. An entry of another
// type gives null, just like a missing key.
CPPlistDictionaryRef CPPropertyList::GetDictionaryDictionary(const CPPlistDictionaryRef& dictionary,
                                                             const unsigned char* key)
{
    const CPPlistValue* stored = Lookup(dictionary, key);
    const auto* child = stored ? std::get_if<CPPlistDictionaryRef>(stored) : nullptr;
    return child ? *child : nullptr;
}

CPPlistArrayRef CPPropertyList::GetDictionaryArray(const CPPlistDictionaryRef& dictionary, const unsigned char* key)
{
    const CPPlistValue* stored = Lookup(dictionary, key);
    const auto* child = stored ? std::get_if<CPPlistArrayRef>(stored) : nullptr;
    return child ? *child : nullptr;
}

// A negative capacity becomes 0, because cast to an unsigned size it would ask for an enormous
// array.
CPPlistArrayRef CPPropertyList::MakeArray(int capacity)
{
    return std::make_shared<CPPlistArray>(capacity > 0 ? static_cast<std::size_t>(capacity) : 0);
}

// Same contract as the dictionary form: null for a null array, otherwise an attached child that
// can still be filled.
CPPlistDictionaryRef CPPropertyList::AddDictionary(const CPPlistArrayRef& array, int capacity)
{
    if (!array)
        return nullptr;
    CPPlistDictionaryRef child = MakeDictionary(capacity);
    AppendToArray(array, child);
    return child;
}

void CPPropertyList::AddDictionary(const CPPlistArrayRef& array, CPPlistDictionaryRef child)
{
    AppendToArray(array, std::move(child));
}

CPPlistArrayRef CPPropertyList::AddArray(const CPPlistArrayRef& array, int capacity)
{
    if (!array)
        return nullptr;
    CPPlistArrayRef child = MakeArray(capacity);
    AppendToArray(array, child);
    return child;
}

void CPPropertyList::AddArray(const CPPlistArrayRef& array, CPPlistArrayRef child)
{
    AppendToArray(array, std::move(child));
}

void CPPropertyList::AddValue(const CPPlistArrayRef& array, const unsigned char* text)
{
    AppendToArray(array, Utf8(text));
}

void CPPropertyList::AddValue(const CPPlistArrayRef& array, short value)
{
    AppendToArray(array, std::int64_t{value});
}

void CPPropertyList::AddValue(const CPPlistArrayRef& array, long value)
{
    AppendToArray(array, std::int64_t{value});
}

void CPPropertyList::AddValue(const CPPlistArrayRef& array, double value)
{
    AppendToArray(array, value);
}

void CPPropertyList::AddValue(const CPPlistArrayRef& array, bool value)
{
    AppendToArray(array, value);
}

void CPPropertyList::AddDateValue(const CPPlistArrayRef& array, unsigned int date)
{
    AppendToArray(array, StoredDate(date));
}

// ItemAt serves as the range check, so a null array or an index outside 1 to the count changes
// nothing.
void CPPropertyList::DeleteValue(const CPPlistArrayRef& array, int index)
{
    if (ItemAt(array, index))
        array->Remove(static_cast<std::size_t>(index - 1));
}

unsigned int CPPropertyList::GetArrayType(const CPPlistArrayRef&)
{
    return 0;
}

// The count is also the last valid index, since items are numbered from 1; a null array counts as
// empty.
int CPPropertyList::GetArrayCount(const CPPlistArrayRef& array)
{
    return array ? static_cast<int>(array->Count()) : 0;
}

bool CPPropertyList::GetArrayValue(const CPPlistArrayRef& array, int index, unsigned char* text)
{
    return TextOf(ItemAt(array, index), text);
}

// Unlike the dictionary getter, this one reads a text as well: an item "42" gives 42, and "abc"
// gives 0 with a true result.
bool CPPropertyList::GetArrayValue(const CPPlistArrayRef& array, int index, short* value)
{
    std::int64_t number = 0;
    if (!IntegerOf(ItemAt(array, index), &number, true))
        return false;
    *value = static_cast<short>(number);
    return true;
}

bool CPPropertyList::GetArrayValue(const CPPlistArrayRef& array, int index, long* value)
{
    std::int64_t number = 0;
    if (!IntegerOf(ItemAt(array, index), &number, true))
        return false;
    *value = static_cast<long>(number);
    return true;
}

bool CPPropertyList::GetArrayValue(const CPPlistArrayRef& array, int index, double* value)
{
    return NumberOf(ItemAt(array, index), value, true);
}

bool CPPropertyList::GetArrayValue(const CPPlistArrayRef& array, int index, bool* value)
{
    const CPPlistValue* item = ItemAt(array, index);
    if (!item)
        return false;
    const auto* text = std::get_if<std::string>(item);
    *value = text && (*text == "Y" || *text == "y");
    return true;
}

bool CPPropertyList::GetArrayDateValue(const CPPlistArrayRef& array, int index, unsigned int* date)
{
    return DateOf(ItemAt(array, index), date);
}

CPPlistDictionaryRef CPPropertyList::GetArrayDictionary(const CPPlistArrayRef& array, int index)
{
    const CPPlistValue* item = ItemAt(array, index);
    const auto* child = item ? std::get_if<CPPlistDictionaryRef>(item) : nullptr;
    return child ? *child : nullptr;
}

CPPlistArrayRef CPPropertyList::GetArrayArray(const CPPlistArrayRef& array, int index)
{
    const CPPlistValue* item = ItemAt(array, index);
    const auto* child = item ? std::get_if<CPPlistArrayRef>(item) : nullptr;
    return child ? *child : nullptr;
}

// ---------------------------------------------------------------------------
// Records

namespace {

// The key of a property: its code's four characters in reading order.
std::string PropertyKey(unsigned int code)
{
    return CPPStringToUtf8(CPDataTypeString(code));
}

// A number property whose text (Mac Roman) is no number: refused, never
// stored or read as 0.
[[noreturn]] void RefuseNumber(unsigned int code, const unsigned char* text)
{
    // Used twice: first to fetch the message text, then, once that has been copied into `reason`,
    // to hold the finished message.
    unsigned char message[256];
    std::string reason = CPPascalBytes(CPStrGet(258, 11, message));
    // The faulty text is cut to 60 bytes so that the message, a Pascal string, keeps room for it.
    // \xC7 and \xC8 are the Mac Roman angle quotes.
    reason += " (" + PropertyKey(code) + " : \xC7" + CPPascalBytes(text).substr(0, 60) + "\xC8)";
    throw CPException(1, CPSetPascalBytes(message, reason));
}

// The same for a text stored under the property's key.
[[noreturn]] void RefuseStoredNumber(unsigned int code, const CPPlistValue* stored)
{
    // Starts empty so that a value that isn't a text would still give a well-formed message.
    unsigned char text[256] = {0};
    TextOf(stored, text);
    RefuseNumber(code, text);
}

// Copies bytes instead of dereferencing a cast pointer, because the offset in a raw record need
// not be aligned for T. T must have the exact width of the field.
template <class T>
T FieldValue(const void* record, int offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

// Counterpart of FieldValue: writes sizeof(T) bytes at the offset, so too wide a T would spill
// into the next field.
template <class T>
void SetField(void* record, int offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// A code from the first four characters of a text, spaces for missing ones.
unsigned int CodeOfText(const unsigned char* text)
{
    // The first character ends in the highest byte: "AB" gives 0x41422020, the two missing
    // characters being spaces. Anything after the fourth is ignored.
    unsigned int code = 0;
    for (int i = 1; i <= 4; ++i)
        code = (code << 8) | (i <= text[0] ? text[i] : ' ');
    return code;
}

bool SameText(const unsigned char* a, const unsigned char* b)
{
    return CPStrEqual(a, b, false, false);
}

}  // namespace

// Stores a property given as text under its natural type: boolean, number, date or string. An
// unknown type adds nothing.
void CPPropertyList::AddData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type,
                             const unsigned char* text)
{
    if (!dictionary)
        return;
    const std::string key = PropertyKey(code);
    switch (type) {
        case kCPBoolProperty: {
            // The description writes its own words, so "Oui" is true through its "O" and "Non" is
            // false; an empty text is false too.
            const unsigned char first = text[0] ? text[1] : 0;
            dictionary->Set(key, first == '1' || first == 'Y' || first == 'y' || first == 'o' || first == 'O');
            break;
        }
        case kCPCharProperty:
        case kCPCodeProperty:
        case kCPPStringProperty: dictionary->Set(key, Utf8(text)); break;
        case kCPDateProperty: {
            // An empty or unreadable text is no date.
            CPDate date = 0;
            // The parse works on a copy, which keeps the caller's text constant.
            unsigned char copy[256];
            CPStrCopy(text, copy);
            if (!CPStrToDate(copy, &date, false))
                date = 0;
            dictionary->Set(key, StoredDate(date));
            break;
        }
        case kCPEnumProperty:
        case kCPResIDProperty:
        case kCPShortProperty: dictionary->Set(key, std::int64_t{static_cast<short>(CPStringToLong(text))}); break;
        case kCPLongProperty: dictionary->Set(key, std::int64_t{CPStringToLong(text)}); break;
        case kCPNumProperty: {
            double number = 0;
            // Throws before anything is stored for this property. When a whole record is being
            // added, the properties before it are already in the dictionary.
            if (!MacStrToNum(text, &number))
                RefuseNumber(code, text);
            dictionary->Set(key, number);
            break;
        }
        default: break;
    }
}

// Stores a property from the bytes of its field, with no text in between. `size` matters only to
// the string case; for the others the type fixes the width.
void CPPropertyList::AddData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type,
                             const void* record, int offset, unsigned int size)
{
    if (!dictionary || !record || offset < 0)
        return;
    const std::string key = PropertyKey(code);
    const auto* field = static_cast<const unsigned char*>(record) + offset;
    switch (type) {
        // Written as a text, where the text form above stores a real boolean; GetData reads both.
        case kCPBoolProperty: dictionary->Set(key, std::string(field[0] ? "Y" : "N")); break;
        case kCPCharProperty:
            dictionary->Set(key, MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(field), 1)));
            break;
        // Saved as its four characters and not as a number, which GetData turns back into a code
        // with CodeOfText.
        case kCPCodeProperty: dictionary->Set(key, PropertyKey(FieldValue<std::uint32_t>(record, offset))); break;
        case kCPDateProperty: dictionary->Set(key, StoredDate(FieldValue<CPDate>(record, offset))); break;
        case kCPEnumProperty: dictionary->Set(key, std::int64_t{field[0]}); break;
        case kCPLongProperty: dictionary->Set(key, std::int64_t{FieldValue<std::int32_t>(record, offset)}); break;
        case kCPNumProperty: dictionary->Set(key, FieldValue<double>(record, offset)); break;
        // `size` counts the length byte, so a 32-byte field gives at most 31 characters.
        case kCPPStringProperty: {
            // Never past the field, whatever its length byte says.
            const std::size_t length = size > 0 ? std::min<std::size_t>(field[0], size - 1) : 0;
            dictionary->Set(key, MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(field + 1), length)));
            break;
        }
        case kCPResIDProperty:
        case kCPShortProperty: dictionary->Set(key, std::int64_t{FieldValue<std::int16_t>(record, offset)}); break;
        default: break;
    }
}

// Goes through the description's texts, so the result depends on how it words each value, and a
// number it words unreadably throws.
void CPPropertyList::AddData(const CPPlistDictionaryRef& dictionary, void* record, const CPDataStructure& description)
{
    const short count = description.GetNbOfProperties();
    for (short index = 1; index <= count; ++index) {
        unsigned char text[256];
        unsigned int code = 0, type = 0, size = 0;
        int offset = 0;
        description.GetProperty(record, index, text);
        description.GetPropertyInfos(index, &code, &type, &offset, &size);
        AddData(dictionary, code, type, text);
    }
}

// Adds the properties whose texts differ between the two records. A change that doesn't show in
// the text counts as none, and the dictionary may well stay empty.
void CPPropertyList::AddModifiedData(const CPPlistDictionaryRef& dictionary, void* record, void* previous,
                                     const CPDataStructure& description)
{
    const short count = description.GetNbOfProperties();
    for (short index = 1; index <= count; ++index) {
        unsigned char text[256];
        unsigned char before[256];
        description.GetProperty(record, index, text);
        description.GetProperty(previous, index, before);
        if (SameText(text, before))
            continue;
        unsigned int code = 0, type = 0, size = 0;
        int offset = 0;
        description.GetPropertyInfos(index, &code, &type, &offset, &size);
        AddData(dictionary, code, type, text);
    }
}

// Appends one dictionary per resource of the set, holding its ID under "id" beside its properties.
// Without a set nothing is added.
void CPPropertyList::AddResourceSet(const CPPlistArrayRef& array, const CPResourceStructure& description,
                                    const unsigned char*)
{
    CPResourceSet* set = description.GetResourceSet();
    if (!array || !set)
        return;
    const short count = set->GetResourcesCount();
    for (short index = 1; index <= count; ++index) {
        short id = set->GetNthResource(index, true);
        // The extra 1 counts the "id" entry.
        CPPlistDictionaryRef record = AddDictionary(array, description.GetNbOfProperties() + 1);
        AddValue(record, CPString("id"), id);
        // A resource description reads the record of that ID itself.
        AddData(record, &id, description);
    }
}

// Files the resources in a new array under `name`, or under the set's own name when `name` is
// null.
void CPPropertyList::AddResourceSet(const CPPlistDictionaryRef& dictionary, const CPResourceStructure& description,
                                    const unsigned char* name)
{
    CPResourceSet* set = description.GetResourceSet();
    if (!dictionary || !set)
        return;
    unsigned char setName[256];
    if (name)
        CPStrCopy(name, setName);
    else
        set->GetResourceSetName(setName);
    // The array is attached to the dictionary first and filled afterwards, which works because
    // both hold the same reference.
    AddResourceSet(AddArray(dictionary, setName, set->GetResourcesCount()), description, name);
}

// Writes one stored value into its field. A missing key leaves the field alone, and so do most
// values of an unsuitable type, so the record must hold its defaults beforehand.
void CPPropertyList::GetData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type, void* record,
                             int offset, unsigned int size)
{
    if (!dictionary || !record || offset < 0)
        return;
    const CPPlistValue* stored = dictionary->Find(PropertyKey(code));
    if (!stored)
        return;
    auto* field = static_cast<unsigned char*>(record) + offset;
    unsigned char text[256];
    std::int64_t number = 0;
    switch (type) {
        case kCPBoolProperty: {
            // The field form stores "Y" or "N"; a boolean or a number stored by
            // the text form reads as what it says.
            bool value = false;
            // Any other text, such as "N", clears the field, and so does a value that is neither
            // text nor number.
            if (TextOf(stored, text)) {
                value = SameText(text, CPString("Y")) || SameText(text, CPString("O")) || SameText(text, CPString("1"));
            } else {
                double flag = 0;
                value = NumberOf(stored, &flag, false) && flag != 0;
            }
            field[0] = value ? 1 : 0;
            break;
        }
        case kCPCharProperty:
            if (TextOf(stored, text))
                field[0] = text[0] ? text[1] : 0;
            break;
        case kCPCodeProperty:
            if (TextOf(stored, text))
                SetField<std::uint32_t>(record, offset, CodeOfText(text));
            break;
        case kCPDateProperty: {
            unsigned int date = 0;
            if (DateOf(stored, &date))
                SetField<CPDate>(record, offset, date);
            break;
        }
        // The field is a single byte, so only the low eight bits are kept: 258 would be written as
        // 2.
        case kCPEnumProperty:
            if (IntegerOf(stored, &number, false))
                field[0] = static_cast<unsigned char>(number & 0xFF);
            break;
        case kCPLongProperty:
            if (IntegerOf(stored, &number, false))
                SetField<std::int32_t>(record, offset, static_cast<std::int32_t>(number));
            break;
        // Three outcomes: a readable number is written, a text that isn't one throws, and a value
        // of another type leaves the field as it was.
        case kCPNumProperty: {
            double value = 0;
            if (PropertyNumberOf(stored, &value))
                SetField<double>(record, offset, value);
            else if (IsText(stored))
                RefuseStoredNumber(code, stored);
            break;
        }
        case kCPPStringProperty:
            // One byte of the field is taken by the length, hence size - 1; 255 is the most a
            // length byte can express. A size of 0 must be excluded first, as the unsigned
            // subtraction would wrap.
            if (size > 0 && TextOf(stored, text))
                CPStrCopy(text, field, static_cast<short>(std::min<unsigned int>(size - 1, 255)));
            break;
        case kCPResIDProperty:
        case kCPShortProperty:
            if (IntegerOf(stored, &number, false))
                SetField<std::int16_t>(record, offset, static_cast<std::int16_t>(number));
            break;
        default: break;
    }
}

// Text counterpart of the field form. `stored` may be null here, so most types fall back to a
// default: "N", 0 or the empty date text.
void CPPropertyList::GetData(const CPPlistDictionaryRef& dictionary, unsigned int code, unsigned int type,
                             unsigned char* text)
{
    const CPPlistValue* stored = dictionary ? dictionary->Find(PropertyKey(code)) : nullptr;
    std::int64_t number = 0;
    switch (type) {
        case kCPBoolProperty: {
            bool value = false;
            if (stored)
                GetDictionaryValue(dictionary, CPDataTypeString(code), &value);
            CPStrCopy(CPString(value ? "Y" : "N"), text);
            break;
        }
        // Here a missing value leaves `text` as it was, so the caller must pass a cleared buffer,
        // as the record form below does.
        case kCPCharProperty:
        case kCPCodeProperty:
        case kCPPStringProperty: TextOf(stored, text); break;
        case kCPDateProperty: {
            unsigned int date = 0;
            DateOf(stored, &date);
            CPDateToStr(date, text);  // no date writes the empty text
            break;
        }
        case kCPEnumProperty:
        case kCPLongProperty:
        case kCPResIDProperty:
        case kCPShortProperty:
            // The result can be ignored because `number` stays 0 when nothing suitable is stored.
            IntegerOf(stored, &number, false);
            // Brings the value down to the width of the field it is meant for, so a stored 40000
            // is written as -25536; a long keeps 32 bits.
            if (type != kCPLongProperty)
                number = static_cast<std::int16_t>(number);
            CPLongToString(static_cast<std::int32_t>(number), text);
            break;
        case kCPNumProperty: {
            double value = 0;
            // A missing value becomes 0, but a text that is no number throws, so it can't pass for
            // a real amount of 0.
            if (!PropertyNumberOf(stored, &value) && IsText(stored))
                RefuseStoredNumber(code, stored);
            MacNumToStr(value, text, 2, false);
            break;
        }
        default: CPStrClear(text); break;
    }
}

// Sets each property the description lists, including those without an entry, which get an empty
// text, 0, false or no date. A partial dictionary, as AddModifiedData builds, therefore resets the
// rest of the record; the field form of GetData leaves such fields alone.
void CPPropertyList::GetData(const CPPlistDictionaryRef& dictionary, void* record, const CPDataStructure& description)
{
    const short count = description.GetNbOfProperties();
    for (short index = 1; index <= count; ++index) {
        unsigned int code = 0, type = 0, size = 0;
        int offset = 0;
        description.GetPropertyInfos(index, &code, &type, &offset, &size);
        // Cleared on every turn, otherwise a missing string would inherit the text of the previous
        // property.
        unsigned char text[256] = {0};
        GetData(dictionary, code, type, text);
        if (type == kCPBoolProperty) {
            // The description reads its own words for booleans ("Oui",
            // "Non"), in which "N" would read as true.
            CPStrGet(257, text[1] == 'Y' ? 1 : 2, text);
        } else if (type == kCPDateProperty && text[0] == 0) {
            // No date has no text the description reads; set it as a value.
            CPDate none = 0;
            // Calls the overload that takes a value by pointer, then skips the text call below,
            // which would hand over the empty text.
            description.SetProperty(record, index, static_cast<void*>(&none));
            continue;
        }
        description.SetProperty(record, index, text);
    }
}
