#pragma once

// Putting text, and a file as the file explorer copies it, on the clipboard. What the clipboard
// held stays there whenever the new content cannot be put on it whole.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

namespace winlayer {

enum class ClipboardResult { Put, Busy, NoMemory };

// length characters of text, which fill writes into the memory it is given (room for length
// characters; the terminating zero is there already).
ClipboardResult putTextOnClipboard(HWND owner, std::size_t length,
                                   const std::function<void(wchar_t*)>& fill);
ClipboardResult putTextOnClipboard(HWND owner, const std::wstring& text);

// The file or folder at path as a file list (CF_HDROP, to be copied where it is pasted) and as
// text (its path).
ClipboardResult putFileOnClipboard(HWND owner, const std::wstring& path);

} // namespace winlayer
