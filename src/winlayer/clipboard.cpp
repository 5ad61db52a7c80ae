/*
 * Puts text or a file on the clipboard for a window. Each format's data goes into its own movable
 * global block, and every block is made before the clipboard is opened. putFormats opens and
 * empties the clipboard only when all blocks exist, then hands each block to SetClipboardData.
 * GlobalBlock frees whatever the clipboard did not take, BlockBytes keeps a block locked while it
 * is filled, and OpenClipboardSession retries the open and closes the clipboard when it goes.
 */
#include "winlayer/clipboard.h"

#include <shlobj.h>

#include <cstring>
#include <vector>

namespace winlayer {
namespace {

// Movable global memory as the clipboard takes it; freed unless the clipboard took it.
class GlobalBlock {
public:
    GlobalBlock() = default;
    explicit GlobalBlock(std::size_t bytes)
        : handle_(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes)) {}
    ~GlobalBlock() {
        if (handle_) {
            GlobalFree(handle_);
        }
    }
    GlobalBlock(GlobalBlock&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    GlobalBlock& operator=(GlobalBlock&&) = delete;

    explicit operator bool() const { return handle_ != nullptr; }
    HGLOBAL get() const { return handle_; }
    // After a successful SetClipboardData the system owns the memory, so clearing the handle keeps
    // the destructor from freeing it.
    void handedOver() { handle_ = nullptr; }

private:
    HGLOBAL handle_ = nullptr;
};

// The block's memory, for as long as this lives.
class BlockBytes {
public:
    explicit BlockBytes(const GlobalBlock& block)
        : block_(block), bytes_(GlobalLock(block.get())) {}
    ~BlockBytes() {
        if (bytes_) {
            GlobalUnlock(block_.get());
        }
    }
    BlockBytes(const BlockBytes&) = delete;
    BlockBytes& operator=(const BlockBytes&) = delete;
    void* get() const { return bytes_; }

private:
    const GlobalBlock& block_;
    void* bytes_;
};

struct Format {
    UINT format;
    GlobalBlock block;
};

// Another program may hold the clipboard open for a moment.
constexpr int openTries = 10;
constexpr DWORD betweenTriesMs = 20;

// The clipboard opened and emptied, for as long as this lives.
class OpenClipboardSession {
public:
    explicit OpenClipboardSession(HWND owner) {
        // There are up to openTries attempts with a sleep after each failure, so the sleeps add up
        // to at most 200 ms.
        for (int i = 0; i < openTries && !open_; ++i) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) {
                Sleep(betweenTriesMs);
            }
        }
        if (open_) {
            // Emptying drops what other programs put there, so only the formats set in this
            // session remain.
            EmptyClipboard();
        }
    }
    ~OpenClipboardSession() {
        if (open_) {
            CloseClipboard();
        }
    }
    OpenClipboardSession(const OpenClipboardSession&) = delete;
    OpenClipboardSession& operator=(const OpenClipboardSession&) = delete;
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

// Every block was made beforehand, so that a lack of memory leaves the clipboard as it was.
ClipboardResult putFormats(HWND owner, std::vector<Format>& formats) {
    for (const Format& format : formats) {
        if (!format.block) {
            return ClipboardResult::NoMemory;
        }
    }
    const OpenClipboardSession clipboard(owner);
    if (!clipboard.isOpen()) {
        return ClipboardResult::Busy;
    }
    for (Format& format : formats) {
        // A format whose SetClipboardData fails keeps its block, which is freed when formats goes.
        // The result is still Put.
        if (SetClipboardData(format.format, format.block.get())) {
            format.block.handedOver();
        }
    }
    return ClipboardResult::Put;
}

GlobalBlock textBlock(std::size_t length, const std::function<void(wchar_t*)>& fill) {
    // Guards (length + 1) * sizeof(wchar_t) against overflow. Such a length yields an empty block,
    // which putFormats reports as NoMemory.
    if (length >= static_cast<std::size_t>(-1) / sizeof(wchar_t) - 1) {
        return GlobalBlock();
    }
    // GMEM_ZEROINIT makes the extra unit the terminating zero, so fill writes only length units.
    GlobalBlock block((length + 1) * sizeof(wchar_t));
    {
        const BlockBytes bytes(block);
        if (!bytes.get()) {
            return GlobalBlock();
        }
        fill(static_cast<wchar_t*>(bytes.get()));
    }
    return block;
}

// Copies no terminator, because the zeroed block already ends in one.
void copyText(const std::wstring& text, wchar_t* target) {
    std::memcpy(target, text.data(), text.size() * sizeof(wchar_t));
}

} // namespace

ClipboardResult putTextOnClipboard(HWND owner, std::size_t length,
                                   const std::function<void(wchar_t*)>& fill) {
    std::vector<Format> formats;
    formats.push_back(Format{CF_UNICODETEXT, textBlock(length, fill)});
    return putFormats(owner, formats);
}

ClipboardResult putTextOnClipboard(HWND owner, const std::wstring& text) {
    return putTextOnClipboard(owner, text.size(), [&](wchar_t* target) { copyText(text, target); });
}

ClipboardResult putFileOnClipboard(HWND owner, const std::wstring& path) {
    // DROPFILES, then the path and the two zeros that end the list.
    GlobalBlock files(sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t));
    {
        // For a path of 8 units the block is sizeof(DROPFILES) plus 20 bytes: the path, its zero
        // and the list's closing zero, both zeros coming from GMEM_ZEROINIT.
        const BlockBytes bytes(files);
        if (bytes.get()) {
            auto* header = static_cast<DROPFILES*>(bytes.get());
            // pFiles is the offset from the block's start to the file list, which begins right
            // after the header.
            header->pFiles = sizeof(DROPFILES);
            header->fWide = TRUE;
            copyText(path, reinterpret_cast<wchar_t*>(header + 1));
        }
    }
    // Pasted in a folder window, the file is copied, not moved.
    GlobalBlock effect(sizeof(DWORD));
    {
        const BlockBytes bytes(effect);
        if (bytes.get()) {
            *static_cast<DWORD*>(bytes.get()) = DROPEFFECT_COPY;
        }
    }
    // The path also goes on as plain text, so a program that takes only text gets the path.
    std::vector<Format> formats;
    formats.push_back(Format{CF_HDROP, std::move(files)});
    // RegisterClipboardFormatW gives the same identifier for the same name on every call, so
    // programs that read this format find it.
    formats.push_back(Format{RegisterClipboardFormatW(L"Preferred DropEffect"), std::move(effect)});
    formats.push_back(Format{
        CF_UNICODETEXT, textBlock(path.size(), [&](wchar_t* target) { copyText(path, target); })});
    return putFormats(owner, formats);
}

} // namespace winlayer
