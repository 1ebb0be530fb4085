#include "framework/core/CPMenuDescription.h"

#include <utility>

namespace {
CPMenuDescriptionProvider* gProvider = nullptr;
}

CPMenuDescriptionProvider* CPSetMenuDescriptionProvider(CPMenuDescriptionProvider* provider)
{
    CPMenuDescriptionProvider* previous = gProvider;
    gProvider = provider;
    return previous;
}

const CPMenuDescription* GetCocoaMenuDescription(int menuId)
{
    return gProvider ? gProvider->GetMenuDescription(menuId) : nullptr;
}

void CPMenuDescriptionTable::Add(CPMenuDescription description)
{
    const long id = description.id;
    mDescriptions.insert_or_assign(id, std::move(description));
}

const CPMenuDescription* CPMenuDescriptionTable::GetMenuDescription(int menuId)
{
    const auto found = mDescriptions.find(menuId);
    return found == mDescriptions.end() ? nullptr : &found->second;
}
