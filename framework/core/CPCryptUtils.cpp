#include "framework/core/CPCryptUtils.h"

#include "system/PasswordHash.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The scrambling constants. Texts scrambled with them are read back only with
// the same values: never change them.
constexpr int64_t kSeed = 0x2F6B91D4;
constexpr unsigned char kFirstAddend = 0x5C;
constexpr int kShift = 5;
constexpr int64_t kMask = 0x7FFFFFFF;

std::string_view view(const unsigned char* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

unsigned char* setText(std::string_view text, unsigned char* out)
{
    const size_t length = std::min<size_t>(text.size(), 255);
    if (length > 0)
        std::memmove(out + 1, text.data(), length);
    out[0] = static_cast<unsigned char>(length);
    return out;
}

// The plain version copies the text both ways; unknown versions give nothing.
unsigned char* copyUnscrambled(const unsigned char* text, CPCryptStringVersion version, unsigned char* out)
{
    return setText(version == kCPCryptPlain ? view(text) : std::string_view(), out);
}

// Both directions share the mask step, so run it in place on `out`.
void applyMask(unsigned char* out)
{
    int64_t state = kSeed;
    for (int i = 1; i <= out[0]; ++i) {
        state = PseudoRandom(state);
        out[i] = static_cast<unsigned char>(~out[i] ^ (state & 0xFF));
    }
}

}  // namespace

int64_t PseudoRandom(int64_t state)
{
    const int64_t low = state & 0xFF;
    const int64_t moved = ((state >> 8) << kShift) & kMask;
    return ~(low | moved);
}

unsigned char* CPCryptString(const unsigned char* text, CPCryptStringVersion version, unsigned char* out)
{
    if (version != kCPCryptScrambled)
        return copyUnscrambled(text, version, out);
    unsigned char plain[256];
    std::memcpy(plain, text, text[0] + 1u);  // `out` may be `text`
    out[0] = plain[0];
    for (int i = 1; i <= plain[0]; ++i)
        out[i] = static_cast<unsigned char>(plain[i] + (i == 1 ? kFirstAddend : plain[i - 1]));
    applyMask(out);
    return out;
}

unsigned char* CPUncryptString(const unsigned char* text, CPCryptStringVersion version, unsigned char* out)
{
    if (version != kCPCryptScrambled)
        return copyUnscrambled(text, version, out);
    setText(view(text), out);
    applyMask(out);
    for (int i = 1; i <= out[0]; ++i)
        out[i] = static_cast<unsigned char>(out[i] - (i == 1 ? kFirstAddend : out[i - 1]));
    return out;
}

void CPCryptData(void* bytes, long count, long key)
{
    auto* data = static_cast<unsigned char*>(bytes);
    int64_t state = PseudoRandom(key);
    for (long i = 0; i < count; ++i) {
        // The window of four bytes stops at the end of the caller's buffer.
        for (long j = 0; j < 4 && i + j < count; ++j)
            data[i + j] ^= static_cast<unsigned char>(state >> (8 * j));
        state = PseudoRandom(state);
    }
}

void CPUncryptData(void* bytes, long count, long key)
{
    CPCryptData(bytes, count, key);
}

unsigned char* CPHashPassword(const unsigned char* password, unsigned char* out)
{
    return CPHashPassword(password, kPasswordHashIterations, out);
}

unsigned char* CPHashPassword(const unsigned char* password, unsigned iterations, unsigned char* out)
{
    return setText(MakePasswordHash(view(password), iterations), out);
}

bool CPIsHashedPassword(const unsigned char* stored)
{
    return IsPasswordHash(view(stored));
}

bool CPPasswordWantsRehash(const unsigned char* stored)
{
    // An older file's scrambled (or plain) text can be read back: once the
    // password is known right it is replaced by a hash.
    if (!CPIsHashedPassword(stored))
        return stored && stored[0] != 0;
    const unsigned iterations = PasswordHashIterations(view(stored));
    return iterations != 0 && iterations < kPasswordHashIterations;
}

bool CPVerifyPassword(const unsigned char* password, const unsigned char* stored, CPCryptStringVersion version)
{
    if (CPIsHashedPassword(stored))
        return VerifyPasswordHash(view(password), view(stored));
    if (version != kCPCryptPlain && version != kCPCryptScrambled)
        return false;
    unsigned char plain[256];
    CPUncryptString(stored, version, plain);
    return view(plain) == view(password);
}
