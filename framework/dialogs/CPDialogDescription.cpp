/*
 * Dialog numbers resolve through one process-wide provider pointer, which an in-memory table can
 * serve by looking them up in its map.
 */
#include "framework/dialogs/CPDialogDescription.h"

namespace {

// Not owned, so an installed provider must stay alive until another or null replaces it.
CPDialogDescriptionProvider* gProvider = nullptr;

}  // namespace

void CPDialogDescriptionTable::Add(int dialogID, CPDialogDescription description)
{
    mDescriptions[dialogID] = std::move(description);
}

std::optional<CPDialogDescription> CPDialogDescriptionTable::Description(int dialogID) const
{
    auto found = mDescriptions.find(dialogID);
    if (found == mDescriptions.end())
        return std::nullopt;
    // Answers a copy, which a later Add under the same number leaves unchanged.
    return found->second;
}

CPDialogDescriptionProvider* CPSetDialogDescriptionProvider(CPDialogDescriptionProvider* provider)
{
    CPDialogDescriptionProvider* previous = gProvider;
    gProvider = provider;
    return previous;
}

std::optional<CPDialogDescription> GetCocoaDialogDescription(int dialogID)
{
    if (gProvider == nullptr)
        return std::nullopt;
    return gProvider->Description(dialogID);
}
