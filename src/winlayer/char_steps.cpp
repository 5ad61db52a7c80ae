/*
 * Steps through ANSI text one character at a time in the program's code page. charLengthAt
 * measures a single character, and charStartAtOrBefore, isCharStart and utf16Length build on it by
 * stepping forward from index 0, because in a double-byte code page a trailing byte cannot be told
 * from a lead byte on its own. Single-byte code pages skip the stepping, since each byte is its
 * own character there.
 */
#include "winlayer/char_steps.h"

namespace winlayer {

namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// UTF-8 continuation bytes have the bit pattern 10xxxxxx.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Judged from the lead byte alone. Any other byte, a stray continuation byte included, counts as a
// single byte.
std::size_t utf8Length(unsigned char lead) {
    if (inRange(lead, 0xC2, 0xDF)) {
        return 2;
    }
    if (inRange(lead, 0xE0, 0xEF)) {
        return 3;
    }
    if (inRange(lead, 0xF0, 0xF4)) {
        return 4;
    }
    return 1;
}

} // namespace

bool leadByteInTable(int codePage, unsigned char byte) {
    switch (codePage) {
    case 932: // Shift JIS
        return inRange(byte, 0x81, 0x9F) || inRange(byte, 0xE0, 0xFC);
    case 936: // GBK
    case 949: // Unified Hangul Code
    case 950: // Big5
        return inRange(byte, 0x81, 0xFE);
    default:
        return false;
    }
}

bool doubleByteCodePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

bool singleByteCodePage(int codePage) {
    return codePage != utf8CodePage && !doubleByteCodePage(codePage);
}

std::size_t charLengthAt(int codePage, const std::string& s, std::size_t at) {
    const std::size_t left = s.size() - at;
    const auto lead = static_cast<unsigned char>(s[at]);
    // With one byte left, even a lead byte is a character of its own.
    if (lead < 0x80 || left < 2) {
        return 1;
    }
    if (codePage == utf8CodePage) {
        const std::size_t length = utf8Length(lead);
        // For example, "\xE2\x82" at index 0 asks for 3 bytes with only 2 left, so the lead counts
        // as 1.
        if (length > left) {
            return 1;
        }
        for (std::size_t i = 1; i < length; ++i) {
            if (!isContinuation(static_cast<unsigned char>(s[at + i]))) {
                return 1;
            }
        }
        return length;
    }
    return isLeadByte(codePage, lead) ? 2 : 1;
}

bool isCharStart(int codePage, const std::string& s, std::size_t at) {
    // No UTF-8 character goes on over a byte that is not a continuation byte.
    if (codePage == utf8CodePage && at < s.size() &&
        !isContinuation(static_cast<unsigned char>(s[at]))) {
        return true;
    }
    return charStartAtOrBefore(codePage, s, at) == at;
}

std::size_t charStartAtOrBefore(int codePage, const std::string& s, std::size_t at) {
    // Here every index is a start, so at is returned as it is, clamped to s.size().
    if (singleByteCodePage(codePage) || at >= s.size()) {
        return at < s.size() ? at : s.size();
    }
    std::size_t start = 0;
    // For example, in code page 932, "\x82\xA0\x5C" with at 1: start becomes 0, next jumps to 2,
    // and 0 is returned, so index 1 is inside a character.
    for (std::size_t next = 0; next <= at; next += charLengthAt(codePage, s, next)) {
        start = next;
    }
    return start;
}

std::size_t utf16Length(int codePage, const std::string& s) {
    if (singleByteCodePage(codePage)) {
        return s.size();
    }
    std::size_t units = 0;
    for (std::size_t at = 0; at < s.size();) {
        const std::size_t length = charLengthAt(codePage, s, at);
        // A four-byte UTF-8 character becomes a surrogate pair. Double-byte characters are at most
        // 2 bytes and always count as one unit.
        units += length == 4 ? 2 : 1;
        at += length;
    }
    return units;
}

} // namespace winlayer
