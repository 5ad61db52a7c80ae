#pragma once

// The found items of a run, in found order, held compactly and read back exactly. The lines of a
// search come folder by folder, so a line shares a long beginning with the line before it, and a
// file's line ends in the size and date part that its keys give again. Each item is therefore
// held once, as one record: the bytes in which its line differs from the line before it, without
// the part its keys give, and its keys as their differences from the keys before them. Every
// sixteenth item is held whole, where reading may start. Records go into blocks of 64 KiB: no
// item costs a heap block, and nothing is copied to grow. Items are only ever appended until the
// store is cleared, so the first n items never change: a snapshot of them is their number.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace results {

class FoundStore {
    struct Keys {
        std::int32_t size = 0;
        std::int32_t date = 0;
    };

public:
    FoundStore();
    ~FoundStore();
    FoundStore(const FoundStore&) = delete;
    FoundStore& operator=(const FoundStore&) = delete;

    std::size_t size() const { return count_; }

    // Gets the memory that appending this item takes; false when it cannot be had, and then
    // nothing changed. commit() then appends it and cannot fail; line must be unchanged by then.
    bool prepare(const std::string& line, std::int32_t sizeKey, std::int32_t dateKey) noexcept;
    void commit() noexcept;
    // Both; false when the memory cannot be had.
    bool append(const std::string& line, std::int32_t sizeKey, std::int32_t dateKey) noexcept;

    // The keys of items 0 to count - 1 in found order. May throw std::bad_alloc.
    std::vector<std::int32_t> sizeKeys(std::size_t count) const;
    std::vector<std::int32_t> dateKeys(std::size_t count) const;

    // The line of item index (below size()), written over line. May throw std::bad_alloc.
    void lineAt(std::size_t index, std::string& line) const;

    // Reads the items one after the other, from a first item on; each costs its own record only.
    // The store must outlive it.
    class Reader {
    public:
        Reader(const FoundStore& store, std::size_t first);
        // The next line, written over line; false after the last item. May throw std::bad_alloc.
        bool next(std::string& line);

    private:
        const FoundStore& store_;
        std::size_t index_;
        std::size_t block_ = 0;
        std::size_t offset_ = 0;
        bool positioned_ = false;
        std::string text_; // the held part of the line before
        Keys keys_;
    };

    // Empties the store and gives its memory back.
    void clear() noexcept;

private:
    struct Block;
    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
    };
    class Starts;

    // Reads the record at block and offset and moves them past it. text (the held part of the
    // line before it, or nothing to skip the text) becomes the record's held part and keys (the
    // keys before it) its keys; returns whether the keys give the rest of the line.
    bool readRecord(std::size_t& block, std::size_t& offset, std::string* text, Keys& keys) const;
    // Reads the records from the start before the item at index up to its own, leaving block and
    // offset past it.
    bool readItem(std::size_t index, std::size_t& block, std::size_t& offset, std::string* text,
                  Keys& keys) const;
    std::vector<std::int32_t> keysOf(std::size_t count, std::int32_t Keys::*key) const;

    std::size_t count_ = 0;
    std::vector<Block> blocks_;
    std::unique_ptr<Starts> starts_; // of every sixteenth record
    std::string lastText_;           // the held part of the last line
    Keys lastKeys_;

    // What prepare() found for commit().
    struct Pending {
        std::size_t shared = 0; // bytes taken from the line before
        std::size_t held = 0;   // bytes of the line held (all but the part the keys give)
        bool keysGiveRest = false;
        std::size_t size = 0; // of the record
        const std::string* line = nullptr;
        Keys keys;
    } pending_;
};

// The size and date part that ends a file's line: "," and the kilobytes and " KB" when sizeKey is
// above 0, then ", " and the date as MM/DD/YYYY when dateKey is above 0; written at out, which has
// room for lineTailRoom bytes. Returns the bytes written.
constexpr std::size_t lineTailRoom = 48;
std::size_t writeLineTail(char* out, std::int32_t sizeKey, std::int32_t dateKey);

} // namespace results
