#pragma once

// Sixteen bytes compared at once with a few given bytes, where the processor
// has the instructions for it (SSE2, which every x86-64 processor has).

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Whether SysByteMatches16 can be used here.
#if defined(__SSE2__)
inline constexpr bool kSysByteMatches16 = true;
#else
inline constexpr bool kSysByteMatches16 = false;
#endif

// The bytes of bytes[0, 16) equal to one of `Marks`, bit i for byte i; the
// sixteen bytes must be readable. Zero where kSysByteMatches16 is false.
template <char... Marks>
inline std::uint32_t SysByteMatches16(const char* bytes)
{
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i found = _mm_setzero_si128();
    for (const char mark : {Marks...})
        found = _mm_or_si128(found, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
#else
    (void)bytes;
    return 0;
#endif
}

// The bytes of bytes[0, 16) equal to one of four bytes given at run time, bit
// i for byte i; the sixteen bytes must be readable. Zero where
// kSysByteMatches16 is false.
inline std::uint32_t SysByteMatches16Of(const char* bytes, char first, char second, char third, char fourth)
{
#if defined(__SSE2__)
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i found = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(first)),
                                                    _mm_cmpeq_epi8(chunk, _mm_set1_epi8(second))),
                                       _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(third)),
                                                    _mm_cmpeq_epi8(chunk, _mm_set1_epi8(fourth))));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(found));
#else
    (void)bytes, (void)first, (void)second, (void)third, (void)fourth;
    return 0;
#endif
}
