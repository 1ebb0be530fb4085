#pragma once
// The way back to the group document from what stands for it: the document
// itself, one of its bases, or one of the interfaces it hands out (its sets'
// owner, its user document). Code that holds the group through an interface (gUserPrefs, the
// container's or a window's group) reaches the document only this way, never
// by a cast of its own, so that an interface the document hands out as a
// member still leads back to it.

#include <type_traits>
#include <typeinfo>

#include "app/group/document/ORVGroupSetsOwner.h"
#include "app/group/document/ORVGroupUserDocument.h"

class ORVUserPreferences;

// The document `object` stands for; null for null and for any other object
// (a test's group among them). A const object gives a const document.
template <class T, class Group = ORVUserPreferences>
auto* ORVUserPreferencesOf(T* object)
{
    using Target = std::conditional_t<std::is_const_v<T>, const Group, Group>;
    if (const auto* owner = dynamic_cast<const ORVGroupSetsOwner*>(object))
        return static_cast<Target*>(&owner->GetGroup());
    if (const auto* document = dynamic_cast<const ORVGroupUserDocument*>(object))
        return static_cast<Target*>(&document->GetGroup());
    return dynamic_cast<Target*>(object);
}

// The same for an object that must stand for a group document
// (std::bad_cast when it does not).
template <class T>
auto& ORVUserPreferencesRef(T& object)
{
    if (auto* group = ORVUserPreferencesOf(&object))
        return *group;
    throw std::bad_cast();
}
