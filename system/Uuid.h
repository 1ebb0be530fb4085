#pragma once

#include <cstdint>
#include <string>

// A new random UUID as upper-case hex digits with hyphens,
// e.g. "1B4E28BA-2FA1-11D2-883F-B9A761BDE3FB".
std::string NewUuidString();

// A number drawn from the system's random source, as a UUID's bits are.
std::uint32_t NewRandomNumber();
