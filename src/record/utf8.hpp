// Bytes as UTF-8 text: what the SVG writer and the messages on standard
// error may pass on as they are.
#pragma once

// The length of the well-formed UTF-8 sequence that starts at `c` (1 to 4),
// or 0 when there is none: a stray continuation byte, an overlong form, a
// surrogate, a code point beyond U+10FFFF, or a sequence cut short (by the
// end of the string, too: a NUL is never a continuation byte).
int utf8SequenceLength(const unsigned char* c);
// The characters of UTF-8 text: its bytes that are no continuation bytes.
int utf8Characters(const char* text);
// The bytes of the first line of UTF-8 text broken to at most `characters`
// characters and `maxBytes` bytes: up to its last space where the text goes
// on with no space right after; a word longer than a line breaks between
// characters, never inside one.
int utf8LineBytes(const char* text, int characters, int maxBytes);
