/*
 * Routes description lookups to the one installed provider and keeps a process-wide counter that
 * both provider installs and table additions advance, so readers can compare counts to notice
 * stale data.
 */
#include "framework/core/CPMenuDescription.h"

#include <utility>

namespace {
CPMenuDescriptionProvider* gProvider = nullptr;
unsigned long gDescriptionsVersion = 0;
}  // namespace

CPMenuDescriptionProvider* CPSetMenuDescriptionProvider(CPMenuDescriptionProvider* provider)
{
    CPMenuDescriptionProvider* previous = gProvider;
    gProvider = provider;
    ++gDescriptionsVersion;
    return previous;
}

const CPMenuDescription* GetCocoaMenuDescription(int menuId)
{
    return gProvider ? gProvider->GetMenuDescription(menuId) : nullptr;
}

unsigned long CPMenuDescriptionsVersion()
{
    return gDescriptionsVersion;
}

void CPMenuDescriptionTable::Add(CPMenuDescription description)
{
    const long id = description.id;
    mDescriptions.insert_or_assign(id, std::move(description));
    // Counts even when this table is not the installed provider, so a new count means only "may
    // have changed".
    ++gDescriptionsVersion;
}

const CPMenuDescription* CPMenuDescriptionTable::GetMenuDescription(int menuId)
{
    const auto found = mDescriptions.find(menuId);
    return found == mDescriptions.end() ? nullptr : &found->second;
}
