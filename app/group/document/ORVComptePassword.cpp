/*
 * Folds typed account passwords, hashes the folded text, and checks a typed password against
 * either stored form. Hashing and verifying a hash share the same folding, so a change to it would
 * stop existing hashes from matching.
 */
#include "app/group/document/ORVComptePassword.h"

#include <string>

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "system/UnicodeText.h"

bool ORVFoldComptePassword(const unsigned char* typed, unsigned char* out)
{
    out[0] = 0;
    const std::string folded = FoldText(CPPStringToUtf8(typed), true, true);
    unsigned char text[256];
    // Converting back shows whether anything was lost or cut on the way to the length-prefixed
    // form.
    CPUtf8ToPString(folded, text);
    // A ligature may spell as two letters: a longer text would be cut.
    if (CPPStringToUtf8(text) != folded)
        return false;
    CPStrCopy(text, out);
    return true;
}

bool ORVHashComptePassword(const unsigned char* typed, unsigned iterations, unsigned char* out)
{
    unsigned char folded[256];
    out[0] = 0;
    if (!ORVFoldComptePassword(typed, folded))
        return false;
    if (iterations == 0)
        CPHashPassword(folded, out);
    else
        CPHashPassword(folded, iterations, out);
    return true;
}

bool ORVVerifyComptePassword(const unsigned char* typed, const unsigned char* stored, CPCryptStringVersion version)
{
    // The stored text itself tells which form it has; for the older form, version selects the
    // unscrambling.
    if (CPIsHashedPassword(stored)) {
        unsigned char folded[256];
        return ORVFoldComptePassword(typed, folded) && CPVerifyPassword(folded, stored, version);
    }
    if (version != kCPCryptPlain && version != kCPCryptScrambled)
        return false;
    unsigned char plain[256];
    CPUncryptString(stored, version, plain);
    return CPStrEqual(typed, plain, false);
}
