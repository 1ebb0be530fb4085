// The group password question. The file layer hands out only the stored
// form of the password; the typed text is checked against it, case and
// accents folded, and the right answer is remembered in memory until the
// group closes (never written, never logged).

#include "app/group/document/ORVComptePassword.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>

namespace {

constexpr short kPasswordList = 378;
constexpr short kPasswordPrompt = 1;
constexpr short kSecondTryPrompt = 2;
constexpr short kWrongPassword = 3;

// Wipes a typed text when it goes out of scope.
struct TypedPassword {
    unsigned char text[256] = {0};
    ~TypedPassword() { std::fill(std::begin(text), std::end(text), 0); }
};

}  // namespace

bool ORVAskComptePassword(const unsigned char* name, const unsigned char* stored, CPCryptStringVersion version,
                          ORVUserPreferences* group, unsigned char* accepted)
{
    if (group && group->GetLastPassword()[0] != 0 && ORVVerifyComptePassword(group->GetLastPassword(), stored, version)) {
        if (accepted)
            CPStrCopy(group->GetLastPassword(), accepted);
        return true;
    }

    unsigned char prompt[256];
    CPString(kPasswordList, kPasswordPrompt).GetString(prompt);
    CPStrInsertVar(prompt, 1, name);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt == 1)
            CPString(kPasswordList, kSecondTryPrompt).GetString(prompt);
        TypedPassword typed;
        if (!CPAskPasswordDialog(prompt, typed.text))
            return false;
        if (ORVVerifyComptePassword(typed.text, stored, version)) {
            if (group)
                group->SetLastPassword(typed.text);
            if (accepted)
                CPStrCopy(typed.text, accepted);
            return true;
        }
    }
    CPAlertDialog(kPasswordList, kWrongPassword);
    return false;
}

bool ORVUserPreferences::TestPassword()
{
    TypedPassword stored;
    CPCryptStringVersion version{};
    if (!GetStoredPassword(stored.text, &version))
        return true;
    unsigned char name[256] = {0};
    GetName(name);
    TypedPassword accepted;
    if (!ORVAskComptePassword(name, stored.text, version, this, accepted.text))
        return false;
    if (CPPasswordWantsRehash(stored.text))
        RehashPassword(accepted.text);
    return true;
}

void ORVUserPreferences::RehashPassword(unsigned char* password)
{
    SetPassword(true, password);
}
