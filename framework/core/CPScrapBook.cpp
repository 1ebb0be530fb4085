#include "framework/core/CPScrapBook.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPString.h"
#include "system/Clipboard.h"

namespace {

std::string typeName(unsigned int type)
{
    const CPString name(type);
    return CPPStringToUtf8(name);
}

}  // namespace

void CPPutToScrap(unsigned int type, const void* bytes, long length)
{
    const auto* first = static_cast<const unsigned char*>(bytes);
    std::vector<unsigned char> data;
    if (first && length > 0)
        data.assign(first, first + length);
    GeneralClipboard().Put(typeName(type), data);
}

void CPPutToScrap(unsigned int type, Handle handle)
{
    GeneralClipboard().Put(typeName(type), handle ? CPHandleToData(handle) : std::vector<unsigned char>());
}

bool CPScrapAvailable(unsigned int type)
{
    return GeneralClipboard().Get(typeName(type)).has_value();
}

bool CPGetScrapData(unsigned int type, Handle* outHandle)
{
    const auto data = GeneralClipboard().Get(typeName(type));
    if (!data)
        return false;
    *outHandle = CPDataToHandle(*data);
    return true;
}
