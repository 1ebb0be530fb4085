/*
 * Converts blocks of the account-group file between their stored bytes and host records. Reading
 * copies the bytes first and decodes the copy; writing encodes a copy first, so the caller's
 * record stays in host form.
 */
#include "app/files/ORV3UserFormat.h"

#include <cstring>

ORV3UserHeaderBloc ORV3UserHeaderBloc::From(const ORVProUserPrefs& header)
{
    // Zeroing here fills the 831 bytes after the record (2048 - 1217).
    ORV3UserHeaderBloc bloc{};
    ORVProUserPrefs encoded = header;
    encoded.Encode(ORVUserFileEncoding());
    std::memcpy(bloc.bytes, &encoded, kUserHeaderWrittenSize);
    return bloc;
}

ORVProUserPrefs ORV3UserHeaderBloc::ToRecord() const
{
    ORVProUserPrefs record;
    std::memcpy(static_cast<void*>(&record), bytes, kUserHeaderWrittenSize);
    // The copy ends at index 1216, so the record's last byte is set separately.
    reinterpret_cast<std::uint8_t*>(&record)[kUserHeaderWrittenSize] = 0;
    record.Decode(ORVUserFileEncoding());
    return record;
}

// Leaves `data` unconverted, as its layout depends on the block type.
void ORV3UserDataItemBloc::Encode(const CPDataEncoding& to)
{
    header.Encode(to);
    facture = CPEncodeNumber(facture, to);
}

void ORV3UserDataItemBloc::Decode(const CPDataEncoding& from)
{
    header.Decode(from);
    facture = CPDecodeNumber(facture, from);
}

UserDataHeader ORVReadUserBlocHeader(const std::uint8_t* bytes)
{
    UserDataHeader header;
    std::memcpy(&header, bytes, sizeof header);
    header.Decode(ORVUserFileEncoding());
    return header;
}

bool ORVHasUserDataMarker(const std::uint8_t* bytes)
{
    // Compares raw file bytes, so it works before any decoding.
    return std::memcmp(bytes, kUserDataMarkerBytes, sizeof kUserDataMarkerBytes) == 0;
}
