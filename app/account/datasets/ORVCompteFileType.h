#pragma once
// The file type of an account document.

inline constexpr unsigned int kCompteFileType = 'CPT3';
