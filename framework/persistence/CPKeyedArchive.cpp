#include "framework/persistence/CPKeyedArchive.h"

#include <cstdint>
#include <memory>
#include <variant>

#include "framework/plist/CPBinaryPropertyList.h"
#include "framework/plist/CPPropertyList.h"

namespace {

constexpr char kArchiver[] = "NSKeyedArchiver";
constexpr std::int64_t kArchiveVersion = 100000;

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
    return CPWriteBinaryPropertyList(root);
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
