#pragma once

// Conversions between Mac Roman, the in-memory form of every text, and the
// forms that files and peers want: Windows Latin 1 (with CR LF line ends), a
// DOS code page, two-byte Unicode (UTF-16 units, low byte first, no byte-order
// mark), UTF-8 and HTML character entities.
//
// Character forms convert one byte. String forms take a length-prefixed
// string (a length byte, then up to 255 bytes), convert it in place and
// return the same pointer; a result that would pass 255 bytes keeps the
// characters that fit whole. None of them fails.

// Mac Roman and Windows characters. The sets differ in a few characters:
// Mac •, the no-break space, “ ”, √ and ≠ become "*", space, '"', "P" and
// the euro sign; characters missing from the other set take its unused or
// rarely used codes so that they come back whole.
unsigned char CPMacToWin(unsigned char c);
unsigned char CPWinToMac(unsigned char c);

// Mac Roman and DOS characters: 24 accented letters change places; every
// other byte is the same in both.
unsigned char CPMacToDOS(unsigned char c);
unsigned char CPDOSToMac(unsigned char c);

// Windows and DOS characters are treated as one set.
unsigned char CPWinToDOS(unsigned char c);
unsigned char CPDOSToWin(unsigned char c);

// Two-byte Unicode: one UTF-16 unit as its low and high byte. A unit that
// Mac Roman lacks reads as "?".
void CPMacToUnicode(unsigned char c, unsigned char& low, unsigned char& high);
unsigned char CPUnicodeToMac(unsigned char low, unsigned char high);
void CPWinToUnicode(unsigned char c, unsigned char& low, unsigned char& high);
unsigned char CPUnicodeToWin(unsigned char low, unsigned char high);

// UTF-8. CPMacToUTF8 writes one to three bytes into out1..out3 and zeros in
// the others (out4 is always 0). CPUTF8ToMac reads the sequence that starts
// with b1 (b2 and b3 follow it; 0 past the end of the text) and sets count to
// the bytes it used: a character that Mac Roman lacks gives "?", and a byte
// that starts no valid sequence is read alone as a Windows character.
void CPMacToUTF8(unsigned char c, unsigned char& out1, unsigned char& out2, unsigned char& out3, unsigned char& out4);
unsigned char CPUTF8ToMac(unsigned char b1, unsigned char b2, unsigned char b3, int& count);
void CPWinToUTF8(unsigned char c, unsigned char& out1, unsigned char& out2, unsigned char& out3, unsigned char& out4);
unsigned char CPUTF8ToWin(unsigned char b1, unsigned char b2, unsigned char b3, int& count);

// Strings. Towards Windows and DOS, CR line ends become CR LF (while the text
// has room for the LF); back from them, CR LF and a lone LF become CR and
// three dots become the ellipsis.
unsigned char* CPMacToWin(unsigned char* text);
unsigned char* CPWinToMac(unsigned char* text);
unsigned char* CPMacToDOS(unsigned char* text);
unsigned char* CPDOSToMac(unsigned char* text);
unsigned char* CPWinToDOS(unsigned char* text);
unsigned char* CPDOSToWin(unsigned char* text);

// Two-byte Unicode strings: two bytes a character, so at most 127 characters
// fit. From Mac Roman, line ends are turned as towards Windows; back to Mac
// Roman, as from Windows.
unsigned char* CPMacToUnicode(unsigned char* text);
unsigned char* CPUnicodeToMac(unsigned char* text);
unsigned char* CPWinToUnicode(unsigned char* text);
unsigned char* CPUnicodeToWin(unsigned char* text);

// UTF-8 strings; line ends are left as they are.
unsigned char* CPMacToUTF8(unsigned char* text);
unsigned char* CPUTF8ToMac(unsigned char* text);
unsigned char* CPWinToUTF8(unsigned char* text);
unsigned char* CPUTF8ToWin(unsigned char* text);

// A guess that the text is UTF-8: it holds one of the lead bytes 0xC2, 0xC3,
// 0xE0 or 0xE2, or any well-formed multi-byte sequence. Texts that are really
// Windows characters still read right through CPUTF8ToMac.
bool IsUTF8String(unsigned char* text);

// HTML. CPMacToHTML writes letters and digits as they are, the characters of
// its entity table as their named entities (the space as "&nbsp;"), other
// ASCII characters as they are and other characters as numeric references.
// CPHTMLToMac reads the named entities of the table and numeric references
// ("&#233;", "&#xE9;"); an ampersand that starts no known entity stays in the
// text with what follows it.
unsigned char* CPMacToHTML(unsigned char* text);
unsigned char* CPWinToHTML(unsigned char* text);
unsigned char* CPHTMLToMac(unsigned char* text);
unsigned char* CPHTMLToWin(unsigned char* text);

// Line ends: CR, LF and CR LF all count as one line end.
// CPCrToCrLfStr writes each as CR LF (while the text has room), CPCrLfToCrStr
// as CR.
unsigned char* CPCrToCrLfStr(unsigned char* text);
unsigned char* CPCrLfToCrStr(unsigned char* text);

// The same on the whole content of a memory handle (no length byte); the
// result is a new handle that the caller owns, the given one is left as it
// was. A null handle gives null.
char** CPCrToCrLfText(char** text);
char** CPCrLfToCrText(char** text);
