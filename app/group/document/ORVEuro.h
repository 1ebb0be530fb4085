#pragma once
// The euro, by its name (length-prefixed) and by its code.

#include "app/records/ORVRecordLayout.h"

inline constexpr unsigned char kORVEuroName[] =
    "\x03"
    "EUR";
inline constexpr DeviseCode kORVEuroCode = ORVDeviseCode("EUR");
