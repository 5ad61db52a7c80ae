/*
 * Converts between the program's 8-bit text and UTF-16 with the Windows conversion functions,
 * using the ANSI code page both ways, or UTF-8 in toUtf8. Each conversion calls the function
 * twice: first without a buffer to learn the length, then into a string of exactly that length.
 * Empty input returns an empty string without any call.
 */
#include "winlayer/wide_text.h"

#include <windows.h>

namespace winlayer {

std::wstring toWide(const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, &wide[0], wideLength);
    return wide;
}

namespace {

// Lengths are passed explicitly, so no terminating null is converted and the result holds none.
std::string narrowed(UINT codePage, const wchar_t* text, int length) {
    if (length <= 0) {
        return std::string();
    }
    const int narrowLength =
        WideCharToMultiByte(codePage, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(narrowLength), '\0');
    WideCharToMultiByte(codePage, 0, text, length, &narrow[0], narrowLength, nullptr, nullptr);
    return narrow;
}

} // namespace

std::string fromWide(const wchar_t* text, int length) {
    return narrowed(CP_ACP, text, length);
}

std::string fromWide(const std::wstring& text) {
    return fromWide(text.data(), static_cast<int>(text.size()));
}

std::string toUtf8(const std::wstring& text) {
    return narrowed(CP_UTF8, text.data(), static_cast<int>(text.size()));
}

} // namespace winlayer
