// The group password question: the group document's names, handed to its
// password (ORVGroupPassword.h), and the question of the group's accounts.

#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVGroupPassword.h"
#include "app/group/document/ORVUserPreferences.h"

// Works with or without a group. Without one, no earlier password is offered and the empty
// callback means none is remembered. With one, the group's last password is passed in and the
// callback stores a new one there.
bool ORVAskComptePassword(const unsigned char* name, const unsigned char* stored, CPCryptStringVersion version,
                          ORVUserPreferences* group, unsigned char* accepted)
{
    if (!group)
        return ORVGroupPassword::Ask(name, stored, version, nullptr, {}, accepted);
    // Captures the bare group pointer, so the callback must not be run after the group is deleted.
    const ORVGroupPassword::Remember remember = [group](const unsigned char* password) {
        group->SetLastPassword(password);
    };
    return ORVGroupPassword::Ask(name, stored, version, group->GetLastPassword(), remember, accepted);
}

bool ORVUserPreferences::TestPassword()
{
    return mPassword->TestPassword();
}

void ORVUserPreferences::RehashPassword(unsigned char* password)
{
    SetPassword(true, password);
}

const CPString& ORVUserPreferences::GetLastPassword() const
{
    return mPassword->GetLastPassword();
}

void ORVUserPreferences::SetLastPassword(const unsigned char* password)
{
    mPassword->SetLastPassword(password);
}
