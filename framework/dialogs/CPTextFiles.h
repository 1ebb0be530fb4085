#pragma once
// The type and creator of the text files the framework's dialogs write and
// offer to read.

inline constexpr unsigned int kCPTextFileType = 'TEXT';
inline constexpr unsigned int kCPTextFileCreator = 'ttxt';
