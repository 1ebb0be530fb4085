#include "framework/persistence/CPKeyedArchive.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <variant>

#include "framework/languages/CPBinaryPropertyList.h"
#include "framework/languages/CPPropertyList.h"
#include "system/Utf.h"

namespace {

constexpr char kArchiver[] = "NSKeyedArchiver";
constexpr std::int64_t kArchiveVersion = 100000;

void AppendBigEndian(std::vector<unsigned char>& out, std::uint64_t value, unsigned int width)
{
    for (unsigned int i = width; i-- > 0;)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

unsigned int WidthFor(std::uint64_t value)
{
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFFu)
        return 4;
    return 8;
}

// Writes a property-list tree in the binary form: every value one object,
// equal texts shared.
class BinaryWriter {
public:
    std::vector<unsigned char> Write(const CPPlistValue& root)
    {
        Flatten(root);
        mRefWidth = WidthFor(mObjects.size());
        std::vector<unsigned char> out(kCPBinaryPropertyListMagic, kCPBinaryPropertyListMagic + 8);
        std::vector<std::uint64_t> offsets;
        for (std::size_t i = 0; i < mObjects.size(); ++i) {
            offsets.push_back(out.size());
            Encode(i, out);
        }
        const std::uint64_t tableOffset = out.size();
        const unsigned int offsetWidth = WidthFor(tableOffset);
        for (std::uint64_t offset : offsets)
            AppendBigEndian(out, offset, offsetWidth);
        out.insert(out.end(), 6, 0);
        out.push_back(static_cast<unsigned char>(offsetWidth));
        out.push_back(static_cast<unsigned char>(mRefWidth));
        AppendBigEndian(out, mObjects.size(), 8);
        AppendBigEndian(out, 0, 8);
        AppendBigEndian(out, tableOffset, 8);
        return out;
    }

private:
    struct Object {
        const CPPlistValue* value;
        std::vector<std::size_t> children;  // dictionaries: keys, then values
        std::string key;                    // a dictionary key's own text
        bool isKey = false;
    };

    std::size_t AddText(const std::string& text, const CPPlistValue* value)
    {
        auto found = mTexts.find(text);
        if (found != mTexts.end())
            return found->second;
        mObjects.push_back({value, {}, text, value == nullptr});
        return mTexts[text] = mObjects.size() - 1;
    }

    std::size_t Flatten(const CPPlistValue& value)
    {
        if (const auto* text = std::get_if<std::string>(&value))
            return AddText(*text, &value);
        const std::size_t place = mObjects.size();
        mObjects.push_back({&value, {}, {}, false});
        std::vector<std::size_t> children;
        if (const auto* dictionary = std::get_if<CPPlistDictionaryRef>(&value)) {
            for (const auto& [key, item] : (*dictionary)->GetEntries())
                children.push_back(AddText(key, nullptr));
            for (const auto& [key, item] : (*dictionary)->GetEntries())
                children.push_back(Flatten(item));
        } else if (const auto* array = std::get_if<CPPlistArrayRef>(&value)) {
            for (const CPPlistValue& item : (*array)->GetItems())
                children.push_back(Flatten(item));
        }
        mObjects[place].children = std::move(children);
        return place;
    }

    static void Marker(std::vector<unsigned char>& out, unsigned int kind, std::uint64_t count)
    {
        if (count < 15) {
            out.push_back(static_cast<unsigned char>((kind << 4) | count));
            return;
        }
        out.push_back(static_cast<unsigned char>((kind << 4) | 0xF));
        const unsigned int width = WidthFor(count);
        out.push_back(static_cast<unsigned char>(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3)));
        AppendBigEndian(out, count, width);
    }

    static void EncodeText(const std::string& text, std::vector<unsigned char>& out)
    {
        bool ascii = true;
        for (char c : text)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) {
            Marker(out, 0x5, text.size());
            out.insert(out.end(), text.begin(), text.end());
            return;
        }
        // An overlong form is written as the character it stands for; any
        // other byte that is not UTF-8 as U+FFFD.
        const std::u16string units = Utf8ToUtf16(text);
        Marker(out, 0x6, units.size());
        for (char16_t unit : units)
            AppendBigEndian(out, unit, 2);
    }

    void Encode(std::size_t place, std::vector<unsigned char>& out) const
    {
        const Object& object = mObjects[place];
        if (object.isKey) {
            EncodeText(object.key, out);
            return;
        }
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    EncodeText(value, out);
                } else if constexpr (std::is_same_v<T, std::int64_t>) {
                    const unsigned int width = value < 0 ? 8 : WidthFor(std::uint64_t(value));
                    out.push_back(static_cast<unsigned char>(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3)));
                    AppendBigEndian(out, std::uint64_t(value), width);
                } else if constexpr (std::is_same_v<T, double>) {
                    out.push_back(0x23);
                    std::uint64_t bits;
                    std::memcpy(&bits, &value, 8);
                    AppendBigEndian(out, bits, 8);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out.push_back(value ? 0x09 : 0x08);
                } else if constexpr (std::is_same_v<T, CPPlistDate>) {
                    out.push_back(0x33);
                    // The binary form counts from 2001; ours from 1970.
                    const double seconds = value.seconds - 978307200.0;
                    std::uint64_t bits;
                    std::memcpy(&bits, &seconds, 8);
                    AppendBigEndian(out, bits, 8);
                } else if constexpr (std::is_same_v<T, CPPlistData>) {
                    Marker(out, 0x4, value.size());
                    out.insert(out.end(), value.begin(), value.end());
                } else if constexpr (std::is_same_v<T, CPPlistUID>) {
                    const unsigned int width = WidthFor(value.value);
                    out.push_back(static_cast<unsigned char>(0x80 | (width - 1)));
                    AppendBigEndian(out, value.value, width);
                } else {
                    const bool isDictionary = std::is_same_v<T, CPPlistDictionaryRef>;
                    Marker(out, isDictionary ? 0xD : 0xA, isDictionary ? object.children.size() / 2 : object.children.size());
                    for (std::size_t child : object.children)
                        AppendBigEndian(out, child, mRefWidth);
                }
            },
            *object.value);
    }

    std::vector<Object> mObjects;
    std::map<std::string, std::size_t> mTexts;
    unsigned int mRefWidth = 1;
};

CPPlistDictionaryRef Dictionary(std::initializer_list<std::pair<std::string, CPPlistValue>> entries)
{
    auto dictionary = std::make_shared<CPPlistDictionary>();
    for (const auto& [key, value] : entries)
        dictionary->Set(key, value);
    return dictionary;
}

const CPPlistDictionaryRef* AsDictionary(const CPPlistValue* value)
{
    return value ? std::get_if<CPPlistDictionaryRef>(value) : nullptr;
}

// The object a reference names in the archive's object table.
const CPPlistValue* Resolve(const CPPlistArray& objects, const CPPlistValue* reference)
{
    if (!reference)
        return nullptr;
    std::uint64_t place = 0;
    if (const auto* uid = std::get_if<CPPlistUID>(reference)) {
        place = uid->value;
    } else if (const auto* object = AsDictionary(reference); object && (*object)->Count() == 1) {
        // The XML form writes a reference as {"CF$UID": n}.
        const CPPlistValue* number = (*object)->Find("CF$UID");
        const auto* value = number ? std::get_if<std::int64_t>(number) : nullptr;
        if (!value || *value < 0)
            return nullptr;
        place = std::uint64_t(*value);
    } else {
        return nullptr;
    }
    return place < objects.Count() ? &objects.At(place) : nullptr;
}

// A text object, or an archived string object holding one.
const std::string* ResolveText(const CPPlistArray& objects, const CPPlistValue* reference)
{
    const CPPlistValue* value = Resolve(objects, reference);
    if (!value)
        return nullptr;
    if (const auto* text = std::get_if<std::string>(value))
        return text;
    if (const auto* object = AsDictionary(value))
        if (const CPPlistValue* inner = (*object)->Find("NS.string"))
            return std::get_if<std::string>(inner);
    return nullptr;
}

}  // namespace

std::vector<unsigned char> CPArchiveStringDictionary(const CPStringDictionary& dictionary)
{
    // Object table: "$null", the dictionary, its keys, its values, its class.
    const std::uint64_t count = dictionary.size();
    auto keys = std::make_shared<CPPlistArray>(count);
    auto values = std::make_shared<CPPlistArray>(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        keys->Append(CPPlistUID{2 + i});
        values->Append(CPPlistUID{2 + count + i});
    }
    auto classes = std::make_shared<CPPlistArray>(2);
    classes->Append(std::string("NSDictionary"));
    classes->Append(std::string("NSObject"));
    auto objects = std::make_shared<CPPlistArray>(3 + 2 * count);
    objects->Append(std::string("$null"));
    objects->Append(Dictionary({{"NS.keys", keys}, {"NS.objects", values}, {"$class", CPPlistUID{2 + 2 * count}}}));
    for (const auto& entry : dictionary)
        objects->Append(entry.first);
    for (const auto& entry : dictionary)
        objects->Append(entry.second);
    objects->Append(Dictionary({{"$classname", std::string("NSDictionary")}, {"$classes", classes}}));
    const CPPlistValue root = Dictionary({{"$archiver", std::string(kArchiver)},
                                          {"$version", kArchiveVersion},
                                          {"$top", Dictionary({{"root", CPPlistUID{1}}})},
                                          {"$objects", objects}});
    return BinaryWriter().Write(root);
}

bool CPUnarchiveStringDictionary(const void* bytes, std::size_t size, CPStringDictionary* out)
{
    CPPlistValue root;
    if (!CPReadPropertyList(bytes, size, &root))
        return false;
    const auto* archive = AsDictionary(&root);
    if (!archive)
        return false;
    const CPPlistValue* objectsValue = (*archive)->Find("$objects");
    const auto* objects = objectsValue ? std::get_if<CPPlistArrayRef>(objectsValue) : nullptr;
    const auto* top = AsDictionary((*archive)->Find("$top"));
    if (!objects || !top)
        return false;
    const CPPlistValue* rootRef = (*top)->Find("root");
    if (!rootRef && (*top)->Count() == 1)
        rootRef = &(*top)->GetEntries().begin()->second;
    const auto* dictionary = AsDictionary(Resolve(**objects, rootRef));
    if (!dictionary)
        return false;
    const CPPlistValue* keysValue = (*dictionary)->Find("NS.keys");
    const CPPlistValue* valuesValue = (*dictionary)->Find("NS.objects");
    const auto* keys = keysValue ? std::get_if<CPPlistArrayRef>(keysValue) : nullptr;
    const auto* values = valuesValue ? std::get_if<CPPlistArrayRef>(valuesValue) : nullptr;
    if (!keys || !values || (*keys)->Count() != (*values)->Count())
        return false;
    CPStringDictionary result;
    for (std::size_t i = 0; i < (*keys)->Count(); ++i) {
        const std::string* key = ResolveText(**objects, &(*keys)->At(i));
        const std::string* value = ResolveText(**objects, &(*values)->At(i));
        if (!key || !value)
            return false;
        result[*key] = *value;
    }
    *out = std::move(result);
    return true;
}
