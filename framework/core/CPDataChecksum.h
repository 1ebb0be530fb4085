#pragma once
// CRC-16/ARC (reflected polynomial 0x8005, initial value 0, no final XOR).
// The CRC is the low 16 bits of the result; the upper bits are 0.

int CPCRC16(const void* bytes, unsigned int count);
// Continues a CRC from `crc` (its low 16 bits) over more bytes.
int CPCRC16(int crc, const void* bytes, unsigned int count);
