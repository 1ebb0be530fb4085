/*
 * Converts a period to and from its eight stored bytes, in memory or through a stream. Writing
 * moves each date to the encoding's origin and then puts it in the encoding's byte order; reading
 * undoes the two steps in reverse. The stream functions only add a local buffer of fixed size
 * around these conversions.
 */
#include "framework/persistence/CPPeriodStorage.h"

#include <cstring>

void CPPeriodToStoredForm(const CPPeriod& period, const CPDataEncoding& encoding,
                          unsigned char out[kCPPeriodStoredSize])
{
    CPPeriodStoredForm stored;
    stored.beginDate = CPEncodeNumber(CPEncodeDate(period.GetBeginDate(), encoding), encoding);
    stored.endDate = CPEncodeNumber(CPEncodeDate(period.GetEndDate(), encoding), encoding);
    std::memcpy(out, &stored, sizeof stored);
}

void CPPeriodFromStoredForm(CPPeriod& period, const CPDataEncoding& encoding,
                            const unsigned char in[kCPPeriodStoredSize])
{
    CPPeriodStoredForm stored;
    std::memcpy(&stored, in, sizeof stored);
    // Byte order comes off first: shifting the origin of a number still in foreign byte order
    // would give a wrong date.
    period.SetStoredDates(CPDecodeDate(CPDecodeNumber(stored.beginDate, encoding), encoding),
                          CPDecodeDate(CPDecodeNumber(stored.endDate, encoding), encoding));
}

void CPPeriodPutTo(const CPPeriod& period, CPStream& stream, const CPDataEncoding& encoding)
{
    unsigned char bytes[kCPPeriodStoredSize];
    CPPeriodToStoredForm(period, encoding, bytes);
    stream.WriteData(bytes, static_cast<unsigned int>(kCPPeriodStoredSize));
}

void CPPeriodGetFrom(CPPeriod& period, CPStream& stream, const CPDataEncoding& encoding)
{
    unsigned char bytes[kCPPeriodStoredSize];
    // Reading into a local buffer means a throw here leaves before the period is touched.
    stream.ReadData(bytes, static_cast<unsigned int>(kCPPeriodStoredSize));
    CPPeriodFromStoredForm(period, encoding, bytes);
}
