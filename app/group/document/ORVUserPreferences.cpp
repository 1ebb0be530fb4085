#include "app/group/document/ORVUserPreferences.h"

ORVUserPreferences::ORVUserPreferences() : mTitres(std::make_unique<ORVUserTitresSet>(*this)) {}

ORVUserPreferences::~ORVUserPreferences() = default;

ORVUserTitresSet& ORVUserPreferences::GetTitres() const
{
    return *mTitres;
}
