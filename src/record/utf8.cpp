#include "utf8.hpp"

int utf8SequenceLength(const unsigned char* c)
{
    const int n = *c < 0x80 ? 1 : *c >= 0xC2 && *c <= 0xDF ? 2 : *c >= 0xE0 && *c <= 0xEF ? 3
                                                        : *c >= 0xF0 && *c <= 0xF4 ? 4 : 0;
    for (int i = 1; i < n; ++i)
        if ((c[i] & 0xC0) != 0x80)
            return 0;
    // No overlong forms, surrogates or code points beyond U+10FFFF.
    if ((c[0] == 0xE0 && c[1] < 0xA0) || (c[0] == 0xED && c[1] > 0x9F) ||
        (c[0] == 0xF0 && c[1] < 0x90) || (c[0] == 0xF4 && c[1] > 0x8F))
        return 0;
    return n;
}

int utf8Characters(const char* text)
{
    int count = 0;
    for (const char* c = text; *c; ++c)
        count += (*c & 0xC0) != 0x80;
    return count;
}

int utf8LineBytes(const char* text, int characters, int maxBytes)
{
    int bytes = 0, count = 0, lastSpace = -1;
    while (text[bytes] && count < characters) {
        int next = bytes + 1;
        while ((text[next] & 0xC0) == 0x80)
            ++next;
        if (next > maxBytes)
            break;
        if (text[bytes] == ' ')
            lastSpace = bytes;
        bytes = next;
        ++count;
    }
    return text[bytes] && text[bytes] != ' ' && lastSpace > 0 ? lastSpace : bytes;
}
