#pragma once
// Stored form of a period: 8 bytes, the begin date then the end date, each
// moved to the encoding's date origin and written in its byte order. The
// month fields of a month period are not stored: reading sets the dates only.

#include "framework/core/CPPeriod.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPStream.h"

#include <cstddef>

struct CPPeriodStoredForm {
    CPDate beginDate;
    CPDate endDate;
};
static_assert(sizeof(CPPeriodStoredForm) == 8);
static_assert(offsetof(CPPeriodStoredForm, beginDate) == 0);
static_assert(offsetof(CPPeriodStoredForm, endDate) == 4);

inline constexpr std::size_t kCPPeriodStoredSize = sizeof(CPPeriodStoredForm);

// The stored bytes of a period in an encoding.
void CPPeriodToStoredForm(const CPPeriod& period, const CPDataEncoding& encoding,
                          unsigned char out[kCPPeriodStoredSize]);
// Sets the period's dates from stored bytes, leaving a month period's month
// fields as they were.
void CPPeriodFromStoredForm(CPPeriod& period, const CPDataEncoding& encoding,
                            const unsigned char in[kCPPeriodStoredSize]);

// The same through a stream: the period's PutTo and GetFrom. A stream that
// ends early throws (kCPStreamEndError) and leaves the period as it was.
void CPPeriodPutTo(const CPPeriod& period, CPStream& stream, const CPDataEncoding& encoding);
void CPPeriodGetFrom(CPPeriod& period, CPStream& stream, const CPDataEncoding& encoding);
